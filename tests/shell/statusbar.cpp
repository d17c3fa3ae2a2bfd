// The status fields, the error texts, the modified state and the dialogs of the shell.

#include <QLabel>
#include <QPushButton>

#include "datamodel/programobjects.h"
#include "language/klokke.h"
#include "editing/qe3memo.h"
#include "shell/askok.h"
#include "shell/canclose.h"
#include "shell/showvalue.h"
#include "support/shelltest.h"
#include "support/modalsvar.h"

namespace {

// Checks the status fields of the window, the flags that tell whether the project has changed, and
// the answers of the dialogs. The Status tests run in the whole window: they set a text or type
// into a pane and then read the labels, where red marks an error and black other information. One
// of them runs a small program through the real value dialog and reads from the variable whether
// the run went on. The ShellDialogs tests build a dialog without a parent, open it without
// blocking, end it by one key, click or close, and compare the answer.
class Status : public WindowTest {
protected:
    QColor Colour3() const { return W->LabelStatus3->palette().color(QPalette::WindowText); }
};

const QColor Black(0xFF000000u);
// Read as alpha, red, green, blue: FF, FF, 00, 00 is opaque red.
const QColor Red(0xFFFF0000u);

}  // namespace

TEST_F(Status, EmptyTextsShowAsOneBlank)
{
    // A text is put in first, so that the blank afterwards is a change and not the field's initial
    // state.
    SetStatus1(QStringLiteral("a"));
    SetStatus1(QString());
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));
    SetStatus2(QStringLiteral("x = 3"));
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral("x = 3"));
    SetStatusFejl(QString());
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral(" "));
    // An empty error text still sets the colour; the field is red with nothing to see in it.
    EXPECT_EQ(Colour3(), Red);
}

TEST_F(Status, ErrorNumbersOutsideTheTableClearTheField)
{
    W->SetFejlNr(4);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Højreparantes forventet"));
    EXPECT_EQ(Colour3(), Red);
    // 29 is the last number with a text; 30 just past it and 0 below the first are the two sides
    // tried in the loop.
    W->SetFejlNr(29);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Cirkulær definition ved differentiation"));
    for (Word n : {Word(30), Word(0)}) {
        // Each round starts from a red text, so the number under test has to clear both the text
        // and the colour.
        W->SetFejlNr(29);
        W->SetFejlNr(n);
        EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral(" ")) << n;
        EXPECT_EQ(Colour3(), Black) << n;
    }
}

TEST_F(Status, CellInformationIsBlackAndErrorsRed)
{
    W->SetFejlText(QStringLiteral("Kørselsfejl: overflow"));
    EXPECT_EQ(Colour3(), Red);
    // Comes after the error on purpose: the red must not stay on when ordinary cell information
    // takes over the field.
    SetStatus3(QStringLiteral("12,5"));
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("12,5"));
    EXPECT_EQ(Colour3(), Black);
}

TEST_F(Status, TheFirstChangeAfterASaveClearsTheSaveMessage)
{
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretKlar();
    // Clears the flags after the pane has been filled, so that the typed letter is the first
    // change.
    W->FDokument.ProjectSetUnchanged();
    SetStatus1(QStringLiteral("Programmet er gemt"));
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("a"));
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));
    EXPECT_TRUE(W->FDokument.GlobalModified);
    EXPECT_TRUE(W->FDokument.ProjectChanged());

    // Later changes leave field 1 alone.
    SetStatus1(QStringLiteral("noget andet"));
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("b"));
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral("noget andet"));

    W->FDokument.ProjectSetUnchanged();
    // One call must clear all that ProjectChanged looks at, including the flag of the text field
    // itself.
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_FALSE(W->FDokument.GlobalModified);
    EXPECT_FALSE(W->FDokument.FKlar->FTextChanged);
    EXPECT_TRUE(W->FDokument.FKlar->FTextModified);  // the runner's flag is not the save's
}

TEST_F(Status, ProjectChangedLooksAtEveryField)
{
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    // Each source of change is set alone, with a reset between, so a source that is not looked at
    // cannot hide behind another.
    W->FDokument.FForm1Changed = true;  // a page title changed
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    W->FDokument.ProjectSetUnchanged();

    Pane(1, Ftopleft)->OpretNote();
    Pane(1, FtopRight)->OpretNote();
    // Creating notes does not count as a change; only their text flags do.
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    // The second note is used, so a check that stopped at the first would fail.
    W->FDokument.FNoter[2]->FTextChanged = true;
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    W->FDokument.ProjectSetUnchanged();
    EXPECT_FALSE(W->FDokument.FNoter[2]->FTextChanged);
}

TEST_F(Status, ShowValueGoesThroughTheQuestions)
{
    Svar.ShowSvar = false;
    EXPECT_FALSE(W->ShowValueOK(QStringLiteral("Linje 3"), QStringLiteral("x = 2")));
    EXPECT_EQ(Svar.Spurgt, QStringList{QStringLiteral("Linje 3|x = 2")});
}

TEST_F(Status, StopAndEscapeInTheShowValueDialogStopTheRun)
{
    SetSpoergsmaal(nullptr);  // the real dialog
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretLokke();
    // The program is x := 1, showvalue x, x := 2. The dialog therefore comes up while x is 1, and
    // x becomes 2 only if the run goes on after it.
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("x := 1"));
    QTest::keyClick(W->FDokument.FKlar, Qt::Key_Return);
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("showvalue x"));
    QTest::keyClick(W->FDokument.FKlar, Qt::Key_Return);
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("x := 2"));
    struct Tilfaelde {
        const char* hvordan;
        double x;  // after the set-up run: 2 when it went on after the dialog
    } tilfaelde[] = {{"escape", 1}, {"return", 2}, {"luk", 2}, {"fortsaet", 2}, {"stop", 1}};
    for (const Tilfaelde& c : tilfaelde) {
        const QString hvordan = QString::fromLatin1(c.hvordan);
        QString vist;
        // Must be in place before the reset click, because the dialog opens during the run that
        // the click starts.
        tModalSvar<TDShowValue> svar([&](TDShowValue* d) {
            vist = d->Udtryk();
            if (hvordan == QStringLiteral("escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else if (hvordan == QStringLiteral("return"))
                QTest::keyClick(d, Qt::Key_Return);
            else if (hvordan == QStringLiteral("luk"))
                d->close();
            else
                QTest::mouseClick(hvordan == QStringLiteral("stop") ? d->ButtonStop : d->ButtonFortsaet,
                                  Qt::LeftButton);
        });
        QTest::mouseClick(W->SpeedButtonReset, Qt::LeftButton);
        // Waits until the idle timer has stopped and the set-up run has ended; reading x earlier
        // could catch it halfway.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !W->TimerIdle->isActive() && !W->FDokument.FKlarLokke->Koerer(); }, 5000));
        // Without this, the cases that expect 2 would also pass if no dialog had appeared.
        EXPECT_TRUE(svar.Svaret()) << c.hvordan;
        EXPECT_EQ(vist, QStringLiteral("x = 1")) << c.hvordan;
        top_Loekk* x = W->FDokument.FKlarLokke->FindKL(QStringLiteral("x"));
        double v = 0;
        ASSERT_TRUE(x != nullptr && x->LoekkTalOk(v)) << c.hvordan;
        EXPECT_EQ(v, c.x) << c.hvordan;
        // The field reads the same after a stopped run as after a completed one, so only x tells
        // them apart.
        EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Klargjort")) << c.hvordan;
    }
}

// ---- The dialogs themselves, shown without blocking ----

TEST(ShellDialogs, ShowValueStopsOnStopAndEscape)
{
    const struct {
        const char* hvordan;
        bool fortsaet;
    } tilfaelde[] = {{"escape", false}, {"stop", false}, {"return", true}, {"luk", true}, {"fortsaet", true}};
    for (const auto& c : tilfaelde) {
        const QString hvordan = QString::fromLatin1(c.hvordan);
        // A new dialog for each case, so that no answer is carried over from the one before.
        TDShowValue dlg(nullptr);
        dlg.SetPosition(QStringLiteral("Linje 2"));
        dlg.SetUdtryk(QStringLiteral("v = 4,2"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Vis værdi"));
        EXPECT_EQ(dlg.Position(), QStringLiteral("Linje 2"));
        EXPECT_EQ(dlg.Udtryk(), QStringLiteral("v = 4,2"));
        // open returns at once, where exec would wait here for an answer that the test gives only
        // below.
        dlg.open();
        if (hvordan == QStringLiteral("escape"))
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else if (hvordan == QStringLiteral("return"))
            QTest::keyClick(&dlg, Qt::Key_Return);  // Fortsæt is the default button
        else if (hvordan == QStringLiteral("luk"))
            dlg.close();  // the window's close box
        else
            QTest::mouseClick(hvordan == QStringLiteral("stop") ? dlg.ButtonStop : dlg.ButtonFortsaet,
                              Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible()) << c.hvordan;
        // Escape and the close box differ here: Escape stops the run, while closing the window
        // lets it go on.
        EXPECT_EQ(dlg.Fortsaet(), c.fortsaet) << c.hvordan;
    }
}

TEST(ShellDialogs, SaveQuestionCountsItsCloseBoxAsFortryd)
{
    struct Case {
        const char* how;
        tGemSvar expected;
    } cases[] = {{"ja", tGemSvar::Ja}, {"nej", tGemSvar::Nej}, {"fortryd", tGemSvar::Fortryd},
                 {"escape", tGemSvar::Fortryd}, {"close", tGemSvar::Fortryd}};
    for (const Case& c : cases) {
        TDCanClose dlg(nullptr);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Gemme dialog"));
        dlg.open();
        const QString how = QString::fromLatin1(c.how);
        if (how == QStringLiteral("ja"))
            QTest::mouseClick(dlg.ButtonJa, Qt::LeftButton);
        else if (how == QStringLiteral("nej"))
            QTest::mouseClick(dlg.ButtonNej, Qt::LeftButton);
        else if (how == QStringLiteral("fortryd"))
            QTest::mouseClick(dlg.ButtonFortryd, Qt::LeftButton);
        else if (how == QStringLiteral("escape"))
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        EXPECT_FALSE(dlg.isVisible()) << c.how;
        // Closing and Escape both give Fortryd, never Nej, so leaving the question unanswered
        // cannot be taken as leave to drop the changes.
        EXPECT_EQ(dlg.Svar(), c.expected) << c.how;
    }
}

TEST(ShellDialogs, ConfirmationIsJaOnlyForJa)
{
    TFAskOk dlg(nullptr);
    dlg.SetQuest(QStringLiteral("Vil du lukke felter permanent? "));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Bekræft"));
    dlg.open();
    dlg.close();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The same dialog is opened again after a rejection, so the accepted result must replace the
    // earlier one.
    dlg.open();
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
