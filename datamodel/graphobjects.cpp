/*
 * Builds curves from their two texts, ties them to their inputs and to the graph's controller by
 * dependency edges, and supplies their points. Genopstil splits the text, picks the kind of curve
 * and creates or borrows the two sides. Goergyldig then makes the sides valid and, for a
 * parametric curve, lets UdregnFormel sample it into them, while Goerfaerdig adds new rows to a
 * point curve. Forbind and Adskil handle both ends of an edge together, and curves and dialog
 * fields are unlinked before they are freed.
 */
#include "datamodel/graphobjects.h"

#include "engine/expr/scanner.h"
#include "datamodel/documentservices.h"
#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"
#include "datamodel/valuerow.h"

#include <algorithm>
#include <cmath>

namespace {

// The edge pair that makes par a parent of child: (par, m, n) on child, (child, m, barnNr) on
// par.
void Forbind(Top_Beregnn* child, top_datt* par, topdatType m, Word n = 0, Word barnNr = 0)
{
    Word i = 0;
    child->FindOrCreateParent(par, m, n, i);
    par->TestOrAddChild(child, m, barnNr, i);
}

// Removes every edge between par and child, both ends.
void Adskil(Top_Beregnn* child, top_datt* par)
{
    // Repeats until neither list names the other, so a pair linked by several edges is parted
    // completely.
    while (child->FForaeldre != nullptr && child->FForaeldre->SidsteAf(par) >= 0)
        child->FjernForaelder(par);
    while (par->FBoern != nullptr && par->FBoern->SidsteAf(child) >= 0)
        par->RemoveaChild(child);
}

// A dialog field of a controller: made when nil, and a parent of the controller.
void OpretDialffPaa(Top_Beregnn* styr, top_Dialff*& aDial)
{
    if (aDial == nullptr)
        aDial = new top_Dialff;
    Forbind(styr, aDial, topdatType::enk);
}

void SletDialffPaa(Top_Beregnn* styr, top_Dialff* aDial)
{
    if (aDial == nullptr)
        return;
    // Unlinking comes first, so that styr keeps no edge to a freed field. The pointer is passed by
    // value: the caller's own copy still holds the old address and must be cleared there.
    Adskil(styr, aDial);
    SletDataObjekt(aDial);
}

// The side's text has an error (it did not compile, or names something it may not read).
bool SideFejl(const top_formell* side)
{
    return side->Ffejl || side->FejlNr() != 0;
}

// Widens [lo, hi] to hold v.
void Udvid(double v, double& lo, double& hi)
{
    // The box grows from what the caller put in: 0..1 becomes 0..3 for v = 3, and -2..1 for v =
    // -2.
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

}  // namespace

// ============================== top_Dialff ==============================

bool top_Dialff::GetTalOk(double& V)
{
    if (GetNumOk(0, V))
        return true;
    V = 0;
    return false;
}

// ============================== top_AkseStyrr ==============================

top_AkseStyrr::top_AkseStyrr()
{
    FSlags = AkseStyrr;
}

tValiditet top_AkseStyrr::Goergyldig(Word nr)
{
    tValPk* p = GetValPk(nr);
    if (p == nullptr)
        return va_tom;
    if (p->IsGyldig())
        return va_tal;
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        if (e == nullptr || e->Fvar == nullptr)
            continue;
        // Translates the row asked for into the parent's own row. IngenOpdat means that this edge
        // asks nothing of the parent for that row.
        const Word r = OpdNrTilFar(nr, e);
        if (r != IngenOpdat)
            e->Fvar->Goergyldig(r);
    }
    // Marked valid before Nyeakser runs, so that a request coming back during it returns at once
    // instead of starting over.
    p->SetGyldig(true);
    Nyeakser();
    return va_tal;
}

void top_AkseStyrr::OpretDialff(top_Dialff*& aDial)
{
    OpretDialffPaa(this, aDial);
}

void top_AkseStyrr::SletDialff(top_Dialff* aDial)
{
    SletDialffPaa(this, aDial);
}

// ============================== tGraffListe ==============================

tGraffListe::~tGraffListe()
{
    // Must happen in this destructor: once the base destructor runs, the virtual call no longer
    // reaches DeleteItem below and the curves would not be freed.
    DeleteAll();
}

void tGraffListe::DeleteItem(Word, Pointer item)
{
    SletDataObjekt(static_cast<top_Graff*>(item));
}

// ============================== top_GrfStyrr ==============================

top_GrfStyrr::top_GrfStyrr() : FGrafer(new tGraffListe)
{
    FSlags = GrfStyrr;
}

top_GrfStyrr::~top_GrfStyrr()
{
    // Deleted without its first phase: the curves still go before the list.
    SletAlleGrafer();
    delete FGrafer;
}

void top_GrfStyrr::SletAlleGrafer()
{
    if (FGrafer == nullptr)
        return;
    // Counts from the last slot to the first, so that a deletion cannot disturb the slots still to
    // be visited. With three slots it deletes 2, 1 and 0; empty ones are skipped by SletGraf.
    for (Word i = FGrafer->Flen(); i > 0; --i)
        SletGraf(Word(i - 1));
}

void top_GrfStyrr::FoerSlet()
{
    SletAlleGrafer();
    Top_Beregnn::FoerSlet();
}

tValiditet top_GrfStyrr::Goergyldig(Word nr)
{
    tValPk* p = GetValPk(nr);
    if (p == nullptr)
        return va_tom;
    // While FOpstiller is set the package is left invalid, so the first request after the setting
    // up still repaints.
    if (p->IsGyldig() || FOpstiller)
        return va_tal;
    p->SetGyldig(true);
    VisFrem(nr);
    return va_tal;
}

void top_GrfStyrr::OpretDialff(top_Dialff*& aDial)
{
    OpretDialffPaa(this, aDial);
}

void top_GrfStyrr::SletDialff(top_Dialff* aDial)
{
    SletDialffPaa(this, aDial);
}

top_Graff* top_GrfStyrr::GetGrafAt(Word nr) const
{
    return FGrafer != nullptr ? static_cast<top_Graff*>(FGrafer->GetDatP(nr)) : nullptr;
}

void top_GrfStyrr::SetGrafAt(Word nr, top_Graff* aGraf)
{
    if (FGrafer == nullptr)
        return;
    // Storing the curve that is already in the slot must not delete it, or the slot would end up
    // with a freed pointer.
    if (GetGrafAt(nr) != aGraf)
        SletGraf(nr);
    FGrafer->SetDatP(nr, aGraf);
}

void top_GrfStyrr::ForbindGraf(top_Graff* aGraf)
{
    if (aGraf != nullptr)
        Forbind(this, aGraf, topdatType::enk);
}

void top_GrfStyrr::SletGraf(Word nr)
{
    top_Graff* g = GetGrafAt(nr);
    if (g == nullptr)
        return;
    // Both edge ends go while the curve still exists. GlemGraf, which the curve's FoerSlet calls,
    // copes with edges that are already gone.
    Adskil(this, g);
    FGrafer->Delete(nr);
}

void top_GrfStyrr::GlemGraf(const top_Graff* aGraf)
{
    auto* g = const_cast<top_Graff*>(aGraf);
    Adskil(this, g);
    if (FGrafer == nullptr)
        return;
    // The slot is set to nil rather than deleted, because deleting the entry would free the curve
    // that is already on its way out.
    for (Word i = 0; i < FGrafer->Flen(); ++i)
        if (FGrafer->GetDatP(i) == aGraf)
            FGrafer->SetDatP(i, nullptr);
}

bool top_GrfStyrr::GetLimitsOk(double& x1, double& y1, double& x2, double& y2)
{
    // The caller supplies the starting box; without curves, or without valid points in them, it
    // comes back unchanged.
    for (Word i = 0; i < GrafLen(); ++i)
        if (top_Graff* g = GetGrafAt(i))
            g->GetlimitsOk(x1, y1, x2, y2);
    return true;
}

// ============================== top_Graff ==============================

top_Graff::top_Graff(top_GrfStyrr* aGrfstyr, const QString& Fvar1, const QString& Fvar2)
    : FGrafStyr(aGrfstyr)
{
    FSlags = graff;
    FUdtryk = Fvar1 + QChar(GrafTekstSkille) + Fvar2;
    // Set by hand here and in SetUdtryk, because the joined text is never compiled as a whole. The
    // texts "2*s" and "s^2" are kept as "2*s§s^2".
    FHarformel = true;
    Genopstil();
}

top_Graff::~top_Graff() = default;

void top_Graff::FoerSlet()
{
    if (FGrafStyr != nullptr)
        FGrafStyr->GlemGraf(this);
    // Nothing may reach the sides while they go with the parent edges.
    Fx = Fy = nullptr;
    // With the kind back at graff and the sides nil, a request arriving during the deletion has
    // nothing to evaluate and does not sample.
    Fstart = Fslut = nullptr;
    FSlags = graff;
    top_formell::FoerSlet();
    Ft.clear();
}

void top_Graff::SetUdtryk(const QString& text)
{
    FUdtryk = text;
    FHarformel = true;
    Genopstil();
}

void top_Graff::GetDial(QString& Fvar1, QString& FVar2) const
{
    DelVedTegn(FUdtryk, Fvar1, FVar2, QChar(GrafTekstSkille));
}

// ---- Setting up ----

void top_Graff::Genopstil()
{
    // A side that is set up again asks for its whole curve to be set up, so without this guard
    // work on a side in here could start the method over.
    if (FGenopstiller)
        return;
    FGenopstiller = true;
    bool old;
    StopAutoOpdater(old);
    // The sides live by these edges and go with them, so the side pointers are cleared before
    // anything can be evaluated. Each way out must restore both the guard and the saved
    // recalculation state.
    SletForaeldre();
    FSlags = graff;
    Ffejl = false;
    Fx = Fy = nullptr;
    Fstart = Fslut = nullptr;
    Ft.clear();
    FParList.clear();
    if (FUdtryk.isEmpty()) {
        FGenopstiller = false;
        SetAutoOpdater(old);
        return;
    }
    QString xTekst;
    QString yTekst;
    GetDial(xTekst, yTekst);
    QString xUdtryk;
    QString pnavn;
    QString startTekst;
    QString slutTekst;
    // Tried first, since only the x text can carry a parameter interval. Otherwise it is a point
    // curve, whose y side is set up only when the x side allows it.
    if (ParamIntervalOk(xTekst, xUdtryk, pnavn, startTekst, slutTekst))
        OpstilParametrisk(xUdtryk, yTekst, pnavn, startTekst, slutTekst);
    else if (OpstilPunktSide(xTekst, true))
        OpstilPunktSide(yTekst, false);
    // Asked again because OpstilParametrisk returns the kind to graff when a side fails; such a
    // curve does not depend on the axes.
    if (FSlags == paramm)
        BindTilAkser();
    opdater(HeleRaekker);
    FGenopstiller = false;
    SetAutoOpdater(old);
}

Top_grfSFormell* top_Graff::NySide(topdatType metode)
{
    // The side takes over the curve's kind in its constructor, so FSlags must be set before this
    // is called.
    auto* side = new Top_grfSFormell(this);
    Forbind(this, side, metode);
    return side;
}

Top_grfSFormell* top_Graff::NyParSide(const QString& udtryk)
{
    Top_grfSFormell* side = NySide(topdatType::Hformel);
    // The parameter has to be known before SetUdtryk compiles the text. It takes frame slot 0, so
    // the parent at position i is found in slot 1 + i.
    side->FNumParams = 1;
    side->FParList = FParList;
    side->SetUdtryk(udtryk);
    return side;
}

Top_enkell* top_Graff::NyGraense(const QString& tekst)
{
    auto* g = new Top_enkell;
    Forbind(this, g, topdatType::Hformel);
    g->SetUdtryk(tekst);
    return g;
}

void top_Graff::OpstilParametrisk(const QString& xUdtryk, const QString& yTekst, const QString& pnavn,
                                  const QString& startTekst, const QString& slutTekst)
{
    // Set before the sides are made, because they copy the kind. The parameter name "s" gives the
    // list "(s)".
    FSlags = paramm;
    FParList = QLatin1Char('(') + pnavn + QLatin1Char(')');
    // A side that is wrong, waits for a name or reads data row by row cannot be sampled.
    for (bool xSide : {true, false}) {
        Top_grfSFormell* side = NyParSide(xSide ? xUdtryk : yTekst);
        (xSide ? Fx : Fy) = side;
        if (SideFejl(side) || !side->FEnkSoejll) {
            // Back to graff, which keeps the curve from being sampled or bound to the axes. A
            // failing x side leaves Fy nil, as the y side is not tried.
            FSlags = graff;
            side->SletEn(0);
            Ffejl = true;
            return;
        }
    }
    // A limit not given stays nil, and UdregnFormel then uses that end of the window. A wrong
    // limit sets Ffejl but keeps the kind paramm, unlike a wrong side.
    if (!startTekst.isEmpty()) {
        Fstart = NyGraense(startTekst);
        if (SideFejl(Fstart)) {
            Ffejl = true;
            return;
        }
    }
    if (!slutTekst.isEmpty()) {
        Fslut = NyGraense(slutTekst);
        if (SideFejl(Fslut))
            Ffejl = true;
    }
}

bool top_Graff::OpstilPunktSide(const QString& tekst, bool xSide)
{
    top_formell*& side = xSide ? Fx : Fy;
    QString navn = tekst;
    if (Dokument != nullptr && ErIdentifier(navn)) {
        top_datt* fundet = nullptr;
        // A placeholder counts as a free name. A waiting x side returns false, so y is not set up
        // and the kind remains graff; a waiting y side leaves the kind that x gave.
        if (Dokument->FreeName(navn, fundet) || (fundet != nullptr && fundet->FSlags == ukendtt)) {
            // Waits for the name, without text and without values; the kind stays.
            Top_grfSFormell* s = NySide(topdatType::Gformel);
            s->SletEn(0);
            BindTilPladsholder(s, navn);
            side = s;
            return !xSide;
        }
        top_datt* sjl = nullptr;
        // A name that is defined but is not a column falls through and is compiled as an
        // expression. A column found here is used directly and stays the table's.
        auto* soejle = Dokument->FindSojle(navn, sjl) ? dynamic_cast<top_formell*>(sjl) : nullptr;
        if (soejle != nullptr) {
            FSlags = plott;
            // A single-value x column stands for every row.
            const Word barnNr = xSide && soejle->FEnkSoejll ? HeleRaekker : 0;
            Forbind(this, soejle, topdatType::sam, 0, barnNr);
            side = soejle;
            return true;
        }
    }
    // The kind comes first again, for NySide. After an error in x the result is false and Fy stays
    // nil; after one in y both sides exist.
    FSlags = plott;
    Top_grfSFormell* s = NySide(topdatType::Gformel);
    s->SetUdtryk(tekst);
    side = s;
    if (SideFejl(s)) {
        Ffejl = true;
        s->SletEn(0);
        return !xSide;
    }
    // An empty text gives a side without values.
    if (!s->Harformel())
        s->SletEn(0);
    return true;
}

void top_Graff::BindTilPladsholder(Top_grfSFormell* side, const QString& navn)
{
    tUkendtList* liste = Dokument != nullptr ? Dokument->UkendtListe : nullptr;
    top_datt* uk = liste != nullptr ? liste->FindName(navn) : nullptr;
    Word nr = 0;
    // AddOne is given the side itself, while an existing placeholder needs the child edge added
    // here. The parent edge at the end completes either case.
    if (uk == nullptr && liste != nullptr)
        liste->AddOne(side, navn, uk);
    else if (uk != nullptr)
        uk->TestOrAddChild(side, topdatType::enk, 0, nr);
    if (uk == nullptr) {
        // No placeholder can be kept: the side can never be told of the name.
        Ffejl = true;
        return;
    }
    side->FindOrCreateParent(uk, topdatType::enk, 0, nr);
}

void top_Graff::BindTilAkser()
{
    // The base controller answers nil, and the curve then has no edge to follow axis changes by.
    top_AkseStyrr* akse = FGrafStyr != nullptr ? FGrafStyr->GrafAkseStyr() : nullptr;
    if (akse != nullptr)
        Forbind(this, akse, topdatType::enk);
}

// ---- The protocol ----

tValiditet top_Graff::Goergyldig(Word nr)
{
    tValPk* p = GetValPk(nr);
    if (p->IsGyldig())
        return p->GetVali() == va_tal ? va_tal : va_na;
    // The mark stands while this curve is being made valid, so meeting it means that an input has
    // asked for the curve itself. Marking the package valid ends the recursion.
    if (p->IsOpdat2()) {
        p->SetGyldig(true);
        return va_cirkel;
    }
    p->Setopdat2(true);
    // Each input is made valid even after one has failed, and worst keeps the poorest answer. The
    // sides are asked for all rows, the limits for their single row 0.
    Byte worst = va_tal;
    if (Fx != nullptr)
        MaxVali(worst, Fx->Goergyldig(HeleRaekker));
    if (Fy != nullptr)
        MaxVali(worst, Fy->Goergyldig(HeleRaekker));
    if (Fstart != nullptr)
        MaxVali(worst, Fstart->Goergyldig(0));
    if (Fslut != nullptr)
        MaxVali(worst, Fslut->Goergyldig(0));
    if (FSlags == paramm) {
        // Samples, or none: the sides never keep values that were not sampled for this window.
        if (worst == va_tal)
            worst = UdregnFormel(nr);
        else
            SletPunkter();
    }
    // Fetched afresh after the evaluation. The answer is worked out before the flags change, since
    // IsGyldig here tells whether a request during the evaluation already marked the package. A
    // waiting result (va_vent) stays invalid, so that the next request tries again.
    p = GetValPk(nr);
    const tValiditet res = GyldigSvar(worst, p->IsGyldig());
    p->SetVali(tValiditet(worst));
    p->Setopdat2(false);
    if (worst != va_vent)
        p->SetGyldig(true);
    return res;
}

void top_Graff::Goerfaerdig(Word nr)
{
    const tValPk* p = GetValPk(nr);
    // With FSidstePunkt 4, row 5 is new and row 3 is not; at -1 even row 0 is new, which is why nr
    // is compared as a signed number. HeleRaekker means all rows and is no point.
    if (FSlags == plott && p->IsFaerfig() && Integer(nr) > FSidstePunkt && nr < HeleRaekker) {
        // A new row: one more point, unless the graph is to be drawn anew.
        if (Fx == nullptr || Fy == nullptr)
            return;
        Word rx, ry;
        SideRaekker(nr, rx, ry);
        // PunktOk only reads values, so both sides are made valid for their rows first. A row
        // without two numbers draws nothing.
        Byte worst = Fx->Goergyldig(rx);
        MaxVali(worst, Fy->Goergyldig(ry));
        if (worst != va_tal)
            return;
        double x = 0;
        double y = 0;
        // One point is added only to a drawing that stands. When the controller is invalid or a
        // full repaint is asked for, the cached drawing is dropped instead.
        const bool styrGyldig = FGrafStyr != nullptr && FGrafStyr->GetValPk(0)->IsGyldig();
        if (styrGyldig && !FGrafStyr->FGentegner && PunktOk(nr, x, y))
            ForlaengGraf(nr, x, y);
        else
            nulstilgrf();
        return;
    }
    if (!p->IsFaerfig())
        top_formell::Goerfaerdig(nr);
}

// ---- Sampling ----

Top_grfSFormell* top_Graff::ParSide(top_formell* side) const
{
    // Gives nil for a missing side and for a borrowed table column, so the sampling code cannot
    // overwrite or clear a column.
    return dynamic_cast<Top_grfSFormell*>(side);
}

void top_Graff::SletPunkter()
{
    for (top_formell* side : {Fx, Fy}) {
        if (Top_grfSFormell* s = ParSide(side)) {
            s->FValpkArr.SletAlle();
        }
    }
    Ft.clear();
}

void top_Graff::GemPunkter(const std::vector<tParamPunkt>& punkter, bool medT)
{
    // Both sides must be sub-formulas of the curve; UdregnFormel has checked this before it calls.
    Top_grfSFormell* sx = ParSide(Fx);
    Top_grfSFormell* sy = ParSide(Fy);
    sx->SletAlle();
    sy->SletAlle();
    Ft.clear();
    for (size_t i = 0; i < punkter.size(); ++i) {
        const tParamPunkt& p = punkter[i];
        const Word r = Word(i);
        // Without an x formula the x values are the parameters themselves, so Ft stays empty.
        if (medT)
            Ft.push_back(p.t);
        if (p.gyldig) {
            sx->Puttal(r, p.x);
            sy->Puttal(r, p.y);
        } else {
            // A failed sample keeps its row, so that row numbers, Ft and the gaps in the curve
            // stay in step.
            sx->putVali(r, va_outRange);
            sy->putVali(r, va_outRange);
        }
    }
}

tValiditet top_Graff::UdregnFormel(Word nr)
{
    if (FSlags != paramm)
        return va_tal;
    Top_grfSFormell* sx = ParSide(Fx);
    Top_grfSFormell* sy = ParSide(Fy);
    tAkseVindue v;
    if (FGrafStyr != nullptr)
        FGrafStyr->AkseOpl(v.xmin, v.xmax, v.ax, v.ymin, v.ymax, v.ay, v.xlog, v.ylog);
    // The window's horizontal range is the default interval. In a window from -10 to 10, the
    // limits 0 and 6 give 0..6, and a start of 0 alone gives 0..10.
    double t0 = v.xmin;
    double t1 = v.xmax;
    const bool graenserOk = (Fstart == nullptr || Fstart->GetNumOk(0, t0)) &&
                            (Fslut == nullptr || Fslut->GetNumOk(0, t1));
    std::vector<tParamPunkt> punkter;
    // The y side must have code, but an empty x side is allowed and means x = t.
    bool ok = sx != nullptr && sy != nullptr && !sy->FCode.IsEmpty() && graenserOk;
    const bool medX = ok && !sx->FCode.IsEmpty();
    if (ok) {
        // Each side has its own parents and therefore its own stack. The parents' values are
        // loaded once, and BeregnVed changes only the parameter slot from sample to sample.
        tStackArr stakX;
        tStackArr stakY;
        if (medX)
            sx->KlarStak(stakX);
        sy->KlarStak(stakY);
        const tKurveFunk kurve = [&](double t, double& x, double& y) {
            if (medX) {
                if (!sx->BeregnVed(stakX, t, x))
                    return false;
            } else {
                x = t;
            }
            return sy->BeregnVed(stakY, t, y);
        };
        // Rows count from 0, so MaxRaekke + 1 points fill rows 0 to MaxRaekke.
        ok = SamplParamKurve(v, t0, t1, kurve, size_t(MaxRaekke) + 1, punkter);
    }
    if (!ok) {
        // No points rather than stale ones, or a row 0 of zeros.
        SletPunkter();
        return va_na;
    }
    GemPunkter(punkter, medX);
    return va_tal;
}

// Loads the parents' values anew for each call and stores nothing, so the samples stay as they
// are. The curve's limits are not applied to t.
bool top_Graff::ParPunktOk(double t, double& x, double& y)
{
    Top_grfSFormell* sx = ParSide(Fx);
    Top_grfSFormell* sy = ParSide(Fy);
    if (sx == nullptr || sy == nullptr || sy->FCode.IsEmpty())
        return false;
    if (sx->FCode.IsEmpty()) {
        x = t;
    } else {
        tStackArr stak;
        sx->KlarStak(stak);
        if (!sx->BeregnVed(stak, t, x))
            return false;
    }
    tStackArr stak;
    sy->KlarStak(stak);
    return sy->BeregnVed(stak, t, y);
}

// ---- Points ----

void top_Graff::SideRaekker(Word nr, Word& rx, Word& ry) const
{
    // With a single-value x and a y column, point 7 reads x at row 0 and y at row 7. When both
    // sides are single, or neither is, both use nr.
    rx = Fx->FEnkSoejll && !Fy->FEnkSoejll ? 0 : nr;
    ry = Fy->FEnkSoejll && !Fx->FEnkSoejll ? 0 : nr;
}

bool top_Graff::PunktOk(Word nr, double& x, double& y)
{
    if (Fx == nullptr || Fy == nullptr) {
        x = y = 0;
        return false;
    }
    Word rx, ry;
    SideRaekker(nr, rx, ry);
    // Both coordinates are read before the test, so a failing x does not keep y from being
    // fetched.
    const bool okX = Fx->GetNumOk(rx, x);
    const bool okY = Fy->GetNumOk(ry, y);
    return okX && okY;
}

Integer top_Graff::GrafSidstenr()
{
    if (Fx == nullptr || Fy == nullptr)
        return -1;
    if (Fx->FEnkSoejll && !Fy->FEnkSoejll)
        return Fy->SidsteNr();
    if (Fy->FEnkSoejll && !Fx->FEnkSoejll)
        return Fx->SidsteNr();
    // A point needs both coordinates, so the shorter side decides: last rows 9 and 6 give 6. A
    // single-value side is left out above, as it would cut the curve to one point.
    return std::min(Fx->SidsteNr(), Fy->SidsteNr());
}

bool top_Graff::GetlimitsOk(double& x1, double& y1, double& x2, double& y2)
{
    // One given limit is enough for x to count as well.
    const bool kunY = FSlags == paramm && Fstart == nullptr && Fslut == nullptr;
    const Integer sidste = GrafSidstenr();
    // The signed counter lets a last number of -1 end the loop before its first round.
    for (Integer i = 0; i <= sidste; ++i) {
        double x = 0;
        double y = 0;
        if (!PunktOk(Word(i), x, y))
            continue;
        if (!kunY)
            Udvid(x, x1, x2);
        Udvid(y, y1, y2);
    }
    return true;
}
