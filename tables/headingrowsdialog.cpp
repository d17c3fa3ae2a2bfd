/*
 * Lays out one check box for each optional header row, above the two buttons. The boxes start
 * unchecked and nothing here reads or stores a row's state, so the caller sets them before running
 * the dialog and reads them afterwards.
 */
#include "tables/headingrowsdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "tables/tabledialogparts.h"

TDSjlHoved::TDSjlHoved(QWidget* owner)
    : QDialog(owner, FastDialog())
{
    setWindowTitle(QStringLiteral("Tabelhoved"));
    Label1 = new QLabel(QStringLiteral("Angiv, hvilke felter, der skal være synlige"), this);
    CBTekst = new QCheckBox(QStringLiteral("Tekst"), this);
    CBNavn = new QCheckBox(QStringLiteral("Navn"), this);
    CBEnhed = new QCheckBox(QStringLiteral("Enhed"), this);
    CBUdtryk = new QCheckBox(QStringLiteral("Udtryk"), this);
    CBUsik = new QCheckBox(QStringLiteral("Usikkerhed"), this);
    Button1 = NyAnnullerKnap(this, QStringLiteral("Annuller"));
    Button2 = NyOkKnap(this, QStringLiteral("Ok"));

    auto* lag = new QVBoxLayout(this);
    lag->addWidget(Label1);
    // Going through Bokse keeps the order on screen equal to the row order.
    for (QCheckBox* b : Bokse())
        lag->addWidget(b);
    lag->addLayout(KnapRaekke(Button1, Button2));
}
