// The program runner's run control and button protocol, seen from a recording main window.

#include <gtest/gtest.h>

#include "language/klokke.h"
#include "support/standin_programtext.h"

namespace {

class tHost : public tKlokkeHost {
public:
    tStandInProgramTekst* Klar = nullptr;
    tStandInProgramTekst* Lokke = nullptr;
    QStringList Log;

    tProgramTekst* KlarFelt() const override { return Klar; }
    tProgramTekst* LokkeFelt() const override { return Lokke; }
    void ToggleStop(bool on) override { Log << QStringLiteral("stop %1").arg(on); }
    void ToggleReady(bool on) override { Log << QStringLiteral("ready %1").arg(on); }
    void ToggleRun(bool on) override { Log << QStringLiteral("run %1").arg(on); }
    // Leaves no entry in Log, so calls to it cannot disturb the expected sequences.
    void TestRunReady() override {}
    void SetFejlText(const QString& s) override { Log << QStringLiteral("text ") + s; }
    void SetFejlNr(Word n) override { Log << QStringLiteral("nr %1").arg(n); }
    void DoProcessMessages() override { Log << QStringLiteral("events"); }
    Word PaintWaitingTicks() const override { return 0; }
    void ServePaintQueue() override {}
};

}  // namespace

TEST(Klokke, ButtonProtocolOfAnEmptyPreparation)
{
    tHost host;
    tStandInProgramTekst klar, lokke;
    host.Klar = &klar;
    host.Lokke = &lokke;
    {
        // The inner block ends the runner's life while host and both texts still exist, because
        // its destructor calls the host once more.
        top_Klokke runner(&host, nullptr);
        EXPECT_EQ(host.Log, (QStringList{"run 1", "ready 1", "stop 0"}));  // idle
        host.Log.clear();

        klar.FTextModified = lokke.FTextModified = true;
        runner.RunReady();
        // Stop is enabled before the events are processed and disabled before the other two
        // buttons return.
        EXPECT_EQ(host.Log, (QStringList{"nr 0", "run 0", "ready 0", "stop 1", "events", "stop 0",
                                         "run 1", "ready 1", "text Klargjort"}));
        EXPECT_TRUE(runner.Ready());
        EXPECT_FALSE(klar.FTextModified);
        EXPECT_FALSE(lokke.FTextModified);

        host.Log.clear();
        runner.RunLoekke();  // ready and unchanged: straight to the (empty) loop
        EXPECT_TRUE(runner.LoekkParsed());
        // No "text Klargjort" here: the preparation was not repeated.
        EXPECT_EQ(host.Log, (QStringList{"run 1", "ready 1", "stop 0"}));
        EXPECT_EQ(runner.LoekkNr(), 0);

        // A change of either text makes the next run prepare again.
        lokke.FTextModified = true;
        host.Log.clear();
        runner.RunLoekke();
        EXPECT_TRUE(host.Log.contains(QStringLiteral("text Klargjort")));

        runner.StopLoekken();
        EXPECT_TRUE(runner.StopRequested());
        host.Log.clear();
        // Clearing also withdraws the stop request made just above, and leaves all three buttons
        // off, unlike the idle state.
        runner.SletAlt();
        EXPECT_FALSE(runner.Ready());
        EXPECT_FALSE(runner.LoekkParsed());
        EXPECT_FALSE(runner.StopRequested());
        EXPECT_EQ(host.Log, (QStringList{"run 0", "ready 0", "stop 0", "nr 0"}));
        // Emptied so that the last check sees only what the destructor logs.
        host.Log.clear();
    }
    EXPECT_EQ(host.Log, (QStringList{"run 0", "ready 0", "stop 0"}));  // freed with the window
}
