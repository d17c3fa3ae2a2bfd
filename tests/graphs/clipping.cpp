// Clipping to the plot area: segments as a table of cases, the angle-interval list, and circles
// and arcs checked against the ellipse itself sampled angle by angle.

#include "graphs/geometry/clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The plot area of the default 500 x 340 field.
const tPlotOmraade Omr{40, 470, 51, 290};

struct tLinje {
    float x1, y1, x2, y2;
};

std::vector<tArc> Intervaller(const tArcList& l)
{
    return std::vector<tArc>(l.Arcs.begin(), l.Arcs.begin() + l.Len);
}

}  // namespace

TEST(Clipping, Segments)
{
    struct Tilfaelde {
        const char* hvad;
        tLinje ind;
        Integer synlig;
        tLinje ud;
    };
    const Tilfaelde tilfaelde[] = {
        {"inside", {100, 100, 200, 150}, 1, {100, 100, 200, 150}},
        {"inside to far outside ends on the border", {100, 100, 1000, 200}, 1, {100, 100, 470, 100 + 370.0f / 9}},
        {"the same the other way keeps its direction", {1000, 200, 100, 100}, 1, {470, 100 + 370.0f / 9, 100, 100}},
        {"across the whole area", {0, 150, 500, 150}, 1, {40, 150, 470, 150}},
        {"along the top edge", {100, 51, 300, 51}, 0, {}},
        {"vertical at the left edge", {40, 0, 40, 400}, 0, {}},
        {"vertical just inside the left edge", {40.5f, 0, 40.5f, 400}, 1, {40.5f, 51, 40.5f, 290}},
        {"vertical upwards keeps its direction", {100, 400, 100, 0}, 1, {100, 290, 100, 51}},
        {"wholly left of the area", {0, 0, 30, 400}, 0, {}},
        {"wholly below", {0, 300, 500, 400}, 0, {}},
        {"across the top left corner", {0, 100, 100, 0}, 1, {40, 60, 49, 51}},
        {"past the top left corner", {0, 60, 60, 0}, 0, {}},
        {"steep, entering from the bottom", {200, 400, 260, 100}, 1, {222, 290, 260, 100}},
        {"steep, leaving through the right edge", {460, 280, 480, 60}, 1, {460, 280, 470, 170}},
    };
    for (const Tilfaelde& c : tilfaelde) {
        tLinje l = c.ind;
        const Integer r = KlipLinje(Omr, l.x1, l.y1, l.x2, l.y2);
        EXPECT_EQ(r, c.synlig) << c.hvad;
        if (r == 1 && c.synlig == 1) {
            EXPECT_NEAR(l.x1, c.ud.x1, 1e-3) << c.hvad;
            EXPECT_NEAR(l.y1, c.ud.y1, 1e-3) << c.hvad;
            EXPECT_NEAR(l.x2, c.ud.x2, 1e-3) << c.hvad;
            EXPECT_NEAR(l.y2, c.ud.y2, 1e-3) << c.hvad;
        }
    }
}

TEST(Clipping, AngleIntervalLists)
{
    tArcList l;
    l.AddArc({0, 90});
    l.AddArc({180, 270});
    l.InterSect({45, 200});
    EXPECT_EQ(Intervaller(l), (std::vector<tArc>{{45, 90}, {180, 200}}));
    // An interval only touching the cut becomes empty and goes.
    l.InterSect({90, 200});
    EXPECT_EQ(Intervaller(l), (std::vector<tArc>{{180, 200}}));
    EXPECT_EQ(LavArc(30, 10), (tArc{10, 30}));

    tArcList a;
    a.AddArc({0, 10});
    a.AddArc({50, 60});
    tArcList b;
    b.AddArc({5, 20});
    b.AddArc({100, 110});
    EXPECT_EQ(Intervaller(ArcUnion(a, b)), (std::vector<tArc>{{0, 20}, {50, 60}, {100, 110}}));
    EXPECT_EQ(Intervaller(ArcUnion(tArcList(), b)), Intervaller(b));

    // Room for nine pieces; a tenth replaces the last.
    tArcList m;
    for (int i = 0; i < 10; ++i)
        m.AddArc({float(10 * i), float(10 * i + 5)});
    EXPECT_EQ(m.Len, 9);
    EXPECT_EQ(m.Arcs[8], (tArc{90, 95}));
}

TEST(Clipping, CirclesAtTheEdges)
{
    bool alles = false;
    bool ingen = false;
    tArcList l;
    ClipCirkel(alles, ingen, l, 100, 200, 100, 200, 40, 470, 51, 290);
    EXPECT_TRUE(alles);
    EXPECT_FALSE(ingen);

    ClipCirkel(alles, ingen, l, 600, 700, 100, 200, 40, 470, 51, 290);
    EXPECT_TRUE(ingen);

    // Crossing only the right edge, at 60 and 300 degrees.
    ClipCirkel(alles, ingen, l, 440, 480, 130, 170, 40, 470, 51, 290);
    ASSERT_EQ(l.Len, 1);
    EXPECT_NEAR(l.Arcs[0].Fstart, 60, 1e-3);
    EXPECT_NEAR(l.Arcs[0].FSlut, 300, 1e-3);

    // Centred on the bottom edge: the upper half; on the top edge: the lower half.
    ClipCirkel(alles, ingen, l, 180, 220, 270, 310, 40, 470, 51, 290);
    EXPECT_EQ(Intervaller(l), (std::vector<tArc>{{180, 360}}));
    ClipCirkel(alles, ingen, l, 180, 220, 31, 71, 40, 470, 51, 290);
    EXPECT_EQ(Intervaller(l), (std::vector<tArc>{{0, 180}}));

    // A box thinner than half a pixel gives no angles (and so no NaN) to draw.
    ClipCirkel(alles, ingen, l, 100, 100.2f, 100, 300, 40, 470, 51, 290);
    EXPECT_TRUE(ingen);
    EXPECT_EQ(l.Len, 0);
}

TEST(Clipping, Arcs)
{
    bool alles = false;
    bool ingen = false;
    tArcList l;
    // 350 over 30 degrees wraps: (0, 20) and (350, 360); the left edge cuts neither.
    ClipBue(alles, ingen, l, 45, 150, 20, 20, 350, 30, 40, 470, 51, 290);
    EXPECT_FALSE(ingen);
    EXPECT_EQ(Intervaller(l), (std::vector<tArc>{{0, 20}, {350, 360}}));
    // The same arc on a circle crossing the right edge lies outside: ingen.
    ClipBue(alles, ingen, l, 460, 150, 20, 20, 350, 30, 40, 470, 51, 290);
    EXPECT_TRUE(ingen);
    // Inside: drawn whole.
    ClipBue(alles, ingen, l, 200, 150, 20, 20, 10, 100, 40, 470, 51, 290);
    EXPECT_TRUE(alles);
}

// Random ellipses and arcs about the area: an angle lies in a returned interval exactly when its
// point of the ellipse lies in the area (away from the cuts, where rounding decides).
TEST(Clipping, IntervalsAreWhereTheEllipseIsInside)
{
    constexpr double rad = std::numbers::pi / 180;
    unsigned seed = 12345;
    const auto tilfaeldig = [&seed](double lo, double hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * double((seed >> 8) & 0xFFFF) / 65535.0;
    };
    Word flest = 0;
    for (int n = 0; n < 400; ++n) {
        const float cx = float(tilfaeldig(0, 510));
        const float cy = float(tilfaeldig(20, 320));
        const float rx = float(tilfaeldig(5, 300));
        const float ry = float(tilfaeldig(5, 200));
        const bool bue = n % 2 == 1;
        const float start = float(tilfaeldig(0, 360));
        const float sweep = float(tilfaeldig(10, 360));
        bool alles = false;
        bool ingen = false;
        tArcList l;
        if (bue)
            ClipBue(alles, ingen, l, cx, cy, rx, ry, start, sweep, 40, 470, 51, 290);
        else
            ClipCirkel(alles, ingen, l, cx - rx, cx + rx, cy - ry, cy + ry, 40, 470, 51, 290);
        flest = std::max(flest, l.Len);
        for (int g = 0; g < 3600; ++g) {
            const double t = g * 0.1;
            const double x = cx + rx * std::cos(t * rad);
            const double y = cy + ry * std::sin(t * rad);
            const double end = start + sweep;
            const bool paaBuen = !bue || (t >= start && t <= end) || (end > 360 && t <= end - 360);
            const bool inde = x >= 40 && x <= 470 && y >= 51 && y <= 290 && paaBuen;
            // Near a cut the two answers may differ by rounding.
            const bool naer = std::fabs(x - 40) < 0.5 || std::fabs(x - 470) < 0.5 || std::fabs(y - 51) < 0.5 ||
                              std::fabs(y - 290) < 0.5 || std::fabs(t - start) < 0.2 ||
                              std::fabs(std::fmod(t - start - sweep + 720, 360)) < 0.2;
            if (naer)
                continue;
            bool iListe = alles && paaBuen;
            for (Word i = 0; i < l.Len && !alles; ++i)
                iListe = iListe || (t >= l.Arcs[i].Fstart && t <= l.Arcs[i].FSlut);
            ASSERT_EQ(iListe, inde) << "case " << n << " angle " << t;
        }
    }
    // Some cases cut the ellipse into four pieces.
    EXPECT_GE(flest, 4);
}
