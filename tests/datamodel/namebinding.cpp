// Installing expression texts in formulas: name binding, placeholders, the objects that live
// only as long as a formula needs them, compile errors, and the reading of typed numbers.

#include "support/standin_document.h"

#include "engine/expr/emitter.h"
#include "datamodel/recalcstate.h"
#include "datamodel/textconstant.h"
#include "datamodel/updatequeues.h"

#include <gtest/gtest.h>

namespace {

// A program function of one name parameter ('n'): it returns the length of the text it gets.
class tNavneFunk : public top_datt {
public:
    explicit tNavneFunk(const QString& navn)
    {
        FSlags = funkk;
        Fnavn = navn;
    }
    Word NumParams() const override { return 1; }
    Integer DanParamKode() const override { return 1 + 65536; }
    QString ParamTyper() const override { return QStringLiteral("n"); }
    tValiditet Goergyldig(Word) override { return va_tal; }
    double GetVaerdi(Word) override { return ObjektTilTal(this); }  // called, never read
    void CallFunc(tStackArr& stak, Integer& err) override
    {
        auto* t = static_cast<top_datt*>(TalTilObjekt(stak.Pop()));
        stak.Push(t != nullptr && t->FSlags == stringg ? double(t->GetNavn().size()) : -1.0);
        err = 0;
    }
};

int AntalForaeldreAfSlags(const Top_Beregnn* f, tObjSlags slags)
{
    int n = 0;
    for (Word i = 0; i < f->ForaelderLen(); ++i)
        if (f->GetParentAt(i)->Fvar->FSlags == slags)
            ++n;
    return n;
}

class Binding : public ::testing::Test {
protected:
    tStandInDokument doc;
};

TEST_F(Binding, AnUndefinedNameWaitsAsAPlaceholderThatTheDefinitionTakesOver)
{
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    EXPECT_EQ(b->FejlNr(), 0);  // installed all the same
    EXPECT_EQ(b->Udtryk(), "a+1");
    EXPECT_TRUE(b->Harformel());
    EXPECT_TRUE(b->FCode.IsEmpty());
    EXPECT_EQ(b->GetVali(0), va_na);
    top_datt* uk = doc.Pladsholder("a");
    ASSERT_NE(uk, nullptr);
    EXPECT_EQ(uk->FSlags, ukendtt);
    EXPECT_EQ(uk->GetChildAt(0)->Fvar, b);
    EXPECT_EQ(uk->Goergyldig(0), va_na);

    doc.NyTal("a", 4);
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
    EXPECT_EQ(b->Tal(), 5);
}

TEST_F(Binding, ARenameCanDefineTheWaitingName)
{
    tStandInRaekke* b = doc.NyRaekke("b", "2*q");
    tStandInRaekke* c = doc.NyRaekke("c", "q+b");
    tStandInRaekke* x = doc.NyTal("x", 3);
    EXPECT_EQ(doc.Pladsholder("q")->BoernLen(), 2);
    x->SetNavn("q");
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
    EXPECT_EQ(b->Tal(), 6);
    EXPECT_EQ(c->Tal(), 9);
}

TEST_F(Binding, APlaceholderGoesWithItsLastReader)
{
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    tStandInRaekke* c = doc.NyRaekke("c", "a*2");
    EXPECT_EQ(doc.AntalPladsholdere(), 1);
    b->SetUdtryk(QString());
    EXPECT_EQ(doc.AntalPladsholdere(), 1);  // c still waits for a
    c->SetUdtryk("7");
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
    EXPECT_EQ(c->Tal(), 7);
}

TEST_F(Binding, TextConstantsAreCountedAndGoWithTheirFormula)
{
    doc.TilfoejFunk(new tNavneFunk("len"));
    tStandInRaekke* b = doc.NyRaekke("b", "len(hello)");
    EXPECT_EQ(b->FejlNr(), 0);
    EXPECT_EQ(b->GetVali(0), va_tal) << KodeTekst(b->FCode).toStdString();
    EXPECT_EQ(b->Tal(), 5);
    EXPECT_EQ(AntalForaeldreAfSlags(b, stringg), 1);
    EXPECT_EQ(doc.AntalPladsholdere(), 0);  // a name argument is a text, not an undefined name

    // A shared constant of the document's list is counted, not freed, when a formula drops it.
    auto* delt = new top_stringg("world");
    ASSERT_TRUE(doc.TxtListe->AddText(delt));
    b->SetUdtryk("len(world)");
    EXPECT_EQ(delt->Frefs, 2);
    EXPECT_EQ(b->Tal(), 5);
    b->SetUdtryk("1");
    EXPECT_EQ(delt->Frefs, 1);
    EXPECT_EQ(doc.TxtListe->FindTxt("world"), delt);
    EXPECT_EQ(b->ForaelderLen(), 0);
}

TEST_F(Binding, LocalNamesLiveWithTheFormula)
{
    doc.NyTal("k", 2);
    tStandInRaekke* b = doc.NyRaekke("b", "integrate(k*t, t, 0, 1)");
    ASSERT_EQ(b->FejlNr(), 0);
    ASSERT_EQ(AntalForaeldreAfSlags(b, Lokall), 1);
    // The running variable is a local of the formula, its slot read inside the integrand.
    const tVarRef* lokal = b->GetParentAt(0);
    EXPECT_EQ(lokal->Fvar->GetNavn(), "t");
    EXPECT_EQ(lokal->Fvar->GetChildAt(0)->Fvar, b);
    Word slot = 99;
    EXPECT_TRUE(b->FindLocalNameOk("t", slot));
    EXPECT_EQ(slot, 0);
    b->SetUdtryk("3");
    EXPECT_EQ(b->ForaelderLen(), 0);
    EXPECT_EQ(b->Tal(), 3);
}

// Counts the objects of its kind alive.
class tTaeltFormel : public top_formell {
public:
    static inline int levende = 0;
    explicit tTaeltFormel(tObjSlags slags = formell)
    {
        FSlags = slags;
        ++levende;
    }
    ~tTaeltFormel() override { --levende; }
    Top_Beregnn* diffAf = nullptr;
    Top_Beregnn* DiffAf() override { return diffAf; }
};

TEST_F(Binding, DroppingParentsDeletesOwnedSubFormulasAndOrphanedDerivatives)
{
    tStandInRaekke* f = doc.NyRaekke("f", "1");
    tStandInRaekke* g = doc.NyRaekke("g", "2");
    // An owned sub-formula (a cell formula of a column, a side of a curve).
    auto* sub = new tTaeltFormel;
    Word nr;
    f->FindOrCreateParent(sub, topdatType::Hformel, 2, nr);
    sub->TestOrAddChild(f, topdatType::Hformel, 2, nr);
    // A derivative of g read by f: it goes with its last reader, and leaves g's list.
    auto* d = new tTaeltFormel(diff);
    d->diffAf = g;
    g->FDBoern = new tVarListe;
    g->FDBoern->Add(d, topdatType::enk, 0);
    f->FindOrCreateParent(d, topdatType::enk, 1, nr);
    d->TestOrAddChild(f, topdatType::enk, 0, nr);
    EXPECT_EQ(tTaeltFormel::levende, 2);
    f->SletForaeldre();
    EXPECT_EQ(tTaeltFormel::levende, 0);
    EXPECT_EQ(g->DboernLen(), 0);
    EXPECT_EQ(f->ForaelderLen(), 0);
}

TEST_F(Binding, TrailingTextIsErrorTwoAndKeepsTheOldText)
{
    tStandInRaekke* b = doc.NyRaekke("b", "4");
    b->SetUdtryk("2*3)");
    EXPECT_EQ(b->FejlNr(), 2);
    EXPECT_EQ(UdtrFejlNr(), 2);
    EXPECT_EQ(b->FFejlpos, 4);
    EXPECT_TRUE(b->Ffejl);
    EXPECT_EQ(b->Udtryk(), "4");
    EXPECT_TRUE(b->FCode.IsEmpty());
    EXPECT_EQ(b->ForaelderLen(), 0);
}

TEST_F(Binding, AFailedTextIsCompiledAgainWhenTypedBack)
{
    doc.NyTal("a", 1);
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    EXPECT_TRUE(b->UdtrykUaendret("a+1"));
    b->SetUdtryk("a+");
    EXPECT_EQ(b->Udtryk(), "a+1");  // the old text stays...
    EXPECT_FALSE(b->UdtrykUaendret("a+1"));  // ...but typing it again is a change
    b->SetUdtryk("a+1");
    EXPECT_TRUE(b->UdtrykUaendret("a+1"));
    EXPECT_EQ(b->Tal(), 2);
}

TEST_F(Binding, TheErrorNumberStaysWithTheFormula)
{
    tStandInRaekke* b = doc.NyRaekke("b", "(1+");
    const Word fejl = b->FejlNr();
    EXPECT_NE(fejl, 0);
    doc.NyRaekke("c", "1+1");  // another compilation resets the process-wide word
    EXPECT_EQ(UdtrFejlNr(), 0);
    EXPECT_EQ(b->FejlNr(), fejl);
}

TEST_F(Binding, ReferenceFormsARowDoesNotTake)
{
    doc.NyTal("a", 1);
    tStandInRaekke* b = doc.NyRaekke("b", "a[2]");
    EXPECT_EQ(b->FejlNr(), 5);
    EXPECT_EQ(doc.NyRaekke("c", "a'(1)")->FejlNr(), 24);  // a derivative of a row without parameters
}

TEST(TekstTilTal, ReadsNumbersWithADecimalCommaAndNamedQuantities)
{
    tStandInDokument doc;
    doc.NyTal("a", 4);
    struct {
        const char* tekst;
        bool ok;
        double v;
    } const cases[] = {
        {"3,5", true, 3.5}, {"3.5", true, 3.5}, {"-2,25", true, -2.25},
        {"2*a", true, 8},   {"abc", false, 0},  {"2*3)", false, 0},
        {"1/0", false, 0},  {"", false, 0},
    };
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(TekstTilTalOk(QString::fromLatin1(c.tekst), v), c.ok) << c.tekst;
        if (c.ok) {
            EXPECT_EQ(v, c.v) << c.tekst;
        }
    }
    EXPECT_EQ(doc.AntalPladsholdere(), 0);  // "abc" left no placeholder behind
    EXPECT_EQ(doc.Pladsholder("a"), nullptr);
}

TEST(TekstTilTal, WorksInsideABatchAndLeavesTheErrorWordAlone)
{
    tStandInDokument doc;
    doc.NyTal("a", 4);
    GenskabUdtrFejl(7);
    bool old;
    StopAutoOpdater(old);
    double v = 0;
    EXPECT_TRUE(TekstTilTalOk("3,5", v));
    EXPECT_EQ(v, 3.5);
    EXPECT_TRUE(TekstTilTalOk("a+1", v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(VentendeOpdateringer->Tom());  // the temporary formula left nothing queued
    SetAutoOpdater(old);
    EXPECT_EQ(UdtrFejlNr(), 7);
    GenskabUdtrFejl(0);
}

TEST(KommaTilPunkt, ReplacesEveryComma)
{
    QString s = "1,5,2";
    EXPECT_TRUE(KommaTilPunkt(s));
    EXPECT_EQ(s, "1.5.2");
    EXPECT_FALSE(KommaTilPunkt(s));
}

}  // namespace
