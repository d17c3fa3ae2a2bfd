#pragma once

// Units of measure. Every quantity is kept in SI units; a unit text such as "km/h", "kg⋅m/s²",
// "μF" or "°C" stands for one factor, the value of one such unit in SI. A number typed in a unit
// is multiplied by the factor on input and divided by it for display.
//
// The unit language: unit symbols (with an optional one-letter prefix), plain numbers, π,
// products and quotients ("*", "/", "·", "⋅"), powers ("^" or a superscript exponent, which may
// be negative, fractional or parenthesised) and parentheses. Symbols compare with letter case:
// "mN" is a millinewton, "mn" the neutron mass.

#include <QString>

// Parentheses a unit text may nest (in factors and in exponents together); deeper nesting makes
// the text an error instead of letting the input drive the recursion without a bound.
inline constexpr int MaxEnhedsNiveau = 32;

// Parses s and sets f to its factor to SI. False on any syntax or arithmetic error, for an empty
// or blank text and for a factor of 0 (f is then not meaningful). Text after a complete unit is
// not examined: "m (målt)" is the metre.
bool EnhedsFaktorOk(const QString& s, double& f);
