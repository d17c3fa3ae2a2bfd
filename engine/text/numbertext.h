#pragma once

// Number texts: every number the system shows is written here, under a number-format word (see
// numberformat.h) and within a field width in characters. A power of ten is written "⋅10"
// followed by superscript digits ("2.340⋅10⁻²"), never with "E"; the decimal point is always "."
// whatever the locale.

#include <QString>

#include "engine/basetypes.h"

// The core of TalTilTekst: mant gets sign, digits and point; expo the decimal exponent, or stays
// empty when there is none.
void FormaterTal(Word fmt, Integer width, QString& mant, QString& expo, double x);

// The mantissa followed, when there is an exponent, by "⋅10" and the exponent in superscript.
void TalTilTekst(Word fmt, Integer width, QString& s, double x);
QString TalTilTekst(Word fmt, Integer width, double x);

// The characters a power-of-ten part takes: 0 for e = 0, else 3, 4, 5 or 6 ("⋅10" and the
// exponent digits, a minus counted with them).
Integer EksponentBredde(Integer e);
// The decimal text of e; empty for 0.
QString EksponentTekst(Integer e);

// The first digit and the decimal exponent of x rounded to two significant digits: 9.96 gives
// '1' and 1, 0.0234 gives '2' and -2, 0 gives '0' and 0.
void TalEksponent(QChar& c, Integer& e, double x);

// x written to the precision of its uncertainty u.
void TalMedUsikkerhed(Integer width, QString& s, double x, double u);
// "x ± u", each to the precision the uncertainty gives.
void TalPlusMinusTekst(Integer width, QString& s, double x, double u);
QString TalPlusMinusTekst(Integer width, double x, double u);

// The step size of step index n as text: "1", "0.5", "5000", "1⋅10⁴", "5⋅10⁻⁴".
QString StepTekst(Integer n);
