/*
 * Fits a typed formula to a graph's points. Beregn drives the work: MakeCode compiles the text,
 * during which IdHandle records each named object as a parent edge and marks the adjustable ones
 * as parameters, and then appends the derivatives. Beregn next loads the edges' values on a stack,
 * and the Marquardt loop calls Model, which sets the parameter slots and runs the code. Compiler,
 * stack and UstkVals all depend on the same edge numbering. The tables change only when
 * FlipFitValues is called afterwards.
 */
#include "graphs/dialogs/fitkurve.h"

#include "engine/expr/compiler.h"
#include "engine/expr/derivative.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/scanner.h"
#include "engine/expr/stackarr.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/rowlimits.h"
#include "engine/text/danish.h"
#include "datamodel/documentservices.h"
#include "datamodel/graphobjects.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"

#include <algorithm>
#include <cmath>

namespace {

// The compile errors of the name call-back.
constexpr Word FejlUtilladt = 5;     // a kind or form of reference the fit cannot use
constexpr Word FejlUdefineret = 10;  // a name that is not defined
constexpr Word FejlIndeks = 15;      // an element index outside the rows of a column
constexpr Word FejlFunktion = 25;    // a value-table function named without arguments
// The text goes on after the expression.
constexpr Word FejlIUdtryk = 2;
// The code with its derivatives would not fit one code array.
constexpr Word FejlHukommelse = 6;

} // namespace

tFitPunkter GrafPunkter(top_Graff* aGraf)
{
    tFitPunkter p;
    if (aGraf == nullptr)
        return p;
    p.Sidste = aGraf->GrafSidstenr();
    // The call-back keeps the bare pointer, so the graph must outlive the returned points.
    p.PunktOk = [aGraf](Word nr, double& x, double& y) { return aGraf->PunktOk(nr, x, y); };
    return p;
}

QString GrafSideNavn(const top_Graff* aGraf, bool xSide)
{
    const top_formell* side = aGraf == nullptr ? nullptr : xSide ? aGraf->Fx : aGraf->Fy;
    if (side != nullptr && side->FSlags == soejll)
        return side->GetNavn();
    return xSide ? QStringLiteral("x") : QStringLiteral("y");
}

top_FitKurve::top_FitKurve(top_Graff* aGraf, const QString& aFormel)
    : FGraf(aGraf), FUdtryk(aFormel)
{
    FLista.reserve(5);
    Fa.reserve(5);
}

top_FitKurve::~top_FitKurve() = default;

Word top_FitKurve::tKald::IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                                  tDataObjekt*& avar)
{
    // A top_datt pointer cannot bind to a reference to a tDataObjekt pointer, so the result goes
    // through a local variable.
    top_datt* obj = nullptr;
    const Word r = mF->IdHandle(aName, Err, Indir, k, obj);
    avar = obj;
    return r;
}

bool top_FitKurve::FindOrCreateParent(top_datt* avar, topdatType Opmet, Word opdnr, Word& nr)
{
    if (!Foraeldre)
        Foraeldre = std::make_unique<tVarListe>();
    return Foraeldre->FindOrCreate(avar, Opmet, opdnr, nr);
}

void top_FitKurve::GoerTilParameter(Word nr)
{
    // A name used twice, as b in "b*x + b", gives the same edge and must count as one parameter.
    if (std::find(FLista.begin(), FLista.end(), nr) != FLista.end())
        return;
    FLista.push_back(nr);
    // Only a placeholder that keeps Fa as long as FLista; Beregn puts in the start value.
    Fa.push_back(0);
    ++Fmfit;
}

Word top_FitKurve::IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                            top_datt*& avar)
{
    Err = 0;
    avar = nullptr;
    // Tested before the document is searched, so the independent variable hides a table entry of
    // the same name.
    if (DanskSammenlign(aName, FXname) == 0) {
        k = 0;
        return 0;
    }
    top_datt* obj = nullptr;
    Word nr = 0;
    if (Dokument == nullptr || Dokument->FreeName(aName, obj) || obj == nullptr || obj->FSlags == ukendtt) {
        Err = FejlUdefineret;
    } else if (obj->FSlags == enkell && Indir == NoBracket) {
        k = obj->NumParams();
        if (k >= 1)
            Err = FejlFunktion;
        else if (!FindOrCreateParent(obj, topdatType::enk, 0, nr))
            Err = FejlHukommelse;
        else if (auto* b = dynamic_cast<Top_Beregnn*>(obj); b != nullptr && !b->Harformel())
            GoerTilParameter(nr);
    } else if (obj->FSlags == soejll && Indir == Dirbracket) {
        // Only a row of the column: never a special row number, never one that wraps.
        if (k < 0 || k > Integer(MaxRaekke))
            Err = FejlIndeks;
        else if (!FindOrCreateParent(obj, topdatType::ind, Word(k), nr))
            Err = FejlHukommelse;
        else if (auto* s = dynamic_cast<Top_Soejll*>(obj); s != nullptr && s->EditNOk(Word(k)))
            GoerTilParameter(nr);
    } else {
        Err = FejlUtilladt;
    }
    // The 0 returned here is also the slot of x, so the caller must go by Err and not by the
    // result.
    if (Err != 0) {
        k = 0;
        return 0;
    }
    // The object goes back to the compiler, which then loads the slot (a name without arguments,
    // an element with a constant index).
    avar = obj;
    k = 0;
    // Slot 0 belongs to x, so edge 2 is read from slot 3.
    return Word(nr + 1);
}

bool top_FitKurve::GetXYok(Word nr, double& x, double& y)
{
    return FGraf != nullptr && FGraf->PunktOk(nr, x, y);
}

bool top_FitKurve::GetFitValueOk(Word nr, double& x)
{
    const tVarRef* e = Foraeldre ? Foraeldre->GetVRef(nr) : nullptr;
    return e != nullptr && e->Fvar != nullptr && e->Fvar->GetVaerdiOk(e->Fnr, x);
}

void top_FitKurve::SetFitValue(Word nr, double x)
{
    const tVarRef* e = Foraeldre ? Foraeldre->GetVRef(nr) : nullptr;
    if (e == nullptr || e->Fvar == nullptr)
        return;
    if (auto* enk = dynamic_cast<Top_enkell*>(e->Fvar))
        enk->PutTal(x);
    else if (auto* sjl = dynamic_cast<Top_Soejll*>(e->Fvar))
        sjl->PutTal(e->Fnr, x);
}

void top_FitKurve::FunktionsGenvej()
{
    // Scanner positions count from 1 and QString's from 0, hence f.pos - 1 below: in "f(u)" the
    // name has position 1 and is taken from index 0.
    int next = 1;
    const tSym f = ScanSym(FUdtryk, next);
    const tSym lp = ScanSym(FUdtryk, next);
    const tSym arg = ScanSym(FUdtryk, next);
    const tSym rp = ScanSym(FUdtryk, next);
    const tSym slut = ScanSym(FUdtryk, next);
    // Only the call alone: "f(x) + 1" is compiled as it stands (and a function named without
    // its own arguments there is an error), never fitted as f(x).
    if (!f.Er(sym_Ident) || !lp.ErSpec(ts_LP) || !arg.Er(sym_Ident) || !rp.ErSpec(ts_RP) || !slut.Er(sym_eof))
        return;
    top_datt* obj = nullptr;
    if (Dokument == nullptr || !Dokument->FindEv(FUdtryk.mid(f.pos - 1, f.len), obj) || obj == nullptr)
        return;
    auto* fn = dynamic_cast<top_formell*>(obj);
    QString param;
    if (fn == nullptr || fn->NumParams() != 1 || !NteParam(fn->FParList, 0, param))
        return;
    // The argument only had to be an identifier; its name is not compared with the graph's x. The
    // function's own parameter takes the role of x instead.
    FXname = param;
    FUdtryk = fn->FUdtryk;
}

void top_FitKurve::MakeCode()
{
    FFejl = 0;
    UCode.Clear();
    FCode.Clear();
    Foraeldre.reset();
    FLista.clear();
    Fa.clear();
    Fmfit = 0;
    FXname = GrafSideNavn(FGraf, true);
    FunktionsGenvej();

    Word errpos = 0;
    bool notAll = false;
    if (!CompileUdtrykOk(FUdtryk, FKald, errpos, notAll, UCode) || notAll) {
        FFejl = UdtrFejlNr() != 0 ? UdtrFejlNr() : FejlIUdtryk;
        GenskabUdtrFejl(0);
        UCode.Clear();
        return;
    }
    if (Fmfit == 0) {
        UCode.Clear();
        FFejl = FejlIngenLoesning;
        return;
    }
    // UCode stays as it is, so that each derivative is taken of the formula alone and not of the
    // growing FCode.
    FCode = UCode;
    tKonstantDIdHandle konstant;
    // The derivatives must be appended in the order of FLista, because Model hands result j + 1 to
    // the loop as the derivative by parameter j.
    for (Word j = 0; j < Fmfit; ++j) {
        tCodeArr d;
        const bool ok = MakeDiffKode(UCode, Word(FLista[j] + 1), konstant, d);
        if (!ok || d.IsEmpty() || !MakeFitKode(FCode, d)) {
            FFejl = UdtrFejlNr() != 0 ? UdtrFejlNr() : FejlHukommelse;
            GenskabUdtrFejl(0);
            UCode.Clear();
            FCode.Clear();
            return;
        }
    }
    // Sized after compiling, when the number of edges is final.
    UstkVals.assign(Foraeldre ? Foraeldre->Flen() : 0, 0.0);
}

tValiditet top_FitKurve::Model(double x, const tDblArr& a, tDblArr& Vals)
{
    tStackArr& stak = *FStak;
    stak.SetDVal(0, x);
    for (Word j = 0; j < Fmfit; ++j)
        stak.SetDVal(Word(FLista[j] + 1), a[j]);
    // The results of the previous call still lie on the stack; they are dropped so that the new
    // ones start at FBase again.
    if (stak.Cnt() > FBase)
        stak.dummyPop(Word(stak.Cnt() - FBase));
    Integer err = 0;
    if (!UdregnKodeOk(FCode, stak, 0, err)) {
        FFejl = err;
        return va_fejltype;
    }
    // The formula's value and one derivative per parameter, from the base upwards.
    if (stak.Cnt() != FBase + Fmfit + 1) {
        FFejl = FejlIngenKode;
        return va_fejltype;
    }
    // With three edges FBase is 4; two parameters then leave 7 entries, the value in slot 4 and
    // the derivatives in 5 and 6. Vals needs room for Fmfit + 1 numbers.
    for (Word i = 0; i <= Fmfit; ++i)
        Vals[i] = stak.GetDVal(Word(FBase + i));
    return va_tal;
}

bool top_FitKurve::BrgFit()
{
    tMrqValg valg;
    valg.MaxIter = Fiter;
    valg.ChisqMaal = FChiSqMin;
    const tMrqModel model = [this](double x, const tDblArr& a, tDblArr& Vals) { return Model(x, a, Vals); };
    FResultat = MrqFit(GrafPunkter(FGraf), model, Fa, valg);
    FChisq = FResultat.Chisq;
    return FResultat.Ok();
}

void top_FitKurve::Beregn()
{
    // Cleared first, so that every early return leaves the calculation marked as failed.
    FCalcOk = false;
    MakeCode();
    if (FFejl != 0)
        return;
    if (FCode.IsEmpty() || !Foraeldre || Foraeldre->Flen() == 0) {
        FFejl = FejlIngenKode;
        return;
    }
    tStackArr stak;
    // Holds the place of x, which Model fills in for each point.
    stak.Push(0);
    // The values must be pushed in edge order, since the compiled code finds edge nr in slot nr +
    // 1.
    for (Word nr = 0; nr < Foraeldre->Flen(); ++nr) {
        double v = 0;
        if (!GetFitValueOk(nr, v) || !stak.Push(v)) {
            FFejl = FejlIngenKode;
            return;
        }
        UstkVals[nr] = v;
    }
    // The search starts from the values the tables hold now.
    for (Word j = 0; j < Fmfit; ++j)
        Fa[j] = UstkVals[FLista[j]];
    // FStak points to a local variable, so it is valid only until it is set to null after the fit.
    FStak = &stak;
    FBase = stak.Cnt();

    FNdata = 0;
    ForHvertPunkt(GrafPunkter(FGraf), [this](Integer, double, double) {
        ++FNdata;
        return true;
    });
    // The root mean square limit turned into a limit for the sum of squares: 1e-5 with 20 points
    // gives 2e-9.
    FChiSqMin = Feps * Feps * FNdata;
    ClearCalcErr();
    const bool ok = BrgFit();
    FStak = nullptr;
    if (!ok) {
        FFejl = FejlIngenLoesning;
        return;
    }
    // Model sets FFejl when an evaluation fails; a fit that succeeds all the same must not report
    // that number.
    FFejl = 0;
    FEpsOut = std::sqrt(FChisq / FNdata);
    FCalcOk = true;
    // Only the fitted entries are replaced; the constants keep the values that were loaded for the
    // fit.
    for (Word j = 0; j < Fmfit; ++j)
        UstkVals[FLista[j]] = Fa[j];
}

// Swaps rather than copies, so a second call undoes the first: with 2 in the table and 5 in Fa,
// one call leaves 5 in the table and 2 in Fa. UstkVals keeps the fitted values either way.
void top_FitKurve::FlipFitValues()
{
    for (Word j = 0; j < Fmfit; ++j) {
        double gammel = 0;
        // A parameter whose old value cannot be read is not written, as there would be nothing to
        // swap back.
        if (!GetFitValueOk(FLista[j], gammel))
            continue;
        SetFitValue(FLista[j], Fa[j]);
        Fa[j] = gammel;
    }
}
