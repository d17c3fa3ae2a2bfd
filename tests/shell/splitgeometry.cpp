// The geometry of a page of four panes, computed without widgets.

#include <gtest/gtest.h>

#include "shell/splitgeometry.h"

namespace {

tSplitGeometry Page(qreal w = 1000, qreal h = 600)
{
    tSplitGeometry g;
    g.Resize(w, h);
    g.Dobbeltknap = g.ErKryds();
    return g;
}

}  // namespace

TEST(SplitGeometry, NewPageOf1000x600)
{
    const tSplitGeometry g = Page();
    EXPECT_EQ(g.x1, 500);
    EXPECT_EQ(g.y1, 300);
    EXPECT_TRUE(g.ErKryds());
    // Each pane keeps 4 pixels from a divider.
    EXPECT_EQ(g.FeltRect(Ftopleft), QRectF(0, 0, 496, 296));
    EXPECT_EQ(g.FeltRect(FtopRight), QRectF(504, 0, 496, 296));
    EXPECT_EQ(g.FeltRect(FbottomLeft), QRectF(0, 304, 496, 296));
    EXPECT_EQ(g.FeltRect(FbottomRight), QRectF(504, 304, 496, 296));
    // The buttons are 6 thick and lie on the dividers.
    EXPECT_EQ(g.ButtonRect(BLeft), QRectF(0, 297, 497, 6));
    EXPECT_EQ(g.ButtonRect(Bright), QRectF(503, 297, 497, 6));
    EXPECT_EQ(g.ButtonRect(Btop), QRectF(497, 0, 6, 297));
    EXPECT_EQ(g.ButtonRect(Bbot), QRectF(497, 303, 6, 297));
    EXPECT_EQ(g.ButtonRect(Bkn1), QRectF(497, 297, 6, 6));
    EXPECT_EQ(g.ButtonRect(BKn2), QRectF(497, 297, 6, 6));
    // On a straight cross there is no stretch between distinct knots.
    EXPECT_TRUE(g.ButtonRect(Bvert).isEmpty());
    EXPECT_TRUE(g.ButtonRect(Bhoriz).isEmpty());
}

TEST(SplitGeometry, KnotDragOnAStraightCrossMovesBothDividers)
{
    tSplitGeometry g = Page();
    g.DoMove(Bkn1, 10, -5);
    EXPECT_EQ(g.x1, 510);
    EXPECT_EQ(g.x2, 510);
    EXPECT_EQ(g.y1, 295);
    EXPECT_EQ(g.y2, 295);
    EXPECT_FLOAT_EQ(g.Fx1, 0.51f);
    EXPECT_FLOAT_EQ(g.Fy2, 295.0f / 600);
}

TEST(SplitGeometry, BreakingTheVerticalDividerKeepsTheHorizontalStraight)
{
    tSplitGeometry g = Page();
    g.Dobbeltknap = false;  // any button but a knot breaks the cross for the drag
    g.DoMove(Btop, 20, 0);
    EXPECT_EQ(g.x1, 520);
    EXPECT_EQ(g.x2, 500);
    // The straight horizontal divider now has a stretch between the knots; the vertical one has
    // none.
    EXPECT_EQ(g.ButtonRect(Bhoriz), QRectF(503, 297, 14, 6));
    EXPECT_TRUE(g.ButtonRect(Bvert).isEmpty());
    EXPECT_EQ(g.FeltRect(FtopRight), QRectF(524, 0, 476, 296));
    EXPECT_EQ(g.FeltRect(FbottomRight), QRectF(504, 304, 496, 296));

    // With the vertical divider broken, the left piece drags the whole horizontal divider.
    g.DoMove(BLeft, 0, 15);
    EXPECT_EQ(g.y1, 315);
    EXPECT_EQ(g.y2, 315);
}

TEST(SplitGeometry, KnotTwoWithoutTheCross)
{
    tSplitGeometry g = Page();
    g.Dobbeltknap = false;
    g.DoMove(Btop, 20, 0);  // x1 520, x2 500, horizontal straight at 300
    g.DoMove(BKn2, -10, 30);
    // The horizontal divider was straight before the move, so it follows knot 2.
    EXPECT_EQ(g.x2, 490);
    EXPECT_EQ(g.y2, 330);
    EXPECT_EQ(g.y1, 330);
    EXPECT_EQ(g.x1, 520);
}

TEST(SplitGeometry, ReleaseSnapsPiecesWithinThreePixels)
{
    tSplitGeometry g = Page();
    g.DoMove(Btop, 2, 0);
    EXPECT_FALSE(g.ErKryds());
    g.DoSnap();
    EXPECT_EQ(g.x1, 501);
    EXPECT_EQ(g.x2, 501);
    EXPECT_TRUE(g.ErKryds());
    EXPECT_EQ(g.Fx1, g.Fx2);

    g.DoMove(Bbot, 4, 0);
    g.DoSnap();
    EXPECT_EQ(g.x2, 505);  // 4 apart: stays broken
    EXPECT_EQ(g.x1, 501);
}

TEST(SplitGeometry, ResizeKeepsTheFractions)
{
    tSplitGeometry g = Page();
    g.DoMove(Bkn1, 100, 60);
    g.Resize(2000, 1200);
    EXPECT_NEAR(g.x1, 1200, 1e-3);  // the fractions are singles, as in the page record
    EXPECT_NEAR(g.y1, 720, 1e-3);
    EXPECT_TRUE(g.ErKryds());
}

TEST(SplitGeometry, DividersOffThePageAreClamped)
{
    tSplitGeometry g = Page();
    g.DoMove(Bkn1, 700, -400);  // both dividers outside the page
    EXPECT_EQ(g.FeltRect(Ftopleft), QRectF(0, 0, 992, 0));
    EXPECT_EQ(g.FeltRect(FbottomRight), QRectF(992, 8, 0, 592));
    for (int b = 0; b < SpltButAntal; ++b) {
        const QRectF r = g.ButtonRect(tBTyp(b));
        EXPECT_GE(r.left(), 0) << b;
        EXPECT_GE(r.top(), 0) << b;
        EXPECT_LE(r.right(), 1000) << b;
        EXPECT_LE(r.bottom(), 600) << b;
    }
}

TEST(SplitGeometry, APageWithoutSizeKeepsItsFractions)
{
    tSplitGeometry g = Page(0, 0);
    g.DoMove(Bkn1, 5, 5);
    EXPECT_EQ(g.Fx1, 0.5f);
    EXPECT_EQ(g.Fy1, 0.5f);
}
