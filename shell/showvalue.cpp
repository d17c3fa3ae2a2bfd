/*
 * Shows an expression and its position above two buttons, and turns the way the dialog ends into a
 * result code that Fortsaet() reads. The texts live in the labels themselves, so the getters
 * return what is displayed, empty until set.
 */
#include "shell/showvalue.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDShowValue::TDShowValue(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Vis værdi"));
    auto* fixed = new QLabel(QStringLiteral("Værdien af udtrykket"), this);
    LabelUdtryk = new QLabel(this);
    LabelPosition = new QLabel(this);
    ButtonFortsaet = new QPushButton(QStringLiteral("Fortsæt"), this);
    ButtonStop = new QPushButton(QStringLiteral("STOP"), this);
    ButtonFortsaet->setDefault(true);
    connect(ButtonFortsaet, &QPushButton::clicked, this, &QDialog::accept);
    // done(Stoppet) ends with 2, distinct from Accepted (1) and Rejected (0), so a rejected dialog
    // still counts as continuing.
    connect(ButtonStop, &QPushButton::clicked, this, [this] { done(Stoppet); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonFortsaet);
    buttons->addWidget(ButtonStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fixed);
    layout->addWidget(LabelUdtryk);
    layout->addWidget(LabelPosition);
    layout->addLayout(buttons);
}

void TDShowValue::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Cancel)) {
        // Clicking the button keeps Escape and the mouse on one path; the return stops QDialog
        // from rejecting as well.
        ButtonStop->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

QString TDShowValue::Position() const
{
    return LabelPosition->text();
}

void TDShowValue::SetPosition(const QString& s)
{
    LabelPosition->setText(s);
}

QString TDShowValue::Udtryk() const
{
    return LabelUdtryk->text();
}

void TDShowValue::SetUdtryk(const QString& s)
{
    LabelUdtryk->setText(s);
}
