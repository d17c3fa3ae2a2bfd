/*
 * Builds the two table menus once, with their items bound to nothing, so a table can attach its
 * own commands at each opening. Frigoer clears the earlier bindings through the list each menu
 * gives of its items, and so has to run before new ones are made.
 */
#include "tables/tablepopups.h"

#include <QAction>

tTabelPopup::tTabelPopup(QWidget* parent)
    : QMenu(parent)
{
}

void tTabelPopup::Frigoer()
{
    // With no receiver named, disconnect drops the bindings of whichever table made them. Qt
    // connections add up, so without this one click would also run the commands of earlier
    // bindings.
    for (QAction* a : Kommandoer())
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
}

tValPopup::tValPopup(QWidget* parent)
    : tTabelPopup(parent)
{
    // The menu owns the actions addAction makes, so these pointers are valid as long as it lives.
    MIValHoved = addAction(QStringLiteral("Tabelhoved..."));
    MITalF = addAction(QStringLiteral("Talformat..."));
    addSeparator();
    MIValCut = addAction(QStringLiteral("Klip"));
    MIValCopy = addAction(QStringLiteral("Kopier"));
    MIValPaste = addAction(QStringLiteral("Sæt ind"));
    MIValDelete = addAction(QStringLiteral("Slet"));
    addSeparator();
    MIValRedEx = addAction(QStringLiteral("Rediger+"));
    addSeparator();
    MIValSnap = addAction(QStringLiteral("Billede"));
}

QList<QAction*> tValPopup::Kommandoer() const
{
    // Separators are left out, as they carry no command. An item added to the menu must be added
    // here too, or Frigoer leaves its old bindings in place.
    return {MIValHoved, MITalF, MIValCut, MIValCopy, MIValPaste, MIValDelete, MIValRedEx, MIValSnap};
}

tSolPopup::tSolPopup(QWidget* parent)
    : tTabelPopup(parent)
{
    MISHoved = addAction(QStringLiteral("Tabelhoved..."));
    MISTalF = addAction(QStringLiteral("Talformat..."));
    MISColW = addAction(QStringLiteral("Kolonne bredde..."));
    addSeparator();
    MISSort = addAction(QStringLiteral("Sorter ..."));
    addSeparator();
    MISolCut = addAction(QStringLiteral("Klip"));
    MISolCopy = addAction(QStringLiteral("Kopier"));
    MISolPaste = addAction(QStringLiteral("Sæt ind"));
    MISolDelete = addAction(QStringLiteral("Slet"));
    addSeparator();
    MISolRedEx = addAction(QStringLiteral("Rediger+"));
    addSeparator();
    MISjlSnap = addAction(QStringLiteral("Billede"));
}

QList<QAction*> tSolPopup::Kommandoer() const
{
    // The same holds here: this list has to follow the constructor above.
    return {MISHoved, MISTalF,     MISColW,    MISSort,   MISolCut,
            MISolCopy, MISolPaste, MISolDelete, MISolRedEx, MISjlSnap};
}
