// Dragging the splitter buttons of a page with the mouse, and the page record.

#include <QBuffer>

#include <vector>

#include "editing/qe3memo.h"
#include "engine/text/binstream.h"
#include "support/shelltest.h"

namespace {

// Drives the splitter of page 1 with real mouse events and checks that three views of it agree:
// the geometry record, the splitter buttons and the rectangles of the panes. Drag sends press,
// move and release to one button; the tests then read Page()->Geometry() and compare the widgets
// with Expected. The record tests set the fractions Fx1, Fy1, Fx2 and Fy2 directly, write the page
// to a buffer, disturb it and read it back. Geometry() gives a reference to the live record, so
// start values must be copied before a drag.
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
        // The middle of the button leaves room for rounding on both sides, so the press hits even
        // a button only a few pixels thick.
        const QPoint at(b->width() / 2, b->height() / 2);
        QTest::mousePress(b, Qt::LeftButton, {}, at);
        // The target is in the button's coordinates as they are before it follows the pointer, so
        // (dx, dy) is the full travel on the page.
        QTest::mouseMove(b, at + QPoint(dx, dy));
        QTest::mouseRelease(b, Qt::LeftButton, {}, at);
    }

    // The geometry works in fractions of a pixel and widgets in whole ones; toRect rounds to the
    // nearest pixel, and the pane must have been placed with the same rounding.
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
    // isVisibleTo asks whether the button would show along with its page, so the answer does not
    // depend on the window being on screen. On a straight cross both knots lie at the same point
    // and one button serves for them.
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
    // Copied as numbers, because the drag changes the record they come from.
    const qreal x = Page()->Geometry().x1, y = Page()->Geometry().y1;
    Drag(Bkn1, 10, -5);
    const tSplitGeometry& g = Page()->Geometry();
    EXPECT_EQ(g.x1, x + 10);
    EXPECT_EQ(g.x2, x + 10);
    EXPECT_EQ(g.y1, y - 5);
    EXPECT_EQ(g.y2, y - 5);
    EXPECT_FALSE(Button(BKn2)->isVisibleTo(Page()));
    EXPECT_EQ(Pane(1, FbottomRight)->geometry(), Expected(FbottomRight));
    // The release must end the drag state; checking the positions alone would not show a flag left
    // set.
    EXPECT_FALSE(Page()->IsMoving);
}

TEST_F(Split4, DraggingTheUpperPieceBreaksTheVerticalDivider)
{
    const qreal x = Page()->Geometry().x1, y = Page()->Geometry().y1;
    Drag(Btop, 20, 0);
    const tSplitGeometry& g = Page()->Geometry();
    // Only the upper piece moves: x1 goes 20 to the right while x2 keeps the old x, and the two
    // knots are now 20 apart.
    EXPECT_EQ(g.x1, x + 20);
    EXPECT_EQ(g.x2, x);
    EXPECT_TRUE(Button(BKn2)->isVisibleTo(Page()));
    // The horizontal divider is still straight, so the stretch between the knots lies along it and
    // belongs to Bhoriz; Bvert has nothing to cover.
    EXPECT_GT(Button(Bhoriz)->width(), 0);
    EXPECT_EQ(Button(Bvert)->width(), 0);
    EXPECT_EQ(Pane(1, FtopRight)->geometry(), Expected(FtopRight));
    EXPECT_NE(Pane(1, FtopRight)->x(), Pane(1, FbottomRight)->x());

    // The left piece then drags the whole horizontal divider, which stays straight.
    Drag(BLeft, 0, 15);
    // g still refers to the live record, so it shows the second drag as well.
    EXPECT_EQ(g.y1, y + 15);
    EXPECT_EQ(g.y2, y + 15);
    EXPECT_EQ(Pane(1, FbottomLeft)->geometry(), Expected(FbottomLeft));
}

TEST_F(Split4, ReleasingNearTheOtherPieceSnapsItStraight)
{
    const qreal x = Page()->Geometry().x1;
    // Two pixels apart is close enough to snap, and the pieces meet halfway: x + 2 and x both
    // become x + 1.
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
    // The new size reaches the page through the event loop, so the test polls for up to a second.
    // It waits for both the width and the divider, since one could be updated before the other.
    EXPECT_TRUE(QTest::qWaitFor([this, fx] {
        return std::abs(Page()->Geometry().x1 - Page()->width() * qreal(fx)) < 1e-6 &&
               Page()->Geometry().W == Page()->width();
    }, 1000));
    // Compared exactly: a resize derives pixels from fractions and must not write rounded
    // fractions back, or repeated resizes would make the dividers drift.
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
    // A widget has the focus only while its window is active, so hasFocus below would fail for the
    // wrong reason without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    // Takes the focus away first, so that finding it there afterwards is the work of the release.
    W->FDokument.FNoter[1]->clearFocus();
    Drag(Bkn1, 5, 5);
    EXPECT_TRUE(W->FDokument.FNoter[1]->hasFocus());
}

// ---- The page record ----

TEST_F(Split4, EveryFieldOfThePageRecordReadsBackAtItsExtremes)
{
    // Each of the four fractions at 0 and at 1 (the others at one half), and the active pane at
    // each position; what is read back is what was written, and it writes the same bytes again.
    struct Sag {
        const char* hvad;
        float f[4];  // Fx1, Fy1, Fx2, Fy2
        tFeltPos aktiv;
    };
    std::vector<Sag> sager;
    const char* navne[] = {"Fx1", "Fy1", "Fx2", "Fy2"};
    // Gives eight cases, each fraction at 0 and at 1; i picks both the name and the place in f, so
    // navne must keep the order of f.
    for (int i = 0; i < 4; ++i)
        for (float v : {0.0f, 1.0f}) {
            Sag s{navne[i], {0.5f, 0.5f, 0.5f, 0.5f}, Ftopleft};
            s.f[i] = v;
            sager.push_back(s);
        }
    for (tFeltPos p : {Ftopleft, FtopRight, FbottomLeft, FbottomRight})
        sager.push_back({"active pane", {0.5f, 0.5f, 0.5f, 0.5f}, p});
    Pane(1, FtopRight)->OpretNote();
    Pane(1, FbottomLeft)->OpretNote();
    Pane(1, FbottomRight)->OpretNote();
    Pane(1, Ftopleft)->OpretNote();
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.hvad);
        SCOPED_TRACE(int(s.aktiv));
        tSplitGeometry& g = Page()->Geometry();
        g.Fx1 = s.f[0];
        g.Fy1 = s.f[1];
        g.Fx2 = s.f[2];
        g.Fy2 = s.f[3];
        Page()->LastAktiv = Pane(1, s.aktiv);
        QBuffer ud;
        ud.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Page()->Write2Stream(ud));
        const QByteArray b = ud.data();
        // The record ends with the active pane, stored as one byte holding its position.
        EXPECT_EQ(b.at(b.size() - 1), char(s.aktiv));

        // 0.25 is in none of the cases, so a fraction that the read skipped would be noticed.
        g.Fx1 = g.Fy1 = g.Fx2 = g.Fy2 = 0.25f;
        for (TFelt* f : {Pane(1, Ftopleft), Pane(1, FtopRight), Pane(1, FbottomLeft), Pane(1, FbottomRight)})
            f->LukFelt();
        LoadError = false;
        QBuffer ind;
        ind.setData(b);
        ind.open(QIODevice::ReadOnly);
        ASSERT_TRUE(Page()->ReadFromStream(ind));
        EXPECT_FALSE(LoadError);
        // Exact comparison is right here, as 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(g.Fx1, s.f[0]);
        EXPECT_EQ(g.Fy1, s.f[1]);
        EXPECT_EQ(g.Fx2, s.f[2]);
        EXPECT_EQ(g.Fy2, s.f[3]);
        EXPECT_EQ(Page()->LastAktiv, Pane(1, s.aktiv));
        QBuffer igen;
        igen.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Page()->Write2Stream(igen));
        EXPECT_EQ(igen.data(), b);
    }
}

TEST_F(Split4, ADragPastEveryEdgeStoresFractionsWithinTheRecordsRange)
{
    const struct {
        const char* hvad;
        tBTyp knap;
        int dx, dy;
    } sager[] = {
        {"the cross past the right and bottom edges", Bkn1, 5000, 5000},
        {"the cross past the left and top edges", Bkn1, -5000, -5000},
        {"the upper piece past the right edge", Btop, 5000, 0},
        {"the lower piece past the left edge", Bbot, -5000, 0},
        {"the left piece past the top edge", BLeft, 0, -5000},
        {"the right piece past the bottom edge", Bright, 0, 5000},
    };
    for (const auto& s : sager) {
        SCOPED_TRACE(s.hvad);
        // Each case starts from a reset page, not from the dividers of the case before.
        Page()->Nulstil();
        Drag(s.knap, s.dx, s.dy);
        const tSplitGeometry& g = Page()->Geometry();
        for (float f : {g.Fx1, g.Fy1, g.Fx2, g.Fy2}) {
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
        }
        // Shows that the drag really reached an edge; the range check above would also pass if
        // nothing had moved.
        EXPECT_TRUE(g.Fx1 == 0 || g.Fx1 == 1 || g.Fy1 == 0 || g.Fy1 == 1 || g.Fx2 == 0 || g.Fx2 == 1
                    || g.Fy2 == 0 || g.Fy2 == 1)
            << "a divider on the edge";
        // The panes look as they did before the page was read back from the fractions.
        const QRect foer = Pane(1, FbottomRight)->geometry();
        const QWidget* tab = Page()->parentWidget();
        // The size is the one the page already has, so the only effect is to compute the layout
        // again from the stored fractions.
        Page()->MyResize(tab->width(), tab->height());
        EXPECT_EQ(Pane(1, FbottomRight)->geometry(), foer);
    }
}
