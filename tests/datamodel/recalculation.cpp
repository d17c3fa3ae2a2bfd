// The update protocol on formulas bound by name: recalculation in dependency order, circular
// definitions, the kinds that reach dependants, function rows, and what a rename or a deletion
// does to the dependants.

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <gtest/gtest.h>

namespace {

// A row that counts its computations and its display calls.
class tTaelleRaekke : public tStandInRaekke {
public:
    int beregnet = 0;
    int vist = 0;
    tValiditet UdregnFormel(Word nr) override
    {
        ++beregnet;
        return tStandInRaekke::UdregnFormel(nr);
    }
    void VisFrem(Word) override { ++vist; }
};

// A row that waits while venter is set: its computation reports va_vent.
class tVentendeRaekke : public tTaelleRaekke {
public:
    bool venter = true;
    tValiditet UdregnFormel(Word nr) override
    {
        if (!venter) {
            return tTaelleRaekke::UdregnFormel(nr);
        }
        ++beregnet;
        return va_vent;
    }
};

class Recalc : public ::testing::Test {
protected:
    tTaelleRaekke* Ny(const QString& hoved, const QString& udtryk)
    {
        auto* r = new tTaelleRaekke;
        doc.Tilfoej(r);
        Word err = 0;
        r->SetHoved(hoved, err);
        r->SetUdtryk(udtryk);
        return r;
    }

    tStandInDokument doc;
};

TEST_F(Recalc, FormulasBindByNameAndFollowAnEdit)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    tTaelleRaekke* b = Ny("b", "a*3");
    tTaelleRaekke* c = Ny("c", "b+a");
    EXPECT_EQ(b->Tal(), 6);
    EXPECT_EQ(c->Tal(), 8);

    // One pair of edges per reference: the reader's parent edge and the child edge on a.
    ASSERT_EQ(b->ForaelderLen(), 1);
    EXPECT_EQ(b->GetParentAt(0)->Fvar, a);
    EXPECT_EQ(b->GetParentAt(0)->Fopdatmetode, topdatType::enk);
    EXPECT_EQ(a->BoernLen(), 2);
    EXPECT_EQ(c->ForaelderLen(), 2);

    b->beregnet = c->beregnet = 0;
    a->PutTal(5);
    EXPECT_EQ(b->Tal(), 15);
    EXPECT_EQ(c->Tal(), 20);
    // Each dependant is computed exactly once, c after b (it pulls b first).
    EXPECT_EQ(b->beregnet, 1);
    EXPECT_EQ(c->beregnet, 1);
}

TEST_F(Recalc, AWaitingObjectStaysNotDoneAndIsTriedAgain)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    auto* w = new tVentendeRaekke;
    doc.Tilfoej(w);
    Word err = 0;
    w->SetHoved("w", err);
    w->SetUdtryk("a*2");
    tTaelleRaekke* c = Ny("c", "w+1");
    // w waits: its package is neither valid nor done, and its reader has no number.
    EXPECT_EQ(w->GetVali(0), va_vent);
    EXPECT_FALSE(w->FValpk->IsGyldig());
    EXPECT_FALSE(w->FValpk->IsFaerfig());
    EXPECT_NE(c->GetVali(0), va_tal);
    EXPECT_FALSE(c->FValpk->IsFaerfig());
    const int forsoeg = w->beregnet;
    ASSERT_GT(forsoeg, 0);

    // Asked again, it is tried again, and waits again.
    w->Goerfaerdig(0);
    EXPECT_EQ(w->beregnet, forsoeg + 1);
    EXPECT_FALSE(w->FValpk->IsFaerfig());
    // So does a change of what it reads.
    a->PutTal(3);
    EXPECT_EQ(w->beregnet, forsoeg + 2);
    EXPECT_EQ(w->GetVali(0), va_vent);

    // Once it has what it waited for, the next try completes it, and its reader follows.
    w->venter = false;
    w->Goerfaerdig(0);
    EXPECT_TRUE(w->FValpk->IsFaerfig());
    EXPECT_EQ(w->Tal(), 6);
    EXPECT_TRUE(c->FValpk->IsFaerfig());
    EXPECT_EQ(c->Tal(), 7);
}

TEST_F(Recalc, MutualReferencesAreCircularAndTheirReadersHaveNoValue)
{
    tStandInRaekke* a = doc.NyRaekke("a");
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    a->SetUdtryk("b+1");
    tStandInRaekke* c = doc.NyRaekke("c", "a+1");
    EXPECT_EQ(a->GetVali(0), va_cirkel);
    EXPECT_EQ(b->GetVali(0), va_cirkel);
    EXPECT_EQ(c->GetVali(0), va_na);
    // Every reader sees "no value", whichever member closed the cycle.
    EXPECT_EQ(a->Goergyldig(0), va_na);
    EXPECT_EQ(b->Goergyldig(0), va_na);
}

TEST_F(Recalc, SelfReferenceIsCircular)
{
    tStandInRaekke* a = doc.NyRaekke("a", "a+1");
    tStandInRaekke* d = doc.NyRaekke("d", "a*2");
    EXPECT_EQ(a->GetVali(0), va_cirkel);
    EXPECT_EQ(d->GetVali(0), va_na);
    // Breaking the cycle computes both.
    a->SetUdtryk("4");
    EXPECT_EQ(a->Tal(), 4);
    EXPECT_EQ(d->Tal(), 8);
}

TEST_F(Recalc, TheWorstParentKindWinsAndTheCodeDoesNotRun)
{
    tStandInRaekke* tekst = doc.NyRaekke("t");
    tekst->FValpk->SetText("abc");
    tekst->opdater(0);
    doc.NyRaekke("tom");
    tStandInRaekke* nul = doc.NyTal("nul", 0);

    for (const char* udtryk : {"t+1", "tom+1"}) {
        tTaelleRaekke* r = Ny(QString(), QString::fromLatin1(udtryk));
        EXPECT_EQ(r->GetVali(0), va_na) << udtryk;
        EXPECT_EQ(r->beregnet, 0) << udtryk;
    }
    // An evaluation error is the row's own kind; its readers see only "no value".
    tStandInRaekke* fejl = doc.NyRaekke("fejl", "1/nul");
    EXPECT_EQ(fejl->GetVali(0), va_outRange);
    tStandInRaekke* laeser = doc.NyRaekke("laeser", "fejl+1");
    EXPECT_EQ(laeser->GetVali(0), va_na);
    nul->PutTal(4);
    EXPECT_EQ(fejl->Tal(), 0.25);
    EXPECT_EQ(laeser->Tal(), 1.25);
}

TEST_F(Recalc, AValidRowAnswersAtOnce)
{
    doc.NyTal("a", 1);
    tTaelleRaekke* b = Ny("b", "a+1");
    const int beregnet = b->beregnet;
    const int vist = b->vist;
    EXPECT_EQ(b->Goergyldig(0), va_tal);
    EXPECT_EQ(b->beregnet, beregnet);
    EXPECT_EQ(b->vist, vist);
}

TEST_F(Recalc, FunctionRowsAreCalledWithTheirArguments)
{
    tStandInRaekke* f = doc.NyRaekke("f(x)", "x^2");
    tStandInRaekke* g = doc.NyRaekke("g", "f(3)+1");
    tStandInRaekke* k = doc.NyTal("k", 2);
    doc.NyRaekke("h(x,y)", "x*y+k");
    tStandInRaekke* i = doc.NyRaekke("i", "h(4,5)");
    EXPECT_EQ(g->Tal(), 10);
    EXPECT_EQ(i->Tal(), 22);
    f->SetUdtryk("x^3");
    EXPECT_EQ(g->Tal(), 28);
    // A change of what the body reads reaches the callers.
    k->PutTal(10);
    EXPECT_EQ(i->Tal(), 30);
}

TEST_F(Recalc, ChangingOnlyTheParameterListRecompilesTheCallers)
{
    tStandInRaekke* f = doc.NyRaekke("f(x)", "x*2");
    tStandInRaekke* g = doc.NyRaekke("g", "f(3)");
    EXPECT_EQ(g->Tal(), 6);
    Word err = 0;
    ASSERT_TRUE(f->SetHoved("f(x,y)", err));
    f->SetUdtryk("x*y");
    // The caller is compiled again and reports the wrong number of arguments, rather than
    // calling with a frame of one argument.
    EXPECT_EQ(g->FejlNr(), 3);
    EXPECT_TRUE(g->FCode.IsEmpty());
    g->SetUdtryk("f(3,4)");
    EXPECT_EQ(g->Tal(), 12);
}

TEST_F(Recalc, RenamingMovesTheDependantsToAPlaceholder)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    EXPECT_EQ(b->Tal(), 3);
    a->SetNavn("z");
    EXPECT_EQ(a->GetNavn(), "z");
    EXPECT_EQ(b->GetVali(0), va_na);
    ASSERT_EQ(doc.AntalPladsholdere(), 1);
    top_datt* uk = doc.Pladsholder("a");
    ASSERT_NE(uk, nullptr);
    EXPECT_EQ(uk->BoernLen(), 1);
    EXPECT_EQ(uk->GetChildAt(0)->Fvar, b);
    EXPECT_EQ(a->BoernLen(), 0);
    // Giving the name back: the placeholder hands b over and goes.
    a->SetNavn("a");
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
    EXPECT_EQ(b->Tal(), 3);
}

TEST_F(Recalc, RenameRules)
{
    tStandInRaekke* a = doc.NyTal("a", 1);
    doc.NyTal("b", 2);
    Word err = 0;
    a->SetNewNameOk("b", err);  // held by another row
    EXPECT_EQ(err, 16);
    EXPECT_EQ(a->GetNavn(), "a");
    a->SetNewNameOk("2x", err);  // no identifier
    EXPECT_EQ(err, 16);
    a->SetNewNameOk("   ", err);
    EXPECT_EQ(err, 16);
    EXPECT_EQ(a->GetNavn(), "a");
    a->SetNewNameOk(QString(), err);  // unnaming is allowed
    EXPECT_EQ(err, 0);
    EXPECT_EQ(a->GetNavn(), "");
    EXPECT_TRUE(a->TestNewNameOk("c"));
    EXPECT_FALSE(a->TestNewNameOk("b"));
}

TEST_F(Recalc, DeletingARowSetsItsReadersUpAgain)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    tStandInRaekke* b = doc.NyRaekke("b", "a*a");
    EXPECT_EQ(b->Tal(), 4);
    doc.Slet(a);
    EXPECT_EQ(b->GetVali(0), va_na);
    EXPECT_EQ(b->ForaelderLen(), 1);
    EXPECT_EQ(b->GetParentAt(0)->Fvar, doc.Pladsholder("a"));
    doc.NyTal("a", 7);
    EXPECT_EQ(b->Tal(), 49);
}

TEST_F(Recalc, AnObjectBeingDeletedQueuesNoChange)
{
    tStandInRaekke* a = doc.NyTal("a", 1);
    bool old;
    StopAutoOpdater(old);
    a->FSletter = true;
    a->opdater(0);
    EXPECT_TRUE(VentendeOpdateringer->Tom());
    a->FSletter = false;
    a->opdater(0);
    EXPECT_EQ(VentendeOpdateringer->Antal(), 1);
    SetAutoOpdater(old);
}

}  // namespace
