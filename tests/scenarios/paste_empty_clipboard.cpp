// Ctrl+V and Shift+Insert in every kind of edit field (programs, notes, both tables and their
// cell editor, a dialog's edit box, the graph-variables table and its editor), with nothing on the clipboard and with a
// clipboard that holds only a picture: the field keeps what was typed, the window lives on, and a
// text on the clipboard is still pasted.

#include "scenarios/scenario.h"

#include "graphs/dialogs/akserdialog.h"

namespace {

class PasteWithoutText : public Scenario {
protected:
    // Both paste keys into the field (the focused one when none is given), with each clipboard
    // that holds no text.
    static void IndsaetUdenTekst(QWidget* felt = nullptr)
    {
        for (const auto& fyld : {&Scenario::TomUdklipsholder, &Scenario::BilledeIUdklipsholder}) {
            fyld();
            QWidget* w = felt != nullptr ? felt : QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
        }
    }
};

}  // namespace

TEST_F(PasteWithoutText, ProgramsAndNotesKeepTheirText)
{
    const QList<tQe3Memo*> felter = {KlarProgram(Ftopleft), LoekkeProgram(FtopRight), Note(FbottomLeft)};
    for (tQe3Memo* felt : felter) {
        ASSERT_NE(felt, nullptr);
        Skriv(felt, QStringLiteral("t := 0"));
        IndsaetUdenTekst();
        EXPECT_EQ(felt->toPlainText(), QStringLiteral("t := 0"));
        // A text on the clipboard still arrives, as plain text at the caret.
        QGuiApplication::clipboard()->setText(QStringLiteral(" + 1"));
        Tast(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(felt->toPlainText(), QStringLiteral("t := 0 + 1"));
    }
}

TEST_F(PasteWithoutText, TablesAndTheirCellEditorKeepTheirCells)
{
    ttbEnkel* vt = VaerdiTabel(Ftopleft);
    ttbSoejle* st = SoejleTabel(FtopRight);
    ASSERT_NE(vt, nullptr);
    ASSERT_NE(st, nullptr);
    Indtast(vt, {1, 1}, QStringLiteral("a"));
    Indtast(st, {-4, 1}, QStringLiteral("x"));
    for (TtbBasis* t : QList<TtbBasis*>{vt, st}) {
        // The table itself (a block paste), then the cell editor opened by typing, which
        // takes the cell's text and adds to it.
        const tCell c = t == vt ? tCell{1, 1} : tCell{-4, 1};
        const QString foer = Celle(t, c);
        QTest::mouseClick(t, Qt::LeftButton, {}, CelleMidt(t, c));
        IndsaetUdenTekst();
        EXPECT_EQ(Celle(t, c), foer);
        SkrivHer(QStringLiteral("b"));
        IndsaetUdenTekst();
        Tast(Qt::Key_Return);
        EXPECT_EQ(Celle(t, c), foer + QStringLiteral("b"));
    }
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
}

TEST_F(PasteWithoutText, TheAxesDialogsEditBoxesKeepTheirText)
{
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    QString tekst;
    tModalSvar<TFDAkser> svar([&](TFDAkser* d) {
        auto* boks = d->findChild<QLineEdit*>();
        ASSERT_NE(boks, nullptr);
        tekst = boks->text();
        // The whole text selected, as a click into the box leaves it: a paste of no text must
        // not replace it with nothing.
        boks->selectAll();
        IndsaetUdenTekst(boks);
        EXPECT_EQ(boks->text(), tekst);
        d->reject();
    });
    g->MySpeedClick();
    W->PopupMenuGrf->MIKoord->trigger();
    W->PopupMenuGrf->hide();
    EXPECT_TRUE(svar.Svaret());
    EXPECT_FALSE(tekst.isEmpty());
}

TEST_F(PasteWithoutText, TheGraphVariablesTableAndItsEditorKeepTheirCells)
{
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    NyKurve(g, QStringLiteral("t"), QStringLiteral("s"), 0, 1);
    QString celle, editor;
    tModalSvar<TDGrafVar> svar([&](TDGrafVar* d) {
        d->RectTabel->setFocus();
        IndsaetUdenTekst(d->RectTabel);
        celle = d->GetGrVarFelt(0)->Fvar1;
        QTest::keyClicks(d->RectTabel, QStringLiteral("u"));
        IndsaetUdenTekst(d->TabEdit);
        editor = d->TabEdit->text();
        QTest::mouseClick(d->BAnnuller, Qt::LeftButton);
    });
    GrafPunkt(g, W->PopupMenuGrf->MIGrafVar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(celle, QStringLiteral("t"));
    EXPECT_EQ(editor, QStringLiteral("u"));
}
