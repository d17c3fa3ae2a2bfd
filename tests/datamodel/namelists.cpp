// The name lists: the document's placeholders, text constants and column statistics, and the
// program runner's lists over stand-in program classes.

#include "support/standin_document.h"

#include "datamodel/textconstant.h"
#include "datamodel/updatequeues.h"

#include <gtest/gtest.h>

namespace {

// Exercises lookup, sharing and lifetime in the document's lists and the runner's list templates.
// The document tests fill the lists either directly or by giving a row a formula, whose binding
// creates and drops entries as a side effect. Statistics come from a maker function installed
// globally, so the fixture sets it before each test and clears it afterwards. The template tests
// need no maker, because the small classes declared here supply the fields and setters the lists
// work on.
TEST(UkendtList, FindsByExactNameAndOwnsItsPlaceholders)
{
    tStandInDokument doc;
    tStandInRaekke* r = doc.NyRaekke("r", "1");
    tUkendtList& l = *doc.UkendtListe;
    top_datt* a = nullptr;
    top_datt* b = nullptr;
    l.AddOne(r, "a", a);
    // Without a waiting row the placeholder gets no child edge, whereas a's first edge points at
    // r.
    l.AddOne(nullptr, "b", b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetChildAt(0)->Fvar, r);
    EXPECT_EQ(b->BoernLen(), 0);
    EXPECT_EQ(l.FindName("a"), a);
    EXPECT_EQ(l.FindName("A"), nullptr);  // names keep their letter case
    EXPECT_EQ(l.FindName("c"), nullptr);
    EXPECT_TRUE(l.Remove(a));
    EXPECT_FALSE(l.Remove(a));
    EXPECT_EQ(l.Flen(), 1);
    EXPECT_EQ(l.GetaVar(0), b);
}

TEST(TxtList, EveryUseGetsItsOwnConstantUnlessTheListHasOne)
{
    tStandInDokument doc;
    tTxtList& l = *doc.TxtListe;
    top_stringg* s1 = nullptr;
    top_stringg* s2 = nullptr;
    l.FindOrAdd("hej", s1);
    l.FindOrAdd("hej", s2);
    EXPECT_NE(s1, s2);
    EXPECT_EQ(s1->Frefs, 1);
    EXPECT_EQ(s1->Tekst(), "hej");
    EXPECT_EQ(l.Flen(), 0);  // FindOrAdd adds nothing
    ASSERT_TRUE(l.AddText(s1));
    top_stringg* s3 = nullptr;
    l.FindOrAdd("hej", s3);
    EXPECT_EQ(s3, s1);
    // The list handed out the stored constant again, so its count went from 1 to 2; DecRefCount
    // returns what is left, 1.
    EXPECT_EQ(s1->Frefs, 2);
    EXPECT_EQ(s1->DecRefCount(), 1);
    // s2 never entered the list, so the test must delete it itself, while s1 is left to the list.
    SletDataObjekt(s2);
}

// A column statistic as the shared list sees it.
class tStatistik : public top_datt {
public:
    // The id is reduced to its class at once, so ids 12 and 13 store the same key and cannot be
    // told apart here later.
    tStatistik(top_datt* s1, top_datt* s2, Word id) : mS1(s1), mS2(s2), mKlasse(ColfKlasse(id))
    {
        FSlags = kumuu;
    }
    bool ColfNoegleOk(top_datt*& far1, top_datt*& far2, Word& id) const override
    {
        far1 = mS1;
        far2 = mS2;
        id = mKlasse;
        return true;
    }
    tValiditet Goergyldig(Word) override { return va_tal; }
    // Returning the requested number as the value lets a formula's result reveal which number its
    // edge carries: mean(x) reads 12, and sdev(x)+1 reads 13 and gives 14.
    double GetVaerdi(Word nr) override { return nr; }

private:
    top_datt* mS1;
    top_datt* mS2;
    Word mKlasse;
};

top_datt* LavStatistik(top_datt* s1, top_datt* s2, Word id)
{
    return new tStatistik(s1, s2, id);
}

class ColfList : public ::testing::Test {
protected:
    void SetUp() override { SetColfSkaber(&LavStatistik); }
    // The fixture's document is destroyed after TearDown, so by then no maker is installed.
    void TearDown() override { SetColfSkaber(nullptr); }

    // Flag and name are set before the column is handed to the document, which keeps it; the tests
    // never delete it.
    top_datt* NySoejle(const QString& navn)
    {
        auto* s = new top_datt;
        s->FSlags = soejll;
        s->Fnavn = navn;
        doc.TilfoejSoejle(s);
        return s;
    }

    tStandInDokument doc;
};

TEST_F(ColfList, StatisticsAreSharedByClassAndColumns)
{
    top_datt* x = NySoejle("x");
    top_datt* y = NySoejle("y");
    tColfList& l = *doc.ColfListe;
    top_datt* mean = nullptr;
    l.AddOne(x, nullptr, 12, mean);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(l.FindColf(x, nullptr, 13), mean);  // mean and sdev: one set per column
    EXPECT_EQ(l.FindColf(x, nullptr, 3), nullptr);
    top_datt* slope = nullptr;
    l.AddOne(x, y, 20, slope);
    EXPECT_EQ(l.FindColf(x, y, 24), slope);
    EXPECT_EQ(l.FindColf(y, x, 20), nullptr);  // the order of the columns counts
    EXPECT_EQ(ColfKlasse(5), 5);
    EXPECT_EQ(ColfKlasse(19), 7);
    EXPECT_EQ(ColfKlasse(20), 8);
}

TEST_F(ColfList, AFormulaBindsTheSharedStatisticAndDropsItAgain)
{
    NySoejle("x");
    tStandInRaekke* m = doc.NyRaekke("m", "mean(x)");
    tStandInRaekke* s = doc.NyRaekke("s", "sdev(x)+1");
    ASSERT_EQ(m->FejlNr(), 0);
    // Both formulas found the same statistic: ids 12 and 13 share a class and the column is the
    // same, so there is one entry with two readers.
    ASSERT_EQ(doc.ColfListe->Flen(), 1);
    top_datt* stat = doc.ColfListe->GetaVar(0);
    EXPECT_EQ(stat->BoernLen(), 2);
    // The parent edge's number picks the statistic out of the set.
    EXPECT_EQ(m->GetParentAt(0)->Fnr, 12);
    EXPECT_EQ(m->Tal(), 12);
    EXPECT_EQ(s->Tal(), 14);
    m->SetUdtryk("1");
    EXPECT_EQ(doc.ColfListe->Flen(), 1);
    s->SetUdtryk("2");
    EXPECT_EQ(doc.ColfListe->Flen(), 0);  // its last reader gone, the statistic goes
}

TEST_F(ColfList, AnArgumentThatIsNoColumn)
{
    doc.NyTal("v", 1);
    // v exists but is a row, so the formula is refused with error 5; an unknown name such as z is
    // accepted and waits on a placeholder.
    EXPECT_EQ(doc.NyRaekke("m", "mean(v)")->FejlNr(), 5);
    tStandInRaekke* w = doc.NyRaekke("w", "mean(z)");  // waits for a column z
    EXPECT_EQ(w->FejlNr(), 0);
    EXPECT_NE(doc.Pladsholder("z"), nullptr);
    EXPECT_EQ(w->GetVali(0), va_na);
}

TEST_F(ColfList, RemoveWithdrawsFromTheWaitingQueue)
{
    top_datt* x = NySoejle("x");
    top_datt* k = nullptr;
    doc.ColfListe->AddOne(x, nullptr, 0, k);
    bool old;
    StopAutoOpdater(old);
    // With automatic updating stopped, the update stays queued, which gives Remove something to
    // withdraw. The old setting is restored at the end because it is shared beyond this test.
    k->opdater(0);
    EXPECT_EQ(VentendeOpdateringer->Antal(), 1);
    EXPECT_TRUE(doc.ColfListe->Remove(k));
    EXPECT_TRUE(VentendeOpdateringer->Tom());
    SetAutoOpdater(old);
}

// ---- The program runner's lists over small stand-in program classes ----

class tTestVar : public top_datt {
public:
    tTestVar() { FSlags = Loekk; }
    void SetHenvis(top_datt* d) { henvis = d; }
    top_datt* henvis = nullptr;
};

class tTestFunk : public top_datt {
public:
    tTestFunk() { FSlags = funkk; }
    // Starts out true so that the later check for false proves AddOneOk stored the flag it was
    // given.
    bool FIsFunk = true;
    QString FPartypes;
    Word FnumParams = 0;
    // The name "ulovlig" passes the name test but is refused when it is set.
    void SetNewNameOk(const QString& MR, Word& ErrNr) override
    {
        if (MR == "ulovlig")
            ErrNr = 16;
        else
            top_datt::SetNewNameOk(MR, ErrNr);
    }
};

class tTestKum : public top_datt {
public:
    explicit tTestKum(Word id) : Fid(ColfKlasse(id)) { FSlags = KLKumuu; }
    Word Fid;
    tTestVar* FSjl1 = nullptr;
    tTestVar* FSjl2 = nullptr;
    Word Fnr1 = 0;
    Word Fnr2 = 0;
    tTestFunk* FKLFar = nullptr;
};

TEST(ProgramLists, AddOneTakesFreeNamesAndPlaceholderNames)
{
    tStandInDokument doc;
    doc.NyTal("r", 1);
    doc.NyRaekke("b", "q+1");  // leaves a placeholder q
    tKLNavneListe<tTestVar> l(5);
    tTestVar* v = nullptr;
    l.AddOne("r", v);
    // A real row already holds r, so the add is refused, the pointer stays null and the list stays
    // empty. The name q belongs only to a placeholder and does not block.
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(l.Flen(), 0);
    l.AddOne("q", v);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetNavn(), "q");
    EXPECT_EQ(l.FindName("q"), v);
    l.AddOne("p", v);
    EXPECT_EQ(l.Flen(), 2);
}

TEST(ProgramLists, AddHenvisFindsOrMakesTheStandIn)
{
    tStandInDokument doc;
    tStandInRaekke* r = doc.NyTal("r", 1);
    tKLNavneListe<tTestVar> l(5);
    tTestVar* v = nullptr;
    l.AddHenvis(r, v);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->henvis, r);
    EXPECT_EQ(v->GetNavn(), "");  // nameless: it shows the row's name through its reference
    EXPECT_EQ(l.Flen(), 1);
}

TEST(ProgramLists, AFunctionWhoseNamingFailsIsNotKept)
{
    tStandInDokument doc;
    tKLFuncListe<tTestFunk> l;
    tTestFunk* f = nullptr;
    // The name gets past the first test and is refused only when set on the new function, so
    // AddOneOk has to undo its work: the pointer comes back null and nothing stays listed.
    EXPECT_FALSE(l.AddOneOk("ulovlig", "uu", f, true));
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(l.Flen(), 0);
    ASSERT_TRUE(l.AddOneOk("g", "us", f, false));
    EXPECT_FALSE(f->FIsFunk);
    EXPECT_EQ(f->FPartypes, "us");
    // The count follows from the type string, one parameter per letter: "us" gives 2.
    EXPECT_EQ(f->FnumParams, 2);
    EXPECT_EQ(l.FindName("g"), f);
}

TEST(ProgramLists, ProgramStatisticsMatchEitherOrderOfTheColumns)
{
    tKLColfListe<tTestKum, tTestFunk, tTestVar> l;
    tTestVar a;
    tTestVar b;
    tTestKum* k = nullptr;
    l.AddOne(20, nullptr, &a, &b, 1, 2, k);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Fid, 8);
    // Each column keeps its own number when the order is swapped: a with 1 and b with 2 match in
    // either order. Id 22 falls in class 8, as 20 does.
    EXPECT_EQ(l.FindColf(nullptr, &b, &a, 2, 1, 22), k);
    // Here the columns are swapped but the numbers are not, pairing b with 1 and a with 2, which
    // is another statistic.
    EXPECT_EQ(l.FindColf(nullptr, &b, &a, 1, 2, 22), nullptr);
    EXPECT_EQ(l.FindColf(nullptr, &a, &b, 1, 2, 6), nullptr);
    tTestKum* m = nullptr;
    l.AddOne(12, nullptr, &a, nullptr, 0, 0, m);
    EXPECT_EQ(l.FindColf(nullptr, &a, nullptr, 0, 0, 13), m);
}

}  // namespace
