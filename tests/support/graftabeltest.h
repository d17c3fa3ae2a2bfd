#pragma once

// For the tests of the graph fields' table dialogs: a dialog of class D made and shown with fixed
// display metrics, key presses sent to its table or its cell editor, and typing that goes to
// whichever of the two takes it.

#include "editing/displaymetrics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

#include <memory>

template <class D>
class tGrafTabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CharWidth = 8;
        LineHeight = 22;
        FontSize = 14;
        MetricsValid = true;
        d = std::make_unique<D>(nullptr);
        d->show();
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d.get());
    }
    std::unique_ptr<D> d;

    QWidget* Tabel() { return d->RectTabel; }
    QWidget* Editor() { return d->TabEdit; }
    static void Tast(QWidget* w, int key, Qt::KeyboardModifiers m = {}, const QString& tekst = QString())
    {
        QKeyEvent tryk(QEvent::KeyPress, key, m, tekst);
        QApplication::sendEvent(w, &tryk);
    }
    // Each character as a key press, to the editor while it is open, else to the table.
    void Skriv(const char* tekst)
    {
        for (const char* c = tekst; *c != 0; ++c) {
            QWidget* w = d->IsEditing ? static_cast<QWidget*>(d->TabEdit) : Tabel();
            Tast(w, QChar(*c).toUpper().unicode(), {}, QString(QChar(*c)));
        }
    }
};

// At every font size "Skriftstørrelse ..." offers (14 to 24, the display metrics measured at it)
// a dialog of class D is shown: each of its three headings, measured in the table's font at that
// size, fits the header cell it is centred in, and every control beside the table stands right of
// it and inside the form. At the default size the form keeps its own size.
template <class D>
void OverskrifterPasserVedHverStoerrelse(const QStringList& overskrifter, QSize standard)
{
    const Word gammel = FontSize;
    for (Word px = 14; px <= 24; ++px) {
        FontSize = px;
        MaalMetrik(QApplication::font());
        D d(nullptr);
        d.show();
        QFont f = d.RectTabel->font();
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        for (Integer c = 1; c <= 3; ++c) {
            QRect r = d.CelleRect(0, c);
            if (c == 1)
                r.setLeft(d.Fwbot + 1);  // as the heading is painted
            EXPECT_LE(fm.horizontalAdvance(overskrifter[c - 1]), r.width())
                << overskrifter[c - 1].toStdString() << " at size " << px;
        }
        for (QObject* o : d.children())
            if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && w != d.Panel1 && !w->isHidden()) {
                EXPECT_GT(w->x(), d.Panel1->geometry().right()) << w->metaObject()->className() << " at size " << px;
                EXPECT_TRUE(d.rect().contains(w->geometry())) << w->metaObject()->className() << " at size " << px;
            }
        if (px == 14) {
            EXPECT_EQ(d.size(), standard);
        }
    }
    FontSize = gammel;
    MaalMetrik(QApplication::font());
}
