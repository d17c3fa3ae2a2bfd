#include "engine/expr/evaluator.h"

#include "engine/expr/codearr.h"
#include "engine/expr/functions.h"
#include "engine/expr/kodeforberedelse.h"
#include "engine/expr/vocabulary.h"
#include "engine/numlib/deviates.h"
#include "engine/numlib/guarded.h"
#include "support/exprnavne.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Hand-written code: the instructions (op_Slut is added) and the constants.
tCodeArr Haand(std::initializer_list<Word> instr, std::initializer_list<double> konst = {})
{
    tCodeArr c;
    const int n = int(instr.size()) + 2;
    c.Resize(n + 1 + 4 * int(konst.size()) + 1);
    c.Set(0, Word(n));
    int i = 1;
    for (Word w : instr)
        c.Set(i++, w);
    c.Set(i, SlutOrd);
    c.Set(n, Word(konst.size()));
    int p = n + 1;
    for (double v : konst) {
        c.SkrivTal(p, v);
        p += 4;
    }
    return c;
}

class tSoejle : public tDataObjekt {
public:
    explicit tSoejle(tObjSlags s) : mSlags(s) {}
    tObjSlags GetSlags() const override { return mSlags; }
    bool SjlTalOk(Word nr, double& v) override
    {
        if (nr == 5)
            return false;
        v = mSlags == LoekkSjl ? nr + 0.5 : nr * 10.0;
        return true;
    }
    bool LoekkTalOk(double& v) override
    {
        v = 42;
        return mSlags == Loekk;
    }

private:
    tObjSlags mSlags;
};

// A function row: its code runs on the caller's stack with the argument as frame slot 0, as the
// data objects call it; the result replaces the argument.
class tFunk : public tDataObjekt {
public:
    tObjSlags GetSlags() const override { return enkell; }
    void CallFunc(tStackArr& stack, Integer& err) override
    {
        ++kald;
        if (kaldersKode != nullptr)
            *kaldersKode = Haand({LavOrd(op_Fejl, 0)});  // the caller recompiles meanwhile
        const Word base = Word(stack.Cnt() - 1);
        stack.Push(ObjektTilTal(this));  // slot 1: the function itself, for recursion
        if (!UdregnKodeOk(kode, stack, base, err)) {
            stack.dummyPop(1);
            if (slugFejl) {
                err = 0;
                stack.Pop();
                stack.Push(-1);
            }
            return;
        }
        const double v = stack.Pop();
        stack.dummyPop(Word(stack.Cnt() - base));
        stack.Push(v);
    }

    tCodeArr kode;
    tCodeArr* kaldersKode = nullptr;
    bool slugFejl = false;
    int kald = 0;
};

class Evaluator : public ::testing::Test {
protected:
    Evaluator()
    {
        navne.Tal(QStringLiteral("x"), 3);    // 0
        navne.Tal(QStringLiteral("y"), 0.5);  // 1
        navne.Tal(QStringLiteral("n"), -2);   // 2
        navne.Tal(QStringLiteral("z"), 0);    // 3
        navne.Objekt(QStringLiteral("t"), &sjl);   // 4
        navne.Objekt(QStringLiteral("c"), &psjl);  // 5
        navne.Objekt(QStringLiteral("p"), &pvar);  // 6
    }
    // Compiles a function body with parameter a (slot 0) and the function itself (slot 1).
    void Definer(tFunk& f, const char* krop)
    {
        tTestNavne krp;
        krp.Tal(QStringLiteral("a"), 0);
        krp.Objekt(QStringLiteral("self"), &f, 1);
        f.kode = Kompiler(krp, QString::fromUtf8(krop));
        ASSERT_FALSE(f.kode.IsEmpty()) << krop;
    }
    tUdfald U(const char* t) { return Udregn(navne, QString::fromUtf8(t)); }
    double V(const char* t)
    {
        const tUdfald u = U(t);
        EXPECT_TRUE(u.kompileret) << t << " error " << u.fejl;
        EXPECT_EQ(u.status, 0) << t;
        return u.vaerdi;
    }
    Integer S(const char* t)
    {
        const tUdfald u = U(t);
        EXPECT_TRUE(u.kompileret) << t << " error " << u.fejl;
        return u.status;
    }
    Integer Koer(const tCodeArr& code, tStackArr& stack, Word base = 0)
    {
        Integer err = -99;
        const bool ok = UdregnKodeOk(code, stack, base, err);
        EXPECT_EQ(ok, err == 0);
        return err;
    }

    tSoejle sjl{soejll}, psjl{LoekkSjl}, pvar{Loekk};
    tTestNavne navne;
};

struct tVaerdiCase {
    const char* text;
    double vaerdi;
};

TEST_F(Evaluator, ComputesExpressionsAtTheGivenNames)
{
    const double pi = std::numbers::pi;
    const tVaerdiCase cases[] = {
        // Powers are read left to right, a sign applies to the whole power.
        {"2^3^2", 64}, {"2^(3^2)", 512}, {"-2^2", -4}, {"(-2)^2", 4}, {"x^y", std::sqrt(3.0)},
        {"n^3", -8}, {"n^x", -8}, {"x^-1", 1.0 / 3}, {"x^z", 1},
        // Superscripts.
        {"x²", 9}, {"x⁻¹", 1.0 / 3}, {"2x²", 18}, {"x²y", 4.5}, {"x²^2", 81}, {"x² < 10", 1},
        // Roots.
        {"³√27", 3}, {"³√(n*4)", -2}, {"√x", std::sqrt(3.0)}, {"√(x+1)", 2}, {"x³√4", 54},
        // Degrees.
        {"180°", pi}, {"x°", 3 * pi / 180}, {"30°^2", (pi / 6) * (pi / 6)},
        // Relations and logic.
        {"2<3", 1}, {"3<>3", 0}, {"x>=3", 1}, {"x=3", 1}, {"x≠3", 0}, {"x≤2", 0}, {"y>z", 1},
        {"not (x<y)", 1}, {"not z", 1}, {"x>y and y>z", 1}, {"z or 0", 0}, {"1 and z", 0},
        {"(x<y) or (y<x)", 1},
        // Implicit products and pi.
        {"2x", 6}, {"2(x+1)", 8}, {"2 sin(pi/2)", 2}, {"2√(x+1)", 4}, {"x y", 1.5}, {"2pi", 2 * pi},
        {"pi x", 3 * pi}, {"π", pi}, {"x(y+1)", 4.5},
        // Folded regroupings keep their values.
        {"x-2+3", 4}, {"x/4*2", 1.5}, {"x+3-3", 3}, {"2.5*x*2", 15}, {"(x/2)/4", 0.375},
        {"0-x", -3}, {"-1*x", -3}, {"0/z", 0}, {"ln(z)*0", 0},
        // When-forms.
        {"when(x>1, 7, 9)", 7}, {"when(x<1, 7, 9)", 9}, {"-when(1,7,9)", -7},
        {"sqrt(when(1,16,9))", 4}, {"when(y, 1, 2)*3", 3}, {"when(x>2, when(y>1, 1, 2), 3)", 2},
        {"when(z, 1, 2)+when(x, 10, 20)", 12},
        // Functions.
        {"abs(n)", 2}, {"int(2.7)", 2}, {"exp(z)", 1}, {"ln(exp(x))", 3}, {"sqr(n)", 4},
        {"sin(x)^2 + cos(x)^2", 1}, {"sqrt(x)*sqrt(x)", 3}, {"exp(y)*exp(-y)", 1},
        {"random(1)*0", 0},
        // Column elements at run time (row x rounded to the nearest, ties to even).
        {"t[x]", 30}, {"t[y]", 0}, {"t[2.5]", 20}, {"t[16000.4]", 160000}, {"c[x]", 3.5},
    };
    for (const tVaerdiCase& c : cases) {
        const tUdfald u = U(c.text);
        ASSERT_TRUE(u.kompileret) << c.text << " error " << u.fejl;
        ASSERT_EQ(u.status, 0) << c.text;
        EXPECT_NEAR(u.vaerdi, c.vaerdi, 1e-14 * std::fabs(c.vaerdi)) << c.text;
    }
}

struct tStatusCase {
    const char* text;
    Integer status;
};

TEST_F(Evaluator, FailuresEndWithTheirStatus)
{
    const tStatusCase cases[] = {
        {"1/z", 3},          {"ln(z)", 7},          {"√n", 8},          {"⁴√n", 8},
        {"n^y", 6},          {"x^1000", 5},        {"x^127^127", 6},    {"sqr(x^127^3)", 2},         {"when(x<1, 7)", 13}, {"t[-y]", 13},
        {"t[16000.6]", 13},  {"t[x+2]", 14},        {"p[x]", 17},       {"asin(x)", 13},
        {"zero(x^2+1, x, 0, 2)", 14},              {"integrate(1/x, x, 0, 1)", 3},
    };
    for (const tStatusCase& c : cases)
        EXPECT_EQ(S(c.text), c.status) << c.text;
}

TEST_F(Evaluator, EmptyDamagedAndEndOnlyCode)
{
    tStackArr stack;
    EXPECT_EQ(Koer(tCodeArr(), stack), StatusIntetResultat);
    EXPECT_EQ(Koer(tCodeArr{9, 0x3200, 0, 0}, stack), StatusFejl);   // word 0 beyond the array
    EXPECT_EQ(Koer(tCodeArr{3, 0x0101, 0x0102, 0, 0}, stack), StatusFejl);  // no op_Slut
    EXPECT_EQ(Koer(Haand({LavOrd(op_Konst, 1)}, {2.5}), stack), StatusFejl);  // no constant 1
    EXPECT_EQ(Koer(Haand({LavOrd(op_Spring, 0)}, {JpAdrTilTal({0, 0, 40})}), stack), StatusFejl);
    EXPECT_EQ(Koer(Haand({LavOrd(60, 0)}), stack), StatusFejl);
    EXPECT_EQ(Koer(Haand({LavOrd(op_Fejl, 0)}), stack), StatusFejl);
    EXPECT_EQ(Koer(Haand({LavOrd(op_IngenVaerdi, 0)}), stack), StatusIngenVaerdi);
    EXPECT_EQ(stack.Cnt(), 0);
    EXPECT_EQ(Koer(Haand({}), stack), 0);
    EXPECT_EQ(stack.Cnt(), 0);
    // Popping more than was pushed takes the caller's values, then zeros.
    stack.Push(1);
    stack.Push(2);
    EXPECT_EQ(Koer(Haand({LavOrd(op_Add, 0), LavOrd(op_Add, 0)}), stack), 0);
    ASSERT_EQ(stack.Cnt(), 1);
    EXPECT_EQ(stack.Pop(), 3);
}

TEST_F(Evaluator, RelationsOnNaNAreFalseExceptNotEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    navne.navne[0].vaerdi = nan;
    EXPECT_EQ(V("x=x"), 0);
    EXPECT_EQ(V("x<>x"), 1);
    EXPECT_EQ(V("x<1"), 0);
    EXPECT_EQ(V("x>=1"), 0);
}

TEST_F(Evaluator, TheValuesPushedBeforeAFailureStayOnTheStack)
{
    tStackArr stack;
    navne.Ramme(stack);
    const Word frame = stack.Cnt();
    const tCodeArr code = Kompiler(navne, QStringLiteral("x + 1/z"));
    EXPECT_EQ(Koer(code, stack), 3);
    EXPECT_EQ(stack.Cnt(), frame + 2);
}

// A run that fails draws its random numbers once, as the run that succeeds does.
TEST_F(Evaluator, AFailingRunDrawsItsRandomNumbersOnce)
{
    ProcessRandom().Seed(7);
    const double foerste = CalcRandom(0);
    const double anden = CalcRandom(0);
    ProcessRandom().Seed(7);
    EXPECT_EQ(S("y + random(0)/z"), 3);
    EXPECT_EQ(CalcRandom(0), anden);
    EXPECT_NE(foerste, anden);
}

TEST_F(Evaluator, ReferencesCarryTheirKindThroughTheStack)
{
    tJpAdr r;
    r.Fmet = 2;
    r.ad1 = 0;
    navne.Tal(QStringLiteral("r2"), RefTilTal(r), 'v');  // 7: slot 0 of the stack
    r = tJpAdr();
    r.Fmet = 1;
    r.Fdatt = &pvar;
    navne.Tal(QStringLiteral("r1"), RefTilTal(r), 'v');  // 8: the program variable
    r = tJpAdr();
    r.Fmet = 4;
    r.ad1 = 5;
    r.ad2 = 2;
    navne.Tal(QStringLiteral("r4"), RefTilTal(r), 'v');  // 9: row 2 of the program column
    r.ad1 = 4;
    navne.Tal(QStringLiteral("rt"), RefTilTal(r), 'v');  // 10: row 2 of a table column
    navne.Tal(QStringLiteral("r0"), ObjektTilTal(&sjl), 'v');  // 11: a plain object, kind 0
    EXPECT_EQ(V("r2"), 3);
    EXPECT_EQ(V("r1"), 42);
    EXPECT_EQ(V("r4"), 2.5);
    EXPECT_EQ(S("rt"), StatusIkkeProgramSoejle);
    EXPECT_EQ(S("r0"), StatusIkkeSoejle);

    // Made by the instructions: kind 3 is relative to the frame base, kind 4 rounds its row.
    tStackArr stack;
    for (int i = 0; i < 4; ++i)
        stack.Push(i);
    EXPECT_EQ(Koer(Haand({LavOrd(op_RefRel, 1), LavOrd(op_Konst, 0), LavOrd(op_RefAbsElem, 7),
                          LavOrd(op_RefLoekk, 0)},
                         {2.6}),
                   stack, 2),
              0);
    const tJpAdr loekk = TalTilRef(stack.Pop());
    const tJpAdr elem = TalTilRef(stack.Pop());
    const tJpAdr rel = TalTilRef(stack.Pop());
    EXPECT_EQ(loekk.Fmet, 1);
    EXPECT_EQ(elem.Fmet, 4);
    EXPECT_EQ(elem.ad1, 7);
    EXPECT_EQ(elem.ad2, 3);
    EXPECT_EQ(rel.Fmet, 3);
    EXPECT_EQ(rel.ad1, 3);
    EXPECT_EQ(Koer(Haand({LavOrd(op_Konst, 0), LavOrd(op_RefAbsElem, 7)}, {16001}), stack),
              StatusIngenVaerdi);
}

TEST_F(Evaluator, StoresGoToAbsoluteSlotsAndCanGrowTheStack)
{
    tStackArr stack;
    stack.Push(0);
    stack.Push(0);
    EXPECT_EQ(Koer(Haand({LavOrd(op_Heltal, 5), LavOrd(op_Kopier, 0), LavOrd(op_Heltal, 7),
                          LavOrd(op_Gem, 1), LavOrd(op_Heltal, 9), LavOrd(op_Gem, 6)}),
                   stack),
              0);
    ASSERT_EQ(stack.Cnt(), 7);
    EXPECT_EQ(stack.GetDVal(0), 5);
    EXPECT_EQ(stack.GetDVal(1), 7);
    EXPECT_EQ(stack.GetDVal(2), 5);  // the copied value stayed on top
    EXPECT_EQ(stack.GetDVal(6), 9);
}

TEST_F(Evaluator, UserFunctionsRunNestedAndTheCallerGoesOnIntact)
{
    tFunk f, g;
    Definer(f, "a*2");
    Definer(g, "1/a");
    navne.Objekt(QStringLiteral("f"), &f, 1);  // 7
    navne.Objekt(QStringLiteral("g"), &g, 1);  // 8
    EXPECT_EQ(V("f(x)+y"), 6.5);
    EXPECT_EQ(V("f(f(x))+f(y)*x"), 15);
    EXPECT_EQ(S("g(z)+1"), 3);

    // The caller's frame base, code and pending values survive the calls.
    tStackArr stack;
    stack.Push(111);
    stack.Push(222);
    navne.Ramme(stack);
    const tCodeArr code = Kompiler(navne, QStringLiteral("x + f(y) * (f(x) - n)"));
    EXPECT_EQ(Koer(code, stack, 2), 0);
    ASSERT_EQ(stack.Cnt(), 2 + 9 + 1);
    EXPECT_EQ(stack.Pop(), 3 + 1 * 8);
    EXPECT_EQ(f.kald, 6);

    // A failure inside a call that the function handles itself leaves the numeric error code
    // of the caller alone.
    g.slugFejl = true;
    CalcErr = 7;
    EXPECT_EQ(V("g(z)+x"), 2);
    EXPECT_EQ(CalcErr, 7);
    CalcErr = 0;
}

TEST_F(Evaluator, TheRunningCodeSurvivesItsCallerReplacingIt)
{
    tFunk f;
    Definer(f, "a+1");
    navne.Objekt(QStringLiteral("f"), &f, 1);
    tCodeArr code = Kompiler(navne, QStringLiteral("f(x) + 2.5*y + f(x)"));
    f.kaldersKode = &code;
    tStackArr stack;
    navne.Ramme(stack);
    EXPECT_EQ(Koer(code, stack), 0);
    EXPECT_EQ(stack.Pop(), 4 + 1.25 + 4);
}

TEST_F(Evaluator, EndlessRecursionEndsWithAStatus)
{
    tFunk r;
    Definer(r, "self(a+1)");
    navne.Objekt(QStringLiteral("r"), &r, 1);
    EXPECT_EQ(S("r(1)"), StatusForDybt);
    EXPECT_EQ(r.kald, MaxUdregnDybde);
    EXPECT_EQ(AktivUdregning(), nullptr);
}

TEST_F(Evaluator, TheValueStackNeverPassesItsCount)
{
    tStackArr stack;
    for (int i = 0; i < 65530; ++i)
        stack.Push(1);
    const tCodeArr code = Kompiler(navne, QStringLiteral("x+(x+(x+(x+(x+(x+x)))))"));
    EXPECT_EQ(Koer(code, stack), StatusStakFuld);
    EXPECT_GE(stack.Cnt(), 65530);
    EXPECT_EQ(Koer(code, stack), StatusStakFuld);
}

TEST_F(Evaluator, DeepExpressionsSpillToTheCallersStack)
{
    QString s = QStringLiteral("x");
    for (int i = 0; i < 150; ++i)
        s = QStringLiteral("x+(") + s + QLatin1Char(')');
    tStackArr stack;
    navne.Ramme(stack);
    const Word frame = stack.Cnt();
    EXPECT_EQ(Koer(Kompiler(navne, s), stack), 0);
    ASSERT_EQ(stack.Cnt(), frame + 1);
    EXPECT_EQ(stack.Pop(), 151 * 3);
}

// The evaluator prepares each code array once; the prepared form must follow the words, and a
// load taken together with the operation after it must give what the two words give.
TEST_F(Evaluator, PreparedCodeFollowsItsWords)
{
    tCodeArr code = Kompiler(navne, QStringLiteral("x+1"));
    ASSERT_EQ(code, (tCodeArr{4, 0x0400, 0x1601, 0x3200, 0, 0}));
    tStackArr stack;
    navne.Ramme(stack);
    EXPECT_EQ(Koer(code, stack), 0);
    EXPECT_EQ(stack.Pop(), 4);
    const tCodeArr kopi = code;
    code.Set(2, LavOrd(op_Add, 5));
    EXPECT_EQ(Koer(code, stack), 0);
    EXPECT_EQ(stack.Pop(), 8);
    EXPECT_EQ(Koer(kopi, stack), 0);
    EXPECT_EQ(stack.Pop(), 4);

    // Jumps that land on the operation after a load.
    EXPECT_EQ(V("x * when(y>1, 2, z+y)"), 1.5);
    EXPECT_EQ(V("x * when(y<1, 2, y)"), 6);
    EXPECT_EQ(V("x - when(y<1, y, 2)*2.5"), 1.75);

    // A load whose left operand is still on the caller's stack.
    tStackArr s;
    s.Push(2);
    s.Push(7);
    EXPECT_EQ(Koer(Haand({LavOrd(op_Slot, 0), LavOrd(op_Mul, 0), LavOrd(op_Konst, 0),
                          LavOrd(op_Sub, 0)},
                         {0.5}),
                   s),
              0);
    ASSERT_EQ(s.Cnt(), 2);
    EXPECT_EQ(s.Pop(), 13.5);
    EXPECT_EQ(s.Pop(), 2);
}

// A frame within one page of the stack is read straight from it; a frame across two pages goes
// through the evaluation's state record. Both must leave the same values and status, also when
// the run fails half-way or calls out in the middle.
TEST_F(Evaluator, AFrameAcrossTwoStackPagesGivesWhatAFrameInOnePageGives)
{
    const char* const cases[] = {
        "x*y", "x/y", "x+y", "x-y", "y-x*n", "(x-y)*(y-x)/(x+n)", "x/z", "x*y + 1/z",
        "y*x^1000", "x-y-(y-n)*x", "sin(x)*cos(y) + cos(x)*sin(y)", "x^2*y + y^2*n",
        "when(x-y > 0, x-y, y-x)", "when(x < y, y-x, x-y)*n", "x*y + t[x] - y/x",
        "x*y + t[-y]", "x*y - p[x]", "x - t[x + 2]*y", "n^y", "√n*x", "x*y < y*x", "t[x]*x - y*n",
        "3*x^3 - 2*x^2 + x - 7", "x*(x*(y*(n+1)+2)+3)+4", "1/(1+exp(0-x))", "2/(y*x) - 3/(x-3)",
        "y - 2.5*(x+n)/y", "x + when(y > 0, 1/z, y)", "n - when(x > y, x*y, 0)*2",
        // A computed value with a slot's value op an immediate, or two slots' values, after it.
        "(x-y)*(n+3)/(y*0.5) + x^2 - (x-n)/4", "(x+y)*(y/z)", "(x-y)/(n*z)", "(x-y) + x^1000",
        "(x-y)*(x+n) - x*y + (y-n)/(x-y)", "(x-y)*sin(n) - (x+n)/cos(y) + x*y", "(x+y)*ln(z)",
    };
    // From index 31 on, x is the last value of page 0 and the other names are in page 1.
    constexpr Word kFyld = 31;
    static_assert(kFyld % tStackArr::PageSize == tStackArr::PageSize - 1);
    for (const char* text : cases) {
        const tCodeArr code = Kompiler(navne, QString::fromUtf8(text));
        ASSERT_FALSE(code.IsEmpty()) << text;
        tStackArr en, to;
        navne.Ramme(en);
        for (Word i = 0; i < kFyld; ++i)
            to.Push(-1);
        navne.Ramme(to);
        const Integer errEn = Koer(code, en, 0);
        const Integer errTo = Koer(code, to, kFyld);
        EXPECT_EQ(errEn, errTo) << text;
        ASSERT_EQ(en.Cnt() + kFyld, to.Cnt()) << text;
        for (Word i = 0; i < en.Cnt(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(en.GetDVal(i)),
                      std::bit_cast<std::uint64_t>(to.GetDVal(Word(i + kFyld))))
                << text << " index " << i;
    }
}

// The four operations give the guarded arithmetic's value and code for operands at every edge of
// its ranges (zeros, subnormals, the ends of the exponent ranges, infinities, NaN), with the
// operands straight from the frame, as a constant and as values the code computed.
TEST_F(Evaluator, ArithmeticIsTheGuardsAtEveryEdgeOfItsRanges)
{
    const double kant[] = {0.0, -0.0, 4.9e-324, -1e-310, 0x1p-1022, 0x1.fffffffffffffp-1022,
                           0x1p-1021, -0x1.8p-1021, 0x1p-1020, 0x1p-512, -0x1p-511, 0x1.fp-2,
                           1.0, -1.5, 3.0, 0x1p511, -0x1p512, 0x1.fffffffffffffp1022, 0x1p1023,
                           -0x1.8p1023, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    struct tRegning {
        Byte op;
        guard::Guarded (*vagt)(double, double);
    };
    const tRegning regninger[] = {
        {op_Mul, guard::GuardMul},
        {op_Div, guard::GuardDiv},
        {op_Add, guard::GuardAdd},
        {op_Sub, [](double a, double b) { return guard::GuardAdd(a, -b); }},
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (const tRegning& r : regninger) {
        const Word op = LavOrd(r.op, 0);
        // Frame slots; slot and constant; the negated slots, computed values both.
        const tCodeArr fraRamme = Haand({LavOrd(op_Slot, 0), LavOrd(op_Slot, 1), op});
        const tCodeArr negeret = Haand({LavOrd(op_Slot, 0), LavOrd(op_Neg, 0), LavOrd(op_Slot, 1),
                                        LavOrd(op_Neg, 0), op});
        for (double a : kant) {
            for (double b : kant) {
                const tCodeArr medKonst = Haand({LavOrd(op_Slot, 0), LavOrd(op_Konst, 0), op}, {b});
                const std::pair<const tCodeArr*, std::pair<double, double>> koder[] = {
                    {&fraRamme, {a, b}}, {&medKonst, {a, b}}, {&negeret, {-a, -b}}};
                for (const auto& [kode, operander] : koder) {
                    const guard::Guarded g = r.vagt(operander.first, operander.second);
                    tStackArr stack;
                    stack.Push(a);
                    stack.Push(b);
                    EXPECT_EQ(Koer(*kode, stack), g.code) << KodeTekst(*kode).toStdString() << " " << a << " " << b;
                    // The value is the result, or the one the failing operation left.
                    ASSERT_EQ(stack.Cnt(), 3) << KodeTekst(*kode).toStdString();
                    EXPECT_EQ(bits(stack.Pop()), bits(g.value)) << KodeTekst(*kode).toStdString() << " " << a << " " << b;
                }
            }
        }
    }
    // Division by an immediate operand, a power of two (which the evaluator multiplies by its
    // reciprocal) or not, of a slot and of a computed value.
    for (int k : {1, -1, 2, -2, 4, 64, 128, -64, 3, -6, 127}) {
        const Word div = LavOrd(op_Div, FortegnsByte(k));
        const tCodeArr koder[] = {Haand({LavOrd(op_Slot, 0), div}),
                                  Haand({LavOrd(op_Slot, 0), LavOrd(op_Neg, 0), LavOrd(op_Neg, 0), div})};
        for (double a : kant) {
            const guard::Guarded g = guard::GuardDiv(a, k);
            for (const tCodeArr& kode : koder) {
                tStackArr stack;
                stack.Push(a);
                EXPECT_EQ(Koer(kode, stack), g.code) << k << " " << a;
                ASSERT_EQ(stack.Cnt(), 2);
                EXPECT_EQ(bits(stack.Pop()), bits(g.value)) << k << " " << a;
            }
        }
    }
    // sin, cos, exp and ln of a computed value, which call the library at once for the usual
    // argument, at the edges of their routines' ranges too.
    std::vector<double> funkKant(std::begin(kant), std::end(kant));
    for (double x : {709.0, std::nextafter(709.0, 800.0), -709.0, std::nextafter(-709.0, -800.0), 0x1p60,
                     std::nextafter(0x1p60, 0.0), -0x1p60, 0x1p59, 5e-324, -0x1p-1022, 1e-300, 0.5})
        funkKant.push_back(x);
    for (int k : {tf_sin, tf_cos, tf_exp, tf_ln}) {
        const tCodeArr kode = Haand({LavOrd(op_Slot, 0), LavOrd(op_Neg, 0), LavOrd(op_Neg, 0), LavOrd(op_Funk, Byte(k))});
        for (double a : funkKant) {
            const Integer foer = CalcErr;
            CalcErr = 0;
            const double r = KaldFunk(k, a);
            const Integer kodeFejl = CalcErr;
            CalcErr = foer;
            tStackArr stack;
            stack.Push(a);
            EXPECT_EQ(Koer(kode, stack), kodeFejl) << k << " " << a;
            ASSERT_EQ(stack.Cnt(), 2);
            EXPECT_EQ(bits(stack.Pop()), bits(r)) << k << " " << a;
        }
    }
    // The square root, which the evaluator takes without a call.
    const Word rod = LavOrd(op_Funk, tf_sqrt);
    const tCodeArr rodKoder[] = {Haand({LavOrd(op_Slot, 0), rod}),
                                 Haand({LavOrd(op_Slot, 0), LavOrd(op_Neg, 0), LavOrd(op_Neg, 0), rod})};
    for (double a : kant) {
        const Integer foer = CalcErr;
        CalcErr = 0;
        const double r = CalcSqrt(a);
        const Integer kode = CalcErr;
        CalcErr = foer;
        for (const tCodeArr& k : rodKoder) {
            tStackArr stack;
            stack.Push(a);
            EXPECT_EQ(Koer(k, stack), kode) << a;
            ASSERT_EQ(stack.Cnt(), 2);
            EXPECT_EQ(bits(stack.Pop()), bits(r)) << a;
        }
    }
    // The small powers, of a slot and of a computed value.
    for (int n : {2, 3, 4, -3}) {
        const Word potens = LavOrd(op_Potens, FortegnsByte(n));
        const tCodeArr koder[] = {Haand({LavOrd(op_Slot, 0), potens}),
                                  Haand({LavOrd(op_Slot, 0), LavOrd(op_Neg, 0), LavOrd(op_Neg, 0), potens})};
        for (double a : kant) {
            const guard::Guarded g = guard::GuardPowerTry(SmallInt(n), a);
            for (const tCodeArr& kode : koder) {
                tStackArr stack;
                stack.Push(a);
                EXPECT_EQ(Koer(kode, stack), g.code) << n << " " << a;
                ASSERT_EQ(stack.Cnt(), 2);
                EXPECT_EQ(bits(stack.Pop()), bits(g.value)) << n << " " << a;
            }
        }
    }
}

// UdregnVaerdiOk is UdregnKodeOk followed by the caller's Pop: the same value, status and stack,
// whether the code leaves one value, none (the caller's top is taken) or two, succeeds or fails,
// runs straight from the frame or through the state record.
TEST_F(Evaluator, TakingTheValueAtOnceIsRunningAndPopping)
{
    tCodeArr to = Kompiler(navne, QStringLiteral("x*y"));
    ASSERT_TRUE(MakeFitKode(to, Kompiler(navne, QStringLiteral("x-n"))));
    struct tCase {
        const char* navn;
        tCodeArr kode;
        Word fyld;  // values below the frame; 31 puts x and y in different stack pages
    };
    const tCase cases[] = {
        {"one value", Kompiler(navne, QStringLiteral("x*y - n/x")), 0},
        {"across pages", Kompiler(navne, QStringLiteral("x*y - n/x")), 31},
        {"a column element", Kompiler(navne, QStringLiteral("x*y + t[x]")), 0},
        {"a failure", Kompiler(navne, QStringLiteral("x*y + 1/z")), 0},
        {"a failure across pages", Kompiler(navne, QStringLiteral("x*y + 1/z")), 31},
        {"no value", Haand({}), 0},
        {"two values", to, 0},
    };
    for (const tCase& c : cases) {
        tStackArr a, b;
        for (Word i = 0; i < c.fyld; ++i) {
            a.Push(-1);
            b.Push(-1);
        }
        navne.Ramme(a);
        navne.Ramme(b);
        Integer errA = -99;
        const bool okA = UdregnKodeOk(c.kode, a, c.fyld, errA);
        const double vA = okA ? a.Pop() : 12345.0;
        Integer errB = -99;
        double vB = 12345.0;
        const bool okB = UdregnVaerdiOk(c.kode, b, c.fyld, vB, errB);
        EXPECT_EQ(okA, okB) << c.navn;
        EXPECT_EQ(errA, errB) << c.navn;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(vA), std::bit_cast<std::uint64_t>(vB)) << c.navn;
        ASSERT_EQ(a.Cnt(), b.Cnt()) << c.navn;
        for (Word i = 0; i < a.Cnt(); ++i)
            EXPECT_EQ(a.GetDVal(i), b.GetDVal(i)) << c.navn << " index " << i;
    }
}

TEST_F(Evaluator, ProgramLocalsAreReadFromTheRunnersStack)
{
    navne.Tal(QStringLiteral("l"), 0, 'u' | 0x10000);  // local in slot 7
    EXPECT_EQ(S("l+1"), StatusIntetResultat);
    tStackArr lokaler;
    for (int i = 0; i < 8; ++i)
        lokaler.Push(i * 1.5);
    SetProgramLokalStak(&lokaler);
    EXPECT_EQ(V("l+1"), 7 * 1.5 + 1);
    SetProgramLokalStak(nullptr);
}

TEST_F(Evaluator, SubCodeRunsOnlyInsideAnEvaluation)
{
    EXPECT_FALSE(KoerDelKode(1));
    EXPECT_EQ(AktivUdregning(), nullptr);
}

TEST_F(Evaluator, KodeIsIntConstRecognisesASingleSmallInteger)
{
    Integer k = 0;
    EXPECT_TRUE(KodeIsIntConst(Kompiler(navne, QStringLiteral("5")), k));
    EXPECT_EQ(k, 5);
    EXPECT_TRUE(KodeIsIntConst(Kompiler(navne, QStringLiteral("-127")), k));
    EXPECT_EQ(k, -127);
    EXPECT_FALSE(KodeIsIntConst(Kompiler(navne, QStringLiteral("5+x")), k));
    EXPECT_FALSE(KodeIsIntConst(Kompiler(navne, QStringLiteral("2.5")), k));
    EXPECT_FALSE(KodeIsIntConst(tCodeArr{3, 0x0105}, k));
    EXPECT_FALSE(KodeIsIntConst(tCodeArr(), k));
}

TEST_F(Evaluator, MakeFitKodeJoinsTwoCodesWithOnePool)
{
    tCodeArr a = Kompiler(navne, QStringLiteral("1.5 + when(x>1, 2.5, 3.5)"));
    const tCodeArr b = Kompiler(navne, QStringLiteral("when(y>1, 3.5, 1.5) * x"));
    ASSERT_TRUE(MakeFitKode(a, b));
    // 1.5, 2.5 and 3.5 are shared, and so are the two equal jump records; B's operands,
    // its jump record included, are renumbered to the joint pool.
    EXPECT_EQ(a.KonstAntal(), 4);
    tStackArr stack;
    navne.Ramme(stack);
    EXPECT_EQ(Koer(a, stack), 0);
    EXPECT_EQ(stack.Pop(), 4.5);
    EXPECT_EQ(stack.Pop(), 4);

    // Refused, A unchanged: an empty code, or more constants than an operand can name.
    const tCodeArr foer = a;
    EXPECT_FALSE(MakeFitKode(a, tCodeArr()));
    EXPECT_EQ(a, foer);
    const auto mange = [&](const char* broek) {
        QString s = QStringLiteral("x*0.%1").arg(QLatin1String(broek));
        for (int i = 1; i < 200; ++i)
            s += QStringLiteral("+x*%1.%2").arg(i).arg(QLatin1String(broek));
        return Kompiler(navne, s);
    };
    tCodeArr c = mange("25");
    const tCodeArr d = mange("75");
    ASSERT_EQ(c.KonstAntal(), 200);
    ASSERT_EQ(d.KonstAntal(), 200);
    const tCodeArr cFoer = c;
    EXPECT_FALSE(MakeFitKode(c, d));
    EXPECT_EQ(c, cFoer);
}

}  // namespace

// A run on a frame of the caller's own gives what a run on a stack holding that frame gives,
// values and statuses alike, prepared or not, and leaves CalcErr as it was; code that calls out of
// the evaluator cannot run that way. Plain arithmetic takes the thin frame run, which leaves a
// failing operation to the usual one.
TEST_F(Evaluator, AFrameOfItsOwnAgreesWithTheStack)
{
    const std::vector<double> ramme = navne.RammeVaerdier();
    const struct {
        const char* text;
        bool udenStak;
    } tilfaelde[] = {
        {"x*y + n", true},
        {"y", true},  // one slot and nothing else
        {"n", true},
        {"-(x + y)*3.25 - 2^x", true},
        {"when(x > 1, x, y) + when(n > 0, 1, 2)", true},
        {"sin(x)^2 + cos(x)^2 + sqrt(x)", true},
        {"x/z", true},        // division by zero
        {"sqrt(n)", true},    // outside the domain
        {"exp(800*y)*x", true},  // overflow
        {"x^700 + y", true},
        {"x*10^300*y*10^300 + n", true},   // thin arithmetic that overflows
        {"when(x > y, y/z, x*y) - n", true},  // thin, failing on the branch taken
        {"(x - x)/(y - y)", true},
        {"x^2*y + y^3 - 7", true},
        {"runtime + x", false},  // the stopwatch is read outside the evaluator
        // Column elements: a number, a row without one, a row outside the rows, no column.
        {"t[x] * y", true},
        {"c[x] - t[y] * c[16000.4]", true},
        {"x + t[x + 2]", true},
        {"t[-y] * x", true},
        {"y - p[x]", true},
    };
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.text);
        const tCodeArr code = Kompiler(navne, QString::fromUtf8(c.text));
        ASSERT_FALSE(code.IsEmpty());
        EXPECT_EQ(KanKoereUdenStak(code), c.udenStak) << KodeTekst(code).toStdString();
        tStackArr stack;
        navne.Ramme(stack);
        double paaStak = -1;
        Integer stakFejl = -99;
        const bool stakOk = UdregnVaerdiOk(code, stack, 0, paaStak, stakFejl);
        // Prepared by the stack's run, and a copy not prepared yet, each run twice.
        const tCodeArr kopi = Kompiler(navne, QString::fromUtf8(c.text));
        for (const tCodeArr* k : {&code, &kopi})
            for (int gang = 0; gang < 2; ++gang) {
                double egen = -1;
                Integer egenFejl = -99;
                CalcErr = 5;
                const bool egenOk = UdregnRammeOk(*k, ramme.data(), std::span<double>(&egen, 1), egenFejl);
                EXPECT_EQ(CalcErr, 5);
                CalcErr = 0;
                if (!c.udenStak) {
                    EXPECT_FALSE(egenOk);
                    EXPECT_EQ(egenFejl, StatusFejl);
                    continue;
                }
                EXPECT_EQ(egenOk, stakOk);
                EXPECT_EQ(egenFejl, stakFejl);
                if (stakOk)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(egen), std::bit_cast<std::uint64_t>(paaStak));
                else
                    EXPECT_EQ(egen, -1);
            }
    }
}

// Joined codes leave the values of their parts in order, as separate runs give them; a part that
// fails ends the joint run with its status. The values are taken from the stack or the frame.
TEST_F(Evaluator, JoinedCodesLeaveTheValuesOfTheirParts)
{
    const std::vector<double> ramme = navne.RammeVaerdier();
    const auto alene = [&](const char* text, Integer& err) {
        tStackArr stack;
        navne.Ramme(stack);
        double v = 0;
        UdregnVaerdiOk(Kompiler(navne, QString::fromUtf8(text)), stack, 0, v, err);
        return v;
    };
    const std::vector<const char*> dele[] = {
        {"x*y", "when(n < 0, -n, n) + 2.5", "x/y - 2.5"},
        {"x + 1", "x/z", "y"},
        {"7"},
    };
    for (const auto& del : dele) {
        SCOPED_TRACE(del.front());
        std::vector<tCodeArr> koder;
        std::vector<double> forventet;
        Integer forventetFejl = 0;
        for (const char* t : del) {
            koder.push_back(Kompiler(navne, QString::fromUtf8(t)));
            Integer err = 0;
            forventet.push_back(alene(t, err));
            if (forventetFejl == 0)
                forventetFejl = err;
        }
        tCodeArr samlet;
        ASSERT_TRUE(SammenfoejKoder(koder, samlet));
        std::vector<double> fraStak(del.size(), -1);
        std::vector<double> fraRamme(del.size(), -1);
        tStackArr stack;
        navne.Ramme(stack);
        const Word foer = stack.Cnt();
        Integer stakFejl = -99;
        Integer rammeFejl = -99;
        EXPECT_EQ(UdregnVaerdierOk(samlet, stack, 0, fraStak, stakFejl), forventetFejl == 0);
        EXPECT_EQ(UdregnRammeOk(samlet, ramme.data(), fraRamme, rammeFejl), forventetFejl == 0);
        EXPECT_EQ(stakFejl, forventetFejl);
        EXPECT_EQ(rammeFejl, forventetFejl);
        if (forventetFejl == 0) {
            EXPECT_EQ(stack.Cnt(), foer);
            EXPECT_EQ(fraStak, forventet);
            EXPECT_EQ(fraRamme, forventet);
        }
        // A frame run wanting another count of values than the code leaves has nowhere to put
        // them: a damaged layout, or the status of the part that failed.
        if (del.size() > 1) {
            double en = -1;
            Integer enFejl = -99;
            EXPECT_FALSE(UdregnRammeOk(samlet, ramme.data(), std::span<double>(&en, 1), enFejl));
            EXPECT_EQ(enFejl, forventetFejl == 0 ? StatusFejl : forventetFejl);
            EXPECT_EQ(en, -1);
        }
    }
    // Nothing to join, or a damaged part: refused, the result unchanged.
    tCodeArr r = Kompiler(navne, QStringLiteral("x"));
    const tCodeArr foer = r;
    EXPECT_FALSE(SammenfoejKoder({}, r));
    const tCodeArr skadet[] = {Kompiler(navne, QStringLiteral("x")), tCodeArr{3, 0x0105}};
    EXPECT_FALSE(SammenfoejKoder(skadet, r));
    EXPECT_EQ(r, foer);
}

// Code of plain arithmetic, run again and again, gives what the usual run of it gives (taken
// through UdregnVaerdierOk), bit for bit and with the same status, at every count of the stack
// around its pages' edges, where its frame lies in the top page or not and its value must go to
// a new page; it leaves CalcErr as it found it.
TEST_F(Evaluator, PlainArithmeticRunAgainIsTheUsualRunAtEveryPlaceOfTheStack)
{
    const char* const cases[] = {
        "x*y", "x*y*n + 1", "x^2*y + y^3*n - 7", "(x+1)*(y-2)/((n+3)*(x-4))", "when(x < y, y-x, x-y)*n",
        "x/z", "x/(y-y)", "x^2*y/z + 1", "n - y*0 + x/y",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const tCodeArr code = Kompiler(navne, QString::fromUtf8(text));
        ASSERT_FALSE(code.IsEmpty());
        for (Word fyld = 0; fyld < 70; ++fyld) {
            tStackArr stack;
            for (Word i = 0; i < fyld; ++i)
                stack.Push(-1);
            navne.Ramme(stack);
            const Word foer = stack.Cnt();
            double usual = -1;
            Integer usualErr = -99;
            UdregnVaerdierOk(code, stack, fyld, std::span<double>(&usual, 1), usualErr);
            // A failing run leaves what it had pushed, the same each time.
            const int vokset = int(stack.Cnt()) - int(foer);
            if (usualErr == 0) {
                ASSERT_EQ(vokset, 0) << fyld;
            }
            for (int gang = 0; gang < 2; ++gang) {
                const int cnt = stack.Cnt();
                CalcErr = 5;
                double v = -1;
                Integer err = -99;
                EXPECT_EQ(UdregnVaerdiOk(code, stack, fyld, v, err), usualErr == 0) << fyld;
                EXPECT_EQ(err, usualErr) << fyld;
                EXPECT_EQ(CalcErr, 5) << fyld;
                if (usualErr == 0) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(usual)) << fyld;
                    EXPECT_EQ(stack.Cnt(), foer) << fyld;
                    EXPECT_TRUE(UdregnKodeOk(code, stack, fyld, err)) << fyld;
                    ASSERT_EQ(stack.Cnt(), foer + 1) << fyld;
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(stack.Pop()), std::bit_cast<std::uint64_t>(usual)) << fyld;
                } else {
                    EXPECT_EQ(int(stack.Cnt()), cnt + vokset) << fyld;
                    EXPECT_FALSE(UdregnKodeOk(code, stack, fyld, err)) << fyld;
                    EXPECT_EQ(err, usualErr) << fyld;
                    EXPECT_EQ(int(stack.Cnt()), cnt + 2 * vokset) << fyld;
                }
                EXPECT_EQ(CalcErr, 5) << fyld;
            }
            CalcErr = 0;
        }
    }
}

// The runs that take code on the stack with one value at once (UdregnKodeOk, UdregnVaerdiOk) and
// on a frame of the caller's own (UdregnRammeOk) give, bit for bit, the value, status, stack and
// CalcErr of the usual run (UdregnVaerdierOk), for code with and without routines, failing ones
// included: with values below the frame, above it (so that the frame lies in a page below the
// top one) and in the last pages of the stack.
TEST_F(Evaluator, EveryRunOfOneValueIsTheUsualRun)
{
    std::vector<tCodeArr> koder;
    for (const char* text : {
             "x*y", "x^2*y + y^3*n - 7", "(x+1)*(y-2)/((n+3)*(x-4))", "x/z", "x*10^300*y*10^300 + n",
             "sin(x)*cos(y) + cos(x)*sin(y)", "sqrt(x^2 + y^2)", "1/sqrt(1-(y/x)^2)", "sqrt(n)", "√n*x",
             "ln(z)*x", "ln(x/y)*n", "exp(800*y)*x", "x^0.5*y - n^y", "x^y + 2^x", "x^1000", "y*x^(-1000)",
             "when(x > y, sqrt(x), ln(n))", "when(x < y, sqrt(x), ln(n))*y", "exp((x-n)^2/(0-2*y^2))/(y*sqrt(6.3))",
             "sqrt(x)*n/z", "3.5", "random(1)*0 + x", "t[x]*y", "c[x]*y - t[n]", "sqrt(c[x]) + c[y]",
         }) {
        koder.push_back(Kompiler(navne, QString::fromUtf8(text)));
        EXPECT_FALSE(koder.back().IsEmpty()) << text;
    }
    // Ends that hand-written code may have: one value at a sub-code's end, which ends the run, and
    // two values or none there.
    koder.push_back(Haand({LavOrd(op_Slot, 0), LavOrd(op_SlutSub, 0), LavOrd(op_Slot, 1)}));
    koder.push_back(Haand({LavOrd(op_Slot, 0), LavOrd(op_Slot, 1), LavOrd(op_SlutSub, 0)}));
    koder.push_back(Haand({LavOrd(op_SlutSub, 0), LavOrd(op_Slot, 1)}));
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // The stack: fyld values below the frame, the frame, over values above it.
    const auto stak = [&](tStackArr& stack, int fyld, int over) {
        for (int i = 0; i < fyld; ++i)
            stack.Push(-1.5 - i);
        navne.Ramme(stack);
        for (int i = 0; i < over; ++i)
            stack.Push(7.25 + i);
    };
    struct tPlads {
        int fyld, over;
    };
    std::vector<tPlads> pladser;
    for (int fyld = 0; fyld < 70; ++fyld)
        for (int over : {0, 1, 24, 25, 26, 40})
            pladser.push_back({fyld, over});
    for (int rest = 1; rest <= 4; ++rest)  // the frame's last slot at index 65535 - rest
        pladser.push_back({0xFFFF - rest - 6, 0});
    const std::vector<double> ramme = navne.RammeVaerdier();
    for (const tCodeArr& code : koder) {
        SCOPED_TRACE(KodeTekst(code).toStdString());
        for (const tPlads& p : pladser) {
            SCOPED_TRACE(testing::Message() << "below " << p.fyld << " above " << p.over);
            const Word base = Word(p.fyld);
            // Each run twice: the first one prepares code not prepared yet, the second one finds
            // the stack as the first left it.
            tStackArr usualStak, vaerdiStak, kodeStak;
            stak(usualStak, p.fyld, p.over);
            stak(vaerdiStak, p.fyld, p.over);
            stak(kodeStak, p.fyld, p.over);
            // The first usual run: its value, status and what it left besides the value.
            double foersteVaerdi = -1;
            Integer foersteErr = -99;
            int vokset = 0;
            for (int gang = 0; gang < 2; ++gang) {
                SCOPED_TRACE(gang);
                const int cnt = usualStak.Cnt();
                double usual = -1;
                Integer usualErr = -99;
                CalcErr = 5;
                const bool usualOk = UdregnVaerdierOk(code, usualStak, base, std::span<double>(&usual, 1), usualErr);
                EXPECT_EQ(CalcErr, 5);
                EXPECT_EQ(usualOk, usualErr == 0);
                if (gang == 0) {
                    foersteVaerdi = usual;
                    foersteErr = usualErr;
                    vokset = int(usualStak.Cnt()) - cnt;
                }
                double v = -1;
                Integer err = -99;
                EXPECT_EQ(UdregnVaerdiOk(code, vaerdiStak, base, v, err), usualOk);
                EXPECT_EQ(err, usualErr);
                EXPECT_EQ(CalcErr, 5);
                EXPECT_EQ(bits(v), bits(usualOk ? usual : -1.0));
                err = -99;
                EXPECT_EQ(UdregnKodeOk(code, kodeStak, base, err), usualOk);
                EXPECT_EQ(err, usualErr);
                EXPECT_EQ(CalcErr, 5);
                if (usualOk) {
                    EXPECT_EQ(bits(kodeStak.Pop()), bits(usual));
                }
                // The stacks hold the same values (a failing run leaves what it pushed).
                ASSERT_EQ(vaerdiStak.Cnt(), usualStak.Cnt());
                ASSERT_EQ(kodeStak.Cnt(), usualStak.Cnt());
                int forskellig = -1;
                for (int i = usualStak.Cnt() - 1; i >= 0 && forskellig < 0; --i) {
                    const std::uint64_t u = bits(usualStak.GetDVal(Word(i)));
                    if (bits(vaerdiStak.GetDVal(Word(i))) != u || bits(kodeStak.GetDVal(Word(i))) != u)
                        forskellig = i;
                }
                EXPECT_EQ(forskellig, -1);
                // And the same pages: the page of the value's place is allocated, or released,
                // as the usual run leaves it.
                int andenSide = -1;
                for (int nr = 0; nr <= 0xFFFF / int(tStackArr::PageSize) && andenSide < 0; ++nr) {
                    const bool u = usualStak.SideP(Word(nr)) != nullptr;
                    if ((vaerdiStak.SideP(Word(nr)) != nullptr) != u || (kodeStak.SideP(Word(nr)) != nullptr) != u)
                        andenSide = nr;
                }
                EXPECT_EQ(andenSide, -1);
                EXPECT_EQ(kodeStak.TopSide(), kodeStak.SideP(Word((kodeStak.Cnt() - 1) / tStackArr::PageSize)));
            }
            // On a frame of the caller's own, code that runs without a stack gives the usual run's
            // value and status; leaving another count than one value, it fails.
            if (p.over == 0 && p.fyld == 0 && KanKoereUdenStak(code)) {
                for (int gang = 0; gang < 2; ++gang) {
                    double v = -1;
                    Integer err = -99;
                    CalcErr = 5;
                    const bool ok = UdregnRammeOk(code, ramme.data(), v, err);
                    EXPECT_EQ(CalcErr, 5);
                    // The value alone, in a register: the same run.
                    const tRammeTal tal = UdregnRammeTal(code, ramme.data());
                    EXPECT_EQ(CalcErr, 5);
                    EXPECT_EQ(tal.ok, ok);
                    if (ok) {
                        EXPECT_EQ(bits(tal.v), bits(v));
                    }
                    if (foersteErr == 0 && vokset != 0) {
                        EXPECT_FALSE(ok);
                        EXPECT_EQ(err, StatusFejl);
                        continue;
                    }
                    EXPECT_EQ(ok, foersteErr == 0);
                    EXPECT_EQ(err, foersteErr);
                    EXPECT_EQ(bits(v), bits(foersteErr == 0 ? foersteVaerdi : -1.0));
                }
            }
            CalcErr = 0;
        }
    }
}

// A function that nests evaluations: called with rest levels left, it calls itself through the
// evaluator (its code igen) one evaluation deeper each time; with none left it runs the code
// under test on its frame (the argument and itself), as UdregnKodeOk and as the usual run.
class tDybFunk : public tDataObjekt {
public:
    tObjSlags GetSlags() const override { return enkell; }
    void CallFunc(tStackArr& stack, Integer& err) override
    {
        const Word base = Word(stack.Cnt() - 1);
        stack.Push(ObjektTilTal(this));
        double v = -1;
        if (rest > 0) {
            --rest;
            if (!UdregnKodeOk(igen, stack, base, err))
                return;
            v = stack.Pop();
        } else {
            naaet = true;
            double usual = -1;
            usualOk = UdregnVaerdierOk(test, stack, base, std::span<double>(&usual, 1), usualErr);
            usualV = usual;
            const Word cnt = stack.Cnt();
            kodeOk = UdregnKodeOk(test, stack, base, kodeErr);
            kodeCnt = stack.Cnt() - cnt;
            kodeV = kodeOk && kodeCnt == 1 ? stack.Pop() : -1;
            v = usual;
        }
        stack.dummyPop(Word(stack.Cnt() - base));
        stack.Push(v);
        err = 0;
    }

    tCodeArr igen, test;
    int rest = 0;
    bool naaet = false, usualOk = false, kodeOk = false;
    Integer usualErr = -99, kodeErr = -99;
    double usualV = 0, kodeV = 0;
    int kodeCnt = 0;
};

// Nested evaluations of code that the thin runs take end, at the limit of nesting, as the usual
// run ends them (StatusForDybt), and run below it.
TEST_F(Evaluator, ThinCodeAtTheLimitOfNestingIsTheUsualRun)
{
    tDybFunk d;
    tTestNavne krp;
    krp.Tal(QStringLiteral("a"), 0);
    krp.Objekt(QStringLiteral("self"), &d, 1);
    d.igen = Kompiler(krp, QStringLiteral("self(a)"));
    ASSERT_FALSE(d.igen.IsEmpty());
    navne.Objekt(QStringLiteral("d"), &d, 1);
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (const char* text : {"a*2 + 1", "sqrt(a)*2", "a/(a-a)", "ln(a-a)", "a*2 + random(1)*0"}) {
        SCOPED_TRACE(text);
        d.test = Kompiler(krp, QString::fromUtf8(text));
        ASSERT_FALSE(d.test.IsEmpty());
        bool lykkedes = false, forDybt = false;
        for (int niveauer = MaxUdregnDybde - 4; niveauer <= MaxUdregnDybde; ++niveauer) {
            SCOPED_TRACE(niveauer);
            d.rest = niveauer;
            d.naaet = false;
            U("d(3)");
            if (!d.naaet)
                continue;
            EXPECT_EQ(d.kodeOk, d.usualOk);
            EXPECT_EQ(d.kodeErr, d.usualErr);
            if (d.usualOk) {
                EXPECT_EQ(d.kodeCnt, 1);
                EXPECT_EQ(bits(d.kodeV), bits(d.usualV));
            }
            lykkedes = lykkedes || d.usualOk;
            forDybt = forDybt || d.usualErr == StatusForDybt;
        }
        // The levels reach the limit from below.
        EXPECT_TRUE(forDybt);
        if (std::string_view(text).find("a-a") == std::string_view::npos) {
            EXPECT_TRUE(lykkedes);
        }
        EXPECT_EQ(AktivUdregning(), nullptr);
    }
}

TEST_F(Evaluator, FrameRunOfSeveralValuesTakesCodeNotPreparedYetAndRefusesOtherCounts)
{
    const std::vector<double> ramme = navne.RammeVaerdier();
    const tCodeArr dele[] = {Kompiler(navne, QStringLiteral("x*y")), Kompiler(navne, QStringLiteral("x/y - 2.5"))};
    std::vector<double> forventet;
    for (const tCodeArr& del : dele) {
        tStackArr stack;
        navne.Ramme(stack);
        double v = 0;
        Integer err = -99;
        ASSERT_TRUE(UdregnVaerdiOk(del, stack, 0, v, err));
        forventet.push_back(v);
    }
    // Its first run prepares the joint code.
    tCodeArr samlet;
    ASSERT_TRUE(SammenfoejKoder(dele, samlet));
    ASSERT_EQ(samlet.Forberedelse(), nullptr);
    std::vector<double> to(2, -1);
    Integer err = -99;
    EXPECT_TRUE(UdregnRammeOk(samlet, ramme.data(), to, err));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(to, forventet);
    // More values wanted than the code leaves: a damaged layout, nothing written.
    std::vector<double> tre(3, -1);
    EXPECT_FALSE(UdregnRammeOk(samlet, ramme.data(), tre, err));
    EXPECT_EQ(err, StatusFejl);
    EXPECT_EQ(tre, std::vector<double>(3, -1));
    // Damaged and empty code, as the other runs report them.
    EXPECT_FALSE(UdregnRammeOk(tCodeArr{3, 0x0105}, ramme.data(), to, err));
    EXPECT_EQ(err, StatusFejl);
    EXPECT_FALSE(UdregnRammeOk(tCodeArr(), ramme.data(), to, err));
    EXPECT_EQ(err, StatusIntetResultat);
    EXPECT_EQ(to, forventet);
}

// The frame run of several values (UdregnRammeOk with as many values as the code leaves at every
// end) gives, bit for bit, the values and the status of the usual run on a stack holding the frame
// (UdregnVaerdierOk), for joint code of plain arithmetic and of routines (which the thin run takes)
// and of code that it does not take (a column element, random numbers, ends with different
// counts); a part that divides by zero, overflows or meets a routine outside its domain fails the
// run with its status and leaves the values as they were. Each run twice (the first prepares the
// code) and with CalcErr set, which stays as it was.
TEST_F(Evaluator, EveryFrameRunOfSeveralValuesIsTheUsualRun)
{
    const auto bits = [](const std::vector<double>& v) {
        std::vector<std::uint64_t> b;
        for (double d : v)
            b.push_back(std::bit_cast<std::uint64_t>(d));
        return b;
    };
    const auto samlet = [&](std::initializer_list<const char*> dele) {
        std::vector<tCodeArr> koder;
        for (const char* d : dele) {
            koder.push_back(Kompiler(navne, QString::fromUtf8(d)));
            EXPECT_FALSE(koder.back().IsEmpty()) << d;
        }
        tCodeArr r;
        EXPECT_TRUE(SammenfoejKoder(koder, r));
        return r;
    };
    const struct {
        tCodeArr code;
        tTynd tynd;  // how the thin run takes it
        int antal;   // the values it leaves
    } tilfaelde[] = {
        {samlet({"y", "-x*n"}), tTynd::Ren, 2},
        {samlet({"x*y", "when(n < 0, -n, n) + 2.5", "x/y - 2.5"}), tTynd::Ren, 3},
        {samlet({"x + 1", "x/z", "y"}), tTynd::Ren, 3},                   // division by zero in the middle
        {samlet({"x*10^300*y*10^300", "n"}), tTynd::Ren, 2},              // overflow in the first
        {samlet({"n", "y - x^2*10^308"}), tTynd::Ren, 2},                  // and in the last
        {samlet({"x", "sqrt(n)"}), tTynd::Ren, 2},                          // the root outside its domain
        {samlet({"when(x > y, y/z, x*y)", "n", "y"}), tTynd::Ren, 3},       // failing on the branch taken
        {samlet({"sin(x)*y", "sqrt(x) + cos(n)", "x^y"}), tTynd::Rutiner, 3},
        {samlet({"y", "ln(n)*x"}), tTynd::Rutiner, 2},                      // a routine that fails
        {samlet({"exp(800*x)", "x"}), tTynd::Rutiner, 2},                   // and overflows
        {samlet({"x^1000", "y^y", "n^y", "x"}), tTynd::Rutiner, 4},
        {samlet({"t[x]*y", "x"}), tTynd::Nej, 2},                           // a column element
        {samlet({"y", "c[16000.4]"}), tTynd::Nej, 2},
        // Two values at a sub-code's end, which ends the run; and ends with two and three values.
        {Haand({LavOrd(op_Slot, 0), LavOrd(op_Slot, 1), LavOrd(op_SlutSub, 0), LavOrd(op_Slot, 2)}), tTynd::Ren, 2},
        {Haand({LavOrd(op_Slot, 0), LavOrd(op_Slot, 1), LavOrd(op_Slot, 3), LavOrd(op_SpringNul, 0),
                LavOrd(op_SlutSub, 0), LavOrd(op_Slot, 2)},
               {JpAdrTilTal({1, 1, 1})}),
         tTynd::Nej, 3},
    };
    const std::vector<double> ramme = navne.RammeVaerdier();
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(KodeTekst(c.code).toStdString());
        ASSERT_TRUE(KanKoereUdenStak(c.code));
        // The usual run and the count of values it leaves.
        tStackArr stack;
        navne.Ramme(stack);
        const int foer = stack.Cnt();
        Integer usualErr = -99;
        ASSERT_TRUE(UdregnKodeOk(c.code, stack, 0, usualErr) || usualErr > 0);
        // A failing run leaves what it pushed: the count its normal end would leave is the parts'.
        const int antal = usualErr == 0 ? int(stack.Cnt()) - foer : c.antal;
        ASSERT_EQ(antal, c.antal);
        std::vector<double> usual(std::size_t(antal), -1);
        for (int i = antal; usualErr == 0 && i > 0; --i)
            usual[std::size_t(i - 1)] = stack.Pop();
        const tCodeArr kopi = c.code;  // prepared anew on its first run
        for (const tCodeArr* k : {&c.code, &kopi}) {
            for (int gang = 0; gang < 2; ++gang) {
                SCOPED_TRACE(gang);
                std::vector<double> v(std::size_t(antal), -1);
                Integer err = -99;
                CalcErr = 5;
                EXPECT_EQ(UdregnRammeOk(*k, ramme.data(), v, err), usualErr == 0);
                EXPECT_EQ(CalcErr, 5);
                CalcErr = 0;
                EXPECT_EQ(err, usualErr);
                EXPECT_EQ(bits(v), bits(usualErr == 0 ? usual : std::vector<double>(std::size_t(antal), -1)));
                // Another count than the code leaves: nowhere for them, nothing written.
                for (const int andet : {antal - 1, antal + 1}) {
                    std::vector<double> w(std::size_t(andet), -1);
                    err = -99;
                    EXPECT_FALSE(UdregnRammeOk(*k, ramme.data(), w, err));
                    EXPECT_EQ(err, usualErr == 0 ? StatusFejl : usualErr);
                    EXPECT_EQ(bits(w), bits(std::vector<double>(std::size_t(andet), -1)));
                }
            }
            ASSERT_NE(k->Forberedelse(), nullptr);
            EXPECT_EQ(k->Forberedelse()->flereTynd, c.tynd);
            EXPECT_EQ(k->Forberedelse()->flereAntal, c.tynd != tTynd::Nej ? antal : 0);
        }
    }
}
namespace {

// A body of two parameters run on the caller's stack as the data objects run one: the two
// arguments on top are replaced by the result, or left with err set.
void KoerKropPaaStakken(const tCodeArr& kode, tStackArr& stack, Integer& err)
{
    const Word base = Word(stack.Cnt() - 2);
    if (!UdregnKodeOk(kode, stack, base, err))
        return;
    const double v = stack.Pop();
    stack.dummyPop(Word(stack.Cnt() - base));
    stack.Push(v);
}

// A function of two parameters (slots 0 and 1) that the evaluator may call without the stack
// (Direkte set): its code runs on a frame of the two arguments. Called through CallFunc it runs
// on the caller's stack, as the data objects run a body.
class tDirekteFunk : public tDataObjekt {
public:
    tObjSlags GetSlags() const override { return enkell; }
    void CallFunc(tStackArr& stack, Integer& err) override
    {
        ++kald;
        KoerKropPaaStakken(kode, stack, err);
    }
    int KaldDirekte(const double* top, int fra, int til, double& v) override
    {
        Integer err = 0;
        if (!Direkte || fra > 2 || til < 2 || !UdregnRammeOk(kode, top - 2, std::span<double>(&v, 1), err))
            return -1;
        ++kald;
        ++direkte;
        return 2;
    }

    tCodeArr kode;
    bool Direkte = true;
    int kald = 0;
    int direkte = 0;
};

// What a run left: its status, value and stack.
struct tKaldUdfald {
    bool ok = false;
    Integer err = -99;
    std::uint64_t vaerdi = 0;
    std::vector<std::uint64_t> stak;
    int kald = 0;

    bool operator==(const tKaldUdfald&) const = default;
};

std::vector<std::uint64_t> StakBits(const tStackArr& stack)
{
    std::vector<std::uint64_t> bits;
    for (Word i = 0; i < stack.Cnt(); ++i)
        bits.push_back(std::bit_cast<std::uint64_t>(stack.GetDVal(i)));
    return bits;
}

}  // namespace

// Calls the evaluator makes itself, on the arguments it holds, give what calls through the stack
// give: values, statuses, the stack left and the number of calls, whether the run starts on the
// stack or on a frame of its own, and whatever the steps after a call need of the values below.
TEST_F(Evaluator, CallsWithoutTheStackAgreeWithCallsThroughIt)
{
    tDirekteFunk f;
    {
        tTestNavne krp;
        krp.Tal(QStringLiteral("a"), 0);
        krp.Tal(QStringLiteral("b"), 0);
        f.kode = Kompiler(krp, QStringLiteral("when(a > b, a - b, (b - a)/a)"));
        ASSERT_FALSE(f.kode.IsEmpty());
    }
    navne.Objekt(QStringLiteral("f"), &f, 2);  // 7
    QString dyb = QStringLiteral("f(x, y)");
    QString dybEfter = QStringLiteral("x");
    for (int i = 0; i < 70; ++i) {
        dyb = QStringLiteral("x+(") + dyb + QLatin1Char(')');
        dybEfter = QStringLiteral("y*(") + dybEfter + QLatin1Char(')');
    }
    // Each with whether it can start on a frame of its own: no more values before the first call
    // than the evaluation holds itself (a column element among them is read on the frame).
    const struct {
        QString text;
        bool egenRamme;
    } tilfaelde[] = {
        {QStringLiteral("f(x, y)"), true},
        {QStringLiteral("x + f(y, n)*f(n, x) - y"), true},
        {QStringLiteral("f(f(x, y), f(y, x)) / f(n, n - 1)"), true},
        {QStringLiteral("when(x > 1, f(x, y), f(y, x)) - n"), true},
        {QStringLiteral("when(x < 1, f(x, y), n) * 2 + f(n, x)"), true},
        {QStringLiteral("f(x, 5) + f(z, 1)"), true},  // the second call divides by zero
        {QStringLiteral("f(t[x], y)"), true},
        {QStringLiteral("f(x, y) + t[x]*f(y, x)"), true},
        {QStringLiteral("f(x, y) - t[x + 2]"), true},  // the row holds no number
        {dyb, false},
        {QStringLiteral("f(x, y) + ") + dybEfter, true},
        {QStringLiteral("f(x, y)*(") + dybEfter + QStringLiteral(") + f(y, x)"), true},
    };
    const auto koer = [&](const tCodeArr& code, bool direkte, bool egenRamme) {
        f.Direkte = direkte;
        f.kald = 0;
        tKaldUdfald u;
        tStackArr stack;
        double v = -1;
        if (egenRamme) {
            const std::vector<double> ramme = navne.RammeVaerdier();
            u.ok = UdregnRammeMedKaldOk(code, ramme.data(), Word(ramme.size()), stack, 0, v, u.err);
        } else {
            navne.Ramme(stack);
            u.ok = UdregnVaerdiOk(code, stack, 0, v, u.err);
        }
        u.vaerdi = std::bit_cast<std::uint64_t>(v);
        u.stak = StakBits(stack);
        u.kald = f.kald;
        return u;
    };
    int direkteKald = 0;
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.text.toStdString());
        const tCodeArr code = Kompiler(navne, c.text);
        ASSERT_FALSE(code.IsEmpty());
        f.direkte = 0;
        const tKaldUdfald stak = koer(code, false, false);
        EXPECT_EQ(koer(code, true, false), stak);
        direkteKald += f.direkte;
        EXPECT_GT(stak.kald, 0);
        // On a frame of its own the frame stays off the stack unless a call needs it there; the
        // caller drops it again.
        EXPECT_EQ(KanKoereMedKald(code), c.egenRamme);
        if (!c.egenRamme)
            continue;
        tKaldUdfald egen = koer(code, true, true);
        tKaldUdfald forventet = stak;
        egen.stak.clear();
        forventet.stak.clear();
        EXPECT_EQ(egen, forventet);
    }
    // Most of those calls were made without the stack.
    EXPECT_GE(direkteKald, 10);

    // A call of more arguments than the run pushed takes the rest from the caller's stack, the
    // general way.
    tStackArr a, b;
    for (tStackArr* s : {&a, &b}) {
        navne.Ramme(*s);
        s->Push(4);
    }
    const tCodeArr haand = Haand({LavOrd(op_Slot, 0), LavOrd(op_Kald, 7)});
    f.Direkte = false;
    EXPECT_EQ(Koer(haand, a, 0), 0);
    f.Direkte = true;
    f.direkte = 0;
    EXPECT_EQ(Koer(haand, b, 0), 0);
    EXPECT_EQ(f.direkte, 0);
    EXPECT_EQ(StakBits(a), StakBits(b));
}

namespace {

// A function of two parameters whose calls the evaluator may run inside its own run (IndreKrop)
// while its switches let it, and which publishes that answer as a form (tIndreKaldForm) when
// Publicer is set; through CallFunc it runs its body on the caller's stack. IndreKrop asks the
// conditions of the run state's side (gIndreKaldTilstand) that the evaluator reads beside the
// form, so the published form and IndreKrop must agree.
class tIndreFunk : public tDataObjekt {
public:
    tObjSlags GetSlags() const override { return enkell; }
    void CallFunc(tStackArr& stack, Integer& err) override
    {
        ++kald;
        KoerKropPaaStakken(kode, stack, err);
    }
    const tCodeArr* IndreKrop(int fra, int til, int& n, const tIndreKaldRegnskab*& r) override
    {
        ++spurgt;
        if (!tilladt || dybde >= MaxUdregnDybde || regnskabNu == nullptr ||
            *regnskabNu->taeller >= regnskabNu->graense || fra > 2 || til < 2)
            return nullptr;
        n = 2;
        r = regnskabNu;
        if (Publicer) {
            form = {&kode, 2};
            mIndreKaldForm = &form;
        }
        return &kode;
    }
    void Tilbagekald() { mIndreKaldForm = nullptr; }

    ~tIndreFunk() override { gIndreKaldTilstand = gemt; }

    tCodeArr kode;
    bool Publicer = false;
    // The run state's side of the calls, which the cases set; as it was before, once the
    // function is gone.
    const tIndreKaldTilstand gemt = gIndreKaldTilstand;
    bool& tilladt = gIndreKaldTilstand.tilladt;
    int& dybde = gIndreKaldTilstand.dybde;
    Cardinal taeller = 0;
    bool retur = true;
    bool fejl = true;
    tIndreKaldRegnskab regnskab{&taeller, &retur, &fejl, 1000};
    const tIndreKaldRegnskab*& regnskabNu = gIndreKaldTilstand.regnskab;
    tIndreKaldForm form;
    int kald = 0;
    int spurgt = 0;
};

// What a run with calls left: its status, value and stack, and the calls' effects.
struct tIndreUdfald {
    bool ok = false;
    Integer err = -99;
    std::uint64_t vaerdi = 0;
    std::vector<std::uint64_t> stak;
    int kald = 0;
    Cardinal taeller = 0;
    bool retur = true;
    bool fejl = true;

    bool operator==(const tIndreUdfald&) const = default;
};

}  // namespace

// A call that the evaluator runs inside its own run from the form the function publishes gives
// what the same call gives when the evaluator asks the function (IndreKrop) and, in value and
// status, what the call through the stack gives: also when a condition of the form fails at the
// start or in the middle of the run (the counter reaching its limit), the body fails (a division
// by zero sends the call through the stack), the body is compiled anew, or an argument is missing.
TEST_F(Evaluator, CallsFromAPublishedFormAgreeWithCallsTheFunctionAnswers)
{
    tIndreFunk f;
    tTestNavne krp;
    krp.Tal(QStringLiteral("a"), 0);
    krp.Tal(QStringLiteral("b"), 0);
    const tCodeArr afstand = Kompiler(krp, QStringLiteral("when(a > b, a - b, (b - a)/a)"));
    const tCodeArr andet = Kompiler(krp, QStringLiteral("a*b + 1"));
    ASSERT_FALSE(afstand.IsEmpty());
    ASSERT_FALSE(andet.IsEmpty());
    navne.Objekt(QStringLiteral("f"), &f, 2);  // 7
    const char* const udtryk[] = {
        "f(x, y)",
        "x + f(y, n)*f(n, x) - y",
        "f(f(x, y), f(y, x)) / f(n, n - 1)",
        "when(x > 1, f(x, y), f(y, x)) - n",
        "f(x, 5) + f(z, 1)",  // the second call divides by zero
        "f(t[x + 2], y) + 1",  // the row holds no number
    };
    // The switches of each case, set before the run.
    const std::function<void(tIndreFunk&)> tilfaelde[] = {
        [](tIndreFunk&) {},
        [](tIndreFunk& g) { g.tilladt = false; },
        [](tIndreFunk& g) { g.dybde = MaxUdregnDybde; },
        [](tIndreFunk& g) { g.dybde = MaxUdregnDybde - 1; },
        [](tIndreFunk& g) { g.regnskabNu = nullptr; },
        [](tIndreFunk& g) { g.taeller = 999; },  // the first call reaches the limit
        [](tIndreFunk& g) { g.taeller = 1000; },
        [&andet](tIndreFunk& g) { g.kode = andet; },  // the words change: no prepared form yet
    };
    const auto koer = [&](const tCodeArr& code, const std::function<void(tIndreFunk&)>& saet, bool publicer) {
        f.kode = afstand;
        f.Tilbagekald();
        f.Publicer = publicer;
        f.tilladt = true;
        f.dybde = 0;
        f.taeller = 0;
        f.regnskabNu = &f.regnskab;
        {
            // A first call publishes the form (when Publicer is set) and prepares the body.
            tStackArr stack;
            const std::vector<double> ramme = navne.RammeVaerdier();
            double v = 0;
            Integer err = 0;
            const tCodeArr foerste = Kompiler(navne, QStringLiteral("f(x, y)"));
            EXPECT_TRUE(UdregnRammeMedKaldOk(foerste, ramme.data(), Word(ramme.size()), stack, 0, v, err));
        }
        EXPECT_EQ(f.IndreKaldForm() != nullptr, publicer);
        f.taeller = 0;
        f.retur = f.fejl = true;
        f.kald = f.spurgt = 0;
        saet(f);
        const Cardinal taeller0 = f.taeller;
        tIndreUdfald u;
        tStackArr stack;
        double v = -1;
        const std::vector<double> ramme = navne.RammeVaerdier();
        u.ok = UdregnRammeMedKaldOk(code, ramme.data(), Word(ramme.size()), stack, 0, v, u.err);
        u.vaerdi = std::bit_cast<std::uint64_t>(v);
        u.stak = StakBits(stack);
        u.kald = f.kald;
        u.taeller = f.taeller - taeller0;
        u.retur = f.retur;
        u.fejl = f.fejl;
        return u;
    };
    int sparet = 0;
    for (const char* t : udtryk) {
        const tCodeArr code = Kompiler(navne, QString::fromUtf8(t));
        ASSERT_FALSE(code.IsEmpty()) << t;
        for (std::size_t i = 0; i < std::size(tilfaelde); ++i) {
            SCOPED_TRACE(std::string(t) + " case " + std::to_string(i));
            const tIndreUdfald spurgt = koer(code, tilfaelde[i], false);
            const int spoergsmaal = f.spurgt;
            const tIndreUdfald publiceret = koer(code, tilfaelde[i], true);
            EXPECT_EQ(publiceret, spurgt);
            sparet += spoergsmaal - f.spurgt;
            // The stack's way, where the function is never asked.
            const tIndreUdfald stak = koer(code, [&](tIndreFunk& g) {
                tilfaelde[i](g);
                g.tilladt = false;
            }, false);
            EXPECT_EQ(publiceret.ok, stak.ok);
            EXPECT_EQ(publiceret.err, stak.err);
            EXPECT_EQ(publiceret.vaerdi, stak.vaerdi);
            EXPECT_EQ(publiceret.kald + int(publiceret.taeller), stak.kald);
        }
    }
    // The published form spared most of the questions.
    EXPECT_GE(sparet, 15);
}

// The test of a when-form on two slots, which the direct form takes as one step, gives what its
// words give: every relation, on equal, ordered and unordered operands, zeros of both signs and
// infinities, in tests nested in one another and beside a jump that lands on their first word.
// The direct run (a frame in one page, and a frame of the caller's own) is compared with the run
// of the words (the frame across two pages of the stack).
TEST_F(Evaluator, ATestOfTwoSlotsInOneStepGivesWhatItsWordsGive)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double tal[] = {0.0, -0.0, 1.5, -2, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    const char* const former[] = {
        "when(a = b, 1, 2)",
        "when(a < b, a - b, b - a)",
        "when(a <= b, 1, 2)*a",
        "when(a <> b, a, 2)",
        "when(a > b, a, when(b >= a, 3, b))",
        "when(a >= b, 1, 2) + when(b > a, 4, 8)",
        "when(when(a < 0, b, a) < b, 1, 2)",
        "when(a > b, 1/a, b/a)",  // a quotient that fails on one branch
    };
    constexpr Word kFyld = 31;  // a in the last place of page 0, b in page 1
    static_assert(kFyld % tStackArr::PageSize == tStackArr::PageSize - 1);
    int eneTrin = 0;
    for (const char* form : former) {
        for (const double a : tal) {
            for (const double b : tal) {
                SCOPED_TRACE(std::string(form) + " a " + std::to_string(a) + " b " + std::to_string(b));
                tTestNavne ab;
                ab.Tal(QStringLiteral("a"), a);
                ab.Tal(QStringLiteral("b"), b);
                const tCodeArr code = Kompiler(ab, QString::fromUtf8(form));
                ASSERT_FALSE(code.IsEmpty());
                tStackArr en, to;
                ab.Ramme(en);
                for (Word i = 0; i < kFyld; ++i)
                    to.Push(-1);
                ab.Ramme(to);
                const Integer errEn = Koer(code, en, 0);
                const Integer errTo = Koer(code, to, kFyld);
                EXPECT_EQ(errEn, errTo);
                ASSERT_EQ(en.Cnt() + kFyld, to.Cnt());
                for (Word i = 0; i < en.Cnt(); ++i)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(en.GetDVal(i)),
                              std::bit_cast<std::uint64_t>(to.GetDVal(Word(i + kFyld))));
                const std::vector<double> ramme = ab.RammeVaerdier();
                double v = -1;
                Integer err = -99;
                EXPECT_EQ(UdregnRammeOk(code, ramme.data(), v, err), errTo == 0);
                EXPECT_EQ(err, errTo);
                if (errTo == 0) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(to.GetDVal(to.Cnt() - 1)));
                }
                // The direct form takes the test as one step (but the test of a computed value).
                const tKodeForberedelse* forb = code.Forberedelse();
                ASSERT_NE(forb, nullptr);
                eneTrin += std::any_of(forb->direkte.begin(), forb->direkte.end(), [](const tTrin& t) {
                    return t.op >= p_SlotSlotEqSpringNul && t.op <= p_SlotSlotGESpringNul;
                });
            }
        }
    }
    EXPECT_EQ(eneTrin, int((std::size(former) - 1) * std::size(tal) * std::size(tal)));
}

// sin and cos of one argument in one piece of code: the first computes both, the second takes
// the value kept when its argument is the same. Every run gives the values and statuses of
// CalcSin and CalcCos, also when the arguments of a pair differ, when the first of a pair lies
// in a branch not taken, when there are more pairs than places to keep their values, and when
// the values kept come from another run or other code.
TEST_F(Evaluator, SinAndCosOfOneArgumentGiveTheFunctionsOwnValues)
{
    using tVenter = std::function<double(double, double)>;
    // The expected values by the guard's own routines, in the order the code runs them.
    const auto s = [](double v) { return CalcSin(v); };
    const auto c = [](double v) { return CalcCos(v); };
    const auto m = [](double a, double b) { return CalcMul(a, b); };
    const auto p = [](double a, double b) { return CalcAdd(a, b); };
    const auto d = [](double a, double b) { return CalcSub(a, b); };
    struct tTrigCase {
        const char* text;
        tVenter venter;
    };
    const tTrigCase cases[] = {
        {"sin(x)*cos(y) + cos(x)*sin(y)", [&](double x, double y) { return p(m(s(x), c(y)), m(c(x), s(y))); }},
        {"x*cos(y)*x*sin(y)", [&](double x, double y) { return m(m(m(x, c(y)), x), s(y)); }},
        {"sin(x*y) - cos(x*y)", [&](double x, double y) { return d(s(m(x, y)), c(m(x, y))); }},
        {"cos(x) + when(y > 0, sin(x), sin(y))", [&](double x, double y) { return p(c(x), y > 0 ? s(x) : s(y)); }},
        {"when(y > 0, sin(x), cos(y)) + cos(x)", [&](double x, double y) { return p(y > 0 ? s(x) : c(y), c(x)); }},
        {"sin(x) + sin(x)*cos(x) - cos(x)", [&](double x, double) { return d(p(s(x), m(s(x), c(x))), c(x)); }},
        {"cos(y)*sin(x) + sin(y)*cos(x)", [&](double x, double y) { return p(m(c(y), s(x)), m(s(y), c(x))); }},
        {"sin(x)*cos(x) + sin(y)*cos(y) + sin(x*y)*cos(x*y) + sin(x+y)*cos(x+y) + sin(y-x)*cos(y-x)",
         [&](double x, double y) {
             const double xy = m(x, y), pl = p(x, y), mi = d(y, x);
             return p(p(p(p(m(s(x), c(x)), m(s(y), c(y))), m(s(xy), c(xy))), m(s(pl), c(pl))), m(s(mi), c(mi)));
         }},
    };
    // Signed zeros (sin keeps the sign), an argument of many turns, the last one of trig's range.
    const double args[] = {0.7, -2.5, 0.0, -0.0, 3.0, 1e5, 0x1p59, -1e17};
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    tTestNavne xy;
    xy.Tal(QStringLiteral("x"), 0);
    xy.Tal(QStringLiteral("y"), 0);
    for (const tTrigCase& tc : cases) {
        SCOPED_TRACE(tc.text);
        const tCodeArr code = Kompiler(xy, QString::fromUtf8(tc.text));
        ASSERT_FALSE(code.IsEmpty());
        // y in the outer loop: a first of a pair in a branch not taken leaves the value kept
        // for the previous x.
        for (double y : args) {
            for (double x : args) {
                SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
                // A product or sum beyond trig's range fails as the function alone fails.
                CalcErr = 0;
                const double venter = tc.venter(x, y);
                const Integer venterErr = CalcErr;
                CalcErr = 0;
                const double ramme[2] = {x, y};
                tStackArr stack;
                stack.Push(x);
                stack.Push(y);
                Integer err = -99;
                const bool ok = UdregnKodeOk(code, stack, 0, err);
                EXPECT_EQ(err, venterErr);
                if (ok) {
                    EXPECT_EQ(bits(stack.Pop()), bits(venter));
                }
                double usual = -1;
                stack.dummyPop(Word(stack.Cnt() - 2));
                EXPECT_EQ(UdregnVaerdierOk(code, stack, 0, std::span<double>(&usual, 1), err), ok);
                EXPECT_EQ(err, venterErr);
                if (ok) {
                    EXPECT_EQ(bits(usual), bits(venter));
                }
                double v = -1;
                EXPECT_EQ(UdregnRammeOk(code, ramme, std::span<double>(&v, 1), err), ok);
                EXPECT_EQ(err, venterErr);
                if (ok) {
                    EXPECT_EQ(bits(v), bits(venter));
                }
                EXPECT_EQ(CalcErr, 0);
            }
        }
        // Arguments beyond trig's range fail as the functions alone fail.
        for (double bad : {0x1p60, -0x1p62}) {
            const double ramme[2] = {bad, bad};
            double v = -1;
            Integer err = -99;
            EXPECT_FALSE(UdregnRammeOk(code, ramme, std::span<double>(&v, 1), err));
            EXPECT_EQ(err, 13);
            EXPECT_EQ(CalcErr, 0);
        }
    }
    // The values kept by one code do not leak into another code's pair of other arguments.
    const tCodeArr a = Kompiler(xy, QStringLiteral("sin(x)*cos(x)"));
    const tCodeArr b = Kompiler(xy, QStringLiteral("sin(y) + cos(y)"));
    const tCodeArr alene = Kompiler(xy, QStringLiteral("cos(y)"));
    const double ramme[2] = {0.3, 1.9};
    double va = 0, vb = 0, vc = 0;
    Integer err = 0;
    ASSERT_TRUE(UdregnRammeOk(a, ramme, std::span<double>(&va, 1), err));
    ASSERT_TRUE(UdregnRammeOk(b, ramme, std::span<double>(&vb, 1), err));
    ASSERT_TRUE(UdregnRammeOk(alene, ramme, std::span<double>(&vc, 1), err));
    EXPECT_EQ(bits(va), bits(s(0.3) * c(0.3)));
    EXPECT_EQ(bits(vb), bits(s(1.9) + c(1.9)));
    EXPECT_EQ(bits(vc), bits(c(1.9)));
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        const double r[2] = {bad, bad};
        EXPECT_FALSE(UdregnRammeOk(a, r, std::span<double>(&va, 1), err));
        EXPECT_EQ(err, 13);
    }
}
