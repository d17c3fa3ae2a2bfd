#pragma once

// The popup menus of the two kinds of table. The main window owns one menu of each kind; a table
// binds the items to its own commands each time it opens the menu, with itself as the
// connections' context, so that no command reaches a table that has gone since, and sets the
// enabled state of "Sæt ind" from the clipboard.

#include <QList>
#include <QMenu>

class QAction;

class tTabelPopup : public QMenu {
    Q_OBJECT

public:
    // Every command item, in menu order.
    virtual QList<QAction*> Kommandoer() const = 0;
    // Drops every binding of the command items.
    void Frigoer();

protected:
    explicit tTabelPopup(QWidget* parent);
};

// The value tables' menu (PopMenuVal).
class tValPopup : public tTabelPopup {
    Q_OBJECT

public:
    explicit tValPopup(QWidget* parent = nullptr);

    QAction* MIValHoved;   // "Tabelhoved..."
    QAction* MITalF;       // "Talformat..."
    QAction* MIValCut;     // "Klip"
    QAction* MIValCopy;    // "Kopier"
    QAction* MIValPaste;   // "Sæt ind", enabled while the clipboard holds text
    QAction* MIValDelete;  // "Slet"
    QAction* MIValRedEx;   // "Rediger+"
    QAction* MIValSnap;    // "Billede"

    QList<QAction*> Kommandoer() const override;
};

// The column tables' menu (PopMenuSol).
class tSolPopup : public tTabelPopup {
    Q_OBJECT

public:
    explicit tSolPopup(QWidget* parent = nullptr);

    QAction* MISHoved;     // "Tabelhoved..."
    QAction* MISTalF;      // "Talformat..."
    QAction* MISColW;      // "Kolonne bredde..."
    QAction* MISSort;      // "Sorter ..."
    QAction* MISolCut;     // "Klip"
    QAction* MISolCopy;    // "Kopier"
    QAction* MISolPaste;   // "Sæt ind", enabled while the clipboard holds text
    QAction* MISolDelete;  // "Slet"
    QAction* MISolRedEx;   // "Rediger+"
    QAction* MISjlSnap;    // "Billede"

    QList<QAction*> Kommandoer() const override;
};
