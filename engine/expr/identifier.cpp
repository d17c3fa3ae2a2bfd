/*
 * Supplies the fallback answers: no derivative call-back, or constant slots with Err left as
 * passed.
 */
#include "engine/expr/identifier.h"

tDIdHandle::~tDIdHandle() = default;

Word tKonstantDIdHandle::DIdHandle(Word, Word&)
{
    return 0;
}

tIdentifier::~tIdentifier() = default;

tDIdHandle* tIdentifier::SoegeDiffHandle()
{
    return nullptr;
}
