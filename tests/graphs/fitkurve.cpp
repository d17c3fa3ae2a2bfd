// The user-formula fit: which names become fitted parameters and which stay constants, the
// errors of formulas the fit cannot use, the shorthand f(u), the Levenberg-Marquardt loop on
// NIST reference sets, the values written into the tables, and the code left for the fit record.

#include "support/nistdata.h"
#include "support/standin_graphs.h"
#include "support/standin_tables.h"

#include "engine/expr/codearr.h"
#include "datamodel/valuerow.h"
#include "graphs/dialogs/fitkurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class FitKurve : public ::testing::Test {
protected:
    tStandInDokument doc;
    tGrafVindue* vindue = new tGrafVindue;  // freed before the document

    ~FitKurve() override { delete vindue; }

    Top_enkell* Raekke(const QString& navn, const QString& udtryk = QString())
    {
        return NyVaerdiRaekke(doc, navn, udtryk);
    }
    Top_enkell* Tal(const QString& navn, double v)
    {
        Top_enkell* r = Raekke(navn, QString());
        r->PutTal(v);
        return r;
    }
    static double V(Top_enkell* r)
    {
        double v = 0;
        return r->GetVaerdiOk(0, v) ? v : NAN;
    }
    Top_Soejll* Sjl(const QString& navn, const std::vector<double>& v)
    {
        Top_Soejll* s = NySoejle(doc, navn);
        for (size_t i = 0; i < v.size(); ++i)
            s->PutTal(Word(i), v[i]);
        return s;
    }
    top_Graff* Graf(const QString& x, const QString& y) { return vindue->NyKurve(0, x, y); }
    // The line y = 2x + 1 at x = 0 .. 4 in columns t and s.
    top_Graff* Linje()
    {
        Sjl("t", {0, 1, 2, 3, 4});
        Sjl("s", {1, 3, 5, 7, 9});
        return Graf("t", "s");
    }
};

TEST_F(FitKurve, TypedNumbersAreFittedAndTheTablesChangeOnlyWhenTheValuesAreWritten)
{
    top_Graff* g = Linje();
    Top_enkell* a = Tal("a", 1);
    Top_enkell* b = Tal("b", 0);
    top_FitKurve f(g, QStringLiteral("a*t + b + 0*a"));
    f.Feps = 1e-10;
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_TRUE(f.FCalcOk);
    EXPECT_EQ(f.FXname, "t");
    // a named twice is one parameter: edges 0 and 1, slots 1 and 2.
    EXPECT_EQ(f.Fmfit, 2);
    EXPECT_EQ(f.FLista, (std::vector<Word>{0, 1}));
    ASSERT_EQ(f.UstkVals.size(), 2u);
    EXPECT_NEAR(f.UstkVals[0], 2, 1e-9);
    EXPECT_NEAR(f.UstkVals[1], 1, 1e-9);
    EXPECT_EQ(f.FNdata, 5);
    EXPECT_LT(f.FEpsOut, 1e-10);
    EXPECT_EQ(V(a), 1);
    EXPECT_EQ(V(b), 0);

    f.FlipFitValues();
    EXPECT_NEAR(V(a), 2, 1e-9);
    EXPECT_NEAR(V(b), 1, 1e-9);
    // Fa now holds what the tables had.
    EXPECT_EQ(f.Fa, (tDblArr{1, 0}));
}

TEST_F(FitKurve, AFormulaEntryIsAConstantAtItsValue)
{
    top_Graff* g = Linje();
    Tal("a", 1);
    Top_enkell* c = Raekke("c", "0.5+0.5");
    top_FitKurve f(g, QStringLiteral("a*t + c"));
    f.Feps = 1e-10;
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_EQ(f.Fmfit, 1);
    EXPECT_EQ(f.FLista, (std::vector<Word>{0}));
    EXPECT_NEAR(f.UstkVals[0], 2, 1e-9);
    EXPECT_EQ(f.UstkVals[1], 1);
    f.FlipFitValues();
    EXPECT_EQ(V(c), 1);
}

TEST_F(FitKurve, AColumnElementOfPlainDataIsFitted)
{
    Sjl("t", {0, 1, 2, 3});
    Sjl("s", {0, 3, 6, 9});
    Top_Soejll* p = Sjl("p", {7, 7, 7, 1});
    top_FitKurve f(Graf("t", "s"), QStringLiteral("p[3]*t"));
    f.Feps = 1e-10;
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_NEAR(f.UstkVals[0], 3, 1e-9);
    f.FlipFitValues();
    double v = 0;
    ASSERT_TRUE(p->GetVaerdiOk(3, v));
    EXPECT_NEAR(v, 3, 1e-9);
    ASSERT_TRUE(p->GetVaerdiOk(2, v));
    EXPECT_EQ(v, 7);
}

TEST_F(FitKurve, FormulasTheFitCannotUse)
{
    Linje();
    Tal("a", 1);
    Raekke("c", "2");
    Raekke("f(u)", "a*u");
    Sjl("p", {1, 2});
    const struct {
        const char* formel;
        Integer fejl;
    } cases[] = {
        {"a*t + w", 10},    // not defined
        {"c*t", 26},        // nothing to fit
        {"p[-1]*t", 15},    // an element before the first row
        {"p~*t", 15},       // a tilde is an element before the row, too
        {"a*f", 25},        // a function without its arguments
        {"f(t) + 1", 25},   // the shorthand only when the call stands alone
        {"a*t )", 2},       // text after the expression
        {"a*t[2]", 23},     // the independent variable has no elements
        {"mean(p)*a", 10},  // a column statistic: its column list "(p)" names nothing
    };
    for (const auto& c : cases) {
        top_FitKurve f(vindue->FStyr->GetGrafAt(0), QString::fromUtf8(c.formel));
        f.Beregn();
        EXPECT_EQ(f.FFejl, c.fejl) << c.formel;
        EXPECT_FALSE(f.FCalcOk) << c.formel;
        EXPECT_TRUE(f.UCode.IsEmpty()) << c.formel;
    }
}

TEST_F(FitKurve, AnElementIndexIsAlwaysARowOfTheColumn)
{
    Linje();
    Sjl("p", {1, 2});
    // Indices the compiler hands over directly: the small constants, and the bounds of the rows.
    for (const Integer k : {Integer(-1), Integer(MaxRaekke) + 1, Integer(65533), Integer(65535), Integer(65536),
                            Integer(65537)}) {
        top_FitKurve f(vindue->FStyr->GetGrafAt(0), QStringLiteral("p[0]"));
        f.FXname = QStringLiteral("t");
        Word err = 0;
        Integer kk = k;
        top_datt* avar = nullptr;
        f.IdHandle(QStringLiteral("p"), err, Dirbracket, kk, avar);
        EXPECT_EQ(err, 15) << k;
        EXPECT_EQ(f.Foraeldre, nullptr) << k;
    }
    top_FitKurve f(vindue->FStyr->GetGrafAt(0), QStringLiteral("p[0]"));
    Word err = 0;
    Integer kk = MaxRaekke;
    top_datt* avar = nullptr;
    EXPECT_EQ(f.IdHandle(QStringLiteral("p"), err, Dirbracket, kk, avar), 1);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(f.Foraeldre->GetVRef(0)->Fnr, MaxRaekke);
}

TEST_F(FitKurve, TheShorthandFitsTheFunctionsExpressionInItsParameter)
{
    top_Graff* g = Linje();
    Top_enkell* k = Tal("k", 1);
    Raekke("f(u)", "k*u + 1");
    top_FitKurve f(g, QStringLiteral("f(t)"));
    f.Feps = 1e-10;
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_EQ(f.FXname, "u");
    EXPECT_EQ(f.FUdtryk, "k*u + 1");
    EXPECT_NEAR(f.UstkVals[0], 2, 1e-9);
    f.FlipFitValues();
    EXPECT_NEAR(V(k), 2, 1e-9);
}

TEST_F(FitKurve, TheIndependentVariableOfAnExpressionSideIsX)
{
    Sjl("t", {0, 1, 2, 3});
    Tal("a", 1);
    top_FitKurve f(Graf("t*1", "t*t"), QStringLiteral("a*x^2"));
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_EQ(f.FXname, "x");
    EXPECT_NEAR(f.UstkVals[0], 1, 1e-9);
}

TEST_F(FitKurve, TheFitStopsOnceTheResidualIsWithinTheTolerance)
{
    top_Graff* g = Linje();
    Tal("a", 1);
    Tal("b", 0);
    top_FitKurve f(g, QStringLiteral("a*t + b"));
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_DOUBLE_EQ(f.FChiSqMin, 1e-10 * 5);
    EXPECT_LT(f.FChisq, f.FChiSqMin);
    EXPECT_LT(f.FEpsOut, f.Feps);
    // Stopped there, not at the exact solution.
    EXPECT_GT(f.FEpsOut, 1e-12);
}

TEST_F(FitKurve, NoIterationLimitRunsOneStep)
{
    top_Graff* g = Linje();
    Tal("a", 0.3);
    top_FitKurve f(g, QStringLiteral("a*t^2"));
    f.Fiter = 0;
    f.Beregn();
    EXPECT_EQ(f.FResultat.Iterationer, 1);
}

TEST_F(FitKurve, AFailedFitChangesNoTable)
{
    top_Graff* g = Linje();
    Top_enkell* a = Tal("a", 1);
    Top_enkell* b = Tal("b", 5);
    // b has no effect on the formula: the normal equations are singular.
    top_FitKurve f(g, QStringLiteral("a*t + 0*b^2"));
    f.Beregn();
    EXPECT_EQ(f.FFejl, 26);
    EXPECT_FALSE(f.FCalcOk);
    EXPECT_EQ(V(a), 1);
    EXPECT_EQ(V(b), 5);
}

// The code for the fit record loads slot 0 (x) and the slots of the record's values, and names
// no object: no reference, call, column element or local.
TEST_F(FitKurve, TheRecordsCodeLoadsOnlyItsOwnSlots)
{
    top_Graff* g = Linje();
    Tal("a", 1);
    Tal("b", 1);
    Raekke("c", "3");
    Sjl("p", {1, 2, 3});
    for (const char* formel : {"a*t + b", "a*sin(t) + c*p[2] + b", "p[1] + b*t + a*t^2", "√(a)*t+b"}) {
        top_FitKurve f(g, QString::fromUtf8(formel));
        f.Beregn();
        ASSERT_EQ(f.FFejl, 0) << formel;
        const tCodeArr& k = f.UCode;
        ASSERT_TRUE(k.LayoutOk()) << formel;
        for (Word i = 1; i + 1 < k.KonstOrd(); ++i) {
            const Byte op = OrdOp(k.At(i));
            EXPECT_TRUE(op != op_RefObj && op != op_RefLoekk && op != op_RefAbs && op != op_RefRel
                        && op != op_RefAbsElem && op != op_RefRelElem && op != op_Deref && op != op_Kald
                        && op != op_SjlElem && op != op_Lokal && op != op_LokSjlElem && op != op_Gem)
                << formel << ": " << OpInfo(op).Navn;
            if (op == op_Slot) {
                EXPECT_LE(OrdOperand(k.At(i)), f.UstkVals.size()) << formel;
            }
        }
    }
}

// NIST's nonlinear reference sets through the fit's own formula, name binding and derivatives.
class FitKurveNist : public FitKurve {
protected:
    tNistSaet Saet(const std::string& navn)
    {
        const tNistSaet s = LaesNist(std::string(QEMO_TEST_DATA_DIR) + "/nist/" + navn + ".dat");
        EXPECT_TRUE(s.Ok()) << navn;
        Sjl("x", s.x);
        Sjl("y", s.y);
        return s;
    }
};

TEST_F(FitKurveNist, DanWoodFromBothStarts)
{
    const tNistSaet s = Saet("DanWood");
    ASSERT_EQ(s.par.size(), 2u);
    Top_enkell* b1 = Tal("b1", 0);
    Top_enkell* b2 = Tal("b2", 0);
    for (const bool start1 : {true, false}) {
        b1->PutTal(start1 ? s.par[0].start1 : s.par[0].start2);
        b2->PutTal(start1 ? s.par[1].start1 : s.par[1].start2);
        top_FitKurve f(Graf("x", "y"), QStringLiteral("b1*x^b2"));
        f.Feps = 1e-4;
        f.Beregn();
        ASSERT_EQ(f.FFejl, 0) << start1;
        f.FlipFitValues();
        EXPECT_GE(Cifre(V(b1), s.par[0].vaerdi), 9) << start1;
        EXPECT_GE(Cifre(V(b2), s.par[1].vaerdi), 9) << start1;
        EXPECT_NEAR(f.FChisq, 4.3173084083E-03, 1e-12);
    }
}

TEST_F(FitKurveNist, Eckerle4FromBothStartsWithTheDialogsDefaults)
{
    // The formula as a user types it, 40 iterations and a tolerance of 0.0001: from start 1 the
    // fit once settled on a plateau far beside the peak (b = (4433, 40465, -34275), a flat line)
    // and wrote those values into the table.
    const tNistSaet s = Saet("Eckerle4");
    ASSERT_EQ(s.par.size(), 3u);
    Top_enkell* b[] = {Tal("b1", 0), Tal("b2", 0), Tal("b3", 0)};
    for (const bool start1 : {true, false}) {
        for (size_t j = 0; j < 3; ++j)
            b[j]->PutTal(start1 ? s.par[j].start1 : s.par[j].start2);
        top_FitKurve f(Graf("x", "y"), QStringLiteral("b1/b2*exp(-0.5*((x-b3)/b2)^2)"));
        f.Feps = 1e-4;
        f.Beregn();
        ASSERT_EQ(f.FFejl, 0) << start1;
        EXPECT_LE(f.FResultat.Iterationer, 40);
        f.FlipFitValues();
        for (size_t j = 0; j < 3; ++j)
            EXPECT_GE(Cifre(V(b[j]), s.par[j].vaerdi), 10) << start1 << " b" << j + 1 << " = " << V(b[j]);
        EXPECT_GE(Cifre(f.FChisq, 1.4635887487E-03), 10) << start1;
    }
}

TEST_F(FitKurveNist, Misra1aFromStart1WithinTheIterationsAllowed)
{
    const tNistSaet s = Saet("Misra1a");
    Top_enkell* b1 = Tal("b1", s.par[0].start1);
    Top_enkell* b2 = Tal("b2", s.par[1].start1);
    top_FitKurve f(Graf("x", "y"), QStringLiteral("b1*(1-exp(-b2*x))"));
    f.Fiter = 999;
    f.Feps = 1e-4;
    f.Beregn();
    ASSERT_EQ(f.FFejl, 0);
    EXPECT_LT(f.FResultat.Iterationer, 999);
    f.FlipFitValues();
    EXPECT_GE(Cifre(V(b1), s.par[0].vaerdi), 8);
    EXPECT_GE(Cifre(V(b2), s.par[1].vaerdi), 8);
}

} // namespace
