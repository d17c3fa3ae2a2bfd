#pragma once

// A real table of class Tabel in the test pane and window, over a document of class Dokument
// whose name lookups search the tables in its Tabeller, with the user's ways into it: keys to
// whatever holds the focus, typing character by character, and a cell text typed and ended with
// Return. The table and its objects go while the document is whole.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "editing/displaymetrics.h"
#include "support/testgrid.h"

// The cell is (row, col).
inline bool Er(const tCell& a, Integer row, Integer col)
{
    return a.row == row && a.col == col;
}

template <class Tabel, class Dokument>
class tTabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        V = std::make_unique<tTestVindue>();
        Tegnbredde = CharWidth;  // the widths of a new table are whole characters of this
        T = new Tabel(V->Rude);
        V->Rude->SetTable(T);
        Doc.Tabeller.push_back(T);
        V->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(V.get()));
        T->setFocus();
        ASSERT_TRUE(T->IsActive);
    }

    void TearDown() override
    {
        V.reset();
        Doc.Tabeller.clear();
    }

    QWidget* Fokus() const { return QApplication::focusWidget(); }
    tFlyEdit* Ed() const { return V->Edit; }
    bool Redigerer() const { return T->IsEditing && Ed()->isVisible() && Ed()->hasFocus(); }
    void Tast(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Fokus(), k, m); }
    // Each character goes to whatever holds the focus then (the first opens the editor).
    void Skriv(const QString& s)
    {
        for (QChar c : s)
            QTest::keyClicks(Fokus(), QString(c));
    }
    void GaaTil(Integer row, Integer col)
    {
        T->CurCell = {row, col};
        T->NewSelection(T->CurCell, slCell);
    }
    // Types s into a cell and ends with Return, as the user does.
    void Indtast(Integer row, Integer col, const QString& s)
    {
        GaaTil(row, col);
        Skriv(s);
        Tast(Qt::Key_Return);
    }

    Dokument Doc;
    std::unique_ptr<tTestVindue> V;
    Tabel* T = nullptr;
    Integer Tegnbredde = 0;
};
