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

TEST(RecalcState, Defaults)
{
    EXPECT_TRUE(AutoOpdater);
    EXPECT_FALSE(IOpdatering);
    EXPECT_EQ(LoopMax, 10000);
    EXPECT_EQ(ColumnIterMax, 150);
}

TEST(RecalcState, NestedBracketsRunTheQueueOnceAtTheOuterRestore)
{
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyTal("a", 1);
    auto* b = new tFaerdigTaeller;
    doc.Tilfoej(b);
    b->SetUdtryk("a*10");
    b->faerdig = 0;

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
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyTal("a", 1);
    auto* b = new tFaerdigTaeller;
    doc.Tilfoej(b);
    b->SetUdtryk("a*10");
    b->faerdig = 0;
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
