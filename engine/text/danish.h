#pragma once

// Danish order of user-given names. Every comparison of names the user chose (quantities,
// columns, functions, parameters) goes through DanskSammenlign; equal names are those it
// calls equal.

#include "engine/basetypes.h"

#include <QChar>
#include <QStringView>

using ShortInt = std::int8_t;

// +1 when a sorts before b, 0 when equal, -1 when after. Letters sort A..Z, a..z, then
// Æ Ø Å æ ø å; when either character is not one of these letters their code values decide.
ShortInt TegnSammenlign(QChar a, QChar b);

// +1 when s1 sorts before s2, 0 when equal, -1 when after: character by character with
// TegnSammenlign, and when one is the start of the other the shorter sorts first.
ShortInt DanskSammenlign(QStringView s1, QStringView s2);
