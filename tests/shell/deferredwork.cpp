// The main window's deferred work: its repaint and close queues serving the panes, the idle
// timer's deferred runs and the run buttons.

#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "datamodel/recalcstate.h"
#include "language/klokke.h"
#include "editing/qe3memo.h"
#include "support/shelltest.h"

namespace {

class Deferred : public WindowTest {
protected:
    void TearDown() override
    {
        IOpdatering = false;
        AutoOpdater = true;
        WindowTest::TearDown();
    }

    // Notes in the first n panes of the document, standing in for tables and graphs that ask
    // for repaints.
    QList<QWidget*> Contents(int n)
    {
        QList<QWidget*> list;
        for (int i = 0; i < n; ++i) {
            ShowPage(W->FTablast);
            TFelt* pane = W->GetNytFelt();
            pane->OpretNote();
            list << pane->MyContent.data();
        }
        ShowPage(1);
        return list;
    }

    QColor Status3Colour() const { return W->LabelStatus3->palette().color(QPalette::WindowText); }
};

}  // namespace

// The queues themselves are tests/shell/repaintqueue.cpp; here the window serves its own: the
// contents of its panes are repainted and a queued pane closes once the document is idle.
TEST_F(Deferred, TheWindowServesItsQueuesOnceTheDocumentIsIdle)
{
    const QList<QWidget*> c = Contents(2);
    TFelt* pane = Pane(1, FtopRight);
    IOpdatering = true;
    W->toPaintList(c[0]);
    W->toPaintList(c[0]);
    W->toCloseList(pane);
    W->FKoeer.TimerPaintTimer();
    EXPECT_EQ(W->FKoeer.nPaintList(), 1);
    EXPECT_TRUE(W->FKoeer.ErIPaintList(c[0]));
    EXPECT_TRUE(W->ErICloseList(pane));
    EXPECT_TRUE(W->TimerPaint->isActive());
    EXPECT_EQ(W->PaintWaitingTicks(), 1);
    EXPECT_FALSE(pane->Ertom());

    IOpdatering = false;
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->Ertom(); }, 1000));
    EXPECT_EQ(W->FKoeer.nPaintList(), 0);
    EXPECT_EQ(W->FKoeer.nCloseList(), 0);
    EXPECT_EQ(W->PaintWaitingTicks(), 0);
    EXPECT_FALSE(W->TimerPaint->isActive());
    EXPECT_TRUE(Beskeder.isEmpty());
}

TEST_F(Deferred, RunKeysInAFreshDocumentReportInRed)
{
    ActivateWindow();
    QTest::keyClick(W.get(), Qt::Key_F9);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Der mangler et klar program"));
    EXPECT_EQ(Status3Colour(), QColor(0xFFFF0000u));

    QTest::keyClick(W.get(), Qt::Key_F7);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Reset burde ikke være enabled"));
    EXPECT_FALSE(W->SpeedButtonReset->isEnabled());

    W->SetFejlNr(0);
    QTest::keyClick(W.get(), Qt::Key_F10);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Der mangler et klar program"));

    Pane(1, Ftopleft)->OpretKlar();
    ActivateWindow();
    QTest::keyClick(W.get(), Qt::Key_F9);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Der mangler et løkke program"));
}

TEST_F(Deferred, TheRunButtonStartsAfterItsClickHandlerReturned)
{
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretLokke();
    QTest::keyClicks(W->FDokument.FLokke, QStringLiteral("x := 1"));  // a changed program enables the buttons
    ASSERT_TRUE(W->SpeedButtonRun->isEnabled());

    QTest::mouseClick(W->SpeedButtonRun, Qt::LeftButton);
    EXPECT_EQ(W->FRunWait, 2);
    EXPECT_TRUE(W->TimerIdle->isActive());
    EXPECT_FALSE(W->FDokument.FKlarLokke->Ready());
    EXPECT_TRUE(QTest::qWaitFor([this] { return W->FDokument.FKlarLokke->Ready() && !W->FDokument.FKlarLokke->Koerer(); }, 5000));
    EXPECT_EQ(W->FRunWait, 0);
    // Kør prepared first ("Klargjort"), then cleared the status field before its passes and ran
    // up to the pass limit, which sets no text of its own.
    EXPECT_EQ(W->FDokument.FKlarLokke->LoekkOpdNr(), top_Klokke::PassGraense());
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral(" "));
    EXPECT_FALSE(W->FDokument.FLokke->FTextModified);
    EXPECT_TRUE(W->SpeedButtonRun->isEnabled());
    EXPECT_FALSE(W->SpeedButtonStop->isEnabled());
}

TEST_F(Deferred, ARunErrorOfTheLoopIsShownInRedWithItsLineSelected)
{
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretLokke();
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("n := 0"));
    W->FDokument.FLokke->setPlainText(QStringLiteral("n := n + 1\nq := 1 / (n - n)\nr := 2"));
    W->FDokument.FLokke->FTextModified = true;
    QTest::mouseClick(W->SpeedButtonRun, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return W->FDokument.FKlarLokke->Ready() && !W->FDokument.FKlarLokke->Koerer(); }, 5000));
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));
    EXPECT_EQ(Status3Colour(), QColor(0xFFFF0000u));
    EXPECT_EQ(W->FDokument.FLokke->textCursor().selectedText(), QStringLiteral("q := 1 / (n - n)"));
    EXPECT_EQ(W->FDokument.FKlarLokke->LoekkOpdNr(), 0);
    EXPECT_TRUE(W->SpeedButtonRun->isEnabled());
    EXPECT_FALSE(W->SpeedButtonStop->isEnabled());
}

TEST_F(Deferred, MenuItemsRunAtOnce)
{
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretLokke();
    QTest::keyClicks(W->FDokument.FKlar, QStringLiteral("y := 2"));
    ASSERT_TRUE(W->SpeedBRunAgain->isEnabled());
    W->MenuItem24->trigger();  // Genstart by F10 runs Klargør and then Kør directly
    EXPECT_FALSE(W->TimerIdle->isActive());
    EXPECT_TRUE(W->FDokument.FKlarLokke->Ready());
    EXPECT_TRUE(W->FDokument.FKlarLokke->LoekkParsed());
    EXPECT_FALSE(W->SpeedButtonStop->isEnabled());
}

TEST_F(Deferred, RunButtonStatesFollowTheProgramFields)
{
    Pane(1, FtopRight)->OpretLokke();
    W->SpeedButtonReset->setEnabled(true);
    W->FDokument.FLokke->FTextModified = true;
    W->TestRunReady();  // only a loop program: Kør off, Klargør left as it was
    EXPECT_FALSE(W->SpeedButtonRun->isEnabled());
    EXPECT_TRUE(W->SpeedButtonReset->isEnabled());
    EXPECT_TRUE(W->SpeedBRunAgain->isEnabled());

    Pane(1, Ftopleft)->OpretKlar();
    W->FDokument.FLokke->FTextModified = false;
    W->TestRunReady();  // nothing changed: nothing to prepare or run
    EXPECT_FALSE(W->SpeedButtonReset->isEnabled());
    EXPECT_FALSE(W->SpeedButtonRun->isEnabled());
    EXPECT_FALSE(W->SpeedBRunAgain->isEnabled());

    W->FDokument.FKlar->FTextModified = true;
    W->ToggleStop(true);
    W->TestRunReady();  // ignored while a loop runs
    EXPECT_FALSE(W->SpeedButtonReset->isEnabled());
    W->ToggleStop(false);
    W->TestRunReady();
    EXPECT_TRUE(W->SpeedButtonReset->isEnabled());
    EXPECT_TRUE(W->SpeedButtonRun->isEnabled());
    EXPECT_TRUE(W->SpeedBRunAgain->isEnabled());

    W->ToggleRun(true);
    EXPECT_TRUE(W->SpeedButtonRun->isEnabled());
    W->ToggleReady(false);
    EXPECT_FALSE(W->SpeedButtonReset->isEnabled());
    EXPECT_FALSE(W->SpeedBRunAgain->isEnabled());
}

TEST_F(Deferred, StopRequestsTheStopAndRestoresTheIdleButtons)
{
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretLokke();
    W->ToggleStop(true);
    W->SpeedButtonStopClick();
    EXPECT_TRUE(W->FDokument.FKlarLokke->StopRequested());
    EXPECT_FALSE(W->SpeedButtonStop->isEnabled());
    EXPECT_TRUE(W->SpeedButtonRun->isEnabled());
    EXPECT_TRUE(W->SpeedButtonReset->isEnabled());
}

TEST_F(Deferred, ASetUpRunErrorAfterAnUnchangedKlargoerLeavesTheWindowWhole)
{
    struct Tilbage {
        ~Tilbage() { KLIntMethod = I_RK4; }
    } tilbage;
    Pane(1, Ftopleft)->OpretKlar();
    Pane(1, FtopRight)->OpretLokke();
    // Runge-Kutta in the first set-up run, Euler (the method it leaves) in the next, whose one
    // step makes y zero.
    W->FDokument.FKlar->setPlainText(QStringLiteral(
        "local L[]\nmodel m\ny' := -y\nendmodel\ny := 1\nintegrate m(t, 1)\nz := 1 / y\n"
        "integratemethod := euler"));
    W->FDokument.FKlar->FTextModified = true;
    QTest::keyClicks(W->FDokument.FLokke, QStringLiteral("x := L[1]"));
    const auto klik = [this](QToolButton* knap) {
        QTest::mouseClick(knap, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !W->TimerIdle->isActive() && !W->FDokument.FKlarLokke->Koerer(); }, 5000));
    };
    klik(W->SpeedButtonReset);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Klargjort"));
    klik(W->SpeedButtonRun);
    klik(W->SpeedButtonStop);
    klik(W->SpeedBRunAgain);
    EXPECT_EQ(W->LabelStatus3->text(), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));
    EXPECT_EQ(W->FDokument.FKlar->textCursor().selectedText(), QStringLiteral("z := 1 / y"));
    EXPECT_FALSE(W->FDokument.FKlarLokke->Ready());
    EXPECT_EQ(W->FDokument.FKlarLokke->LoekkNr(), 0) << "no pass of the loop ran";
}
