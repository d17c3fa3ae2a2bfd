// Start-up and the stop sequence of the main window.

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"
#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "shell/formmsg.h"
#include "support/shelltest.h"

using MainWindowStart = WindowTest;

TEST_F(MainWindowStart, OpensWithOneEmptyPageAndIdleControls)
{
    // The constructor leaves the window in the global form1. The fixture has shown it and let the
    // start-up tick run, so this is the state a user meets: one page, four empty panes and no run
    // to stop, continue or reset.
    EXPECT_EQ(form1, W.get());
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 "));
    ASSERT_EQ(W->TabControl1->count(), 1);
    EXPECT_EQ(W->TabControl1->tabText(0), QStringLiteral("Side 1"));
    EXPECT_EQ(W->FTablast, 1);
    for (int p = 0; p < FeltPosAntal; ++p)
        EXPECT_TRUE(Pane(1, tFeltPos(p))->Ertom());
    for (QToolButton* b : {W->SpeedButtonReset, W->SpeedButtonStop, W->SpeedButtonRun,
                           W->SpeedBRunAgain})
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
    for (QLabel* l : {W->LabelStatus1, W->LabelStatus2, W->LabelStatus3})
        EXPECT_EQ(l->text(), QStringLiteral(" "));
    EXPECT_FALSE(W->FHarFil);
    EXPECT_TRUE(W->FFileName.isEmpty());
    EXPECT_EQ(W->FCaption0, QStringLiteral("Qemo3 "));
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    // The idle timer's start-up tick (the command-line file) has been served.
    EXPECT_EQ(W->FRunWait, 0);
}

TEST_F(MainWindowStart, StatusFieldsAreLaidOutInThirds)
{
    // The integer division drops the remainder. A bar 760 pixels wide gives t = 253, so the fields
    // start at 0, 254 and 507, the last is 252 wide, and up to two pixels stay free at the right.
    const int t = W->StatusBar1->width() / 3;
    EXPECT_EQ(W->LabelStatus1->geometry().x(), 0);
    EXPECT_EQ(W->LabelStatus2->geometry().x(), t + 1);
    EXPECT_EQ(W->LabelStatus3->geometry().x(), 2 * t + 1);
    EXPECT_EQ(W->LabelStatus3->width(), t - 1);
}

TEST_F(MainWindowStart, FirstPaintMeasuresTheFontMetrics)
{
    // Clearing the flag makes the next paint measure again. repaint() paints before it returns,
    // while update() would only queue a paint, and the checks below would then see old values.
    MetricsValid = false;
    W->repaint();
    EXPECT_TRUE(MetricsValid);
    EXPECT_GT(LineHeight, FontSize);
    EXPECT_GT(CharWidth, 0);
    EXPECT_EQ(TenChars, 10 * CharWidth);
}

TEST_F(MainWindowStart, ClosingAnUnchangedDocumentAsksNothing)
{
    // An empty note is content but no change, so the close goes through without the save question
    // that GemSpurgt counts.
    Pane(1, Ftopleft)->OpretNote();
    EXPECT_TRUE(W->close());
    EXPECT_EQ(Svar.GemSpurgt, 0);
    // Closing closed all fields.
    EXPECT_EQ(W->FDokument.FNoter[1], nullptr);
    EXPECT_EQ(W->FTablast, 1);
}

TEST_F(MainWindowStart, SaveQuestionFortrydKeepsWindowAndDocument)
{
    TFelt* pane = Pane(1, Ftopleft);
    pane->OpretNote();
    // Typing sets the modified mark that the question depends on. The three closes below work on
    // this one document, so each refused close has to leave it whole for the next.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("x"));
    ASSERT_TRUE(W->FDokument.ProjectChanged());

    Svar.GemSvar = tGemSvar::Fortryd;
    EXPECT_FALSE(W->close());
    EXPECT_EQ(Svar.GemSpurgt, 1);
    EXPECT_TRUE(W->isVisible());
    ASSERT_NE(W->FDokument.FNoter[1], nullptr);
    EXPECT_EQ(W->FDokument.FNoter[1]->toPlainText(), QStringLiteral("x"));

    // Ja saves first: a cancelled save dialog keeps the window with the document.
    Svar.GemSvar = tGemSvar::Ja;
    // No file name is waiting in FilSvar, so the save dialog it answers comes back cancelled. Kald
    // then shows that a dialog was opened and that it was one for saving.
    EXPECT_FALSE(W->close());
    ASSERT_EQ(FilSvar.Kald.size(), 1);
    EXPECT_TRUE(FilSvar.Kald[0].Gem);
    EXPECT_NE(W->FDokument.FNoter[1], nullptr);

    Svar.GemSvar = tGemSvar::Nej;
    EXPECT_TRUE(W->close());
    EXPECT_EQ(W->FDokument.FNoter[1], nullptr);
}

TEST_F(MainWindowStart, ClosingWhileALoopRunsIsRefused)
{
    W->ToggleStop(true);  // the runner enables Stop while a loop runs
    EXPECT_FALSE(W->close());
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Løkken kører. Stop kørslen først")});
    EXPECT_EQ(Svar.GemSpurgt, 0);
    W->ToggleStop(false);
    EXPECT_TRUE(W->close());
}

TEST_F(MainWindowStart, LukFelterRestoresTheDefaults)
{
    Pane(1, Ftopleft)->OpretKlar();
    // Content on the last page adds a page: the note on page 2 brings page 3, which leaves
    // LukFelter two pages to remove.
    ShowPage(2);
    Pane(2, FbottomRight)->OpretNote();
    ASSERT_EQ(W->FTablast, 3);
    T4Split* page1 = W->FpTabs[1]->F4Split;
    page1->Geometry().DoMove(Btop, 40, 0);
    LoopMax = 3;
    ColumnIterMax = 150;
    FontSize = 20;

    W->LukFelter();
    EXPECT_EQ(W->FTablast, 1);
    EXPECT_EQ(W->TabControl1->count(), 1);
    EXPECT_EQ(W->FDokument.FKlar, nullptr);
    EXPECT_EQ(W->FDokument.FNoter[1], nullptr);
    EXPECT_TRUE(W->FpTabs[1]->ErTom());
    // page1 can still be used here because LukFelter empties the first page and resets its
    // dividers but does not delete it.
    EXPECT_EQ(page1->Geometry().Fx1, 0.5f);
    EXPECT_TRUE(page1->Geometry().ErKryds());
    EXPECT_EQ(LoopMax, 10000);
    EXPECT_EQ(ColumnIterMax, 250);
    EXPECT_EQ(FontSize, 14);
    EXPECT_EQ(CharWidth, 8);
    EXPECT_FALSE(W->TimerPaint->isActive());
    EXPECT_FALSE(W->SpeedButtonReset->isEnabled());
    // The limit is a global that outlives the window, so the start value is put back for the tests
    // that follow.
    ColumnIterMax = ColumnIterMaxAtStart;
}

TEST(MainWindowLifetime, CaptionAndCommandLineTickComeWithTheFirstShow)
{
    // The window is made without the fixture, which would already have shown it. The 4 in FRunWait
    // has to be read before events are processed; it reaches 0 once qWaitFor lets the idle timer
    // run.
    Tform1 w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QEMO3"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Qemo3 "));
    EXPECT_EQ(w.FRunWait, 4);
    EXPECT_TRUE(w.TimerIdle->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.FRunWait == 0; }, 1000));
}

TEST(MainWindowLifetime, DestroyingAnOpenDocumentFreesItsContents)
{
    auto* w = new Tform1;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    TFelt* pane = w->FpTabs[1]->F4Split->GetFelt(Ftopleft);
    pane->OpretLokke();
    w->FpTabs[1]->F4Split->GetFelt(FtopRight)->OpretNote();
    EXPECT_EQ(Dokument, &w->FDokument);  // the window's document is the one the data objects ask
    EXPECT_NE(w->FDokument.UkendtListe, nullptr);
    EXPECT_NE(VentendeOpdateringer, nullptr);
    // A QPointer turns null when its object is destroyed, so the memos can be checked after the
    // delete without touching freed memory.
    QPointer<tQe3Memo> lokke = w->FDokument.FLokke;
    QPointer<tQe3Memo> note = w->FDokument.FNoter[1];
    delete w;  // without closing first: the destructor frees what the registries hold
    EXPECT_TRUE(lokke.isNull());
    EXPECT_TRUE(note.isNull());
    EXPECT_EQ(form1, nullptr);
    EXPECT_EQ(Dokument, nullptr);
    EXPECT_EQ(VentendeOpdateringer, nullptr);
    EXPECT_FALSE(AutoOpdater);  // switched off for good as the document goes
}
