#include "language/klokke.h"

#include "language/qe3memo.h"

top_Klokke::top_Klokke(tKlokkeHost* host, QObject* owner)
    : QObject(owner)
    , FHost(host)
{
    SetStatus(true, false, true);
}

top_Klokke::~top_Klokke()
{
    SetStatus(false, false, false);
}

void top_Klokke::SetStatus(bool klar, bool stop, bool run)
{
    FHost->ToggleRun(run);
    FHost->ToggleReady(klar);
    FHost->ToggleStop(stop);
}

bool top_Klokke::ProgramsChanged() const
{
    const tQe3Memo* klar = FHost->KlarFelt();
    const tQe3Memo* lokke = FHost->LokkeFelt();
    return (klar && klar->FTextModified) || (lokke && lokke->FTextModified);
}

void top_Klokke::ResetRunState()
{
    FReady = false;
    FloekkParsed = false;
    FStop = false;
    FLoekkNr = 0;
    FLoekkOpdNr = 0;
}

void top_Klokke::RunReady()
{
    FHost->SetFejlNr(0);
    if (FReady && ProgramsChanged()) {
        FReady = false;
        FloekkParsed = false;
    }
    // Without a parser the set-up program is an empty chain: there is nothing to parse and
    // nothing to run, and no run error can occur.
    FLoekkNr = 0;
    FLoekkOpdNr = 0;
    FStop = false;
    SetStatus(false, true, false);
    FHost->DoProcessMessages();
    FHost->ToggleStop(false);

    FReady = true;
    FHost->ToggleRun(true);
    FHost->ToggleReady(true);
    if (tQe3Memo* klar = FHost->KlarFelt())
        klar->FTextModified = false;
    if (tQe3Memo* lokke = FHost->LokkeFelt())
        lokke->FTextModified = false;
    FHost->SetFejlText(StatusTekst(1));
}

void top_Klokke::RunLoekke()
{
    if (!FReady || ProgramsChanged()) {
        RunReady();
        if (!FReady)
            return;
        if (FStop) {
            SetStatus(true, false, true);
            FStop = false;
            return;
        }
    }
    if (!FloekkParsed) {
        FloekkParsed = true;
        if (tQe3Memo* lokke = FHost->LokkeFelt())
            lokke->FTextModified = false;
    }
    // An empty loop program: back to the idle buttons without a pass.
    SetStatus(true, false, true);
    FStop = false;
}

void top_Klokke::StopLoekken()
{
    FStop = true;
    SetStatus(true, false, true);
}

void top_Klokke::SletAlt()
{
    ResetRunState();
    SetStatus(false, false, false);
    FHost->SetFejlNr(0);
}

top_Loekk* top_Klokke::FindKL(const QString&) const
{
    return nullptr;
}

Top_LoekkSjl* top_Klokke::FindKLSjl(const QString&) const
{
    return nullptr;
}

top_Funkk* top_Klokke::FindKlFunc(const QString&) const
{
    return nullptr;
}

top_Funkk* top_Klokke::FindKlProc(const QString&) const
{
    return nullptr;
}

QString top_Klokke::GetKLNavn(Word) const
{
    return QString();
}

QString top_Klokke::GetKLSjlNavn(Word) const
{
    return QString();
}

QString top_Klokke::GetKlFuncNavnEx(Word) const
{
    return QString();
}

QString top_Klokke::GetKLProcNavnEx(Word) const
{
    return QString();
}

QString top_Klokke::StatusTekst(Word n)
{
    return n == 1 ? QStringLiteral("Klargjort") : QString();
}
