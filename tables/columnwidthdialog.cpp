/*
 * Builds the two width boxes and converts at the border: pixels become whole characters when set
 * and pixels again when read. A width that is no multiple of CharWidth therefore comes back
 * smaller even if the user changes nothing: with a CharWidth of 8, 83 pixels show as 10 and return
 * as 80.
 */
#include "tables/columnwidthdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "tables/tabledialogparts.h"

TDSjlBredde::TDSjlBredde(QWidget* owner)
    : QDialog(owner, FastDialog())
{
    setWindowTitle(QStringLiteral("Søjlebredde"));
    Label1 = new QLabel(QStringLiteral("Angiv søjlebredde for valgt(e) søjle(r)"), this);
    // The selected columns may be given width 0, which the default width below may not.
    SpinBox1 = NyBreddeBoks(this, 0, 2);
    Label2 = new QLabel(QStringLiteral("Angiv default søjlebredde "), this);
    SpinBox2 = NyBreddeBoks(this, 2, 2);
    Label1->setBuddy(SpinBox1);
    Label2->setBuddy(SpinBox2);
    Button1 = NyAnnullerKnap(this, QStringLiteral("Annuller"));
    Button2 = NyOkKnap(this, QStringLiteral("Ok"));

    auto* felter = new QGridLayout;
    felter->addWidget(Label1, 0, 0);
    felter->addWidget(SpinBox1, 0, 1);
    felter->addWidget(Label2, 1, 0);
    felter->addWidget(SpinBox2, 1, 1);
    auto* lag = new QVBoxLayout(this);
    lag->addLayout(felter);
    lag->addLayout(KnapRaekke(Button1, Button2));
}

Integer TDSjlBredde::Width() const
{
    return BoksPixel(SpinBox1);
}

void TDSjlBredde::SetWidth(Integer px)
{
    SaetBoksPixel(SpinBox1, px);
}

Integer TDSjlBredde::DefWidth() const
{
    return BoksPixel(SpinBox2);
}

void TDSjlBredde::SetDefWidth(Integer px)
{
    SaetBoksPixel(SpinBox2, px);
}
