#pragma once

// What a table needs of the window around it. The tables do not link the shell: the pane that
// holds a table (editing/rude.h) and the main window implement these two interfaces, and tests
// put small stand-ins in their place.

#include <QString>
#include <QtGlobal>

#include "editing/fieldhost.h"
#include "editing/rude.h"
#include "engine/basetypes.h"

class QWidget;
class tFlyEdit;
class tSolPopup;
class tValPopup;

// The main window as the tables see it: beside the repaint queue and the modified mark that
// every field uses (tFeltVaert), the cell editor, the third status field and the table popups.
class tTabelVaert : public virtual tFeltVaert {
public:
    // The one in-place cell editor that every table borrows; a child of the main window.
    virtual tFlyEdit* TabEdit() = 0;
    // Shows the text of error number errnr in red in the third status field; 0 clears it.
    virtual void SetFejlNr(Word errnr) = 0;
    // Shows s in black in the third status field.
    virtual void VisStatus3(const QString& s) = 0;
    // What the third status field shows now, whoever wrote it.
    virtual QString Status3Tekst() const = 0;
    // The one popup menu of the value tables and the one of the column tables, which a table
    // binds to itself each time it opens it; nullptr where the window has none.
    virtual tValPopup* ValPopup() { return nullptr; }
    virtual tSolPopup* SolPopup() { return nullptr; }
};

// The main window while it exists (it sets and clears this itself); nullptr otherwise.
extern tTabelVaert* TabelVaert;
