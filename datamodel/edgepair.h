#pragma once

// The edge pair a formula's BestemOpdatering answers with, for the formulas of the data model
// (formula.cpp, rowformula.cpp, columnformula.cpp).

#include "engine/basetypes.h"
#include "datamodel/varref.h"

// Sets the answer: the parent edge on the formula (method far, number farNr) and the child
// edge on the object read (method barn, number barnNr).
inline void Kant(topdatType& BarnOpd, topdatType& FarOpd, Word& BarnNr, Word& FarNr, topdatType far,
                 Word farNr, topdatType barn, Word barnNr)
{
    FarOpd = far;
    FarNr = farNr;
    BarnOpd = barn;
    BarnNr = barnNr;
}
