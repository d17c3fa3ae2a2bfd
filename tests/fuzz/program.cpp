// Fuzz target: whole programs through the program runner, as the run buttons drive it. The input
// is UTF-8 text: the set-up program up to the first form feed, the loop program up to the second,
// and after it the run commands, one byte each (at most 12; without any, the sequence Klargør,
// Kør, Stop, Genstart, Klargør, Kør). The low three bits of a byte are the command:
//   0 Klargør   1 Kør   2 Stop   3 Genstart by its button   7 Genstart by its menu item (F10)
//   4 the set-up text edited (marked as changed), then Klargør
//   5 the loop text edited, then Kør
//   6 SletAlt, as when a program field is closed
// Each command acts only when its button would be enabled, as in the window. Kør runs at most a
// few passes; a pause takes one yield (none while a stop is pending: a pause ends then); the
// value dialog answers STOP to every third value.
//
// The high five bits v of the byte press Stop at the (32 - v)th yield of the command's run (each
// run of a Genstart counts its own yields), unless the run has ended by then. Once a stop is
// pending, pressed or asked for by the program itself (stop, the dialog's STOP), the run's own
// chains may yield once more: the runner tests the flag after every pass and the statement chain
// after every statement, so the statement in progress is the last one and the run's closing yield
// follows. That statement runs to its end, and the yields of the user-function bodies it calls
// are its own (a recursion through when may call thousands of times). A run whose chains yield
// again is a finding (it goes on in spite of Stop), as is every crash, sanitizer report and leak.
// Both the press and the check count yields, not time: a long statement between two yields on a
// slow machine is no finding. A run that goes on without ever yielding is left to the fuzzer's
// -timeout and, in the replay, to CTest's timeout.
//
// The corpus was seeded with the program texts that the language tests run.

#include "datamodel/userfunction.h"
#include "support/fuzzapp.h"
#include "support/quickpause.h"
#include "support/runnerhost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int SenesteStopSlip = 32;  // Stop at this yield of a run when the byte's high bits are 0
constexpr int SlipEfterStop = 1;     // the run's closing yield
constexpr int MaxKommandoer = 12;
constexpr Word MaxPassager = 5;

// The runner's own host, with the run buttons' states kept and the yields of a run counted.
class tFuzzVaert : public tRunnerVaert {
public:
    bool KlarKnap = true;  // Klargør and Genstart enabled
    bool KoerKnap = true;  // Kør enabled
    top_Klokke* Runner = nullptr;
    int StopVedSlip = SenesteStopSlip;  // the yield of the current run at which Stop is pressed
    int SlipIKoersel = 0;               // yields of the current run
    int SlipSidenStop = -1;             // yields since a stop was pending; -1 while none is
    int Vist = 0;

    void ToggleReady(bool on) override { KlarKnap = on; }
    void ToggleRun(bool on) override { KoerKnap = on; }
    void ToggleStop(bool on) override { Stop = on; }
    void SetFejlText(const QString&) override {}
    void SetFejlNr(Word) override {}
    // A new run, whose Stop comes at the yield the command's byte chose.
    void Start(unsigned char kommando)
    {
        StopVedSlip = SenesteStopSlip - (kommando >> 3);
        SlipIKoersel = 0;
        SlipSidenStop = -1;
    }
    void DoProcessMessages() override
    {
        ++SlipIKoersel;
        if (SlipSidenStop >= 0) {
            // The yields inside user-function bodies belong to the statement in progress.
            if (KaldDybde() > 0)
                return;
            if (++SlipSidenStop > SlipEfterStop) {
                std::fprintf(stderr, "the run yielded %d times after Stop\n", SlipSidenStop);
                std::abort();
            }
            return;
        }
        if (Runner == nullptr)
            return;
        if (!Runner->StopRequested() && SlipIKoersel == StopVedSlip)
            Runner->StopLoekken();
        if (Runner->StopRequested())
            SlipSidenStop = 0;
    }
    bool ShowValueOK(const QString&, const QString&) override { return ++Vist % 3 != 0; }
};

// The set-up and loop texts, each marked as changed by the user.
void Saet(tStandInProgramTekst& felt, const QString& tekst)
{
    felt.SaetTekst(tekst);
    felt.FTextModified = true;
}

// A key press in a program field: its text counts as changed, and the window enables Klargør
// and Kør again.
void Rettet(tStandInProgramTekst& felt, tFuzzVaert& vaert)
{
    felt.FTextModified = true;
    vaert.KlarKnap = true;
    vaert.KoerKnap = true;
}

void Udfoer(unsigned char kommando, top_Klokke& runner, tFuzzVaert& vaert)
{
    vaert.Start(kommando);
    switch (kommando % 8) {
    case 4:
        Rettet(vaert.Klar, vaert);
        [[fallthrough]];
    case 0:
        if (vaert.KlarKnap)
            runner.RunReady();
        break;
    case 5:
        Rettet(vaert.Lokke, vaert);
        [[fallthrough]];
    case 1:
        if (vaert.KoerKnap)
            runner.RunLoekke();
        break;
    case 2:
        runner.StopLoekken();
        break;
    case 6:
        runner.SletAlt();
        break;
    default:
        // Genstart: the button starts Klargør and Kør one after the other through the idle
        // timer; the menu item (F10) tests Kør's button again after Klargør.
        if (!vaert.KlarKnap)
            break;
        runner.RunReady();
        vaert.Start(kommando);
        if (kommando % 8 == 3 || vaert.KoerKnap)
            runner.RunLoekke();
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SikrApplikation();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype ff1 = input.indexOf('\f');
    const qsizetype ff2 = ff1 < 0 ? -1 : input.indexOf('\f', ff1 + 1);
    const QString klar = QString::fromUtf8(input.left(ff1 < 0 ? size : ff1));
    const QString lokke =
        ff1 < 0 ? QString() : QString::fromUtf8(input.mid(ff1 + 1, ff2 < 0 ? -1 : ff2 - ff1 - 1));
    QByteArray kommandoer = ff2 < 0 ? QByteArray() : input.mid(ff2 + 1);
    if (kommandoer.isEmpty())
        kommandoer = QByteArray("\x00\x01\x02\x03\x00\x01", 6);
    kommandoer.truncate(MaxKommandoer);

    // Every input starts from the run state of a new process.
    KLIntMethod = I_RK4;
    LoopMax = MaxPassager;
    {
        // Made and freed in the order of the application: the document, the window, the runner.
        tRunnerDokument dok;
        tFuzzVaert vaert;
        auto runner = std::make_unique<top_Klokke>(&vaert, nullptr);
        dok.Runner = runner.get();
        vaert.Runner = runner.get();
        tHurtigPause pause(KLKoerselsVaert());
        tKLKoerselsVaert* foer = SetKLKoerselsVaert(&pause);
        Saet(vaert.Klar, klar);
        Saet(vaert.Lokke, lokke);
        for (char k : kommandoer)
            Udfoer(k, *runner, vaert);
        SetKLKoerselsVaert(foer);
        vaert.Runner = nullptr;
        runner.reset();
        dok.Runner = nullptr;
    }
    LoopMax = LoopMaxDefault;
    return 0;
}
