#pragma once

// The column table in a stand-in pane and window, over a stand-in document whose name lookups
// search the columns of the tables it is given.

#include <QStringList>
#include <QWheelEvent>

#include "editing/displaymetrics.h"
#include "support/standin_document.h"
#include "support/tabletest.h"
#include "tables/columntable.h"

// A document whose table columns are those of the tables it is given.
class tSoejleDokument : public tStandInDokument {
public:
    ~tSoejleDokument() override { Luk(); }

    bool FindSojle(const QString& MR, top_datt*& aVar) override
    {
        for (ttbSoejle* t : Tabeller)
            if (tSjlDatFelt* s = t->FindName(MR)) {
                aVar = s;
                return true;
            }
        aVar = nullptr;
        return false;
    }

    std::vector<ttbSoejle*> Tabeller;
};

// The header rows of a new table.
constexpr Integer RTekst = -5;
constexpr Integer RNavn = -4;
constexpr Integer REnhed = -3;
constexpr Integer RUdtryk = -2;
constexpr Integer RUsik = -1;

class SoejleTabel : public tTabelTest<ttbSoejle, tSoejleDokument> {
protected:
    // What the cell shows in its column's width.
    QString Vist(Integer row, Integer col)
    {
        QString s;
        T->GetDataOk({row, col}, s, Word((T->ColWidth(col) - 3) / CharWidth));
        return s;
    }
    QStringList Raekker(Integer col, Integer fra, Integer til)
    {
        QStringList l;
        for (Integer r = fra; r <= til; ++r)
            l << Vist(r, col);
        return l;
    }
    QPoint Midt(tCell c)
    {
        QRect r;
        T->CellRect(c, r);
        return r.center();
    }
    void Hjul(int delta)
    {
        const QPointF p(T->ScrLeft + 20, T->ScrNTop + 20);
        QWheelEvent e(p, T->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(T, &e);
    }

};
