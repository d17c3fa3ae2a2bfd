/*
 * Makes the shared pieces of the table dialogs: window flags, width boxes and end buttons. Widths
 * are shown in characters but kept in pixels, and CharWidth converts between them in both
 * directions.
 */
#include "tables/tabledialogparts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include "editing/displaymetrics.h"

Qt::WindowFlags FastDialog()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

QSpinBox* NyBreddeBoks(QWidget* parent, int min, int value)
{
    auto* b = new QSpinBox(parent);
    b->setRange(min, MaxTegnBredde);
    // The spin box moves a value outside min..MaxTegnBredde to the nearer end.
    b->setValue(value);
    return b;
}

Integer BoksPixel(const QSpinBox* b)
{
    return Integer(b->value()) * CharWidth;
}

void SaetBoksPixel(QSpinBox* b, Integer px)
{
    // Testing CharWidth for 0 first avoids a division by zero. With CharWidth 8, 20 pixels show as
    // 2 and read back as 16, so the round trip loses the remainder.
    b->setValue(CharWidth == 0 || px < CharWidth ? 0 : int(px / CharWidth));
}

QPushButton* NyOkKnap(QDialog* d, const QString& tekst)
{
    auto* k = new QPushButton(tekst, d);
    k->setDefault(true);
    QObject::connect(k, &QPushButton::clicked, d, &QDialog::accept);
    return k;
}

QPushButton* NyAnnullerKnap(QDialog* d, const QString& tekst)
{
    auto* k = new QPushButton(tekst, d);
    // Otherwise this button would become the default one when focused, and Enter would cancel.
    k->setAutoDefault(false);
    QObject::connect(k, &QPushButton::clicked, d, &QDialog::reject);
    return k;
}

QHBoxLayout* KnapRaekke(QPushButton* a, QPushButton* b)
{
    auto* r = new QHBoxLayout;
    r->addStretch();
    r->addWidget(a);
    r->addWidget(b);
    return r;
}
