// Dragging the splitter buttons of a page with the mouse.

#include "editing/qe3memo.h"
#include "support/shelltest.h"

namespace {

class Split4 : public WindowTest {
protected:
    T4Split* Page() const { return W->FpTabs[1]->F4Split; }
    TSpltBut* Button(tBTyp t) const { return Page()->SpltBut(t); }

    // A drag as the pointer does it: press inside the button, move by (dx, dy), release. The
    // button follows its divider during the move, so the release lands where the press was in
    // the button's own coordinates.
    void Drag(tBTyp t, int dx, int dy)
    {
        TSpltBut* b = Button(t);
        const QPoint at(b->width() / 2, b->height() / 2);
        QTest::mousePress(b, Qt::LeftButton, {}, at);
        QTest::mouseMove(b, at + QPoint(dx, dy));
        QTest::mouseRelease(b, Qt::LeftButton, {}, at);
    }

    QRect Expected(tFeltPos p) const { return Page()->Geometry().FeltRect(p).toRect(); }
};

}  // namespace

TEST_F(Split4, NewPageIsAStraightCrossOfFourEqualPanes)
{
    const tSplitGeometry& g = Page()->Geometry();
    EXPECT_EQ(g.W, Page()->width());
    EXPECT_EQ(g.H, Page()->height());
    EXPECT_TRUE(g.ErKryds());
    EXPECT_TRUE(g.Dobbeltknap);
    EXPECT_FALSE(Button(BKn2)->isVisibleTo(Page()));
    const QSize s = Pane(1, Ftopleft)->size();
    for (int p = 0; p < FeltPosAntal; ++p) {
        EXPECT_EQ(Pane(1, tFeltPos(p))->geometry(), Expected(tFeltPos(p))) << p;
        // Equal, up to the rounding of half a pixel on an odd page size.
        EXPECT_LE(std::abs(Pane(1, tFeltPos(p))->width() - s.width()), 1) << p;
        EXPECT_LE(std::abs(Pane(1, tFeltPos(p))->height() - s.height()), 1) << p;
    }
}

TEST_F(Split4, KnotDragMovesTheWholeCross)
{
    const qreal x = Page()->Geometry().x1, y = Page()->Geometry().y1;
    Drag(Bkn1, 10, -5);
    const tSplitGeometry& g = Page()->Geometry();
    EXPECT_EQ(g.x1, x + 10);
    EXPECT_EQ(g.x2, x + 10);
    EXPECT_EQ(g.y1, y - 5);
    EXPECT_EQ(g.y2, y - 5);
    EXPECT_FALSE(Button(BKn2)->isVisibleTo(Page()));
    EXPECT_EQ(Pane(1, FbottomRight)->geometry(), Expected(FbottomRight));
    EXPECT_FALSE(Page()->IsMoving);
}

TEST_F(Split4, DraggingTheUpperPieceBreaksTheVerticalDivider)
{
    const qreal x = Page()->Geometry().x1, y = Page()->Geometry().y1;
    Drag(Btop, 20, 0);
    const tSplitGeometry& g = Page()->Geometry();
    EXPECT_EQ(g.x1, x + 20);
    EXPECT_EQ(g.x2, x);
    EXPECT_TRUE(Button(BKn2)->isVisibleTo(Page()));
    EXPECT_GT(Button(Bhoriz)->width(), 0);
    EXPECT_EQ(Button(Bvert)->width(), 0);
    EXPECT_EQ(Pane(1, FtopRight)->geometry(), Expected(FtopRight));
    EXPECT_NE(Pane(1, FtopRight)->x(), Pane(1, FbottomRight)->x());

    // The left piece then drags the whole horizontal divider, which stays straight.
    Drag(BLeft, 0, 15);
    EXPECT_EQ(g.y1, y + 15);
    EXPECT_EQ(g.y2, y + 15);
    EXPECT_EQ(Pane(1, FbottomLeft)->geometry(), Expected(FbottomLeft));
}

TEST_F(Split4, ReleasingNearTheOtherPieceSnapsItStraight)
{
    const qreal x = Page()->Geometry().x1;
    Drag(Btop, 2, 0);
    const tSplitGeometry& g = Page()->Geometry();
    EXPECT_EQ(g.x1, x + 1);
    EXPECT_EQ(g.x2, x + 1);
    EXPECT_TRUE(g.Dobbeltknap);
    EXPECT_FALSE(Button(BKn2)->isVisibleTo(Page()));
}

TEST_F(Split4, ResizingTheWindowKeepsTheFractions)
{
    Drag(Bkn1, 30, 20);
    const float fx = Page()->Geometry().Fx1;
    const float fy = Page()->Geometry().Fy1;
    W->resize(W->width() + 200, W->height() + 100);
    EXPECT_TRUE(QTest::qWaitFor([this, fx] {
        return std::abs(Page()->Geometry().x1 - Page()->width() * qreal(fx)) < 1e-6 &&
               Page()->Geometry().W == Page()->width();
    }, 1000));
    EXPECT_EQ(Page()->Geometry().Fx1, fx);
    EXPECT_EQ(Page()->Geometry().Fy1, fy);
    EXPECT_TRUE(Page()->Geometry().ErKryds());
    EXPECT_EQ(Pane(1, FtopRight)->geometry(), Expected(FtopRight));
}

TEST_F(Split4, ReleaseGivesTheFocusBackToTheActivePane)
{
    TFelt* pane = Pane(1, FbottomLeft);
    pane->OpretNote();
    pane->MyLabelClick();
    ASSERT_EQ(Page()->LastAktiv, pane);
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    W->FNoter[1]->clearFocus();
    Drag(Bkn1, 5, 5);
    EXPECT_TRUE(W->FNoter[1]->hasFocus());
}
