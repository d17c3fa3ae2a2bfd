// Program expressions through set-up program texts: the objects their names bind to or make, the
// table columns they reach, the program statistics they share, and what they read when they run.

#include <gtest/gtest.h>

#include "datamodel/tablecolumn.h"
#include "datamodel/textconstant.h"
#include "support/runnerhost.h"
#include "support/standin_graphs.h"

namespace {

class ProgramExpr : public ::testing::Test, public tRunnerTest {
protected:
    Top_Soejll* TabelSoejle(const QString& navn)
    {
        auto* s = new Top_Soejll;
        s->SetNavn(navn);
        Dok.TilfoejSoejle(s);
        return s;
    }
};

}  // namespace

TEST_F(ProgramExpr, ANewNameBecomesAVariableOrAnIndexedColumn)
{
    Klargoer(QStringLiteral("y := x + 1\nz := s[2]"));
    EXPECT_NE(Var(QStringLiteral("x")), nullptr);
    EXPECT_EQ(Runner->FindKLSjl(QStringLiteral("x")), nullptr);
    EXPECT_NE(Runner->FindKLSjl(QStringLiteral("s")), nullptr);
    EXPECT_EQ(Var(QStringLiteral("s")), nullptr);
    // x holds no number: its reader stops with x's kind.
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: tomt udtryk"));
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("y := x + 1"));
}

TEST_F(ProgramExpr, AnEmptyTableColumnReadAsAValueHandsItsNameToAProgramVariable)
{
    Top_Soejll* t = TabelSoejle(QStringLiteral("t"));
    Klargoer(QStringLiteral("y := t * 2"));
    EXPECT_EQ(t->GetNavn(), QStringLiteral("(Løkke)"));
    ASSERT_NE(t->FormelTekst(), nullptr);
    EXPECT_EQ(*t->FormelTekst(), QStringLiteral("t"));
    ASSERT_NE(Var(QStringLiteral("t")), nullptr);
    EXPECT_EQ(Runner->FindKLSjl(QStringLiteral("t")), nullptr);
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Kørselsfejl: tomt udtryk"));  // t has no value yet
}

TEST_F(ProgramExpr, ATableColumnWithValuesIsReadThroughAProgramColumn)
{
    Top_Soejll* u = TabelSoejle(QStringLiteral("u"));
    u->PutTal(0, 1.5);
    u->PutTal(1, 4);
    Klargoer(QStringLiteral("y := u[0] + u[1]"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(u->GetNavn(), QStringLiteral("u"));
    EXPECT_NE(Runner->FindKLSjl(QStringLiteral("u")), nullptr);
    EXPECT_EQ(Var(QStringLiteral("u")), nullptr);
    EXPECT_EQ(Tal("y"), 5.5);
}

TEST_F(ProgramExpr, ProgramStatisticsAreSharedByEqualOperandsAndToldApartOtherwise)
{
    const struct {
        const char* program;
        Word statistikker;
    } tilfaelde[] = {
        {"S := 1, 2, 3\nm := mean(S)", 1},
        {"S := 1, 2, 3\nm := mean(S)\nn := mean(S) * 2", 1},
        {"a := 1, 2, 3\nb := 2, 4, 7\nk1 := slope(a, b)\nk2 := slope(b, a)", 2},  // not symmetric
        {"S := 1, 2, 3\nfunc f(x) := mean(S) + x\nm := mean(S)", 2},  // one of them is the function's
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.program);
        Vaert.Log.clear();
        Klargoer(QString::fromUtf8(t.program));
        EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
        EXPECT_EQ(Runner->NumKLKum(), t.statistikker);
    }
    EXPECT_NE(Tal("k1"), Tal("k2"));
}

TEST_F(ProgramExpr, AStatisticReadsTheColumnAsItIsWhenItRuns)
{
    Klargoer(QStringLiteral("S := 1, 2, 3\nm := mean(S)\nS := 10, 20, 30\nn := mean(S)\nc := cmax(S)"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Tal("m"), 2);
    EXPECT_EQ(Tal("n"), 20);
    EXPECT_EQ(Tal("c"), 30);
}

TEST_F(ProgramExpr, ExpressionsReadTheCurrentValuesEveryTimeTheyRun)
{
    Koer(QStringLiteral("x := 1\ny := 0"), QStringLiteral("y := y + x\nx := x * 2"), 5);
    EXPECT_EQ(Tal("y"), 31);
    EXPECT_EQ(Tal("x"), 32);
}

TEST_F(ProgramExpr, AnExpressionThatDoesNotCompileIsErrorThreeAtItsStart)
{
    const char* const programmer[] = {"x := 1 +* 2", "x := sin(", "x := 2 ^", "x := 1 + (2"};
    for (const char* p : programmer) {
        SCOPED_TRACE(p);
        Vaert.Log.clear();
        Klargoer(QString::fromUtf8(p));
        EXPECT_EQ(Vaert.Tekster().value(0), QStringLiteral("syntaks fejl: Fejl i udtryk"));
        EXPECT_EQ(Markeret(Vaert.Klar), QString::fromUtf8(p).mid(5));
    }
}

TEST_F(ProgramExpr, APassTellsTheDependantsOfAProgramColumnOnlyTheRowsItChanged)
{
    Tekst(QStringLiteral("i := 0\nt[0] := 0\nv[0] := 0"), QStringLiteral("i := i + 1\nt[i] := i\nv[i] := i*i"));
    Runner->RunReady();
    ASSERT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    tGrafVindue vindue;
    tRecPlot* g = vindue.NyKurve(0, QStringLiteral("t"), QStringLiteral("v"));
    ASSERT_EQ(g->FSlags, plott);
    g->Tegn();
    const int visFrem = vindue.FStyr->FVisFrem;
    const int nulstillet = g->FNulstillet;

    // Every pass adds one point to the curve, and nothing is drawn anew.
    LoopMax = 5;
    Runner->RunLoekke();
    ASSERT_EQ(Runner->LoekkOpdNr(), 5);
    ASSERT_EQ(g->FForlaenget.size(), 5u);
    for (Word i = 1; i <= 5; ++i)
        EXPECT_EQ(g->FForlaenget[i - 1], (tRecPlot::tPunkt{i, double(i), double(i * i)}));
    EXPECT_EQ(g->FNulstillet, nulstillet);
    EXPECT_EQ(vindue.FStyr->FVisFrem, visFrem);

    // A row already drawn that changes reaches the curve, which draws anew.
    Tekst(QStringLiteral("i := 0\nt[0] := 0\nv[0] := 0"), QStringLiteral("i := i + 1\nt[i] := i\nv[i] := i*i\nv[1] := -i"));
    Runner->RunReady();
    g = vindue.NyKurve(0, QStringLiteral("t"), QStringLiteral("v"));
    g->Tegn();
    Runner->RunLoekke();
    double x = 0, y = 0;
    ASSERT_TRUE(g->PunktOk(1, x, y));
    EXPECT_EQ(y, -5);
    EXPECT_GT(g->FNulstillet, 0);
}

TEST_F(ProgramExpr, ASharedTextConstantIsCountedOncePerExpressionAndOutlivesThem)
{
    // A text the document's list holds is shared: each expression that passes it to a text
    // parameter counts one use, however often it names it; a text the list does not hold is
    // the expression's own and goes with it.
    auto* delt = new top_stringg(QStringLiteral("abc"));
    ASSERT_TRUE(Dok.TxtListe->AddText(delt));
    Klargoer(QStringLiteral("func f(s') := 2\nx := f(\"abc\")\ny := f(\"abc\") + f(\"abc\")\nz := f(\"xyz\")"));
    ASSERT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Tal("x"), 2);
    EXPECT_EQ(Tal("y"), 4);
    EXPECT_EQ(Tal("z"), 2);
    EXPECT_EQ(delt->Frefs, 3) << "the list's use and one for each of the two expressions";
    EXPECT_EQ(Dok.TxtListe->FindTxt(QStringLiteral("xyz")), nullptr);

    // A new program drops the expressions: the shared constant stays with the list's use.
    Klargoer(QStringLiteral("x := 1"));
    EXPECT_EQ(delt->Frefs, 1);
    EXPECT_EQ(Dok.TxtListe->FindTxt(QStringLiteral("abc")), delt);
}
