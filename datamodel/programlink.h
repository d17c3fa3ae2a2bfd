#pragma once

// What value-table rows and table columns ask of the program objects whose names they take or
// give up. A program variable or program column may stand for a table object of the same name:
// it then refers to that object, shows its name and writes through to it. When a row takes the
// name of a program variable, the variable becomes such a reference; when the row is renamed, the
// variable gets its own name back, empty. Columns and program columns likewise, with their values.
//
// The program classes implement these interfaces beside their data-object base; the tables find
// them through the document's lookups FindKL and FindKLSjl and reach the interface by a cast.

#include "engine/basetypes.h"
#include "engine/expr/valpk.h"

class top_datt;

// A program variable as a row sees it.
class tKLVariabelHenvisning {
public:
    virtual ~tKLVariabelHenvisning() = default;

    // aDatt := the table object referred to; false (aDatt nil) while the variable has a value of
    // its own.
    virtual bool GetHenvisOk(top_datt*& aDatt) const = 0;
    // Refer to aDatt (a value-table row takes its parameter count); nil: stop referring, the own
    // value is then empty.
    virtual void SetHenvis(top_datt* aDatt) = 0;
    // The single-value flag: the variable stands for (or may be taken over by) a row.
    virtual bool IsEV() const = 0;
    virtual void SetEV(bool aEv) = 0;
    // The kind of the own value, and the own number when it holds one.
    virtual tValiditet EgenVali() const = 0;
    virtual bool EgetTalOk(double& V) const = 0;
    virtual void SetValiditet(tValiditet aVali) = 0;
    // The parameter count it is called with.
    virtual void SetKLNumParams(Word n) = 0;
};

// A program column as a table column sees it.
class tKLSoejleHenvisning {
public:
    virtual ~tKLSoejleHenvisning() = default;

    virtual bool GetHenvisOk(top_datt*& aDatt) const = 0;
    virtual void SetHenvis(top_datt* aDatt) = 0;
    // The column's own packages (not those of a column it refers to); never nil.
    virtual tValPkArr* EgneVaerdier() = 0;
    // True when no row of its own holds anything but va_tom.
    virtual bool EgneTomme() const = 0;
};
