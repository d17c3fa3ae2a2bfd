// Per-row formulas: rows that follow the columns they read, single values that stand for every
// row, which changes recompute which rows, and the row operations.

#include "support/standin_document.h"
#include "support/standin_tables.h"

#include "datamodel/rowformula.h"
#include "datamodel/tablecolumn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class tVisFormel : public top_SFormell {
public:
    void VisFrem(Word nr) override { FVist.push_back(nr); }
    std::vector<Word> FVist;
};

class RowFormulas : public ::testing::Test {
protected:
    tStandInDokument doc;

    ~RowFormulas() override
    {
        // The destructor body runs before the members are destroyed, so doc still exists while the
        // formulas that refer to its columns are removed.
        for (top_SFormell* f : mFormler)
            SletDataObjekt(f);
    }
    // A formula of a curve's kind (plott) or a plain one.
    tVisFormel* Ny(const QString& udtryk, bool kurve = true)
    {
        auto* f = new tVisFormel;
        mFormler.push_back(f);
        // The kind must be set before the text, since SetUdtryk judges a bare column name by it.
        if (kurve)
            f->FSlags = plott;
        f->SetUdtryk(udtryk);
        return f;
    }
    Top_Soejll* Sjl(const QString& navn, std::initializer_list<const char*> celler)
    {
        return NySoejle(doc, navn, celler);
    }
    static void Put(Top_Soejll* s, Word r, const QString& mr)
    {
        Integer select = 0;
        Word err = 0;
        s->PutNData(r, mr, select, err);
    }
    static std::vector<double> Raekker(top_SFormell* f)
    {
        std::vector<double> v;
        // Asking for the whole formula first brings the rows up to date before SidsteNr bounds the
        // loop.
        f->Goergyldig(HeleRaekker);
        for (Integer r = 0; r <= f->SidsteNr(); ++r) {
            double x = 0;
            // A row without a number gets -1e300, which keeps later rows at their own index and
            // makes the comparison fail visibly.
            v.push_back(f->GetNumOk(Word(r), x) ? x : -1e300);
        }
        return v;
    }

    std::vector<top_SFormell*> mFormler;
};

TEST_F(RowFormulas, ANewFormulaHoldsZeroInRowZero)
{
    top_SFormell f;
    EXPECT_EQ(f.FSlags, SFormell);
    EXPECT_EQ(f.SidsteNr(), 0);
    double v = -1;
    EXPECT_TRUE(f.GetNumOk(0, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(f.FEnkSoejll);
    f.Puttal(4, 2.5);
    EXPECT_EQ(f.SidsteNr(), 4);
    f.SletEn(4);
    f.Puttal(7, 1);
    // Clearing drops rows 1 to 7, but row 0 stays and reads as zero again.
    f.SletAlle();
    EXPECT_EQ(f.SidsteNr(), 0);
    EXPECT_TRUE(f.GetNumOk(0, v));
    EXPECT_EQ(v, 0);
    f.Puttal(MaxRaekke + 1, 3);  // no row there
    EXPECT_EQ(f.SidsteNr(), 0);
}

TEST_F(RowFormulas, ACurveFormulaFollowsTheColumnRowByRow)
{
    Top_Soejll* x = Sjl("x", {"1", "2", "3"});
    tVisFormel* f = Ny("x*2");
    EXPECT_EQ(f->FejlNr(), 0);
    EXPECT_FALSE(f->FEnkSoejll);
    EXPECT_EQ(Raekker(f), (std::vector<double>{2, 4, 6}));

    // A change of one row recomputes that row only.
    f->FVist.clear();
    Put(x, 1, "10");
    EXPECT_EQ(f->FVist, (std::vector<Word>{1}));
    EXPECT_EQ(Raekker(f), (std::vector<double>{2, 20, 6}));

    // Writing one row past the column's end lengthens the formula too: 4*2 gives 8 in row 3.
    Put(x, 3, "4");
    EXPECT_EQ(Raekker(f), (std::vector<double>{2, 20, 6, 8}));
    // Beyond its last row the formula has no value, and shows so.
    f->FVist.clear();
    EXPECT_EQ(f->Goergyldig(9), va_na);
    EXPECT_EQ(f->FVist, (std::vector<Word>{9}));
}

TEST_F(RowFormulas, ValueRowsGiveOneValueAndRecomputeEveryRow)
{
    tStandInRaekke* a = doc.NyTal("a", 2);
    tVisFormel* f = Ny("a+1");
    EXPECT_TRUE(f->FEnkSoejll);
    EXPECT_EQ(Raekker(f), (std::vector<double>{3}));
    // A single value stands for every row.
    EXPECT_EQ(f->Goergyldig(40), va_na);  // no row 40 made yet
    a->PutTal(5);
    EXPECT_EQ(Raekker(f), (std::vector<double>{6}));

    // Read beside a column, the value row changes every row.
    Top_Soejll* x = Sjl("x", {"1", "2"});
    tVisFormel* g = Ny("x+a");
    EXPECT_FALSE(g->FEnkSoejll);
    // a is 5 by now, so the rows are 1+5 and 2+5.
    EXPECT_EQ(Raekker(g), (std::vector<double>{6, 7}));
    a->PutTal(0);
    EXPECT_EQ(Raekker(g), (std::vector<double>{1, 2}));
    Put(x, 0, "8");
    EXPECT_EQ(Raekker(g), (std::vector<double>{8, 2}));
}

TEST_F(RowFormulas, AnElementRecomputesEveryRowOnlyWhenItChanges)
{
    Top_Soejll* x = Sjl("x", {"1", "2", "3"});
    Top_Soejll* y = Sjl("y", {"0", "0", "0"});
    tVisFormel* f = Ny("y+x[1]");
    EXPECT_EQ(Raekker(f), (std::vector<double>{2, 2, 2}));
    f->FVist.clear();
    // The formula reads only row 1 of x, so an edit in row 2 must show nothing.
    Put(x, 2, "9");
    EXPECT_TRUE(f->FVist.empty());
    Put(x, 1, "5");
    EXPECT_EQ(Raekker(f), (std::vector<double>{5, 5, 5}));
    // y is read row by row, so only row 2 changes: 1+5 is 6.
    Put(y, 2, "1");
    EXPECT_EQ(Raekker(f), (std::vector<double>{5, 5, 6}));
}

TEST_F(RowFormulas, StatisticsAreReadByTheirId)
{
    Top_Soejll* x = Sjl("x", {"1", "2", "6"});
    tVisFormel* f = Ny("mean(x)");
    EXPECT_EQ(Raekker(f), (std::vector<double>{3}));
    // The mean goes from (1+2+6)/3 = 3 to (4+2+6)/3 = 4, still as one row.
    Put(x, 0, "4");
    EXPECT_EQ(Raekker(f), (std::vector<double>{4}));
}

TEST_F(RowFormulas, OnlyACurvesFormulaReadsAColumnByItsBareName)
{
    Sjl("x", {"1"});
    tVisFormel* f = Ny("x*2", false);
    EXPECT_EQ(f->FejlNr(), 5);
    EXPECT_TRUE(f->Ffejl);
    // Being a curve's formula is not enough here: this text is refused with a different error
    // number.
    tVisFormel* g = Ny("x~", true);
    EXPECT_EQ(g->FejlNr(), 15);
    tVisFormel* h = Ny("", true);
    EXPECT_FALSE(h->FEnkSoejll);
}

}  // namespace
