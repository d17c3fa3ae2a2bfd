/*
 * Adapts the formula protocol to one value package per row. Calls for a single row check the row
 * and pass it to Top_Beregnn; calls for HeleRaekker are split into single rows first. SetUdtryk
 * starts out with FEnkSoejll set, and BestemOpdatering clears it when a name must be read row by
 * row. Goergyldig then uses the flag to decide which rows may be computed.
 */
#include "datamodel/rowformula.h"

#include "engine/expr/emitter.h"
#include "datamodel/edgepair.h"
#include "datamodel/recalcstate.h"
#include "datamodel/tablecolumn.h"

#include <algorithm>

namespace {

// The value of k that marks a column argument under DirParam: a column is accepted only with it, a
// single value only without it.
constexpr Integer kSoejleArg = 's';

}  // namespace

top_SFormell::top_SFormell()
{
    FSlags = SFormell;
    Puttal(0, 0.0);
}

top_SFormell::~top_SFormell() = default;

Integer top_SFormell::RaekkeAntal()
{
    // With columns read row by row that end at rows 9 and 20, and own packages up to row 4, rows 0
    // to 9 are covered. Own rows beyond the shortest column are included too, so that they do not
    // keep old values.
    return std::min<Integer>(std::max(KortesteSoejleForaelder(this), SidsteNr()), MaxRaekke);
}

void top_SFormell::Ugyldiggoer(Word nr)
{
    if (nr == HeleRaekker) {
        const Integer n = RaekkeAntal();
        for (Integer i = 0; i <= n; ++i)
            Ugyldiggoer(Word(i));
        return;
    }
    // A missing package is created here, so invalidating a row can lengthen the array; a row that
    // cannot get one is skipped.
    if (nr > MaxRaekke || SikrRaekkePk(FValpkArr, nr) == nullptr)
        return;
    Top_Beregnn::Ugyldiggoer(nr);
}

void top_SFormell::Goerfaerdig(Word nr)
{
    if (nr == HeleRaekker) {
        const Integer n = RaekkeAntal();
        for (Integer i = 0; i <= n; ++i)
            Goerfaerdig(Word(i));
        return;
    }
    if (nr <= MaxRaekke)
        Top_Beregnn::Goerfaerdig(nr);
}

tValiditet top_SFormell::Goergyldig(Word nr)
{
    Integer limit = SidsteNr();
    // A single value stands for every row, so a row without a package is not turned away: with
    // only row 0 stored, row 7 gives limit 7 and is passed on to the base class.
    if (FEnkSoejll && nr < MaxRaekke)
        limit = nr;
    if (nr > MaxRaekke) {
        bool tal = false;
        // There is no early exit at the first number, since each row has to be made valid.
        for (Integer i = 0; i <= limit; ++i)
            if (Goergyldig(Word(i)) == va_tal)
                tal = true;
        return tal ? va_tal : va_na;
    }
    if (Integer(nr) > limit) {
        VisFrem(nr);
        return va_na;
    }
    return Top_Beregnn::Goergyldig(nr);
}

tValiditet top_SFormell::GetVali(Word nr)
{
    const tValPk* p = FValpkArr.GetValPk(nr);
    return p != nullptr ? p->GetVali() : va_tom;
}

void top_SFormell::putVali(Word nr, tValiditet aVali)
{
    tValPk* p = FValpkArr.GetValPk(nr);
    // GetVali already reads a missing row as va_tom, so no package is made just to hold that.
    if (p == nullptr && aVali == va_tom)
        return;
    if (p == nullptr)
        p = SikrRaekkePk(FValpkArr, nr);
    if (p != nullptr)
        p->SetVali(aVali);
}

void top_SFormell::SetValpk(Word nr, tValPk* aValpk)
{
    ErstatRaekkePk(FValpkArr, nr, aValpk);
}

void top_SFormell::Puttal(Word nr, double V)
{
    if (tValPk* p = SikrRaekkePk(FValpkArr, nr))
        p->SetVaerdi(V);
}

void top_SFormell::SletAlle()
{
    FValpkArr.SletAlle();
    // Puts back the row the constructor made, so SidsteNr gives 0 and not -1.
    Puttal(0, 0.0);
}

void top_SFormell::SetUdtryk(const QString& text)
{
    bool old;
    // Updates announced while the names are bound wait until the old state is restored, when the
    // new edges are in place.
    StopAutoOpdater(old);
    // One value for every row until name binding meets something read row by row.
    FEnkSoejll = true;
    top_formell::SetUdtryk(text);
    if (!Harformel())
        FEnkSoejll = false;
    SetAutoOpdater(old);
    GenskabUdtrFejl(FejlNr());
}

// Chooses, from the kind of variable and the way it is written, the modes and row numbers of the
// edge in both directions. A non-zero err refuses the use. On entry k holds a row number, an id or
// an argument mark, depending on indir; on return it may hold a new code or 0.
void top_SFormell::BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k,
                                    topdatType& BarnOpd, topdatType& FarOpd, Word& BarnNr, Word& FarNr)
{
    using enum topdatType;
    err = 0;
    switch (aVar->FSlags) {
    case enkell:
        if (indir == NoBracket) {
            k = aVar->NumParams();
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), hel, HeleRaekker);
        } else if (indir == DirParam && k != kSoejleArg && aVar->NumParams() == 0) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, hel, HeleRaekker);
        } else {
            err = indir == DirParam && k != kSoejleArg ? 3 : 5;
        }
        return;
    case soejll:
    case LoekkSjl:
        switch (indir) {
        case NoBracket:
            if (FSlags != plott) {
                // Only a curve's formula reads a column row by row by its bare name.
                err = 5;
                Ffejl = true;
                return;
            }
            // A column that itself has one value for all rows leaves this formula single-valued;
            // any other column makes it row by row.
            if (aVar->FSlags == soejll && static_cast<Top_Beregnn*>(aVar)->FEnkSoejll) {
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, sam, 0, sam, HeleRaekker);
            } else {
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, sam, 0, sam, 0);
                FEnkSoejll = false;
            }
            return;
        case IndBracket:
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, HeleRaekker, hel, HeleRaekker);
            return;
        case Dirbracket:
            // Tested before the casts below, because k goes into the edges as a Word row number.
            // Row 3 gives 3 on both sides, after which k is cleared.
            if (k < 0) {
                err = 15;
                Ffejl = true;
                return;
            }
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, Word(k), hel, Word(k));
            k = 0;
            return;
        case DirParam:
            if (k == kSoejleArg) {
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, sam, HeleRaekker);
                k = 0;
                return;
            }
            err = 5;
            Ffejl = true;
            return;
        default:
            err = 5;
            Ffejl = true;
            return;
        }
    case kumuu:
        // The statistic's id picks its result from a set (mean, sdev, slope ...).
        if (indir == DirColf)
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), hel, HeleRaekker);
        else
            err = 5;
        return;
    case diff:
        // A new derivative concerns every row, not only the first.
        k = 1;
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, 1, hel, HeleRaekker);
        return;
    case Loekk:
    case LimLoekk:
        // Both accepted forms clear FEnkSoejll, so a formula that names such a variable is
        // computed for each row.
        if (indir == DirParam) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, ind, HeleRaekker);
            FEnkSoejll = false;
        } else if (indir == NoBracket) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, sam, 0, sam, 0);
            FEnkSoejll = false;
        } else {
            err = 5;
        }
        return;
    case funkk:
        if (!aVar->IsFunk()) {
            err = 20;
        } else if (indir == NoBracket) {
            k = aVar->DanParamKode();
            // Only the low 16 bits of the parameter code fit the edge's number; k keeps the whole
            // code for the caller.
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k & 0xFFFF), hel, HeleRaekker);
        } else {
            err = 5;
        }
        return;
    case stringg:
        // A text constant is passed as itself, as in every formula.
        top_formell::BestemOpdatering(aVar, indir, err, k, BarnOpd, FarOpd, BarnNr, FarNr);
        return;
    default:
        // Other kinds raise no error: they get an ejauto edge and k is cleared.
        k = 0;
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, ejauto, 0, enk, 0);
        return;
    }
}
