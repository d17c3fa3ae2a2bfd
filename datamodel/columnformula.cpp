#include "datamodel/columnformula.h"

#include "engine/numlib/columnaccess.h"
#include "engine/expr/compiler.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/numlib/guarded.h"
#include "engine/expr/scanner.h"
#include "engine/expr/stackarr.h"
#include "datamodel/columnaccess_impl.h"
#include "datamodel/edgepair.h"
#include "datamodel/protocolwalk.h"
#include "datamodel/recalcstate.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/updatequeues.h"
#include "datamodel/valuerow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Integer kSoejleArg = 's';
constexpr Word FejlIUdtryk = 2;           // "Fejl i udtryk"
constexpr Word FejlIndeksGraenser = 13;   // "Indeks udenfor grænser"
constexpr Byte SjlFunkMode = 1;           // compile mode of a column-function call

// A compile error that still installs the text: a name not defined yet (and, for an
// expression, a derivative not made yet) makes the formula wait for it.
bool VenterPaaNavn(Word fejl, Byte mode)
{
    return fejl == 10 || (fejl == 9 && mode != SjlFunkMode);
}

// Compiles text as the formula of a throw-away column, so that the column's own formula is
// replaced only by one that installs. The throw-away column binds the names as the real one
// would and releases every object made for it when it goes. True when the text would install;
// otherwise the compiler's error and its position.
bool KanOversaettes(const QString& text, Byte mode, Word& fejl, Word& pos)
{
    auto* proeve = new Top_Soejll;
    proeve->FSjlFOk = mode == SjlFunkMode;
    Word errpos = 0;
    bool notAll = false;
    tCodeArr code;
    const bool ok = CompileUdtrykExOk(text, proeve->Kalder(), errpos, notAll, code, mode);
    fejl = UdtrFejlNr();
    if (fejl == 0 && (!ok || notAll))
        fejl = FejlIUdtryk;
    pos = errpos;
    SletDataObjekt(proeve);
    GenskabUdtrFejl(0);
    return fejl == 0 || VenterPaaNavn(fejl, mode);
}

// One leading part, checked: a number in SI units, or the hidden cell formula made for it.
struct tLedendeDel {
    double tal = 0;
    Top_enkell* celle = nullptr;
};

// Frees cell formulas that were made but not joined to the column.
void SletCeller(std::vector<tLedendeDel>& dele)
{
    for (tLedendeDel& d : dele)
        if (d.celle != nullptr)
            SletDataObjekt(d.celle);
    dele.clear();
}

}  // namespace

// ============================== Reading the text ==============================

tSoejleFormelDele DelSoejleFormel(const QString& MR)
{
    tSoejleFormelDele f;
    if (ErSjlFunkFormel(MR)) {
        f.form = tSoejleFormelDele::tForm::SjlFunktion;
        f.rest = MR;
        return f;
    }
    // One pass over the text, splitting at the commas outside parentheses; a closing parenthesis
    // without its opening one ends the splitting (the rest is the expression, which then fails to
    // compile).
    qsizetype delStart = 0;
    int dybde = 0;
    for (qsizetype i = 0; i < MR.size(); ++i) {
        const QChar c = MR[i];
        if (c == u'(') {
            ++dybde;
        } else if (c == u')') {
            if (--dybde < 0)
                break;
        } else if (c == u',' && dybde == 0) {
            f.ledende.push_back(MR.mid(delStart, i - delStart));
            f.ledendeStart.push_back(Integer(delStart));
            delStart = i + 1;
        }
    }
    f.rest = MR.mid(delStart);
    f.restStart = Integer(delStart);
    double s = 0;
    if (f.ledende.size() == 1 && ErEtTal(f.ledende[0], s) && TalIntervalOk(f.rest, f.fra, f.til)) {
        f.form = tSoejleFormelDele::tForm::Sekvens;
        f.start = s;
    }
    return f;
}

bool SekvensVaerdierOk(double s, double a, double b, std::vector<double>& ud)
{
    ud.clear();
    double d = 0;
    if (SubOk(d, a, s) != 0 || d == 0)
        return false;
    const double tol = std::fabs(d) * 1e-9;
    for (Integer r = 0; r < MaxSekvensRaekker; ++r) {
        double t = 0;
        double x = 0;
        if (MulOk(t, double(r), d) != 0 || AddOk(x, s, t) != 0) {
            ud.clear();
            return false;
        }
        double afstand = 0;
        const bool naaet = SubOk(afstand, x, b) == 0 && std::fabs(afstand) <= tol;
        if (naaet) {
            ud.push_back(b);
            break;
        }
        if (d > 0 ? x > b : x < b)
            break;
        ud.push_back(x);
    }
    return true;
}

// ============================== Installing a formula ==============================

namespace {

// Row 0 gets the kind of a failed or missing column function, every other row va_na.
void MarkerFejl(Top_Soejll& sjl, tValiditet kind)
{
    sjl.putVali(0, kind);
    for (Integer r = 1; r <= sjl.SidsteNr(); ++r)
        sjl.putVali(Word(r), va_na);
}

// An error position in a part of the text, as a position in the whole text.
Word IHeleTeksten(Word pos, Integer delStart)
{
    return pos == 0 ? Word(0) : Word(std::min<Integer>(pos + delStart, 0xFFFF));
}

// Checks a formula whole before anything of the column changes: the values of a sequence, the
// leading numbers in SI units, the cell formulas of the leading parts (made here, not yet joined
// to the column) and, unless the column is set up again, the compile of the last part. False with
// the error number and its position in the text.
bool ForberedFormel(Top_Soejll& sjl, const tSoejleFormelDele& f, std::vector<tLedendeDel>& dele,
                    std::vector<double>& sekvens, Word& fejl, Word& pos)
{
    using tForm = tSoejleFormelDele::tForm;
    fejl = 0;
    pos = 0;
    if (f.form == tForm::Sekvens) {
        bool ok = SekvensVaerdierOk(f.start, f.fra, f.til, sekvens);
        for (double& v : sekvens)
            ok = ok && sjl.TilSIOk(v);
        if (!ok)
            fejl = FejlIUdtryk;
        return ok;
    }
    if (f.ledende.size() > size_t(MaxRaekke) + 1) {
        fejl = FejlIndeksGraenser;
        return false;
    }
    for (size_t i = 0; i < f.ledende.size(); ++i) {
        const QString& del = f.ledende[i];
        tLedendeDel d;
        bool ok = true;
        if (ErEtTal(del, d.tal)) {
            ok = sjl.TilSIOk(d.tal);
        } else if (del.trimmed().isEmpty()) {
            ok = false;
        } else {
            d.celle = new Top_enkell;
            d.celle->SetUdtryk(del);
            if (d.celle->Ffejl) {
                ok = false;
                pos = IHeleTeksten(d.celle->FFejlpos, f.ledendeStart[i]);
            }
        }
        dele.push_back(d);
        if (!ok) {
            fejl = FejlIUdtryk;
            return false;
        }
    }
    if (sjl.FGenopstiller || f.rest.isEmpty())
        return true;
    const Byte mode = f.form == tForm::SjlFunktion ? SjlFunkMode : 0;
    if (KanOversaettes(f.rest, mode, fejl, pos))
        return true;
    pos = IHeleTeksten(pos, f.restStart);
    return false;
}

// The old formula goes: its direct rows lose their values, its levels are reset and its edges
// (with the cell formulas they own) are dropped.
void NedtagFormel(Top_Soejll& sjl)
{
    for (Word r = 0; r < sjl.FDirNiv; ++r)
        sjl.putVali(r, va_na);
    sjl.FTildeformel = false;
    sjl.FRekursivOk = false;
    sjl.FtildeNiv = 0;
    sjl.FDirNiv = 0;
    sjl.SletForaeldre();
}

// The leading parts fill rows 0, 1, ...: a number as the row's typed value, a cell formula as
// the row's own parent (the row gets a package to hold its value).
void IndsaetLedende(Top_Soejll& sjl, std::vector<tLedendeDel>& dele)
{
    for (const tLedendeDel& d : dele) {
        const Word r = sjl.FDirNiv++;
        if (d.celle == nullptr) {
            sjl.PutTal(r, d.tal);
            continue;
        }
        Word n = 0;
        d.celle->TestOrAddChild(&sjl, topdatType::Hformel, r, n);
        sjl.FindOrCreateParent(d.celle, topdatType::Hformel, r, n);
        if (sjl.GetValPk(r) == nullptr)
            sjl.putVali(r, va_na);
    }
    dele.clear();
}

// A sequence: typed rows and no formula.
void InstallerSekvens(Top_Soejll& sjl, const std::vector<double>& sekvens)
{
    sjl.FSjlFOk = false;
    sjl.FEnkSoejll = false;
    sjl.FHarformel = false;
    sjl.FCode.Clear();
    sjl.Sletfelter(0, Word(std::max<Integer>(sjl.SidsteNr() + 1, 0)));
    for (size_t r = 0; r < sekvens.size(); ++r)
        sjl.PutTal(Word(r), sekvens[r]);
}

// The general form: the last part computes the rows after the leading ones. False with the
// compiler's error word set when it failed to compile.
bool InstallerUdtryk(Top_Soejll& sjl, const tSoejleFormelDele& f)
{
    sjl.FSjlFOk = false;
    // One value for every row until name binding meets something read row by row.
    sjl.FEnkSoejll = true;
    InstallerFormel(&sjl, f.rest);
    if (!sjl.Harformel() || sjl.FDirNiv != 0)
        sjl.FEnkSoejll = false;
    if (sjl.FTildeformel)
        sjl.FRekursivOk = sjl.RekursOk(&sjl);
    sjl.RekChkTildeBoern();
    if (UdtrFejlNr() == 0)
        return true;
    sjl.FFejlNr = UdtrFejlNr();
    sjl.FFejlpos = IHeleTeksten(sjl.FFejlpos, f.restStart);
    return false;
}

// The column-function form: one call fills the column. False with the compiler's error word set
// when it failed to compile (the text is kept only when it waits for a name).
bool InstallerSjlFunktion(Top_Soejll& sjl, const QString& MR)
{
    sjl.FSjlFOk = true;
    sjl.FEnkSoejll = false;
    sjl.FCode.Clear();
    sjl.NulstilDBoern();
    sjl.Ffejl = false;
    sjl.FFejlpos = 0;
    Word errpos = 0;
    bool notAll = false;
    tCodeArr code;
    const bool ok = CompileUdtrykExOk(MR, sjl.Kalder(), errpos, notAll, code, SjlFunkMode);
    if (ok && !notAll) {
        sjl.FCode = code;
        sjl.FUdtryk = MR;
        sjl.GenopstilDBoern();
        sjl.FHarformel = true;
    } else if (UdtrFejlNr() == 10) {
        // Waits for a name: installed without code, the edge to the placeholder kept. No row
        // keeps a result of an earlier call, and the readers of every row hear of it.
        GenskabUdtrFejl(0);
        sjl.FUdtryk = MR;
        sjl.FHarformel = true;
        MarkerFejl(sjl, va_na);
        sjl.FGemSidste = sjl.SidsteNr();
        if (SjlFG[SjlFGIndeks] != nullptr)
            SjlFG[SjlFGIndeks]->AddNew(&sjl);
    } else {
        if (notAll && UdtrFejlNr() == 0)
            SetUdtrFejl(FejlIUdtryk);
        sjl.FFejlpos = errpos;
        sjl.Ffejl = true;
        sjl.SletForaeldreEfterFejl(UdtrFejlNr());
    }
    sjl.FFejlNr = UdtrFejlNr();
    sjl.opdater(HeleRaekker);
    return sjl.FFejlNr == 0;
}

}  // namespace

void Top_Soejll::SetUdtryk(const QString& MR)
{
    using tForm = tSoejleFormelDele::tForm;
    // A refusal of an earlier text is not reported with this one.
    GenskabUdtrFejl(0);
    bool old;
    StopAutoOpdater(old);
    const bool varEnkelt = FEnkSoejll;
    const tSoejleFormelDele f = DelSoejleFormel(MR);

    // Everything is checked before the old formula goes, so a refused text changes nothing. A
    // column set up again (the names it reads changed meaning) keeps nothing: its edges are
    // stale, so a failure takes them down as well.
    Word fejl = 0;
    Word pos = 0;
    std::vector<tLedendeDel> dele;
    std::vector<double> sekvens;
    if (!ForberedFormel(*this, f, dele, sekvens, fejl, pos)) {
        SletCeller(dele);
        if (FGenopstiller) {
            NedtagFormel(*this);
            FCode.Clear();
        }
        FFejlNr = fejl;
        FFejlpos = pos;
        SetAutoOpdater(old);
        GenskabUdtrFejl(fejl);
        return;
    }

    NedtagFormel(*this);
    FFejlNr = 0;
    FFejlpos = 0;
    bool ok = true;
    switch (f.form) {
    case tForm::SjlFunktion:
        ok = InstallerSjlFunktion(*this, MR);
        break;
    case tForm::Sekvens:
        InstallerSekvens(*this, sekvens);
        break;
    case tForm::Udtryk:
        IndsaetLedende(*this, dele);
        ok = InstallerUdtryk(*this, f);
        break;
    }
    if (ok) {
        // Dependants bound to this column as one value, or as rows, bind again.
        if (FEnkSoejll != varEnkelt && BoernLen() > 0)
            GenopstilBoern();
        FUdtryk = MR;
    }
    const Word gemt = FFejlNr;
    SetAutoOpdater(old);
    if (ok) {
        for (Word r = 0; r < FDirNiv; ++r)
            opdaterBoern(r);
        if (varEnkelt && !FEnkSoejll)
            gentegn();
    }
    // Updates run at the restore may have compiled other formulas meanwhile.
    GenskabUdtrFejl(gemt);
}

// ============================== Edges of the names ==============================

void Top_Soejll::BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k,
                                  topdatType& BarnOpd, topdatType& FarOpd, Word& BarnNr, Word& FarNr)
{
    using enum topdatType;
    err = 0;
    switch (aVar->FSlags) {
    case enkell:
        if (indir == DirParam) {
            if (k == kSoejleArg)
                err = 5;
            else if (aVar->NumParams() != 0)
                err = 3;
            else
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, hel, HeleRaekker);
        } else if (indir == NoBracket) {
            // A change of the value concerns every row.
            k = aVar->NumParams();
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), hel, HeleRaekker);
        } else {
            err = 5;
        }
        return;
    case soejll:
    case LoekkSjl: {
        const bool tabel = aVar->FSlags == soejll;
        const bool enkelt = tabel && static_cast<Top_Beregnn*>(aVar)->FEnkSoejll;
        switch (indir) {
        case NoBracket:
            // Row r reads row r; a single-value column's change concerns every row.
            if (enkelt) {
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, sam, 0, sam, HeleRaekker);
            } else {
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, sam, 0, sam, 0);
                FEnkSoejll = false;
            }
            k = 0;
            return;
        case IndBracket:
            // The column itself, read by a computed index or passed whole.
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, HeleRaekker, hel, HeleRaekker);
            k = 0;
            return;
        case Dirbracket:
            if (k >= 0) {
                // Only a change of row k concerns the column, and then every row.
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, Word(k), hel, Word(k));
            } else if (-k > Integer(MaxRaekke)) {
                err = FejlIndeksGraenser;
                return;
            } else {
                // n tildes: row r reads row r - n, and a change of row r concerns row r + n.
                const Word n = Word(-k);
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ned, n, op, n);
                FtildeNiv = std::max(FtildeNiv, n);
                FTildeformel = true;
                if (!(tabel && aVar != this && enkelt))
                    FEnkSoejll = false;
            }
            k = 0;
            return;
        case DirParam:
            if (k == kSoejleArg) {
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, sam, HeleRaekker);
                k = 0;
            } else {
                err = 5;
            }
            return;
        default:
            // A form the table gives no row for: the edges stay as the caller made them.
            k = 0;
            return;
        }
    }
    case kumuu:
        if (indir == DirColf)
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), hel, HeleRaekker);
        else
            err = 5;
        return;
    case diff:
        k = 1;
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, 1, hel, HeleRaekker);
        return;
    case Loekk:
    case LimLoekk:
        // A program variable is recorded row by row: the pass number is the row.
        if (indir == DirParam) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, ind, HeleRaekker);
        } else if (indir == NoBracket) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, sam, 0, sam, 0);
        } else {
            err = 5;
            return;
        }
        FEnkSoejll = false;
        return;
    case funkk:
        if (!aVar->IsFunk()) {
            err = 20;
        } else if (indir == NoBracket) {
            k = aVar->DanParamKode();
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k & 0xFFFF), hel, HeleRaekker);
        } else {
            err = 5;
        }
        return;
    case stringg:
        // A text constant is passed as itself, as in every formula, so a function can read it.
        top_formell::BestemOpdatering(aVar, indir, err, k, BarnOpd, FarOpd, BarnNr, FarNr);
        return;
    default:
        k = 0;
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, ejauto, 0, hel, HeleRaekker);
        return;
    }
}

// ============================== Column functions ==============================


tValiditet Top_Soejll::UdregnSjlFunk(Word nr)
{
    if (FGemSjl != nullptr)
        return SjlVali(FGemSjl, nr);  // asked again while its own function runs
    top_datt* resultat = FCode.IsEmpty() ? nullptr : SjlNyTempSjl();
    if (resultat == nullptr) {
        // No code (the formula waits for a name): no row keeps a result of an earlier call.
        MarkerFejl(*this, FCode.IsEmpty() ? va_tom : va_ukendt);
        if (SjlFG[SjlFGIndeks] != nullptr)
            SjlFG[SjlFGIndeks]->AddNew(this);
        return GetVali(0);
    }
    // The frame: the parents' values, then the result column the function fills.
    tStackArr stak;
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        stak.Push(e != nullptr && e->Fvar != nullptr ? e->Fvar->GetVaerdi(OpdNrTilFar(0, e)) : 0.0);
    }
    FGemSjl = resultat;
    stak.Push(ObjektTilTal(resultat));
    FGemSidste = SidsteNr();
    Integer err = 0;
    const bool ok = UdregnKodeOk(FCode, stak, 0, err);
    Integer m = -1;
    if (!ok) {
        MarkerFejl(*this, err == 0 ? va_ukendt : FejlKodeTilVali(err));
    } else {
        // The result's rows become the column's, texts and kinds included; they are valid as
        // they stand, so that no reader of a row computes the function again.
        m = std::min<Integer>(SjlSidsteRaekke(resultat), MaxRaekke);
        for (Integer r = 0; r <= m; ++r) {
            tValPk* p = SikrRaekkePk(*FValPkArr, Word(r));
            if (p == nullptr)
                continue;
            double v = 0;
            QString txt;
            if (SjlVaerdiOk(resultat, Word(r), v))
                p->SetVaerdi(v);
            else if (SjlTekstOk(resultat, Word(r), txt))
                p->SetText(txt);
            else
                p->SetVali(SjlVali(resultat, Word(r)));
            if (r > 0) {
                p->SetGyldig(true);
                p->SetFaerdig(true);
            }
        }
        for (Integer r = SidsteNr(); r > m; --r)
            FValPkArr->SletEn(Word(r));
    }
    SletGemSjl();
    if (SjlFG[SjlFGIndeks] != nullptr)
        SjlFG[SjlFGIndeks]->AddNew(this);
    if (!ok)
        return GetVali(0);
    return m < 0 ? va_na : GetVali(nr);
}

void Top_Soejll::SletGemSjl()
{
    if (FGemSjl == nullptr)
        return;
    top_datt* s = FGemSjl;
    FGemSjl = nullptr;
    SjlSletTempSjl(s);
}

namespace {

// f(child, row) for every child of row nr of a column-function column. Children that a change
// concerns as a whole were reached already along the ordinary walk from row 0, where the
// computation ran; they are skipped, so that the refresh costs one step per row and child.
template <class F>
void ForBoernAfSjlFRaekke(top_datt* sjl, Word nr, F f)
{
    for (Word i = 0; i < sjl->BoernLen(); ++i) {
        const tVarRef* e = sjl->GetChildAt(i);
        if (e == nullptr || e->Fvar == nullptr)
            continue;
        const Word r = OpdNrTilBarn(nr, e);
        if (r < IngenOpdat)
            f(e->Fvar, r);
    }
}

}  // namespace

void Top_Soejll::SjlFBoernUgyl(Word nr)
{
    ForBoernAfSjlFRaekke(this, nr, [](top_datt* barn, Word r) { KaldUgyldiggoer(barn, r); });
}

void Top_Soejll::SjlFBoernGrFrd(Word nr)
{
    ForBoernAfSjlFRaekke(this, nr, [](top_datt* barn, Word r) { KaldGoerfaerdig(barn, r); });
}
