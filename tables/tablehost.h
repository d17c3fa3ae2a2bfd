#pragma once

// What a table needs of the window around it. The tables do not link the shell: the pane that
// holds a table and the main window implement these two interfaces, and tests put small
// stand-ins in their place.

#include <QString>
#include <QtGlobal>

#include "engine/basetypes.h"

class QWidget;
class tFlyEdit;
class tSolPopup;
class tValPopup;

// The pane that holds a table: its visibility, its header colour while the table has the focus,
// and the two scroll bars it lends the table. Values of the bars are percentages (0..100). When
// the user moves a bar, the pane calls the table's UseScrl.
class tTabelRude {
public:
    virtual ~tTabelRude() = default;

    // The pane's page is the page of the active tab: only then does the table paint or ask for
    // a repaint.
    virtual bool ErSynlig() const = 0;
    // The table got or lost the focus (the title turns blue or black again).
    virtual void MyOnEnter() = 0;
    virtual void MyOnExit() = 0;
    // The lengths of the two bars, in pixels.
    virtual void SetScrolls(qreal horizW, qreal vertH) = 0;
    virtual void ShowScroll(bool isHoriz, bool onOff) = 0;
    virtual void SetScrllVal(bool isHoriz, qreal aVal, qreal aViewPortSize) = 0;
    virtual void GetScrllVal(bool isHoriz, qreal& aVal, qreal& aViewPortSize,
                             bool& isVisible) const = 0;
    // The pane's title, as its header shows it.
    virtual QString Titel() const { return QString(); }
};

// The main window as the tables see it.
class tTabelVaert {
public:
    virtual ~tTabelVaert() = default;

    // The one in-place cell editor that every table borrows; a child of the main window.
    virtual tFlyEdit* TabEdit() = 0;
    // Shows the text of error number errnr in red in the third status field; 0 clears it.
    virtual void SetFejlNr(Word errnr) = 0;
    // Shows s in black in the third status field.
    virtual void VisStatus3(const QString& s) = 0;
    // What the third status field shows now, whoever wrote it.
    virtual QString Status3Tekst() const = 0;
    // The document changed since it was last saved.
    virtual void SetGlobalModified() = 0;
    // Queues a table for a repaint by the paint timer, or takes it out of the queue.
    virtual void toPaintList(QWidget* aRect) = 0;
    virtual void RemoveFromPaintList(QWidget* aRect) = 0;
    // The one popup menu of the value tables and the one of the column tables, which a table
    // binds to itself each time it opens it; nullptr where the window has none.
    virtual tValPopup* ValPopup() { return nullptr; }
    virtual tSolPopup* SolPopup() { return nullptr; }
};

// The main window while it exists (it sets and clears this itself); nullptr otherwise.
extern tTabelVaert* TabelVaert;
