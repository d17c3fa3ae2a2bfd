// A column table beside the programs: an empty column named as a program variable takes the
// variable's value pass by pass ("(Løkke)"), and a column formula over the variable follows it.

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
