#pragma once

// A per-row formula: a formula that keeps one value per row and is computed row by row. It is the
// stop condition of recursive columns (StopBetingelse, given the kind plott by the document) and
// the base of the per-point formulas of curves. Its rows follow the columns it reads row by row;
// while it reads nothing row by row (FEnkSoejll) it has one value that stands for every row.
//
// Rows are 0 to MaxRaekke; HeleRaekker addresses every row.

#include "engine/basetypes.h"
#include "engine/expr/valpk.h"
#include "datamodel/formula.h"

class top_SFormell : public top_formell {
public:
    top_SFormell();
    ~top_SFormell() override;

    tValPkArr FValpkArr;  // the packages by row; a row without one has none yet

    // ---- Overrides ----
    Integer SidsteNr() override { return Integer(FValpkArr.Flen()) - 1; }
    void Ugyldiggoer(Word nr) override;
    void Goerfaerdig(Word nr) override;
    tValiditet Goergyldig(Word nr) override;
    tValiditet GetVali(Word nr) override;
    void putVali(Word nr, tValiditet aVali) override;
    // Stores the package at row nr; the one it replaces is freed.
    void SetValpk(Word nr, tValPk* aValpk) override;
    tValPk* GetValPk(Word nr) override { return FValpkArr.GetValPk(nr); }
    void SetUdtryk(const QString& text) override;
    void BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k,
                          topdatType& BarnOpd, topdatType& FarOpd, Word& BarnNr, Word& FarNr) override;

    // ---- Rows ----
    void Puttal(Word nr, double V);
    void SletEn(Word nr) { FValpkArr.SletEn(nr); }
    // Leaves one row, row 0, holding 0.
    void SletAlle();

private:
    // The last row that an update of every row covers.
    Integer RaekkeAntal();
};
