// The parsing of the statements that begin with a name: which program texts are accepted, and the
// parser message, line and column of each text that is not.

#include <gtest/gtest.h>

#include "datamodel/tablecolumn.h"
#include "support/assigntest.h"

#include <cmath>

namespace {

class AssignParseErrors : public ::testing::TestWithParam<tParseFejl> {};

}  // namespace

TEST_P(AssignParseErrors, GiveTheirMessageAtTheirPlace)
{
    ForventParseFejl(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AssignParseErrors,
    ::testing::Values(
        // Counts of a parallel assignment.
        tParseFejl{"a, b := 1, 2, 3", KLE_Antal, 0, 0},
        tParseFejl{"a, b := 1\nc := 2", KLE_Antal, 0, 0},  // counted past the line: the statement's
        tParseFejl{"a, 5 := 1, 2", Kle_varNavn, 0, 3},
        tParseFejl{"a, b 1, 2", KLE_KolEq, 0, 5},
        tParseFejl{"a, b := 1, +", KLE_FejlUdtr, 0, 11},
        // Expressions and indexes.
        tParseFejl{"x := ", KLE_FejlUdtr, 0, 0},
        tParseFejl{"x := 1 + )", KLE_FejlUdtr, 0, 5},
        tParseFejl{"S[1 := 2", KLE_RB, 0, 4},
        tParseFejl{"S[] := 2", KLE_FejlUdtr, 0, 2},
        // Whole columns: ":=" only, and never an element.
        tParseFejl{"S :+ 1, 2", KLE_KolEq, 0, 6},
        tParseFejl{"S[2] := 1, 2", KLE_Sojle, 0, 9},
        tParseFejl{"S[2] := 0, 1 .. 3", KLE_Sojle, 0, 8},
        tParseFejl{"S :- 0, 1 .. 3", KLE_KolEq, 0, 5},
        tParseFejl{"T := 1, 2\nS[1] := sort(T, 1)", KLE_Sojle, 1, 8},
        tParseFejl{"T := 1, 2\nS :* sort(T, 1)", KLE_KolEq, 1, 5},
        // Limited assignments.
        tParseFejl{"x := 1\nx := 5 [0 .. 10]", KLE_KLVar, 1, 7},
        tParseFejl{"S[1] := 5 [0 .. 3]", KLE_KLVar, 0, 10},
        tParseFejl{"x := 5 [0 .. 3", KLE_RB, 0, 0},
        tParseFejl{"x := 5 [0 .. +]", KLE_FejlUdtr, 0, 13},
        tParseFejl{"local x\nx := 5 [0 .. 3]", KLE_KLVar, 1, 7},
        // Names that cannot be targets of their form. A name resolved after its expression has
        // taken the lexer past the line is reported at the name.
        tParseFejl{"local k[]\nk := 1", KLE_KLVar, 1, 0},
        tParseFejl{"local k'\nk := 1", KLE_KLVar, 1, 0},
        tParseFejl{"local k\nk[1] := 2", KLE_Sojle, 1, 1},
        tParseFejl{"local k\nk := 1, 2", KLE_Sojle, 1, 6},
        tParseFejl{"x := 1\nx[1] := 2", KLE_Sojle, 1, 1},
        tParseFejl{"x := 1\nx := 1, 2", KLE_Sojle, 1, 6},
        tParseFejl{"S[1] := 1\nS := 2", KLE_KLVar, 1, 0},
        tParseFejl{"local S[]\nfor S := 1 to 3 do x := S", KLE_KLVar, 1, 4},
        tParseFejl{"func f(x) := x\nf := 1", KLE_KLVar, 1, 0},
        // No statement form at all, or one that ends early.
        tParseFejl{"x", KLE_syntax, 0, 1},
        tParseFejl{"x + 1", KLE_syntax, 0, 2},
        tParseFejl{"S := 0, x .. 3", KLE_syntax, 0, 10},
        tParseFejl{"proc p(x)\nendproc\np(1, 2)", KLE_FejlUdtr, 2, 0},
        tParseFejl{"proc p(x)\nendproc\np(1", KLE_syntax, 2, 3}));

TEST(AssignParse, NamesHeldByTheTablesAreNoVariables)
{
    tAssignTest p;
    p.Dok.NyTal("r", 2);
    auto* u = new Top_Soejll;
    u->SetNavn("u");
    u->PutTal(0, 1);
    p.Dok.TilfoejSoejle(u);
    for (const char* tekst : {"r := 1", "u := 1", "y := 1\nr, y := 1, 2", "r := 1 [0 .. 2]"}) {
        p.Klargoer(tekst);
        EXPECT_EQ(p.VistFejl(), KLE_KLVar) << tekst;
    }
    // A value-table row is no column either.
    p.Klargoer("r[1] := 1");
    EXPECT_EQ(p.VistFejl(), KLE_Sojle);
    EXPECT_EQ(u->GetNavn(), QStringLiteral("u"));
}

TEST(AssignParse, AColumnListOfMoreValuesThanRowsIsRefused)
{
    QString liste = QStringLiteral("S := 0");
    for (int i = 1; i < 16001; ++i)
        liste += QStringLiteral(",1");
    tAssignTest p;
    p.Klargoer(liste);
    EXPECT_EQ(p.VistFejl(), KLe_null);
    EXPECT_EQ(p.Sjl("S")->SidsteNr(), 16000);

    p.Klargoer(liste + QStringLiteral(",1"));
    EXPECT_EQ(p.VistFejl(), KLE_Antal);
}

TEST(AssignParse, StatementFormsAcrossLinesAndSeparators)
{
    struct Tilfaelde {
        const char* tekst;
        const char* navn;
        double vaerdi;
    };
    const Tilfaelde tabel[] = {
        {"x := 1; y := 2", "y", 2},
        {"x := 1 {a comment} ; y := x + 1 // and another", "y", 2},
        {"y := 1 +\n2", "y", 3},                  // an expression broken after an operator
        {"a, b :=\n4, 5\ny := a + b", "y", 9},    // the values on the next line
        {"a, b := 4,\n5\ny := a + b", "y", 9},
        {"S := 1,\n2\ny := S[1]", "y", 2},         // a column list going on after ","
        {"x := 3\ny := (x) [0 .. 5]", "y", 3},     // a limited variable computed from another
        {"if 1 then y := 7 else y := 8", "y", 7},  // a single statement after then
        {"for i := 1 to 3 do y :+ i", "y", std::nan("")},  // y has no value for the first ":+"
    };
    for (const auto& t : tabel) {
        tAssignTest p;
        p.Klargoer(QString::fromUtf8(t.tekst));
        EXPECT_EQ(p.VistFejl(), KLe_null) << t.tekst;
        if (std::isnan(t.vaerdi))
            EXPECT_TRUE(std::isnan(p.Tal(t.navn))) << t.tekst;
        else
            EXPECT_EQ(p.Tal(t.navn), t.vaerdi) << t.tekst;
    }
}

TEST(AssignParse, AProcedureNameStartsACall)
{
    tAssignTest p;
    p.Klargoer("proc saet(v&, w)\nv := w * 2\nendproc\na := 0; b := 0\nsaet(a, 4)\nsaet(b, a)");
    EXPECT_EQ(p.SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(p.Tal("a"), 8);
    EXPECT_EQ(p.Tal("b"), 16);
}
