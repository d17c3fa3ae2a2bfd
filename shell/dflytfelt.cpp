/*
 * Shows the candidate contents as rows of a list box and hands back the row picked. Fyld adds one
 * row for each entry in vector order, so the number from Valgt is also the index into the
 * tFlytListe passed to Fyld; that list must stay unchanged until the answer has been used.
 */
#include "shell/dflytfelt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void FlytListeTilfoej(tFlytListe& liste, Word kode, Word nr, const QString& tekst)
{
    liste.push_back({kode, nr, tekst});
}

TDFlytFelt::TDFlytFelt(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Flyt feltindhold"));
    resize(339, 378);
    Label1 = new QLabel(QStringLiteral("Vælg et indhold, der skal flyttes hertil"), this);
    ListBox1 = new QListWidget(this);
    Button1 = new QPushButton(QStringLiteral("Annuller"), this);
    Button2 = new QPushButton(QStringLiteral("Ok"), this);
    Button2->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button1);
    knapper->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(knapper);
}

void TDFlytFelt::Fyld(const tFlytListe& liste)
{
    ListBox1->clear();
    for (const tFlytEmne& e : liste)
        ListBox1->addItem(e.Tekst);
}

int TDFlytFelt::Valgt() const
{
    // A list can have a current row that is not selected, so both are tested before the row counts
    // as chosen.
    const QListWidgetItem* item = ListBox1->currentItem();
    return item != nullptr && item->isSelected() ? ListBox1->row(item) : -1;
}
