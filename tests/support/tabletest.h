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

// A selection of one record and the rectangle the table must give it.
struct tPostTilfaelde {
    const char* hvad;
    tSelTyp typ;
    tCell c1, c2;
    QRect rect;
};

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
    // A cell's rectangle as the table computes it (grid lines included), empty off screen.
    QRect Celle(tCell c)
    {
        QRect r;
        T->CellRect(c, r);
        return r;
    }
    // The rectangle the table computes for a selection of one record of kind typ from c1 to c2.
    QRect PostRect(tSelTyp typ, tCell c1, tCell c2)
    {
        tSelRec rec;
        rec.SelTyp = typ;
        rec.Cell1 = c1;
        rec.Cell2 = c2;
        T->Selection.assign(1, rec);
        T->DoInvalidate();
        T->Dovalidate();
        return T->Selection[0].TheRect;
    }
    // Each case alone is the selection: it gets its rectangle and is drawn as the one record.
    template <size_t N>
    void TjekPoster(const tPostTilfaelde (&poster)[N])
    {
        for (const tPostTilfaelde& p : poster) {
            EXPECT_EQ(PostRect(p.typ, p.c1, p.c2), p.rect) << p.hvad;
            EXPECT_EQ(T->SelStruct, slSimple) << p.hvad;
        }
    }
    // Scrolls the cell into view as the table does to show it, or to edit it, from the scroll
    // position the caller set (the selection's rectangles made current for it first).
    void RulTil(tCell c, bool tilRedigering)
    {
        T->DoInvalidate();
        T->Dovalidate();
        if (tilRedigering)
            T->ScrollCellForEdit(c);
        else
            T->ScrollCellVisible(c);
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
