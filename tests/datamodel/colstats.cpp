// Column statistics read by value-table rows: the one-column and two-column results, the sets
// shared by every formula of a column, their failures, and what happens when a column changes
// or goes.

#include "support/standin_document.h"
#include "support/standin_tables.h"

#include "datamodel/colstats.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Stats : public ::testing::Test {
protected:
    tStandInDokument doc;

    Top_Soejll* Sjl(const QString& navn, std::initializer_list<const char*> celler)
    {
        return NySoejle(doc, navn, celler);
    }
    Top_enkell* Raekke(const QString& udtryk)
    {
        auto* r = new Top_enkell;
        doc.Tilfoej(r);
        Integer select = 0;
        Word err = 0;
        r->PutData(tb_udtryk, udtryk, select, err);
        EXPECT_EQ(err, 0) << udtryk.toStdString();
        return r;
    }
    static QString Info(Top_enkell* r)
    {
        QString s;
        r->GetInfoMR(tb_value, s);
        return s;
    }
    static double Tal(Top_enkell* r)
    {
        double v = 0;
        return r->GetNumOk(0, v) ? v : -1e300;
    }
    int AntalStatistikker() const { return doc.ColfListe->Flen(); }
    // The kind of the newest statistic (its readers see only that it has no value).
    tValiditet SidsteKind() const
    {
        auto* k = static_cast<top_Kumuu*>(doc.ColfListe->GetaVar(Word(AntalStatistikker() - 1)));
        return k != nullptr ? k->FValpk.GetVali() : va_vent;
    }
};

TEST_F(Stats, OneColumnSkipsTextsAndEmptyRows)
{
    Sjl("x", {"3", "'abc", "7", ""});
    EXPECT_EQ(Tal(Raekke("cmax(x)")), 7);
    EXPECT_EQ(Tal(Raekke("cmin(x)")), 3);
    EXPECT_EQ(Tal(Raekke("number(x)")), 2);
    EXPECT_EQ(Tal(Raekke("sum(x)")), 10);
    EXPECT_EQ(Tal(Raekke("mean(x)")), 5);
    Top_enkell* sd = Raekke("sdev(x)");
    EXPECT_EQ(Info(sd), "2.82842712475");
    EXPECT_DOUBLE_EQ(Tal(sd), std::sqrt(8.0));
}

TEST_F(Stats, TheStatisticsOfAColumnShareOneObjectPerSet)
{
    Sjl("x", {"1", "2"});
    Raekke("mean(x)");
    Raekke("sdev(x)");
    Raekke("2*mean(x)");
    EXPECT_EQ(AntalStatistikker(), 1);
    Raekke("sum(x)");
    Raekke("sum(x)+1");
    EXPECT_EQ(AntalStatistikker(), 2);
    top_datt* f1 = nullptr;
    top_datt* f2 = nullptr;
    Word id = 0;
    ASSERT_TRUE(doc.ColfListe->GetaVar(0)->ColfNoegleOk(f1, f2, id));
    EXPECT_EQ(id, ColfEnSoejle);
    EXPECT_EQ(f2, nullptr);
}

TEST_F(Stats, AChangedRowIsSeenByEveryStatisticOfTheColumn)
{
    Top_Soejll* x = Sjl("x", {"1", "2", "3"});
    Top_enkell* m = Raekke("mean(x)");
    Top_enkell* n = Raekke("number(x)");
    EXPECT_EQ(Tal(m), 2);
    Integer select = 0;
    Word err = 0;
    x->PutNData(3, "10", select, err);
    EXPECT_EQ(Tal(m), 4);
    EXPECT_EQ(Tal(n), 4);
    x->PutNData(0, "", select, err);
    EXPECT_EQ(Tal(m), 5);
    EXPECT_EQ(Tal(n), 3);
    x->Sletfelter(0, 2);
    EXPECT_EQ(Tal(m), 6.5);
}

TEST_F(Stats, FailuresOfOneColumn)
{
    Sjl("one", {"4"});
    EXPECT_EQ(Tal(Raekke("sdev(one)")), 0);
    Sjl("txt", {"'a", "'b"});
    EXPECT_EQ(Info(Raekke("cmax(txt)")), "uden værdi");
    EXPECT_EQ(SidsteKind(), va_na);
    Sjl("big", {"9⋅10³⁰⁷", "9⋅10³⁰⁷"});
    EXPECT_EQ(Info(Raekke("sum(big)")), "uden værdi");
    EXPECT_EQ(SidsteKind(), va_outRange);
    EXPECT_EQ(Info(Raekke("mean(big)")), "uden værdi");
    EXPECT_EQ(SidsteKind(), va_outRange);
    // A column whose formula gives one value for all rows.
    Top_Soejll* enk = Sjl("enk", {"2"});
    enk->FEnkSoejll = true;
    Raekke("sum(enk)");
    EXPECT_EQ(SidsteKind(), va_outRange);
    Raekke("mean(enk)");
    EXPECT_EQ(SidsteKind(), va_outRange);
}

TEST_F(Stats, StraightLineRegression)
{
    Sjl("x", {"1", "2", "3"});
    Sjl("y", {"2", "4", "6"});
    EXPECT_EQ(Tal(Raekke("slope(x, y)")), 2);
    EXPECT_EQ(Tal(Raekke("intercept(x, y)")), 0);
    EXPECT_EQ(Tal(Raekke("regcoeff(x, y)")), 1);
    EXPECT_EQ(Tal(Raekke("ussslope(x, y)")), 0);
    EXPECT_EQ(Tal(Raekke("ussintercept(x, y)")), 0);
    EXPECT_EQ(AntalStatistikker(), 1);

    // Scattered points: the uncertainties of the textbook formulas.
    Sjl("u", {"0", "1", "2", "3"});
    Sjl("v", {"1", "2", "2", "4"});
    // b = 0.9, a = 0.9, residuals 0.1, 0.2, -0.7, 0.4: s^2 = 0.7/2, Sxx = 5.
    EXPECT_DOUBLE_EQ(Tal(Raekke("slope(u, v)")), 0.9);
    EXPECT_DOUBLE_EQ(Tal(Raekke("intercept(u, v)")), 0.9);
    EXPECT_DOUBLE_EQ(Tal(Raekke("ussslope(u, v)")), std::sqrt(0.35 / 5));
    EXPECT_DOUBLE_EQ(Tal(Raekke("ussintercept(u, v)")), std::sqrt(0.35 * (1.0 / 4 + 2.25 / 5)));
}

TEST_F(Stats, PairsCountOnlyRowsWhereBothHoldNumbers)
{
    Sjl("a", {"1", "2", ""});
    Sjl("b", {"5", "'t", "7"});
    EXPECT_EQ(Tal(Raekke("number2(a, b)")), 1);
    EXPECT_EQ(Tal(Raekke("sumofprod(a, b)")), 5);
    // Two pairs fit exactly: no uncertainty.
    Sjl("c", {"1", "2"});
    Sjl("d", {"3", "7"});
    EXPECT_EQ(Tal(Raekke("slope(c, d)")), 4);
    EXPECT_EQ(Tal(Raekke("ussslope(c, d)")), 0);
    // All x equal: no line.
    Sjl("e", {"1", "1", "1"});
    EXPECT_EQ(Info(Raekke("slope(e, d)")), "uden værdi");
    EXPECT_EQ(SidsteKind(), va_outRange);
}

TEST_F(Stats, AStatisticGoesWithTheLastFormulaThatReadsIt)
{
    Sjl("x", {"1", "2"});
    Top_enkell* m = Raekke("mean(x)");
    EXPECT_EQ(AntalStatistikker(), 1);
    Integer select = 0;
    Word err = 0;
    m->PutData(tb_udtryk, "3", select, err);
    EXPECT_EQ(AntalStatistikker(), 0);
}

TEST_F(Stats, ARenamedOrDeletedColumnSetsItsReadersUpAgain)
{
    Top_Soejll* x = Sjl("x", {"1", "2"});
    Top_enkell* m = Raekke("mean(x)");
    Top_enkell* s = Raekke("sum(x)");
    Integer select = 0;
    Word err = 0;
    x->PutHData(tb_navn, "w", select, err);
    EXPECT_EQ(m->GetVali(0), va_na);  // waits for a column x
    Top_Soejll* y = Sjl("x", {"10", "20"});
    EXPECT_EQ(Tal(m), 15);
    EXPECT_EQ(Tal(s), 30);
    doc.Slet(y);
    EXPECT_EQ(m->GetVali(0), va_na);
    EXPECT_EQ(AntalStatistikker(), 0);
    x->PutHData(tb_navn, "x", select, err);
    EXPECT_EQ(Tal(m), 1.5);
}

TEST_F(Stats, AColumnWhoseFormulaReadsItsOwnStatisticGoesWithIt)
{
    // Deleting the column drops its formula, which frees the statistic when the formula was its
    // only reader: the column must not set it up again afterwards.
    Integer select = 0;
    Word err = 0;
    Top_Soejll* alene = Sjl("a", {});
    alene->PutHData(tb_udtryk, "sum(a)", select, err);
    EXPECT_EQ(AntalStatistikker(), 1);
    doc.Slet(alene);
    EXPECT_EQ(AntalStatistikker(), 0);

    // With another reader the statistic lives on until it is set up again; the reader then waits
    // for a column of that name and takes the next one.
    Top_Soejll* a = Sjl("a", {});
    a->PutHData(tb_udtryk, "sum(a)", select, err);
    Top_enkell* r = Raekke("sum(a)+1");
    EXPECT_EQ(AntalStatistikker(), 1);
    doc.Slet(a);
    EXPECT_EQ(r->GetVali(0), va_na);
    EXPECT_EQ(AntalStatistikker(), 0);
    Sjl("a", {"1", "2"});
    EXPECT_EQ(Tal(r), 4);
}

TEST_F(Stats, AStatisticMadeDirectlyFollowsItsColumn)
{
    Top_Soejll* x = Sjl("x", {"2", "4"});
    auto* k = static_cast<top_Kumuu*>(LavColf(x, nullptr, 12));
    ASSERT_NE(k, nullptr);
    k->opdater(0);
    EXPECT_EQ(k->Goergyldig(0), va_tal);
    EXPECT_EQ(k->GetVaerdi(12), 3);
    EXPECT_EQ(k->GetVaerdi(11), 2);
    EXPECT_EQ(k->GetVaerdi(5), 0);
    Integer select = 0;
    Word err = 0;
    x->PutNData(2, "9", select, err);
    EXPECT_EQ(k->Goergyldig(0), va_tal);
    EXPECT_EQ(k->GetVaerdi(12), 5);
    EXPECT_EQ(LavColf(nullptr, nullptr, 3), nullptr);
    EXPECT_EQ(LavColf(x, nullptr, 20), nullptr);  // a pair needs two columns
    // The column goes first: the statistic forgets it.
    doc.Slet(x);
    EXPECT_EQ(k->FFar1, nullptr);
    SletDataObjekt(k);
}

}  // namespace
