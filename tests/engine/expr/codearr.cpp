/*
 * Checks the word format of compiled expressions and the values packed into its eight-byte slots.
 * An instruction is one word with the operation in the high byte and the operand in the low one.
 * Word 0 of a code array holds the index of the word that counts the constants; the instructions
 * lie between the two, and the constants follow the count. Jump records and references travel as
 * doubles, so the tests convert them both ways.
 */
#include "engine/expr/codearr.h"

#include "engine/expr/exprobject.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace {

TEST(CodeArr, TheInstructionTableHasTheFiftyOneOperationsInOrder)
{
    EXPECT_STREQ(OpInfo(op_Fejl).Navn, "op_Fejl");
    EXPECT_STREQ(OpInfo(op_Slot).Navn, "op_Slot");
    EXPECT_STREQ(OpInfo(op_Kald).Navn, "op_Kald");
    EXPECT_STREQ(OpInfo(op_Slut).Navn, "op_Slut");
    EXPECT_EQ(int(op_Slut), 50);
    EXPECT_EQ(SlutOrd, 0x3200);
    EXPECT_EQ(OpInfo(op_Heltal).Operand, tOperandArt::Fortegn);
    EXPECT_EQ(OpInfo(op_Konst).Operand, tOperandArt::Uden);
    EXPECT_EQ(OpInfo(op_Neg).Operand, tOperandArt::Ingen);
    EXPECT_STREQ(OpInfo(51).Navn, "op_?");
    EXPECT_STREQ(OpInfo(255).Navn, "op_?");
    // The pool operands: constants and every jump record.
    for (Byte op = 0; op < OpAntal; ++op) {
        const bool pulje = op == op_Konst || op == op_When || op == op_Spring ||
                           op == op_SpringNul || op == op_SpringIkkeNul ||
                           (op >= op_Nulpunkt && op <= op_Integral);
        EXPECT_EQ((OpInfo(op).Flag & OpPulje) != 0, pulje) << OpInfo(op).Navn;
    }
}

// An operand can replace a value on the stack: Mul 0 takes both factors from there, Mul 3 has the
// 3 in its word and pops one. False is returned for calls, when, op_RunTime and unknown
// operations.
TEST(CodeArr, StackEffectsFollowTheOperand)
{
    int pops = -1, pushes = -1;
    EXPECT_TRUE(OrdStakEffekt(LavOrd(op_Mul, 0), pops, pushes));
    EXPECT_EQ(pops, 2);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(OrdStakEffekt(LavOrd(op_Mul, 3), pops, pushes));
    EXPECT_EQ(pops, 1);
    EXPECT_TRUE(OrdStakEffekt(LavOrd(op_SpcFunk, 6), pops, pushes));  // betai(a, b, x)
    EXPECT_EQ(pops, 3);
    EXPECT_TRUE(OrdStakEffekt(LavOrd(op_SjlAFunk, 4), pops, pushes));  // interpol
    EXPECT_EQ(pops, 4);
    EXPECT_TRUE(OrdStakEffekt(LavOrd(op_Slot, 9), pops, pushes));
    EXPECT_EQ(pops, 0);
    EXPECT_EQ(pushes, 1);
    EXPECT_FALSE(OrdStakEffekt(LavOrd(op_Kald, 1), pops, pushes));
    EXPECT_FALSE(OrdStakEffekt(LavOrd(op_When, 0), pops, pushes));
    EXPECT_FALSE(OrdStakEffekt(LavOrd(op_RunTime, 0), pops, pushes));
    EXPECT_FALSE(OrdStakEffekt(LavOrd(70, 0), pops, pushes));
}

// Bytes 0 to 128 stand for themselves and 129 to 255 for the byte minus 256, so 129 is -127 and
// there is no -128. Heltal -127 is therefore 0x01 followed by 0x81.
TEST(CodeArr, OperandsReadSignedOrUnsigned)
{
    EXPECT_EQ(FortegnsOperand(0), 0);
    EXPECT_EQ(FortegnsOperand(127), 127);
    EXPECT_EQ(FortegnsOperand(128), 128);
    EXPECT_EQ(FortegnsOperand(129), -127);
    EXPECT_EQ(FortegnsOperand(255), -1);
    EXPECT_EQ(FortegnsByte(-127), 129);
    EXPECT_EQ(FortegnsByte(-1), 255);
    EXPECT_EQ(LavOrd(op_Heltal, FortegnsByte(-127)), 0x0181);
}

// 2.5 is 0x4004000000000000 as a double, so the lowest of its four words comes first and 0x4004
// last. SkrivTal(4, ...) starts right after the count in word 3. The count 2 further down would
// need eight words where only four follow. Reading outside the array gives 0.
TEST(CodeArr, ConstantsAreLittleEndianWordsAndTheLayoutIsChecked)
{
    tCodeArr c{3, 0x0300, 0x3200, 1, 0, 0, 0, 0, 0};
    c.SkrivTal(4, 2.5);
    EXPECT_EQ(c, (tCodeArr{3, 0x0300, 0x3200, 1, 0, 0, 0, 0x4004, 0}));
    EXPECT_EQ(c.Konstant(0), 2.5);
    EXPECT_EQ(c.KonstOrd(), 3);
    EXPECT_EQ(c.KonstAntal(), 1);
    EXPECT_TRUE(c.LayoutOk());
    EXPECT_EQ(KodeTekst(c), QStringLiteral("Konst 0; Slut | 2.5"));

    EXPECT_FALSE(tCodeArr().LayoutOk());
    EXPECT_FALSE((tCodeArr{1, 0x3200, 0}).LayoutOk());        // no instruction room
    EXPECT_FALSE((tCodeArr{3, 0x0102, 0x0102, 0, 0}).LayoutOk());  // no op_Slut at N-1
    EXPECT_FALSE((tCodeArr{3, 0x0300, 0x3200, 2, 0, 0, 0, 0}).LayoutOk());  // too few words
    EXPECT_TRUE((tCodeArr{2, 0x3200, 0}).LayoutOk());
    EXPECT_EQ(c.At(-1), 0);
    EXPECT_EQ(c.At(100), 0);
}

// ad1 is the lowest word, ad2 and ad3 come above it, and the top word is zero. In the pool of a
// code array the record is therefore stored as 2, 2, 1, 0.
TEST(CodeArr, AJumpRecordIsThreeWordsAndAZero)
{
    tJpAdr j;
    j.ad1 = 4;
    j.ad2 = 2;
    j.ad3 = 65535;
    const double v = JpAdrTilTal(j);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), 0x0000FFFF00020004u);
    const tJpAdr k = TalTilJpAdr(v);
    EXPECT_EQ(k.ad1, 4);
    EXPECT_EQ(k.ad2, 2);
    EXPECT_EQ(k.ad3, 65535);
    const tCodeArr when{8, 0x2500, 0x0400, 0x2700, 0x0101, 0x2600, 0x0102, 0x3200, 1, 2, 2, 1, 0, 0};
    EXPECT_EQ(KodeTekst(when),
              QStringLiteral("When 0; Slot 0; SpringNul 0; Heltal 1; Spring 0; Heltal 2; Slut | [2 2 1]"));
}

class tEtObjekt : public tDataObjekt {
public:
    tObjSlags GetSlags() const override { return Loekk; }
};

TEST(CodeArr, ReferencesKeepTheirKindInsideTheSlot)
{
    tEtObjekt obj;
    // A plain object in a slot is a reference of kind 0.
    const tJpAdr r0 = TalTilRef(ObjektTilTal(&obj));
    EXPECT_EQ(r0.Fmet, 0);
    EXPECT_EQ(r0.Fdatt, &obj);
    EXPECT_EQ(TalTilObjekt(ObjektTilTal(&obj)), &obj);
    EXPECT_EQ(TalTilObjekt(0.0), nullptr);

    tJpAdr r;
    r.Fmet = 1;
    r.Fdatt = &obj;
    const tJpAdr r1 = TalTilRef(RefTilTal(r));
    EXPECT_EQ(r1.Fmet, 1);
    EXPECT_EQ(r1.Fdatt, &obj);
    // These kinds hold two numbers instead of an address, so Fdatt has to come back null. 65535
    // shows that ad1 keeps all sixteen bits.
    for (Word kind : {2, 3, 4}) {
        tJpAdr a;
        a.Fmet = kind;
        a.ad1 = 65535;
        a.ad2 = 16000;
        const double v = RefTilTal(a);
        EXPECT_TRUE(std::isnan(v));  // never an object's address, never a number in use
        const tJpAdr b = TalTilRef(v);
        EXPECT_EQ(b.Fmet, kind);
        EXPECT_EQ(b.ad1, 65535);
        EXPECT_EQ(b.ad2, 16000);
        EXPECT_EQ(b.Fdatt, nullptr);
    }
}

}  // namespace
