#pragma once

// singlevalue(x, e): x is a program variable that stands for a single value, typed into a
// value-table row of its name or kept by the program; the statement stores e in it, writing
// through to the row. A row defined by an expression is not overwritten. Once a variable is a
// single value, no assignment may target it.

#include "language/statement.h"

class top_Loekk;
class top_KLFormell;

class tsinglevalue : public tStatement {
public:
    tsinglevalue(Word Lnr, top_Loekk* aVar, top_KLFormell* aUdtryk)
        : tStatement(Lnr), Fvar(aVar), Fudtryk(aUdtryk) {}
    ~tsinglevalue() override;

    top_Loekk* Fvar;  // not owned
    top_KLFormell* Fudtryk;

protected:
    bool Arbejd() override;
};
