// Fuzz target: whole programs through the program runner, as the run buttons drive it. The input
// is UTF-8 text: the set-up program up to the first form feed, the loop program up to the second,
// and after it the run commands, one byte each (at most 12; without any, the sequence Klargør,
// Kør, Stop, Genstart, Klargør, Kør), taken modulo 8:
//   0 Klargør   1 Kør   2 Stop   3 Genstart by its button   7 Genstart by its menu item (F10)
//   4 the set-up text edited (marked as changed), then Klargør
//   5 the loop text edited, then Kør
//   6 SletAlt, as when a program field is closed
// Each command acts only when its button would be enabled, as in the window. Kør runs at most a
// few passes; a pause takes one yield; the value dialog answers STOP to every third value. Stop is
// pressed at the first yield after a command has taken 50 ms, and a run that still yields 3 s
// after that is a finding, as is every crash, sanitizer report and leak.
//
// The corpus was seeded with the program texts that the language tests run.

#include "support/runnerhost.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 StopEfterMs = 50;
constexpr qint64 StopperIkkeMs = 3000;  // after Stop, even on a machine under load
constexpr int MaxKommandoer = 12;
constexpr Word MaxPassager = 5;

// The runner's own host, with the run buttons' states kept and the time of a run watched.
class tFuzzVaert : public tRunnerVaert {
public:
    bool KlarKnap = true;  // Klargør and Genstart enabled
    bool KoerKnap = true;  // Kør enabled
    top_Klokke* Runner = nullptr;
    QElapsedTimer Ur;        // since the current command started
    QElapsedTimer SidenStop;  // since the watch pressed Stop in it
    int Vist = 0;

    void ToggleReady(bool on) override { KlarKnap = on; }
    void ToggleRun(bool on) override { KoerKnap = on; }
    void ToggleStop(bool on) override { Stop = on; }
    void SetFejlText(const QString&) override {}
    void SetFejlNr(Word) override {}
    // A new command: the watch starts again.
    void Start()
    {
        Ur.start();
        SidenStop.invalidate();
    }
    void DoProcessMessages() override
    {
        if (SidenStop.isValid() && SidenStop.elapsed() > StopperIkkeMs) {
            std::fprintf(stderr, "the run went on for %lld ms after Stop\n",
                         static_cast<long long>(StopperIkkeMs));
            std::abort();
        }
        if (!SidenStop.isValid() && Ur.elapsed() > StopEfterMs && Runner != nullptr) {
            SidenStop.start();
            Runner->StopLoekken();
        }
    }
    bool ShowValueOK(const QString&, const QString&) override { return ++Vist % 3 != 0; }
};

// The running statements' host: the runner's, except that a pause is one yield rather than a
// wait of its length.
class tHurtigPause : public tKLKoerselsVaert {
public:
    explicit tHurtigPause(tKLKoerselsVaert* runner) : mRunner(runner) {}
    void DoProcessMessages() override { mRunner->DoProcessMessages(); }
    void Pause(Int64) override { mRunner->DoProcessMessages(); }
    bool ShowValueOK(const QString& pos, const QString& udtryk) override
    {
        return mRunner->ShowValueOK(pos, udtryk);
    }
    Word LoekkNr() const override { return mRunner->LoekkNr(); }

private:
    tKLKoerselsVaert* mRunner;
};

void SikrApplikation()
{
    static QCoreApplication* app = nullptr;
    if (app != nullptr)
        return;
    static int argc = 1;
    static char navn[] = "fuzz_program";
    static char* argv[] = {navn, nullptr};
    app = new QCoreApplication(argc, argv);
}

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
    vaert.Start();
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
        vaert.Start();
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
