#pragma once

// The text of a set-up or loop program as the runner reads it: its lines, the selection of a
// line or an error position, the focus, and whether the text changed since the runner last read
// it. The program field implements it; the runner sees nothing else of the field, so the program
// language needs no widget and its tests run on a text held in memory.

#include <QString>

#include "engine/basetypes.h"

class tProgramTekst {
public:
    virtual ~tProgramTekst() = default;

    // An empty text has 0 lines.
    virtual Word NumLines() const = 0;
    // Line i (from 0), which holds no line break; empty when i is not below the number of lines.
    virtual QString GetLine(Word i) const = 0;
    // Selects the whole line lNr; beyond the text nothing is selected at the start.
    virtual void SelectLinje(Word lNr) = 0;
    // Selects from column lPos of line lNr to the end of that line; a line beyond the text is
    // taken as the last line.
    virtual void SelectLinPos(Word lNr, Word lPos) = 0;
    // Gives the text the keyboard focus, so the user sees the selection at once.
    virtual void TagFokus() = 0;
    // The text changed since the runner last parsed it; TekstLaest clears that.
    virtual bool TekstAendret() const = 0;
    virtual void TekstLaest() = 0;
};
