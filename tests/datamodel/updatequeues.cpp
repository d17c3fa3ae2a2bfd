// The update queues: batches, duplicates, queues larger than one list node tree, withdrawal of
// deleted objects, the recursive-row queue and its window, the re-set-up and delete lists, the
// column-function refresh and the stop test of recursive columns.

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class tBatch {
public:
    tBatch() { StopAutoOpdater(mOld); }
    ~tBatch() { SetAutoOpdater(mOld); }

private:
    bool mOld = true;
};

TEST(Queues, ABatchLargerThanOneListRunsEveryUpdate)
{
    // More queued updates than a list of 2 index bits can hold (16384): none may be dropped.
    tStandInDokument doc;
    constexpr int N = 20000;
    tStandInRaekke* s = doc.NyTal("s", 1);
    std::vector<tStandInRaekke*> laesere;
    {
        tBatch batch;
        for (int i = 0; i < N; ++i)
            laesere.push_back(doc.NyRaekke(QString(), QStringLiteral("s*%1").arg(i)));
        s->PutTal(2);
        EXPECT_EQ(VentendeOpdateringer->Antal(), N + 1);
        EXPECT_EQ(laesere[N - 1]->GetVali(0), va_tom);  // nothing computed yet
    }
    EXPECT_TRUE(VentendeOpdateringer->Tom());
    EXPECT_EQ(s->BoernLen(), N);
    for (int i = 0; i < N; i += 997)
        EXPECT_EQ(laesere[i]->Tal(), 2.0 * i) << i;
    EXPECT_EQ(laesere[N - 1]->Tal(), 2.0 * (N - 1));
}

// A queue finds its duplicates however long it is, also after a withdrawal, and takes an
// object that only another queue names.
TEST(Queues, DuplicatesAreFoundInShortAndLongQueues)
{
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyRaekke("a", "1");
    tStandInRaekke* b = doc.NyRaekke("b", "2");
    for (const Word n : {Word(3), Word(40)}) {
        tBoernehjem q;
        tBoernehjem andre;
        andre.AddNew(b, 0);
        for (Word r = 0; r < n; ++r)
            q.AddNew(a, r);
        for (Word r = 0; r < n; ++r)
            q.AddNew(a, r);
        EXPECT_EQ(q.Antal(), n) << n;
        q.AddNew(b, 0);
        q.AddNew(b, 0);
        EXPECT_EQ(q.Antal(), n + 1) << n;
        q.Slet(a);
        EXPECT_EQ(q.Antal(), 1) << n;
        q.AddNew(a, 1);
        q.AddNew(b, 0);
        EXPECT_EQ(q.Antal(), 2) << n;
        EXPECT_EQ(q.GetBarn(1).Fvar, a) << n;
        q.Ryd();
        andre.Ryd();
        EXPECT_EQ(a->FIKoe, 0) << n;
        EXPECT_EQ(b->FIKoe, 0) << n;
    }
}

TEST(Queues, EditRenameAndDeleteInsideABatch)
{
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyTal("a", 1);
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    tStandInRaekke* c = doc.NyRaekke("c", "b*2");
    tStandInRaekke* d = doc.NyRaekke("d", "c+b");
    tStandInRaekke* e = doc.NyRaekke("e", "d");
    {
        tBatch batch;
        a->PutTal(3);
        c->PutTal(0);  // queued, then deleted below
        b->SetNavn("bb");
        doc.Slet(c);
        e->SetUdtryk("d+a");
        a->PutTal(5);
        doc.NyRaekke("c", "bb*10");
        doc.Slet(a);
        EXPECT_FALSE(VentendeOpdateringer->Tom());
    }
    // b lost a; d waits for b under its old name; c was made again from bb.
    EXPECT_EQ(b->GetVali(0), va_na);
    EXPECT_NE(doc.Pladsholder("a"), nullptr);
    EXPECT_NE(doc.Pladsholder("b"), nullptr);
    EXPECT_EQ(d->GetVali(0), va_na);
    EXPECT_EQ(e->GetVali(0), va_na);
    doc.NyTal("a", 2);
    EXPECT_EQ(b->Tal(), 3);
    EXPECT_EQ(d->GetVali(0), va_na);
    doc.NyRaekke("b", "bb+0");  // the new b takes d over from the placeholder
    EXPECT_EQ(d->Tal(), 33);
    EXPECT_EQ(e->Tal(), 35);
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
}

TEST(Queues, ADeletedObjectLeavesEveryQueue)
{
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyTal("a", 1);
    bool old;
    StopAutoOpdater(old);
    a->PutTal(2);
    VentendeOpdateringer->AddNew(a, 5);
    TildeHjem[0]->AddNewTilde(a, 3);
    GenopstilListe->AddNew(a);
    SletteListe->AddNew(a);
    SjlFG[1]->AddNew(a);
    StopBetingelse = a;
    EXPECT_EQ(VentendeOpdateringer->Antal(), 2);
    doc.Slet(a);
    EXPECT_TRUE(VentendeOpdateringer->Tom());
    EXPECT_TRUE(TildeHjem[0]->Tom());
    EXPECT_TRUE(GenopstilListe->Tom());
    EXPECT_TRUE(SletteListe->Tom());
    EXPECT_TRUE(SjlFG[1]->Tom());
    EXPECT_EQ(StopBetingelse, nullptr);
    SetAutoOpdater(old);
}

// Deletes another row when it is made ready: a withdrawal while the queue runs.
class tSletter : public tStandInRaekke {
public:
    tStandInDokument* doc = nullptr;
    top_datt* offer = nullptr;
    void Goerfaerdig(Word nr) override
    {
        if (offer != nullptr) {
            top_datt* o = offer;
            offer = nullptr;
            doc->Slet(o);
        }
        tStandInRaekke::Goerfaerdig(nr);
    }
};

TEST(Queues, AnObjectDeletedWhileTheQueueRunsIsSkipped)
{
    tStandInDokument doc;
    auto* s = new tSletter;
    doc.Tilfoej(s);
    tStandInRaekke* offer = doc.NyTal("offer", 1);
    s->doc = &doc;
    s->offer = offer;
    {
        tBatch batch;
        s->PutTal(1);
        offer->PutTal(2);
        EXPECT_EQ(VentendeOpdateringer->Antal(), 2);
    }
    EXPECT_EQ(s->offer, nullptr);
    EXPECT_EQ(s->Tal(), 1);
}

TEST(Queues, TheRecursiveRowQueueKeepsOneEntryBeyondTheWindow)
{
    tStandInDokument doc;
    tStandInRaekke* x = doc.NyRaekke("x");
    tBoernehjem q;
    NulstilTildeNiv();
    q.AddNewTilde(x, 3);
    q.AddNewTilde(x, 3);  // within the window: exactly queued already
    q.AddNewTilde(x, 5);
    EXPECT_EQ(q.Antal(), 2);
    q.AddNewTilde(x, 20);  // beyond: the first entry stands for the column
    EXPECT_EQ(q.Antal(), 2);
    EXPECT_EQ(q.GetBarn(0).Fnr, 3);
    q.AddNewTilde(x, 7);
    EXPECT_EQ(q.Antal(), 3);
    TildeVindue = 1;
    q.AddNewTilde(x, 2);  // beyond the narrower window: the first entry takes the lower row
    EXPECT_EQ(q.Antal(), 3);
    EXPECT_EQ(q.GetBarn(0).Fnr, 2);
    NulstilTildeNiv();
    q.Slet(x);
    EXPECT_TRUE(q.Tom());
}

TEST(Queues, TheWaitingQueueShowsItsFirstEntries)
{
    tStandInDokument doc;
    tBoernehjem q;
    EXPECT_EQ(q.Debug_vis("Kø:"), "Kø: Ingen børn i børnehjemmet");
    tStandInRaekke* a = doc.NyRaekke("a", "1+2");
    for (Word i = 0; i < 9; ++i)
        q.AddNew(a, i);
    const QString s = q.Debug_vis("Kø:\r\n");
    EXPECT_TRUE(s.startsWith("Kø:\r\na ("));
    EXPECT_TRUE(s.contains("  Nr: 6 Udtryk: 1+2\r\n"));
    EXPECT_FALSE(s.contains("Nr: 7"));
    EXPECT_TRUE(s.endsWith("osv...\r\n"));
}

// Counts its set-ups and queues a further object while the list runs.
class tGenopstiller : public tStandInRaekke {
public:
    int gange = 0;
    top_datt* naeste = nullptr;
    void Genopstil() override
    {
        ++gange;
        if (naeste != nullptr)
            GenopstilListe->AddNew(naeste);
    }
};

TEST(Queues, TheReSetUpListTakesWhatIsQueuedMeanwhile)
{
    tStandInDokument doc;
    auto* a = new tGenopstiller;
    auto* b = new tGenopstiller;
    doc.Tilfoej(a);
    doc.Tilfoej(b);
    a->naeste = b;
    GenopstilListe->AddNew(a);
    GenopstilListe->AddNew(a);
    EXPECT_EQ(GenopstilListe->Antal(), 1);
    GenopstilListe->Genopstil();
    EXPECT_EQ(a->gange, 1);
    EXPECT_EQ(b->gange, 1);
    EXPECT_TRUE(GenopstilListe->Tom());
}

// A column-function column as the refresh list sees it: it counts the hooks per row.
class tSjlFSoejle : public tStandInRaekke {
public:
    int ugyldig = 0, faerdig = 0, vist = 0, frigivet = 0;
    Integer sidste = 2;
    Integer SidsteNr() override { return sidste; }
    void SjlFBoernUgyl(Word) override { ++ugyldig; }
    void SjlFBoernGrFrd(Word) override { ++faerdig; }
    void VisFrem(Word) override { ++vist; }
    void SletGemSjl() override { ++frigivet; }
    Integer GemSidste() const override { return 4; }
};

TEST(Queues, TheColumnFunctionRefreshSweepsEveryRow)
{
    tStandInDokument doc;
    auto* c = new tSjlFSoejle;
    doc.Tilfoej(c);
    c->vist = 0;
    SjlFG[SjlFGIndeks]->AddNew(c);
    SjlFG[SjlFGIndeks]->AddNew(c);
    EXPECT_EQ(SjlFG[SjlFGIndeks]->Antal(), 1);
    const Integer indeks = SjlFGIndeks;
    OpdaterSjlFLister();
    EXPECT_EQ(SjlFGIndeks, 1 - indeks);
    // Rows 0 to the larger of its last row and the last row before the computation.
    EXPECT_EQ(c->ugyldig, 5);
    EXPECT_EQ(c->faerdig, 5);
    EXPECT_EQ(c->vist, 5);
    EXPECT_EQ(c->frigivet, 1);
    EXPECT_TRUE(SjlFG[0]->Tom());
    EXPECT_TRUE(SjlFG[1]->Tom());
}

// A recursive column as the recursive-row queues see it: making row r ready computes it and
// announces row r + 1; a row beyond the window is deferred to the current queue when it is less
// than 20 rows out, the way a table column does it.
class tRekursiv : public tStandInRaekke {
public:
    std::vector<Integer> vindueVed;  // the window at which each row was computed
    void Goerfaerdig(Word nr) override
    {
        if (Integer(nr) > Integer(ColumnIterMax) || nr > 16000)
            return;
        if (Integer(nr) > TildeVindue) {
            if (Integer(nr) < TildeVindue + 20)
                TildeHjem[TildeIndeks]->AddNewTilde(this, nr);
            return;
        }
        if (vindueVed.size() <= nr)
            vindueVed.resize(nr + 1, -1);
        vindueVed[nr] = TildeVindue;
        Goerfaerdig(Word(nr + 1));
    }
};

TEST(Queues, RecursiveRowsGrowByEightRowsPerPass)
{
    tStandInDokument doc;
    auto* x = new tRekursiv;
    doc.Tilfoej(x);
    {
        tBatch batch;
        x->opdater(0);
    }
    ASSERT_EQ(x->vindueVed.size(), size_t(ColumnIterMax) + 1);
    EXPECT_EQ(x->vindueVed[0], 8);
    EXPECT_EQ(x->vindueVed[8], 8);
    EXPECT_EQ(x->vindueVed[9], 16);
    EXPECT_EQ(x->vindueVed[17], 24);
    EXPECT_EQ(x->vindueVed[150], 152);
    EXPECT_TRUE(TildeHjem[0]->Tom());
    EXPECT_TRUE(TildeHjem[1]->Tom());
}

TEST(RekursivStop, TheIterationLimitAndTheStopCondition)
{
    tStandInDokument doc;
    EXPECT_FALSE(RekursivStop(149));
    EXPECT_TRUE(RekursivStop(150));
    ColumnIterMax = 20;
    EXPECT_TRUE(RekursivStop(20));
    ColumnIterMax = ColumnIterMaxAtStart;

    // A stop condition that is 0 in row 0 and row 4 and non-zero in row 5.
    tStandInRaekke* stop = doc.NyTal("stop", 1);
    StopBetingelse = stop;
    EXPECT_FALSE(RekursivStop(0));  // row 0 is never tested
    EXPECT_TRUE(RekursivStop(5));
    stop->PutTal(0);
    EXPECT_FALSE(RekursivStop(5));
    EXPECT_TRUE(RekursivStop(150));
    StopBetingelse = nullptr;
}

}  // namespace
