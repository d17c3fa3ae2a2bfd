// The process-wide recalculation switch: brackets and what the outermost restore runs.

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <gtest/gtest.h>

namespace {

// A row that counts how often it is made ready.
class tFaerdigTaeller : public tStandInRaekke {
public:
    int faerdig = 0;
    void Goerfaerdig(Word nr) override
    {
        ++faerdig;
        tStandInRaekke::Goerfaerdig(nr);
    }
};

// A document with the number a = 1 and the row b = a*10, not yet made ready since.
struct tToRaekker {
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyTal("a", 1);
    tFaerdigTaeller* b = new tFaerdigTaeller;
    tToRaekker()
    {
        doc.Tilfoej(b);
        b->SetUdtryk("a*10");
        b->faerdig = 0;
    }
};

TEST(RecalcState, Defaults)
{
    EXPECT_TRUE(AutoOpdater);
    EXPECT_FALSE(IOpdatering);
    EXPECT_EQ(LoopMax, 10000);
    EXPECT_EQ(ColumnIterMax, 150);
}

TEST(RecalcState, NestedBracketsRunTheQueueOnceAtTheOuterRestore)
{
    tToRaekker d;
    tStandInRaekke* a = d.a;
    tFaerdigTaeller* b = d.b;

    bool outer = false;
    bool inner = true;
    StopAutoOpdater(outer);
    StopAutoOpdater(inner);
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    a->PutTal(2);
    a->PutTal(3);
    a->PutTal(4);
    EXPECT_EQ(VentendeOpdateringer->Antal(), 1);  // one row changed three times: one entry
    SetAutoOpdater(inner);                         // the inner bracket leaves it off
    EXPECT_FALSE(AutoOpdater);
    EXPECT_EQ(b->faerdig, 0);
    EXPECT_EQ(VentendeOpdateringer->Antal(), 1);
    SetAutoOpdater(outer);
    EXPECT_TRUE(AutoOpdater);
    EXPECT_EQ(b->faerdig, 1);
    EXPECT_EQ(b->Tal(), 40);
    EXPECT_TRUE(VentendeOpdateringer->Tom());
    SetAutoOpdater(true);  // no change of state: nothing runs
    EXPECT_EQ(b->faerdig, 1);
}

TEST(RecalcState, GuardsSwitchOffForTheirScopeAndTheOutermostRunsTheQueue)
{
    tToRaekker d;
    tStandInRaekke* a = d.a;
    tFaerdigTaeller* b = d.b;
    {
        const tAutoOpdaterStop ydre;
        {
            const tBatchRedigering batch;
            EXPECT_FALSE(AutoOpdater);
            EXPECT_TRUE(IOpdatering);
            a->PutTal(2);
        }
        EXPECT_FALSE(IOpdatering);
        EXPECT_FALSE(AutoOpdater);  // the inner guard found it off and left it off
        EXPECT_EQ(b->faerdig, 0);
    }
    EXPECT_TRUE(AutoOpdater);
    EXPECT_EQ(b->faerdig, 1);
    EXPECT_EQ(b->Tal(), 20);
    {
        const tBatchRedigering batch;
        a->PutTal(3);
    }
    EXPECT_TRUE(AutoOpdater);
    EXPECT_FALSE(IOpdatering);
    EXPECT_EQ(b->faerdig, 2);
    EXPECT_EQ(b->Tal(), 30);
}

TEST(RecalcState, SwitchingOnResetsTheRecursiveWindowEvenWithNothingQueued)
{
    tStandInDokument doc;
    bool old;
    StopAutoOpdater(old);
    TildeVindue = 40;
    TildeIndeks = 1;
    SetAutoOpdater(old);
    EXPECT_EQ(TildeVindue, TildeVindueStart);
    EXPECT_EQ(TildeIndeks, 0);
}

}  // namespace
