// Set-up programs that do not parse: Klargør shows the parser's message in red in the third
// status field and selects the faulty statement in the program field: an assignment that targets
// a column of the column table beside it, wherever the statements after it stand, and a model
// left without its "endmodel", at the line where the model begins.

#include "scenarios/scenario.h"

namespace {

class ParseErrorLine : public Scenario {
protected:
    // "Klargør" on a program that does not parse: the button starts the run through the idle
    // timer, and the run is over once the timer has fired and the runner has returned.
    void KlargoerMedFejl()
    {
        ASSERT_TRUE(W->SpeedButtonReset->isEnabled());
        QTest::mouseClick(W->SpeedButtonReset, Qt::LeftButton);
        ASSERT_TRUE(W->TimerIdle->isActive());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !W->TimerIdle->isActive() && !W->FDokument.FKlarLokke->Koerer(); }, 10000));
        EXPECT_FALSE(W->FDokument.FKlarLokke->Ready());
    }
    // The line of the program field's caret and the text its selection covers.
    static std::pair<int, QString> Markering(const tQe3Memo* felt)
    {
        const QTextCursor c = felt->textCursor();
        return {c.blockNumber(), c.selectedText()};
    }
};

constexpr Integer RNavn = -4;

}  // namespace

TEST_F(ParseErrorLine, AnAssignmentToATableColumnMarksItsOwnLine)
{
    // The column x holds values, so no program may take its name.
    ttbSoejle* t = SoejleTabel(Ftopleft);
    ASSERT_NE(t, nullptr);
    Indtast(t, {RNavn, 1}, QStringLiteral("x"));
    Indtast(t, {0, 1}, QStringLiteral("1"));
    Indtast(t, {1, 1}, QStringLiteral("2"));
    tQe3Memo* klar = KlarProgram(FbottomLeft);
    ASSERT_NE(klar, nullptr);

    const struct {
        const char* hvad;
        const char* tekst;
    } programmer[] = {
        {"a statement after it", "aa := 1\nbb := 2\nx := 5\ncc := 3"},
        {"an empty line and a statement after it", "aa := 1\nbb := 2\nx := 5\n\ncc := 3"},
        {"last, with a final Return", "aa := 1\nbb := 2\nx := 5\n"},
    };
    for (const auto& p : programmer) {
        SCOPED_TRACE(p.hvad);
        // The field is emptied as a user does it (Ctrl+A, Delete) and the program typed anew.
        QTest::mouseClick(klar, Qt::LeftButton, {}, QPoint(20, 10));
        Tast(Qt::Key_A, Qt::ControlModifier);
        Tast(Qt::Key_Delete);
        SkrivHer(QString::fromUtf8(p.tekst));
        ASSERT_EQ(klar->toPlainText(), QString::fromUtf8(p.tekst));
        KlargoerMedFejl();

        EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("syntaks fejl: Løkke variabel forventet"));
        EXPECT_EQ(W->LabelStatus3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(Markering(klar), std::make_pair(2, QStringLiteral("x := 5")));
        // The column keeps its name and its values.
        EXPECT_EQ(Celle(t, {RNavn, 1}), QStringLiteral("x"));
        EXPECT_EQ(Celle(t, {1, 1}), QStringLiteral("2"));
    }
    GemSkaermbillede("parse_error_line");
}

TEST_F(ParseErrorLine, AModelWithoutEndmodelMarksTheModelLine)
{
    tQe3Memo* klar = KlarProgram(FbottomLeft);
    ASSERT_NE(klar, nullptr);
    const QString tekst = QStringLiteral("aa := 1\nmodel m\n  y' := -y\nbb := 2\ndd := 4");
    Skriv(klar, tekst);
    ASSERT_EQ(klar->toPlainText(), tekst);
    KlargoerMedFejl();

    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("syntaks fejl: endmodel forventet"));
    EXPECT_EQ(W->LabelStatus3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Not the last line, where the parser stood when the text ran out inside the model.
    EXPECT_EQ(Markering(klar), std::make_pair(1, QStringLiteral("model m")));
    GemSkaermbillede("unclosed_model");
}
