// Statistics written in programs: their values over program columns (also through a reference
// to a table column), the columns passed to a function's column parameters, and how the
// registry's list tells statistics apart.

#include "support/standin_document.h"
#include "support/standin_runstate.h"
#include "support/standin_tables.h"

#include "datamodel/colstats.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/userfunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Statistic ids.
constexpr Word kNumber = 2, kSum = 3, kNumber2 = 5, kSumOfProd = 6, kMean = 12, kSdev = 13;
constexpr Word kSlope = 20, kRegCoeff = 21, kIntercept = 22;

class ProgramStats : public ::testing::Test {
protected:
    tStandInKoersel koersel;
    tStandInDokument doc;
    tKLColfList liste;

    Top_LoekkSjl* KLSjl(const QString& navn, std::initializer_list<double> raekker)
    {
        auto* p = new Top_LoekkSjl;
        doc.TilfoejKLSjl(p);
        p->SetNavn(navn);
        Word r = 0;
        for (double v : raekker)
            p->SetVaerdi(r++, v);
        return p;
    }
    top_KLKumuu* Stat(Word id, top_datt* s1, top_datt* s2 = nullptr, top_Funkk* far = nullptr,
                      Word nr1 = 0, Word nr2 = 0)
    {
        top_KLKumuu* k = nullptr;
        liste.AddOne(id, far, static_cast<Top_LoekkSjl*>(s1), static_cast<Top_LoekkSjl*>(s2), nr1, nr2, k);
        EXPECT_NE(k, nullptr);
        return k;
    }
    // What a program expression reads: the validity at the id, then the value.
    static double Vaerdi(top_KLKumuu* k, Word id)
    {
        return k->Goergyldig(id) == va_tal ? k->GetVaerdi(id) : -1e300;
    }
};

TEST_F(ProgramStats, IdsAreKeptByTheirClass)
{
    const Word ids[][2] = {{0, 0}, {6, 6}, {9, 9}, {10, 7}, {13, 7}, {19, 7}, {20, 8}, {24, 8}};
    for (const auto& id : ids)
        EXPECT_EQ(top_KLKumuu(id[0]).Fid, id[1]) << id[0];

    Top_LoekkSjl* p = KLSjl("p", {1});
    EXPECT_EQ(Stat(9, p)->Goergyldig(9), va_na);  // no statistic has that id
}

TEST_F(ProgramStats, OneColumnStatisticsFollowTheProgramColumn)
{
    Top_LoekkSjl* p = KLSjl("p", {1, 2, 3, 6});
    top_KLKumuu* mean = Stat(kMean, p);
    EXPECT_EQ(Vaerdi(mean, kMean), 3);
    EXPECT_NEAR(Vaerdi(mean, kSdev), std::sqrt(14.0 / 3), 1e-12);
    EXPECT_EQ(Vaerdi(Stat(kNumber, p), kNumber), 4);
    top_KLKumuu* sum = Stat(kSum, p);
    EXPECT_EQ(Vaerdi(sum, kSum), 12);

    p->SetVaerdi(4, 8);
    EXPECT_EQ(Vaerdi(mean, kMean), 4);
    EXPECT_EQ(Vaerdi(sum, kSum), 20);

    // Rows cleared or given a text tell the statistic nothing; it is computed at every read.
    p->Rydfelter(3, 2);
    EXPECT_EQ(Vaerdi(mean, kMean), 2);
    p->setText(0, "a");
    EXPECT_EQ(Vaerdi(mean, kMean), 2.5);
    p->RydAlle();
    EXPECT_EQ(mean->Goergyldig(kMean), va_na);

    // Also inside a batch, with automatic recalculation off.
    bool old;
    StopAutoOpdater(old);
    EXPECT_EQ(Vaerdi(Stat(kMean, KLSjl("q", {4, 6})), kMean), 5);
    SetAutoOpdater(old);

    EXPECT_EQ(Stat(kMean, KLSjl("tom", {}))->Goergyldig(kMean), va_na);
}

TEST_F(ProgramStats, TwoColumnStatisticsTakeTheColumnsInOrder)
{
    Top_LoekkSjl* x = KLSjl("x", {0, 1, 2, 3});
    Top_LoekkSjl* y = KLSjl("y", {1, 3, 5, 7});
    top_KLKumuu* xy = Stat(kSlope, x, y);
    EXPECT_EQ(Vaerdi(xy, kSlope), 2);
    EXPECT_EQ(Vaerdi(xy, kIntercept), 1);
    EXPECT_NEAR(Vaerdi(xy, kRegCoeff), 1, 1e-12);
    top_KLKumuu* yx = Stat(kSlope, y, x);
    EXPECT_EQ(Vaerdi(yx, kSlope), 0.5);
    EXPECT_EQ(Vaerdi(Stat(kSumOfProd, x, y), kSumOfProd), 0 + 3 + 10 + 21);
}

TEST_F(ProgramStats, AProgramColumnReferringToATableColumnComputesOverItsRows)
{
    Top_Soejll* t = NySoejle(doc, "t", {"1", "2", "3"});
    auto* p = new Top_LoekkSjl;
    doc.TilfoejKLSjl(p);
    p->SetHenvis(t);
    top_KLKumuu* mean = Stat(kMean, p);
    EXPECT_EQ(Vaerdi(mean, kMean), 2);
    Integer select = 0;
    Word err = 0;
    t->PutNData(2, "9", select, err);
    EXPECT_EQ(Vaerdi(mean, kMean), 4);
}

TEST_F(ProgramStats, AStatisticStaysWithItsColumnWhenATableColumnTakesTheName)
{
    Top_LoekkSjl* p = KLSjl("p", {2, 4});
    top_KLKumuu* mean = Stat(kMean, p);
    EXPECT_EQ(Vaerdi(mean, kMean), 3);

    // The table column takes the name and the values; the program column refers to it.
    Top_Soejll* t = NySoejle(doc, "t");
    Integer select = 0;
    Word err = 0;
    t->PutHData(tb_navn, "p", select, err);
    ASSERT_EQ(err, 0);
    bool barn = false;
    for (Word i = 0; i < p->BoernLen(); ++i)
        barn = barn || p->GetChildAt(i)->Fvar == mean->Fkum;
    EXPECT_TRUE(barn);
    t->PutNData(1, "10", select, err);
    EXPECT_EQ(Vaerdi(mean, kMean), 6);

    // The table column goes and the program column keeps its values; then the program column.
    doc.Slet(t);
    EXPECT_EQ(Vaerdi(mean, kMean), 6);
    doc.Slet(p);
    EXPECT_EQ(mean->Goergyldig(kMean), va_na);
}

TEST_F(ProgramStats, ColumnParametersComputeOverTheColumnsPassedToEachCall)
{
    // One program-level local (a column), then the parameters of a function: local numbers 0
    // and 1 .. ; parameter 0 of the function is local number 1, at the frame base.
    koersel.NumLocals = 1;
    Top_LoekkSjl* c = KLSjl("", {7, 9});
    koersel.Lokale.Push(ObjektTilTal(c));
    Top_LoekkSjl* a = KLSjl("", {1, 3});
    Top_LoekkSjl* b = KLSjl("", {10, 20, 30});
    top_Funkk f;

    top_KLKumuu* mean = Stat(kMean, nullptr, nullptr, &f, 1);
    tStackArr stak;
    const Word base = 3;
    for (Word i = 0; i < base; ++i)
        stak.Push(0);
    stak.Push(ObjektTilTal(a));
    mean->Getsoejle(stak, base, 1);
    EXPECT_EQ(Vaerdi(mean, kMean), 2);
    stak.SetDVal(base, ObjektTilTal(b));
    mean->Getsoejle(stak, base, 1);
    EXPECT_EQ(Vaerdi(mean, kMean), 20);

    // A column passed once and then gone: the next call binds its own.
    top_datt* tmp = KLSjl("", {5});
    stak.SetDVal(base, ObjektTilTal(tmp));
    mean->Getsoejle(stak, base, 1);
    EXPECT_EQ(Vaerdi(mean, kMean), 5);
    doc.Slet(tmp);
    stak.SetDVal(base, ObjektTilTal(a));
    mean->Getsoejle(stak, base, 1);
    EXPECT_EQ(Vaerdi(mean, kMean), 2);

    // A program-level local column is read from the locals.
    top_KLKumuu* lokal = Stat(kMean, nullptr, nullptr, nullptr, 0);
    lokal->Getsoejle(stak, base, 0);
    EXPECT_EQ(Vaerdi(lokal, kMean), 8);

    // A parameter as first column with a fixed second one: only the first is bound.
    top_KLKumuu* slope = Stat(kSlope, nullptr, b, &f, 1, 0);
    stak.SetDVal(base, ObjektTilTal(KLSjl("", {0, 1, 2})));
    slope->Getsoejle(stak, base, 1);
    EXPECT_EQ(Vaerdi(slope, kSlope), 10);
    EXPECT_EQ(slope->FSjl2, b);

    // A column local that holds no column: nothing to compute over.
    stak.SetDVal(base, 0.0);
    mean->Getsoejle(stak, base, 1);
    EXPECT_EQ(mean->Goergyldig(kMean), va_na);
}

TEST_F(ProgramStats, TheListTellsStatisticsApartByOrderAndOwner)
{
    Top_LoekkSjl* a = KLSjl("a", {1});
    Top_LoekkSjl* b = KLSjl("b", {2});
    top_Funkk f;
    top_KLKumuu* slope = Stat(kSlope, a, b);
    top_KLKumuu* prod = Stat(kSumOfProd, a, b);
    top_KLKumuu* antal2 = Stat(kNumber2, a, b);
    top_KLKumuu* fMean = Stat(kMean, a, nullptr, &f);
    top_KLKumuu* param = Stat(kSumOfProd, nullptr, nullptr, &f, 3, 4);

    struct tTilfaelde {
        const char* hvad;
        const top_Funkk* far;
        Top_LoekkSjl* s1;
        Top_LoekkSjl* s2;
        Word nr1, nr2, id;
        top_KLKumuu* fundet;
    };
    const tTilfaelde tilfaelde[] = {
        {"slope(a, b)", nullptr, a, b, 0, 0, kSlope, slope},
        {"intercept(a, b) shares the set", nullptr, a, b, 0, 0, kIntercept, slope},
        {"slope(b, a) is another statistic", nullptr, b, a, 0, 0, kSlope, nullptr},
        {"intercept(b, a)", nullptr, b, a, 0, 0, kIntercept, nullptr},
        {"regcoeff(b, a) is regcoeff(a, b)", nullptr, b, a, 0, 0, kRegCoeff, slope},
        {"sumofprod(b, a)", nullptr, b, a, 0, 0, kSumOfProd, prod},
        {"number2(b, a)", nullptr, b, a, 0, 0, kNumber2, antal2},
        {"mean(a) at program level", nullptr, a, nullptr, 0, 0, kMean, nullptr},
        {"mean(a) in f", &f, a, nullptr, 0, 0, kMean, fMean},
        {"sumofprod(a, b) in f", &f, a, b, 0, 0, kSumOfProd, nullptr},
        {"sumofprod of parameters 4, 3", &f, nullptr, nullptr, 4, 3, kSumOfProd, param},
        {"sumofprod of parameters 3, 5", &f, nullptr, nullptr, 3, 5, kSumOfProd, nullptr},
    };
    for (const tTilfaelde& t : tilfaelde)
        EXPECT_EQ(liste.FindColf(t.far, t.s1, t.s2, t.nr1, t.nr2, t.id), t.fundet) << t.hvad;
}

}  // namespace
