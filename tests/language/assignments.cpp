// Assignments run through program texts: the compound operators, parallel assignments, locals,
// column elements, whole columns, range fills, column functions, limited variables, reference
// parameters, and the hand-over of names between the tables and the programs.

#include <gtest/gtest.h>

#include "datamodel/tablecolumn.h"
#include "language/assigntargets.h"
#include "language/runstate.h"
#include "support/assigntest.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const QString Klargjort = QStringLiteral("Klargjort");

QString KoerselsFejl(tValiditet k)
{
    return KLKoerselsFejlTekst(k);
}

// An empty column of a column table, named navn; the document owns it.
Top_Soejll* TomSoejle(tRunnerDokument& dok, const QString& navn)
{
    auto* s = new Top_Soejll;
    s->SetNavn(navn);
    dok.TilfoejSoejle(s);
    return s;
}

double SoejleTal(Top_Soejll* s, Word r)
{
    tValiditet k = va_tom;
    double v = 0;
    return s->GetTalOk(r, k, v) && k == va_tal ? v : std::nan("");
}

}  // namespace

TEST(Assignments, CompoundOperatorsCombineTheCurrentValueWithTheNewOne)
{
    struct Tilfaelde {
        const char* tekst;
        double a;
    };
    const Tilfaelde tabel[] = {
        {"a := 10\na :- 3\na :/ 2", 3.5},  // current - new, current / new
        {"a := 2\na :+ 5", 7},
        {"a := 3\na :* 4", 12},
        {"a := 3\na :⋅ 4", 12},  // the same operator as ":*"
        {"a := 7\na := 1", 1},
        {"a := 1; a :+ a", 2},
    };
    for (const auto& t : tabel) {
        tAssignTest p;
        p.Klargoer(QString::fromUtf8(t.tekst));
        EXPECT_EQ(p.SidsteTekst(), Klargjort) << t.tekst;
        EXPECT_EQ(p.Tal("a"), t.a) << t.tekst;
    }
}

TEST(Assignments, ACompoundOperatorThatFailsReportsAndLeavesTheTargetAlone)
{
    struct Tilfaelde {
        const char* tekst;
        tValiditet fejl;
        double a;  // NaN: no value
    };
    const Tilfaelde tabel[] = {
        {"a :+ 1", va_na, std::nan("")},  // no value yet: its kind is reported
        {"a := 4\na :/ 0", va_outRange, 4},
        {"a := 4\nb := 0\na :/ b\na := 9", va_outRange, 4},  // nothing stored after the error
        {"S[5] :+ 1\na := 1", va_tom, std::nan("")},        // an empty element is no number
    };
    for (const auto& t : tabel) {
        tAssignTest p;
        p.Klargoer(QString::fromUtf8(t.tekst));
        EXPECT_EQ(p.SidsteTekst(), KoerselsFejl(t.fejl)) << t.tekst;
        if (std::isnan(t.a))
            EXPECT_TRUE(std::isnan(p.Tal("a"))) << t.tekst;
        else
            EXPECT_EQ(p.Tal("a"), t.a) << t.tekst;
    }
}

TEST(Assignments, AParallelAssignmentEvaluatesEveryRightSideFirst)
{
    tAssignTest p;
    p.Klargoer("a := 1\nb := 2\na, b := b, a");
    EXPECT_EQ(p.Tal("a"), 2);
    EXPECT_EQ(p.Tal("b"), 1);

    // Compound targets, one element among them; a later target sees what an earlier one stored.
    p.Klargoer("a := 10\nb := 20\nc := 1\nS[2] := 3\na, b, S[2], c, c :+ 1, 2, 7, 5, 10");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Tal("a"), 11);
    EXPECT_EQ(p.Tal("b"), 22);
    EXPECT_EQ(p.Raekke("S", 2), 10);
    EXPECT_EQ(p.Tal("c"), 16);  // 1 + 5, then + 10
}

TEST(Assignments, AParallelAssignmentStopsAtTheFirstFailingTarget)
{
    // S[2] holds nothing, so the compound fails there; the targets after it are not written.
    tAssignTest p;
    p.Klargoer("a := 1\nb := 1\na, S[2], b :+ 1, 1, 1");
    EXPECT_EQ(p.SidsteTekst(), KoerselsFejl(va_tom));
    EXPECT_EQ(p.Tal("a"), 2);
    EXPECT_EQ(p.Tal("b"), 1);
}

TEST(Assignments, LocalsOfTheSetUpProgram)
{
    tAssignTest p;
    p.Klargoer("local k\np := 1\nk := 1\nwhile k <= 5 do\np :* k\nk :+ 1\nendwhile\nshowvalue p");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    ASSERT_EQ(p.Vaert.Viste.size(), 1);
    EXPECT_TRUE(p.Vaert.Viste[0].endsWith(QStringLiteral(" | p = 120"))) << p.Vaert.Viste[0].toStdString();
    EXPECT_EQ(p.Var("k"), nullptr);  // a local is no program variable

    // Column locals: a list, a range fill and an element, read back through expressions.
    p.Klargoer("local S[], T[]\nS := 4, 5, 6\nT := 1, 2 .. 4\nT[6] := 8\n"
               "x := S[0] + S[2]\ny := T[3] + T[6]");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Tal("x"), 10);
    EXPECT_EQ(p.Tal("y"), 12);
}

TEST(Assignments, ColumnElementIndexesRoundHalvesToEvenAndNegativesToRowZero)
{
    struct Tilfaelde {
        const char* tekst;
        Word raekke;
    };
    const Tilfaelde tabel[] = {
        {"S[-3] := 7", 0},
        {"S[2.5] := 7", 2},
        {"S[3.5] := 7", 4},
        {"S[2.4999] := 7", 2},
        {"i := 1\nS[i + 1.5] := 7", 2},  // a computed index, rounded at run time
        {"i := 2\nS[i + 1.5] := 7", 4},
        {"i := -9\nS[i] := 7", 0},
        {"S[16000] := 7", 16000},
    };
    for (const auto& t : tabel) {
        tAssignTest p;
        p.Klargoer(t.tekst);
        EXPECT_EQ(p.SidsteTekst(), Klargjort) << t.tekst;
        EXPECT_EQ(p.Raekke("S", t.raekke), 7) << t.tekst;
        EXPECT_EQ(p.Sjl("S")->SidsteNr(), t.raekke) << t.tekst;
    }
}

// The prepared step rounds an index that is a whole number already without calling nearbyint:
// the same bits as nearbyint for every kind of number, in every rounding mode.
TEST(Assignments, TheIndexRoundingIsNearbyintBitForBit)
{
    const double tal[] = {0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 3.5, 0.49999999999999994, 16000.0, 16000.5,
                          -16000.5, 0x1p31, -0x1p31, 0x1p31 - 1, 0x1p31 - 0.5, -0x1p31 + 0.5, 0x1p52 + 1,
                          1e300, -1e300, 5e-324, -5e-324, INFINITY, -INFINITY, NAN, -NAN};
    const int tilstande[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int foer = std::fegetround();
    for (const int tilstand : tilstande) {
        std::fesetround(tilstand);
        for (const double x : tal) {
            volatile double y = x;  // rounded at run time, in the mode set
            EXPECT_EQ(std::bit_cast<std::uint64_t>(RundIndeks(y)), std::bit_cast<std::uint64_t>(std::nearbyint(y)))
                << x << " mode " << tilstand;
        }
    }
    std::fesetround(foer);
}

// S := 0, 0 clears every row of a long column at once; the rows written after it are the
// column's, as many as were written.
TEST(Assignments, AColumnListClearsALongColumnForTheRowsWrittenAfterIt)
{
    tAssignTest p;
    p.Klargoer("for j := 1 to 3 do\nS := 0, 0\nfor i := 1 to 5000 / j do\nS[i] := i * j\nnext\nnext");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Sjl("S")->SidsteNr(), 1666);
    EXPECT_EQ(p.Raekke("S", 0), 0);
    EXPECT_EQ(p.Raekke("S", 1), 3);
    EXPECT_EQ(p.Raekke("S", 1666), 4998);
    EXPECT_TRUE(std::isnan(p.Raekke("S", 1667)));
    EXPECT_TRUE(std::isnan(p.Raekke("S", 4000)));
}

TEST(Assignments, AnElementIndexPastTheLastRowIsARunError)
{
    for (const char* tekst : {"S[16001] := 1\nx := 1", "i := 70000\nS[i] := 1\nx := 1"}) {
        tAssignTest p;
        p.Klargoer(tekst);
        EXPECT_EQ(p.SidsteTekst(), KoerselsFejl(va_outRange)) << tekst;
        EXPECT_EQ(p.Sjl("S")->SidsteNr(), -1) << tekst;
        EXPECT_TRUE(std::isnan(p.Tal("x"))) << tekst;
    }
}

TEST(Assignments, TheRightSideIsEvaluatedBeforeTheIndex)
{
    // The right side reads i before the index expression does; both see i = 3.
    tAssignTest p;
    p.Klargoer("i := 3\nS[i] := i * 10\nS[1] := 2\nS[1] :* 5");
    EXPECT_EQ(p.Raekke("S", 3), 30);
    EXPECT_EQ(p.Raekke("S", 1), 10);
}

TEST(Assignments, AColumnListReplacesTheWholeColumn)
{
    tAssignTest p;
    p.Klargoer("S := 1, 2, 3, 4, 5, 6, 7, 8, 9, 10\nS := 7, 8, 9");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Raekke("S", 0), 7);
    EXPECT_EQ(p.Raekke("S", 1), 8);
    EXPECT_EQ(p.Raekke("S", 2), 9);
    for (Word r = 3; r < 10; ++r)
        EXPECT_TRUE(std::isnan(p.Raekke("S", r))) << r;
    EXPECT_EQ(p.Sjl("S")->SidsteNr(), 2);
}

TEST(Assignments, AColumnListWithAFailingValueWritesNothing)
{
    tAssignTest p;
    p.Klargoer("z := 0\nS := 1, 2, 3\nS := 5, 1 / z, 6");
    EXPECT_EQ(p.SidsteTekst(), KoerselsFejl(va_outRange));
    EXPECT_EQ(p.Raekke("S", 0), 1);
    EXPECT_EQ(p.Raekke("S", 2), 3);
}

TEST(Assignments, ARangeFillWritesTheSequenceUpToItsEnd)
{
    struct Tilfaelde {
        const char* tekst;
        std::vector<double> raekker;
    };
    const Tilfaelde tabel[] = {
        {"S := 0, 0.5 .. 2", {0, 0.5, 1, 1.5, 2}},
        {"S := 5, 4 .. 1", {5, 4, 3, 2, 1}},
        {"S := -1, 0 .. 1", {-1, 0, 1}},
        {"S := 1,2..4", {1, 2, 3, 4}},
        {"S := 0, 2 .. 5", {0, 2, 4}},
        {"S := 1, 1 .. 9", {}},  // no step: nothing is written
        {"S := 3, 4 .. 1", {}},  // the start is past the end already
    };
    for (const auto& t : tabel) {
        tAssignTest p;
        p.Klargoer(t.tekst);
        EXPECT_EQ(p.SidsteTekst(), Klargjort) << t.tekst;
        EXPECT_EQ(p.Sjl("S")->SidsteNr(), Integer(t.raekker.size()) - 1) << t.tekst;
        for (Word r = 0; r < t.raekker.size(); ++r)
            EXPECT_EQ(p.Raekke("S", r), t.raekker[r]) << t.tekst << " row " << r;
    }
}

TEST(Assignments, ARangeFillStopsAt16000RowsAndKeepsTheRowsAfterIt)
{
    tAssignTest p;
    p.Klargoer("S := 0, 1 .. 1000000");
    EXPECT_EQ(p.Sjl("S")->SidsteNr(), 15999);
    EXPECT_EQ(p.Raekke("S", 15999), 15999);

    p.Klargoer("S := 1, 2, 3, 4, 5, 6\nS := 0, 1 .. 2");
    EXPECT_EQ(p.Raekke("S", 2), 2);
    EXPECT_EQ(p.Raekke("S", 3), 4);
    EXPECT_EQ(p.Raekke("S", 5), 6);
}

TEST(Assignments, ARangeFillWhoseStepOverflowsIsARunError)
{
    tAssignTest p;
    p.Klargoer("S := -100000000000000000000, 0 .. 1\nx := 1");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);  // a large step is no overflow
    const QString stor = QStringLiteral("1") + QString(308, QLatin1Char('0'));
    p.Klargoer(QStringLiteral("S := %1, -%1 .. 0").arg(stor));
    EXPECT_EQ(p.SidsteTekst(), KoerselsFejl(va_overflow));
}

TEST(Assignments, NoColumnIsWrittenOnceARunErrorIsPending)
{
    for (const char* tekst : {"a :+ 1\nS := 0, 1 .. 3", "a :+ 1\nS := 1, 2", "a :+ 1\nS[1] := 2",
                              "a :+ 1\nb, S[1] := 1, 2", "T := 2, 1\na :+ 1\nS := sort(T, 1)"}) {
        tAssignTest p;
        p.Klargoer(tekst);
        EXPECT_EQ(p.SidsteTekst(), KoerselsFejl(va_na)) << tekst;
        EXPECT_EQ(p.Sjl("S")->SidsteNr(), -1) << tekst;
    }
}

TEST(Assignments, AColumnFunctionFillsTheTargetColumn)
{
    tAssignTest p;
    p.Klargoer("T := 3, 1, 2\nS := sort(T, 1)\nR := sort(T, 0)");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Raekke("S", 0), 1);
    EXPECT_EQ(p.Raekke("S", 1), 2);
    EXPECT_EQ(p.Raekke("S", 2), 3);
    EXPECT_EQ(p.Raekke("R", 0), 3);
    EXPECT_EQ(p.Raekke("T", 0), 3);  // the argument is left as it was

    // Sorting a column into itself, and into a column local.
    p.Klargoer("local L[]\nT := 3, 1, 2\nL := sort(T, 1)\nT := sort(T, 0)\nx := L[0]");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Raekke("T", 0), 3);
    EXPECT_EQ(p.Raekke("T", 2), 1);
    EXPECT_EQ(p.Tal("x"), 1);
}

TEST(Assignments, ALimitedVariableOutOfItsRangeStopsTheRunWithoutAMessage)
{
    tAssignTest p;
    p.Klargoer("x := 5 [0 .. 3]\ny := 1");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Vali("x"), va_outRange);
    EXPECT_TRUE(std::isnan(p.Tal("y")));  // the chain ended with the limited assignment

    struct Tilfaelde {
        const char* tekst;
        double x;
    };
    const Tilfaelde inden[] = {
        {"x := -2 [ .. 3]", -2},  // no lower limit
        {"x := 1000 [0 ..]", 1000},
        {"x := 2 [1]", 2},  // a lower limit alone
        {"x := -5 [..]", -5},
        {"x := 3 [0 .. 3]", 3},  // both ends included
        {"x := 0 [0 .. 3]", 0},
    };
    for (const auto& t : inden) {
        p.Klargoer(QString::fromUtf8(t.tekst) + "\ny := 1");
        EXPECT_EQ(p.Tal("x"), t.x) << t.tekst;
        EXPECT_EQ(p.Tal("y"), 1) << t.tekst;
    }

    // A later plain or compound assignment out of the range stops the run as well.
    p.Klargoer("x := 1 [0 .. 3]\nx :+ 5\ny := 1");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Vali("x"), va_outRange);
    EXPECT_TRUE(std::isnan(p.Tal("y")));
}

TEST(Assignments, TheLimitsOfALimitedVariableAreEvaluatedOnEveryPass)
{
    tAssignTest p;
    p.Koer("n := 0", "n :+ 1\nx := 3 [0 .. 5 - n]", 100);
    EXPECT_EQ(p.Runner->LoekkNr(), 3);  // 3 > 5 - 3 stops the third pass
    EXPECT_EQ(p.Tal("n"), 3);
    EXPECT_FALSE(p.SidsteTekst().startsWith(QStringLiteral("Kørselsfejl")));
}

TEST(Assignments, AReferenceParameterWritesToWhatWasPassed)
{
    tAssignTest p;
    p.Klargoer("local k\nproc inc(x&)\nx :+ 1\nendproc\n"
               "a := 1\nk := 10\ninc(a)\ninc(k)\ninc(a)\nb := k");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Tal("a"), 3);
    EXPECT_EQ(p.Tal("b"), 11);

    p.Klargoer("proc nul(x&)\nx := 0\nendproc\nproc op(y&)\nnul(y)\ny :+ 2\nendproc\na := 5\nop(a)");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Tal("a"), 2);  // passed on to a second procedure

    // A local of a procedure, passed on from inside it.
    p.Klargoer("proc inc(x&)\nx :+ 1\nendproc\nproc q(y)\nlocal z\nz := y\ninc(z)\nr := z\nendproc\nq(5)");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Tal("r"), 6);

    // An element of a column local.
    p.Klargoer("local L[]\nproc inc(x&)\nx :* 3\nendproc\nL[1] := 4\ninc(L[1])\ny := L[1]");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Tal("y"), 12);
}

TEST(Assignments, AnEmptyTableColumnHandsItsNameToTheProgram)
{
    tAssignTest p;
    Top_Soejll* t = TomSoejle(p.Dok, "t");
    p.Klargoer("t := 4");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(t->GetNavn(), QStringLiteral("(Løkke)"));
    ASSERT_NE(t->FormelTekst(), nullptr);
    EXPECT_EQ(*t->FormelTekst(), QStringLiteral("t"));
    EXPECT_EQ(p.Tal("t"), 4);
}

TEST(Assignments, ATableColumnWithValuesIsWrittenThroughItsProgramColumn)
{
    tAssignTest p;
    Top_Soejll* u = TomSoejle(p.Dok, "u");
    u->PutTal(0, 1);
    p.Klargoer("u[1] := 5\nu[0] :+ 1");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(u->GetNavn(), QStringLiteral("u"));
    EXPECT_EQ(SoejleTal(u, 0), 2);
    EXPECT_EQ(SoejleTal(u, 1), 5);
}

TEST(Assignments, AProgramVariableTakesOverANameThatATableIsWaitingFor)
{
    tAssignTest p;
    tStandInRaekke* w = p.Dok.NyRaekke("w", "q + 1");
    EXPECT_NE(p.Dok.Pladsholder("q"), nullptr);
    p.Klargoer("q := 5");
    EXPECT_EQ(p.SidsteTekst(), Klargjort);
    EXPECT_EQ(p.Dok.Pladsholder("q"), nullptr);
    EXPECT_EQ(w->Tal(), 6);
}
