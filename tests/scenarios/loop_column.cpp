// A column table beside the programs: an empty column named as a program variable takes the
// variable's value pass by pass ("(Løkke)"), and a column formula over the variable follows it;
// a column formula over a program column shows every row the programs write.

#include "scenarios/scenario.h"

namespace {

class LoopColumn : public Scenario {};

constexpr Integer RNavn = -4;
constexpr Integer RUdtryk = -2;

}  // namespace

TEST_F(LoopColumn, AColumnOfAProgramVariableAndAFormulaOverItShowEveryPass)
{
    ttbSoejle* t = SoejleTabel(Ftopleft);
    ASSERT_NE(t, nullptr);
    Indtast(t, {RNavn, 1}, QStringLiteral("v"));
    Indtast(t, {RNavn, 2}, QStringLiteral("w"));
    Indtast(t, {RUdtryk, 2}, QStringLiteral("2*v"));
    Skriv(KlarProgram(FbottomLeft), QStringLiteral("v := 0"));
    Skriv(LoekkeProgram(FbottomRight), QStringLiteral("v := v + 1"));
    Klargoer();
    Koer(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));
    // The column shows that the loop owns it; its formula row names the variable.
    EXPECT_EQ(Celle(t, {RNavn, 1}), QStringLiteral("(Løkke)"));
    EXPECT_EQ(Celle(t, {RUdtryk, 1}), QStringLiteral("v"));
    for (Integer r = 0; r <= 5; ++r) {
        EXPECT_EQ(Celle(t, {r, 1}), QString::number(r)) << "row " << r;
        EXPECT_EQ(Celle(t, {r, 2}), QString::number(2 * r)) << "row " << r;
    }
    GemSkaermbillede("loop_column");
}

TEST_F(LoopColumn, AColumnFormulaOverAProgramColumnShowsTheRowsTheProgramsWrite)
{
    ttbSoejle* t = SoejleTabel(Ftopleft);
    ASSERT_NE(t, nullptr);
    Skriv(KlarProgram(FbottomLeft), QStringLiteral("n := 0\nfor i := 0 to 3 do\nS[i] := 10 * i\nnext"));
    Skriv(LoekkeProgram(FbottomRight), QStringLiteral("n := n + 1\nS[n + 3] := n * n\nS[0] := -n"));
    Klargoer();
    Indtast(t, {RNavn, 1}, QStringLiteral("w"));
    Indtast(t, {RUdtryk, 1}, QStringLiteral("S + 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->nPaintList() == 0; }, 2000));
    for (Integer r = 0; r <= 3; ++r)
        EXPECT_EQ(Celle(t, {r, 1}), QString::number(10 * r + 1)) << "row " << r;
    Koer(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->nPaintList() == 0; }, 2000));
    const QStringList vist = {"-3", "11", "21", "31", "2", "5", "10", "17"};
    for (Integer r = 0; r < vist.size(); ++r)
        EXPECT_EQ(Celle(t, {r, 1}), vist[r]) << "row " << r;
    GemSkaermbillede("loop_program_column");
}
