#pragma once

// The main window's fixed message texts, numbered 1..19.

#include <QString>

#include "engine/basetypes.h"

inline constexpr Word FormMsgAntal = 19;

// Text n; the empty text outside 1..19.
QString FormMsg(Word n);
