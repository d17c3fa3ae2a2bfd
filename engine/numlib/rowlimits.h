#pragma once

// The rows of a column: every column, per-row formula and column element of the system numbers its
// rows from 0 to MaxRaekke. The evaluator refuses a row number outside that range (status 13),
// and the data model stores no row above it.

#include "engine/basetypes.h"

// The last row a column or per-row formula may have.
inline constexpr Word MaxRaekke = 16000;
