#pragma once

// The one-time start-up of the numeric library: ln sqrt(pi), the tables of k! and ln k!, the
// caches of the random deviates emptied, ln 10, and the process-wide generator seeded from the
// clock. CalcErr starts at 0 by its own initialisation and is left alone here, so that a start-up
// reached lazily in the middle of a computation does not clear a failure already recorded.
//
// It runs from a static initialiser and, to be safe against the order of static initialisation,
// from every routine that reads the tables. Later calls do nothing.
void InitNumLib();
