// The program's drawings: the line-code table, what each drawing keeps of the statement and the
// pen, the limits autoscale gets, full lines stretched to the axes, arc angles in the canvas's
// convention, polylines copied from two columns, and the program's current graph field with the
// reset of every field's drawings.

#include "support/memcolumns.h"
#include "support/standin_graphs.h"

#include "datamodel/graffelt.h"
#include "datamodel/programdrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

TEST(ProgramDrawing, LineCodesGiveWidthAndDash)
{
    using enum tStregType;
    struct Tilfaelde {
        Word kode, bredde;
        tStregType streg;
    };
    const Tilfaelde tilfaelde[] = {
        {0, 1, Solid},   {1, 1, Solid},   {5, 5, Solid},     {6, 1, Dash},      {7, 2, Dash},
        {10, 5, Dash},   {11, 1, Dot},    {15, 5, Dot},      {16, 1, DashDot},  {20, 5, DashDot},
        {21, 1, Solid},  {65535, 1, Solid},
    };
    for (const Tilfaelde& c : tilfaelde) {
        Word d = 99;
        tStregType s = Dot;
        GetLineSet(c.kode, d, s);
        EXPECT_EQ(d, c.bredde) << c.kode;
        EXPECT_EQ(s, c.streg) << c.kode;
    }
}

// A painter that writes down what it is asked to paint.
class tNavne : public tDrawBesoeger {
public:
    void Besoeg(top_DrawPkt&) override { FNavne.push_back("pkt"); }
    void Besoeg(top_DrawLine&) override { FNavne.push_back("line"); }
    void Besoeg(top_FullLine&) override { FNavne.push_back("fullline"); }
    void Besoeg(top_DrawCircle&) override { FNavne.push_back("circle"); }
    void Besoeg(top_DrawArc&) override { FNavne.push_back("arc"); }
    void Besoeg(top_DrawPoly&) override { FNavne.push_back("poly"); }
    std::vector<std::string> FNavne;
};

TEST(ProgramDrawing, DrawingsKeepTheStatementsValuesAndThePen)
{
    tRecGrafFelt felt;
    felt.KLLin = 7;
    felt.KLClr = 0xFF00FF00;
    tDrawListe& liste = felt.FKLDrawListe;
    liste.AddOne(new top_DrawPkt(&felt, 1, 2, 5, felt.KLClr));
    liste.AddOne(new top_DrawLine(&felt, 1, 2, 3, 4, felt.KLLin, felt.KLClr));
    liste.AddOne(new top_FullLine(&felt, 0, 1, 1, 0, felt.KLLin, felt.KLClr));
    liste.AddOne(new top_DrawCircle(&felt, 1, 1, 2, felt.KLLin, felt.KLClr));
    liste.AddOne(new top_DrawArc(&felt, 0, 0, 1, 0, pi / 2, felt.KLLin, felt.KLClr));
    liste.AddOne(new top_DrawPoly(&felt, std::vector<double>{1, 2}, std::vector<double>{3, 4}, 12, felt.KLClr));

    // Each is shown as it is added, in order, and the list owns it.
    ASSERT_EQ(liste.Flen(), 6);
    ASSERT_EQ(felt.FVist.size(), 6u);
    tNavne navne;
    for (Word i = 0; i < liste.Flen(); ++i) {
        top_draw* d = liste.GetDrawobj(i);
        EXPECT_EQ(felt.FVist[i], d);
        EXPECT_EQ(d->FGrafWin, &felt);
        EXPECT_EQ(d->Fclr, 0xFF00FF00u);
        d->Besoeg(navne);
    }
    EXPECT_EQ(navne.FNavne, (std::vector<std::string>{"pkt", "line", "fullline", "circle", "arc", "poly"}));

    auto* pkt = static_cast<top_DrawPkt*>(liste.GetDrawobj(0));
    EXPECT_EQ(pkt->Fx, 1);
    EXPECT_EQ(pkt->Fy, 2);
    EXPECT_EQ(pkt->FPkt, 5);
    auto* linje = static_cast<top_DrawLine*>(liste.GetDrawobj(1));
    EXPECT_EQ(linje->Fx2, 3);
    EXPECT_EQ(linje->Fy2, 4);
    EXPECT_EQ(linje->Flin, 7);
    EXPECT_EQ(linje->Ft, 2);
    EXPECT_EQ(linje->Fd, tStregType::Dash);
    auto* cirkel = static_cast<top_DrawCircle*>(liste.GetDrawobj(3));
    EXPECT_EQ(cirkel->Fr, 2);
    EXPECT_EQ(cirkel->Ft, 2);
    auto* poly = static_cast<top_DrawPoly*>(liste.GetDrawobj(5));
    EXPECT_EQ(poly->Ft, 2);
    EXPECT_EQ(poly->Fd, tStregType::Dot);

    liste.RemoveOne(1);
    EXPECT_EQ(liste.Flen(), 5);
    EXPECT_EQ(liste.GetDrawobj(1), felt.FVist[2]);
    liste.Remove(felt.FVist[0]);
    EXPECT_EQ(liste.GetDrawobj(0), felt.FVist[2]);
    liste.SletAlle();
    EXPECT_EQ(liste.Flen(), 0);
}

TEST(ProgramDrawing, AFullLineSpansTheVisibleRange)
{
    tRecGrafFelt felt;  // x -10..10, y -5..5
    auto* vandret = new top_FullLine(&felt, 2, 3, 1, 0, 1, SortFarve);
    // Before it is shown it is the segment around its point.
    EXPECT_EQ(vandret->Fx1, 1);
    EXPECT_EQ(vandret->Fx2, 3);
    felt.FKLDrawListe.AddOne(vandret);
    EXPECT_EQ(vandret->Fx1, -10);
    EXPECT_EQ(vandret->Fx2, 10);
    EXPECT_EQ(vandret->Fy1, 3);
    EXPECT_EQ(vandret->Fy2, 3);

    top_FullLine skraa(&felt, 1, 1, 1, 2, 1, SortFarve);  // steeper than 45 degrees
    skraa.SetLimits();
    EXPECT_EQ(skraa.Fy1, -5);
    EXPECT_EQ(skraa.Fy2, 5);
    EXPECT_EQ(skraa.Fx1, -2);
    EXPECT_EQ(skraa.Fx2, 3);

    top_FullLine punkt(&felt, 1, 2, 0, 0, 1, SortFarve);
    punkt.SetLimits();
    EXPECT_EQ(punkt.Fx1, 1);
    EXPECT_EQ(punkt.Fx2, 1);
    EXPECT_EQ(punkt.Fy1, 2);
    EXPECT_EQ(punkt.Fy2, 2);
}

TEST(ProgramDrawing, ArcAnglesBecomeClockwiseScreenDegrees)
{
    struct Tilfaelde {
        double v1, v2;
        double start, sweep;
    };
    const Tilfaelde tilfaelde[] = {
        {0, pi / 2, 270, 90},       // up from the positive horizontal axis, counter-clockwise on screen
        {pi / 2, 0, 270, 90},       // the pair is ordered
        {pi, 1.5 * pi, 90, 90},
        {-pi / 2, 0, 360, 90},      // a start of 360 stays
        {0, 5 * pi, 0, 360},        // more than a turn: the whole circle
        {4 * pi, 4.5 * pi, 270, 90},       // brought back by whole turns
    };
    for (const Tilfaelde& c : tilfaelde) {
        top_DrawArc a(nullptr, 0, 0, 1, c.v1, c.v2, 1, SortFarve);
        EXPECT_NEAR(a.Fstart, c.start, 1e-4) << c.v1 << " " << c.v2;
        EXPECT_NEAR(a.Fsweep, c.sweep, 1e-4) << c.v1 << " " << c.v2;
        EXPECT_GE(a.Fv1, 0);
        EXPECT_LE(a.Fv1, 360);
    }
    // Angles no turn can bring into range, or no numbers at all, draw without hanging.
    top_DrawArc stor(nullptr, 0, 0, 1, 1e300, 1e300, 1, SortFarve);
    EXPECT_GE(stor.Fv1, 0);
    EXPECT_LE(stor.Fv1, 360);
    top_DrawArc nan(nullptr, 0, 0, 1, std::numeric_limits<double>::quiet_NaN(), 1, 1, SortFarve);
    EXPECT_EQ(nan.Fstart, 0);
    EXPECT_EQ(nan.Fsweep, 360);
}

TEST(ProgramDrawing, LimitsForAutoscale)
{
    tRecGrafFelt felt;
    double x1, y1, x2, y2;
    EXPECT_TRUE(top_DrawLine(&felt, 3, 4, 1, -2, 1, SortFarve).GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y1, -2);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 4);
    EXPECT_TRUE(top_DrawCircle(&felt, 1, 2, 3, 1, SortFarve).GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, -2);
    EXPECT_EQ(y2, 5);
    // An arc: its centre and its two ends.
    EXPECT_TRUE(top_DrawArc(&felt, 0, 0, 2, 0, pi / 2, 1, SortFarve).GetLimitsOk(x1, y1, x2, y2));
    EXPECT_NEAR(x1, 0, 1e-12);
    EXPECT_NEAR(y1, 0, 1e-12);
    EXPECT_NEAR(x2, 2, 1e-12);
    EXPECT_NEAR(y2, 2, 1e-12);
    // A semicircle reaches its top between its two ends; an arc from the left through the
    // bottom to the right reaches down to -r.
    EXPECT_TRUE(top_DrawArc(&felt, 1, 0, 2, 0, pi, 1, SortFarve).GetLimitsOk(x1, y1, x2, y2));
    EXPECT_NEAR(x1, -1, 1e-12);
    EXPECT_NEAR(x2, 3, 1e-12);
    EXPECT_NEAR(y1, 0, 1e-12);
    EXPECT_NEAR(y2, 2, 1e-12);
    EXPECT_TRUE(top_DrawArc(&felt, 0, 0, 1, pi, 2 * pi, 1, SortFarve).GetLimitsOk(x1, y1, x2, y2));
    EXPECT_NEAR(y1, -1, 1e-12);
    EXPECT_NEAR(y2, 0, 1e-12);
    EXPECT_NEAR(x1, -1, 1e-12);
    EXPECT_NEAR(x2, 1, 1e-12);
    EXPECT_FALSE(top_FullLine(&felt, 0, 0, 1, 1, 1, SortFarve).GetLimitsOk(x1, y1, x2, y2));
    EXPECT_FALSE(top_DrawPoly(&felt, std::vector<double>{}, std::vector<double>{}, 1, SortFarve)
                     .GetLimitsOk(x1, y1, x2, y2));

    // The list only widens what it is given; a full line alone changes nothing.
    tDrawListe& liste = felt.FKLDrawListe;
    liste.AddOne0(new top_FullLine(&felt, 0, 0, 1, 1, 1, SortFarve));
    x1 = y1 = -1;
    x2 = y2 = 1;
    EXPECT_FALSE(liste.GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, -1);
    EXPECT_EQ(y2, 1);
    liste.AddOne0(new top_DrawPkt(&felt, 5, 0.5, 1, SortFarve));
    liste.AddOne0(new top_DrawPoly(&felt, std::vector<double>{0, -3}, std::vector<double>{0.2, 0}, 1, SortFarve));
    EXPECT_TRUE(liste.GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, -3);
    EXPECT_EQ(x2, 5);
    EXPECT_EQ(y1, -1);
    EXPECT_EQ(y2, 1);
    EXPECT_TRUE(felt.FVist.empty());  // AddOne0 shows nothing
}

TEST(ProgramDrawing, APolylineCopiesTheCommonRowsOfTwoColumns)
{
    tMemSjlAdgang sjl;
    tRecGrafFelt felt;
    top_datt* x = sjl.Add({1.0, 2.0, QVariant(), 4.0, 5.0});
    top_datt* y = sjl.Add({10.0, 20.0, 30.0, 40.0});
    top_DrawPoly p(&felt, x, y, 1, SortFarve);
    EXPECT_EQ(p.Fx, (std::vector<double>{1, 2, 4}));  // the shorter column; the empty row bridged
    EXPECT_EQ(p.Fy, (std::vector<double>{10, 20, 40}));
    // Columns whose last common row is row 0 give no points.
    top_DrawPoly ingen(&felt, sjl.AddTal({1}), y, 1, SortFarve);
    EXPECT_TRUE(ingen.Fx.empty());
    // Something that is no column gives none either.
    top_DrawPoly intet(&felt, nullptr, y, 1, SortFarve);
    EXPECT_TRUE(intet.Fx.empty());
    // Later changes of the columns do not reach the drawing.
    sjl.PutTal(x, 0, 99);
    EXPECT_EQ(p.Fx[0], 1);
    // From arrays: the points both hold.
    top_DrawPoly kopi(&felt, std::vector<double>{1, 2, 3}, std::vector<double>{4, 5}, 1, SortFarve);
    EXPECT_EQ(kopi.Fx.size(), 2u);
}

TEST(ProgramDrawing, TheProgramsGraphFieldAndTheResetOfEveryField)
{
    tGrafDokument doc;
    auto* en = new tRecGrafFelt;
    tRecGrafFelt tre;
    doc.SaetGraf(1, en);
    doc.SaetGraf(3, &tre);
    ASSERT_EQ(KLGraf, nullptr);
    EXPECT_TRUE(KLGrafOk());
    EXPECT_EQ(KLGraf, en);
    // Set, it stays.
    EXPECT_TRUE(KLGrafOk());
    EXPECT_EQ(KLGraf, en);

    for (tRecGrafFelt* f : {en, &tre}) {
        f->KLLin = 9;
        f->KLpkt = 4;
        f->KLClr = 0xFFFF0000;
        f->KLX = 2;
        f->KLY = 3;
        f->FKLDrawListe.AddOne(new top_DrawPkt(f, 1, 1, 1, f->KLClr));
    }
    tRecGrafFelt tom;  // a field without drawings keeps its pen and is not repainted
    tom.KLLin = 9;
    doc.SaetGraf(4, &tom);
    NulstilAlleKLTegninger();
    for (tRecGrafFelt* f : {en, &tre}) {
        EXPECT_EQ(f->FKLDrawListe.Flen(), 0);
        EXPECT_EQ(f->KLLin, 1);
        EXPECT_EQ(f->KLpkt, 1);
        EXPECT_EQ(f->KLClr, SortFarve);
        EXPECT_EQ(f->KLX, 0);
        EXPECT_EQ(f->KLY, 0);
        EXPECT_EQ(f->FGentegn, 1);
    }
    EXPECT_EQ(tom.KLLin, 9);
    EXPECT_EQ(tom.FGentegn, 0);

    // The field goes: it is no longer the program's; the next one registered takes its place.
    doc.SaetGraf(1, nullptr);
    delete en;
    EXPECT_EQ(KLGraf, nullptr);
    EXPECT_TRUE(KLGrafOk());
    EXPECT_EQ(KLGraf, &tre);
    doc.SaetGraf(3, nullptr);
    doc.SaetGraf(4, nullptr);
    KLGraf = nullptr;
    EXPECT_FALSE(KLGrafOk());
}

TEST(ProgramDrawing, WithoutAGraphRegistryThereIsNoProgramField)
{
    tStandInDokument doc;
    EXPECT_FALSE(KLGrafOk());
    NulstilAlleKLTegninger();  // nothing to do, nothing to crash on
}

}  // namespace
