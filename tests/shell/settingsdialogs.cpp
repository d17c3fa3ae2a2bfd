// The settings and help commands of the main window: the run menu's two limits, the loop limit,
// the iteration limit and stop condition of recursive columns (a column table recomputed under
// them), the font size, the titles of the current page, the help menu, the About box and the
// demonstration-projects dialog. Every dialog is answered as the user would, with keys.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"
#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "editing/speclineedit.h"
#include "shell/dabout.h"
#include "shell/settingsdialogs.h"
#include "support/modalsvar.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/flyedit.h"

namespace {

// The tests drive the main window W through its menu commands and check what each dialog leaves
// behind. A tModalSvar is set up with a callback before the command that opens the dialog. The
// callback reads and fills the dialog, and the test checks the values it captured once the command
// has returned. The settings live in globals such as LoopMax, ColumnIterMax, FontSize and
// StopBetingelse, so later steps in a test build on earlier ones. ProjectSetUnchanged is called
// before a step so that ProjectChanged speaks of that step alone.
QStringList Punkter(const QMenu* m)
{
    QStringList items;
    for (QAction* a : m->actions())
        if (a->isVisible())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

// Types text over what the box holds, as the user selecting all and typing.
void SkrivOver(QWidget* box, const QString& text)
{
    // The focus comes first, since the keys are meant for the box as it would receive them from a
    // user.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // A spin box is also selected through its own call, so that Delete clears the whole number
    // however the box treats Ctrl+A.
    if (auto* s = qobject_cast<QSpinBox*>(box))
        s->selectAll();
    // Deleting before typing means that no old digit can join the new text: 40 typed over 250 must
    // not become 25040.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Fixture for the dialog tests. It starts each test with an unchanged project and puts the globals
// that the dialogs write back to their defaults.
class Indstillinger : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        W->FDokument.ProjectSetUnchanged();
    }
    void TearDown() override
    {
        // These globals outlive the window, so a limit or font size set by one test would
        // otherwise reach the next.
        LoopMax = LoopMaxDefault;
        ColumnIterMax = ColumnIterMaxDefault;
        FontSize = 14;
        // FontSize was assigned directly here, not through the font command, so measures taken at
        // the old size are marked as no longer valid.
        MetricsValid = false;
        WindowTest::TearDown();
    }

    // Answers the iteration dialog with a limit and a stop condition, typed in, and OK.
    void Iteration(const QString& graense, const QString& stop)
    {
        // The callback may capture by reference because the dialog is answered inside the trigger
        // call below, while both arguments still live.
        tModalSvar<TDTildestop> svar([&](TDTildestop* d) {
            SkrivOver(d->NumberBox1, graense);
            SkrivOver(d->Edit1, stop);
            QTest::keyClick(d->Edit1, Qt::Key_Return);
        });
        W->MITildemax->trigger();
        // Without this check a dialog that never opened would go unnoticed, as the callback would
        // not have run.
        EXPECT_TRUE(svar.Svaret());
    }

    // Makes a column table in the pane and returns it. The result is null if the pane's content is
    // of another type.
    ttbSoejle* SoejleTabel(TFelt* pane)
    {
        pane->OpretSoejle();
        return qobject_cast<ttbSoejle*>(pane->MyContent.data());
    }
    // The rows of a column that hold a number, counted from row 0 up to the first that does not.
    static Integer TalRaekker(tSjlDatFelt* s)
    {
        Integer r = 0;
        // The bound is tested first, so GetVali is never asked for a row past MaxRaekke. A column
        // full of numbers gives MaxRaekke + 1.
        while (r <= MaxRaekke && s->GetVali(Word(r)) == va_tal)
            ++r;
        return r;
    }
    // Enters text in a table cell as an edit would. The tests below put a column's name in row -4
    // and its formula in row -2.
    static void Saet(ttbSoejle* t, Integer row, Integer col, const QString& s)
    {
        Integer sel = 0;
        Word err = 0;
        t->PutData({row, col}, s, sel, err);
        // A failed ASSERT leaves only this helper, so the calling test runs on with the failure
        // recorded.
        ASSERT_EQ(err, 0) << s.toStdString();
    }
};

}  // namespace

TEST_F(Indstillinger, TheRunMenuBeginsWithTheTwoLimits)
{
    // The whole list is compared, separators included, so an added, missing or moved entry fails.
    // Hidden entries don't count.
    EXPECT_EQ(Punkter(W->PopupMenuAfvikl),
              (QStringList{"Løkke stop", "Søjleiteration stop", "-", "Klargør", "Stop", "Kør",
                           "Genstart"}));
    EXPECT_EQ(Punkter(W->PopupMenuHelp),
              (QStringList{"Hjælp", "-", "Om Qemo3", "Projekter ..."}));
    EXPECT_FALSE(W->MenuItemUpdates->isEnabled());
    EXPECT_TRUE(W->SBHelp->isEnabled());
    EXPECT_EQ(W->MIHelp->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(Indstillinger, TheLoopLimitIsTakenOnOkOnlyAndHeldToItsRange)
{
    // The cases run in order and each starts from the limit the one before left: 700 is cancelled,
    // so the 500 from the first case must still stand.
    const struct {
        const char* typed;
        bool ok;
        Word loopMax;
        bool changed;
    } cases[] = {
        {"500", true, 500, true},
        {"700", false, 500, false},  // Annuller
        {"16000", true, 16000, true},
        {"16000", true, 16000, false},  // the same value again changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        W->FDokument.ProjectSetUnchanged();
        Word shown = 0;
        tModalSvar<TDStopLokke> svar([&](TDStopLokke* d) {
            // Read before anything is typed, so that it is the limit the dialog opened with.
            shown = d->LokkeMax();
            EXPECT_EQ(d->NumberBox1->minimum(), 1);
            EXPECT_EQ(d->NumberBox1->maximum(), 16000);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Stop Løkke"));
            EXPECT_EQ(d->Label1->text(), QStringLiteral("Angiv maksimalt antal løkkegennemløb"));
            SkrivOver(d->NumberBox1, QString::fromUtf8(c.typed));
            if (c.ok)
                QTest::keyClick(d->NumberBox1, Qt::Key_Return);
            else
                d->ButtonAnnuller->click();
        });
        const Word before = LoopMax;
        W->MILokkeMax->trigger();
        EXPECT_TRUE(svar.Svaret());
        EXPECT_EQ(shown, before) << "the dialog shows the current limit";
        EXPECT_EQ(LoopMax, c.loopMax);
        EXPECT_EQ(W->FDokument.ProjectChanged(), c.changed);
    }
}

TEST_F(Indstillinger, TheStopConditionEndsRecursiveColumnsAndBlanksRemoveIt)
{
    ttbSoejle* t = SoejleTabel(Pane(1, Ftopleft));
    ASSERT_NE(t, nullptr);
    Saet(t, -4, 1, "x");
    // The column starts at 1 in row 0, and each later row doubles the one before.
    Saet(t, -2, 1, "1, x~*2");
    tSjlDatFelt* x = t->Soejle(1);
    ASSERT_NE(x, nullptr);
    // Row 0 holds the start value and the iterations follow it, so a limit of n gives n + 1 rows.
    EXPECT_EQ(TalRaekker(x), Integer(ColumnIterMax) + 1);
    W->FDokument.ProjectSetUnchanged();

    // The condition is read row by row: the column stops at the first row whose value passes 100.
    Iteration(QStringLiteral("250"), QStringLiteral("x>100"));
    ASSERT_NE(StopBetingelse, nullptr);
    EXPECT_EQ(W->StopBetingelseTekst(), QStringLiteral("x>100"));
    // The row that meets the condition is kept: 64 in row 6 does not pass 100, 128 in row 7 does,
    // and rows 0 to 7 make 8.
    EXPECT_EQ(TalRaekker(x), 8) << "1, 2, 4 .. 128 in row 7";
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_TRUE(Beskeder.isEmpty());

    // The dialog shows what is in force; blanks remove the condition, and the column runs to the
    // new limit.
    W->FDokument.ProjectSetUnchanged();
    QString shown;
    Word shownMax = 0;
    // Iteration is not used here because the fields must be read before they are overwritten.
    tModalSvar<TDTildestop> svar([&](TDTildestop* d) {
        shown = d->TildeUdtryk();
        shownMax = d->TildeMax();
        SkrivOver(d->NumberBox1, QStringLiteral("40"));
        SkrivOver(d->Edit1, QStringLiteral("   "));
        QTest::keyClick(d->Edit1, Qt::Key_Return);
    });
    W->MITildemax->trigger();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(shown, QStringLiteral("x>100"));
    EXPECT_EQ(shownMax, 250);
    EXPECT_EQ(StopBetingelse, nullptr);
    EXPECT_EQ(ColumnIterMax, 40);
    // Row 0 plus 40 iterations.
    EXPECT_EQ(TalRaekker(x), 41);
    EXPECT_TRUE(W->FDokument.ProjectChanged());
}

TEST_F(Indstillinger, AStopConditionOfOneNameStaysAndOneThatDoesNotCompileSaysWhy)
{
    ttbSoejle* t = SoejleTabel(Pane(1, Ftopleft));
    Saet(t, -4, 1, "s");
    // A counter: 0, 1, 2 and so on, one more in each row.
    Saet(t, -2, 1, "0, s~+1");
    Saet(t, -4, 2, "b");
    Saet(t, -2, 2, "0, s>=5");  // 0 until the counter reaches 5
    // A bare column name serves as the condition. b first becomes nonzero in row 5, where s is 5,
    // so rows 0 to 5 remain.
    Iteration(QStringLiteral("250"), QStringLiteral("b"));
    EXPECT_EQ(W->StopBetingelseTekst(), QStringLiteral("b"));
    EXPECT_EQ(TalRaekker(t->Soejle(1)), 6) << "0 .. 5";
    EXPECT_TRUE(Beskeder.isEmpty());

    // The open parenthesis is never closed, so the text cannot compile.
    Iteration(QStringLiteral("250"), QStringLiteral("s>("));
    ASSERT_EQ(Beskeder.size(), 1);
    EXPECT_TRUE(Beskeder[0].startsWith(QStringLiteral("Stopbetingelsen: "))) << Beskeder[0].toStdString();
    EXPECT_GT(Beskeder[0].size(), QStringLiteral("Stopbetingelsen: ").size()) << "names the error";
    EXPECT_EQ(W->StopBetingelseTekst(), QStringLiteral("b")) << "the condition before stays";
    EXPECT_EQ(TalRaekker(t->Soejle(1)), 6) << "and in force";

    // Without a condition before, a faulty one leaves none.
    Iteration(QStringLiteral("250"), QStringLiteral(" "));
    // The blanks above removed the condition b, so this time there is no earlier one to fall back
    // on.
    Iteration(QStringLiteral("250"), QStringLiteral("s>("));
    // The count includes the message from the first faulty text, so the blanks added none.
    EXPECT_EQ(Beskeder.size(), 2);
    EXPECT_EQ(StopBetingelse, nullptr);
    // With no condition only the limit stops the column: row 0 plus 250 iterations.
    EXPECT_EQ(TalRaekker(t->Soejle(1)), 251);
}

TEST_F(Indstillinger, TheFontSizeReachesEveryFieldAndTheSameSizeDoesNothing)
{
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretNote();
    ttbSoejle* t = SoejleTabel(Pane(1, FbottomLeft));
    // The flag must be true before the command runs, or finding it false afterwards would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([t] { return t->NyFontOk; }, 5000)) << "the table's first paint lays it out";
    W->FDokument.ProjectSetUnchanged();

    auto svarMed = [](const QString& typed) {
        // The text is captured by value because the returned callback runs after svarMed has
        // returned.
        return [typed](TDFontSize* d) {
            EXPECT_EQ(d->FontSize(), FontSize);
            SkrivOver(d->NumberBox1, typed);
            QTest::keyClick(d->NumberBox1, Qt::Key_Return);
        };
    };
    {
        tModalSvar<TDFontSize> svar(svarMed(QStringLiteral("14")));
        W->MenuItemFntSizeClick();
        ASSERT_TRUE(svar.Svaret());
        EXPECT_TRUE(t->NyFontOk) << "the same size leaves the layout";
        EXPECT_FALSE(W->FDokument.ProjectChanged());
    }
    {
        tModalSvar<TDFontSize> svar([](TDFontSize* d) {
            EXPECT_EQ(d->NumberBox1->minimum(), 14);
            EXPECT_EQ(d->NumberBox1->maximum(), 24);
            SkrivOver(d->NumberBox1, QStringLiteral("24"));
            QTest::keyClick(d->NumberBox1, Qt::Key_Return);
        });
        W->MenuItemFntSizeClick();
        ASSERT_TRUE(svar.Svaret());
    }
    EXPECT_EQ(FontSize, 24);
    // This is read before events are processed again, since the next paint lays the table out and
    // sets the flag once more.
    EXPECT_FALSE(t->NyFontOk);
    EXPECT_EQ(W->FDokument.FKlar->font().pixelSize(), 24);
    EXPECT_EQ(W->FDokument.FNoter[1]->font().pixelSize(), 24);
    EXPECT_EQ(W->FTabEdit->font().pixelSize(), 24);
    EXPECT_FALSE(W->FDokument.ProjectChanged()) << "a font size alone is nothing to save";
    EXPECT_TRUE(QTest::qWaitFor([t] { return t->NyFontOk; }, 2000)) << "laid out again at its paint";
    EXPECT_GT(LineHeight, 22);
}

TEST_F(Indstillinger, PageTitlesChangeOnlyWhereAPaneAllowsAndOkAlwaysMarksTheChange)
{
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretNote();
    W->FDokument.ProjectSetUnchanged();

    bool enabled[4] = {};
    QString side;
    tModalSvar<TFDTitler> svar([&](TFDTitler* d) {
        side = d->EdSide->text();
        // The fields follow the panes: 0 is the program at top left, 1 the note at top right, and
        // 2 a pane left empty.
        for (int i = 0; i < 4; ++i)
            enabled[i] = d->EdFelt[i]->isEnabled();
        EXPECT_EQ(d->EdFelt[1]->text(), QStringLiteral(" Note1"));
        SkrivOver(d->EdSide, QStringLiteral("Målinger"));
        SkrivOver(d->EdFelt[1], QStringLiteral("Noter om forsøget"));
        QTest::keyClick(d->EdFelt[1], Qt::Key_Return);
    });
    W->MIIndstilClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(side, QStringLiteral("Side 1"));
    EXPECT_FALSE(enabled[0]) << "a program keeps its title";
    EXPECT_TRUE(enabled[1]);
    EXPECT_FALSE(enabled[2]) << "an empty pane has no title";
    // Tabs count from 0 and pages from 1, so tab 0 is page 1.
    EXPECT_EQ(W->TabControl1->tabText(0), QStringLiteral("Målinger"));
    EXPECT_EQ(Pane(1, FtopRight)->GetMyLabelText(), QStringLiteral("Noter om forsøget"));
    EXPECT_EQ(Pane(1, Ftopleft)->GetMyLabelText(), QStringLiteral(" Klar program"));
    EXPECT_TRUE(W->FDokument.ProjectChanged());

    // OK with nothing altered still marks the change; Annuller changes nothing.
    W->FDokument.ProjectSetUnchanged();
    {
        tModalSvar<TFDTitler> ok([](TFDTitler* d) { d->ButtonOk->click(); });
        W->MIIndstilClick();
    }
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    W->FDokument.ProjectSetUnchanged();
    {
        tModalSvar<TFDTitler> annuller([](TFDTitler* d) {
            // A new title is typed before cancelling, so the test shows that the text is dropped
            // and not merely that nothing was entered.
            SkrivOver(d->EdSide, QStringLiteral("Andet"));
            d->ButtonAnnuller->click();
        });
        W->MIIndstilClick();
    }
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->TabControl1->tabText(0), QStringLiteral("Målinger"));
}

TEST_F(Indstillinger, TheAboutBoxShowsTheVersionAndBuildDate)
{
    QString version;
    tModalSvar<TDAbout> svar([&](TDAbout* d) {
        version = d->LVersion->text();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Om Qemo3"));
        EXPECT_TRUE(d->lblExtra->text().isEmpty());
        QTest::keyClick(d, Qt::Key_Return);
    });
    W->MIOm->trigger();
    ASSERT_TRUE(svar.Svaret());
    // The text is fixed here, so a new version number or build date in the About box must be
    // entered here too.
    EXPECT_EQ(version, QStringLiteral("Qemo3 version 2.1   2024-01-06"));
}

TEST_F(Indstillinger, TheDemonstrationLinkGoesToTheClipboardEachTimeItIsCopied)
{
    QStringList linjer;
    tModalSvar<TCopyProjForm> svar([&](TCopyProjForm* d) {
        QTest::mouseClick(d->btnCopyLink, Qt::LeftButton);
        QTest::mouseClick(d->btnCopyLink, Qt::LeftButton);
        // The memo is read after both clicks, so it holds a confirmation line for each.
        linjer = d->Memo1->toPlainText().split(QLatin1Char('\n'));
        d->btnClose->click();
    });
    W->MHDemoProj->trigger();
    ASSERT_TRUE(svar.Svaret());
    // An ASSERT, because the lines below index into the list and a short one must end the test
    // first.
    ASSERT_GE(linjer.size(), 12);
    EXPECT_EQ(linjer[1], QStringLiteral(" Demonstrations eksempler findes i mappen "));
    EXPECT_EQ(linjer[3], QStringLiteral("         .../Dokumenter/Qemo/"));
    EXPECT_EQ(linjer[7], QStringLiteral(" ") + DemoProjektLink());
    const QString bekraeft = QStringLiteral(" LINK er kopieret. Gå til internetbrowseren og indsæt link");
    EXPECT_EQ(linjer.count(bekraeft), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), DemoProjektLink());
    EXPECT_EQ(W->CopyProjForm->windowTitle(), QStringLiteral(" Kopier projekter"));
    // The form can still be reached through W after it has closed, so these last checks read the
    // same object the callback used.
    EXPECT_FALSE(W->CopyProjForm->isVisible()) << "closed, kept for the next time";
}

// An empty text counts as blank, a tab does not, and one other character among the blanks is
// enough to make it false.
TEST(ErBlankTest, OnlyBlanksCount)
{
    EXPECT_TRUE(ErBlank(QString()));
    EXPECT_TRUE(ErBlank(QStringLiteral("   ")));
    EXPECT_FALSE(ErBlank(QStringLiteral(" x ")));
    EXPECT_FALSE(ErBlank(QStringLiteral("\t")));
}
