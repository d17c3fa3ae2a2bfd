#pragma once

// The process-wide switches of recalculation and the limits of loops and recursive columns.
//
// Automatic recalculation is on by default. Batch edits bracket their changes:
//     bool old; StopAutoOpdater(old); ...changes...; SetAutoOpdater(old);
// or, for a scope, with the guard tAutoOpdaterStop (tBatchRedigering for a table's batch edit).
// Inner brackets find the switch off and leave it off; only the outermost bracket, restoring
// "on", runs the updates queued meanwhile (the update queues, updatequeues.h), once.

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
// Switch automatic recalculation; only a change of state acts. Switching off makes sure the
// queues exist; switching on runs what was queued meanwhile (invalidate all, make all ready, then
// the recursive-column passes and the column-function refresh). The switch is already on while
// the queue runs, so updates announced during the run are carried out at once.
void SetAutoOpdater(bool on);

// Automatic recalculation off for a scope: StopAutoOpdater on entry, SetAutoOpdater with the
// remembered state on leaving, so that the outermost guard runs what was queued meanwhile.
class tAutoOpdaterStop {
public:
    tAutoOpdaterStop() { StopAutoOpdater(FGammel); }
    ~tAutoOpdaterStop() { SetAutoOpdater(FGammel); }
    tAutoOpdaterStop(const tAutoOpdaterStop&) = delete;
    tAutoOpdaterStop& operator=(const tAutoOpdaterStop&) = delete;

private:
    bool FGammel = true;
};

// A table's batch edit for a scope: automatic recalculation off, then IOpdatering set (the
// table's own clean-ups and repaints wait for the batch's end). On leaving IOpdatering is
// cleared first and recalculation restored after it, so that the queued updates run outside the
// batch. Batch edits do not nest: the flag is cleared, not restored.
class tBatchRedigering {
public:
    tBatchRedigering() { IOpdatering = true; }
    ~tBatchRedigering() { IOpdatering = false; }
    tBatchRedigering(const tBatchRedigering&) = delete;
    tBatchRedigering& operator=(const tBatchRedigering&) = delete;

private:
    tAutoOpdaterStop FStop;  // made before the body sets the flag, undone after it clears it
};
