#pragma once

// The graph-field fixture with plotted graphs: on the default axes of the 500 x 340 field, values
// -10..10 map to x pixel 40 + 21.5 (x + 10) and y pixel 290 - 11.95 (y + 10); columns of the
// stand-in document are plotted against each other in a slot of the graph controller.

#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/geometry/markers.h"
#include "support/grafrude.h"
#include "support/standin_tables.h"

#include <QImage>

inline double PX(double x)
{
    return 40 + 21.5 * (x + 10);
}
inline double PY(double y)
{
    return 290 - 11.95 * (y + 10);
}

class tGrafKurveTest : public tGrafFeltTest {
protected:
    top_grfPlot* Kurve(const char* x, const char* y, Word pkt = 0, Word lin = tgl_t1, Word nr = 0)
    {
        graf->FGrafStyr->OpretNyGraf(nr, QString::fromUtf8(x), QString::fromUtf8(y), pkt, lin, 0xFF0000FF);
        return dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(nr));
    }
    Top_Soejll* Sjl(const char* navn, std::initializer_list<const char*> celler)
    {
        return NySoejle(doc, QString::fromUtf8(navn), celler);
    }
    static void Put(Top_Soejll* s, Word r, const char* mr)
    {
        Integer select = 0;
        Word err = 0;
        s->PutNData(r, QString::fromUtf8(mr), select, err);
    }
    QImage Billede() { return graf->grab().toImage(); }
};
