// Working with a graph field, driven by key and mouse events: selecting plotted graphs (Shift and
// Ctrl add, a click on an inactive field only activates it), tracing with the arrow keys, zoom
// mode with its keys and clicks, the status texts, and the popup with its captions, enabled
// states and binding to the field that opened it.

#include "graphs/axes/akseopl.h"
#include "graphs/field/gemtplot.h"
#include "graphs/field/grafpopup.h"
#include "graphs/field/grftext.h"
#include "support/graffelt_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <memory>

namespace {

class tStandInVaert : public tGrafVaert {
public:
    QString S1 = QStringLiteral("-");
    QString S2 = QStringLiteral("-");
    tGrafPopup Popup;
    void toPaintList(QWidget*) override {}
    void RemoveFromPaintList(QWidget*) override {}
    void SetGlobalModified() override {}
    bool LoekkenKoerer() const override { return false; }
    void VisStatus1(const QString& s) override { S1 = s; }
    void VisStatus2(const QString& s) override { S2 = s; }
    tGrafPopup* GrafPopup() override { return &Popup; }
};

class Interaktion : public tGrafKurveTest {
protected:
    tStandInVaert vaert;

    void SetUp() override
    {
        GrafVaert = &vaert;
        tGrafKurveTest::SetUp();
    }
    void TearDown() override
    {
        tGrafKurveTest::TearDown();
        GrafVaert = nullptr;
        GrafKommandoer = StandardGrafKommandoer();
    }

    // t = 0..20 and v = t * t as a graph with markers in slot nr.
    top_grfPlot* Parabel(Word nr = 0)
    {
        if (nr == 0) {
            std::vector<QByteArray> t, v;
            for (int i = 0; i <= 20; ++i) {
                t.push_back(QByteArray::number(i));
                v.push_back(QByteArray::number(i * i));
            }
            Top_Soejll* st = Sjl("t", {});
            Top_Soejll* sv = Sjl("v", {});
            for (Word i = 0; i <= 20; ++i) {
                Put(st, i, t[i].constData());
                Put(sv, i, v[i].constData());
            }
        }
        top_grfPlot* g = Kurve("t", "v", 1, tgl_t1, nr);
        Billede();  // builds the geometry the hit tests use
        return g;
    }
    QPoint Pix(double x, double y) { return QPoint(int(std::lround(PX(x))), int(std::lround(PY(y)))); }
    void Klik(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(graf.get(), Qt::LeftButton, m, p); }
    void Tast(int key, Qt::KeyboardModifiers m = {}, const QString& tekst = QString())
    {
        QKeyEvent tryk(QEvent::KeyPress, key, m, tekst);
        QApplication::sendEvent(graf.get(), &tryk);
    }
    void Omraade(const char* lo, const char* hi)
    {
        for (tAkseOpl* a : {graf->FAkse1, graf->FAkse2})
            a->SetMRs(QString::fromUtf8(lo), QString::fromUtf8(hi), QString(), QStringLiteral("0"));
    }
};

}  // namespace

TEST_F(Interaktion, AClickOnAnInactiveFieldOnlyActivatesItThenClicksSelect)
{
    top_grfPlot* g = Parabel();
    ASSERT_NE(g, nullptr);
    Klik(Pix(2, 4));
    EXPECT_TRUE(graf->IsActive);
    EXPECT_FALSE(g->FSelected);
    Klik(Pix(2, 4));
    EXPECT_TRUE(g->FSelected);
    EXPECT_EQ(vaert.S2, QStringLiteral("( t , v )"));
    // A click on empty space clears the selection.
    Klik(Pix(-8, 8));
    EXPECT_FALSE(g->FSelected);
    EXPECT_EQ(vaert.S2, QString());
}

TEST_F(Interaktion, ShiftAndCtrlAddToTheSelection)
{
    top_grfPlot* a = Parabel();
    Sjl("u", {"-9", "-1"});
    Sjl("w", {"-5", "-5"});
    top_grfPlot* b = Kurve("u", "w", 0, tgl_t1, 1);
    Billede();
    graf->IsActive = true;
    Klik(Pix(2, 4));
    EXPECT_TRUE(a->FSelected);
    Klik(Pix(-5, -5));
    EXPECT_TRUE(b->FSelected);
    EXPECT_FALSE(a->FSelected);
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier}) {
        Klik(Pix(-8, 8));
        Klik(Pix(2, 4));
        Klik(Pix(-5, -5), m);
        EXPECT_TRUE(a->FSelected) << m;
        EXPECT_TRUE(b->FSelected) << m;
        EXPECT_EQ(vaert.S2, QStringLiteral("( t , v ) og ( u , w )"));
    }
}

TEST_F(Interaktion, TraceWalksThePointsWithTheArrowKeys)
{
    top_grfPlot* g = Parabel();
    graf->IsActive = true;
    Klik(Pix(2, 4));
    graf->SporingClick();
    ASSERT_TRUE(graf->FSporing);
    EXPECT_FALSE(g->FSelected);  // tracing deselects
    EXPECT_EQ(graf->FSpnr, 10);
    EXPECT_EQ(vaert.S2, QStringLiteral("( t , v )"));
    struct Trin {
        int key;
        Qt::KeyboardModifiers m;
        Word nr;
    };
    for (const Trin& t : {Trin{Qt::Key_Left, {}, 9}, Trin{Qt::Key_Left, Qt::ShiftModifier, 4},
                          Trin{Qt::Key_Right, Qt::ControlModifier, 14}, Trin{Qt::Key_Right, {}, 15},
                          Trin{Qt::Key_Right, Qt::ControlModifier, 20}, Trin{Qt::Key_Left, {}, 19}}) {
        Tast(t.key, t.m);
        EXPECT_EQ(graf->FSpnr, t.nr);
        EXPECT_EQ(graf->FSpx, t.nr);
        EXPECT_EQ(graf->Fspy, t.nr * t.nr);
    }
    Tast(Qt::Key_Left, Qt::ShiftModifier);
    Tast(Qt::Key_Left, Qt::ShiftModifier);
    Tast(Qt::Key_Left, Qt::ShiftModifier);
    Tast(Qt::Key_Left);
    Tast(Qt::Key_Left);
    Tast(Qt::Key_Left);
    Tast(Qt::Key_Left);
    EXPECT_EQ(graf->FSpnr, 0);
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(g->Spor2MR(graf->FSpnr, graf->FSpt, graf->FSpx, graf->Fspy), QStringLiteral("(  5: 5, 25)"));
    // Escape leaves trace mode.
    Tast(Qt::Key_Escape);
    EXPECT_FALSE(graf->FSporing);
}

TEST_F(Interaktion, UpAndDownCycleTheGraphsAndSkipEmptyAndFailingSlots)
{
    Parabel();
    Sjl("u", {"1", "2"});
    Sjl("w", {"3", "4"});
    Kurve("u", "w", 1, tgl_t1, 2);
    Kurve("u", "1/", 1, tgl_t1, 3);  // an error
    ASSERT_TRUE(graf->FGrafStyr->GetGrafAt(3)->Ffejl);
    graf->FSporing = true;
    graf->FValgtTyp = tSporType::tsp_graff;
    graf->FValgtNr = 0;
    graf->FSpx = 10;
    graf->Fspy = 100;
    Tast(Qt::Key_Down);
    EXPECT_EQ(graf->FValgtNr, 2);
    EXPECT_EQ(vaert.S2, QStringLiteral("( u , w )"));
    // The trace moved to the new graph's point nearest the old position.
    EXPECT_EQ(graf->FSpx, 2);
    EXPECT_EQ(graf->Fspy, 4);
    Tast(Qt::Key_Down);
    EXPECT_EQ(graf->FValgtNr, 0);
    Tast(Qt::Key_Up);
    EXPECT_EQ(graf->FValgtNr, 2);

    // Nothing else to go to: the trace stays, and the keys come back.
    graf->FGrafStyr->SletGraf(0);
    Tast(Qt::Key_Down);
    Tast(Qt::Key_Up);
    EXPECT_EQ(graf->FValgtNr, 2);
    graf->FGrafStyr->SletGraf(2);
    graf->FValgtNr = 3;
    Tast(Qt::Key_Down);
    Tast(Qt::Key_Up);
    EXPECT_EQ(graf->FValgtNr, 3);
}

TEST_F(Interaktion, TraceEndsWhenTheTracedGraphIsDeleted)
{
    top_grfPlot* g = Parabel();
    g->FSelected = true;
    graf->SporingClick();
    ASSERT_TRUE(graf->FSporing);
    g->FSelected = true;
    Tast(Qt::Key_Delete);
    EXPECT_EQ(graf->FGrafStyr->GetGrafAt(0), nullptr);
    EXPECT_FALSE(graf->FSporing);
    EXPECT_EQ(graf->FValgtTyp, tSporType::tsp_ingen);
    Billede();  // paints without the graph
}

TEST_F(Interaktion, ZoomKeysAndClicks)
{
    graf->IsActive = true;
    Tast(Qt::Key_Z, {}, QStringLiteral("z"));
    ASSERT_TRUE(graf->FZoom);
    EXPECT_EQ(vaert.S2, QStringLiteral("Zoom ind/ud med +/-, Centrer med klik"));
    EXPECT_EQ(graf->cursor().shape(), Qt::SizeAllCursor);
    struct Tilfaelde {
        Qt::KeyboardModifiers m;
        const char* tegn;
        double lo, hi;
    };
    for (const Tilfaelde& c : {Tilfaelde{{}, "+", -8, 8}, Tilfaelde{Qt::ShiftModifier, "+", -6, 6},
                               Tilfaelde{{}, "-", -20, 20}}) {
        Omraade("-10", "10");
        Tast(c.tegn[0] == '+' ? Qt::Key_Plus : Qt::Key_Minus, c.m, QString::fromLatin1(c.tegn));
        for (const tAkseOpl* a : {graf->FAkse1, graf->FAkse2}) {
            EXPECT_EQ(a->FR1, c.lo) << c.tegn << c.m;
            EXPECT_EQ(a->FR2, c.hi) << c.tegn << c.m;
        }
    }
    // A click centres both axes on the clicked point.
    Omraade("-10", "10");
    Billede();
    Klik(Pix(5, -5));
    EXPECT_NEAR(graf->FAkse1->FR1, -5, 0.1);
    EXPECT_NEAR(graf->FAkse1->FR2, 15, 0.1);
    EXPECT_NEAR(graf->FAkse2->FR1, -15, 0.1);
    EXPECT_NEAR(graf->FAkse2->FR2, 5, 0.1);
    EXPECT_TRUE(graf->Modified());
    Tast(Qt::Key_Escape);
    EXPECT_FALSE(graf->FZoom);
    EXPECT_EQ(vaert.S2, QStringLiteral(" "));
}

TEST_F(Interaktion, EnteringZoomEndsTheTraceAndTheKeyAAutoscales)
{
    Parabel();
    graf->FGrafStyr->GetGrafAt(0);
    dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(0))->FSelected = true;
    graf->SporingClick();
    ASSERT_TRUE(graf->FSporing);
    Tast(Qt::Key_Z, {}, QStringLiteral("z"));
    EXPECT_TRUE(graf->FZoom);
    EXPECT_FALSE(graf->FSporing);
    Tast(Qt::Key_Z, {}, QStringLiteral("z"));
    Tast(Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(graf->FAkse1->FR1, -5);
    EXPECT_EQ(graf->FAkse1->FR2, 25);
    EXPECT_EQ(graf->FAkse2->FR2, 500);
}

TEST_F(Interaktion, TheMousePositionInTheFirstStatusField)
{
    QTest::mouseMove(graf.get(), Pix(5, -2.5));
    EXPECT_EQ(vaert.S1, QStringLiteral("( 5.02 , -2.47 )"));  // the values of the pixel
    EXPECT_EQ(graf->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(graf.get(), QPoint(5, 5));
    EXPECT_EQ(vaert.S1, QString());
}

TEST_F(Interaktion, ThePopupsCaptionsAndEnabledStates)
{
    tGrafPopup& m = vaert.Popup;
    QStringList titler;
    for (QAction* a : m.actions())
        titler << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(titler, (QStringList{"Grafvariable", "Koordinatakser", "Graftekster", "Automatisk områdevalg", "-",
                                   "Bevar valgte graf", "Slet valgte graf", "Slet alle gemte grafer", "-",
                                   "Regression", "Spor valgte graf", "Zoom", "-", "Billede"}));
    QStringList under;
    for (QAction* a : m.MIAuto->actions())
        under << a->text();
    EXPECT_EQ(under, (QStringList{"Begge akser", "Lodret", "Vandret"}));

    top_grfPlot* g = Parabel();
    QTest::mouseClick(graf.get(), Qt::RightButton, {}, QPoint(200, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.isVisible(); }, 1000));
    EXPECT_FALSE(m.MISletGrf->isEnabled());
    EXPECT_FALSE(m.MISproGrf->isEnabled());
    EXPECT_FALSE(m.MISltAll->isEnabled());
    EXPECT_FALSE(m.MIRegres->isEnabled());
    m.hide();

    // One selected graph of data series: delete, trace and regression.
    g->FSelected = true;
    graf->MySpeedClick();
    EXPECT_TRUE(m.MISletGrf->isEnabled());
    EXPECT_TRUE(m.MISproGrf->isEnabled());
    EXPECT_TRUE(m.MIRegres->isEnabled());
    EXPECT_TRUE(m.MIGemGrf->isEnabled());
    m.MISproGrf->trigger();
    EXPECT_TRUE(graf->FSporing);
    m.hide();

    // The submenu autoscales the vertical axis alone.
    graf->MySpeedClick();
    m.MILodret->trigger();
    EXPECT_EQ(graf->FAkse1->FR1, -10);
    EXPECT_EQ(graf->FAkse2->FR2, 500);
    m.hide();

    // "Bevar valgte graf" keeps a copy of the one selected graph and deselects it.
    graf->FSporing = false;
    g->FSelected = true;
    graf->MySpeedClick();
    ASSERT_TRUE(m.MIGemGrf->isEnabled());
    m.MIGemGrf->trigger();
    EXPECT_EQ(graf->GemtAntal(), 1);
    EXPECT_FALSE(g->FSelected);
    m.hide();
    graf->MySpeedClick();
    EXPECT_FALSE(m.MIGemGrf->isEnabled()) << "nothing is selected now";
    EXPECT_TRUE(m.MISltAll->isEnabled());
    m.hide();
}

TEST_F(Interaktion, ThePopupReachesOnlyTheFieldThatOpenedIt)
{
    tGrafPopup& m = vaert.Popup;
    auto anden = std::make_unique<tTGraf>();
    anden->FMitFelt = &rude;
    anden->MySpeedClick();
    m.hide();
    anden.reset();
    // The field that opened the popup is gone: its commands reach nothing.
    m.MIZoom->trigger();
    EXPECT_FALSE(graf->FZoom);
    graf->MySpeedClick();
    m.hide();
    m.MIZoom->trigger();
    EXPECT_TRUE(graf->FZoom);
}

// ============================== Saved graphs ==============================

TEST_F(Interaktion, SavedGraphsAreSelectedTracedAndDeletedThroughTheMouseAndThePopup)
{
    tGrafPopup& m = vaert.Popup;
    top_grfPlot* g = Parabel();
    g->FSelected = true;
    ASSERT_NE(graf->BevarValgteGraf(), nullptr);
    // The plotted graph moves away; its kept copy stays where it was.
    Sjl("u", {"-9", "-1"});
    Sjl("w", {"-5", "-5"});
    graf->FGrafStyr->OpretNyGraf(0, QStringLiteral("u"), QStringLiteral("w"), 1, tgl_t1, 0xFF00FF00);
    Billede();
    top_GemtPlot* s = graf->FGemtListe->GetGemtPlot(0);
    ASSERT_NE(s, nullptr);
    g = dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(0));
    graf->IsActive = true;

    Klik(Pix(2, 4));
    EXPECT_TRUE(s->FSelected);
    EXPECT_EQ(vaert.S2, QStringLiteral("Gemt graf"));
    graf->MySpeedClick();
    EXPECT_TRUE(m.MISletGrf->isEnabled());
    EXPECT_TRUE(m.MISproGrf->isEnabled());
    EXPECT_TRUE(m.MISltAll->isEnabled());
    EXPECT_FALSE(m.MIGemGrf->isEnabled());
    EXPECT_FALSE(m.MIRegres->isEnabled());
    m.hide();
    // With a plotted graph added by Shift, two items are selected: nothing to keep, delete or
    // trace alone.
    Klik(Pix(-5, -5), Qt::ShiftModifier);
    EXPECT_TRUE(g->FSelected);
    EXPECT_TRUE(s->FSelected);
    EXPECT_EQ(vaert.S2, QStringLiteral("( u , w ) og Gemt graf"));
    graf->MySpeedClick();
    EXPECT_FALSE(m.MIGemGrf->isEnabled());
    EXPECT_FALSE(m.MISletGrf->isEnabled());
    EXPECT_FALSE(m.MISproGrf->isEnabled());
    m.hide();
    // A plain click elsewhere deselects the saved graph with the rest.
    Klik(Pix(8, 8));
    EXPECT_FALSE(s->FSelected);
    EXPECT_FALSE(g->FSelected);

    // Tracing it: point numbers from the middle point, the text of the saved graph.
    Klik(Pix(2, 4));
    graf->MySpeedClick();
    m.MISproGrf->trigger();
    m.hide();
    ASSERT_TRUE(graf->FSporing);
    EXPECT_EQ(graf->FValgtTyp, tSporType::tsp_gemt);
    EXPECT_FALSE(s->FSelected);
    EXPECT_EQ(graf->FSpnr, 10);
    EXPECT_EQ(graf->Fspy, 100);
    Tast(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(graf->FSpnr, 5);
    EXPECT_EQ(graf->Fspy, 25);
    EXPECT_EQ(vaert.S2, QStringLiteral("Gemt graf"));
    EXPECT_EQ(s->Spor2MR(graf->FSpnr, graf->FSpt, graf->FSpx, graf->Fspy), QStringLiteral("(  5: 5, 25)"));
    // A click in trace mode takes the saved graph's point nearest the click.
    Klik(Pix(3, 9));
    EXPECT_EQ(graf->FValgtTyp, tSporType::tsp_gemt);
    EXPECT_EQ(graf->FSpnr, 3);
    EXPECT_EQ(graf->FSpx, 3);
    EXPECT_EQ(graf->Fspy, 9);
    // Up and Down reach the plotted graph and come back to the saved one.
    Tast(Qt::Key_Down);
    EXPECT_EQ(graf->FValgtTyp, tSporType::tsp_graff);
    Tast(Qt::Key_Up);
    EXPECT_EQ(graf->FValgtTyp, tSporType::tsp_gemt);
    EXPECT_EQ(graf->FSpx, 0) << "the saved point nearest the plotted graph's";
    EXPECT_EQ(graf->Fspy, 0);

    // Delete removes the selected saved graph; a traced one ends the trace.
    s->FSelected = true;
    graf->SetModified(false);
    graf->MySpeedClick();
    m.MISletGrf->trigger();
    m.hide();
    EXPECT_EQ(graf->GemtAntal(), 0);
    EXPECT_FALSE(graf->FSporing);
    EXPECT_TRUE(graf->Modified());
    EXPECT_NE(graf->FGrafStyr->GetGrafAt(0), nullptr) << "the unselected plotted graph stays";
}

TEST_F(Interaktion, DeletingAllSavedGraphsEndsTheirTrace)
{
    tGrafPopup& m = vaert.Popup;
    top_grfPlot* g = Parabel();
    for (int i = 0; i < 2; ++i) {
        g->FSelected = true;
        ASSERT_NE(graf->BevarValgteGraf(), nullptr);
    }
    g->FSelected = false;
    graf->FGemtListe->GetGemtPlot(1)->FSelected = true;
    graf->SporingClick();
    ASSERT_EQ(graf->FValgtTyp, tSporType::tsp_gemt);
    EXPECT_EQ(graf->FValgtNr, 1);
    graf->SetModified(false);
    graf->MySpeedClick();
    ASSERT_TRUE(m.MISltAll->isEnabled());
    m.MISltAll->trigger();
    m.hide();
    EXPECT_EQ(graf->GemtAntal(), 0);
    EXPECT_FALSE(graf->FSporing);
    EXPECT_TRUE(graf->Modified());
    EXPECT_NE(graf->FGrafStyr->GetGrafAt(0), nullptr);
    graf->MySpeedClick();
    EXPECT_FALSE(m.MISltAll->isEnabled());
    m.hide();
}

// Entering zoom mode writes its text with a capital C; the selection's status in zoom mode, shown
// when a command repaints the field, has a small one.
TEST_F(Interaktion, ZoomModeTextsOfItsEntryAndOfTheStatus)
{
    tGrafPopup& m = vaert.Popup;
    top_grfPlot* g = Parabel();
    g->FSelected = true;
    ASSERT_NE(graf->BevarValgteGraf(), nullptr);
    graf->IsActive = true;
    Tast(Qt::Key_Z, {}, QStringLiteral("z"));
    ASSERT_TRUE(graf->FZoom);
    EXPECT_EQ(vaert.S2, QStringLiteral("Zoom ind/ud med +/-, Centrer med klik"));
    graf->MySpeedClick();
    ASSERT_TRUE(m.MISltAll->isEnabled());
    m.MISltAll->trigger();
    m.hide();
    EXPECT_EQ(graf->GemtAntal(), 0);
    EXPECT_EQ(vaert.S2, QStringLiteral("Zoom ind/ud med +/-, centrer med klik"));
}

TEST_F(Interaktion, ATraceStepOntoAnInvalidSavedPointDrawsNoCrossHair)
{
    Sjl("t", {"-6", "-3", "0", "3", "6"});
    Sjl("v", {"0", "1", "'tekst", "1", "0"});
    top_grfPlot* g = Kurve("t", "v", 1, tgl_nul);
    g->FSelected = true;
    ASSERT_NE(graf->BevarValgteGraf(), nullptr);
    graf->FGrafStyr->SletGraf(0);
    graf->FGemtListe->GetGemtPlot(0)->FSelected = true;
    graf->SporingClick();
    ASSERT_TRUE(graf->FSporing);
    EXPECT_EQ(graf->FSpnr, 2);
    // The vertical line of the cross hair at x, in the column at either side of its pixel edge.
    const auto blaa = [](const QImage& b, double x) {
        const int px = int(std::floor(PX(x)));
        const int py = int(std::lround(PY(7)));
        return b.pixel(px, py) == qRgb(0, 0, 255) || b.pixel(px + 1, py) == qRgb(0, 0, 255);
    };
    EXPECT_FALSE(blaa(Billede(), 0)) << "no trace position on the invalid point";
    Tast(Qt::Key_Right);
    EXPECT_EQ(graf->FSpnr, 3);
    EXPECT_TRUE(blaa(Billede(), 3)) << "the cross hair at the next valid point";
}
