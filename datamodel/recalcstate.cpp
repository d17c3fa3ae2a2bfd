/*
 * Creates the update queues when recalculation goes off and runs them when it comes back on;
 * setting the state already in force does nothing.
 */
#include "datamodel/recalcstate.h"

#include "datamodel/updatequeues.h"

bool AutoOpdater = true;
bool IOpdatering = false;
Word LoopMax = LoopMaxDefault;
Word ColumnIterMax = ColumnIterMaxAtStart;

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
    if (!on)
        OpretOpdateringskoeer();
    else if (VentendeOpdateringer != nullptr)
        KoerVentendeOpdateringer();
}
