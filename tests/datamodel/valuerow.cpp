// Value-table rows through their field operations: typed values and texts, units and SI values,
// the texts of the table, the information line and the clipboard, names and function rows,
// evaluation errors shown as texts (the hand-over of names with program variables is in
// programvariables.cpp, with the real variable).

#include "support/standin_document.h"

#include "engine/expr/stackarr.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

namespace {

class Rows : public ::testing::Test {
protected:
    tStandInDokument doc;

    Top_enkell* Ny(const QString& navn = QString(), const QString& udtryk = QString())
    {
        auto* r = new Top_enkell;
        doc.Tilfoej(r);
        if (!navn.isEmpty()) {
            EXPECT_EQ(Put(r, tb_navn, navn), 0) << navn.toStdString();
        }
        if (!udtryk.isEmpty())
            Put(r, tb_udtryk, udtryk);
        return r;
    }
    static Word Put(Top_enkell* r, tb_Felter f, const QString& s)
    {
        Integer select = -1;
        Word err = 99;
        r->PutData(f, s, select, err);
        return err;
    }
    static QString Vis(Top_enkell* r, tb_Felter f = tb_value)
    {
        QString s = QStringLiteral("?");
        EXPECT_TRUE(r->GetDataOk(f, s, 12));
        return s;
    }
    static QString Info(Top_enkell* r)
    {
        QString s = QStringLiteral("?");
        r->GetInfoMR(tb_value, s);
        return s;
    }
    static QString Kopi(Top_enkell* r)
    {
        QString s = QStringLiteral("?");
        r->GetCopyMR(tb_value, s);
        return s;
    }
};

TEST_F(Rows, EvaluationErrorsShowAnEmptyCellAndTheirKindAsInformation)
{
    Top_enkell* a = Ny("a", "a+1");
    EXPECT_EQ(Vis(a), "");
    EXPECT_EQ(Info(a), "cirkeldefinition");
    EXPECT_EQ(Kopi(a), "");

    Top_enkell* z = Ny("z");
    Put(z, tb_value, "0");
    Top_enkell* q = Ny("q", "1/z");
    EXPECT_EQ(Vis(q), "");
    EXPECT_EQ(Info(q), "indeksfejl");
    Top_enkell* e = Ny("e", "exp(z+1000)");
    EXPECT_EQ(Info(e), "overflow");
    Top_enkell* u = Ny("u", "w+1");  // w is not defined
    EXPECT_EQ(Info(u), "uden værdi");

    // The value follows when the input becomes sound.
    Put(z, tb_value, "4");
    EXPECT_EQ(Vis(q), "0.25");
    EXPECT_EQ(Info(q), "0.25");
}

TEST_F(Rows, KindTextsCoverTheErrorKindsOnly)
{
    EXPECT_EQ(ValiTekst(va_tal), "");
    EXPECT_EQ(ValiTekst(va_tom), "");
    EXPECT_EQ(ValiTekst(va_overflow), "overflow");
    EXPECT_EQ(ValiTekst(va_id), "ikke defineret");
    EXPECT_EQ(ValiTekst(va_ukendt), "ukendt");
    EXPECT_EQ(ValiTekst(va_fejltype), "typefejl");
    EXPECT_EQ(ValiTekst(va_vent), "vent");
    EXPECT_EQ(ValiTekst(tValiditet(12)), "");
}

TEST_F(Rows, TypedNumbersAreStoredInSIUnitsAndShownInTheRowsUnit)
{
    Top_enkell* r = Ny("l");
    EXPECT_EQ(Put(r, tb_enhed, "cm"), 0);
    EXPECT_FALSE(r->FEnhFejl);
    EXPECT_EQ(Put(r, tb_value, "2,5"), 0);
    double v = 0;
    ASSERT_TRUE(r->GetNumOk(0, v));
    EXPECT_DOUBLE_EQ(v, 0.025);
    EXPECT_EQ(Vis(r), "2.5");
    EXPECT_EQ(Kopi(r), "2.5");
    EXPECT_EQ(Info(r), "0.025");
    // A step is added to the SI value.
    r->StepValue(true);
    EXPECT_EQ(Info(r), "1.025");
    r->StepValue(false);
    EXPECT_EQ(Info(r), "0.025");
}

TEST_F(Rows, AChangedUnitKeepsATypedNumberButOnlyReshowsAComputedOne)
{
    Top_enkell* s = Ny("s");
    Put(s, tb_enhed, "km");
    Put(s, tb_value, "5");
    EXPECT_EQ(Info(s), "5000");
    Put(s, tb_enhed, "m");
    EXPECT_EQ(Vis(s), "5");
    EXPECT_EQ(Info(s), "5");

    Top_enkell* t = Ny("t", "s*2");
    Put(t, tb_enhed, "km");
    EXPECT_EQ(Info(t), "10");
    EXPECT_EQ(Vis(t), "0.01");

    // A text that is no unit is kept as typed, flagged, with the factor 1; a blank one is no unit.
    Put(s, tb_enhed, "xyzzy");
    EXPECT_TRUE(s->FEnhFejl);
    EXPECT_EQ(s->FEnhedsFaktor, 1.0);
    EXPECT_EQ(Vis(s, tb_enhed), "xyzzy");
    Put(s, tb_enhed, "");
    EXPECT_FALSE(s->FEnhFejl);
}

TEST_F(Rows, ValuesTextsAndWrongNumbers)
{
    Top_enkell* a = Ny("a");
    Top_enkell* b = Ny("b", "a+1");
    Put(a, tb_value, "3");
    EXPECT_EQ(Vis(b), "4");

    EXPECT_EQ(Put(a, tb_value, "'abc"), 0);
    EXPECT_EQ(Vis(a), "abc");
    EXPECT_EQ(Info(a), "abc");
    EXPECT_EQ(Kopi(a), "'abc");
    EXPECT_EQ(b->GetVali(0), va_na);  // a text is no value for its dependants

    EXPECT_EQ(Put(a, tb_value, "\"abc\""), 0);
    EXPECT_EQ(Vis(a), "abc\"");

    Put(a, tb_value, "7");
    EXPECT_EQ(Put(a, tb_value, "7x"), FejlITal);  // the value stays
    EXPECT_EQ(Vis(a), "7");
    EXPECT_EQ(Vis(b), "8");

    EXPECT_EQ(Put(a, tb_value, ""), 0);
    EXPECT_EQ(a->GetVali(0), va_tom);
    EXPECT_TRUE(a->FeltTom(tb_value));
    EXPECT_EQ(b->GetVali(0), va_na);

    // A typed number may name quantities.
    Top_enkell* c = Ny("c");
    Put(b, tb_udtryk, "");
    Put(b, tb_value, "2");
    Put(c, tb_value, "b*3");
    EXPECT_EQ(Vis(c), "6");
}

TEST_F(Rows, ANumberThatOverflowsInSIUnitsIsAWrongNumber)
{
    Top_enkell* r = Ny("r");
    EXPECT_EQ(Put(r, tb_value, "1⋅10³⁰⁷"), 0);
    Put(r, tb_value, "1");
    Put(r, tb_enhed, "km");
    EXPECT_EQ(Put(r, tb_value, "1⋅10³⁰⁷"), FejlITal);
    EXPECT_EQ(Info(r), "1000");
    EXPECT_FALSE(r->PutInTal(1e308));
}

TEST_F(Rows, IntegerPowersReachTheTopOfTheRange)
{
    Top_enkell* r = Ny("r");
    EXPECT_EQ(Put(r, tb_value, "10^308"), 0);
    EXPECT_EQ(Vis(r), "1⋅10³⁰⁸");
    EXPECT_EQ(Put(r, tb_value, "2^1024"), FejlITal);
    EXPECT_EQ(Vis(r), "1⋅10³⁰⁸");
}

TEST_F(Rows, InformationTextsAreFullPrecision)
{
    Top_enkell* r = Ny("r");
    Put(r, tb_value, "10^20");
    EXPECT_EQ(Info(r), "1⋅10²⁰");
    Put(r, tb_value, "1/3");
    EXPECT_EQ(Info(r), "0.333333333333");
    EXPECT_EQ(Vis(r), "0.3333");  // four digits in the table
}

TEST_F(Rows, TheOtherFieldsAreKeptAsTyped)
{
    Top_enkell* r = Ny();
    EXPECT_TRUE(r->IsEmpty());
    Put(r, tb_text1, "første");
    Put(r, tb_uss, "0.1");
    Put(r, tb_text2, "anden");
    EXPECT_EQ(Vis(r, tb_text1), "første");
    EXPECT_EQ(Vis(r, tb_uss), "0.1");
    EXPECT_EQ(Vis(r, tb_text2), "anden");
    QString s;
    r->GetInfoMR(tb_text2, s);
    EXPECT_EQ(s, "anden");
    r->GetCopyMR(tb_uss, s);
    EXPECT_EQ(s, "0.1");
    EXPECT_FALSE(r->IsEmpty());
    EXPECT_TRUE(r->FeltTom(tb_navn));
    EXPECT_TRUE(r->FeltTom(tb_tabselect));
}

TEST_F(Rows, ACompileErrorReportsItsNumberAndPosition)
{
    Top_enkell* r = Ny("r");
    Integer select = 0;
    Word err = 0;
    r->PutData(tb_udtryk, "2+*3", select, err);
    EXPECT_NE(err, 0);
    EXPECT_GT(select, 0);
    // The same wrong text typed again is compiled again and reports again.
    r->PutData(tb_udtryk, "2+*3", select, err);
    EXPECT_NE(err, 0);
    r->PutData(tb_udtryk, "2+3", select, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(select, 0);
    EXPECT_EQ(Vis(r), "5");
}

TEST_F(Rows, WhichFieldsMayBeEdited)
{
    Top_enkell* r = Ny("r");
    EXPECT_TRUE(r->EditOk(tb_udtryk));
    EXPECT_TRUE(r->EditOk(tb_value));
    Put(r, tb_value, "3");
    EXPECT_FALSE(r->EditOk(tb_udtryk));  // not over a typed number
    Put(r, tb_navn, "r(x)");
    EXPECT_TRUE(r->EditOk(tb_udtryk));   // ... unless the row is a function
    Put(r, tb_udtryk, "x+1");
    EXPECT_FALSE(r->EditOk(tb_value));
    EXPECT_TRUE(r->EditOk(tb_enhed));
}

TEST_F(Rows, FunctionRowsAreCalledWithTheirParameters)
{
    Top_enkell* f = Ny("f(x)", "x^2");
    Top_enkell* g = Ny("g", "f(3)");
    EXPECT_EQ(Vis(f, tb_navn), "f(x)");
    EXPECT_EQ(f->FNumParams, 1);
    EXPECT_EQ(Vis(f), "");  // a function has no value of its own
    tValiditet vali;
    double v = 0;
    EXPECT_FALSE(f->GetTalOk(vali, v));
    EXPECT_EQ(vali, va_tom);
    EXPECT_EQ(Vis(g), "9");

    Put(f, tb_udtryk, "x^3");
    EXPECT_EQ(Vis(g), "27");

    Top_enkell* h = Ny("h(x, y)", "x-y");
    EXPECT_EQ(Vis(h, tb_navn), "h(x, y)");
    Top_enkell* k = Ny("k", "h(10, 4)");
    EXPECT_EQ(Vis(k), "6");
    EXPECT_EQ(Put(h, tb_navn, "h(x"), FejlINavn);
    EXPECT_EQ(Vis(h, tb_navn), "h(x, y)");
}

TEST_F(Rows, ChangingTheParametersCompilesTheFormulaAgain)
{
    Top_enkell* f = Ny("f(x)", "2*x");
    Top_enkell* g = Ny("g", "f(5)");
    EXPECT_EQ(Vis(g), "10");
    // The parameter renamed: the formula's x is now an undefined name.
    Put(f, tb_navn, "f(y)");
    EXPECT_EQ(Vis(g), "");
    Put(f, tb_udtryk, "2*y");
    EXPECT_EQ(Vis(g), "10");
    // The row is no function any more: its formula cannot read the old parameter.
    Put(f, tb_navn, "f");
    EXPECT_EQ(f->FNumParams, 0);
    EXPECT_EQ(Vis(f), "");
    EXPECT_EQ(Info(f), "uden værdi");
}

TEST_F(Rows, ACallWithTheWrongArgumentCountWaitsUntilTheFunctionFitsAgain)
{
    Ny("x", "5");
    Top_enkell* f = Ny("f(x)", "x*2");
    Top_enkell* r = Ny("r", "f(3)");
    Top_enkell* s = Ny("s", "f(x)+r");
    EXPECT_EQ(Vis(r), "6");
    EXPECT_EQ(Vis(s), "16");

    Put(f, tb_navn, "f(x, y)");
    Put(f, tb_udtryk, "x*y");
    EXPECT_EQ(Vis(r), "");
    EXPECT_EQ(Vis(s), "");

    Put(f, tb_navn, "f(x)");
    Put(f, tb_udtryk, "x*2");
    EXPECT_EQ(Vis(r), "6");
    EXPECT_EQ(Vis(s), "16");
}

TEST_F(Rows, NamesTakenOrInvalidAreRefused)
{
    Top_enkell* a = Ny("a");
    Top_enkell* b = Ny("b");
    EXPECT_EQ(Put(b, tb_navn, "a"), FejlINavn);
    EXPECT_EQ(Vis(b, tb_navn), "b");
    EXPECT_EQ(Put(b, tb_navn, "2b"), FejlINavn);
    EXPECT_EQ(Put(a, tb_navn, ""), 0);
    EXPECT_EQ(Vis(a, tb_navn), "");
    EXPECT_EQ(Put(b, tb_navn, "a"), 0);
    EXPECT_EQ(b->GetName(), "a");
    EXPECT_EQ(b->GetVarInfo(), "a");
}

// A program function of one by-reference parameter ('v'): it returns the number of the row it is
// handed plus 100, and -1 when what it gets is not a value-table row.
class tRefFunk : public top_datt {
public:
    tRefFunk()
    {
        FSlags = funkk;
        Fnavn = QStringLiteral("ref");
    }
    Word NumParams() const override { return 1; }
    Integer DanParamKode() const override { return 1 + 65536; }
    QString ParamTyper() const override { return QStringLiteral("v"); }
    tValiditet Goergyldig(Word) override { return va_tal; }
    double GetVaerdi(Word) override { return ObjektTilTal(this); }
    void CallFunc(tStackArr& stak, Integer& err) override
    {
        auto* obj = static_cast<top_datt*>(TalTilObjekt(stak.Pop()));
        double v = -1;
        if (obj == mForventet)
            static_cast<Top_Beregnn*>(obj)->GetNumOk(0, v);
        stak.Push(obj == mForventet ? v + 100 : -1.0);
        err = 0;
    }
    top_datt* mForventet = nullptr;
};

TEST_F(Rows, APlainRowPassedByReferenceIsTheRowItself)
{
    auto* ref = new tRefFunk;
    doc.TilfoejFunk(ref);
    Top_enkell* a = Ny("a");
    ref->mForventet = a;
    Put(a, tb_value, "4");
    Top_enkell* b = Ny("b", "ref(a)");
    EXPECT_EQ(b->FejlNr(), 0);
    EXPECT_EQ(Vis(b), "104");
    EXPECT_EQ(a->GetVaerdi(SelvAdresse), ObjektTilTal(a));

    // A function row cannot be passed so: a compile error, never a call.
    Ny("f(x)", "x");
    Top_enkell* c = Ny("c");
    EXPECT_EQ(Put(c, tb_udtryk, "ref(f)"), FejlAntalParametre);
}

}  // namespace
