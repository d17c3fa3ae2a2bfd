/*
 * Registers a handler that opens its box over the window active when the message arrives and
 * blocks until it is dismissed.
 */
#include "shell/beskedbox.h"

#include <QApplication>
#include <QMessageBox>

#include "engine/text/besked.h"

void InstallBeskedBox()
{
    SetBeskedHandler([](const QString& s) {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QStringLiteral("Qemo3"));
        box.setText(s);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    });
}
