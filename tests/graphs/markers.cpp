// Point markers and line types: the sizes and outline widths of the four marker groups, the
// pixels a marker covers, the line-type table, dashes, arrowheads, and values beyond the tables.

#include "graphs/geometry/markers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// The pixels that are not white after drawing marker pkt at (10, 10) on a white 21 x 21 image.
int Daekkede(Word pkt, QRect* boks = nullptr)
{
    QImage img(21, 21, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        TegnSignatur(pkt, p, 0xFF000000, 10, 10);
    }
    int n = 0;
    QRect b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                ++n;
                b |= QRect(x, y, 1, 1);
            }
    if (boks != nullptr)
        *boks = b;
    return n;
}

}  // namespace

TEST(Markers, SizesAndOutlines)
{
    struct Tilfaelde {
        Word pkt, halv, bredde;
        tSignaturForm::tArt art;
    };
    const Tilfaelde tilfaelde[] = {
        {tgp_fcircle2, 2, 1, tSignaturForm::FyldtCirkel}, {tgp_poly2, 2, 1, tSignaturForm::Rombe},
        {tgp_circle3, 3, 2, tSignaturForm::Cirkel},        {tgp_rect4, 4, 2, tSignaturForm::Kvadrat},
        {tgp_x1, 1, 1, tSignaturForm::Kryds},              {tgp_fpoly1, 1, 1, tSignaturForm::FyldtRombe},
        {tgp_cross3, 3, 2, tSignaturForm::Kryds},          {tgp_frect1, 1, 1, tSignaturForm::FyldtKvadrat},
        {tgp_nul, 0, 0, tSignaturForm::Ingen},             {33, 0, 0, tSignaturForm::Ingen},
        {0xFFFF, 0, 0, tSignaturForm::Ingen},
    };
    for (const Tilfaelde& c : tilfaelde) {
        EXPECT_EQ(PktStoerrelse(c.pkt), c.halv) << c.pkt;
        const tSignaturForm f = SignaturForm(c.pkt, 10, 10);
        EXPECT_EQ(f.Art, c.art) << c.pkt;
        EXPECT_EQ(f.Bredde, c.bredde) << c.pkt;
    }
    const tSignaturForm x = SignaturForm(tgp_x2, 10, 10);
    EXPECT_EQ(x.L1, QLineF(8, 8, 12, 12));
    EXPECT_EQ(x.L2, QLineF(12, 8, 8, 12));
    const tSignaturForm r = SignaturForm(tgp_poly2, 10, 10);
    EXPECT_EQ(r.Hjoerner, QPolygonF({{8, 10}, {10, 8}, {12, 10}, {10, 12}}));
}

TEST(Markers, FilledSquaresCoverTwiceTheHalfSizePlusOne)
{
    QRect b;
    EXPECT_EQ(Daekkede(tgp_frect1, &b), 9);
    EXPECT_EQ(b, QRect(9, 9, 3, 3));
    EXPECT_EQ(Daekkede(tgp_frect4, &b), 81);
    EXPECT_EQ(b, QRect(6, 6, 9, 9));
    // Outlined squares stay within the same square.
    EXPECT_EQ(Daekkede(tgp_rect3, &b), 7 * 7 - 3 * 3);
    EXPECT_EQ(b, QRect(7, 7, 7, 7));
}

TEST(Markers, NothingIsDrawnForNoMarkerOrNoLine)
{
    for (Word pkt : {Word(tgp_nul), Word(33), Word(1000)})
        EXPECT_EQ(Daekkede(pkt), 0) << pkt;
    QImage img(10, 10, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 5));
    p.setBrush(Qt::green);
    TegnSignatur(tgp_nul, p, 0xFF000000, 5, 5);
    TegnLinjeProeve(tgl_nul, p, 0xFF000000, 0, 5, 10);
    TegnFCircle(tgp_nul, p, 0xFF000000, 5, 5);
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    EXPECT_EQ(p.pen().widthF(), 5);
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
}

TEST(Markers, LineTypes)
{
    struct Tilfaelde {
        Word lin, bredde, streg, periode;
        bool pil;
    };
    const Tilfaelde tilfaelde[] = {
        {tgl_nul, 0, 0, 0, false},     {tgl_t4, 4, 0, 0, false},     {tgl_t3p, 3, 0, 0, true},
        {tgl_t1s814, 1, 8, 14, false}, {tgl_t2s37, 2, 3, 7, false},  {tgl_t3s38, 3, 3, 8, false},
        {tgl_t3s26, 3, 2, 6, false},
        // Beyond the table (only a damaged file holds it): a solid line of width 1.
        {19, 1, 0, 0, false},          {0xFFFF, 1, 0, 0, false},
    };
    for (const Tilfaelde& c : tilfaelde) {
        Word w = 9, d = 9, per = 9;
        bool pil = !c.pil;
        LinjeType2Streg(c.lin, w, d, per, pil);
        EXPECT_EQ(w, c.bredde) << c.lin;
        EXPECT_EQ(d, c.streg) << c.lin;
        EXPECT_EQ(per, c.periode) << c.lin;
        EXPECT_EQ(pil, c.pil) << c.lin;
    }
}

TEST(Markers, LineSamples)
{
    // 8 / 14 over 30 pixels: dashes at 0-8, 14-22 and 28-30.
    EXPECT_EQ(LinjeProeveStreger(tgl_t1s814, 0, 5, 30),
              (std::vector<QLineF>{{0, 5, 8, 5}, {14, 5, 22, 5}, {28, 5, 30, 5}}));
    // Shorter than one dash: one dash cut at the end.
    EXPECT_EQ(LinjeProeveStreger(tgl_t2s815, 10, 5, 5), (std::vector<QLineF>{{10, 5, 15, 5}}));
    // An arrow type: the line and two strokes back from its end.
    EXPECT_EQ(LinjeProeveStreger(tgl_t3p, 18, 10, 40),
              (std::vector<QLineF>{{18, 10, 58, 10}, {58, 10, 52, 6}, {58, 10, 52, 14}}));
    EXPECT_TRUE(LinjeProeveStreger(tgl_nul, 0, 0, 30).empty());

    // The sample of tgl_t3p is drawn 3 pixels wide.
    QImage img(60, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        TegnLinjeProeve(tgl_t3p, p, 0xFF000000, 2, 10, 30);
    }
    int hoejde = 0;
    for (int y = 0; y < 20; ++y)
        hoejde += img.pixel(10, y) != qRgb(255, 255, 255);
    EXPECT_EQ(hoejde, 3);
}

TEST(Markers, ArrowheadsOnlyOnSegmentsLongerThanSixPixels)
{
    QPointF e1, e2;
    EXPECT_FALSE(PileEnder(0, 0, 5, 0, e1, e2));
    EXPECT_FALSE(PileEnder(0, 0, 6, 0, e1, e2));
    ASSERT_TRUE(PileEnder(0, 0, 7, 0, e1, e2));
    EXPECT_EQ(e1, QPointF(1, 4));
    EXPECT_EQ(e2, QPointF(1, -4));
    ASSERT_TRUE(PileEnder(0, 0, 0, 10, e1, e2));
    EXPECT_EQ(e1, QPointF(-4, 4));
    EXPECT_EQ(e2, QPointF(4, 4));
}
