// singlevalue(x, e) through program texts: a new variable, one that stands for a value-table row
// with a typed number (written through) or with an expression (refused), and a single value as
// an assignment target.

#include "support/assigntest.h"

#include "datamodel/tabfelter.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

namespace {

class tKoersel : public tAssignTest {
public:
    // Klargør; true when the set-up program parsed and ran without a run error.
    bool Klar(const QString& program)
    {
        Klargoer(program);
        return Runner->Ready();
    }
};

Top_enkell* Raekke(tKoersel& k, const QString& navn, tb_Felter felt, const QString& tekst)
{
    auto* r = new Top_enkell;
    k.Dok.Tilfoej(r);
    Integer select = 0;
    Word err = 99;
    r->PutData(tb_navn, navn, select, err);
    EXPECT_EQ(err, 0);
    r->PutData(felt, tekst, select, err);
    EXPECT_EQ(err, 0);
    return r;
}

double Tal(Top_enkell* r)
{
    double v = 0;
    return r->GetNumOk(0, v) ? v : -1e300;
}

TEST(Singlevalue, ANewVariableTakesTheValue)
{
    tKoersel k;
    ASSERT_TRUE(k.Klar("singlevalue(x, 2 + 3)\nsinglevalue(x, x * 2)"));
    EXPECT_EQ(k.Tal("x"), 10);
    top_Loekk* x = k.Var("x");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->IsEV());
}

TEST(Singlevalue, ARowWithATypedNumberIsOverwritten)
{
    tKoersel k;
    Top_enkell* v = Raekke(k, "v", tb_value, "3");
    ASSERT_EQ(Tal(v), 3);
    ASSERT_TRUE(k.Klar("singlevalue(v, 7)"));
    EXPECT_EQ(Tal(v), 7);
    top_Loekk* pv = k.Var("v");
    ASSERT_NE(pv, nullptr);
    top_datt* ref = nullptr;
    EXPECT_TRUE(pv->GetHenvisOk(ref));
    EXPECT_EQ(ref, v);
}

TEST(Singlevalue, ARowDefinedByAnExpressionIsRefused)
{
    tKoersel k;
    Top_enkell* v = Raekke(k, "v", tb_udtryk, "2 + 2");
    EXPECT_FALSE(k.Klar("singlevalue(v, 7)"));
    EXPECT_EQ(KLFejlKode, va_cirkel);
    EXPECT_EQ(k.SidsteTekst(), QStringLiteral("Kørselsfejl: cirkeldefinition"));
    EXPECT_EQ(Tal(v), 4);
}

TEST(Singlevalue, ASingleValueIsNoAssignmentTarget)
{
    tKoersel k;
    EXPECT_FALSE(k.Klar("singlevalue(x, 1)\nx := 2"));
    EXPECT_EQ(k.SidsteTekst(), KLParserFejlVisning(KLE_KLVar));
    EXPECT_EQ(k.FejlLinje(), 1);
}

TEST(Singlevalue, WithARunErrorPendingTheChainEndsThere)
{
    // A shown value runs with a run error pending; after a single value it does not.
    for (const bool medEnkelt : {false, true}) {
        tKoersel k;
        const QString enkelt = medEnkelt ? QStringLiteral("singlevalue(x, 5)\n") : QString();
        EXPECT_FALSE(k.Klar("a := q\n" + enkelt + "showvalue 1"));
        EXPECT_EQ(KLFejlLinje, 0);
        EXPECT_TRUE(std::isnan(k.Tal("x")));
        EXPECT_EQ(k.Vaert.Viste.size(), medEnkelt ? 0 : 1);
    }
}

}  // namespace
