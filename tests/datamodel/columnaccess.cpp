// The column access of the column functions on real columns: table columns, single-value table
// columns, program columns of their own and program columns that refer to a table column; and
// the median and interpolation read through it, directly and from formulas.

#include "support/standin_document.h"
#include "support/standin_tables.h"

#include "engine/expr/colfunccall.h"
#include "engine/numlib/colfunc.h"
#include "engine/numlib/columnaccess.h"
#include "engine/numlib/colaggregates.h"
#include "datamodel/programcolumn.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ColumnAccess : public ::testing::Test {
protected:
    tStandInDokument doc;

    Top_Soejll* Sjl(const QString& navn, std::initializer_list<const char*> celler = {})
    {
        return NySoejle(doc, navn, celler);
    }
    Top_LoekkSjl* KLSjl(const QString& navn)
    {
        auto* p = new Top_LoekkSjl;
        doc.TilfoejKLSjl(p);
        p->SetNavn(navn);
        return p;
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
    static Word Formel(Top_Soejll* s, const QString& mr)
    {
        Integer select = 0;
        Word err = 99;
        s->PutHData(tb_udtryk, mr, select, err);
        return err;
    }
    static double Tal(Top_Beregnn* r, Word nr = 0)
    {
        double v = 0;
        return r->GetNumOk(nr, v) ? v : -1e300;
    }
    static double Vaerdi(top_datt* S, Word r)
    {
        double v = 0;
        return SjlVaerdiOk(S, r, v) ? v : -1e300;
    }
    static QString Tekst(top_datt* S, Word r)
    {
        QString t = "?";
        return SjlTekstOk(S, r, t) ? t : QString("-");
    }
};

TEST_F(ColumnAccess, RowsAndCountsOfEveryKindOfColumn)
{
    Top_Soejll* x = Sjl("x", {"1", "2", "'tekst", "4"});
    EXPECT_EQ(SjlSidsteRaekke(x), 3);
    EXPECT_EQ(SjlTalAntal(x), 2);
    EXPECT_EQ(Vaerdi(x, 1), 2);
    EXPECT_EQ(Vaerdi(x, 2), -1e300);
    EXPECT_EQ(Tekst(x, 2), "tekst");
    EXPECT_EQ(Tekst(x, 1), "-");
    EXPECT_EQ(SjlTalAntal(Sjl("tom")), 0);
    EXPECT_EQ(SjlSidsteRaekke(Sjl("tom2")), -1);

    // A single-value column has no rows of its own, but every row reads as row 0, and its count
    // of numbers stops at the row limit.
    Top_Soejll* e = Sjl("e");
    ASSERT_EQ(Formel(e, "2.5"), 0);
    ASSERT_TRUE(e->FEnkSoejll);
    EXPECT_EQ(SjlSidsteRaekke(e), -1);
    EXPECT_EQ(SjlTalAntal(e), Integer(MaxRaekke) + 1);
    EXPECT_EQ(Vaerdi(e, 9000), 2.5);

    // A program column: its own rows, or those of the table column it refers to.
    Top_LoekkSjl* p = KLSjl("p");
    p->SetVaerdi(0, 7);
    p->setText(1, "t");
    EXPECT_EQ(SjlSidsteRaekke(p), 1);
    EXPECT_EQ(SjlTalAntal(p), 1);
    EXPECT_EQ(Tekst(p, 1), "t");
    Top_LoekkSjl* q = KLSjl("q");
    q->SetHenvis(x);
    EXPECT_EQ(SjlSidsteRaekke(q), 3);
    EXPECT_EQ(SjlTalAntal(q), 2);
    EXPECT_EQ(Vaerdi(q, 3), 4);
    q->SetHenvis(e);
    EXPECT_EQ(SjlSidsteRaekke(q), -1);
    EXPECT_EQ(Vaerdi(q, 3), 2.5);

    // Anything else is no column.
    Top_enkell* r = Raekke("3");
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    EXPECT_EQ(SjlTalAntal(r), -1);
    EXPECT_EQ(Vaerdi(r, 0), -1e300);
    SjlPutTal(r, 0, 5);
    EXPECT_EQ(Tal(r), 3);
}

TEST_F(ColumnAccess, WritesReachTheDependants)
{
    Top_Soejll* x = Sjl("x", {"1", "2", "3"});
    Top_Soejll* y = Sjl("y");
    ASSERT_EQ(Formel(y, "x*2"), 0);
    SjlPutTal(x, 1, 10);
    EXPECT_EQ(Tal(y, 1), 20);

    // Through a program column that refers to x.
    Top_LoekkSjl* p = KLSjl("p");
    p->SetHenvis(x);
    SjlPutTal(p, 2, 30);
    EXPECT_EQ(Tal(y, 2), 60);

    SjlRydFra(x, 1);
    EXPECT_EQ(x->SidsteNr(), 0);
    EXPECT_EQ(y->GetVali(1), va_na);
    SjlRydFra(x, 5);  // past the end: nothing
    EXPECT_EQ(x->SidsteNr(), 0);
}

TEST_F(ColumnAccess, CopiedCellsKeepNumbersAndTextsAndMarkTheRest)
{
    Top_Soejll* x = Sjl("x", {"1.5", "'abc", ""});
    Top_Soejll* y = Sjl("y", {"9", "9", "9"});
    Top_LoekkSjl* p = KLSjl("p");
    for (Word r = 0; r < 3; ++r) {
        SjlKopierCelle(x, y, r, r);
        SjlKopierCelle(x, p, r, r);
    }
    EXPECT_EQ(Vaerdi(y, 0), 1.5);
    EXPECT_EQ(Tekst(y, 1), "abc");
    EXPECT_EQ(y->GetVali(2), va_na);  // an empty row gives "no value", not empty
    EXPECT_EQ(Vaerdi(p, 0), 1.5);
    EXPECT_EQ(Tekst(p, 1), "abc");
    EXPECT_EQ(p->GetVali(2), va_na);
}

TEST_F(ColumnAccess, SortOrderPutsNumbersThenTextsThenTheRest)
{
    Top_Soejll* x = Sjl("x", {"10", "2", "'b", "'abc", "", "'b"});
    x->putVali(6, va_ukendt);
    EXPECT_TRUE(SjlFoer(x, 1, 0));   // 2 before 10
    EXPECT_FALSE(SjlFoer(x, 0, 1));
    EXPECT_TRUE(SjlFoer(x, 0, 2));   // numbers before texts
    EXPECT_FALSE(SjlFoer(x, 2, 0));
    EXPECT_TRUE(SjlFoer(x, 3, 2));   // abc before b
    EXPECT_FALSE(SjlFoer(x, 2, 5));  // equal texts
    EXPECT_TRUE(SjlFoer(x, 2, 4));   // texts before empty rows
    EXPECT_TRUE(SjlFoer(x, 2, 6));   // ... and before errors
    EXPECT_FALSE(SjlFoer(x, 6, 2));
    EXPECT_FALSE(SjlFoer(Raekke("1"), 0, 1));

    // The sort column function uses it on a program column's rows as well.
    Top_LoekkSjl* p = KLSjl("p");
    p->setText(0, "z");
    p->SetVaerdi(1, 3);
    EXPECT_TRUE(SjlFoer(p, 1, 0));
}

TEST_F(ColumnAccess, AColumnFunctionRunsOnProgramColumnsAlone)
{
    // No table column exists: the program's columns are columns all the same.
    Top_LoekkSjl* p = KLSjl("p");
    Top_LoekkSjl* q = KLSjl("q");
    p->SetVaerdi(0, 3);
    p->SetVaerdi(1, 1);
    p->setText(2, "a");
    p->SetVaerdi(3, 2);
    q->SetVaerdi(9, 99);
    top_datt* kol[] = {p};
    const double op[] = {1};
    ASSERT_TRUE(KaldSjlFunc(tsf_sort, kol, 1, q, op, 1));
    EXPECT_EQ(Vaerdi(q, 9), 99);  // rows after the sorted ones keep what they held
    EXPECT_EQ(Vaerdi(q, 0), 1);
    EXPECT_EQ(Vaerdi(q, 2), 3);
    EXPECT_EQ(Tekst(q, 3), "a");
}

// The median and the interpolation themselves are tested over plain columns in
// tests/engine/numlib/colaggregates.cpp; here a table column is what they read.
TEST_F(ColumnAccess, MedianOfATableColumnReadsItsCellsAsTheTableHoldsThem)
{
    // A text, an empty cell and numbers typed into the column: only the numbers count.
    double v = -1;
    EXPECT_TRUE(SjlMedianOk(Sjl("m", {"'a", "6", "", "8"}), v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(SjlMedianOk(Sjl("tom"), v));

    // From a formula, following the column.
    Top_Soejll* x = Sjl("x", {"5", "1", "3"});
    Top_enkell* m = Raekke("median(x)");
    EXPECT_EQ(Tal(m), 3);
    x->PutTal(0, 2);
    EXPECT_EQ(Tal(m), 2);
}

TEST_F(ColumnAccess, InterpolationInAPairOfTableColumnsFollowsThem)
{
    Top_Soejll* x = Sjl("x", {"0", "1", "2", "3"});
    Top_Soejll* y = Sjl("y", {"0", "1", "4", "9"});
    double v = 0;
    double dy = 0;
    EXPECT_TRUE(SjlInterpolOk(x, y, 2, v, dy, 1.5));
    EXPECT_DOUBLE_EQ(v, 2.5);
    // Order 3 needs five points: a row put into both columns gives the fifth.
    Top_enkell* f = Raekke("interpol(x, y, 3, 2.5)");
    EXPECT_NE(f->GetVali(0), va_tal);
    x->PutTal(4, 4);
    y->PutTal(4, 16);
    EXPECT_DOUBLE_EQ(Tal(f), 6.25);
}

}  // namespace
