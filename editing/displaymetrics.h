#pragma once

// The shared display metrics of the fields, tables and graphs. Whoever changes FontSize clears
// MetricsValid; the next painter that finds it false measures the other three again at that size
// (MaalMetrik, the one place they are measured).

#include "engine/basetypes.h"

class QFont;

extern Word FontSize;     // text size of fields, tables and graphs (14)
extern Word LineHeight;   // round(height of "0000" x 1.2) at FontSize (22)
extern Word CharWidth;    // round(width of "0000" / 4 + 0.5) (8)
extern Word TenChars;     // 10 x CharWidth (80)
extern bool MetricsValid;  // the three above are current (false at start)

// Measures LineHeight, CharWidth and TenChars with the font f at pixel size FontSize and sets
// MetricsValid.
void MaalMetrik(const QFont& f);
