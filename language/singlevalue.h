#pragma once

// singlevalue(x, e): x is a program variable that stands for a single value, typed into a
// value-table row of its name or kept by the program; the statement stores e in it, writing
// through to the row. A row defined by an expression is not overwritten. Once a variable is a
// single value, no assignment may target it.

#include "language/statement.h"

#include <memory>

class top_Loekk;

class tsinglevalue : public tStatement {
public:
    tsinglevalue(Word Lnr, top_Loekk* aVar, std::unique_ptr<top_KLFormell> aUdtryk)
        : tStatement(Lnr), Fvar(aVar), Fudtryk(std::move(aUdtryk)) {}

    top_Loekk* Fvar;  // not owned
    std::unique_ptr<top_KLFormell> Fudtryk;

protected:
    bool Arbejd() override;
};
