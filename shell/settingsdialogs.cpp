/*
 * Builds the small settings dialogs and moves their values in and out. The number dialogs share
 * tTalDialog, which lays out a label, a bounded spin box and the buttons, and differ in their
 * texts and range; TDTildestop adds a text field to that layout. Values are set before the dialog
 * runs and read afterwards straight from the widgets, so edits are still there after a cancel and
 * the caller must check the dialog's result before using them.
 */
#include "shell/settingsdialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editing/speclineedit.h"

// True for an empty text too. Only the plain space counts as blank, so a tab gives false.
bool ErBlank(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

namespace {

// "OK" (default) and the cancel button, wired to the dialog's results.
QDialogButtonBox* Knapper(QDialog* d, const QString& ok, const QString& annuller,
                          QPushButton*& okKnap, QPushButton*& annullerKnap)
{
    // The box and its buttons belong to the dialog d, which frees them; okKnap and annullerKnap
    // only hand the pointers back to the caller's fields.
    auto* box = new QDialogButtonBox(d);
    okKnap = box->addButton(ok, QDialogButtonBox::AcceptRole);
    annullerKnap = box->addButton(annuller, QDialogButtonBox::RejectRole);
    okKnap->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

}  // namespace

tTalDialog::tTalDialog(QWidget* owner, const QString& caption, const QString& label, int lo,
                       int hi)
    : QDialog(owner)
{
    setWindowTitle(caption);
    Label1 = new QLabel(label, this);
    NumberBox1 = new QSpinBox(this);
    NumberBox1->setRange(lo, hi);
    FLayout = new QVBoxLayout(this);
    FLayout->addWidget(Label1);
    FLayout->addWidget(NumberBox1);
    FLayout->addStretch();
    FLayout->addWidget(Knapper(this, QStringLiteral("OK"), QStringLiteral("Annuller"), ButtonOk,
                               ButtonAnnuller));
}

Word tTalDialog::Tal() const
{
    // The cast keeps the value as long as lo and hi fit a Word; the dialogs here go no higher than
    // 16000.
    return static_cast<Word>(NumberBox1->value());
}

// A value outside the range is not kept: after SetTal(30) on a TDFontSize, Tal returns 24.
void tTalDialog::SetTal(Word v)
{
    NumberBox1->setValue(v);  // held to the box's range
}

TDFontSize::TDFontSize(QWidget* owner)
    : tTalDialog(owner, QStringLiteral("Fontstørrelse"), QStringLiteral("Fontstørrelse"), 14, 24)
{
}

TDStopLokke::TDStopLokke(QWidget* owner)
    : tTalDialog(owner, QStringLiteral("Stop Løkke"),
                 QStringLiteral("Angiv maksimalt antal løkkegennemløb"), 1, 16000)
{
}

TDTildestop::TDTildestop(QWidget* owner)
    : tTalDialog(owner, QStringLiteral("Iteration i søjler"),
                 QStringLiteral("Angiv det maksimale antal iterationer i søjleformler"), 1, 16000)
{
    Label2 = new QLabel(QStringLiteral("Angiv evt. en stopbetingelse"), this);
    Edit1 = new tSpecLineEdit(this);
    Edit1->setMinimumWidth(320);
    // The base layout holds the label at 0, the number box at 1, the stretch at 2 and the buttons
    // at 3. Inserting at 2 and then 3 puts both new widgets under the number box and pushes the
    // stretch and buttons down.
    FLayout->insertWidget(2, Label2);
    FLayout->insertWidget(3, Edit1);
}

QString TDTildestop::TildeUdtryk() const
{
    return Edit1->text();
}

void TDTildestop::SetTildeUdtryk(const QString& s)
{
    Edit1->setText(s);
}

TFDTitler::TFDTitler(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Titler"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Vælg nye titler på den aktuelle side"), this));
    auto* felter = new QFormLayout;
    EdSide = new tSpecLineEdit(this);
    EdSide->setMinimumWidth(260);
    felter->addRow(QStringLiteral("Side "), EdSide);
    for (int i = 0; i < 4; ++i) {
        EdFelt[i] = new tSpecLineEdit(this);
        felter->addRow(QStringLiteral("Felt%1").arg(i + 1), EdFelt[i]);
    }
    layout->addLayout(felter);
    layout->addWidget(Knapper(this, QStringLiteral("OK"), QStringLiteral("Annuler"), ButtonOk,
                              ButtonAnnuller));
}

// Both arrays must have four entries, where index 0 belongs to the row Felt1. A disabled field
// still gets its text.
void TFDTitler::SetTitler(const QString& sidenavn, const QString titler[4], const bool enable[4])
{
    EdSide->setText(sidenavn);
    EdSide->setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        EdFelt[i]->setText(titler[i]);
        EdFelt[i]->setEnabled(enable[i]);
    }
}

void TFDTitler::GetTitler(QString& sidenavn, QString titler[4]) const
{
    sidenavn = EdSide->text();
    // Disabled fields are read as well, so their titles come back as SetTitler put them in.
    for (int i = 0; i < 4; ++i)
        titler[i] = EdFelt[i]->text();
}
