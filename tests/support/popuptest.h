#pragma once

// The table popups as a test sees them: the menu's texts in order, and the menu opened by a
// table's tools-button handler with text on the clipboard.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "tables/tablepopups.h"
#include "tables/tbbasis.h"

// The menu's texts in order, a separator as "-".
inline QStringList MenuPunkter(const QMenu* m)
{
    QStringList l;
    for (const QAction* a : m->actions())
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

// With text on the clipboard the menu opens 150 pixels left of the table's right edge and 15
// below its top, every command enabled; it is closed again.
inline void TjekAabnetMedTekst(TtbBasis* t, tTabelPopup* m)
{
    QGuiApplication::clipboard()->setText("1");
    t->MySpeedClick();
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(m->pos(), t->mapToGlobal(QPoint(t->width() - 150, 15)));
    for (const QAction* a : m->Kommandoer())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    m->hide();
}
