// The drawing statements through program texts, drawing into recording graph fields: the pen
// and the colour table, the drawings each statement makes, the window by caption, the run errors
// without a window or with a bad radius, and the parser's messages.

#include "support/assigntest.h"
#include "support/standin_graphs.h"

#include "language/drawstmts.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Two graph fields captioned "Graf 1" and "Graf 2"; the first is the program's drawing window
// and the caption lookup knows both. All undone afterwards.
class Drawing : public ::testing::Test {
protected:
    Drawing()
    {
        KLGraf = &FEn;
        SetKLGrafOpslag([this](const QString& c) -> tGrafFelt* {
            if (c == QLatin1String("Graf 1"))
                return &FEn;
            return c == QLatin1String("Graf 2") ? &FTo : nullptr;
        });
    }
    ~Drawing() override
    {
        SetKLGrafOpslag(nullptr);
        KLGraf = nullptr;
    }

    // Klargør; true when the set-up program parsed and ran without a run error.
    bool Klargoer(const QString& program)
    {
        FK.Klargoer(program);
        return FK.Runner->Ready();
    }
    template <class T>
    T* Tegning(tRecGrafFelt& felt, Word i)
    {
        EXPECT_LT(i, felt.FKLDrawListe.Flen());
        return i < felt.FKLDrawListe.Flen() ? dynamic_cast<T*>(felt.FKLDrawListe.GetDrawobj(i)) : nullptr;
    }

    tRecGrafFelt FEn;
    tRecGrafFelt FTo;
    tAssignTest FK;
};

TEST_F(Drawing, SetColorTakesTheTableRoundedOrBlack)
{
    struct tTilfaelde {
        QString arg;
        TAlphaColor farve;
    };
    const tTilfaelde tilfaelde[] = {
        {"0", 0xFF000000},  {"1", 0xFF800000},  {"7", 0xFF808080},   {"8", 0xFFC0C0C0},
        {"9", 0xFFFF0000},  {"12", 0xFF0000FF}, {"15", 0xFFFFFFFF},  {"16", 0xFF000000},
        {"-1", 0xFF000000}, {"2.5", 0xFF008000}, {"3.5", 0xFF000080}, {"10^20", 0xFF000000},
        {"clred", 0xFFFF0000}, {"clBlå", 0xFF0000FF}, {"CLWHITE", 0xFFFFFFFF}, {"k", 0xFF00FFFF},
        {"k + 1", 0xFFFFFFFF},
    };
    for (const tTilfaelde& c : tilfaelde) {
        FEn.KLClr = 0xFF123456;
        ASSERT_TRUE(Klargoer("k := 14\nsetcolor(" + c.arg + ")")) << c.arg.toStdString();
        EXPECT_EQ(FEn.KLClr, c.farve) << c.arg.toStdString();
    }
    // The table itself, and a colour number outside it.
    EXPECT_EQ(KLFarve(4), 0xFF000080u);
    EXPECT_EQ(KLFarve(16), 0xFF000000u);
}

TEST_F(Drawing, AColourNameIsTakenWhenTheProgramIsParsed)
{
    // A colour name is its number, whatever a variable of that name holds; any other name is an
    // expression.
    ASSERT_TRUE(Klargoer("clred := 3\nsetcolor(clred)"));
    EXPECT_EQ(FEn.KLClr, KLFarve(9));
    ASSERT_TRUE(Klargoer("rød := 3\nsetcolor(rød)"));
    EXPECT_EQ(FEn.KLClr, KLFarve(3));
}

TEST_F(Drawing, AFailedColourIsBlackAndReported)
{
    FEn.KLClr = 0xFF123456;
    EXPECT_FALSE(Klargoer("setcolor(q)"));
    EXPECT_EQ(FEn.KLClr, 0xFF000000u);
    EXPECT_EQ(KLFejlKode, va_tom);
}

TEST_F(Drawing, SetRGBTakesThreeComponentsInRangeOrNothing)
{
    struct tTilfaelde {
        QString args;
        TAlphaColor farve;
    };
    const tTilfaelde tilfaelde[] = {
        {"255, 0, 0", 0xFFFF0000}, {"1, 2, 3", 0xFF010203}, {"0.4, 127.5, 254.5", 0xFF0080FE},
        {"256, 0, 0", 0xFF123456}, {"0, -1, 0", 0xFF123456}, {"0, 0, 10^12", 0xFF123456},
    };
    for (const tTilfaelde& c : tilfaelde) {
        FEn.KLClr = 0xFF123456;
        ASSERT_TRUE(Klargoer("SetRGB(" + c.args + ")")) << c.args.toStdString();
        EXPECT_EQ(FEn.KLClr, c.farve) << c.args.toStdString();
    }
    // An out-of-range red stops there: the failing green is never evaluated.
    EXPECT_TRUE(Klargoer("SetRGB(300, q, 0)"));
}

TEST_F(Drawing, SetLineSetsTheLineCodeOfLaterDrawings)
{
    ASSERT_TRUE(Klargoer("setline(7.5)\nline(0, 0, 1, 1)\nsetline(3)\ncircle(0, 0, 1)\nsetline(-1)"));
    EXPECT_EQ(Tegning<top_DrawLine>(FEn, 0)->Flin, 8);
    EXPECT_EQ(Tegning<top_DrawCircle>(FEn, 1)->Flin, 3);
    EXPECT_EQ(FEn.KLLin, 65535);
    ASSERT_TRUE(Klargoer("setline(10^12)"));
    EXPECT_EQ(FEn.KLLin, 0);
}

TEST_F(Drawing, LinetoDrawsFromThePenWithoutMovingIt)
{
    ASSERT_TRUE(Klargoer("SetColor(clgreen)\nsetline(2)\nmoveto(0, 0)\nlineto(1, 1)\nlineto(2, 0)"));
    ASSERT_EQ(FEn.FKLDrawListe.Flen(), 2);
    for (Word i = 0; i < 2; ++i) {
        auto* l = Tegning<top_DrawLine>(FEn, i);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Fx1, 0);
        EXPECT_EQ(l->Fy1, 0);
        EXPECT_EQ(l->Fx2, i + 1.0);
        EXPECT_EQ(l->Fclr, 0xFF008000u);
        EXPECT_EQ(l->Flin, 2);
        EXPECT_EQ(l->FGrafWin, &FEn);
    }
    EXPECT_EQ(Tegning<top_DrawLine>(FEn, 1)->Fy2, 0);
    EXPECT_EQ(FEn.KLX, 0);
    EXPECT_EQ(FEn.KLY, 0);
    // Each drawing was shown as it was added.
    EXPECT_EQ(FEn.FVist.size(), 2u);
    ASSERT_TRUE(Klargoer("moveto(3, 4)"));
    EXPECT_EQ(FEn.KLX, 3);
    EXPECT_EQ(FEn.KLY, 4);
}

TEST_F(Drawing, EachStatementMakesItsDrawing)
{
    ASSERT_TRUE(Klargoer("setcolor(4)\nsetline(12)\nmoveto(9, 9)\n"
                         "line(1, 2, 3, 4)\nfullline(0, 1, 2, 3)\nplot(5, 6, 7)\ncircle(1, 1, 2)\n"
                         "arc(0, 0, 1, 0, pi / 2)"));
    ASSERT_EQ(FEn.FKLDrawListe.Flen(), 5);
    auto* l = Tegning<top_DrawLine>(FEn, 0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(dynamic_cast<top_FullLine*>(l), nullptr);
    EXPECT_EQ(l->Fx1, 1);
    EXPECT_EQ(l->Fy1, 2);
    EXPECT_EQ(l->Fx2, 3);
    EXPECT_EQ(l->Fy2, 4);  // the pen position is not used
    auto* f = Tegning<top_FullLine>(FEn, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Fx, 0);
    EXPECT_EQ(f->fy, 1);
    EXPECT_EQ(f->Fdx, 2);
    EXPECT_EQ(f->Fdy, 3);
    auto* p = Tegning<top_DrawPkt>(FEn, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Fx, 5);
    EXPECT_EQ(p->Fy, 6);
    EXPECT_EQ(p->FPkt, 7);
    auto* c = Tegning<top_DrawCircle>(FEn, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Fr, 2);
    auto* a = Tegning<top_DrawArc>(FEn, 4);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Fr, 1);
    // The angles in radians as given: the drawing turns them into screen degrees.
    EXPECT_NEAR(a->Fstart, 270, 1e-4);
    EXPECT_NEAR(a->Fsweep, 90, 1e-4);
    for (Word i = 0; i < 5; ++i) {
        EXPECT_EQ(FEn.FKLDrawListe.GetDrawobj(i)->Fclr, 0xFF000080u) << i;
        if (auto* s = dynamic_cast<top_stregdraw*>(FEn.FKLDrawListe.GetDrawobj(i))) {
            EXPECT_EQ(s->Flin, 12) << i;
        }
    }
    EXPECT_EQ(FTo.FKLDrawListe.Flen(), 0);
}

TEST_F(Drawing, PlotMarkersAreClampedToTheirKinds)
{
    ASSERT_TRUE(Klargoer("plot(0, 0, 0)\nplot(0, 0, 99)\nplot(0, 0, 4.5)\nplot(0, 0, -10^20)\nplot(0, 0, 1)"));
    const Word arter[] = {1, 32, 4, 32, 1};
    for (Word i = 0; i < 5; ++i)
        EXPECT_EQ(Tegning<top_DrawPkt>(FEn, i)->FPkt, arter[i]) << i;
}

TEST_F(Drawing, RunErrors)
{
    struct tTilfaelde {
        QString program;
        tValiditet kode;
        int tegninger;
    };
    const tTilfaelde tilfaelde[] = {
        {"circle(0, 0, 0)", va_outRange, 0},
        {"circle(0, 0, 10^-9)\nplot(0, 0, 1)", va_tal, 2},
        {"arc(0, 0, -1, 0, 1)", va_outRange, 0},
        {"arc(0, 0, -1, q, 1)", va_outRange, 0},  // the angles come after the radius test
        {"arc(0, 0, 1, q, 1)", va_tom, 0},
        {"line(0, 0, q, 1)", va_tom, 0},
        {"moveto(q, 1)\nlineto(1, 1)", va_tom, 1},
        {"selectwindow(Graf 3)", va_id, 0},
        // No drawing statement waits for an earlier error to be cleared.
        {"a := q\nplot(1, 1, 1)\nline(0, 0, 1, 1)", va_tom, 2},
    };
    for (const tTilfaelde& c : tilfaelde) {
        FEn.FKLDrawListe.SletAlle();
        EXPECT_EQ(Klargoer(c.program), c.kode == va_tal) << c.program.toStdString();
        if (c.kode != va_tal) {
            EXPECT_EQ(KLFejlKode, c.kode) << c.program.toStdString();
        }
        EXPECT_EQ(FEn.FKLDrawListe.Flen(), c.tegninger) << c.program.toStdString();
    }
}

TEST_F(Drawing, WithoutAGraphFieldOnlyThePenStatementsAreQuiet)
{
    KLGraf = nullptr;  // and the document has no graph registry to take one from
    for (const char* stille : {"setcolor(3)", "SetRGB(1, 2, 3)", "setline(2)", "clearwindow"})
        EXPECT_TRUE(Klargoer(stille)) << stille;
    for (const char* fejl : {"moveto(0, 0)", "lineto(1, 1)", "line(0, 0, 1, 1)", "fullline(0, 0, 1, 1)",
                             "plot(0, 0, 1)", "circle(0, 0, 1)", "arc(0, 0, 1, 0, 1)"}) {
        EXPECT_FALSE(Klargoer(fejl)) << fejl;
        EXPECT_EQ(KLFejlKode, va_id) << fejl;
    }
    EXPECT_FALSE(Klargoer("X := 1, 2\npolyline(X, X)"));
    EXPECT_EQ(KLFejlKode, va_na);
    EXPECT_EQ(KLGraf, nullptr);
}

TEST_F(Drawing, SelectWindowSwitchesToThatFieldsOwnPen)
{
    FTo.KLClr = 0xFF111111;
    ASSERT_TRUE(Klargoer("setcolor(9)\nselectwindow(Graf 2 )\nplot(1, 1, 1)\nsetcolor(12)\nplot(2, 2, 2)"));
    EXPECT_EQ(FEn.KLClr, 0xFFFF0000u);
    EXPECT_EQ(FTo.KLClr, 0xFF0000FFu);
    ASSERT_EQ(FTo.FKLDrawListe.Flen(), 2);
    EXPECT_EQ(FTo.FKLDrawListe.GetDrawobj(0)->Fclr, 0xFF111111u);
    EXPECT_EQ(FEn.FKLDrawListe.Flen(), 0);
    // The window stays selected into the next run.
    EXPECT_EQ(KLGraf, &FTo);
    ASSERT_TRUE(Klargoer("plot(3, 3, 3)"));
    EXPECT_EQ(FTo.FKLDrawListe.Flen(), 3);
    EXPECT_EQ(FEn.FKLDrawListe.Flen(), 0);
}

TEST_F(Drawing, ClearWindowDeletesTheDrawingsAndRepaints)
{
    ASSERT_TRUE(Klargoer("setcolor(2)\nplot(1, 1, 1)\nline(0, 0, 1, 1)\nclearwindow\nplot(2, 2, 2)"));
    ASSERT_EQ(FEn.FKLDrawListe.Flen(), 1);
    EXPECT_EQ(Tegning<top_DrawPkt>(FEn, 0)->Fx, 2);
    EXPECT_EQ(FEn.FGentegn, 1);
    EXPECT_EQ(FEn.KLClr, 0xFF008000u);  // the pen stays
}

TEST_F(Drawing, APolylineCopiesTwoColumns)
{
    ASSERT_TRUE(Klargoer("X := 1, 2, 3\nY := 4, 5, 6, 7\nsetline(3)\npolyline(X, Y)"));
    auto* p = Tegning<top_DrawPoly>(FEn, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Fx, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(p->Fy, (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(p->Flin, 3);
}

TEST_F(Drawing, APolylineOfLocalColumnsUsesTheColumnsOfEachCall)
{
    ASSERT_TRUE(Klargoer("proc p(a[], b[])\npolyline(a, b)\nendproc\n"
                         "X := 1, 2\nY := 3, 4\nU := 5, 6, 7\nW := 8, 9, 10\np(X, Y)\np(U, W)"));
    ASSERT_EQ(FEn.FKLDrawListe.Flen(), 2);
    EXPECT_EQ(Tegning<top_DrawPoly>(FEn, 0)->Fx, (std::vector<double>{1, 2}));
    EXPECT_EQ(Tegning<top_DrawPoly>(FEn, 0)->Fy, (std::vector<double>{3, 4}));
    EXPECT_EQ(Tegning<top_DrawPoly>(FEn, 1)->Fx, (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(Tegning<top_DrawPoly>(FEn, 1)->Fy, (std::vector<double>{8, 9, 10}));
}

// A loop that draws on every pass fills the field's drawing list; the drawing that no longer fits
// stops the run with the run error of a value out of range, shown once, instead of being dropped
// without a word.
TEST_F(Drawing, AFullDrawingListStopsTheLoopWithARunError)
{
    // Four drawings a pass: the list is full after pass grænse / 4, and the first drawing of the
    // next pass stops the run (the passes are limited to 16 000).
    const Word grænse = FEn.FKLDrawListe.MaxEntries();
    ASSERT_EQ(grænse % 4, 0);
    FK.Koer("n := 0", "plot(n, 0, 1)\nplot(n, 1, 1)\nplot(n, 2, 1)\nplot(n, 3, 1)\nn :+ 1", 16000);
    EXPECT_EQ(FEn.FKLDrawListe.Flen(), grænse);
    const auto* sidste = Tegning<top_DrawPkt>(FEn, Word(grænse - 1));
    ASSERT_NE(sidste, nullptr);
    EXPECT_EQ(sidste->Fx, grænse / 4 - 1);
    EXPECT_EQ(sidste->Fy, 3);
    EXPECT_EQ(FK.Runner->LoekkNr(), grænse / 4 + 1);
    EXPECT_EQ(FK.Vaert.Tekster().count(KLKoerselsFejlTekst(va_outRange)), 1);
    EXPECT_EQ(FK.SidsteTekst(), KLKoerselsFejlTekst(va_outRange));
    EXPECT_EQ(KLKoerselsFejlTekst(va_outRange), QStringLiteral("Kørselsfejl: værdi uden for definitionsområde"));

    // Clearing the drawings makes room again.
    FEn.FKLDrawListe.SletAlle();
    EXPECT_TRUE(Klargoer("plot(1, 1, 1)"));
    EXPECT_EQ(FEn.FKLDrawListe.Flen(), 1);
}

// Every message of the drawing parsers, with the line it marks.
TEST_F(Drawing, ParserMessages)
{
    struct tTilfaelde {
        QString program;
        tKlE_nr fejl;
        int linje;
    };
    const tTilfaelde tilfaelde[] = {
        {"circle(1, 2)", kle_param, 0},
        {"circle(1, 2, 3, 4)", kle_rp, 0},
        {"line(1, , 2, 3)", KLE_FejlUdtr, 0},
        {"setcolor 5", kle_lp, 0},
        {"setcolor(clred + 1)", kle_rp, 0},
        {"clearwindow()", KLE_syntax, 0},
        {"selectwindow(Graf 1", KLE_syntax, 0},
        {"selectwindow(Graf 1, 2)", kle_rp, 0},
        {"polyline(X)", kle_param, 0},
        {"polyline(X, 5)", Kle_varNavn, 0},
        {"polyline(5, Y)", Kle_varNavn, 0},
        {"polyline(X, Y", kle_rp, 0},
        {"k := 1\npolyline(k, Y)", KLE_Sojle, 1},
        {"arc(0, 0, 1, 2)\nplot(1, 1, 1)", kle_param, 0},
        {"if 1 then plot(1, 1)", kle_param, 0},
    };
    for (const tTilfaelde& c : tilfaelde) {
        EXPECT_FALSE(Klargoer(c.program)) << c.program.toStdString();
        EXPECT_EQ(FK.VistFejl(), c.fejl) << c.program.toStdString();
        EXPECT_EQ(FK.FejlLinje(), c.linje) << c.program.toStdString();
    }
    // A drawing statement in the single-statement position and "clearwindow" last in a text.
    EXPECT_TRUE(Klargoer("if 1 then plot(1, 1, 1) else plot(2, 2, 2)\nclearwindow"));
    EXPECT_EQ(FEn.FKLDrawListe.Flen(), 0);
    FEn.FKLDrawListe.SletAlle();
    EXPECT_TRUE(Klargoer("if 0 then plot(1, 1, 1) else plot(2, 2, 2)"));
    EXPECT_EQ(Tegning<top_DrawPkt>(FEn, 0)->Fx, 2);
}

}  // namespace
