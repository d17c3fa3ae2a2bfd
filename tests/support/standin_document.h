#pragma once

// A small stand-in for the document, for data-model tests without the main window: it keeps a
// "value table" of named objects (searched first by the name lookups, like the rows of the value
// tables), a list of columns, and program functions, and owns the document's name lists and the
// update queues through tDocumentServices. Rows made with NyRaekke are tStandInRaekke objects:
// formulas of kind enkell that behave as value-table rows do for recalculation (a typed number,
// a formula, a name with a parameter list making a function row). Real rows and columns of the
// tables can be registered with Tilfoej / TilfoejSoejle, program variables and program columns
// (found by FindKL and FindKLSjl under the name they show) with TilfoejKL / TilfoejKLSjl.

#include "engine/text/danish.h"
#include "engine/expr/scanner.h"
#include "datamodel/datobj.h"
#include "datamodel/documentservices.h"
#include "datamodel/formula.h"
#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <ostream>
#include <vector>

// Readable test output for kinds and texts.
inline void PrintTo(tValiditet v, std::ostream* os)
{
    static const char* const navne[] = {"va_tal", "va_tekst", "va_henvis", "va_tom", "va_overflow",
                                        "va_outRange", "va_id", "va_na", "va_ukendt", "va_fejltype",
                                        "va_cirkel", "va_vent"};
    if (v < std::size(navne))
        *os << navne[v];
    else
        *os << "tValiditet(" << int(v) << ")";
}
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class tStandInRaekke : public top_formell {
public:
    tStandInRaekke() { FSlags = enkell; }

    // A typed number in SI units; announced.
    void PutTal(double v)
    {
        FValpk->SetVaerdi(v);
        opdater(0);
    }
    // The name field: a name, or a function header "f(x, y)". False (nothing changed) for a
    // text that is neither; the error number of the rename goes to err.
    bool SetHoved(const QString& hoved, Word& err)
    {
        err = 0;
        QString navn;
        QString params;
        Word antal = 0;
        if (hoved.isEmpty()) {
            SetParListe(QString(), 0);
            SetNewNameOk(QString(), err);
            return err == 0;
        }
        if (!NavnOgParamsOk(hoved, navn, params, antal)) {
            err = 16;
            return false;
        }
        const bool refit = FHarformel && DanskSammenlign(params, FParList) != 0;
        if (!TestNewNameOk(navn)) {
            err = 16;
            return false;
        }
        SetParListe(params, antal);
        SetNewNameOk(navn, err);
        if (refit)
            Genopstil();
        return err == 0;
    }
    double Tal(Word nr = 0)
    {
        double v = 0;
        return GetNumOk(nr, v) ? v : -1e300;
    }
    // A function row is called, not evaluated: its value is the row itself.
    double GetVaerdi(Word nr) override
    {
        return FNumParams != 0 ? ObjektTilTal(this) : top_formell::GetVaerdi(nr);
    }
    tValiditet UdregnFormel(Word nr) override
    {
        return FNumParams != 0 ? va_tal : top_formell::UdregnFormel(nr);
    }
};

class tStandInDokument : public tDocumentServices {
public:
    tStandInDokument() = default;
    ~tStandInDokument() override { Luk(); }

    // Closes the document as the main window does: recalculation off, the objects deleted (last
    // made first), the lists and queues freed. A subclass with lookups of its own calls it from
    // its destructor, while it is whole.
    void Luk()
    {
        bool old;
        StopAutoOpdater(old);
        while (!FRaekker.empty())
            Slet(FRaekker.back());
        while (!FSoejler.empty())
            Slet(FSoejler.back());
        while (!FFunk.empty())
            Slet(FFunk.back());
        while (!FKL.empty())
            Slet(FKL.back());
        while (!FKLSjl.empty())
            Slet(FKLSjl.back());
        LukDokument();
    }

    // A new row with a name (or function header) and an expression; "" leaves either empty.
    tStandInRaekke* NyRaekke(const QString& hoved, const QString& udtryk = QString())
    {
        auto* r = new tStandInRaekke;
        FRaekker.push_back(r);
        Word err = 0;
        if (!hoved.isEmpty())
            r->SetHoved(hoved, err);
        if (!udtryk.isEmpty())
            r->SetUdtryk(udtryk);
        return r;
    }
    // A row with a typed number.
    tStandInRaekke* NyTal(const QString& navn, double v)
    {
        tStandInRaekke* r = NyRaekke(navn);
        r->PutTal(v);
        return r;
    }
    // Registers an object made elsewhere as a row, a column or a program function; the
    // stand-in owns it from then on.
    void Tilfoej(top_datt* obj) { FRaekker.push_back(obj); }
    void TilfoejSoejle(top_datt* obj) { FSoejler.push_back(obj); }
    void TilfoejFunk(top_datt* obj) { FFunk.push_back(obj); }
    void TilfoejKL(top_datt* obj) { FKL.push_back(obj); }
    void TilfoejKLSjl(top_datt* obj) { FKLSjl.push_back(obj); }
    // Unregisters and deletes an object (the two-phase deletion).
    void Slet(top_datt* obj)
    {
        for (auto* liste : {&FRaekker, &FSoejler, &FFunk, &FKL, &FKLSjl}) {
            const auto it = std::find(liste->rbegin(), liste->rend(), obj);
            if (it != liste->rend())
                liste->erase(std::next(it).base());
        }
        SletDataObjekt(obj);
    }

    int AntalPladsholdere() const { return UkendtListe != nullptr ? UkendtListe->Flen() : 0; }
    top_datt* Pladsholder(const QString& navn) const
    {
        return UkendtListe != nullptr ? UkendtListe->FindName(navn) : nullptr;
    }

    // ---- tDocumentServices ----
    bool FindSojle(const QString& MR, top_datt*& aVar) override { return Find(FSoejler, MR, aVar); }
    bool FindEv(const QString& MR, top_datt*& aVar) override { return Find(FRaekker, MR, aVar); }
    bool FindKL(const QString& MR, top_datt*& aVar) override { return Find(FKL, MR, aVar); }
    bool FindKLSjl(const QString& MR, top_datt*& aVar) override { return Find(FKLSjl, MR, aVar); }
    bool FindKLFunc(const QString& MR, top_datt*& aVar) override
    {
        const bool fundet = Find(FFunk, MR, aVar);
        if (fundet && !aVar->IsFunk())
            return Ingen(aVar);
        return fundet;
    }
    bool FindKLProc(const QString& MR, top_datt*& aVar) override
    {
        const bool fundet = Find(FFunk, MR, aVar);
        if (fundet && aVar->IsFunk())
            return Ingen(aVar);
        return fundet;
    }
    bool FindGraf(const QString&, tGrafFelt*& aVar) override
    {
        aVar = nullptr;
        return false;
    }
    Word GetNumVars() override { return Word(FRaekker.size() + FSoejler.size() + AntalPladsholdere()); }
    QString GetVarInfo(Word i) override
    {
        if (i < FRaekker.size())
            return FRaekker[i]->GetNavn() + QStringLiteral("    (værdi)");
        i = Word(i - FRaekker.size());
        if (i < FSoejler.size())
            return FSoejler[i]->GetNavn() + QStringLiteral("    (søjle)");
        i = Word(i - FSoejler.size());
        const top_datt* uk = UkendtListe != nullptr ? UkendtListe->GetaVar(i) : nullptr;
        return uk != nullptr ? uk->GetNavn() + QStringLiteral("    (ukendt)") : QString();
    }

private:
    static bool Find(const std::vector<top_datt*>& liste, const QString& MR, top_datt*& aVar)
    {
        for (top_datt* o : liste) {
            if (!MR.isEmpty() && DanskSammenlign(o->GetNavn(), MR) == 0) {
                aVar = o;
                return true;
            }
        }
        return Ingen(aVar);
    }
    static bool Ingen(top_datt*& aVar)
    {
        aVar = nullptr;
        return false;
    }

    std::vector<top_datt*> FRaekker;
    std::vector<top_datt*> FSoejler;
    std::vector<top_datt*> FFunk;
    std::vector<top_datt*> FKL;
    std::vector<top_datt*> FKLSjl;
};

// The stand-in with its rows found through a hash, so that making tens of thousands of named
// rows costs linear time. For tests and benchmarks that never rename a row.
class tIndeksDokument : public tStandInDokument {
public:
    ~tIndeksDokument() override { Luk(); }

    // A new row, or r (made by the caller) registered as one, named navn, with udtryk.
    tStandInRaekke* Ny(const QString& navn, const QString& udtryk, tStandInRaekke* r = nullptr)
    {
        if (r == nullptr)
            r = NyRaekke(QString());
        else
            Tilfoej(r);
        if (!navn.isEmpty()) {
            mIndeks.insert(navn, r);
            Word err = 0;
            r->SetHoved(navn, err);
        }
        if (!udtryk.isEmpty())
            r->SetUdtryk(udtryk);
        return r;
    }
    bool FindEv(const QString& MR, top_datt*& aVar) override
    {
        const auto it = mIndeks.constFind(MR);
        aVar = it != mIndeks.constEnd() && (*it)->GetNavn() == MR ? *it : nullptr;
        return aVar != nullptr;
    }

private:
    QHash<QString, top_datt*> mIndeks;
};
