/*
 * Replaces the clipboard's content with the text, through Qt's application-wide clipboard object.
 */
#include "graphs/dialogs/fitclip.h"

#include <QClipboard>
#include <QGuiApplication>

void FitTekstTilClipboard(const QString& tekst)
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(tekst);
}
