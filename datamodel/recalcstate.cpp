#include "datamodel/recalcstate.h"

bool AutoOpdater = true;
bool IOpdatering = false;
Word LoopMax = LoopMaxDefault;
Word ColumnIterMax = ColumnIterMaxAtStart;

namespace {
tAutoOpdaterHook AutoHook = nullptr;
}

void StopAutoOpdater(bool& old)
{
    old = AutoOpdater;
    SetAutoOpdater(false);
}

void SetAutoOpdater(bool on)
{
    if (on == AutoOpdater)
        return;
    AutoOpdater = on;
    if (AutoHook)
        AutoHook(on);
}

void SetAutoOpdaterHook(tAutoOpdaterHook hook)
{
    AutoHook = hook;
}
