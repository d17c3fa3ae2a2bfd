#pragma once

// The popup menu of the graph fields. The main window owns the one menu; a graph field binds its
// items to its own commands each time it opens it, with itself as the connections' context, so
// that no command reaches a field that has gone since.
//
// The axes and graph-texts dialogs are reached through GrafKommandoer, so that a test can put
// its own commands in their place; an item whose command is not there is disabled.

#include "engine/basetypes.h"

#include <QMenu>

#include <functional>

class QAction;
class tTGraf;

class tGrafPopup : public QMenu {
    Q_OBJECT

public:
    explicit tGrafPopup(QWidget* parent = nullptr);

    QAction* MIGrafVar;   // "Grafvariable"
    QAction* MIKoord;     // "Koordinatakser"
    QAction* MIGrfTxt;    // "Graftekster"
    QMenu* MIAuto;        // "Automatisk områdevalg"
    QAction* MIBegge;     // "Begge akser"
    QAction* MILodret;    // "Lodret"
    QAction* MIVandret;   // "Vandret"
    QAction* MIGemGrf;    // "Bevar valgte graf"
    QAction* MISletGrf;   // "Slet valgte graf"
    QAction* MISltAll;    // "Slet alle gemte grafer"
    QAction* MIRegres;    // "Regression"
    QAction* MISproGrf;   // "Spor valgte graf"
    QAction* MIZoom;      // "Zoom"
    QAction* MIGrfSnap;   // "Billede"

    // Every command item (the submenu's three included), in menu order.
    QList<QAction*> Kommandoer() const;
    // Drops every binding of the command items.
    void Frigoer();
};

enum class tAkseStartFelt : Byte;  // graphs/dialogs/akserdialog.h

struct tGrafKommandoer {
    // The axes dialog of the field, its focus on the given field.
    std::function<void(tTGraf&, tAkseStartFelt)> Koordinatakser;
    // The graph-texts dialog of the field, its cursor on the given 1-based row.
    std::function<void(tTGraf&, Word)> Graftekster;
};

// The commands of the field's own dialogs; GrafKommandoer holds them from the start.
tGrafKommandoer StandardGrafKommandoer();
extern tGrafKommandoer GrafKommandoer;
