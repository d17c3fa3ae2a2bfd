#include "engine/expr/specialops.h"

#include "engine/text/besked.h"
#include "engine/expr/codearr.h"
#include "engine/expr/evaluator.h"
#include "support/exprnavne.h"
#include "support/qtprint.h"
#include "support/memcolumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

class SpecialOps : public ::testing::Test {
protected:
    SpecialOps()
    {
        navne.Tal(QStringLiteral("y"), 3);  // slot 0
    }

    // A column of the in-memory column access, known to the expressions by name as a column
    // parameter.
    top_datt* Soejle(const char* navn, const std::vector<double>& tal)
    {
        top_datt* S = mem.AddTal(tal);
        navne.Tal(QString::fromUtf8(navn), ObjektTilTal(reinterpret_cast<tDataObjekt*>(S)), 's');
        return S;
    }

    double V(const char* t)
    {
        const tUdfald u = Udregn(navne, QString::fromUtf8(t));
        EXPECT_TRUE(u.kompileret) << t << " error " << u.fejl;
        EXPECT_EQ(u.status, 0) << t;
        return u.vaerdi;
    }
    Integer S(const char* t)
    {
        const tUdfald u = Udregn(navne, QString::fromUtf8(t));
        EXPECT_TRUE(u.kompileret) << t << " error " << u.fejl;
        return u.status;
    }

    // A column formula (compile mode 1) run into the result column R: the column lies on the
    // stack above the frame when the code starts.
    Integer Kolonne(const char* t, top_datt* R)
    {
        tCodeArr code;
        Word pos = 0;
        bool notAll = false;
        navne.lokale.clear();
        EXPECT_TRUE(CompileUdtrykExOk(QString::fromUtf8(t), navne, pos, notAll, code, 1))
            << t << " error " << UdtrFejlNr();
        tStackArr stack;
        navne.Ramme(stack);
        const Word foer = stack.Cnt();
        stack.Push(ObjektTilTal(reinterpret_cast<tDataObjekt*>(R)));
        Integer status = -99;
        if (UdregnKodeOk(code, stack, 0, status)) {
            EXPECT_EQ(stack.Cnt(), foer) << t;
        }
        return status;
    }

    void ExpectRows(top_datt* R, const std::vector<double>& want, double tol)
    {
        const std::vector<double> got = mem.Numbers(R);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], tol) << "row " << i;
    }

    tMemSjlAdgang mem;
    tTestNavne navne;
};

TEST_F(SpecialOps, SpecialFunctionsOfSeveralArguments)
{
    // (The library's erf, gammln and betai are good to about 1e-10.)
    EXPECT_NEAR(V("erf(1)"), 0.8427007929497149, 1e-9);
    EXPECT_NEAR(V("erfc(1)"), 0.15729920705028513, 1e-9);
    EXPECT_NEAR(V("gammln(5)"), std::log(24.0), 1e-9);
    EXPECT_EQ(V("div(7, 2)"), 3);
    EXPECT_EQ(V("mod(7, 3)"), 1);
    EXPECT_EQ(V("bico(5, 2)"), 10);
    EXPECT_NEAR(V("binpdf(10, 0.5, 5)"), 252.0 / 1024, 1e-14);
    EXPECT_NEAR(V("roundto(3.14159, 2)"), 3.14, 1e-15);
    // The arguments are taken in the order written, whatever the stack order.
    EXPECT_NEAR(V("betai(2, 3, 0.5) - betai(3, 2, 0.5)"), 0.6875 - 0.3125, 1e-9);
    // A count that is no 16-bit number.
    EXPECT_NE(S("bico(70000, 2)"), 0);
}

TEST_F(SpecialOps, ZeroFindsTheRootInAChangeOfSign)
{
    EXPECT_NEAR(V("zero(cos(x)-x, x, 0, 1)"), 0.739085133215, 1e-11);
    EXPECT_NEAR(V("zero(x^2-2, x, 0, 2)"), std::sqrt(2.0), 1e-11);
    EXPECT_NEAR(V("zero(x^2-2, x, 2, 0)"), std::sqrt(2.0), 1e-11);
    // A sign change in a piece of a thousandth of the interval.
    EXPECT_NEAR(V("zero((x-0.2)*(x-0.2005), x, 0.2001, 1)"), 0.2005, 1e-11);
    EXPECT_NEAR(V("zero(x^3-y, x, -10, 10)"), std::cbrt(3.0), 1e-10);
    EXPECT_EQ(V("zero(x, x, 0, 0)"), 0);
    EXPECT_EQ(V("zero(x-1, x, 0, 1)"), 1);  // a zero end is the root itself
    EXPECT_EQ(S("zero(x^2+1, x, 0, 2)"), 14);
    EXPECT_EQ(S("zero(x, x, 1, 1)"), 14);
    // Near 10^16 the interval holds only two numbers: the search ends at once.
    EXPECT_EQ(S("zero(x^2+1, x, 10^16, 10^16+2)"), 14);
    EXPECT_EQ(S("zero(1/x, x, 0, 1)"), 3);
    // The value goes on with the expression around it.
    EXPECT_NEAR(V("2*zero(x^2-y, x, 0, 3)+1"), 2 * std::sqrt(3.0) + 1, 1e-10);
}

TEST_F(SpecialOps, MinposAndMaxposFindTheExtremes)
{
    EXPECT_NEAR(V("maxpos(sin(x), x, 0, 3)"), kPi / 2, 1e-7);
    EXPECT_NEAR(V("minpos(x^2, x, -1, 2)"), 0, 1e-7);
    EXPECT_EQ(V("minpos(x^2, x, 1, 3)"), 1);  // the smaller end
    EXPECT_EQ(V("maxpos(x^2, x, 1, 3)"), 3);
    EXPECT_EQ(V("minpos(x^2, x, -3, -1)"), -1);
    EXPECT_NEAR(V("minpos(cos(x), x, 0, 6)"), kPi, 1e-6);
    EXPECT_NEAR(V("maxpos(x*exp(-x), x, 0, 10)"), 1, 1e-6);
    EXPECT_NEAR(V("minpos((x-0.3)^2, x, -10^6, 10^6)"), 0.3, 1e-6);
    EXPECT_EQ(V("minpos(x, x, 2, 2)"), 2);
    // Steps too small to move the ends: the narrowing still ends.
    EXPECT_EQ(V("minpos(x, x, 10^16, 10^16+2)"), 1e16);
}

TEST_F(SpecialOps, IntegrateByRomberg)
{
    EXPECT_NEAR(V("integrate(exp(x), x, 0, 1)"), std::exp(1.0) - 1, 1e-9);
    EXPECT_NEAR(V("integrate(x, x, 0, 1)"), 0.5, 1e-15);
    EXPECT_NEAR(V("integrate(x, x, 1, 0)"), -0.5, 1e-15);
    EXPECT_NEAR(V("integrate(1/x, x, 1, y)"), std::log(3.0), 1e-6 * std::log(3.0));
    EXPECT_NEAR(V("integrate(integrate(x*t, t, 0, 1), x, 0, 2)"), 1, 1e-12);
    // Integrals that are exactly 0 converge as well.
    EXPECT_NEAR(V("integrate(x, x, -1, 1)"), 0, 1e-15);
    EXPECT_NEAR(V("integrate(sin(x), x, -pi, pi)"), 0, 1e-12);
    EXPECT_EQ(V("integrate(x, x, 2, 2)"), 0);
    EXPECT_EQ(V("integrate(0, x, 0, 1)"), 0);
    EXPECT_EQ(S("integrate(1/x, x, 0, 1)"), 3);
    // Twenty stages without convergence.
    EXPECT_EQ(S("integrate(sin(10^6*x), x, 0, 1)"), 14);
}

// Special operations nested without end stop with a status rather than exhausting the stack.
TEST_F(SpecialOps, NestingIsBounded)
{
    QString s = QStringLiteral("t");
    for (int i = 0; i < 40; ++i)
        s = QStringLiteral("integrate(%1, t, 0, 1)").arg(s);
    EXPECT_EQ(Udregn(navne, s).status, StatusForDybt);
    QString z = QStringLiteral("t");
    for (int i = 0; i < 5; ++i)
        z = QStringLiteral("integrate(%1, t, 0, 1)").arg(z);
    EXPECT_NEAR(Udregn(navne, z).vaerdi, 0.5, 1e-15);
}

TEST_F(SpecialOps, ColumnAggregates)
{
    Soejle("a", {1, 0, 3});
    Soejle("m", {1, 2, 3, 4});
    Soejle("e", {});
    Soejle("ax", {0, 1, 2, 3});
    Soejle("ay", {0, 1, 4, 9});
    Soejle("med", {4, 1, 3, 2});
    EXPECT_EQ(V("polval(a, 2)"), 13);
    EXPECT_EQ(S("polval(e, 2)"), 27);
    EXPECT_EQ(V("median(med)"), 2.5);
    EXPECT_EQ(S("median(e)"), 14);
    EXPECT_EQ(V("mdet(m)"), -2);
    EXPECT_EQ(S("mdet(a)"), 14);
    EXPECT_EQ(V("interpol(ax, ay, 2, 1.5)"), 2.5);
    EXPECT_EQ(S("interpol(ax, ay, 11, 1.5)"), 3);
    EXPECT_EQ(S("interpol(ax, ay, 2.5, 1.5)"), 3);
    EXPECT_EQ(S("interpol(ax, ay, 3, 1.5)"), 14);  // five points needed
}

// op_PolDiff k: the k-th derivative of the column's polynomial at x.
TEST_F(SpecialOps, PolynomialDerivatives)
{
    top_datt* a = mem.AddTal({1, 0, 3, 2});  // 1 + 3x² + 2x³
    // Konst 0 (the column), Konst 1 (x), PolDiff k.
    auto koer = [&](Byte k, double x, Integer& status) {
        tCodeArr c{5, LavOrd(op_Konst, 0), LavOrd(op_Konst, 1), LavOrd(op_PolDiff, k), SlutOrd, 2};
        c.Resize(5 + 1 + 8 + 1);
        c.SkrivTal(6, ObjektTilTal(reinterpret_cast<tDataObjekt*>(a)));
        c.SkrivTal(10, x);
        tStackArr stack;
        return UdregnKodeOk(c, stack, 0, status) ? stack.Pop() : 0.0;
    };
    Integer status = 0;
    EXPECT_EQ(koer(1, 2, status), 6 * 2 + 6 * 4);
    EXPECT_EQ(koer(2, 2, status), 6 + 12 * 2);
    EXPECT_EQ(koer(3, 2, status), 12);
    EXPECT_EQ(koer(4, 2, status), 0);
    EXPECT_EQ(status, 0);
    a = mem.AddTal({});
    koer(1, 2, status);
    EXPECT_EQ(status, 14);
}

TEST_F(SpecialOps, SeqFillsARowPerValue)
{
    top_datt* R = mem.AddTal({7, 7, 7, 7, 7, 7});
    EXPECT_EQ(Kolonne("seq(i^2, i, 1, 4)", R), 0);
    ExpectRows(R, {1, 4, 9, 16}, 0);
    EXPECT_EQ(Kolonne("seq(i, i, 3, 1)", R), 0);
    ExpectRows(R, {}, 0);
    EXPECT_EQ(Kolonne("seq(i, i, 1.5, 3)", R), 3);
    // More rows than a column holds are refused before anything is evaluated.
    EXPECT_EQ(Kolonne("seq(i, i, 1, 10^9)", R), StatusIngenVaerdi);
    EXPECT_EQ(Kolonne("seq(i, i, 0, 16000)", R), 0);
    EXPECT_EQ(mem.Rows(R).size(), 16001u);
    EXPECT_EQ(Kolonne("seq(1/i, i, -2, 2)", R), 3);
    ExpectRows(R, {-0.5, -1}, 0);  // the rows stored before the failure stay
}

TEST_F(SpecialOps, ZeroesFillARowPerZero)
{
    top_datt* R = mem.AddTal({7});
    EXPECT_EQ(Kolonne("zeroes(sin(x), x, 0, 10, 1)", R), 0);
    ExpectRows(R, {0, kPi, 2 * kPi, 3 * kPi}, 1e-10);
    // A zero at the end of a piece is found once, in the piece after it.
    EXPECT_EQ(Kolonne("zeroes(x^2-4, x, -3, 3, 1)", R), 0);
    ExpectRows(R, {-2, 2}, 1e-11);
    EXPECT_EQ(Kolonne("zeroes(x^2+1, x, -3, 3, 1)", R), 0);
    ExpectRows(R, {}, 0);
    EXPECT_EQ(Kolonne("zeroes(x, x, -3, 3, 0)", R), 14);
    // A step that no longer moves x ends the scan.
    EXPECT_EQ(Kolonne("zeroes(x^2+1, x, 10^16, 10^16+2, 1)", R), 0);
    ExpectRows(R, {}, 0);
    // intersects has the same form: the zeros of its one function.
    EXPECT_EQ(Kolonne("intersects(cos(x)-x, x, 0, 2, 0.5)", R), 0);
    ExpectRows(R, {0.739085133215}, 1e-11);
}

TEST_F(SpecialOps, ColumnFunctionsGetTheirArgumentsBySignature)
{
    Soejle("t", {3, 1, 2});
    Soejle("sx", {0, 1, 2, 3});
    Soejle("sy", {0, 1, 4, 9});
    top_datt* R = mem.AddTal({});
    EXPECT_EQ(Kolonne("sort(t, 1)", R), 0);
    ExpectRows(R, {1, 2, 3}, 0);
    EXPECT_EQ(Kolonne("sort(t, 0)", R), 0);
    ExpectRows(R, {3, 2, 1}, 0);
    EXPECT_EQ(Kolonne("polfit(sx, sy, 2)", R), 0);
    ExpectRows(R, {0, 0, 1}, 1e-12);
    for (const char* t : {"polfit(sx, sy, 0)", "polfit(sx, sy, -1)", "polfit(sx, sy, 2.5)"})
        EXPECT_EQ(Kolonne(t, R), 3) << t;
    EXPECT_EQ(Kolonne("minvers(t)", R), 14);  // three numbers are no square matrix
}

}  // namespace
