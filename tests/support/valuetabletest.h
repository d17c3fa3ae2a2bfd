#pragma once

// A real value table (ttbEnkel) in the test pane and window, over a stand-in document whose name
// lookups search the table's rows: the ways into a table (tabletest.h), clicks at a cell's
// middle, and a cell read back as the editor gets it, with its value in SI units.

#include <QTest>

#include <vector>

#include "datamodel/valuerow.h"
#include "support/standin_document.h"
#include "support/tabletest.h"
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

class tVaerdiTabelTest : public tTabelTest<ttbEnkel, tTabelDokument> {
protected:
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
};
