// What the table field looks like: the string grid in its pane, painted with a few rows, a
// selection of several cells and the cursor inside it, checked pixel by pixel. With
// QEMO_VIS_MS set the window stays up that many milliseconds (to take a screenshot of it), and
// with QEMO_GRAB_PNG set the grab is also saved to that file.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "testgrid.h"

namespace {

QColor Pixel(const QImage& img, QPoint p)
{
    return img.pixelColor(p);
}

// Shows the window and makes the grid the active table. Without a window manager (a bare X
// server) the window may never become active; a click on the pane activates the table as well
// as the focus does.
void VisAktiv(tTestVindue& v, tTestGrid* g)
{
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    (void)QTest::qWaitForWindowActive(&v, 1000);
    g->setFocus();
    if (!g->IsActive)
        g->MyOnClick();
}

TEST(TabelBillede, CellsGridHeaderAndSelectionAreDrawn)
{
    tTestVindue v;
    auto* g = new tTestGrid(v.Rude);
    v.Rude->SetTable(g);
    const char* raekker[][5] = {
        {"a", "", "5", "km", "en strækning"},
        {"b", "a*2", "10000", "", "dobbelt"},
        {"t", "", "2.5", "s", ""},
        {"v", "a/t", "2000", "m/s", "fart"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            g->SetCelle(r + 1, c + 1, QString::fromUtf8(raekker[r][c]));
    v.setWindowTitle(QStringLiteral("Værditabel"));
    VisAktiv(v, g);
    // A selection of rows 2..6 of the columns Udtryk and Værdi, the cursor at its top left.
    g->CurCell = {2, 2};
    g->NewSelection(g->CurCell, slCell);
    g->ExtendSelTo({6, 3});
    g->ShowSelection();

    if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
        QTest::qWait(ms.toInt());
    const QImage img = g->grab().toImage();
    if (const QByteArray path = qgetenv("QEMO_GRAB_PNG"); !path.isEmpty())
        img.save(QString::fromLocal8Bit(path));

    auto celle = [g](Integer row, Integer col) {
        QRect r;
        g->CellRect({row, col}, r);
        return r;
    };
    // Header captions and cell texts are dark on white.
    auto harMoerkt = [&img](const QRect& r) {
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x)
                if (img.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(harMoerkt(celle(0, 1))) << "the caption Navn";
    EXPECT_TRUE(harMoerkt(celle(1, 1))) << "the name a";
    EXPECT_TRUE(harMoerkt(QRect(0, celle(4, 1).top(), g->ColWidths[0], g->DefRowHeight))) << "the label 4";
    EXPECT_FALSE(harMoerkt(celle(5, 1))) << "an empty cell";

    // The grid: light grey between rows, mid grey under the header band.
    const QRect c51 = celle(5, 1);
    EXPECT_EQ(Pixel(img, QPoint(c51.center().x(), c51.top())), QColor(0xD3, 0xD3, 0xD3));
    EXPECT_EQ(Pixel(img, QPoint(c51.center().x(), g->BotHeight)), QColor(0x80, 0x80, 0x80));

    // The selection: tinted cells, a white cursor cell and a blue outline.
    const QColor tonet = Pixel(img, celle(5, 2).center());
    EXPECT_LT(tonet.red(), 235);
    EXPECT_GT(tonet.blue(), 245);
    const QRect cur = celle(2, 2);
    EXPECT_EQ(Pixel(img, QPoint(cur.right() - 3, cur.top() + 3)), QColor(Qt::white)) << "the cursor cell stays white";
    const QRect sel = g->Selection[0].TheRect;
    EXPECT_EQ(Pixel(img, QPoint(sel.left(), sel.center().y())), QColor(0x1E, 0x90, 0xFF));
    EXPECT_EQ(Pixel(img, QPoint(sel.center().x(), sel.bottom() - 1)), QColor(0x1E, 0x90, 0xFF));
    // Outside the selection nothing is tinted.
    EXPECT_EQ(Pixel(img, celle(5, 4).center()), QColor(Qt::white));
}

TEST(TabelBillede, TheEditorSitsInsideTheCursorCell)
{
    tTestVindue v;
    auto* g = new tTestGrid(v.Rude);
    v.Rude->SetTable(g);
    VisAktiv(v, g);
    g->CurCell = {3, 3};
    g->NewSelection(g->CurCell, slCell);
    g->DoEdit(0, u'5', 0);
    QTest::keyClicks(v.Edit, " km");
    ASSERT_EQ(v.Edit->text(), "5 km");
    const QImage img = v.grab().toImage();
    if (const QByteArray path = qgetenv("QEMO_GRAB_PNG"); !path.isEmpty())
        img.save(QString::fromLocal8Bit(path) + QStringLiteral("-editor.png"));

    QRect celle;
    g->CellRect(g->CurCell, celle);
    celle.moveTopLeft(g->mapTo(&v, celle.topLeft()));
    int moerke = 0;
    for (int y = celle.top() + 1; y < celle.bottom(); ++y)
        for (int x = celle.left() + 1; x < celle.right(); ++x)
            if (img.pixelColor(x, y).lightness() < 128)
                ++moerke;
    EXPECT_GT(moerke, 10) << "the typed text shows in the cell";
    // The editor covers only the cell's inside: the cursor's outline stays around it, and the
    // rows above and below keep their lines.
    const QColor blaa(0x1E, 0x90, 0xFF);
    EXPECT_EQ(img.pixelColor(celle.center().x(), celle.top()), blaa);
    EXPECT_EQ(img.pixelColor(celle.center().x(), celle.bottom()), blaa);
    EXPECT_EQ(img.pixelColor(celle.center().x(), celle.top() - g->DefRowHeight), QColor(0xD3, 0xD3, 0xD3));
}

}  // namespace
