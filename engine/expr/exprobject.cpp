/*
 * Supplies the shared inner-call state and the fallback answers of objects without rows, numbers
 * or calls; a refusal leaves its output arguments untouched.
 */
#include "engine/expr/exprobject.h"

tIndreKaldTilstand gIndreKaldTilstand;

tDataObjekt::~tDataObjekt() = default;

bool tDataObjekt::SjlTalOk(Word, double&)
{
    return false;
}

bool tDataObjekt::LoekkTalOk(double&)
{
    return false;
}

// Err keeps the value the caller gave it, so this default signals no failure of its own.
void tDataObjekt::CallFunc(tStackArr&, Integer&) {}

int tDataObjekt::KaldDirekte(const double*, int, int, double&)
{
    return -1;
}

const tCodeArr* tDataObjekt::IndreKrop(int, int, int&, const tIndreKaldRegnskab*&)
{
    return nullptr;
}

QString tDataObjekt::ParamTyper() const
{
    return {};
}
