#include "engine/expr/emitter.h"

#include "engine/expr/codearr.h"
#include "engine/expr/constarr.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

namespace {

// An emitter on a fresh code array, the way the compiler and the derivative builder use it.
class Emitter : public ::testing::Test {
protected:
    Emitter() : skriver(code, pool)
    {
        GenskabUdtrFejl(0);
        code.Resize(KodeVaekst);
    }
    // The code written so far, ended and with its constants.
    QString Slut()
    {
        skriver.FoldKonstanter(op_Slut, 0);
        code.Set(0, skriver.pc);
        EXPECT_TRUE(skriver.SkrivKonstanter());
        code.Resize(skriver.pc + 1);
        return KodeTekst(code);
    }
    void E(Byte op, Byte k = 0) { skriver.FoldKonstanter(op, k); }

    tCodeArr code;
    tConstArr pool;
    tKodeSkriver skriver;
};

TEST_F(Emitter, ARootWithAnIndexOnTheStackKeepsItsConstantRadicand)
{
    E(op_Slot, 0);
    E(op_Heltal, 8);
    E(op_Rod, 0);
    EXPECT_EQ(Slut(), QStringLiteral("Slot 0; Heltal 8; Rod 0; Slut"));
}

TEST_F(Emitter, ImmediateFormsOfConstantsAreComputed)
{
    skriver.EmitKonst(2.5);
    E(op_Mul, 4);
    E(op_Potens, 2);
    E(op_Heltal, 27);
    E(op_Rod, 3);
    E(op_Add, 0);
    EXPECT_EQ(Slut(), QStringLiteral("Heltal 103; Slut"));
}

TEST_F(Emitter, AProductWithZeroIsKeptWhenItsLeftOperandCannotBeFound)
{
    // A call's argument count is not in its word, so the operand's start is unknown.
    E(op_Slot, 1);
    E(op_Kald, 2);
    E(op_Heltal, 0);
    E(op_Mul, 0);
    EXPECT_EQ(Slut(), QStringLiteral("Slot 1; Kald 2; Heltal 0; Mul 0; Slut"));
}

TEST_F(Emitter, FoldingErrorsAreErrorOneAndStopEveryLaterEmission)
{
    E(op_Heltal, 1);
    E(op_Heltal, 0);
    E(op_Div, 0);
    EXPECT_EQ(UdtrFejlNr(), 1);
    const Word pc = skriver.pc;
    E(op_Slot, 0);
    skriver.EmitKonst(2.5);
    EXPECT_EQ(skriver.pc, pc);
    EXPECT_EQ(skriver.Reserver(), 0);
    EXPECT_FALSE(skriver.SkrivKonstanter());
    SetUdtrFejl(4);  // the first error stays
    EXPECT_EQ(UdtrFejlNr(), 1);
}

TEST_F(Emitter, TheCodeArrayStopsShortOf65535Words)
{
    for (int i = 0; i < 70000 && UdtrFejlNr() == 0; ++i)
        E(op_Slot, 0);
    EXPECT_EQ(UdtrFejlNr(), 6);
    EXPECT_LE(code.Length(), MaxKodeLaengde);
    EXPECT_EQ(code.Length() % KodeVaekst, 0);
}

// Entries that lost their uses leave the pool when the constants are written, and every operand
// that names a pool entry follows its entry down: constants and jump records alike.
TEST_F(Emitter, WritingTheConstantsRenumbersJumpRecordsToo)
{
    skriver.EmitKonst(7.5);  // entry 0, dropped below
    const Word a = skriver.Reserver();
    E(op_Heltal, 1);
    const Word springNul = skriver.Reserver();
    skriver.EmitKonst(2.5);  // entry 1
    const Word spring = skriver.Reserver();
    E(op_Heltal, 9);
    const Word j = skriver.PuljeIndeks(JpAdrTilTal({2, 2, 1}));  // entry 2
    skriver.SkrivOrd(a, op_When, Byte(j));
    skriver.SkrivOrd(springNul, op_SpringNul, Byte(j));
    skriver.SkrivOrd(spring, op_Spring, Byte(j));
    // Drop the first constant's only use.
    pool.DecRefs(0);
    code.Set(1, LavOrd(op_Tom, 0));
    EXPECT_EQ(Slut(), QStringLiteral("Tom; When 1; Heltal 1; SpringNul 1; Konst 0; Spring 1; "
                                     "Heltal 9; Slut | 2.5, [2 2 1]"));
}

TEST_F(Emitter, MergingAppendsTheCodeAndSharesEqualConstants)
{
    skriver.EmitKonst(1.5);
    // D: when(x, 2.5, 1.5) with its own pool [2.5, 1.5, record].
    tCodeArr d{8, 0x2502, 0x0400, 0x2702, 0x0300, 0x2602, 0x0301, 0x3200, 3,
               0, 0, 0, 0x4004, 0, 0, 0, 0x3FF8, 2, 2, 1, 0, 0};
    skriver.MergeKonstanter(d);
    EXPECT_EQ(UdtrFejlNr(), 0);
    E(op_Add, 0);
    EXPECT_EQ(Slut(), QStringLiteral("Konst 0; When 2; Slot 0; SpringNul 2; Konst 1; Spring 2; "
                                     "Konst 0; SlutSub; Add 0; Slut | 1.5, 2.5, [2 2 1]"));
    // A damaged array is refused.
    GenskabUdtrFejl(0);
    skriver.MergeKonstanter(tCodeArr{9, 1});
    EXPECT_EQ(UdtrFejlNr(), 10);
}

}  // namespace
