#pragma once

// The walk of a block paste, one for both tables. The clipboard text is read token by token from
// a start cell: a TAB moves the target one column on, a line end to the start column of the next
// line, and each cell token lands in the target as a content of the target's field
// (tables/tablecell.h): a text field takes the token's text, a value field a number, or the text
// of a token that is no number; numbers separated by blanks go to the columns one after another.
// What differs between the tables are the walk's parameters, which each table gives in a class
// of its own: how the target steps right and down, which fields take the rest of a line as one
// text, and what becomes of a cell that lands (measured, stored, or refused, which ends the walk).

#include <QString>

#include "tables/cliptext.h"
#include "tables/tablecell.h"

class TtbBasis;

// The text a token stands for in a cell: a header token met among cells is plain text again.
QString TokenTekst(const QString& s, tClipReadType t);

class tIndsaetGang {
public:
    explicit tIndsaetGang(TtbBasis& tabel) : FTabel(tabel) {}
    virtual ~tIndsaetGang() = default;
    tIndsaetGang(const tIndsaetGang&) = delete;
    tIndsaetGang& operator=(const tIndsaetGang&) = delete;

    // Walks the whole text from its beginning with the target at start; false when a cell that
    // landed ended the walk.
    bool Gaa(tClipReader& r, tCell start);
    // The lines of the last walk, an empty one after the last line end included.
    Integer Linjer() const { return FLinjer; }

protected:
    // The target's field takes the rest of the line as one text.
    virtual bool TagerLinjen(const tCell& c) const { return false; }
    // The target one column on (after a TAB, or after a number when another cell follows).
    virtual void Hoejre(tCell& c) = 0;
    // The target one row down at a line end (its column is back at the start already).
    virtual void Ned(tCell& c) = 0;
    // A line ends: at a line end and at the end of the text.
    virtual void LinjeSlut() {}
    // A cell lands in the target; false ends the walk.
    virtual bool Land(const tCell& c, const tCelleRecord& indhold) = 0;

private:
    // The next token for the target: a field that takes a whole line reads its cells as
    // written, a value field reads numbers.
    void Laes(tClipReader& r, const tCell& c, QString& s, tClipReadType& t) const;

    TtbBasis& FTabel;
    Integer FLinjer = 1;
};
