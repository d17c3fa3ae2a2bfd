// Klargør and Kør through program texts: the passes and their limit, stop, pause, run errors and
// their lines, the modified flags and the refusal of a second run while one is on the stack.

#include <gtest/gtest.h>

#include "support/runnerhost.h"

namespace {

class RunControl : public ::testing::Test, public tRunnerTest {
protected:
    QStringList IdleKnapper() const { return {"run 1", "ready 1", "stop 0"}; }
    QStringList SidsteKnapper() const { return Vaert.Log.mid(Vaert.Log.size() - 3); }
};

}  // namespace

TEST_F(RunControl, ASumLoopRunsPassAfterPassUpToThePassLimit)
{
    Koer(QStringLiteral("s := 0\ni := 0"), QStringLiteral("i := i + 1\ns := s + i*i"), 10);
    EXPECT_EQ(Fejl(), 0);
    EXPECT_EQ(Tal("s"), 385);
    EXPECT_EQ(Runner->LoekkNr(), 10);
    EXPECT_EQ(Runner->LoekkOpdNr(), 10);
    EXPECT_EQ(SidsteKnapper(), IdleKnapper());
    EXPECT_FALSE(Vaert.Klar.FTextModified);
    EXPECT_FALSE(Vaert.Lokke.FTextModified);
    // One yield at least after every pass.
    EXPECT_GE(Vaert.Slip, 10);
}

TEST_F(RunControl, TheSetUpProgramShowsTheSumOfAForLoop)
{
    Klargoer(QStringLiteral("s := 0\nfor i := 1 to 10 do s := s + i^2\nshowvalue s"));
    ASSERT_EQ(Vaert.Viste.size(), 1);
    EXPECT_EQ(Vaert.Viste[0], QStringLiteral("Klar  linje  2 | s = 385"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_TRUE(Runner->Ready());
}

TEST_F(RunControl, AtThePassLimitASecondKoerRunsNoPassUntilKlargoer)
{
    Koer(QStringLiteral("n := 0"), QStringLiteral("n := n + 1"), 3);
    EXPECT_EQ(Tal("n"), 3);

    Vaert.Log.clear();
    Runner->RunLoekke();
    EXPECT_EQ(Tal("n"), 3);
    EXPECT_EQ(Runner->LoekkNr(), 3);
    EXPECT_EQ(SidsteKnapper(), IdleKnapper());
    EXPECT_FALSE(Vaert.Tekster().contains(QStringLiteral("Klargjort")));

    Runner->RunReady();  // unchanged: the set-up program runs again and the counters start anew
    EXPECT_EQ(Tal("n"), 0);
    Runner->RunLoekke();
    EXPECT_EQ(Tal("n"), 3);
}

TEST_F(RunControl, KoerAfterStopGoesOnCountingFromWhereItStopped)
{
    Tekst(QStringLiteral("n := 0"), QStringLiteral("n := n + 1"));
    LoopMax = 100;
    Vaert.VedSlip = [this] {
        if (Runner->LoekkOpdNr() == 4)
            Runner->StopLoekken();
    };
    Runner->RunLoekke();
    EXPECT_EQ(Tal("n"), 4);
    EXPECT_EQ(Runner->LoekkNr(), 4);

    Vaert.VedSlip = nullptr;
    Runner->RunLoekke();
    EXPECT_EQ(Tal("n"), 100);
    EXPECT_EQ(Runner->LoekkOpdNr(), 100);
}

TEST_F(RunControl, StopInALongLoopEndsItAtTheYieldWhereItWasClicked)
{
    Tekst(QStringLiteral("x := 0"), QStringLiteral("while 1 do x := x + 1"));
    double vedStop = -1;
    bool stopKnapUnderKoersel = false;
    Vaert.VedSlip = [&] {
        if (vedStop < 0 && Tal("x") > 5000) {
            vedStop = Tal("x");
            stopKnapUnderKoersel = Vaert.Stop;
            Runner->StopLoekken();
            // The buttons stay as they are until the run has returned.
            EXPECT_TRUE(Vaert.Stop);
        }
    };
    Runner->RunLoekke();
    EXPECT_TRUE(stopKnapUnderKoersel);
    EXPECT_EQ(Tal("x"), vedStop);
    EXPECT_EQ(Runner->LoekkNr(), 1);
    EXPECT_FALSE(Runner->Koerer());
    EXPECT_FALSE(Runner->StopRequested());
    EXPECT_EQ(SidsteKnapper(), IdleKnapper());
}

TEST_F(RunControl, OnlyTheLastYieldOfARunAsksForTheEventLoopInAnyCase)
{
    // The yields counted from 1: Kør prepares first, and the set-up run ends with a yield of its
    // own; then one yield a pass, and one more in a pass at every 1001st statement.
    const struct {
        const char* lokke;
        Word passer;
        int slip;
        QList<int> slipNu;
    } tilfaelde[] = {
        {"n := n + 1", 4, 5, {1, 5}},                                      // up to the pass limit
        {"n := n + 1\nif n = 2 then stop", 10, 3, {1, 3}},                // a stop statement
        // 3001 counted steps a pass (the for statement, each of its passes and its body): two
        // yields inside every pass
        {"for i := 1 to 1500 do n := n + 1", 2, 7, {1, 7}},
        {"showvalue n\nn := n + 1", 3, 4, {1, 4}},
    };
    for (const auto& t : tilfaelde) {
        Vaert.Slip = 0;
        Vaert.SlipNu.clear();
        Koer(QStringLiteral("n := 0"), QString::fromUtf8(t.lokke), t.passer);
        EXPECT_EQ(Fejl(), 0) << t.lokke;
        EXPECT_EQ(Vaert.Slip, t.slip) << t.lokke;
        EXPECT_EQ(Vaert.SlipNu, t.slipNu) << t.lokke;
    }
}

TEST_F(RunControl, StopOutsideARunRestoresTheIdleButtonsAtOnce)
{
    Vaert.Log.clear();
    Runner->StopLoekken();
    EXPECT_EQ(Vaert.Log, IdleKnapper());
}

TEST_F(RunControl, APauseWaitsForItsTicksWithoutSpinning)
{
    Klargoer(QStringLiteral("pause(0.05)\nx := 1"));
    EXPECT_EQ(Tal("x"), 1);
    // Five ticks of 10 ms, each waited for as one event; a busy loop would wait thousands of
    // times.
    EXPECT_GE(Vaert.Vent, 5);
    EXPECT_LT(Vaert.Vent, 50);
}

TEST_F(RunControl, StopEndsAPauseAtTheNextEvent)
{
    // Stop is clicked in the third of the hundred ticks that the pause waits for: it waits for no
    // further one.
    Vaert.VedVent = [this] {
        if (Vaert.Vent == 3)
            Runner->StopLoekken();
    };
    Klargoer(QStringLiteral("pause(1)\nx := 1"));
    EXPECT_TRUE(std::isnan(Tal("x")));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Vaert.Vent, 3);
}

TEST_F(RunControl, ARunErrorInTheLoopIsShownWithItsLineSelected)
{
    Koer(QStringLiteral("a := 1\nnul := 0"), QStringLiteral("b := 2\nc := a / nul\nd := 3"), 5);
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));
    EXPECT_EQ(Markeret(Vaert.Lokke), QStringLiteral("c := a / nul"));
    EXPECT_EQ(Vaert.Lokke.Fokus, 1);  // the user sees the selected line at once
    EXPECT_EQ(Vaert.Klar.Fokus, 0);
    EXPECT_EQ(KLFejlLinje, 1);
    // The statements after the failing one store nothing; the pass does not count.
    EXPECT_EQ(Tal("b"), 2);
    EXPECT_TRUE(std::isnan(Tal("d")));
    EXPECT_EQ(Runner->LoekkNr(), 1);
    EXPECT_EQ(Runner->LoekkOpdNr(), 0);
    EXPECT_EQ(SidsteKnapper(), IdleKnapper());
}

TEST_F(RunControl, ARunErrorInTheSetUpProgramLeavesTheRunnerNotReady)
{
    Klargoer(QStringLiteral("local k\nk := 1\nx := k / (k - 1)"));
    EXPECT_TRUE(SidsteTekst().startsWith(QStringLiteral("Kørselsfejl: ")));
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("x := k / (k - 1)"));
    EXPECT_FALSE(Runner->Ready());

    Vaert.Log.clear();
    Runner->RunReady();  // not ready: parsed and run again, with the same error
    EXPECT_TRUE(SidsteTekst().startsWith(QStringLiteral("Kørselsfejl: ")));
}


TEST_F(RunControl, ARunErrorOfAnUnchangedSetUpRunMakesTheNextRunParseAgain)
{
    // The first set-up run integrates by Runge-Kutta and leaves Euler as the default method; the
    // second, on unchanged texts, only resets, and Euler's one step makes y zero.
    const QString klar = QStringLiteral(
        "local L[]\nmodel m\ny' := -y\nendmodel\ny := 1\nintegrate m(t, 1)\nz := 1 / y\n"
        "integratemethod := euler");
    struct Tilbage {
        ~Tilbage() { KLIntMethod = I_RK4; }
    } tilbage;
    Tekst(klar, QStringLiteral("x := L[1]"));
    Runner->RunReady();
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    Runner->RunLoekke();

    Runner->RunReady();
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("z := 1 / y"));
    EXPECT_FALSE(Runner->Ready());
    EXPECT_FALSE(Runner->LoekkParsed());

    // Kør parses the set-up program again, meets the same error and runs no loop code that was
    // compiled against the freed locals.
    Vaert.Log.clear();
    Runner->RunLoekke();
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));
    EXPECT_FALSE(Runner->Ready());
    EXPECT_EQ(Runner->LoekkNr(), 0);
}
TEST_F(RunControl, EveryKoerStartsWithoutTheErrorOfTheRunBefore)
{
    // The first pass divides by zero; the next Kør goes on with n = 2 and runs clean.
    Koer(QStringLiteral("n := 0"), QStringLiteral("n := n + 1\nq := 1 / (n - 1)"), 3);
    EXPECT_TRUE(SidsteTekst().startsWith(QStringLiteral("Kørselsfejl: ")));
    Vaert.Log.clear();
    Runner->RunLoekke();
    EXPECT_FALSE(KLFejl);
    EXPECT_EQ(Tal("q"), 0.5);
    EXPECT_EQ(Runner->LoekkOpdNr(), 2);
    EXPECT_FALSE(Vaert.Tekster().join(QLatin1Char('|')).contains(QStringLiteral("Kørselsfejl")));
}

TEST_F(RunControl, AFailingFunctionBodySelectsItsLineInTheSetUpField)
{
    Koer(QStringLiteral("func g(x)\n  y := w + x\n  return y\nendfunc"), QStringLiteral("z := 1\nz := g(1)"), 3);
    // The body's own error (w has no value), not the failing call's status.
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: tomt udtryk"));
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("  y := w + x"));
    EXPECT_EQ(Markeret(Vaert.Lokke), QString());
}

TEST_F(RunControl, RecursionWithoutEndIsARunError)
{
    Klargoer(QStringLiteral("func f(x) := f(x)\ny := f(1)\nz := 2"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: overløb"));
    EXPECT_FALSE(Runner->Ready());
    // The run state is whole again: a clean program runs.
    Klargoer(QStringLiteral("y := 5"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Tal("y"), 5);
}

TEST_F(RunControl, ASetUpProgramThatStopsKeepsTheLoopFromStartingOnce)
{
    Koer(QStringLiteral("x := 1\nstop\ny := 2"), QStringLiteral("n := 1"), 5);
    EXPECT_EQ(Tal("x"), 1);
    EXPECT_TRUE(std::isnan(Tal("y")));
    EXPECT_EQ(Runner->LoekkNr(), 0);
    EXPECT_FALSE(Runner->StopRequested());
    EXPECT_TRUE(Vaert.Tekster().contains(QStringLiteral("Klargjort")));
    EXPECT_EQ(SidsteKnapper(), IdleKnapper());

    Runner->RunReady();
    Runner->RunLoekke();  // after a Klargør of its own the loop starts
    EXPECT_EQ(Runner->LoekkNr(), 5);
}

TEST_F(RunControl, AnEmptyLoopProgramRunsNoPass)
{
    Koer(QStringLiteral("x := 1"), QStringLiteral("// nothing\n\n"), 5);
    EXPECT_EQ(Tal("x"), 1);
    EXPECT_TRUE(Runner->LoekkParsed());
    EXPECT_EQ(Runner->LoekkNr(), 0);
    EXPECT_EQ(SidsteKnapper(), IdleKnapper());
}

TEST_F(RunControl, TheUpdateRateIsTheNumberOfRunsPerPass)
{
    const struct {
        const char* rate;
        double n;
    } tilfaelde[] = {{"0", 0}, {"1", 4}, {"3", 12}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.rate);
        Koer(QStringLiteral("n := 0\nupdaterate := ") + QLatin1String(t.rate), QStringLiteral("n := n + 1"), 4);
        EXPECT_EQ(Tal("n"), t.n);
        EXPECT_EQ(Runner->LoekkOpdNr(), 4);  // passes count even when the loop never runs
    }
}

TEST_F(RunControl, EditingTheLoopTextPreparesAndParsesAgain)
{
    Koer(QStringLiteral("n := 10"), QStringLiteral("n := n + 1"), 2);
    EXPECT_EQ(Tal("n"), 12);

    Vaert.Log.clear();
    Vaert.Lokke.SaetTekst(QStringLiteral("n := n + 5"));
    Vaert.Lokke.FTextModified = true;
    Runner->RunLoekke();
    EXPECT_TRUE(Vaert.Tekster().contains(QStringLiteral("Klargjort")));
    EXPECT_EQ(Tal("n"), 20);
}

TEST_F(RunControl, AnUnchangedKlargoerResetsTheLocalsAndRunsAgain)
{
    Klargoer(QStringLiteral("local a\na := a + 1\nb := a"));
    EXPECT_EQ(Tal("b"), 1);
    Runner->RunReady();
    EXPECT_EQ(Tal("b"), 1);
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
}

TEST_F(RunControl, ALoopParseErrorSelectsFromItsColumnAndKeepsTheButtons)
{
    Koer(QStringLiteral("a := 1"), QStringLiteral("x := 1;;"), 5);
    EXPECT_EQ(Fejl(), KLE_syntax);
    EXPECT_EQ(Runner->ErrLinje(), 0);
    EXPECT_EQ(Runner->ErrPos(), 7);
    EXPECT_EQ(SidsteTekst(), QStringLiteral("syntaks fejl"));
    EXPECT_EQ(Markeret(Vaert.Lokke), QStringLiteral(";"));
    EXPECT_FALSE(Runner->LoekkParsed());
    EXPECT_EQ(Runner->LoekkNr(), 0);
}

TEST_F(RunControl, ASetUpParseErrorLeavesNoProgramObjects)
{
    Klargoer(QStringLiteral("a := 1\nb := 2\nif a then"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("syntaks fejl: endif forventet"));
    EXPECT_EQ(Runner->NumKLs(), 0);
    EXPECT_FALSE(Runner->Ready());
    // The "if" that is not closed is selected.
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("if a then"));
}

TEST_F(RunControl, LongChainsAndListsRunAndAreFreed)
{
    // A chain of 100 000 statements and a case branch of 200 000 tests. Freed from link to link,
    // each link inside the one before it, either would need more native stack than the thread has.
    QString program;
    for (int i = 0; i < 50000; ++i)
        program += QStringLiteral("x := 1; x := x + 1\n");
    // The tests go on across lines after their commas (a line holds at most 65535 characters).
    constexpr int n = 200000;
    QString tests = QStringLiteral("1");
    for (int i = 2; i <= n; ++i)
        tests += (i % 1000 == 0 ? QStringLiteral(",\n") : QStringLiteral(", ")) + QString::number(i);
    program += QStringLiteral("case x + %1 of\nwhen ").arg(n - 2) + tests + QStringLiteral(": y := 7\nendcase");
    Klargoer(program);
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Tal("x"), 2);
    EXPECT_EQ(Tal("y"), 7);  // found by the last test
    Runner->SletAlt();
    EXPECT_EQ(Runner->NumKLs(), 0);
}

TEST_F(RunControl, NoSecondRunStartsWhileOneIsOnTheStack)
{
    Tekst(QStringLiteral("n := 0"), QStringLiteral("n := n + 1"));
    LoopMax = 6;
    int forsoeg = 0;
    Vaert.VedSlip = [&] {
        if (Runner->Koerer() && Runner->LoekkOpdNr() == 2 && forsoeg == 0) {
            ++forsoeg;
            Runner->RunReady();   // would reset n to 0
            Runner->RunLoekke();  // would run passes of its own
        }
    };
    Runner->RunLoekke();
    EXPECT_EQ(forsoeg, 1);
    EXPECT_EQ(Tal("n"), 6);
    EXPECT_EQ(Vaert.Tekster().count(QStringLiteral("Klargjort")), 1);
}

TEST_F(RunControl, ClosingAProgramFieldDuringARunClearsAllWhenTheRunHasReturned)
{
    Tekst(QStringLiteral("n := 0"), QStringLiteral("n := n + 1"));
    LoopMax = 50;
    bool fundetUnderKoersel = false;
    Vaert.VedSlip = [&] {
        if (Runner->LoekkOpdNr() == 3 && Runner->Koerer() && !fundetUnderKoersel) {
            Runner->SletAlt();
            fundetUnderKoersel = Var(QStringLiteral("n")) != nullptr;
        }
    };
    Runner->RunLoekke();
    EXPECT_TRUE(fundetUnderKoersel);  // the objects the run uses stay until it has returned
    EXPECT_LE(Runner->LoekkOpdNr(), 4);
    EXPECT_EQ(Var(QStringLiteral("n")), nullptr);
    EXPECT_FALSE(Runner->Ready());
    EXPECT_EQ(Vaert.Log.mid(Vaert.Log.size() - 4), (QStringList{"run 0", "ready 0", "stop 0", "nr 0"}));
}

TEST_F(RunControl, ThePassLimitIsKeptWithinItsRange)
{
    const struct {
        Word sat;
        Word brugt;
    } tilfaelde[] = {{0, 1}, {1, 1}, {16000, 16000}, {16001, 16000}, {65535, 16000}};
    for (const auto& t : tilfaelde) {
        LoopMax = t.sat;
        EXPECT_EQ(top_Klokke::PassGraense(), t.brugt) << t.sat;
        EXPECT_EQ(LoopMax, t.brugt);
    }
    Koer(QStringLiteral("n := 0"), QStringLiteral("n := n + 1"), 0);
    EXPECT_EQ(Tal("n"), 1);
}

TEST_F(RunControl, AProgramStatisticMakesEveryKlargoerParseAgain)
{
    // Unchanged programs are only reset: the loop's variable stays, without a value.
    Koer(QStringLiteral("x := 1"), QStringLiteral("w := 5"), 1);
    Runner->RunReady();
    ASSERT_NE(Var(QStringLiteral("w")), nullptr);
    EXPECT_EQ(Var(QStringLiteral("w"))->GetVali(), va_tom);

    // With a statistic the set-up program is parsed anew: the loop's objects are gone until the
    // loop is parsed again.
    Koer(QStringLiteral("S := 1, 2\nm := mean(S)"), QStringLiteral("w := 5"), 1);
    ASSERT_NE(Var(QStringLiteral("w")), nullptr);
    Runner->RunReady();
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Var(QStringLiteral("w")), nullptr);
    EXPECT_FALSE(Runner->LoekkParsed());
    EXPECT_EQ(Tal("m"), 1.5);
}

// After a pass the runner hands its variables to the dependency graph only when someone reads
// them, and it walks them to find out again only when an edge list has changed. A value row that
// reads x is made at a yield of the loop, after the checks before it found no reader: the passes
// after it update it.
TEST_F(RunControl, AReaderAddedDuringARunGetsTheUpdatesOfTheFollowingPasses)
{
    tStandInRaekke* y = nullptr;
    QList<double> set;
    Vaert.VedSlip = [&] {
        if (Vaert.Slip == 4)
            y = Dok.NyRaekke(QStringLiteral("y"), QStringLiteral("x * 2"));
        else if (y != nullptr)
            set << y->Tal();
    };
    Koer(QStringLiteral("x := 0"), QStringLiteral("x := x + 1"), 6);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(Tal("x"), 6);
    // Yield 4 comes in pass 3, before the update of its pass; at every later yield the row
    // holds what the update of the pass before gave it, and the last update gives it 2 * 6.
    EXPECT_EQ(set, (QList<double>{6, 8, 10}));
    EXPECT_EQ(y->Tal(), 12);
}
