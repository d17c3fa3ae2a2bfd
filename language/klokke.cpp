#include "language/klokke.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

#include "engine/expr/evaluator.h"
#include "engine/expr/stackarr.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programdrawing.h"
#include "datamodel/programobjects.h"
#include "datamodel/recalcstate.h"
#include "datamodel/userfunction.h"
#include "datamodel/programtext.h"
#include "datamodel/updatequeues.h"
#include "datamodel/varref.h"
#include "language/kaedekoersel.h"
#include "language/modelstmts.h"
#include "language/statement.h"

namespace {

void DropTil(tStackArr& stak, Word cnt)
{
    if (stak.Cnt() > cnt)
        stak.dummyPop(Word(stak.Cnt() - cnt));
}

// Where the values of the top-level frame start above n program-level locals. The stack releases
// a page as soon as it falls back to the page's first slot, so a frame that starts on a page
// boundary would allocate and free a page for every expression evaluated; one unused slot moves
// it off the boundary.
Word StakBund(Word n)
{
    return n % tStackArr::PageSize == 0 ? Word(n + 1) : n;
}

}  // namespace

// ============================== tKlokkeHost ==============================

bool tKlokkeHost::ShowValueOK(const QString&, const QString&)
{
    return true;
}

void tKlokkeHost::VentPaaHaendelse()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// ============================== top_Klokke ==============================

top_Klokke::top_Klokke(tKlokkeHost* host, QObject* owner)
    : QObject(owner)
    , FHost(host)
{
    InstallerKLMiljoe();
    SetKLKoerselsVaert(this);
    FTimerPause.setInterval(10);
    connect(&FTimerPause, &QTimer::timeout, this, &top_Klokke::PauseTick);
    OpretLister();
    FReady = false;
    FloekkParsed = false;
    KLStop = false;
    KLReturn = false;
    SetStatus(true, false, true);
}

top_Klokke::~top_Klokke()
{
    FreeLocStak();
    FreeLister();
    SetStatus(false, false, false);
    if (KLKoerselsVaert() == this)
        SetKLKoerselsVaert(nullptr);
}

void top_Klokke::SetStatus(bool klar, bool stop, bool run)
{
    FHost->ToggleRun(run);
    FHost->ToggleReady(klar);
    FHost->ToggleStop(stop);
}

void top_Klokke::SetStatusReady(bool onoff)
{
    FHost->ToggleReady(onoff);
}

void top_Klokke::SetStatusrun(bool onOff)
{
    FHost->ToggleRun(onOff);
}

QString top_Klokke::StatusTekst(Word n)
{
    return n == 1 ? QStringLiteral("Klargjort") : QString();
}

bool top_Klokke::ProgramsChanged() const
{
    const tProgramTekst* klar = FHost->KlarFelt();
    const tProgramTekst* lokke = FHost->LokkeFelt();
    return (klar && klar->TekstAendret()) || (lokke && lokke->TekstAendret());
}

// ---- Runs ----

template <class F>
void top_Klokke::SomKoersel(F f)
{
    if (FKoerer > 0)
        return;
    ++FKoerer;
    f();
    --FKoerer;
    if (std::exchange(FSletVenter, false))
        SletAltNu();
}

void top_Klokke::RunReady()
{
    SomKoersel([this] { RunReadyIntern(); });
}

void top_Klokke::RunLoekke()
{
    SomKoersel([this] { RunLoekkeIntern(); });
}

void top_Klokke::KlarParseFejl()
{
    tProgramTekst* klar = FHost->KlarFelt();
    if (klar != nullptr)
        klar->SelectLinPos(FErrLinje, FerrPos);
    // The lists are made anew, but the parse error stays readable until the next parse.
    const tKlE_nr nr = FerrNr;
    const Word linje = FErrLinje;
    const Word pos = FerrPos;
    FreeLister();
    OpretLister();
    FerrNr = nr;
    FErrLinje = linje;
    FerrPos = pos;
    if (klar != nullptr)
        klar->TagFokus();
}

void top_Klokke::VisKoerselsFejl(bool iKlar)
{
    FHost->SetFejlText(KLKoerselsFejlTekst(KLFejlKode));
    tProgramTekst* felt = iKlar ? FHost->KlarFelt() : FHost->LokkeFelt();
    if (felt == nullptr)
        return;
    if (KLFejlLinje >= 0)
        felt->SelectLinje(Word(std::min<Integer>(KLFejlLinje, 0xFFFF)));
    felt->TagFokus();
}

void top_Klokke::RunReadyIntern()
{
    FHost->SetFejlNr(0);
    if (FReady) {
        const bool aendret = ProgramsChanged() || NumKLKum() > 0;
        if (aendret) {
            FReady = false;
            FloekkParsed = false;
            FreeLocStak();
        } else {
            NulstilLocStack();
            NulstilLoekk();
            NulstilAlleKLTegninger();
        }
    }
    if (!FReady) {
        if (!GetFunkProcsOK()) {
            KlarParseFejl();
            return;
        }
        SymReset(true);
        if (!Parselocalstm())
            return;
        KLNumLocals = FKlNumLocals;
        if (!ParseBlok(FKlarStm)) {
            KlarParseFejl();
            return;
        }
        OpretLocStack();
    }
    FLoekkNr = 0;
    FLoekkOpdNr = 0;
    KLUpdateRate = 1;
    KLStop = false;
    KLReturn = false;
    SetStatus(false, true, false);
    NulstilKLFejl();
    if (FLocStak != nullptr)
        DropTil(*FLocStak, StakBund(FKlNumLocals));

    KoerUnderKaede(FKlarStm.get());

    SidsteSlip();
    FHost->ToggleStop(false);
    if (KLFejl) {
        // The locals are gone, and the chains were compiled against them: whether this run
        // parsed or only reset, the next run parses both programs again.
        FReady = false;
        FloekkParsed = false;
        FreeLocStak();
        VisKoerselsFejl(true);
        SetStatusReady(true);
        return;
    }
    FReady = true;
    SetStatusrun(true);
    SetStatusReady(true);
    if (tProgramTekst* klar = FHost->KlarFelt())
        klar->TekstLaest();
    if (tProgramTekst* lokke = FHost->LokkeFelt())
        lokke->TekstLaest();
    FHost->SetFejlText(StatusTekst(1));
    Opdater();
}

void top_Klokke::RunLoekkeIntern()
{
    if (!FReady || ProgramsChanged()) {
        RunReadyIntern();
        if (!FReady)
            return;
        if (KLStop) {
            SetStatus(true, false, true);
            KLStop = false;
            return;
        }
    }
    if (!FloekkParsed) {
        FerrNr = KLe_null;
        FErrLinje = 0;
        FerrPos = 0;
        FLoekkStm.reset();
        SymReset(false);
        if (!ParseBlok(FLoekkStm)) {
            if (tProgramTekst* lokke = FHost->LokkeFelt()) {
                lokke->SelectLinPos(FErrLinje, FerrPos);
                lokke->TagFokus();
            }
            return;
        }
        FloekkParsed = true;
        if (tProgramTekst* lokke = FHost->LokkeFelt())
            lokke->TekstLaest();
    }
    if (FLoekkStm == nullptr) {
        SetStatus(true, false, true);
        KLStop = false;
        return;
    }
    SetStatus(false, true, false);
    KLStop = false;
    FHost->SetFejlNr(0);
    // Every run starts without an error of its own; the pass counters go on from where the
    // last run stopped.
    NulstilKLFejl();
    KoerPassager();
}

void top_Klokke::KoerPassager()
{
    while (FLoekkNr < PassGraense()) {
        ++FLoekkNr;
        for (Word i = 0; i < KLUpdateRate; ++i) {
            if (!KLStop) {
                if (FLocStak != nullptr)
                    DropTil(*FLocStak, StakBund(FKlNumLocals));
                KoerUnderKaedeHer(FLoekkStm.get());
            }
            if (KLFejl) {
                VisKoerselsFejl(KLFejlIKlar);
                SetStatus(true, false, true);
                return;
            }
        }
        ++FLoekkOpdNr;
        if (KLStop || FLoekkNr >= PassGraense()) {
            SidsteSlip();
        } else if (KLVaert == static_cast<tKLKoerselsVaert*>(this)) {
            // NulstilTaeller, whose yield comes back to this runner: without the calls on the way.
            KLTaeller = 0;
            top_Klokke::DoProcessMessages();
        } else {
            NulstilTaeller();
        }
        Opdater();
        if (FHost->PaintWaitingTicks() != 0)
            FHost->ServePaintQueue();
        if (KLStop) {
            SetStatus(true, false, true);
            KLStop = false;
            return;
        }
    }
    SetStatus(true, false, true);
    KLStop = false;
}

void top_Klokke::StopLoekken()
{
    KLStop = true;
    // A run on the stack restores the idle buttons itself when it has returned; until then the
    // program fields count as in use.
    if (FKoerer == 0)
        SetStatus(true, false, true);
}

void top_Klokke::SletAlt()
{
    if (FKoerer > 0) {
        // The program field goes while a run is on the stack: the run stops, and everything is
        // cleared when it has returned.
        FSletVenter = true;
        KLStop = true;
        return;
    }
    SletAltNu();
}

void top_Klokke::SletAltNu()
{
    FreeLocStak();
    FreeLister();
    FReady = false;
    FloekkParsed = false;
    KLStop = false;
    SetStatus(false, false, false);
    FHost->SetFejlNr(0);
}

// ---- Results ----

void top_Klokke::KopierKLVarer()
{
    FKLVarKopi.clear();
    for (Word i = 0; i < NumKLs(); ++i)
        FKLVarKopi.push_back(GetKLvar(i));
    FKLVarKopiAf = FKLVars.get();
    FVarerStille = false;
}

// Inline: the updates after every pass ask it (it is used in this file alone).
[[gnu::always_inline]] inline bool top_Klokke::IntetAtMelde()
{
    if (NumFuncs() != 0 || NumKlSjl() != 0 || (VentendeOpdateringer != nullptr && !VentendeOpdateringer->Tom()))
        return false;
    const std::vector<top_Loekk*>& varer = KLVarer();
    if (FVarerStille && FVarerStilleVed == KantAendringer) [[likely]]
        return true;
    for (const top_Loekk* v : varer)
        if (v != nullptr && (v->FSlags != Loekk || v->BoernLen() != 0))
            return false;
    FVarerStille = true;
    FVarerStilleVed = KantAendringer;
    return true;
}

void top_Klokke::Opdater()
{
    // The batch runs when automatic recalculation comes back on (OpdaterIBatch). When it would
    // hold only plain variables that no one reads, each entry would invalidate and make ready
    // nothing, and nothing else in the batch could give them a reader meanwhile: then they are
    // not queued. With the queues at rest as well, switching recalculation off and on would do
    // nothing either, so nothing is done at all (the usual case after a pass of a loop without
    // graphs).
    const bool kunStilleVarer = AutoOpdater && IntetAtMelde();
    if (kunStilleVarer && KoeerneHviler())
        return;
    OpdaterIBatch(kunStilleVarer);
}

void top_Klokke::OpdaterIBatch(bool kunStilleVarer)
{
    bool old;
    StopAutoOpdater(old);
    if (kunStilleVarer) {
        SetAutoOpdater(old);
        return;
    }
    // Queuing changes no list.
    for (top_Loekk* v : KLVarer())
        if (v != nullptr)
            v->opdater(FLoekkOpdNr);
    for (Word i = 0; i < NumFuncs(); ++i)
        if (top_Funkk* f = GetKLFunc(i))
            f->opdater(0);
    for (Word i = 0; i < NumKlSjl(); ++i)
        if (Top_LoekkSjl* s = GetKLSjl(i))
            s->OpdaterAendringer();
    SetAutoOpdater(old);
}

void top_Klokke::NulstilLoekk()
{
    for (Word i = 0; i < NumKLs(); ++i) {
        top_Loekk* v = GetKLvar(i);
        top_datt* ref = nullptr;
        if (v == nullptr || v->GetHenvisOk(ref))
            continue;
        v->SetValiditet(va_tom);
        v->opdater(HeleRaekker);
    }
}

// ---- Lists and locals ----

void top_Klokke::OpretLister()
{
    FKLVars = std::make_unique<tKLList>(5);
    FKLFuncList = std::make_unique<tKLFuncList>();
    FKLProcList = std::make_unique<tKLFuncList>();
    FKLColfList = std::make_unique<tKLColfList>();
    FKLSjlList = std::make_unique<tKlSjlList>(2);
    FLoekkNr = 0;
    FLoekkOpdNr = 0;
    FLocStak = std::make_unique<tStackArr>();
    KLLocStak = FLocStak.get();
    KLStak = FLocStak.get();
    SetProgramLokalStak(FLocStak.get());
    KLFejl = false;
    KLFrame = 0;
    FerrNr = KLe_null;
    FErrLinje = 0;
    FerrPos = 0;
}

void top_Klokke::FreeLister()
{
    FreeLocStak();
    FKlarStm.reset();
    FLoekkStm.reset();
    // Every list is taken out of reach before it is freed (reset empties the pointer before it
    // frees what it held), so the dependants that bind their names anew meanwhile find no program
    // object that is about to go. The statistics go before the columns they read.
    FKLColfList.reset();
    FKLFuncList.reset();
    FKLProcList.reset();
    FKLSjlList.reset();
    FKLVars.reset();
    FKLVarKopi.clear();
    FKLVarKopiAf = nullptr;
    FVarerStille = false;
    NulstilAlleKLTegninger();
    GlemDefinition();
    FaktModel = nullptr;
    FLoekkNr = 0;
    FLoekkOpdNr = 0;
    if (KLLocStak == FLocStak.get())
        KLLocStak = nullptr;
    if (KLStak == FLocStak.get())
        KLStak = nullptr;
    SetProgramLokalStak(nullptr);
    FLocStak.reset();
}

void top_Klokke::OpretLocStack()
{
    if (FLocStak == nullptr)
        return;
    for (Word i = 0; i < FKlNumLocals; ++i) {
        double v = 0.0;
        if (FKLLocTyps.at(i) == QLatin1Char('s'))
            v = ObjektTilTal(new Top_LoekkSjl);
        FLocStak->Push(v);
    }
    while (FLocStak->Cnt() < StakBund(FKlNumLocals))
        FLocStak->Push(0.0);
    KLNumLocals = FKlNumLocals;
    KLFrame = FLocStak->Cnt();
}

void top_Klokke::NulstilLocStack()
{
    if (FLocStak == nullptr)
        return;
    for (Word i = 0; i < FKlNumLocals && i < FLocStak->Cnt(); ++i) {
        if (FKLLocTyps.at(i) == QLatin1Char('s')) {
            if (auto* s = static_cast<Top_LoekkSjl*>(TalTilObjekt(FLocStak->GetDVal(i))))
                s->RydAlle();
        } else {
            FLocStak->SetDVal(i, 0.0);
        }
    }
}

void top_Klokke::FreeLocStak()
{
    if (FLocStak != nullptr) {
        for (Word i = 0; i < FKlNumLocals && i < FLocStak->Cnt(); ++i)
            if (FKLLocTyps.at(i) == QLatin1Char('s'))
                if (auto* s = static_cast<Top_LoekkSjl*>(TalTilObjekt(FLocStak->GetDVal(i))))
                    SletDataObjekt(s);
        DropTil(*FLocStak, 0);
    }
    FKLLocals.clear();
    FKLLocTyps.clear();
    FKlNumLocals = 0;
    KLNumLocals = 0;
    KLFrame = 0;
}

// ---- What the running statements ask of the window ----

void top_Klokke::DoProcessMessages()
{
    FHost->DoProcessMessages();
}

void top_Klokke::SidsteSlip()
{
    KLTaeller = 0;
    FHost->DoProcessMessagesNu();
}

bool top_Klokke::ShowValueOK(const QString& lPos, const QString& lUdtryk)
{
    return FHost->ShowValueOK(lPos, lUdtryk);
}

void top_Klokke::Pause(Int64 ms)
{
    FTimeCount = PauseTicks(ms);
    FKLPause = true;
    FTimerPause.start();
    while (FKLPause && !KLStop)
        FHost->VentPaaHaendelse();
    FTimerPause.stop();
    FKLPause = false;
}

void top_Klokke::PauseTick()
{
    --FTimeCount;
    if (FTimeCount < 1) {
        FTimerPause.stop();
        FKLPause = false;
    }
}
