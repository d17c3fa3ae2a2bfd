/*
 * Asks a three-way question and keeps the answer in the QDialog result code, which Svar translates
 * to a tGemSvar. Ja and Nej end the dialog with codes of their own, while Fortryd goes through
 * reject, so Svar has an answer to give only once the dialog has ended.
 */
#include "shell/canclose.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDCanClose::TDCanClose(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Gemme dialog"));
    Label1 = new QLabel(QStringLiteral("Projektet er ikke gemt. Vil du gemme?"), this);
    ButtonJa = new QPushButton(QStringLiteral("&Ja"), this);
    ButtonNej = new QPushButton(QStringLiteral("&Nej"), this);
    ButtonFortryd = new QPushButton(QStringLiteral("&Fortryd"), this);
    ButtonJa->setDefault(true);
    connect(ButtonJa, &QPushButton::clicked, this, [this] { done(ResultJa); });
    connect(ButtonNej, &QPushButton::clicked, this, [this] { done(ResultNej); });
    connect(ButtonFortryd, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonJa);
    buttons->addWidget(ButtonNej);
    buttons->addWidget(ButtonFortryd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 1);
    layout->addLayout(buttons);
}

tGemSvar TDCanClose::Svar() const
{
    // reject leaves QDialog::Rejected, which is 0 and matches neither code; Nej is 2, so it cannot
    // be taken for a cancel.
    switch (result()) {
    case ResultJa:
        return tGemSvar::Ja;
    case ResultNej:
        return tGemSvar::Nej;
    default:  // Fortryd, Escape and the close box (all reject)
        return tGemSvar::Fortryd;
    }
}

QString TDCanClose::Quest() const
{
    return Label1->text();
}

void TDCanClose::SetQuest(const QString& s)
{
    Label1->setText(s);
}
