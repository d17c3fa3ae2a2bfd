#pragma once

// Bounded-depth walks of the update protocol along dependency edges.
//
// Invalidating and making ready pass from an object to its children, and making valid passes from
// an object to its parents, so a long chain of formulas (16000 rows, each reading the one before)
// would nest one native call per link. The walks here keep the native nesting below
// MaxProtokolDybde:
//  - a child call that would go deeper is put in a waiting list instead, and the outermost walk of
//    that kind runs the waiting list before it returns. Invalidation and making ready only mark
//    and pull, so running a child a little later changes no result.
//  - a parent visit that would go deeper is continued on an explicit stack by the computed
//    object's own step (Top_Beregnn::GoergyldigBeregn), which follows exactly the order of the
//    recursion, so cycles of any length end as va_cirkel as they would recursively.

#include "engine/basetypes.h"

class top_datt;

inline constexpr int MaxProtokolDybde = 160;

// Native nesting of protocol calls along edges.
int ProtokolDybde();
bool ProtokolForDybt();

// Counts one level of native nesting for its lifetime.
class tDybdeNiveau {
public:
    tDybdeNiveau();
    ~tDybdeNiveau();
    tDybdeNiveau(const tDybdeNiveau&) = delete;
    tDybdeNiveau& operator=(const tDybdeNiveau&) = delete;
};

// child->Ugyldiggoer(r) / child->Goerfaerdig(r), run now or, when the walk is too deep, later by
// the outermost walk of the same kind.
void KaldUgyldiggoer(top_datt* child, Word r);
void KaldGoerfaerdig(top_datt* child, Word r);

// Run the calls still waiting, for a caller that needs the whole walk done before it goes on
// (an update announces "invalidate everything, then make everything ready").
void FuldfoerUgyldiggoer();
void FuldfoerGoerfaerdig();

// A destroyed object's waiting calls are dropped.
void GlemVentendeKald(const top_datt* obj);
