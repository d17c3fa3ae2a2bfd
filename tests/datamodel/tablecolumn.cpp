// Table columns as a store: cells and heading, typed and SI numbers, row insertion and deletion,
// what may be edited, the dependants of rows, and the hand-over of columns to program columns.

#include "support/standin_document.h"
#include "support/standin_program.h"
#include "support/standin_tables.h"

#include "datamodel/programobjects.h"
#include "datamodel/tablecolumn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A column that records which rows it was asked to show.
class tVisSoejle : public Top_Soejll {
public:
    void VisFrem(Word nr) override { FVist.push_back(nr); }
    std::vector<Word> FVist;
};

class Columns : public ::testing::Test {
protected:
    tStandInDokument doc;

    tVisSoejle* Ny(const QString& navn, std::initializer_list<const char*> celler = {})
    {
        tVisSoejle* s = NySoejle<tVisSoejle>(doc, navn, celler);
        EXPECT_EQ(s->GetNavn(), navn);
        return s;
    }
    static Word Put(Top_Soejll* s, Word r, const QString& mr)
    {
        Integer select = -1;
        Word err = 99;
        s->PutNData(r, mr, select, err);
        EXPECT_EQ(select, 0);
        return err;
    }
    static QString Celle(Top_Soejll* s, Word r)
    {
        QString mr = QStringLiteral("?");
        EXPECT_TRUE(s->GetNData(r, mr, 12));
        return mr;
    }
    static QString Info(Top_Soejll* s, Word r)
    {
        QString mr = QStringLiteral("?");
        s->GetInfoMR(r, mr);
        return mr;
    }
    static QString Kopi(Top_Soejll* s, Word r)
    {
        QString mr = QStringLiteral("?");
        s->GetCopyMR(r, mr);
        return mr;
    }
    // The cells from row 0 to the last, as shown.
    static QStringList Celler(Top_Soejll* s)
    {
        QStringList l;
        for (Integer r = 0; r <= s->SidsteNr(); ++r)
            l << Celle(s, Word(r));
        return l;
    }
};

TEST_F(Columns, CellsHoldNumbersTextsOrNothing)
{
    tVisSoejle* x = Ny("x", {"1", "'abc", "\"q\"", "2,5"});
    EXPECT_EQ(x->SidsteNr(), 3);
    EXPECT_EQ(Celler(x), (QStringList{"1", "abc", "q\"", "2.5"}));
    EXPECT_EQ(Kopi(x, 1), "'abc");
    EXPECT_EQ(Info(x, 1), "abc");
    EXPECT_EQ(Kopi(x, 3), "2.5");
    EXPECT_EQ(Info(x, 9), "");
    EXPECT_EQ(Kopi(x, 9), "");

    EXPECT_EQ(Put(x, 0, "1+"), FejlITal);
    EXPECT_EQ(Celle(x, 0), "1");
    EXPECT_EQ(Put(x, 2, "abc"), FejlITal);  // a name not defined is no number
    EXPECT_EQ(Celle(x, 2), "q\"");
    EXPECT_EQ(Put(x, 20, "x1"), FejlITal);  // nothing made for a wrong number
    EXPECT_EQ(x->SidsteNr(), 3);

    EXPECT_EQ(Put(x, 1, ""), 0);
    EXPECT_TRUE(x->FeltNTom(1));
    EXPECT_EQ(Celle(x, 1), "");
    EXPECT_EQ(Put(x, MaxRaekke + 1, "5"), 13);
}

TEST_F(Columns, TheHeadingHoldsTheTextsAndRowZero)
{
    tVisSoejle* x = Ny("x");
    EXPECT_TRUE(x->FeltTom(tb_value));
    Integer select = 0;
    Word err = 0;
    x->PutHData(tb_text1, "t1", select, err);
    x->PutHData(tb_uss, "0.1", select, err);
    x->PutHData(tb_text2, "t2", select, err);
    x->PutHData(tb_value, "4", select, err);
    QString mr;
    x->GetHData(tb_value, mr, 10);
    EXPECT_EQ(mr, "4");
    x->GetHData(tb_navn, mr, 10);
    EXPECT_EQ(mr, "x");
    x->GetHData(tb_uss, mr, 10);
    EXPECT_EQ(mr, "0.1");
    EXPECT_FALSE(x->IsEmpty());
    EXPECT_FALSE(x->FeltTom(tb_text2));
    EXPECT_TRUE(x->FeltTom(tb_enhed));

    // A second column may not take the name.
    tVisSoejle* y = Ny("y");
    y->PutHData(tb_navn, "x", select, err);
    EXPECT_EQ(err, FejlINavn);
    y->GetHData(tb_navn, mr, 10);
    EXPECT_EQ(mr, "y");
}

TEST_F(Columns, NumbersAreSIAndShownInTheColumnsUnit)
{
    tVisSoejle* x = Ny("x");
    Integer select = 0;
    Word err = 0;
    x->PutHData(tb_enhed, "cm", select, err);
    EXPECT_EQ(Put(x, 0, "2,5"), 0);
    EXPECT_EQ(Celle(x, 0), "2.5");
    EXPECT_EQ(Kopi(x, 0), "2.5");
    EXPECT_EQ(Info(x, 0), "0.025");
    // Overflow in SI units is a wrong number and stores nothing.
    EXPECT_EQ(Put(x, 1, "1⋅10³⁰⁷"), 0);
    x->PutHData(tb_enhed, "km", select, err);
    EXPECT_EQ(Celle(x, 0), "2.5");
    EXPECT_EQ(Info(x, 0), "2500");
    EXPECT_EQ(x->GetVali(1), va_tom);  // its rescaling overflowed
    EXPECT_EQ(Put(x, 2, "1⋅10³⁰⁷"), FejlITal);
    EXPECT_TRUE(x->FeltNTom(2));
    EXPECT_FALSE(x->PutInTal(3, 1e308));

    // Steps are added to the SI value.
    x->StepValue(0, true);
    EXPECT_EQ(Info(x, 0), "2501");
    x->StepValue(-1, true);  // no row: nothing
    x->StepValue(5, true);   // an empty row: nothing
    EXPECT_TRUE(x->FeltNTom(5));
}

TEST_F(Columns, ClearingRowsAnnouncesEachAndKeepsThePlaces)
{
    tVisSoejle* x = Ny("x", {"0", "1", "2", "3", "4", "5", "6", "7"});
    x->FVist.clear();
    x->Rydfelter(5, 100);
    EXPECT_EQ(Celler(x).mid(0, 5), (QStringList{"0", "1", "2", "3", "4"}));
    for (Word r = 5; r <= 7; ++r)
        EXPECT_TRUE(x->FeltNTom(r));
    EXPECT_EQ(x->FVist, (std::vector<Word>{5, 6, 7}));
    x->Rydfelter(9, 2);  // past the end: nothing
    x->Rydalle();
    EXPECT_TRUE(x->Novalues());
}

TEST_F(Columns, DeletingRowsMovesTheLaterOnesUp)
{
    tVisSoejle* x = Ny("x", {"0", "1", "2", "3", "4", "5", "6", "7"});
    x->FVist.clear();
    x->Sletfelter(2, 3);
    EXPECT_EQ(Celler(x), (QStringList{"0", "1", "5", "6", "7"}));
    // Every row from the first deleted to the former last is shown again.
    for (Word r = 2; r <= 7; ++r)
        EXPECT_NE(std::find(x->FVist.begin(), x->FVist.end(), r), x->FVist.end()) << r;
    x->Sletfelter(3, 100);
    EXPECT_EQ(Celler(x), (QStringList{"0", "1", "5"}));
    x->Sletfelter(7, 1);
    EXPECT_EQ(x->SidsteNr(), 2);
}

TEST_F(Columns, InsertingRowsNeverGoesPastTheLastRow)
{
    tVisSoejle* x = Ny("x", {"0", "1", "2"});
    EXPECT_TRUE(x->IndsaetFelter(1, 2));
    EXPECT_EQ(Celler(x), (QStringList{"0", "", "", "1", "2"}));
    EXPECT_TRUE(x->IndsaetFelter(10, 5));  // past the end: nothing to move
    EXPECT_EQ(x->SidsteNr(), 4);

    Put(x, MaxRaekke - 1, "9");
    EXPECT_FALSE(x->IndsaetFelter(0, 2));  // the last value would pass row 16000
    EXPECT_EQ(Celle(x, MaxRaekke - 1), "9");
    EXPECT_EQ(Celle(x, 0), "0");
    EXPECT_TRUE(x->IndsaetFelter(0, 1));
    EXPECT_EQ(Celle(x, MaxRaekke), "9");
    EXPECT_EQ(x->SidsteNr(), MaxRaekke);
}

TEST_F(Columns, TypedColumnsAreEditableEverywhereButTheirExpression)
{
    tVisSoejle* x = Ny("x");
    EXPECT_TRUE(x->EditHOk(tb_udtryk));  // no values yet
    Put(x, 0, "1");
    EXPECT_FALSE(x->EditHOk(tb_udtryk));
    EXPECT_TRUE(x->EditHOk(tb_value));
    EXPECT_TRUE(x->EditNOk(500));
    EXPECT_TRUE(x->EditHOk(tb_enhed));

    // A column computed from an expression takes no typed rows, unless they are the start
    // values of a tilde formula without leading values.
    tVisSoejle* y = Ny("y");
    Integer select = 0;
    Word err = 0;
    y->PutHData(tb_udtryk, "2", select, err);
    ASSERT_TRUE(y->Harformel());
    EXPECT_FALSE(y->EditNOk(0));
    y->FTildeformel = true;
    y->FtildeNiv = 1;
    EXPECT_TRUE(y->EditNOk(0));
    EXPECT_FALSE(y->EditNOk(1));
    // A sequence leaves its text but no formula: no row is typed.
    y->FHarformel = false;
    EXPECT_FALSE(y->EditNOk(0));
    EXPECT_TRUE(y->EditHOk(tb_udtryk));
}

TEST_F(Columns, ARowOfAColumnIsReadByIndexAndItsChangeReachesTheReader)
{
    tVisSoejle* x = Ny("x", {"1", "2", "3"});
    tStandInRaekke* r = doc.NyRaekke("r", "x[2]*10");
    EXPECT_EQ(r->Tal(), 30);
    Put(x, 2, "5");
    EXPECT_EQ(r->Tal(), 50);
    Put(x, 2, "");
    EXPECT_EQ(r->GetVali(0), va_na);
    Put(x, 2, "7");
    EXPECT_EQ(r->Tal(), 70);
    // Deleting rows moves row 3 into row 2.
    Put(x, 3, "8");
    x->Sletfelter(0, 1);
    EXPECT_EQ(r->Tal(), 80);
    EXPECT_EQ(x->GetVaerdi(SelvAdresse), ObjektTilTal(x));
    EXPECT_EQ(x->GetVaerdi(HeleRaekker), ObjektTilTal(x));
}

TEST_F(Columns, TheWholeColumnHasAValueWhenSomeRowHoldsANumber)
{
    tVisSoejle* x = Ny("x", {"'a", ""});
    EXPECT_EQ(x->Goergyldig(HeleRaekker), va_na);
    Put(x, 3, "4");
    EXPECT_EQ(x->Goergyldig(HeleRaekker), va_tal);
    x->FVist.clear();
    EXPECT_EQ(x->Goergyldig(9), va_na);  // beyond the last row
    EXPECT_EQ(x->FVist, (std::vector<Word>{9}));
}

TEST_F(Columns, ASingleValueColumnShowsRowZeroInEveryRow)
{
    tVisSoejle* x = Ny("x", {"3.5"});
    x->FEnkSoejll = true;
    EXPECT_EQ(Celle(x, 7), "3.5");
    EXPECT_EQ(Info(x, 100), "3.5");
    EXPECT_EQ(x->SidsteNr(), 0);
    EXPECT_EQ(x->GetVali(40), va_tal);
}

class ProgramColumns : public Columns {
protected:
    tStandInKLSoejle* KLSjl(const QString& navn)
    {
        auto* p = new tStandInKLSoejle(navn);
        doc.TilfoejKLSjl(p);
        return p;
    }
    static Word Navn(Top_Soejll* s, const QString& navn)
    {
        Integer select = 0;
        Word err = 99;
        s->PutHData(tb_navn, navn, select, err);
        return err;
    }
};

TEST_F(ProgramColumns, AProgramColumnHandsItsValuesOverAndGetsThemBack)
{
    tStandInKLSoejle* p = KLSjl("p");
    p->SetTal(0, 10);
    p->SetTal(1, 11);
    tVisSoejle* x = Ny("x");
    EXPECT_EQ(Navn(x, "p"), 0);
    EXPECT_EQ(Celler(x), (QStringList{"10", "11"}));
    top_datt* h = nullptr;
    ASSERT_TRUE(p->GetHenvisOk(h));
    EXPECT_EQ(h, x);
    EXPECT_EQ(p->GetNavn(), "p");
    EXPECT_TRUE(p->EgneTomme());

    Put(x, 1, "12");
    EXPECT_EQ(Navn(x, "q"), 0);
    EXPECT_FALSE(p->GetHenvisOk(h));
    EXPECT_EQ(p->GetNavn(), "p");
    EXPECT_EQ(p->EgetTal(0), 10);
    EXPECT_EQ(p->EgetTal(1), 12);
    EXPECT_EQ(Celler(x), (QStringList{"10", "12"}));
}

TEST_F(ProgramColumns, AColumnWithValuesKeepsThemAndAComputedOneRefusesValues)
{
    tStandInKLSoejle* p = KLSjl("p");
    p->SetTal(0, 10);
    tVisSoejle* x = Ny("x", {"1"});
    EXPECT_EQ(Navn(x, "p"), FejlSoejleIKlarLoekke);  // typed values: the expression is closed
    EXPECT_EQ(p->EgetTal(0), 10);

    tVisSoejle* y = Ny("y");
    Integer select = 0;
    Word err = 0;
    y->PutHData(tb_udtryk, "2", select, err);
    EXPECT_EQ(Navn(y, "p"), 0);
    EXPECT_EQ(Celle(y, 0), "2");  // the computed values stay
    EXPECT_TRUE(p->EgneTomme());
}

TEST_F(ProgramColumns, TheNameOfAProgramVariableMakesAnEmptyColumnItsRecorder)
{
    auto* v = new top_Loekk("v");
    doc.TilfoejKL(v);
    tVisSoejle* x = Ny("x");
    EXPECT_EQ(Navn(x, "v"), 0);
    EXPECT_EQ(x->GetNavn(), "(Løkke)");
    EXPECT_EQ(x->FUdtryk, "v");

    tVisSoejle* y = Ny("y", {"1"});
    EXPECT_EQ(Navn(y, "v"), FejlSoejleIKlarLoekke);
    EXPECT_EQ(y->GetNavn(), "y");
}

TEST_F(ProgramColumns, NameToFormulaShowsTheObjectOfThatName)
{
    tStandInRaekke* a = doc.NyTal("a", 6);
    tVisSoejle* x = Ny("x");
    Navn(x, "a2");
    a->SetNavn("a2");  // taken by the row only once the column gives it up
    EXPECT_EQ(a->GetNavn(), "a");
    x->Name2Formel();
    EXPECT_EQ(x->GetNavn(), "(Løkke)");
    EXPECT_EQ(x->FUdtryk, "a2");
    a->SetNavn("a2");
    EXPECT_EQ(a->GetNavn(), "a2");
    EXPECT_EQ(Celle(x, 0), "6");
}

}  // namespace
