// A loop program running in the window: its yields enter the event loop only now and then, and
// still a click on Stop ends the run in the pass that served the click, and a graph of the loop's
// variables is painted again and again while it grows.

#include <QPaintEvent>

#include <functional>

#include "datamodel/recalcstate.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "editing/qe3memo.h"
#include "language/klokke.h"
#include "support/shelltest.h"

namespace {

// Lets the paint events of a graph through, and notes after each one painted during a run how
// many points the curve shows; VedMaling runs after each of them.
class tMalingsLog : public QObject {
public:
    tMalingsLog(tTGraf* graf, top_Klokke* runner) : mGraf(graf), mRunner(runner) {}
    QList<Integer> Punkter;
    std::function<void()> VedMaling;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || mIgang || !mRunner->Koerer())
            return false;
        mIgang = true;
        QCoreApplication::sendEvent(o, e);
        mIgang = false;
        if (auto* kurve = dynamic_cast<top_grfPlot*>(mGraf->FGrafStyr->GetGrafAt(0)))
            Punkter << kurve->FSidstePunkt;
        if (VedMaling)
            VedMaling();
        return true;
    }

private:
    tTGraf* mGraf;
    top_Klokke* mRunner;
    bool mIgang = false;
};

class RunningLoop : public WindowTest {
protected:
    void TearDown() override
    {
        LoopMax = LoopMaxDefault;
        WindowTest::TearDown();
    }

    // A graph of x against t over the top of page 1, the set-up and loop programs below it: an
    // oscillator stepped forward in time, with a for loop that makes each pass take a while, and
    // a pause of 0.2 s every 2000 passes: however fast the machine runs the passes, the run lasts
    // long enough for the graph to be painted again and again while it grows.
    tTGraf* Oscillator()
    {
        Pane(1, Ftopleft)->OpretGraf();
        Pane(1, FbottomLeft)->OpretKlar();
        Pane(1, FbottomRight)->OpretLokke();
        W->FDokument.FKlar->setPlainText(QStringLiteral("x := 1\nv := 0\nt := 0\ndt := 0.001\ns := 0\np := 0"));
        W->FDokument.FLokke->setPlainText(QStringLiteral("for i := 1 to 300 do\n  s := s + i\nnext\n"
                                               "a := -x\nv := v + a*dt\nx := x + v*dt\nt := t + dt\n"
                                               "p := p + 1\nif p = 2000 then\n  p := 0\n  pause(0.2)\nendif"));
        W->FDokument.FKlar->FTextModified = W->FDokument.FLokke->FTextModified = true;
        tTGraf* graf = W->FDokument.FGrafFelt.At(1);
        W->FDokument.FKlarLokke->RunReady();
        graf->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("x"), tgp_fcircle2, tgl_t1,
                                     0xFF0000C0);
        return graf;
    }
};

}  // namespace

TEST_F(RunningLoop, StopEndsTheRunInThePassThatServedItsClickWhileTheCurveGrows)
{
    tTGraf* graf = Oscillator();
    top_Klokke* runner = W->FDokument.FKlarLokke.get();
    tMalingsLog maling(graf, runner);
    graf->installEventFilter(&maling);
    LoopMax = 16000;  // the most passes a run makes

    // After the third paint during the run, Stop is clicked as a user clicks it: the click waits
    // in the event queue until the run yields into the event loop (or pauses), and the pass
    // that serves it is the last one.
    bool klikket = false;
    Word passerVedKlik = 0;
    Word passerVedTredjeMaling = 0;
    QTimer klik;
    klik.setSingleShot(true);
    klik.setInterval(0);
    QObject::connect(&klik, &QTimer::timeout, [&] {
        passerVedKlik = runner->LoekkNr();
        EXPECT_TRUE(W->SpeedButtonStop->isEnabled());
        QTest::mouseClick(W->SpeedButtonStop, Qt::LeftButton);
        klikket = true;
    });
    maling.VedMaling = [&] {
        if (maling.Punkter.size() == 3) {
            passerVedTredjeMaling = runner->LoekkNr();
            klik.start();
        }
    };

    runner->RunLoekke();

    ASSERT_TRUE(klikket) << "the run ended after " << runner->LoekkOpdNr() << " passes without serving Stop";
    EXPECT_FALSE(runner->Koerer());
    EXPECT_FALSE(W->SpeedButtonStop->isEnabled());
    EXPECT_LT(runner->LoekkOpdNr(), top_Klokke::PassGraense());
    EXPECT_EQ(runner->LoekkOpdNr(), passerVedKlik)
        << "the click waited " << passerVedKlik - passerVedTredjeMaling << " passes in the queue";
    // The paints during the run showed more and more of the curve.
    ASSERT_GE(maling.Punkter.size(), 3);
    EXPECT_GT(maling.Punkter.front(), 0);
    for (qsizetype i = 1; i < maling.Punkter.size(); ++i)
        EXPECT_GE(maling.Punkter[i], maling.Punkter[i - 1]) << i;
    EXPECT_GT(maling.Punkter.back(), maling.Punkter.front());
}
