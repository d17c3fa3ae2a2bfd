/*
 * Builds a yes-or-no question whose answer is the QDialog result: Ja gives Accepted, Nej gives
 * Rejected. The text set by the constructor stands until SetQuest replaces it.
 */
#include "shell/askok.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFAskOk::TFAskOk(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Bekræft"));
    resize(379, 162);
    Label1 = new QLabel(QStringLiteral("Vil du lukke feltet permanent?"), this);
    Label1->setWordWrap(true);
    Button1 = new QPushButton(QStringLiteral("&Ja"), this);
    Button2 = new QPushButton(QStringLiteral("&Nej"), this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    // The stretch gives spare height to the wrapped question, so the buttons stay at the bottom
    // edge.
    layout->addWidget(Label1, 1);
    layout->addLayout(buttons);
}

QString TFAskOk::Quest() const
{
    return Label1->text();
}

void TFAskOk::SetQuest(const QString& s)
{
    Label1->setText(s);
}
