#include "engine/numlib/numlib.h"

#include <cmath>

#include "engine/numlib/deviates.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/specialfunctions.h"

void InitNumLib()
{
    // A function-local static runs the start-up exactly once, whoever calls first.
    static const bool started = [] {
        InitSpecialFunctions();
        ProcessRandom().ResetCaches();
        Ln10 = std::log(10.0);
        ProcessRandom().Seed(ClockSeed());
        return true;
    }();
    (void)started;
}

namespace {

// Runs the start-up before main whenever this file is part of the program (it is whenever a
// routine that reads the tables is).
const bool kStartedBeforeMain = (InitNumLib(), true);

}  // namespace
