#pragma once

// For the tests of the graph fields' table dialogs: a dialog of class D made and shown with fixed
// display metrics, key presses sent to its table or its cell editor, and typing that goes to
// whichever of the two takes it.

#include "editing/displaymetrics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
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
