/*
 * Builds the value table's width dialog and converts between its boxes and pixel widths. The
 * constructor sets five boxes in a row under their column names. Layout, reading and writing all
 * find a box by column number through the same lookup, so caption, box and width cannot drift
 * apart.
 */
#include "tables/valuecolumnsdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "tables/tabledialogparts.h"

TDValHoved::TDValHoved(QWidget* owner)
    : QDialog(owner, FastDialog())
{
    setWindowTitle(QStringLiteral("TabelHoved"));
    Label1 = new QLabel(QStringLiteral("Kolonne bredder i tegn"), this);
    SpinBox1 = NyBreddeBoks(this, 0, 0);
    SpinBox2 = NyBreddeBoks(this, 0, 0);
    SpinBox3 = NyBreddeBoks(this, 0, 0);
    SpinBox4 = NyBreddeBoks(this, 0, 0);
    SpinBox5 = NyBreddeBoks(this, 0, 0);
    ButtonOk = NyOkKnap(this, QStringLiteral("Ok"));
    ButtonAnnuller = NyAnnullerKnap(this, QStringLiteral("Annuller"));

    auto* felter = new QGridLayout;
    const char* navne[5] = {"Navn", "Udtryk", "Værdi", "Usik.", "Enhed"};
    // The boxes must exist before this loop. navne follows the order of Boks: navne[0] and Boks(1)
    // are both Navn.
    for (Integer col = 1; col <= 5; ++col) {
        auto* l = new QLabel(QString::fromUtf8(navne[col - 1]), this);
        l->setBuddy(Boks(col));
        felter->addWidget(l, 0, int(col - 1));
        felter->addWidget(Boks(col), 1, int(col - 1));
    }
    auto* lag = new QVBoxLayout(this);
    lag->addWidget(Label1);
    lag->addLayout(felter);
    lag->addLayout(KnapRaekke(ButtonOk, ButtonAnnuller));
}

QSpinBox* TDValHoved::Boks(Integer col) const
{
    switch (col) {
    case 1: return SpinBox1;
    case 2: return SpinBox2;
    case 3: return SpinBox3;
    case 4: return SpinBox4;
    case 5: return SpinBox5;
    // A column without a box ends here, so SetWidth leaves the dialog unchanged for it.
    default: return nullptr;
    }
}

Integer TDValHoved::GetWidth(Integer col) const
{
    const QSpinBox* b = Boks(col);
    return b != nullptr ? BoksPixel(b) : 0;
}

void TDValHoved::SetWidth(Integer col, Integer w)
{
    if (QSpinBox* b = Boks(col))
        SaetBoksPixel(b, w);
}
