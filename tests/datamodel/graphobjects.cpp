// Graph data objects: the kind and sides a curve gets from its texts, waiting for names, points
// and limits, parametric curves sampled in the window and resampled when the axes or their
// inputs change, and the controllers' dialog fields and curve slots. How the plotted curve grows
// by a new row and is reset by a changed one is shown on the real curve in tests/graphs.

#include "support/standin_graphs.h"
#include "support/standin_tables.h"

#include "datamodel/graphobjects.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class GraphObjects : public ::testing::Test {
protected:
    tStandInDokument doc;
    tGrafVindue* vindue = new tGrafVindue;  // freed before the document

    ~GraphObjects() override { delete vindue; }

    tRecPlot* Kurve(const QString& x, const QString& y, Word nr = 0) { return vindue->NyKurve(nr, x, y); }
    Top_Soejll* Sjl(const QString& navn, std::initializer_list<const char*> celler)
    {
        return NySoejle(doc, navn, celler);
    }
    static void Put(Top_Soejll* s, Word r, const char* mr)
    {
        Integer select = 0;
        Word err = 0;
        s->PutNData(r, QString::fromUtf8(mr), select, err);
    }
    static std::vector<double> Raekker(top_formell* side)
    {
        std::vector<double> v;
        for (Integer r = 0; r <= side->SidsteNr(); ++r) {
            double x = 0;
            v.push_back(side->GetNumOk(Word(r), x) ? x : NAN);
        }
        return v;
    }
};

// ---- Kinds and sides ----

enum class tSide { ingen, soejle, formel, venter, fejl };

tSide SideArt(const top_formell* side)
{
    if (side == nullptr)
        return tSide::ingen;
    if (side->FSlags == soejll)
        return tSide::soejle;
    if (side->Ffejl)
        return tSide::fejl;
    return side->Harformel() ? tSide::formel : tSide::venter;
}

TEST_F(GraphObjects, TheTextsGiveTheKindAndTheSides)
{
    Sjl("t", {"1", "2", "3"});
    Sjl("v", {"1", "4", "9"});
    doc.NyTal("a", 2);
    struct Tilfaelde {
        const char* x;
        const char* y;
        tObjSlags slags;
        bool fejl;
        tSide fx, fy;
        bool start, slut;
    };
    using enum tSide;
    const Tilfaelde tilfaelde[] = {
        {"t", "v", plott, false, soejle, soejle, false, false},
        {" t ", "a*v", plott, false, soejle, formel, false, false},
        {"t", "w", plott, false, soejle, venter, false, false},
        {"u", "v", graff, false, venter, ingen, false, false},
        {"a", "t*2", plott, false, formel, formel, false, false},
        {"t+", "v", plott, true, fejl, ingen, false, false},
        {"t", "v+", plott, true, soejle, fejl, false, false},
        {"sin(s)|s=0..3", "cos(s)", paramm, false, formel, formel, true, true},
        {"a*s|s", "s", paramm, false, formel, formel, false, false},
        {"s : s = -1 .. 1", "s^2", paramm, false, formel, formel, true, true},
        {"s|s=0+..1", "s", paramm, true, formel, formel, true, false},
        {"s|s=0..1+", "s", paramm, true, formel, formel, true, true},
        // A parametric side may not read a column row by row, nor wait for a name.
        {"t*s|s=0..1", "s", graff, true, fejl, ingen, false, false},
        {"s|s=0..1", "t", graff, true, formel, fejl, false, false},
        {"s*q|s", "s", graff, true, formel, ingen, false, false},
        {"s+|s", "s", graff, true, fejl, ingen, false, false},
    };
    for (const Tilfaelde& c : tilfaelde) {
        SCOPED_TRACE(std::string(c.x) + " § " + c.y);
        top_Graff* g = Kurve(QString::fromUtf8(c.x), QString::fromUtf8(c.y));
        EXPECT_EQ(g->FSlags, c.slags);
        EXPECT_EQ(g->Ffejl, c.fejl);
        EXPECT_EQ(SideArt(g->Fx), c.fx);
        EXPECT_EQ(SideArt(g->Fy), c.fy);
        EXPECT_EQ(g->Fstart != nullptr, c.start);
        EXPECT_EQ(g->Fslut != nullptr, c.slut);
        QString x, y;
        g->GetDial(x, y);
        EXPECT_EQ(x, QString::fromUtf8(c.x));
        EXPECT_EQ(y, QString::fromUtf8(c.y));
        // A side that has an error or waits holds no numbers.
        for (top_formell* side : {g->Fx, g->Fy}) {
            if (side == nullptr || side->FSlags == soejll || (!side->Ffejl && side->Harformel()))
                continue;
            for (Integer r = 0; r <= side->SidsteNr(); ++r) {
                double v;
                EXPECT_FALSE(side->GetNumOk(Word(r), v)) << r;
            }
        }
        vindue->FStyr->SletGraf(0);
    }
}

TEST_F(GraphObjects, SubFormulasTakeTheCurvesKindAndAParametricSideItsParameter)
{
    Sjl("t", {"1", "2"});
    top_Graff* p = Kurve("t", "t*3");
    EXPECT_EQ(p->Fy->FSlags, plott);  // reads the column row by row
    EXPECT_EQ(Raekker(p->Fy), (std::vector<double>{3, 6}));
    top_Graff* q = Kurve("2*s|s=0..1", "s", 1);
    EXPECT_EQ(q->Fx->FSlags, paramm);
    EXPECT_EQ(q->Fx->FNumParams, 1);
    EXPECT_EQ(q->FParList, QStringLiteral("(s)"));
    // The sides are the curve's to set up.
    EXPECT_EQ(q->Fx->TilGenopstil(), q);
    // Setting the curve up again is the same as setting it up.
    q->SetUdtryk(QStringLiteral("t§3*t"));
    EXPECT_EQ(q->FSlags, plott);
    q->SetUdtryk(QString());
    EXPECT_EQ(q->FSlags, graff);
    EXPECT_EQ(q->Fx, nullptr);
    EXPECT_EQ(q->Fy, nullptr);
}

TEST_F(GraphObjects, DefiningAWaitedNameSetsTheCurveUp)
{
    Sjl("t", {"1", "2", "3"});
    top_Graff* x = Kurve("u", "t");
    top_Graff* y = Kurve("t", "w", 1);
    ASSERT_EQ(x->FSlags, graff);
    ASSERT_EQ(SideArt(y->Fy), tSide::venter);
    const int visFrem = vindue->FStyr->FVisFrem;

    Top_Soejll* u = Sjl("u", {"5", "6", "7"});
    EXPECT_EQ(x->FSlags, plott);
    EXPECT_EQ(x->Fx, u);
    double px, py;
    EXPECT_TRUE(x->PunktOk(2, px, py));
    EXPECT_EQ(px, 7);
    EXPECT_EQ(py, 3);
    EXPECT_GT(vindue->FStyr->FVisFrem, visFrem);  // the graph is repainted

    doc.NyTal("w", 4);
    EXPECT_EQ(y->FSlags, plott);
    EXPECT_EQ(SideArt(y->Fy), tSide::formel);
    EXPECT_EQ(y->GrafSidstenr(), 2);
    EXPECT_TRUE(y->PunktOk(1, px, py));  // a single value stands for every row
    EXPECT_EQ(px, 2);
    EXPECT_EQ(py, 4);

    // A column that goes leaves the curve waiting for its name again.
    doc.Slet(u);
    EXPECT_EQ(x->FSlags, graff);
    EXPECT_EQ(SideArt(x->Fx), tSide::venter);
    EXPECT_EQ(x->GrafSidstenr(), -1);
}

// ---- Point curves ----

TEST_F(GraphObjects, PointsLimitsAndTheLastPoint)
{
    Sjl("t", {"1", "2", "3", "4"});
    Sjl("v", {"-1", "'x", "9"});
    doc.NyTal("a", 7);
    top_Graff* g = Kurve("t", "v");
    EXPECT_EQ(g->GrafSidstenr(), 2);  // the shorter side
    double x1 = 2, y1 = 0, x2 = 2, y2 = 0;
    EXPECT_TRUE(g->GetlimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y1, -1);
    EXPECT_EQ(y2, 9);
    // A single value on one side stands for every row of the other.
    top_Graff* h = Kurve("a", "t", 1);
    EXPECT_EQ(h->GrafSidstenr(), 3);
    double x, y;
    EXPECT_TRUE(h->PunktOk(3, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 4);
    // The controller widens by every curve.
    x1 = y1 = x2 = y2 = 0;
    EXPECT_TRUE(vindue->FStyr->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x2, 7);
    EXPECT_EQ(y1, -1);
    EXPECT_EQ(y2, 9);
}

// ---- Parametric curves ----

TEST_F(GraphObjects, AParametricCurveIsSampledWithinItsInterval)
{
    top_Graff* g = Kurve("s|s=0..2", "s*s");
    ASSERT_EQ(g->FSlags, paramm);
    ASSERT_FALSE(g->Ft.empty());
    EXPECT_EQ(g->Ft.front(), 0);
    EXPECT_EQ(g->Ft.back(), 2);
    EXPECT_GT(g->Ft.size(), 4u);  // a parabola bends
    ASSERT_EQ(g->GrafSidstenr(), Integer(g->Ft.size()) - 1);
    for (size_t i = 0; i < g->Ft.size(); ++i) {
        double x, y;
        ASSERT_TRUE(g->PunktOk(Word(i), x, y));
        EXPECT_EQ(x, g->Ft[i]);
        EXPECT_DOUBLE_EQ(y, g->Ft[i] * g->Ft[i]);
        if (i > 0) {
            EXPECT_GT(g->Ft[i], g->Ft[i - 1]);
        }
    }
    double x, y;
    EXPECT_TRUE(g->ParPunktOk(1.5, x, y));
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.25);
    double x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    g->GetlimitsOk(x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 2);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 4);
}

TEST_F(GraphObjects, WithoutAnIntervalTheCurveFollowsTheHorizontalAxis)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    top_Graff* g = Kurve("a*s|s", "s");
    ASSERT_EQ(g->FSlags, paramm);
    ASSERT_FALSE(g->Ft.empty());
    EXPECT_EQ(g->Ft.front(), -10);
    EXPECT_EQ(g->Ft.back(), 10);
    double x, y;
    ASSERT_TRUE(g->PunktOk(Word(g->GrafSidstenr()), x, y));
    EXPECT_EQ(x, 20);
    // Autoscale leaves x alone.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    g->GetlimitsOk(x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(y1, -10);
    EXPECT_EQ(y2, 10);

    // A new axis range resamples it.
    tRecAkseStyr* akse = vindue->FAkse;
    const int nye = akse->FNyeakser;
    akse->FVindue.xmin = 1;
    akse->FVindue.xmax = 4;
    akse->opdater(0);
    EXPECT_EQ(akse->FNyeakser, nye + 1);
    EXPECT_EQ(g->Ft.front(), 1);
    EXPECT_EQ(g->Ft.back(), 4);

    // So does a change of what it reads.
    a->PutTal(3);
    ASSERT_TRUE(g->PunktOk(Word(g->GrafSidstenr()), x, y));
    EXPECT_EQ(x, 12);
}

TEST_F(GraphObjects, ACurveWithNoValidPointInTheWindowReturnsWhenTheWindowMoves)
{
    tRecAkseStyr* akse = vindue->FAkse;
    akse->FVindue.xmin = -10;
    akse->FVindue.xmax = -1;
    top_Graff* g = Kurve("s|s", "sqrt(s)");
    ASSERT_EQ(g->FSlags, paramm);
    double x, y;
    for (Integer i = 0; i <= g->GrafSidstenr(); ++i)
        EXPECT_FALSE(g->PunktOk(Word(i), x, y));
    akse->FVindue.xmin = 0;
    akse->FVindue.xmax = 4;
    akse->opdater(0);
    ASSERT_GE(g->GrafSidstenr(), 2);
    ASSERT_TRUE(g->PunktOk(Word(g->GrafSidstenr()), x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 2);
}

TEST_F(GraphObjects, ASamplingThatCannotRunLeavesNoPoints)
{
    // Equal ends.
    top_Graff* g = Kurve("s|s=1..1", "s");
    EXPECT_EQ(g->FSlags, paramm);
    EXPECT_EQ(g->GrafSidstenr(), -1);
    EXPECT_TRUE(g->Ft.empty());
    // A start that has no value: nothing is sampled, and nothing drawn.
    doc.NyRaekke("b");
    top_Graff* h = Kurve("s|s=b..1", "s", 1);
    EXPECT_EQ(h->FSlags, paramm);
    EXPECT_FALSE(h->Ffejl);
    EXPECT_NE(h->GetVali(0), va_tal);
    double x, y;
    for (Integer i = 0; i <= h->GrafSidstenr(); ++i)
        EXPECT_FALSE(h->PunktOk(Word(i), x, y));
    // A controller without axes (scale 0) cannot sample.
    vindue->FAkse->FVindue.ax = 0;
    top_Graff* k = Kurve("s|s=0..1", "s", 2);
    EXPECT_EQ(k->GrafSidstenr(), -1);
}

// ---- Controllers ----

TEST_F(GraphObjects, DialogFieldsUpdateTheirController)
{
    top_GrfStyrr* styr = vindue->FStyr;
    tRecAkseStyr* akse = vindue->FAkse;
    top_Dialff* ende = nullptr;
    akse->OpretDialff(ende);
    ASSERT_NE(ende, nullptr);
    EXPECT_EQ(ende->FSlags, formell);
    double v = -1;
    EXPECT_FALSE(ende->GetTalOk(v));
    EXPECT_EQ(v, 0);
    const int nye = akse->FNyeakser;
    const int visFrem = vindue->FStyr->FVisFrem;
    ende->SetUdtryk(QStringLiteral("2+3"));
    EXPECT_TRUE(ende->GetTalOk(v));
    EXPECT_EQ(v, 5);
    // The axis controller takes the new settings and the graph controller repaints.
    EXPECT_EQ(akse->FNyeakser, nye + 1);
    EXPECT_EQ(vindue->FStyr->FVisFrem, visFrem + 1);
    akse->SletDialff(ende);
    EXPECT_EQ(akse->ForaelderLen(), 0);

    top_Dialff* titel = nullptr;
    styr->OpretDialff(titel);
    titel->SetUdtryk(QStringLiteral("7"));
    EXPECT_EQ(vindue->FStyr->FVisFrem, visFrem + 2);
    // Being set up, the controller is not made valid and does not repaint.
    styr->FOpstiller = true;
    titel->SetUdtryk(QStringLiteral("8"));
    EXPECT_EQ(vindue->FStyr->FVisFrem, visFrem + 2);
    styr->FOpstiller = false;
    styr->SletDialff(titel);
    styr->SletDialff(nullptr);
}

TEST_F(GraphObjects, CurveSlotsOwnTheirCurves)
{
    Sjl("t", {"1", "2"});
    top_GrfStyrr* styr = vindue->FStyr;
    top_Graff* a = Kurve("t", "t", 0);
    top_Graff* b = Kurve("t", "2*t", 2);
    EXPECT_EQ(styr->GrafLen(), 3);
    EXPECT_EQ(styr->GetGrafAt(1), nullptr);
    EXPECT_EQ(styr->GetGrafAt(2), b);
    EXPECT_EQ(styr->ForaelderLen(), 3);  // the axis controller and the two curves
    // Storing over a slot frees the curve there.
    top_Graff* c = Kurve("t", "3*t", 0);
    EXPECT_EQ(styr->GetGrafAt(0), c);
    EXPECT_NE(styr->GetGrafAt(0), a);
    EXPECT_EQ(styr->ForaelderLen(), 3);
    styr->SletGraf(2);
    styr->SletGraf(1);  // empty: nothing
    EXPECT_EQ(styr->GrafLen(), 1);
    EXPECT_EQ(styr->ForaelderLen(), 2);
    // A curve freed on its own leaves its slot and its edges.
    SletDataObjekt(c);
    EXPECT_EQ(styr->GetGrafAt(0), nullptr);
    EXPECT_EQ(styr->ForaelderLen(), 1);
}

TEST_F(GraphObjects, ACircularCurveIsCaught)
{
    // A curve read by its own side: the protocol ends, the row read in a circle is marked so.
    Top_Soejll* t = Sjl("t", {"1", "2"});
    tRecPlot* g = Kurve("t", "2*t");
    g->Tegn();
    Word i = 0;
    g->Fy->FindOrCreateParent(g, topdatType::enk, 0, i);
    g->TestOrAddChild(g->Fy, topdatType::enk, 0, i);
    Put(t, 0, "5");
    EXPECT_EQ(g->Fy->GetVali(0), va_cirkel);
    double x, y;
    EXPECT_FALSE(g->PunktOk(0, x, y));
}

}  // namespace
