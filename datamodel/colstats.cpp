/*
 * Builds the column statistics and computes them on demand by walking the rows of one or two
 * source columns. LavColf picks the class from the id; top_Kumuu carries the shared protocol, in
 * which Goergyldig first makes the columns valid, then calls the virtual BeregnKumuu and stores
 * the resulting kind in FValpk. Ugyldiggoer drops that validity and passes the change on to the
 * readers, so the next request computes again. The two sets override the computation and
 * GetVaerdi, and keep their numbers in Fdata. GetVaerdi returns what is stored without computing,
 * so a reader has to call Goergyldig first.
 */
#include "datamodel/colstats.h"

#include "engine/numlib/guarded.h"
#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <algorithm>
#include <cmath>

namespace {

// A statistic may be computed while an expression is being evaluated (a program reads one): the
// evaluation's numeric error code survives the computation.
class tGemtCalcErr {
public:
    // The code is taken here and put back by the destructor, so early returns restore it too.
    tGemtCalcErr() : mGemt(GetCalcErr()) {}
    ~tGemtCalcErr() { SetCalcErr(mGemt); }
    tGemtCalcErr(const tGemtCalcErr&) = delete;
    tGemtCalcErr& operator=(const tGemtCalcErr&) = delete;

private:
    Integer mGemt;
};

// A table column whose formula gives one value for all rows: no statistic over it.
bool EnkeltVaerdiSoejle(const top_datt* s)
{
    // The FSlags test has to come first: it is what makes the cast valid.
    return s != nullptr && s->FSlags == soejll && static_cast<const Top_Beregnn*>(s)->FEnkSoejll;
}

Integer FaellesSidste(top_datt* s1, top_datt* s2)
{
    Integer last = s1->SidsteNr();
    // Pairs exist only as far as the shorter column reaches: last rows 9 and 4 give 4.
    if (s2 != nullptr)
        last = std::min(last, s2->SidsteNr());
    return last;
}

// f(x, y) for every row up to last where both columns hold a number; false as soon as f does.
template <class F>
bool ForHvertPar(top_datt* s1, top_datt* s2, Integer last, F f)
{
    // r is a signed Integer, so last = -1 (no rows) runs no step and the result is true.
    for (Integer r = 0; r <= last; ++r) {
        double x = 0;
        double y = 0;
        if (s1->GetVaerdiOk(Word(r), x) && s2->GetVaerdiOk(Word(r), y) && !f(x, y))
            return false;
    }
    return true;
}

// f(v) for every row up to last holding a number; false as soon as f does.
template <class F>
bool ForHvertTal(top_datt* s, Integer last, F f)
{
    for (Integer r = 0; r <= last; ++r) {
        double v = 0;
        if (s->GetVaerdiOk(Word(r), v) && !f(v))
            return false;
    }
    return true;
}

}  // namespace

// ============================== top_Kumuu ==============================

top_Kumuu::top_Kumuu(top_datt* aFar1, top_datt* aFar2, Word funkId) : FFar1(aFar1), FFar2(aFar2), FId(funkId)
{
    FSlags = kumuu;
    Word nr;
    if (FFar1 != nullptr)
        FFar1->TestOrAddChild(this, topdatType::enk, 0, nr);
    if (FFar2 != nullptr)
        FFar2->TestOrAddChild(this, topdatType::enk, 0, nr);
}

top_Kumuu::~top_Kumuu()
{
    // Deleted without its first phase: the columns must not keep an edge to freed memory.
    if (FFar1 != nullptr)
        FFar1->RemoveaChild(this);
    // With the same column as both arguments the edge is removed once, not twice.
    if (FFar2 != nullptr && FFar2 != FFar1)
        FFar2->RemoveaChild(this);
}

void top_Kumuu::FoerSlet()
{
    if (FFar1 != nullptr)
        FFar1->RemoveaChild(this);
    if (FFar2 != nullptr && FFar2 != FFar1)
        FFar2->RemoveaChild(this);
    // Cleared so that the destructor, which runs later, does not leave the columns a second time.
    FFar1 = nullptr;
    FFar2 = nullptr;
    // The formulas that read the statistic compile again and bind one anew.
    bool old;
    // Updating is held back until the readers are unhooked and set up again; otherwise a
    // recalculation could reach a statistic that is half taken down.
    StopAutoOpdater(old);
    OpretOpdateringskoeer();
    while (BoernLen() > 0) {
        // Children are taken from the end, and removed before the nil test, so the list shrinks in
        // each round and the loop ends even when an entry holds no object.
        const Word last = Word(BoernLen() - 1);
        top_datt* c = GetChildAt(last)->Fvar;
        FBoern->RemoveNr(last);
        if (c == nullptr)
            continue;
        // The reader must forget this object before Genopstil runs, since its old parent edge
        // would point to a statistic that is going away.
        c->FjernForaelder(this);
        GenopstilListe->AddNew(c->TilGenopstil());
    }
    GenopstilListe->Genopstil();
    SetAutoOpdater(old);
    top_datt::FoerSlet();
}

void top_Kumuu::FjernForaelder(const top_datt* par)
{
    if (par == nullptr)
        return;
    // Two separate tests, because both fields may hold the same column. BeregnKumuu answers
    // va_outRange once a column it needs is nil.
    if (FFar1 == par)
        FFar1 = nullptr;
    if (FFar2 == par)
        FFar2 = nullptr;
}

bool top_Kumuu::ColfNoegleOk(top_datt*& far1, top_datt*& far2, Word& id) const
{
    far1 = FFar1;
    far2 = FFar2;
    // For the sets this is the class id (7 or 8), not the id of a single result, so mean and sdev
    // of one column share a key.
    id = FId;
    return true;
}

double top_Kumuu::GetVaerdi(Word)
{
    return FValpk.GetVaerdi();
}

void top_Kumuu::Ugyldiggoer(Word nr)
{
    if (!FValpk.IsGyldig() || FValpk.IsOpdat())
        return;
    // Marked as busy while the children are told, so that a walk leading back here returns at the
    // test above instead of running on without end.
    FValpk.SetOpdat(true);
    UgyldiggoerBoern(nr);
    FValpk.SetGyldig(false);
    FValpk.SetFaerdig(false);
    FValpk.SetOpdat(false);
}

void top_Kumuu::Goerfaerdig(Word nr)
{
    if (FValpk.IsFaerfig() || FValpk.IsOpdat())
        return;
    FValpk.SetOpdat(true);
    // While the answer is va_vent neither the children nor this object are finished, and a later
    // call tries again.
    if (Goergyldig(nr) != va_vent) {
        GoerfaerdigBoern(nr);
        FValpk.SetFaerdig(true);
    }
    FValpk.SetOpdat(false);
}

tValiditet top_Kumuu::Goergyldig(Word)
{
    // Once valid, any kind but va_tal is answered as va_na; the exact kind stays in FValpk.
    if (FValpk.IsGyldig())
        return FValpk.GetVali() == va_tal ? va_tal : va_na;
    if (FValpk.IsOpdat2()) {
        // Reached again during its own check.
        FValpk.SetGyldig(true);
        return va_cirkel;
    }
    // Goerfaerdig has already set the first busy flag when it calls this method, so a circle is
    // detected with a flag of its own.
    FValpk.Setopdat2(true);
    // Collects the worse of the columns' answers. The computation runs only if this stays 0, so a
    // column that is waiting or in error is not summed.
    Byte worst = 0;
    if (FFar1 != nullptr)
        MaxVali(worst, FFar1->Goergyldig(HeleRaekker));
    if (FFar2 != nullptr)
        MaxVali(worst, FFar2->Goergyldig(HeleRaekker));
    if (worst == 0)
        worst = BeregnKumuu();
    // The valid flag was false on entry, so if it is set now, the check came back here through a
    // circle. It has to be read before SetGyldig(true) below.
    const tValiditet res = GyldigSvar(worst, FValpk.IsGyldig());
    FValpk.SetVali(tValiditet(worst));
    FValpk.Setopdat2(false);
    // A waiting result is not marked valid here, so that the next request checks the columns
    // again.
    if (worst == va_vent)
        return res;
    FValpk.SetGyldig(true);
    return res;
}

tValiditet top_Kumuu::BeregnKumuu()
{
    const bool toSoejler = FId == 5 || FId == 6;
    if (FFar1 == nullptr || (toSoejler && FFar2 == nullptr))
        return va_outRange;
    if (EnkeltVaerdiSoejle(FFar1) || EnkeltVaerdiSoejle(FFar2))
        return va_outRange;
    // No rows at all gives va_na. Rows without any number still give a count or sum of 0 for ids 2
    // to 6.
    const Integer last = FaellesSidste(FFar1, FFar2);
    if (last < 0)
        return va_na;
    double res = 0;
    bool ok = true;
    if (FFar2 != nullptr) {
        ok = ForHvertPar(FFar1, FFar2, last, [&](double x, double y) {
            // Id 5 adds the 1.0 for each pair, id 6 the product. The pairs (2, 3) and (4, 5) give
            // 2 for id 5 and 6 + 20 = 26 for id 6.
            double p = 1.0;
            if (FId == 6 && MulOk(p, x, y) != 0)
                return false;
            if (FId == 5 || FId == 6)
                return AddOk(res, res, p) == 0;
            return true;
        });
    } else {
        // Starting from 0 would be wrong for columns on one side of zero: the largest of -5 and -3
        // would come out as 0.
        if (FId == 0 || FId == 1) {
            // The start value is the first number of the column.
            bool fundet = false;
            for (Integer r = 0; r <= last && !fundet; ++r)
                fundet = FFar1->GetVaerdiOk(Word(r), res);
            if (!fundet)
                return va_na;
        }
        ok = ForHvertTal(FFar1, last, [&](double v) {
            switch (FId) {
            case 0:
                res = std::max(res, v);
                return true;
            case 1:
                res = std::min(res, v);
                return true;
            case 2:
                return AddOk(res, res, 1.0) == 0;
            case 3:
                return AddOk(res, res, v) == 0;
            case 4: {
                double q = 0;
                return MulOk(q, v, v) == 0 && AddOk(res, res, q) == 0;
            }
            default:
                return true;
            }
        });
    }
    if (!ok)
        return va_outRange;
    // Reached only when no guarded step failed, so a partial sum is never stored.
    FValpk.SetVaerdi(res);
    return va_tal;
}

// ============================== top_SingleStat ==============================

top_SingleStat::top_SingleStat(top_datt* aFar) : top_Kumuu(aFar, nullptr, ColfEnSoejle) {}

double top_SingleStat::GetVaerdi(Word nr)
{
    // Ids 10 to 13 map to places 0 to 3, so 12 (mean) reads Fdata[2]. An id outside the range
    // gives 0.
    return nr >= 10 && nr <= 13 ? Fdata[nr - 10].GetVaerdi() : 0.0;
}

tValiditet top_SingleStat::BeregnKumuu()
{
    if (FFar1 == nullptr || EnkeltVaerdiSoejle(FFar1))
        return va_outRange;
    const Integer last = FFar1->SidsteNr();
    Word n = 0;
    double s = 0;
    // First pass: sum and count. The mean must be known before the second pass can add the squared
    // deviations. The numbers 1, 2, 3 give s = 6, n = 3, mean 2, then q = 1 + 0 + 1 = 2, and a
    // standard deviation of sqrt(2 / 2) = 1.
    if (!ForHvertTal(FFar1, last, [&](double v) {
            ++n;
            return AddOk(s, s, v) == 0;
        }))
        return va_outRange;
    double mean = 0;
    if (DivOk(mean, s, double(n)) != 0)
        return va_outRange;  // no number at all
    tGemtCalcErr gemt;
    // The Calc functions report through the shared error code, which is tested once after the
    // pass. It must start at zero, or an earlier error would count as this one's.
    ClearCalcErr();
    double q = 0;
    ForHvertTal(FFar1, last, [&](double v) {
        q = CalcAdd(q, CalcSqr(CalcSub(v, mean)));
        return true;
    });
    if (GetCalcErr() != 0)
        return va_outRange;
    // A single number has spread 0; dividing by n - 1 would be a division by zero.
    if (n == 1)
        q = 0;
    else if (DivOk(q, q, double(n - 1)) != 0)
        return va_outRange;
    // Stored only after all checks have passed, so a failed computation leaves the previous four
    // numbers untouched.
    Fdata[0].SetVaerdi(s);
    Fdata[1].SetVaerdi(n);
    Fdata[2].SetVaerdi(mean);
    Fdata[3].SetVaerdi(std::sqrt(q));
    return va_tal;
}

// ============================== top_DoubleStat ==============================

top_DoubleStat::top_DoubleStat(top_datt* aFar1, top_datt* aFar2) : top_Kumuu(aFar1, aFar2, ColfToSoejler) {}

double top_DoubleStat::GetVaerdi(Word nr)
{
    return nr >= 20 && nr <= 24 ? Fdata[nr - 20].GetVaerdi() : 0.0;
}

tValiditet top_DoubleStat::BeregnKumuu()
{
    if (FFar1 == nullptr || FFar2 == nullptr || EnkeltVaerdiSoejle(FFar1) || EnkeltVaerdiSoejle(FFar2))
        return va_outRange;
    const Integer last = FaellesSidste(FFar1, FFar2);
    Word n = 0;
    double Sx = 0;
    double Sy = 0;
    // A row counts only when both columns hold a number there, so n, Sx and Sy belong to the same
    // pairs.
    if (!ForHvertPar(FFar1, FFar2, last, [&](double x, double y) {
            ++n;
            return AddOk(Sx, Sx, x) == 0 && AddOk(Sy, Sy, y) == 0;
        }))
        return va_outRange;
    const double dn = n;
    double mx = 0;
    double my = 0;
    if (DivOk(mx, Sx, dn) != 0 || DivOk(my, Sy, dn) != 0)
        return va_outRange;  // no pair at all

    tGemtCalcErr gemt;
    ClearCalcErr();
    // Sums of deviations from the means. The pairs (0, 1), (1, 3), (2, 5) have means 1 and 3 and
    // give Sxx = 2, Syy = 8, Sxy = 4.
    double Sxx = 0;
    double Syy = 0;
    double Sxy = 0;
    if (!ForHvertPar(FFar1, FFar2, last, [&](double x, double y) {
            double dx = 0;
            double dy = 0;
            if (SubOk(dx, x, mx) != 0 || SubOk(dy, y, my) != 0)
                return false;
            Sxx = CalcAdd(Sxx, CalcSqr(dx));
            Syy = CalcAdd(Syy, CalcSqr(dy));
            Sxy = CalcAdd(Sxy, CalcMul(dx, dy));
            return true;
        }))
        return va_outRange;
    // When all y are equal the correlation has a zero denominator and is set to 0. The example
    // above gives r = 4 / sqrt(16) = 1, b = 4 / 2 = 2 and a = (9 - 3 * 2) / 3 = 1.
    const double r = Syy != 0 ? CalcDiv(Sxy, CalcSqrt(CalcMul(Sxx, Syy))) : 0.0;
    const double b = CalcDiv(Sxy, Sxx);  // all x equal: a division by zero
    const double a = CalcDiv(CalcSub(Sy, CalcMul(Sx, b)), dn);
    if (GetCalcErr() != 0)
        return va_outRange;
    // Only factors so far; they become uncertainties when multiplied by the residual spread below.
    // With Sxx = 2, Sx = 3 and n = 3 they are sqrt(1/2) = 0.707 and sqrt((1 + 9/6) / 3) = 0.913.
    double ub = CalcSqrt(CalcDiv(1.0, Sxx));
    double ua = CalcSqrt(CalcDiv(CalcAdd(1.0, CalcDiv(CalcSqr(Sx), CalcMul(Sxx, dn))), dn));
    if (GetCalcErr() != 0)
        return va_outRange;
    // The residual spread; with fewer than three pairs the line fits exactly.
    double s = 0;
    if (n >= 3) {
        ForHvertPar(FFar1, FFar2, last, [&](double x, double y) {
            s = CalcAdd(s, CalcSqr(CalcSub(y, CalcAdd(a, CalcMul(b, x)))));
            return true;
        });
        // Two degrees of freedom go to slope and intercept. With n = 2 this division would be by
        // zero, so s stays 0 and both uncertainties become 0.
        s = CalcDiv(s, dn - 2);
    }
    s = CalcSqrt(s);
    ub = CalcMul(ub, s);
    ua = CalcMul(ua, s);
    if (GetCalcErr() != 0)
        return va_outRange;
    Fdata[0].SetVaerdi(b);
    Fdata[1].SetVaerdi(r);
    Fdata[2].SetVaerdi(a);
    Fdata[3].SetVaerdi(ub);
    Fdata[4].SetVaerdi(ua);
    return va_tal;
}

// ============================== Making statistics ==============================

top_datt* LavColf(top_datt* sjl1, top_datt* sjl2, Word colfId)
{
    if (sjl1 == nullptr)
        return nullptr;
    const Word klasse = ColfKlasse(colfId);
    if (klasse == ColfEnSoejle)
        return new top_SingleStat(sjl1);
    if (sjl2 == nullptr && (klasse == ColfToSoejler || klasse == 5 || klasse == 6))
        return nullptr;
    if (klasse == ColfToSoejler)
        return new top_DoubleStat(sjl1, sjl2);
    // A surplus second column is dropped for the one-column ids: BeregnKumuu takes the pair branch
    // whenever FFar2 is set, and there ids 0 to 4 would compute nothing.
    return new top_Kumuu(sjl1, klasse == 5 || klasse == 6 ? sjl2 : nullptr, klasse);
}

void InstallerColfSkaber()
{
    SetColfSkaber(&LavColf);
}
