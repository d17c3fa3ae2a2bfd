// What the value table looks like: a few rows typed into the real table in its pane, a
// selection of several cells with the cursor inside it, and the editor over the cursor cell,
// checked pixel by pixel. With QEMO_VIS_MS set the window stays up that many milliseconds (to
// take a screenshot of it), and with QEMO_GRAB_PNG set the grab is also saved to that file.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "support/valuetabletest.h"
#include "tables/tablepaint.h"

namespace {

// The window shown at a size that holds every column, and the table made the active one.
// Without a window manager (a bare X server) the window may never become active; a click on
// the pane activates the table as well as the focus does.
class TabelBillede : public tVaerdiTabelTest {
protected:
    void SetUp() override
    {
        tVaerdiTabelTest::SetUp();
        V->resize(720, 300);
        V->setWindowTitle(QStringLiteral("Værditabel"));
        QCoreApplication::processEvents();  // the resize and the layout it posts are served
        if (!T->IsActive)
            T->MyOnClick();
    }

    QRect Celle(Integer row, Integer col)
    {
        QRect r;
        T->CellRect({row, col}, r);
        return r;
    }

    void Gem(const QImage& img, const QString& endelse = {})
    {
        if (const QByteArray path = qgetenv("QEMO_GRAB_PNG"); !path.isEmpty())
            img.save(QString::fromLocal8Bit(path) + endelse);
    }
};

// A pixel inside r is dark (a caption, a label or a cell text).
bool HarMoerkt(const QImage& img, const QRect& r)
{
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            if (img.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

TEST_F(TabelBillede, CellsGridHeaderAndSelectionAreDrawn)
{
    const char* raekker[][4] = {
        {"a", "", "5", "km"},
        {"b", "a*2", "", "km"},
        {"t", "", "2.5", "s"},
        {"v", "a/t", "", "m/s"},
        {"navn", "", "'Ole", ""},
    };
    const Integer kolonner[] = {KNavn, KUdtryk, KVaerdi, KEnhed};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            if (const QString s = QString::fromUtf8(raekker[r][c]); !s.isEmpty())
                Indtast(r + 1, kolonner[c], s);
    Indtast(1, KTekst, "en strækning");
    ASSERT_EQ(Tekst(4, KVaerdi), "2000") << "a/t computed by the table's rows";
    // A selection of rows 2..4 of the columns Udtryk and Værdi, the cursor at its top left.
    GaaTil(2, KUdtryk);
    T->ExtendSelTo({4, KVaerdi});
    T->ShowSelection();

    if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
        QTest::qWait(ms.toInt());
    const QImage img = T->grab().toImage();
    Gem(img);

    // Header captions, row labels and cell texts are dark on white.
    EXPECT_TRUE(HarMoerkt(img, Celle(0, KNavn).intersected(QRect(0, 0, T->ScrWidth, T->BotHeight))))
        << "the caption Navn";
    EXPECT_TRUE(HarMoerkt(img, Celle(1, KNavn))) << "the name a";
    EXPECT_TRUE(HarMoerkt(img, Celle(4, KVaerdi))) << "the value 2000";
    EXPECT_TRUE(HarMoerkt(img, QRect(0, Celle(4, KNavn).top(), T->ColWidths[0], T->DefRowHeight)))
        << "the label 4";
    EXPECT_FALSE(HarMoerkt(img, Celle(6, KNavn))) << "an empty cell";

    // The grid: light grey between rows, the border colour under the header band.
    const QRect c6 = Celle(6, KNavn);
    EXPECT_EQ(img.pixelColor(c6.center().x(), c6.top()), TabelFarve::Gitter);
    EXPECT_EQ(img.pixelColor(c6.center().x(), T->BotHeight), TabelFarve::Kantlinje);

    // The selection: tinted cells, a white cursor cell and the outline.
    const QColor tonet = img.pixelColor(Celle(3, KUdtryk).center() + QPoint(0, 2));
    EXPECT_LT(tonet.red(), 235);
    EXPECT_GT(tonet.blue(), 245);
    const QRect cur = Celle(2, KUdtryk);
    EXPECT_EQ(img.pixelColor(cur.right() - 3, cur.top() + 3), QColor(Qt::white)) << "the cursor cell stays white";
    const QRect sel = T->Selection[0].TheRect;
    EXPECT_EQ(img.pixelColor(sel.left(), sel.center().y()), TabelFarve::Omrids);
    EXPECT_EQ(img.pixelColor(sel.center().x(), sel.bottom() - 1), TabelFarve::Omrids);
    EXPECT_EQ(img.pixelColor(sel.left() + 20, sel.top()), TabelFarve::Omrids);
    // Outside the selection nothing is tinted.
    const QRect udenfor = Celle(6, KEnhed);
    EXPECT_EQ(img.pixelColor(udenfor.left() + 3, udenfor.top() + 3), QColor(Qt::white));
}

TEST_F(TabelBillede, TheEditorSitsInsideTheCursorCell)
{
    GaaTil(3, KVaerdi);
    Skriv("5");
    QTest::keyClicks(Ed(), " km");
    ASSERT_TRUE(Redigerer());
    ASSERT_EQ(Ed()->text(), "5 km");
    const QImage img = V->grab().toImage();
    Gem(img, QStringLiteral("-editor.png"));

    QRect celle = Celle(3, KVaerdi);
    celle.moveTopLeft(T->mapTo(V.get(), celle.topLeft()));
    int moerke = 0;
    for (int y = celle.top() + 1; y < celle.bottom(); ++y)
        for (int x = celle.left() + 1; x < celle.right(); ++x)
            if (img.pixelColor(x, y).lightness() < 128)
                ++moerke;
    EXPECT_GT(moerke, 10) << "the typed text shows in the cell";
    // The editor covers only the cell's inside: the cursor's outline stays around it, and the
    // rows above and below keep their lines.
    EXPECT_EQ(img.pixelColor(celle.center().x(), celle.top()), TabelFarve::Omrids);
    EXPECT_EQ(img.pixelColor(celle.center().x(), celle.bottom()), TabelFarve::Omrids);
    EXPECT_EQ(img.pixelColor(celle.center().x(), celle.top() - T->DefRowHeight), TabelFarve::Gitter);
}

}  // namespace
