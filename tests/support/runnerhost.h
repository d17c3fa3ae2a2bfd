#pragma once

// The real program runner with a recording main window: the two program texts, the run
// buttons and status texts as one log, the yields to the event loop and the waits of a pause
// (each with a hook that a test can use to click Stop in the middle of a run), and the value
// dialog. A document stand-in sees the runner's program objects, as the main window's lookups do.

#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/recalcstate.h"
#include "datamodel/userfunction.h"
#include "language/klokke.h"
#include "support/standin_document.h"
#include "support/standin_programtext.h"

#include <QStringList>

#include <cmath>
#include <functional>
#include <memory>

class tRunnerDokument : public tStandInDokument {
public:
    ~tRunnerDokument() override { Luk(); }

    top_Klokke* Runner = nullptr;

    bool FindKL(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKL(MR) : nullptr;
        return aVar != nullptr;
    }
    bool FindKLSjl(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKLSjl(MR) : nullptr;
        return aVar != nullptr;
    }
    bool FindKLFunc(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKlFunc(MR) : nullptr;
        return aVar != nullptr;
    }
    bool FindKLProc(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKlProc(MR) : nullptr;
        return aVar != nullptr;
    }
};

class tRunnerVaert : public tKlokkeHost {
public:
    tStandInProgramTekst Klar;
    tStandInProgramTekst Lokke;
    bool UdenLokke = false;  // the document has no loop program field

    // Buttons ("run 1", "ready 0", "stop 1"), texts ("text ...") and cleared errors ("nr 0").
    QStringList Log;
    int Slip = 0;              // yields to the event loop
    QList<int> SlipNu;         // the yields (their numbers, counting from 1) that end a run
    int Vent = 0;              // waits of a pause for the next event
    std::function<void()> VedVent;  // runs after every wait, as an event served in it
    bool Stop = false;         // the Stop button is enabled
    std::function<void()> VedSlip;  // runs at every yield
    QStringList Viste;         // position and text of every shown value
    bool SvarStop = false;     // the value dialog answers STOP

    tProgramTekst* KlarFelt() const override { return const_cast<tStandInProgramTekst*>(&Klar); }
    tProgramTekst* LokkeFelt() const override
    {
        return UdenLokke ? nullptr : const_cast<tStandInProgramTekst*>(&Lokke);
    }
    void ToggleStop(bool on) override
    {
        Stop = on;
        Log << QStringLiteral("stop %1").arg(on);
    }
    void ToggleReady(bool on) override { Log << QStringLiteral("ready %1").arg(on); }
    void ToggleRun(bool on) override { Log << QStringLiteral("run %1").arg(on); }
    void TestRunReady() override {}
    void SetFejlText(const QString& s) override { Log << QStringLiteral("text ") + s; }
    void SetFejlNr(Word n) override { Log << QStringLiteral("nr %1").arg(n); }
    void DoProcessMessages() override
    {
        ++Slip;
        if (VedSlip)
            VedSlip();
    }
    void DoProcessMessagesNu() override
    {
        SlipNu << Slip + 1;
        DoProcessMessages();
    }
    Word PaintWaitingTicks() const override { return 0; }
    void ServePaintQueue() override {}
    bool ShowValueOK(const QString& lPos, const QString& lUdtryk) override
    {
        Viste << lPos + QStringLiteral(" | ") + lUdtryk;
        return !SvarStop;
    }
    void VentPaaHaendelse() override
    {
        ++Vent;
        tKlokkeHost::VentPaaHaendelse();
        if (VedVent)
            VedVent();
    }

    // The texts shown in the third status field, in order.
    QStringList Tekster() const
    {
        QStringList t;
        for (const QString& s : Log)
            if (s.startsWith(QLatin1String("text ")))
                t << s.mid(5);
        return t;
    }
};

// The document, the window and the runner, made and freed in the order of the application.
class tRunnerTest {
public:
    tRunnerTest() : Runner(std::make_unique<top_Klokke>(&Vaert, nullptr))
    {
        Dok.Runner = Runner.get();
        LoopMax = LoopMaxDefault;
    }
    ~tRunnerTest()
    {
        Runner.reset();
        Dok.Runner = nullptr;
        LoopMax = LoopMaxDefault;
    }

    tRunnerDokument Dok;
    tRunnerVaert Vaert;
    std::unique_ptr<top_Klokke> Runner;

    // The texts of the program fields, each marked as changed by the user.
    void Tekst(const QString& klar, const QString& lokke = QString())
    {
        Saet(Vaert.Klar, klar);
        Saet(Vaert.Lokke, lokke);
    }
    // Klargør with this set-up program.
    void Klargoer(const QString& klar)
    {
        Tekst(klar);
        Runner->RunReady();
    }
    // Kør with these programs, at most maxPas passes.
    void Koer(const QString& klar, const QString& lokke, Word maxPas = 1)
    {
        LoopMax = maxPas;
        Tekst(klar, lokke);
        Runner->RunLoekke();
    }

    int Fejl() const { return Runner->ErrNr(); }
    QString SidsteTekst() const
    {
        const QStringList t = Vaert.Tekster();
        return t.isEmpty() ? QString() : t.last();
    }
    static QString Markeret(const tStandInProgramTekst& felt) { return felt.Markeret; }

    top_Loekk* Var(const QString& navn) const { return Runner->FindKL(navn); }
    // The number of a program variable; NaN when it has none or does not exist.
    double Tal(const QString& navn) const
    {
        top_Loekk* v = Var(navn);
        double x = 0;
        return v != nullptr && v->LoekkTalOk(x) ? x : std::nan("");
    }

private:
    static void Saet(tStandInProgramTekst& felt, const QString& tekst)
    {
        felt.SaetTekst(tekst);
        felt.FTextModified = true;
    }
};
