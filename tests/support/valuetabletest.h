#pragma once

// A real value table (ttbEnkel) in the test pane and window, over a stand-in document whose name
// lookups search the table's rows, with the user's ways into it: keys to whatever holds the
// focus, typing, clicks at a cell's middle, and reading a cell back as the editor would get it.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/valuerow.h"
#include "editing/displaymetrics.h"
#include "support/standin_document.h"
#include "support/testgrid.h"
#include "tables/valuetable.h"

// A document whose value-table rows are those of the tables it is given.
class tTabelDokument : public tStandInDokument {
public:
    ~tTabelDokument() override { Luk(); }

    bool FindEv(const QString& MR, top_datt*& aVar) override
    {
        for (ttbEnkel* t : Tabeller)
            if (tEVTDatFelt* r = t->FindName(MR)) {
                aVar = r;
                return true;
            }
        aVar = nullptr;
        return false;
    }

    std::vector<ttbEnkel*> Tabeller;
};

// The columns of a new table.
constexpr Integer KNavn = 1;
constexpr Integer KUdtryk = 2;
constexpr Integer KVaerdi = 3;
constexpr Integer KUsik = 4;
constexpr Integer KEnhed = 5;
constexpr Integer KTekst = 6;

class tVaerdiTabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        V = std::make_unique<tTestVindue>();
        Tegnbredde = CharWidth;  // the widths of a new table are whole characters of this
        T = new ttbEnkel(V->Rude);
        V->Rude->SetTable(T);
        Doc.Tabeller.push_back(T);
        V->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(V.get()));
        T->setFocus();
        ASSERT_TRUE(T->IsActive);
    }

    void TearDown() override
    {
        V.reset();  // the table and its rows go while the document is whole
        Doc.Tabeller.clear();
    }

    QWidget* Fokus() const { return QApplication::focusWidget(); }
    tFlyEdit* Ed() const { return V->Edit; }
    bool Redigerer() const { return T->IsEditing && Ed()->isVisible() && Ed()->hasFocus(); }
    void Tast(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Fokus(), k, m); }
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
    QString Tekst(Integer row, Integer col)
    {
        QString s;
        T->GetDataOk({row, col}, s, 16);
        return s;
    }
    double SI(Word row)
    {
        tValiditet v;
        double x = 0;
        return T->GetTalOk(row, v, x) ? x : -1e300;
    }
    // The middle of a cell; of a row label for column 0, of a header caption for row 0.
    QPoint Midt(tCell c)
    {
        QRect r;
        T->CellRect(c, r);
        const int x = c.col == 0 ? T->ColWidths[0] / 2 : r.center().x();
        const int y = c.row == 0 ? T->BotHeight / 2 : r.center().y();
        return QPoint(x, y);
    }
    void Klik(tCell c, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(T, Qt::LeftButton, m, Midt(c)); }
    // The x of the grid line right of a column.
    Integer Hoejrekant(Integer col)
    {
        Integer x1, x2;
        T->ColExtent(col, x1, x2);
        return x2 - 1;
    }

    tTabelDokument Doc;
    std::unique_ptr<tTestVindue> V;
    ttbEnkel* T = nullptr;
    Integer Tegnbredde = 0;
};
