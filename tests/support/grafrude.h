#pragma once

// For the graph-field tests: a pane that holds a field without a window around it (visible
// unless told otherwise, counting how often the field entered it), a fixture with a new 500 x 340
// field in such a pane on a stand-in document, and the elements of a painter path as a list to
// compare.

#include "support/standin_document.h"

#include "editing/displaymetrics.h"
#include "graphs/field/tgraf.h"
#include "tables/tablehost.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <memory>
#include <vector>

class tStandInRude : public tTabelRude {
public:
    bool Synlig = true;
    int Ind = 0;
    bool ErSynlig() const override { return Synlig; }
    void MyOnEnter() override { ++Ind; }
    void MyOnExit() override {}
    void SetScrolls(qreal, qreal) override {}
    void ShowScroll(bool, bool) override {}
    void SetScrllVal(bool, qreal, qreal) override {}
    void GetScrllVal(bool, qreal&, qreal&, bool&) const override {}
};

// The elements of a path: a move (true) or a line to a point.
struct tElement {
    bool flyt;
    double x, y;
};

inline std::vector<tElement> Elementer(const QPainterPath& p)
{
    std::vector<tElement> v;
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        v.push_back({e.isMoveTo(), e.x, e.y});
    }
    return v;
}

// A new field with the default axes, laid out with fixed display metrics.
class tGrafFeltTest : public ::testing::Test {
protected:
    tStandInDokument doc;
    tStandInRude rude;
    std::unique_ptr<tTGraf> graf;

    void SetUp() override
    {
        CharWidth = 8;
        LineHeight = 22;
        TenChars = 80;
        MetricsValid = true;
        graf = std::make_unique<tTGraf>();
        graf->FMitFelt = &rude;
        // Shown, so that it gets its resize events at once (offscreen, nothing on a screen).
        graf->show();
    }
    void TearDown() override { graf.reset(); }
};
