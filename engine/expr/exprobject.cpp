#include "engine/expr/exprobject.h"

tDataObjekt::~tDataObjekt() = default;

bool tDataObjekt::SjlTalOk(Word, double&)
{
    return false;
}

bool tDataObjekt::LoekkTalOk(double&)
{
    return false;
}

void tDataObjekt::CallFunc(tStackArr&, Integer&) {}

bool tDataObjekt::KaldDirekteOk(const double*, double&)
{
    return false;
}

QString tDataObjekt::ParamTyper() const
{
    return {};
}
