/*
 * Refuses differentiation: empty code clears dcode, other code sets DiffFejl, and both return
 * false.
 */
#include "engine/derivative.h"

#include "engine/emitter.h"

bool MakeDiffKode(const tCodeArr& code, Word slot, tDIdHandle& cb, tCodeArr& dcode)
{
    (void)slot;
    (void)cb;
    if (code.IsEmpty()) {
        dcode.Clear();
        return false;
    }
    SetUdtrFejl(DiffFejl);
    return false;
}
