/*
 * Runs the whole-column assignments against either a program column or the column found by local
 * number. The list forms evaluate their expressions onto KLStak and let FyldSoejle pop them into
 * rows, while the sequence form computes each row as it goes. The function form only pushes the
 * column's reference and leaves the filling to its expression. SlutMedFejl serves the exits that
 * return false.
 */
#include "language/colassign.h"

#include "engine/numlib/guarded.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programexpr.h"
#include "datamodel/recalcstate.h"
#include "language/assigntargets.h"
#include "language/runstate.h"

namespace {

// Ends the chain at s with the pending run error (or k when none is pending yet), recording s's
// line as the error line, as the common step would.
bool SlutMedFejl(const tStatement& s, tValiditet k)
{
    SetKLFejl(k);
    // An error line already recorded is kept.
    if (KLFejlLinje < 0) {
        KLFejlLinje = s.FLinjeNr;
        KLFejlIKlar = s.FIKlar;
    }
    return false;
}

}  // namespace

void FyldSoejle(Top_LoekkSjl* sjl, Word antal)
{
    for (Word r = 0; r < antal; ++r)
        sjl->SetVaerdi(r, KLStak->Pop());
    // With 3 values and a last row of 5, rows 3 to 5 are cleared: 5 - 3 + 1 = 3 rows.
    const Integer sidste = sjl->SidsteNr();
    if (sidste >= antal)
        sjl->Rydfelter(antal, Word(sidste - antal + 1));
}

// ---- S := e1, e2, ..., en ----

bool tColAss::Arbejd()
{
    bool gammel = true;
    StopAutoOpdater(gammel);
    if (FUlst != nullptr && Fvar != nullptr) {
        FUlst->Beregn();
        if (!KLFejl)
            FyldSoejle(Fvar, FAntal);
    }
    SetAutoOpdater(gammel);
    return true;
}

bool tColLocAss::Arbejd()
{
    Top_LoekkSjl* sjl = KLLokalSoejle(FlocNr);
    if (FUlst != nullptr && sjl != nullptr) {
        FUlst->Beregn();
        if (!KLFejl)
            FyldSoejle(sjl, FAntal);
    }
    return true;
}

// ---- S := a, b .. c ----

bool tosvAss::Arbejd()
{
    if (KLFejl)
        return true;
    Top_LoekkSjl* sjl = Fvar != nullptr ? Fvar : KLLokalSoejle(FLocNr);
    if (sjl == nullptr)
        return SlutMedFejl(*this, va_na);
    double d = 0;
    if (!KLCalcOk(SubOk(d, Fb, Fa)))
        return SlutMedFejl(*this, va_na);
    if (d == 0)
        return true;
    double x = Fa;
    // For 10, 8 .. 5, d is -2 and the test is x >= 5: rows 0 to 2 take 10, 8 and 6, then 4 ends
    // the loop.
    for (Word r = 0; r < MaxRaekker && (d > 0 ? x <= Fc : x >= Fc); ++r) {
        sjl->SetVaerdi(r, x);
        // Rows written before a failing step keep their new values.
        if (!KLCalcOk(AddOk(x, x, d)))
            return SlutMedFejl(*this, va_na);
    }
    return true;
}

// ---- S := colfunc(...) ----

bool tSjlFAss::Arbejd()
{
    if (KLFejl)
        return true;
    Top_LoekkSjl* sjl = Fvar != nullptr ? Fvar : KLLokalSoejle(FLocNr);
    if (sjl == nullptr)
        return SlutMedFejl(*this, va_na);
    if (FUdtryk == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    KLStak->Push(ObjektTilTal(sjl));
    KLUdregnOk(FUdtryk);
    return true;
}
