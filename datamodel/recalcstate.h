#pragma once

// The process-wide switches of recalculation and the limits of loops and recursive columns.
//
// Automatic recalculation is on by default. Batch edits bracket their changes:
//     bool old; StopAutoOpdater(old); ...changes...; SetAutoOpdater(old);
// Only the outermost bracket that restores "on" runs the updates queued meanwhile. The queue of
// waiting updates lives with the update queues; they hook themselves into the switch through
// SetAutoOpdaterHook, so the switch itself knows nothing about what is queued.

#include "engine/basetypes.h"

// Automatic recalculation is on (initially true).
extern bool AutoOpdater;
// An update pass, or a table's batch edit, is running (initially false). Repaints are queued
// rather than done while it is set.
extern bool IOpdatering;
// Maximum number of loop passes of the loop program (initially 10000).
extern Word LoopMax;
// Maximum iterations of recursive column formulas (150 at start; closing all fields restores the
// document default 250).
extern Word ColumnIterMax;

inline constexpr Word LoopMaxDefault = 10000;
inline constexpr Word ColumnIterMaxAtStart = 150;
inline constexpr Word ColumnIterMaxDefault = 250;

// old := AutoOpdater; then switch automatic recalculation off.
void StopAutoOpdater(bool& old);
// Switch automatic recalculation; only a change of state acts. The hook is called after the
// switch changed, with the new state: switching on runs the updates queued while it was off.
void SetAutoOpdater(bool on);

// The hook called by SetAutoOpdater on every change of state (nullptr: none). The update queues
// install theirs when they are created and remove it when they are freed.
using tAutoOpdaterHook = void (*)(bool on);
void SetAutoOpdaterHook(tAutoOpdaterHook hook);
