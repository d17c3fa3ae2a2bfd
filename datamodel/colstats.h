#pragma once

// Column statistics: the largest and smallest number of a column, counts, sums, the mean and
// standard deviation, and the straight-line regression of one column on another. Each statistic
// is a data object that is a child of its columns (edge enk, 0), computes its value when it is
// asked after a change, and is shared through the document's statistics list: every formula that
// uses the mean of a column reads the same object. The results that come from one pass over the
// data are computed together: top_SingleStat holds sum, count, mean and standard deviation of one
// column (ids 10 to 13), top_DoubleStat slope, correlation, intercept and their uncertainties for
// a pair (ids 20 to 24); a reader picks its result by the id carried on its parent edge.
//
// Ids and names: 0 cmax, 1 cmin, 2 number, 3 sum, 4 (sum of squares), 5 number2, 6 sumofprod
// (top_Kumuu); 12 mean, 13 sdev (top_SingleStat); 20 slope, 21 regcoeff, 22 intercept,
// 23 ussslope, 24 ussintercept (top_DoubleStat).
//
// Every sum and product is guarded: an overflow, a division by zero (no numbers), a single-value
// table column as argument or a missing column gives va_outRange.

#include "engine/basetypes.h"
#include "engine/expr/valpk.h"
#include "datamodel/datobj.h"

// The class id under which the sets are kept (FId).
inline constexpr Word ColfEnSoejle = 7;
inline constexpr Word ColfToSoejler = 8;

class top_Kumuu : public top_datt {
public:
    // A statistic over aFar1 (and aFar2 for the two-column ids), a child of both. funkId is
    // the statistic id, or the class id of a set.
    top_Kumuu(top_datt* aFar1, top_datt* aFar2, Word funkId);
    ~top_Kumuu() override;

    // ---- Fields ----
    top_datt* FFar1;
    top_datt* FFar2;   // nil for a one-column statistic
    tValPk FValpk;     // the value with its kind and protocol flags
    Word FId;          // 0 to 6; ColfEnSoejle or ColfToSoejler for the sets

    // ---- Overrides ----
    // The number, whatever nr is (the sets pick theirs by nr).
    double GetVaerdi(Word nr) override;
    void Ugyldiggoer(Word nr) override;
    void Goerfaerdig(Word nr) override;
    // Makes both columns valid as a whole, then computes (BeregnKumuu).
    tValiditet Goergyldig(Word nr) override;
    bool ColfNoegleOk(top_datt*& far1, top_datt*& far2, Word& id) const override;
    // A column that goes is forgotten.
    void FjernForaelder(const top_datt* par) override;
    // Leaves its columns; the formulas that read it are set up again (and bind a new one).
    void FoerSlet() override;

    // ---- New virtual operation ----
    // Computes the value: va_tal, va_na (no rows, or cmax/cmin without numbers) or va_outRange.
    virtual tValiditet BeregnKumuu();

};

class top_SingleStat : public top_Kumuu {
public:
    explicit top_SingleStat(top_datt* aFar);

    tValPk Fdata[4];  // sum, count, mean, standard deviation (ids 10 to 13)

    double GetVaerdi(Word nr) override;
    tValiditet BeregnKumuu() override;
};

class top_DoubleStat : public top_Kumuu {
public:
    top_DoubleStat(top_datt* aFar1, top_datt* aFar2);

    tValPk Fdata[5];  // slope, correlation, intercept, their two uncertainties (ids 20 to 24)

    double GetVaerdi(Word nr) override;
    tValiditet BeregnKumuu() override;
};

// The statistic object for colfId over the columns (nil without the columns it needs): ids
// below 10 a top_Kumuu, 10 to 19 the one-column set, from 20 the two-column set.
top_datt* LavColf(top_datt* sjl1, top_datt* sjl2, Word colfId);
// Lets the document's statistics list make statistics (with LavColf). Idempotent.
void InstallerColfSkaber();
