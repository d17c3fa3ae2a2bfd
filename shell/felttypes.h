#pragma once

// What a pane holds and where it sits on its page. The ordinal of tFeltType is the kind byte of a
// pane's record in the project file; the order of tFeltPos is the order of the panes in a page and
// of their records in a page record.

#include "engine/basetypes.h"

enum tFeltType : Byte {
    Flt_tom = 0,    // empty pane
    Flt_Enkel = 1,  // value table
    Flt_Sojle = 2,  // column table
    Flt_Graf = 3,   // graph
    Flt_Klar = 4,   // set-up program
    Flt_Lokke = 5,  // loop program
    Flt_Memo = 6,   // note
};

enum tFeltPos : Byte {
    Ftopleft = 0,
    FtopRight = 1,
    FbottomLeft = 2,
    FbottomRight = 3,
};

inline constexpr int FeltPosAntal = 4;
