// Long dependency chains and cycles: recalculation along 16000 links must neither overflow the
// native stack nor take more than linear time, in whatever order the links are made valid.

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int N = 16000;

QString Navn(int i)
{
    return QStringLiteral("a%1").arg(i);
}

// a0 typed, a(i) = a(i-1) + 1.
std::vector<tStandInRaekke*> LavKaede(tIndeksDokument& doc)
{
    std::vector<tStandInRaekke*> k;
    k.push_back(doc.Ny(Navn(0), QString()));
    k.back()->PutTal(0);
    for (int i = 1; i < N; ++i)
        k.push_back(doc.Ny(Navn(i), Navn(i - 1) + "+1"));
    return k;
}

TEST(DeepChains, AnEditAtTheHeadRecalculatesEveryLink)
{
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> k = LavKaede(doc);
    ASSERT_EQ(k.back()->Tal(), N - 1);
    k[0]->PutTal(10);
    EXPECT_EQ(k[1]->Tal(), 11);
    EXPECT_EQ(k[N / 2]->Tal(), 10 + N / 2);
    EXPECT_EQ(k.back()->Tal(), 10 + N - 1);
}

TEST(DeepChains, ALinkAskedFirstPullsTheWholeChainUpward)
{
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> k = LavKaede(doc);
    bool old;
    StopAutoOpdater(old);
    k[0]->FValpk->SetVaerdi(-5);
    k[0]->Ugyldiggoer(0);  // every link invalid, nothing made ready yet
    EXPECT_FALSE(k.back()->FValpk->IsGyldig());
    EXPECT_EQ(k.back()->Goergyldig(0), va_tal);
    EXPECT_EQ(k.back()->Tal(), -5 + N - 1);
    EXPECT_EQ(k[N / 3]->Tal(), -5 + N / 3);
    SetAutoOpdater(old);
}

TEST(DeepChains, AChainMadeFromItsEndWaitsAndThenComputes)
{
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> k(N);
    {
        bool old;
        StopAutoOpdater(old);
        for (int i = N - 1; i >= 1; --i)
            k[i] = doc.Ny(Navn(i), Navn(i - 1) + "*1+1");
        EXPECT_EQ(doc.AntalPladsholdere(), 1);  // only a0 is missing
        k[0] = doc.Ny(Navn(0), QString());
        k[0]->PutTal(1);
        SetAutoOpdater(old);
    }
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
    EXPECT_EQ(k[N - 1]->Tal(), N);
}

// A row that overrides making valid, handing the row to the computed-object step at the end as
// the subclasses of the tables do.
class tEgenGyldig : public tStandInRaekke {
public:
    int spurgt = 0;
    tValiditet Goergyldig(Word nr) override
    {
        ++spurgt;
        return tStandInRaekke::Goergyldig(nr);
    }
};

TEST(DeepChains, OverridesOfMakingValidStayOnTheExplicitStack)
{
    tIndeksDokument doc;
    std::vector<tEgenGyldig*> k;
    for (int i = 0; i < N; ++i) {
        auto* r = new tEgenGyldig;
        doc.Ny(Navn(i), QString(), r);
        k.push_back(r);
    }
    bool old;
    StopAutoOpdater(old);
    for (int i = 1; i < N; ++i)
        k[i]->SetUdtryk(Navn(i - 1) + "+1");
    k[0]->FValpk->SetVaerdi(1);
    for (tEgenGyldig* r : k)
        r->FValpk->SetGyldig(false);
    // Asked at the far end, the whole chain is pulled upward through the overrides.
    EXPECT_EQ(k.back()->Goergyldig(0), va_tal);
    EXPECT_EQ(k.back()->Tal(), N);
    EXPECT_GE(k[N / 2]->spurgt, 1);
    SetAutoOpdater(old);
}

TEST(DeepChains, ACycleOfAnyLengthIsCircularInEveryMember)
{
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> k = LavKaede(doc);
    tStandInRaekke* laeser = doc.Ny("laeser", Navn(N / 2) + "*2");
    k[0]->SetUdtryk(Navn(N - 1) + "+1");
    for (int i = 0; i < N; i += 250)
        EXPECT_EQ(k[i]->GetVali(0), va_cirkel) << i;
    EXPECT_EQ(k.back()->GetVali(0), va_cirkel);
    EXPECT_EQ(laeser->GetVali(0), va_na);
    // Opening the cycle again computes everything.
    k[0]->SetUdtryk("3");
    EXPECT_EQ(k.back()->Tal(), 3 + N - 1);
    EXPECT_EQ(laeser->Tal(), 2.0 * (3 + N / 2));
}

TEST(DeepChains, DeletingTheHeadSetsTheNextLinkUpAgain)
{
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> k = LavKaede(doc);
    doc.Slet(k[0]);
    EXPECT_EQ(k[1]->GetVali(0), va_na);
    EXPECT_EQ(k.back()->GetVali(0), va_na);
    EXPECT_NE(doc.Pladsholder(Navn(0)), nullptr);
}

// Objects joined by child edges only, for the cycle search.
struct tGitter {
    std::vector<std::unique_ptr<top_datt>> lag;
    top_datt* Ny()
    {
        lag.push_back(std::make_unique<top_datt>());
        return lag.back().get();
    }
};

TEST(RekursOk, VisitsEveryObjectOnceHoweverManyPathsLeadToIt)
{
    // 80 layers of two objects, each joined to both of the next layer: 2^80 paths.
    tGitter g;
    std::vector<top_datt*> forrige{g.Ny(), g.Ny()};
    top_datt* start = forrige[0];
    for (int l = 1; l < 80; ++l) {
        std::vector<top_datt*> lag{g.Ny(), g.Ny()};
        Word nr;
        for (top_datt* p : forrige)
            for (top_datt* c : lag)
                p->TestOrAddChild(c, topdatType::enk, 0, nr);
        forrige = lag;
    }
    top_datt fremmed;
    EXPECT_FALSE(start->RekursOk(&fremmed));
    EXPECT_TRUE(start->RekursOk(forrige[1]));
    EXPECT_FALSE(start->RekursOk(start));
    // A last edge back to the start closes a cycle through the whole lattice.
    Word nr;
    forrige[0]->TestOrAddChild(start, topdatType::enk, 0, nr);
    EXPECT_TRUE(start->RekursOk(start));
    for (const auto& o : g.lag)
        EXPECT_FALSE(o->FOtest);  // the visit marks are cleared again
    // Child edges name objects that the lattice frees; drop them first.
    for (const auto& o : g.lag)
        while (o->BoernLen() > 0)
            o->FBoern->RemoveNr(0);
}

TEST(RekursOk, FollowsAChainOfSixteenThousandLinks)
{
    tGitter g;
    top_datt* start = g.Ny();
    top_datt* x = start;
    for (int i = 1; i < N; ++i) {
        top_datt* y = g.Ny();
        Word nr;
        x->TestOrAddChild(y, topdatType::sam, 0, nr);
        x = y;
    }
    EXPECT_FALSE(start->RekursOk(start));
    Word nr;
    x->TestOrAddChild(start, topdatType::sam, 0, nr);
    EXPECT_TRUE(start->RekursOk(start));
    for (const auto& o : g.lag)
        while (o->BoernLen() > 0)
            o->FBoern->RemoveNr(0);
}

}  // namespace
