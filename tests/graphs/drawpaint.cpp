// The loop program's drawings painted by the graph field: which new drawings are worth a repaint,
// the line codes' widths and dashes in the picture, and a circle cut by the plot area.

#include "graphs/axes/akseopl.h"
#include "graphs/field/drawpaint.h"
#include "support/graffelt_fixture.h"

#include <QPainter>

#include <functional>
#include <memory>

namespace {

// Pictures are taken with grab() of the fixture's field, so each drawing test passes through the
// field's own painting and reads back pixels.
class Tegninger : public tGrafFeltTest {
protected:
    // The field's picture with d as its only drawing.
    QImage MedTegning(top_draw* d)
    {
        // The list keeps what earlier calls added, so a test taking several pictures must call
        // SletAlle between them for d to be the only drawing.
        graf->FKLDrawListe.AddOne0(d);
        return graf->grab().toImage();
    }
    // Both corners are included, and only exact matches count: a pixel blended with the background
    // at a smoothed edge is not farve.
    static int Antal(const QImage& b, int x1, int y1, int x2, int y2, QRgb farve)
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += b.pixel(x, y) == farve;
        return n;
    }
};

constexpr TAlphaColor Roed = 0xFFFF0000;

}  // namespace

TEST_F(Tegninger, ANewDrawingAsksForARepaintOnlyWhenItCanShow)
{
    struct tTilfaelde {
        const char* hvad;
        std::function<top_draw*(tGrafFelt*)> lav;
        bool kanSes;
    };
    // Position decides for markers, segments and full lines. The segment from x = -20 to 20 has
    // both ends out of range yet must show, so testing end points is not enough. The circle at
    // (50, 50) with radius 1 is expected true although it lies far away: for circles a needless
    // repaint is accepted.
    const tTilfaelde tilfaelde[] = {
        {"a marker inside", [](tGrafFelt* g) { return new top_DrawPkt(g, 1, 1, 19, Roed); }, true},
        {"a marker beyond the range", [](tGrafFelt* g) { return new top_DrawPkt(g, 11, 1, 19, Roed); }, false},
        {"a marker closer to the edge than its size",
         [](tGrafFelt* g) { return new top_DrawPkt(g, 9.9, 1, 19, Roed); }, false},
        {"a segment across the plot", [](tGrafFelt* g) { return new top_DrawLine(g, -20, 0, 20, 1, 1, Roed); }, true},
        {"a segment above it", [](tGrafFelt* g) { return new top_DrawLine(g, -5, 11, 5, 12, 1, Roed); }, false},
        {"a full line through the range", [](tGrafFelt* g) { return new top_FullLine(g, 0, 3, 1, 0, 1, Roed); }, true},
        {"a full line above it", [](tGrafFelt* g) { return new top_FullLine(g, 0, 30, 1, 0, 1, Roed); }, false},
        {"a circle far away", [](tGrafFelt* g) { return new top_DrawCircle(g, 50, 50, 1, 1, Roed); }, true},
        {"an arc", [](tGrafFelt* g) { return new top_DrawArc(g, 0, 0, 1, 0, 1, 1, Roed); }, true},
        {"a polyline of one point",
         [](tGrafFelt* g) { return new top_DrawPoly(g, std::vector<double>{1}, std::vector<double>{1}, 1, Roed); },
         false},
        {"a polyline of two points",
         [](tGrafFelt* g) { return new top_DrawPoly(g, std::vector<double>{1, 2}, std::vector<double>{1, 2}, 1, Roed); },
         true},
    };
    for (const tTilfaelde& c : tilfaelde) {
        // This drawing never enters the field's list, so it is deleted here after each case.
        std::unique_ptr<top_draw> d(c.lav(graf.get()));
        EXPECT_EQ(TegningKanSes(*graf, *d), c.kanSes) << c.hvad;
    }
}

TEST_F(Tegninger, LineCodesGiveWidthAndDash)
{
    // A horizontal segment at y = 0 (pixel row 170.5, so a line of width w covers w rows).
    const int y = int(PY(0));
    const int x1 = int(PX(-5)), x2 = int(PX(5));
    const QImage solid = MedTegning(new top_DrawLine(graf.get(), -5, 0, 5, 0, 0, Roed));
    // Seven rows around the line catch it wherever rounding puts it. This count is the yardstick
    // for the other codes.
    const int enRaekke = Antal(solid, x1, y - 3, x2, y + 3, Roed);
    EXPECT_GT(enRaekke, (x2 - x1) * 9 / 10) << "code 0: solid, one pixel wide";
    graf->FKLDrawListe.SletAlle();
    const QImage bred = MedTegning(new top_DrawLine(graf.get(), -5, 0, 5, 0, 2, Roed));
    // Two rows should double the count; with 200 pixels for code 0, more than 380 are needed.
    EXPECT_GT(Antal(bred, x1, y - 3, x2, y + 3, Roed), enRaekke * 19 / 10) << "code 2: two pixels wide";
    graf->FKLDrawListe.SletAlle();
    const QImage stiplet = MedTegning(new top_DrawLine(graf.get(), -5, 0, 5, 0, 7, Roed));
    const int stiplede = Antal(stiplet, x1, y - 3, x2, y + 3, Roed);
    // With 200 for code 0, the dashes must give 101 to 379: the upper bound rules out an unbroken
    // line two pixels wide.
    EXPECT_GT(stiplede, enRaekke / 2) << "code 7: dashed, two pixels wide";
    EXPECT_LT(stiplede, enRaekke * 19 / 10);
    graf->FKLDrawListe.SletAlle();
    const QImage over20 = MedTegning(new top_DrawLine(graf.get(), -5, 0, 5, 0, 21, Roed));
    EXPECT_EQ(Antal(over20, x1, y - 3, x2, y + 3, Roed), enRaekke) << "codes above 20 as code 0";
}

TEST_F(Tegninger, ACircleOverTheEdgeShowsOnlyInsideThePlot)
{
    const QImage b = MedTegning(new top_DrawCircle(graf.get(), 9, 0, 3, 1, Roed));
    // The limits are loose so that smoothed pixels count: red half blended with white has green
    // near 127, while white has 255.
    const auto roedt = [&](int x1, int x2) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = x1; x <= x2; ++x)
                n += qRed(b.pixel(x, y)) > 200 && qGreen(b.pixel(x, y)) < 160;
        return n;
    };
    // The circle spans x = 6 to 12 and crosses this edge. Columns within one pixel of it are left
    // uncounted on both sides.
    const int kant = graf->FAkse1->MaxPos;
    EXPECT_GT(roedt(int(PX(6)) - 2, kant - 2), 0) << "the arcs inside";
    EXPECT_EQ(roedt(kant + 2, b.width() - 1), 0) << "nothing right of the plot";
}
