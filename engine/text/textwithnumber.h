#pragma once

// Texts with a number appended, for messages and diagnostic lines.

#include "engine/basetypes.h"

#include <QString>

// s, one blank and the decimal digits of n ("-" first when negative); s is copied as it is.
QString TekstMedTal(const QString& s, Integer n);

// s, one blank and x in scientific notation with 15 significant digits: one digit, ".", 14
// digits, "E", the exponent's sign and at least three exponent digits, e.g. «x 1.50000000000000E+002».
// Written without the C library's locale; an infinity or NaN is written "INF", "-INF", "NAN".
QString TekstMedReal(const QString& s, double x);
