/*
 * Builds the sort dialog from a label, a check box and two buttons that end it themselves; the
 * chosen direction stays readable in CheckBox1 afterwards.
 */
#include "tables/sortdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "tables/tabledialogparts.h"

TDSort::TDSort(QWidget* owner)
    : QDialog(owner, FastDialog())
{
    setWindowTitle(QStringLiteral("Sorter søjle"));
    Label1 = new QLabel(QStringLiteral("Sorter den aktuelle søjle"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Voksende"), this);
    CheckBox1->setChecked(true);
    Button1 = NyAnnullerKnap(this, QStringLiteral("Annuller"));
    Button2 = NyOkKnap(this, QStringLiteral("OK"));

    auto* lag = new QVBoxLayout(this);
    lag->addWidget(Label1);
    lag->addWidget(CheckBox1);
    // Cancel is passed first and so stands left of OK.
    lag->addLayout(KnapRaekke(Button1, Button2));
}
