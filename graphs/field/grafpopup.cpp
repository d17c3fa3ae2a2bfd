/*
 * Builds the popup menu shared by the graph fields and supplies the default dialog commands. The
 * constructor creates the items in display order and connects nothing; a field makes the
 * connections when it opens the menu. Kommandoer is the list that Frigoer works from, so an item
 * added to the menu must be added there too, or its old bindings survive.
 */
#include "graphs/field/grafpopup.h"

#include "graphs/field/tgraf.h"

#include <QAction>

tGrafKommandoer StandardGrafKommandoer()
{
    tGrafKommandoer k;
    k.Koordinatakser = [](tTGraf& g, tAkseStartFelt felt) { g.KoordinatakseClick(felt); };
    k.Graftekster = [](tTGraf& g, Word startRaekke) { g.GrafTxtClick(startRaekke); };
    return k;
}

tGrafKommandoer GrafKommandoer = StandardGrafKommandoer();

tGrafPopup::tGrafPopup(QWidget* parent) : QMenu(parent)
{
    MIGrafVar = addAction(QStringLiteral("Grafvariable"));
    MIKoord = addAction(QStringLiteral("Koordinatakser"));
    MIGrfTxt = addAction(QStringLiteral("Graftekster"));
    MIAuto = addMenu(QStringLiteral("Automatisk områdevalg"));
    MIBegge = MIAuto->addAction(QStringLiteral("Begge akser"));
    MILodret = MIAuto->addAction(QStringLiteral("Lodret"));
    MIVandret = MIAuto->addAction(QStringLiteral("Vandret"));
    addSeparator();
    MIGemGrf = addAction(QStringLiteral("Bevar valgte graf"));
    MISletGrf = addAction(QStringLiteral("Slet valgte graf"));
    MISltAll = addAction(QStringLiteral("Slet alle gemte grafer"));
    addSeparator();
    MIRegres = addAction(QStringLiteral("Regression"));
    MISproGrf = addAction(QStringLiteral("Spor valgte graf"));
    MIZoom = addAction(QStringLiteral("Zoom"));
    addSeparator();
    MIGrfSnap = addAction(QStringLiteral("Billede"));
}

QList<QAction*> tGrafPopup::Kommandoer() const
{
    return {MIGrafVar, MIKoord,   MIGrfTxt, MIBegge,   MILodret, MIVandret, MIGemGrf,
            MISletGrf, MISltAll, MIRegres, MISproGrf, MIZoom,   MIGrfSnap};
}

void tGrafPopup::Frigoer()
{
    // Null receiver and method match every connection of triggered. Without this step a second
    // binding would add to the first, and one click would run both.
    for (QAction* a : Kommandoer())
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
}
