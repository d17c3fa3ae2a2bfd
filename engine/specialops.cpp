#include "engine/specialops.h"

#include "engine/evaluator.h"

// The special operations are built with the derivative builder; until then each of them ends the
// evaluation with a status of its own instead of a wrong value.
void UdfoerSpecialOp(tUdregnTilstand& st, Byte op, Byte k)
{
    (void)op;
    (void)k;
    st.status = StatusUdenHandler;
}
