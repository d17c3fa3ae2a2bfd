#pragma once

// A text constant used by compiled expressions (a quoted text or a name passed to a name
// parameter). The text is the object's name. Every use in an expression counts: the
// expression that drops the count to 0 frees the object (through the delete list).
//
// A constant always has its value: reading it never makes a formula wait, and a formula reads
// the object itself (the function it is passed to takes the text from it).

#include "datamodel/datobj.h"

class top_stringg : public top_datt {
public:
    explicit top_stringg(const QString& aText);

    QString Tekst() const { return GetNavn(); }
    // Lowers the use count by one (never below 0) and returns it.
    Word DecRefCount();
    void IncRefCount() { ++Frefs; }

    tValiditet Goergyldig(Word) override { return va_tal; }

    Word Frefs = 1;  // expressions that use it
};
