#pragma once

// The assignments of whole columns: a list of values (S := e1, e2, ..., en), an arithmetic
// sequence (S := a, b .. c) and a column function (S := sort(T, 1)). The column is a program
// column (Fvar) or, when there is none, the column local FLocNr. Each statement owns its
// expressions, never the column.

#include "engine/basetypes.h"
#include "language/statement.h"

#include <memory>

class Top_LoekkSjl;

// S := e1, e2, ..., en on a program column: the values go to rows 0 .. n-1 and every later row is
// cleared, all in one batch of recalculation. All expressions are evaluated before any row is
// written; a failing one writes nothing.
class tColAss : public tStatement {
public:
    tColAss(Word Lnr, Top_LoekkSjl* aVar, Word aAntal, std::unique_ptr<tUdtrListe> aUlst)
        : tStatement(Lnr), Fvar(aVar), FUlst(std::move(aUlst)), FAntal(aAntal) {}

    Top_LoekkSjl* Fvar;
    std::unique_ptr<tUdtrListe> FUlst;
    Word FAntal;

protected:
    bool Arbejd() override;
};

// The same for a column local, without the batch; a local that holds no column does nothing.
class tColLocAss : public tStatement {
public:
    tColLocAss(Word Lnr, Word aLocNr, Word aAntal, std::unique_ptr<tUdtrListe> aUlst)
        : tStatement(Lnr), FlocNr(aLocNr), FUlst(std::move(aUlst)), FAntal(aAntal) {}

    Word FlocNr;
    std::unique_ptr<tUdtrListe> FUlst;
    Word FAntal;

protected:
    bool Arbejd() override;
};

// Writes the values of FUlst (already evaluated, the first on top of KLStak) to rows 0 .. antal-1
// of sjl and clears the rows after them.
void FyldSoejle(Top_LoekkSjl* sjl, Word antal);

// S := a, b .. c: rows from 0 take a, a + d, a + 2d, ... with d = b - a, up to and including c,
// at most 16000 rows; later rows keep their values. d = 0 writes nothing. A guarded failure of
// the steps is a run error that ends the chain here; so does a column local holding no column.
class tosvAss : public tStatement {
public:
    tosvAss(Word Lnr, double a, double b, double c, Top_LoekkSjl* aVar, Word aLocNr)
        : tStatement(Lnr), Fa(a), Fb(b), Fc(c), Fvar(aVar), FLocNr(aLocNr) {}

    double Fa;
    double Fb;
    double Fc;
    Top_LoekkSjl* Fvar;
    Word FLocNr;

    static constexpr Word MaxRaekker = 16000;

protected:
    bool Arbejd() override;
};

// S := colfunc(...): the column's reference goes on KLStak and the expression, a column-function
// call compiled to take its result column from there, fills it.
class tSjlFAss : public tStatement {
public:
    tSjlFAss(Word Lnr, Top_LoekkSjl* aVar, Word aLocNr, std::unique_ptr<top_KLFormell> aUdtryk)
        : tStatement(Lnr), Fvar(aVar), FLocNr(aLocNr), FUdtryk(std::move(aUdtryk)) {}

    Top_LoekkSjl* Fvar;
    Word FLocNr;
    std::unique_ptr<top_KLFormell> FUdtryk;

protected:
    bool Arbejd() override;
};
