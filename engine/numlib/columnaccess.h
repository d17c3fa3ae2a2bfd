#pragma once

// Column access: the narrow interface through which the engine's column operations (aggregates,
// seq, polval, and the column functions that fill a whole result column) read and write the rows
// of a column without knowing what kind of column it is. A column is a data object of the data
// model (a table column or a program column), known to the engine only by its reference; the data
// model installs the one implementation at start-up. Until one is installed, every object reads
// as "no column" (no rows, -1 counts) and writes do nothing.

#include "engine/basetypes.h"

#include <QString>

class top_datt;

// A row as the cell order of a sort sees it: a number, a text, or a row of another kind (empty,
// an error). Of two rows of the same other kind each comes before the other, of two different
// other kinds neither does.
struct tSjlNoegle {
    enum tSlags : Byte { Tal, Tekst, Andet };
    tSlags slags = Andet;
    Byte art = 0;     // with Andet: the row's kind, only ever compared with another such kind
    double tal = 0;   // with Tal
    QString tekst;    // with Tekst
};

class tSjlAdgang {
public:
    virtual ~tSjlAdgang() = default;

    // The last row of S; -1 when S has no rows or is no column.
    virtual Integer SidsteRaekke(top_datt* S) = 0;
    // The number in row r; false (v := 0) when the row holds no number or S is no column.
    virtual bool VaerdiOk(top_datt* S, Word r, double& v) = 0;
    // The count of leading rows holding numbers (rows 0 .. c-1 are numbers, row c is not);
    // -1 for an object that is no column.
    virtual Integer TalAntal(top_datt* S) = 0;
    // The text in row r; false (txt := empty) when the row holds no text.
    virtual bool TekstOk(top_datt* S, Word r, QString& txt) = 0;
    // Stores an SI number in row r (and announces the change to the column's dependants).
    virtual void PutTal(top_datt* S, Word r, double v) = 0;
    // Clears the rows from r to the last.
    virtual void RydFra(top_datt* S, Word r) = 0;
    // Stores the cell a key describes: its number, its text, or for any other kind "no value"
    // (va_na).
    virtual void PutNoegle(top_datt* S, Word r, const tSjlNoegle& k) = 0;
    // The sort key of row r (a row beyond the last one is empty); false when S is no column.
    virtual bool Noegle(top_datt* S, Word r, tSjlNoegle& k) = 0;
    // True when text a sorts before text b (Danish order).
    virtual bool TekstFoer(const QString& a, const QString& b) = 0;
    // A temporary column of the routine's own, empty; freed with SletTempSjl.
    virtual top_datt* NyTempSjl() = 0;
    virtual void SletTempSjl(top_datt* S) = 0;
};

// Installs the implementation (the data model does, once); nullptr restores "no columns".
// Returns the one installed before, so tests can install their own and put it back.
tSjlAdgang* SetSjlAdgang(tSjlAdgang* adgang);

// The routines the column operations call, in the names the rest of the system uses.
Integer SjlSidsteRaekke(top_datt* S);
bool SjlVaerdiOk(top_datt* S, Word r, double& v);
Integer SjlTalAntal(top_datt* S);
bool SjlTekstOk(top_datt* S, Word r, QString& txt);
void SjlPutTal(top_datt* S, Word r, double v);
void SjlRydFra(top_datt* S, Word r);
void SjlPutNoegle(top_datt* S, Word r, const tSjlNoegle& k);
// Copies one cell: a number, else a text, else the kind "no value" (va_na).
void SjlKopierCelle(top_datt* src, top_datt* dst, Word rs, Word rd);
bool SjlNoegle(top_datt* S, Word r, tSjlNoegle& k);
// The cell order: true when key a sorts before key b, numbers first (ascending), then texts
// (Danish order), then everything else.
bool SjlNoegleFoer(const tSjlNoegle& a, const tSjlNoegle& b);
// True when row i of S sorts before row j; false when S is no column.
bool SjlFoer(top_datt* S, Word i, Word j);
top_datt* SjlNyTempSjl();
void SjlSletTempSjl(top_datt* S);
