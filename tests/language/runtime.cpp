// The run state shared by the running statements, and the simple statements (pause, updaterate,
// showvalue, procedure calls) through program texts.

#include <gtest/gtest.h>

#include "support/runnerhost.h"
#include "language/klokke.h"
#include "language/simplestmts.h"

namespace {

// Keeps the process-wide run state as a test found it.
class tGemtTilstand {
public:
    // Copies pointers and plain values only. The stacks that the two pointers refer to are not
    // duplicated, so a change made inside the original stacks would outlast the test.
    tGemtTilstand()
        : mStak(KLStak), mLoc(KLLocStak), mFrame(KLFrame), mNum(KLNumLocals), mFejl(KLFejl), mKode(KLFejlKode),
          mLinje(KLFejlLinje), mTaeller(KLTaeller)
    {
    }
    // Runs on every way out of the test body, so a test may point the globals at its own local
    // stacks without leaving them set for the next test.
    ~tGemtTilstand()
    {
        KLStak = mStak;
        KLLocStak = mLoc;
        KLFrame = mFrame;
        KLNumLocals = mNum;
        KLFejl = mFejl;
        KLFejlKode = mKode;
        KLFejlLinje = mLinje;
        KLTaeller = mTaeller;
    }

private:
    tStackArr* mStak;
    tStackArr* mLoc;
    Word mFrame;
    Word mNum;
    bool mFejl;
    tValiditet mKode;
    Integer mLinje;
    Cardinal mTaeller;
};

// A run host that counts how often the run yields. It installs itself when constructed and puts
// the previous host back when destroyed, so nested instances must end in reverse order.
class tTaellendeVaert : public tKLKoerselsVaert {
public:
    tTaellendeVaert() : mForrige(SetKLKoerselsVaert(this)) {}
    ~tTaellendeVaert() override { SetKLKoerselsVaert(mForrige); }
    int Slip = 0;
    void DoProcessMessages() override { ++Slip; }
    void Pause(Int64) override {}
    bool ShowValueOK(const QString&, const QString&) override { return true; }
    Word LoekkNr() const override { return 0; }

private:
    tKLKoerselsVaert* mForrige;
};

class Runtime : public ::testing::Test, public tRunnerTest {
protected:
    // The shown values without their headings: everything after the first " | ", so "Klar  linje
    // 1 | 1/3 = 0.333333333333" gives "1/3 = 0.333333333333".
    QStringList Vist() const
    {
        QStringList t;
        for (const QString& s : Vaert.Viste)
            t << s.section(QStringLiteral(" | "), 1);
        return t;
    }
};

}  // namespace

TEST(RunState, TheRunTimeTextsOfEveryKind)
{
    // The order is that of the numeric values of tValiditet, because the loop casts the index to
    // the enum.
    const char* const tekster[] = {"tal", "tekst", "henvisning", "tomt udtryk", "overløb",
                                   "værdi uden for definitionsområde", "ikke defineret variabel",
                                   "variabel uden værdi", "ukendt variabel", "typefejl", "cirkeldefinition",
                                   "vent"};
    for (int k = 0; k < int(std::size(tekster)); ++k)
        EXPECT_EQ(KLKoerselsFejlTekst(tValiditet(k)), QStringLiteral("Kørselsfejl: ") + QString::fromUtf8(tekster[k]));
    // One past the last text: an unknown kind gives an empty string.
    EXPECT_EQ(KLVaerdiTekst(tValiditet(12)), QString());
}

TEST(RunState, TheFirstRunErrorWins)
{
    tGemtTilstand gemt;
    NulstilKLFejl();
    SetKLFejl(va_na);
    // The second error must leave va_na in place; only NulstilKLFejl makes room for a new one.
    SetKLFejl(va_overflow);
    EXPECT_TRUE(KLFejl);
    EXPECT_EQ(KLFejlKode, va_na);
    NulstilKLFejl();
    EXPECT_FALSE(KLFejl);
    EXPECT_EQ(KLFejlKode, va_tal);
    EXPECT_EQ(KLFejlLinje, -1);
}

TEST(RunState, CompoundAssignments)
{
    tGemtTilstand gemt;
    // x is the operand going in and the result coming out, while cur is the stored value. For a
    // row that fails, resultat is not compared, only kode. 1e200 * 1e200 overflows because a
    // double ends near 1.8e308.
    const struct {
        tAssign_Nr op;
        double x;
        double cur;
        bool ok;
        double resultat;
        tValiditet kode;  // the run error when not ok
    } tilfaelde[] = {
        {ta_Add, 2, 5, true, 7, va_tal},
        {Ta_Sub, 2, 5, true, 3, va_tal},   // the stored value less the operand
        {ta_Mul, 2, 5, true, 10, va_tal},
        {ta_Div, 2, 5, true, 2.5, va_tal},  // the stored value over the operand
        {ta_Div, 0, 5, false, 0, va_outRange},
        {ta_Mul, 1e200, 1e200, false, 1e200, va_overflow},
        {ta_Eq, 2, 5, false, 2, va_na},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(int(t.op));
        // Needed for every row: the first error wins, so the overflow row would otherwise still
        // report va_outRange from the division by zero.
        NulstilKLFejl();
        double x = t.x;
        EXPECT_EQ(KLOperAssign(t.op, x, t.cur), t.ok);
        EXPECT_EQ(KLFejl, !t.ok);
        if (t.ok)
            EXPECT_EQ(x, t.resultat);
        else
            EXPECT_EQ(KLFejlKode, t.kode);
    }
    // With an error pending a sound operation still answers false.
    NulstilKLFejl();
    SetKLFejl(va_tom);
    double x = 1;
    EXPECT_FALSE(KLOperAssign(ta_Add, x, 1));
    EXPECT_EQ(KLFejlKode, va_tom);
}

TEST(RunState, LocalsFollowTheLocalSlotRule)
{
    tGemtTilstand gemt;
    tStackArr lokale;
    tStackArr ramme;
    lokale.Push(1.0);  // the program-level locals 0 and 1
    lokale.Push(2.0);
    for (double v : {90.0, 91.0, 10.0, 11.0})  // a caller's values, then a frame at slot 2
        ramme.Push(v);
    KLLocStak = &lokale;
    KLStak = &ramme;
    // Indexes below 2 go to KLLocStak and the rest to the frame in KLStak. Index 3 is one past the
    // frame's first slot, which is slot 3 with the value 11.
    KLNumLocals = 2;
    KLFrame = 2;
    EXPECT_EQ(KLGetLocal(0), 1.0);
    EXPECT_EQ(KLGetLocal(1), 2.0);
    EXPECT_EQ(KLGetLocal(2), 10.0);  // the frame's first slot
    EXPECT_EQ(KLGetLocal(3), 11.0);
    EXPECT_EQ(KLGetLocal(9), 0.0);   // beyond the stack
    EXPECT_TRUE(KLSetLocal(1, 5.0));
    EXPECT_TRUE(KLSetLocal(3, 6.0));
    // A write beyond the stack is refused and does not grow it, hence the count of 4 below.
    EXPECT_FALSE(KLSetLocal(9, 7.0));
    EXPECT_EQ(lokale.GetDVal(1), 5.0);
    EXPECT_EQ(ramme.GetDVal(3), 6.0);
    EXPECT_EQ(ramme.Cnt(), 4);
}

TEST(RunState, EveryThousandAndFirstStatementYields)
{
    tGemtTilstand gemt;
    tTaellendeVaert vaert;
    KLTaeller = 0;
    for (int i = 0; i < 1000; ++i)
        TaelStatement();
    EXPECT_EQ(vaert.Slip, 0);
    TaelStatement();
    EXPECT_EQ(vaert.Slip, 1);
    EXPECT_EQ(KLTaeller, 0u);
    // 2002 is twice 1001: the counter starts again from 0 after each yield, so exactly two more
    // follow.
    for (int i = 0; i < 2002; ++i)
        TaelStatement();
    EXPECT_EQ(vaert.Slip, 3);
    // The reset yields by itself, even though the counter is already 0 here.
    NulstilTaeller();
    EXPECT_EQ(vaert.Slip, 4);
    EXPECT_EQ(KLTaeller, 0u);
}

TEST(RunState, APauseLastsItsSecondsInWholeMillisecondsAtMostAnHour)
{
    // Fractions of a millisecond are dropped, so 0.0004 s gives 0. Negative values give 0 and
    // anything above 3600 s gives 3600000. -1e300 is far outside Int64, so it has to be bounded
    // before it is converted.
    const struct {
        double s;
        Int64 ms;
    } tilfaelde[] = {{1.5, 1500}, {0.004, 4}, {0.0004, 0}, {0, 0}, {-5, 0}, {5000, 3600000}, {3600, 3600000},
                     {-1e300, 0}};
    for (const auto& t : tilfaelde)
        EXPECT_EQ(tPause::PauseMs(t.s), t.ms) << t.s;
}

TEST(RunState, APauseWaitsWholeTicksOfTenMillisecondsAndAtLeastOne)
{
    // Part ticks are dropped, 25 ms giving 2, but anything under 10 ms still waits one tick. The
    // last row is the longest pause PauseMs returns.
    const struct {
        Int64 ms, ticks;
    } tilfaelde[] = {{0, 1}, {5, 1}, {9, 1}, {10, 1}, {25, 2}, {3600000, 360000}};
    for (const auto& t : tilfaelde)
        EXPECT_EQ(top_Klokke::PauseTicks(t.ms), t.ticks) << t.ms;
}

TEST_F(Runtime, UpdaterateTakesTheValueAsASixteenBitWordWithoutARunError)
{
    // 2.6 rounds to 3 and -1 wraps to 65535, but 70000 gives 0 and not its low sixteen bits, 4464.
    const struct {
        const char* n;
        Word rate;
    } tilfaelde[] = {{"5", 5}, {"2.6", 3}, {"70000", 0}, {"-1", 65535}, {"0", 0}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.n);
        Vaert.Log.clear();
        Klargoer(QStringLiteral("updaterate := ") + QLatin1String(t.n));
        EXPECT_EQ(KLUpdateRate, t.rate);
        EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    }
}

TEST_F(Runtime, ShowvalueHeadingsTellTheProgramPassAndLine)
{
    Koer(QStringLiteral("x := 0.5"), QStringLiteral("x := x * 2\n\nshowvalue x + 1"), 2);
    EXPECT_EQ(Vaert.Viste, (QStringList{"Løkke gennemløb nr  1 linje  2 | x + 1 = 2",
                                        "Løkke gennemløb nr  2 linje  2 | x + 1 = 3"}));
    Vaert.Viste.clear();
    Klargoer(QStringLiteral("\nshowvalue 1/3"));
    EXPECT_EQ(Vaert.Viste, (QStringList{"Klar  linje  1 | 1/3 = 0.333333333333"}));
}

TEST_F(Runtime, AFailingShowvalueStillShowsAndTheFirstErrorIsReported)
{
    // The run goes on after the division by zero. showvalue then fails on w, which has no value,
    // yet the message and the marked line both stay with the first error.
    Klargoer(QStringLiteral("nul := 0\na := 1 / nul\nshowvalue w\nb := 2"));
    EXPECT_EQ(Vist(), QStringList{"w Fejl i udtrykket"});
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("a := 1 / nul"));
}

TEST_F(Runtime, TheStopButtonOfTheValueDialogStopsTheRun)
{
    // The first showvalue is answered with stop, so n stays 1 instead of reaching 11 and one pass
    // of five is counted. The stop request is no longer set once the run has ended.
    Vaert.SvarStop = true;
    Koer(QStringLiteral("n := 0"), QStringLiteral("n := n + 1\nshowvalue n\nn := n + 10"), 5);
    EXPECT_EQ(Vist(), QStringList{"n = 1"});
    EXPECT_EQ(Tal("n"), 1);
    EXPECT_EQ(Runner->LoekkOpdNr(), 1);
    EXPECT_FALSE(Runner->StopRequested());
}

TEST_F(Runtime, ProceduresRunWithAClearErrorFlagAndTheirResultIsDropped)
{
    Klargoer(QStringLiteral("y := 0\np(4)\nshowvalue y\nproc p(x)\n  y := x * 2\nendproc"));
    EXPECT_EQ(Vist(), QStringList{"y = 8"});
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));

    // With a run error pending the call still runs its body.
    Vaert.Viste.clear();
    // The error from 1 / nul is pending when p(3) is called. The body still stores 3 * 2 = 6, and
    // the error is reported all the same when the run ends.
    Klargoer(QStringLiteral("nul := 0\ny := 0\na := 1 / nul\np(3)\nshowvalue y\nproc p(x)\n  y := x * 2\nendproc"));
    EXPECT_EQ(Vist(), QStringList{"y = 6"});
    EXPECT_TRUE(SidsteTekst().startsWith(QStringLiteral("Kørselsfejl: ")));
}

TEST_F(Runtime, ALoopRunLeavesNothingOnTheValueStack)
{
    // Each pass adds 1 + 2 + 3 = 6 to s, and p adds 0 * x, so 50 passes give 300. A value left
    // behind by the if, the for or the call would pile up over the passes and show in the count.
    Koer(QStringLiteral("local a, b\ns := 0\nproc p(x)\n  s := s + 0 * x\nendproc"),
         QStringLiteral("a := a + 1\nif a > 1 then b := b + a\nfor i := 1 to 3 do s := s + i\np(a)"), 50);
    ASSERT_NE(KLStak, nullptr);
    EXPECT_EQ(KLStak->Cnt(), 2);  // the two program-level locals only
    EXPECT_EQ(Tal("s"), 300);
}
