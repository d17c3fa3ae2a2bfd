/*
 * Checks the code that symbolic differentiation makes from compiled expressions. The usual path is
 * from text to code words, from these to derivative code through MakeDiffKode, and then either a
 * run at chosen points against the analytic derivative or a comparison of the listed words. The
 * fixture holds the names the expressions use, and their order of registration gives the slot
 * numbers that tests and call-backs rely on. Other slots count as constants unless a call-back
 * object says otherwise. Error numbers are read from UdtrFejlNr right after the failing call.
 */
#include "engine/expr/derivative.h"

#include "engine/expr/codearr.h"
#include "engine/expr/compileerrors.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/functions.h"
#include "engine/expr/vocabulary.h"
#include "engine/text/besked.h"
#include "support/exprnavne.h"
#include "support/qtprint.h"
#include "support/memcolumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The density of the standard normal distribution, which is the derivative of phi. The derivative
// of invphi is one over this density, taken at the invphi value.
double NormTaethed(double x)
{
    return std::exp(-x * x / 2) / std::sqrt(2 * kPi);
}

// A user function: its code runs with its n arguments as frame slots 0 .. n-1, and the result
// replaces them, as a function object does it.
class tFunk : public tDataObjekt {
public:
    tObjSlags GetSlags() const override { return funkk; }
    void CallFunc(tStackArr& stack, Integer& err) override
    {
        // The arguments are already on the stack, so the frame starts antal entries below the top:
        // with 5 entries and 2 arguments, base is 3 and the arguments are slots 0 and 1 of the
        // frame.
        const Word base = Word(stack.Cnt() - antal);
        // On failure err carries the reason and the stack is left as it is, with no result pushed.
        if (!UdregnKodeOk(kode, stack, base, err))
            return;
        // The result lies above the arguments, so it is taken off first; then everything down to
        // base goes and the result is put back where the first argument was.
        const double v = stack.Pop();
        stack.dummyPop(Word(stack.Cnt() - base));
        stack.Push(v);
    }

    // Must equal the number of arguments in the call, since it alone decides where the frame
    // begins.
    int antal = 1;
    tCodeArr kode;
};

// Keeps x in slot 0 and y in slot 1 for every test, so names that a test adds itself start at slot
// 2.
class Derivative : public ::testing::Test {
protected:
    Derivative()
    {
        navne.Tal(QStringLiteral("x"), 0);    // slot 0, the one differentiated by
        navne.Tal(QStringLiteral("y"), 1.7);  // slot 1, another value
    }

    // The derivative of text by slot; empty when it cannot be made (the error is UdtrFejlNr()).
    tCodeArr D(const char* text, Word slot = 0, tDIdHandle* cb = nullptr)
    {
        const tCodeArr code = Kompiler(navne, QString::fromUtf8(text));
        EXPECT_FALSE(code.IsEmpty()) << text << " compile error " << UdtrFejlNr();
        // Used when no call-back is given: the slots other than the one differentiated by are then
        // constants.
        tKonstantDIdHandle konstant;
        tCodeArr d;
        const bool ok = MakeDiffKode(code, slot, cb != nullptr ? *cb : konstant, d);
        // The return value and the code must agree: a failed call leaves no half-made derivative
        // behind.
        EXPECT_EQ(ok, !d.IsEmpty());
        return d;
    }
    QString DTekst(const char* text) { return KodeTekst(D(text)); }

    // code run with x = v; the status goes to status.
    double Ved(const tCodeArr& code, double v, Integer& status)
    {
        // The value must be set before Ramme, which builds the frame the code reads its slots
        // from.
        navne.navne[0].vaerdi = v;
        tStackArr stack;
        navne.Ramme(stack);
        // A number no test expects, so that an evaluation which forgets to write its status is
        // noticed, also when it succeeds.
        status = -99;
        // The 0.0 after a failure is only a filler; the status tells it from a real zero.
        return UdregnKodeOk(code, stack, 0, status) ? stack.Pop() : 0.0;
    }
    // For points where the evaluation must succeed. Tests that expect a failing status use the
    // overload above.
    double Ved(const tCodeArr& code, double v)
    {
        Integer status = 0;
        const double r = Ved(code, v, status);
        EXPECT_EQ(status, 0) << "x = " << v;
        return r;
    }

    tTestNavne navne;
};

struct tAfledtCase {
    const char* text;
    std::function<double(double)> afledt;  // at x, with y = 1.7
    std::vector<double> punkter;
};

// The symbolic derivatives agree with the analytic ones to the last digits.
TEST_F(Derivative, DerivativesAgreeWithTheAnalyticOnes)
{
    // Must be the value the fixture gives slot 1, since the analytic forms use this y and the code
    // reads the slot.
    const double y = 1.7;
    // The points in p include a negative one and lie on both sides of the limits 0, 0.5 and 1 used
    // in the when-forms. Roots of even index, logarithms and broken powers of x need the positive
    // points in pos, and the inverse functions use enhed, which stays inside -1 to 1.
    const std::vector<double> p = {0.3, 0.7, 1.9, -1.3};
    const std::vector<double> pos = {0.3, 0.7, 1.9, 4.2};
    const std::vector<double> enhed = {-0.8, -0.2, 0.35, 0.9};
    // Parts that do not depend on x act as plain factors. With y = 1.7, mod(y*10, 4) is 17 mod 4 =
    // 1 and int(y) is 1, so both products have the derivative 1. The random number is multiplied
    // by 0, so its value cannot disturb the result. A comparison counts as a constant too: x*(x>1)
    // has the derivative 1 or 0, the value of the comparison itself.
    const tAfledtCase cases[] = {
        {"x*y+3", [=](double) { return y; }, p},
        {"x*x*x", [](double x) { return 3 * x * x; }, p},
        {"(x+1)*(x-2)", [](double x) { return 2 * x - 1; }, p},
        {"(2*x+y)*(x^2-x)", [=](double x) { return 2 * (x * x - x) + (2 * x + y) * (2 * x - 1); }, p},
        {"x/(1+x^2)", [](double x) { return (1 - x * x) / std::pow(1 + x * x, 2); }, p},
        {"1/x", [](double x) { return -1 / (x * x); }, p},
        {"y/x", [=](double x) { return -y / (x * x); }, p},
        {"x/y", [=](double) { return 1 / y; }, p},
        {"x^3", [](double x) { return 3 * x * x; }, p},
        {"x^(-2)", [](double x) { return -2 / (x * x * x); }, p},
        {"x²", [](double x) { return 2 * x; }, p},
        {"sqr(x-1)", [](double x) { return 2 * (x - 1); }, p},
        {"x^2.5", [](double x) { return 2.5 * std::pow(x, 1.5); }, pos},
        {"x^y", [=](double x) { return y * std::pow(x, y - 1); }, pos},
        {"y^x", [=](double x) { return std::pow(y, x) * std::log(y); }, p},
        {"2^x", [](double x) { return std::pow(2, x) * std::log(2.0); }, p},
        {"2.5^(x^2)", [](double x) { return std::pow(2.5, x * x) * std::log(2.5) * 2 * x; }, p},
        {"π^x", [](double x) { return std::pow(kPi, x) * std::log(kPi); }, p},
        {"√x", [](double x) { return 0.5 / std::sqrt(x); }, pos},
        {"sqrt(1+x^2)", [](double x) { return x / std::sqrt(1 + x * x); }, p},
        {"³√x", [](double x) { return std::cbrt(x) / (3 * x); }, p},
        {"¹²⁸√x", [](double x) { return std::pow(x, 1.0 / 128) / (128 * x); }, pos},
        {"sin(x)*cos(x)", [](double x) { return std::cos(2 * x); }, p},
        {"sin(2*x)", [](double x) { return 2 * std::cos(2 * x); }, p},
        {"cos(x^2)", [](double x) { return -2 * x * std::sin(x * x); }, p},
        {"tan(x)", [](double x) { return 1 / std::pow(std::cos(x), 2); }, p},
        {"exp(-x^2/2)", [](double x) { return -x * std::exp(-x * x / 2); }, p},
        {"ln(x)", [](double x) { return 1 / x; }, pos},
        {"ln(1+x^2)", [](double x) { return 2 * x / (1 + x * x); }, p},
        {"log(x)", [](double x) { return 1 / (x * std::log(10.0)); }, pos},
        {"abs(x-1)", [](double x) { return x > 1 ? 1.0 : -1.0; }, p},
        {"asin(x)", [](double x) { return 1 / std::sqrt(1 - x * x); }, enhed},
        {"arcsin(x/2)", [](double x) { return 0.5 / std::sqrt(1 - x * x / 4); }, enhed},
        {"acos(x)", [](double x) { return -1 / std::sqrt(1 - x * x); }, enhed},
        {"invcos(x)", [](double x) { return -1 / std::sqrt(1 - x * x); }, enhed},
        {"atan(x)", [](double x) { return 1 / (1 + x * x); }, p},
        {"arctan(3*x)", [](double x) { return 3 / (1 + 9 * x * x); }, p},
        {"phi(x)", [](double x) { return NormTaethed(x); }, p},
        {"phi(x^2)", [](double x) { return 2 * x * NormTaethed(x * x); }, p},
        {"invphi(x/2+0.5)", [](double x) { return 0.5 / NormTaethed(KaldFunk(tf_invphi, x / 2 + 0.5)); }, enhed},
        {"erf(x)", [](double x) { return 2 / std::sqrt(kPi) * std::exp(-x * x); }, p},
        {"erfc(2*x)", [](double x) { return -4 / std::sqrt(kPi) * std::exp(-4 * x * x); }, p},
        {"erf(x^2)", [](double x) { return 4 * x / std::sqrt(kPi) * std::exp(-std::pow(x, 4)); }, p},
        {"-sin(x)+x", [](double x) { return 1 - std::cos(x); }, p},
        {"y-x*3", [](double) { return -3.0; }, p},
        {"when(x>1, x^2, 2*x-1)", [](double x) { return x > 1 ? 2 * x : 2.0; }, p},
        {"when(x<0.5, x, when(x<1, x^2, x^3))",
         [](double x) { return x < 0.5 ? 1 : x < 1 ? 2 * x : 3 * x * x; }, p},
        {"when(x>1, sin(x)*x, exp(x)*x+1)*3",
         [](double x) { return 3 * (x > 1 ? std::cos(x) * x + std::sin(x) : std::exp(x) * (x + 1)); }, p},
        {"x*when(x>0, x, 2)", [](double x) { return x > 0 ? 2 * x : 2.0; }, p},
        {"x*(x>1)", [](double x) { return x > 1 ? 1.0 : 0.0; }, p},
        {"x*((x>0) and (x<1)) + not(x>0)*x^2", [](double x) { return x > 0 && x < 1 ? 1 : x > 0 ? 0 : 2 * x; }, p},
        {"mod(y*10, 4)*x+bico(5, 2)", [](double) { return 1.0; }, p},
        {"x+randnorm(0, 1)*0", [](double) { return 1.0; }, p},
        {"int(y)*x", [](double) { return 1.0; }, p},
        // Searches and integrals that do not depend on x are constants.
        {"x*integrate(t*y, t, 0, 1)", [=](double) { return y / 2; }, p},
        {"zero(t^2-y, t, 0, 5)*x^2", [=](double x) { return std::sqrt(y) * 2 * x; }, p},
    };
    for (const tAfledtCase& c : cases) {
        const tCodeArr d = D(c.text);
        ASSERT_FALSE(d.IsEmpty()) << c.text << " error " << UdtrFejlNr();
        for (double x : c.punkter) {
            const double want = c.afledt(x);
            const double got = Ved(d, x);
            // The tolerance is relative. Where the expected value is 0, as for x*(x>1) at 0.3,
            // only 1e-300 is left, so the result must be practically zero.
            EXPECT_LE(std::fabs(got - want), 1e-12 * std::fabs(want) + 1e-300)
                << c.text << " at " << x << ": " << got << " vs " << want << "\n"
                << KodeTekst(d).toStdString();
        }
    }
}

// (The digamma routine is good to about 1e-10.)
TEST_F(Derivative, GammlnHasTheDigammaFunctionAsItsDerivative)
{
    const double gamma = 0.57721566490153286;  // Euler's constant
    const tCodeArr d = D("gammln(x)");
    // The three values are known in closed form, and the second follows from the first by the rule
    // psi(x+1) = psi(x) + 1/x at x = 1.
    EXPECT_NEAR(Ved(d, 1), -gamma, 1e-10);
    EXPECT_NEAR(Ved(d, 2), 1 - gamma, 1e-10);
    EXPECT_NEAR(Ved(d, 0.5), -gamma - 2 * std::log(2.0), 1e-10);
}

// The shapes of the derivative code: constants are recognised and folded.
TEST_F(Derivative, DerivativeCodeIsCompact)
{
    EXPECT_EQ(DTekst("5"), QStringLiteral("Heltal 0; Slut"));
    EXPECT_EQ(DTekst("x"), QStringLiteral("Heltal 1; Slut"));
    EXPECT_EQ(DTekst("x+5"), QStringLiteral("Heltal 1; Slut"));
    EXPECT_EQ(DTekst("x*3"), QStringLiteral("Heltal 3; Slut"));
    EXPECT_EQ(DTekst("3*x"), QStringLiteral("Heltal 3; Slut"));
    EXPECT_EQ(DTekst("x*x"), QStringLiteral("Slot 0; Slot 0; Add 0; Slut"));
    EXPECT_EQ(DTekst("sin(x)"), QStringLiteral("Slot 0; Funk 3; Slut"));
    // This reads as 2·cos(2·x). A Mul with a number multiplies the top value by it, while Mul 0
    // multiplies the two top values, so the inner factor 2 waits at the bottom until the cosine is
    // ready.
    EXPECT_EQ(DTekst("sin(2*x)"), QStringLiteral("Heltal 2; Slot 0; Mul 2; Funk 3; Mul 0; Slut"));
    EXPECT_EQ(DTekst("x^2"), QStringLiteral("Slot 0; Mul 2; Slut"));
    EXPECT_EQ(DTekst("x^(-1)"), QStringLiteral("Slot 0; Potens -2; Mul -1; Slut"));
    // The factor ln 2 is no whole number, so it goes to the constants listed after the bar and is
    // fetched by Konst 0.
    EXPECT_EQ(DTekst("2^x"), QStringLiteral("Heltal 2; Slot 0; Potens 0; Konst 0; Mul 0; Slut | 0.69314718055994529"));
    EXPECT_EQ(DTekst("int(y)"), QStringLiteral("Heltal 0; Slut"));
    EXPECT_EQ(DTekst("ln(y)"), QStringLiteral("Heltal 0; Slut"));
    EXPECT_EQ(DTekst("asin(x)"), DTekst("invsin(x)"));
    EXPECT_EQ(DTekst("asin(x)"), DTekst("arcsin(x)"));
    // The when-form gets a jump record of its own that fits the new branches.
    EXPECT_EQ(DTekst("when(x>0, x, -x)"),
              QStringLiteral("When 0; Slot 0; Heltal 0; Rel 4; SpringNul 0; Heltal 1; Spring 0; "
                             "Heltal -1; Slut | [4 2 1]"));
    // The record counts the words of the three parts. The condition with its SpringNul takes 4,
    // the first branch with its Spring takes 2, and the else-branch takes 7 here against 1 in the
    // form above.
    EXPECT_EQ(DTekst("when(x>0, 1, x*sin(x))"),
              QStringLiteral("When 0; Slot 0; Heltal 0; Rel 4; SpringNul 0; Heltal 0; Spring 0; "
                             "Slot 0; Funk 4; Slot 0; Funk 3; Slot 0; Mul 0; Add 0; Slut | [4 2 7]"));
}

// A row index is not a value of its own: d/da of a·x + t[a] is x.
TEST_F(Derivative, IndexedLoadsKeepTheStackAligned)
{
    tMemSjlAdgang mem;
    navne.Objekt(QStringLiteral("t"), reinterpret_cast<tDataObjekt*>(mem.AddTal({5, 6})));  // 2
    const Word a = navne.Tal(QStringLiteral("a"), 0);                                        // 3
    // Here a is the variable and x a constant. The elements t[a] and t[a+1] count as constants
    // although their index depends on a, so only a*x contributes and the result is x = 2.5.
    const tCodeArr d = D("a*x + t[a] + x*t[a+1]", a);
    ASSERT_FALSE(d.IsEmpty()) << UdtrFejlNr();
    EXPECT_EQ(Ved(d, 2.5), 2.5);
    EXPECT_FALSE(KodeTekst(d).contains(QStringLiteral("SjlElem")));
}

TEST_F(Derivative, FailuresHaveTheirErrorNumbers)
{
    struct tFejlCase {
        const char* text;
        Word fejl;
    };
    // Error 11 is for a power where base and exponent both depend on x. Error 12 is for a constant
    // base that is zero or negative, since the derivative needs its logarithm. Error 9 covers the
    // functions that have no derivative by the argument holding x, and searches and integrals
    // whose body depends on x.
    const tFejlCase cases[] = {
        {"x^x", 11}, {"(x+1)^sin(x)", 11}, {"(-2)^x", 12}, {"0^x", 12}, {"(-2.5)^x", 12},
        {"int(x)", 9}, {"round(x*2)", 9}, {"fac(x)", 9}, {"mod(x, 2)", 9}, {"mod(2, x)", 9},
        {"bico(5, x)", 9}, {"roundto(x, 2)", 9}, {"randnorm(x, 1)", 9}, {"betai(2, 3, x)", 9},
        {"zero(t^2-x, t, 0, 5)", 9}, {"integrate(t*x, t, 0, 1)", 9},
    };
    for (const tFejlCase& c : cases) {
        EXPECT_TRUE(D(c.text).IsEmpty()) << c.text;
        EXPECT_EQ(UdtrFejlNr(), c.fejl) << c.text;
    }
    EXPECT_EQ(UdtrFejlTekst(11), QStringLiteral("For kompliceret differentiation"));
    EXPECT_EQ(UdtrFejlTekst(12),
              QStringLiteral("Differentiation af eksponentialfunktion med ikke-positivt grundtal"));
    tKonstantDIdHandle konstant;
    // Starts with code in it, to show that a failing call also clears what the caller had there.
    // The first word counts the words up to and including SlutOrd, itself among them: here 3.
    tCodeArr d = tCodeArr{3, 0x0101, SlutOrd, 0, 0};
    EXPECT_FALSE(MakeDiffKode(tCodeArr(), 0, konstant, d));
    EXPECT_TRUE(d.IsEmpty());
}

// A root whose index stays on the stack: index x and radicand y, or both x.
TEST_F(Derivative, RootsWithTheIndexOnTheStack)
{
    // The index is pushed first and the radicand last, and Rod 0 takes both from the stack. With x
    // = 2.5 and y = 1.7 this is 1.7^0.4, and its derivative by x is about -0.105.
    const tCodeArr code{5, LavOrd(op_Slot, 0), LavOrd(op_Slot, 1), LavOrd(op_Rod, 0), SlutOrd, 0, 0};
    tKonstantDIdHandle k;
    tCodeArr d;
    ASSERT_TRUE(MakeDiffKode(code, 0, k, d));
    const double x = 2.5, y = 1.7;
    EXPECT_NEAR(Ved(d, x), -std::pow(y, 1 / x) * std::log(y) / (x * x), 1e-15);
    const tCodeArr beggeX{5, LavOrd(op_Slot, 0), LavOrd(op_Slot, 0), LavOrd(op_Rod, 0), SlutOrd, 0, 0};
    // With x in both places the root is as complicated as x^x and gets the same error.
    EXPECT_FALSE(MakeDiffKode(beggeX, 0, k, d));
    EXPECT_EQ(UdtrFejlNr(), 11);
}

// An op_SpringNul outside a when-form is reported to the user and passed over: the derivative of
// the rest is made.
TEST_F(Derivative, AStrayJumpOnZeroIsReportedAndPassedOver)
{
    QStringList beskeder;
    const BeskedHandler gammel = SetBeskedHandler([&](const QString& s) { beskeder << s; });
    const tCodeArr code{5, LavOrd(op_Slot, 0), LavOrd(op_SpringNul, 0), LavOrd(op_Neg, 0), SlutOrd, 0, 0};
    tKonstantDIdHandle k;
    tCodeArr d;
    const bool ok = MakeDiffKode(code, 0, k, d);
    // The handler writes to a local list, so the old one must be back before the first ASSERT,
    // which leaves the function when it fails.
    SetBeskedHandler(gammel);
    ASSERT_TRUE(ok) << "error " << UdtrFejlNr();
    EXPECT_EQ(beskeder, QStringList{QStringLiteral("Det var en overraskelse! Fejl")});
    // With the jump passed over, the code is just -x.
    EXPECT_DOUBLE_EQ(Ved(d, 1.5), -1);
}

// An omitted else-branch is still no value in the derivative.
TEST_F(Derivative, AnOmittedElseBranchClosesItsForm)
{
    const tCodeArr d = D("when(x>1, x^2)*x");
    ASSERT_FALSE(d.IsEmpty());
    // The form gives x² here, so the product is x³ and the derivative 3·2² = 12.
    EXPECT_DOUBLE_EQ(Ved(d, 2), 12);
    Integer status = 0;
    // For x = 0.5 the condition fails and there is no branch to run. The status is the expected
    // result here, so the overload that demands 0 cannot be used.
    Ved(d, 0.5, status);
    EXPECT_EQ(status, StatusIngenVaerdi);
}

TEST_F(Derivative, MoreThanAHundredPendingValuesIsError7)
{
    QString s;
    // Each x waits for its bracket to close, so 101 values are pending when the innermost x is
    // reached. The expression itself compiles; only the differentiation gives up.
    for (int i = 0; i < 101; ++i)
        s += QStringLiteral("x+(");
    s += QStringLiteral("x") + QString(101, QLatin1Char(')'));
    const tCodeArr code = Kompiler(navne, s);
    ASSERT_FALSE(code.IsEmpty()) << UdtrFejlNr();
    tKonstantDIdHandle konstant;
    tCodeArr d;
    EXPECT_FALSE(MakeDiffKode(code, 0, konstant, d));
    EXPECT_EQ(UdtrFejlNr(), 7);
    EXPECT_EQ(UdtrFejlTekst(7), QStringLiteral("Stakoverløb ved differentiation"));
}

// Copies of operands make the derivative of a long product long: past 65534 words it is error 6.
TEST_F(Derivative, TooLongADerivativeIsError6)
{
    // A product of k factors takes 3k-1 words: k times Slot and Funk, and k-1 Mul. One copy of
    // each shorter product adds up to about 134000 words for 300 factors, but only about 15000 for
    // 100.
    QStringList faktorer(300, QStringLiteral("sin(x)"));
    const tCodeArr code = Kompiler(navne, faktorer.join(QLatin1Char('*')));
    ASSERT_FALSE(code.IsEmpty());
    tKonstantDIdHandle konstant;
    tCodeArr d;
    EXPECT_FALSE(MakeDiffKode(code, 0, konstant, d));
    EXPECT_EQ(UdtrFejlNr(), 6);
    EXPECT_TRUE(d.IsEmpty());
    faktorer.resize(100);
    // The temporary UTF-8 text lives until the end of this statement, which is long enough since D
    // has finished with it by then.
    const tCodeArr d100 = D(faktorer.join(QLatin1Char('*')).toUtf8().constData());
    // The expected value is only about 2.1e-6, so 1e-18 is a relative tolerance of about 5e-13.
    EXPECT_NEAR(Ved(d100, 1.0001), 100 * std::pow(std::sin(1.0001), 99) * std::cos(1.0001), 1e-18);
}

// The call-back answers for the other slots: 0, 1, a slot holding the derivative, or an error.
class tSvar : public tDIdHandle {
public:
    // Notes each slot asked about, also the one that fails. Err is set only on failure, and the 0
    // returned with it is then no answer.
    Word DIdHandle(Word ayvarnr, Word& Err) override
    {
        kald.push_back(ayvarnr);
        if (ayvarnr == fejlSlot) {
            Err = 1;
            return 0;
        }
        return ayvarnr == 1 ? svar : 0;
    }
    Word svar = 0;
    // Matches no slot used here until a test sets it.
    Word fejlSlot = 0xFFFF;
    std::vector<Word> kald;
};

TEST_F(Derivative, OtherSlotsAreAskedThroughTheCallBack)
{
    const Word dy = navne.Tal(QStringLiteral("dy"), 0.25);  // slot 2: dy/dx
    tSvar svar;
    svar.svar = dy;
    const tCodeArr d = D("y^2 + x", 0, &svar);
    ASSERT_FALSE(d.IsEmpty());
    // This is 2·y·dy + 1 = 2·1.7·0.25 + 1 = 1.85.
    EXPECT_DOUBLE_EQ(Ved(d, 3), 2 * 1.7 * 0.25 + 1);
    // Only y was asked about: the slot differentiated by is known to have the derivative 1.
    EXPECT_EQ(svar.kald, std::vector<Word>{1});
    // The answer 1 means the number 1, not slot 1, so y*3 becomes the constant 3.
    svar.svar = 1;
    EXPECT_EQ(KodeTekst(D("y*3", 0, &svar)), QStringLiteral("Heltal 3; Slut"));
    svar.fejlSlot = 1;
    EXPECT_TRUE(D("x+y", 0, &svar).IsEmpty());
    EXPECT_EQ(UdtrFejlNr(), 9);
}

// A user function f(u) = u², with f' in slot 3, and g(u, v) = u·v² with its partial derivatives
// in slots 5 and 6.
class tFunkSvar : public tDIdHandle {
public:
    // For a function, Err on entry is the number of the parameter asked about, from 0. The answer
    // for parameter 0 leaves the number of parameters in Err, 1 for slot 2 and 2 for slot 4, and
    // the return value is the slot of the partial derivative. A return of 0 with Err at 2 says
    // that the first partial derivative is zero, not that the call failed.
    Word DIdHandle(Word ayvarnr, Word& Err) override
    {
        if (ayvarnr == 2 && Err == 0) {
            Err = 1;
            return 3;
        }
        if (ayvarnr == 4) {
            if (Err == 0) {
                Err = 2;
                return ikkeU ? 0 : 5;
            }
            if (Err == 1)
                return 6;
        }
        Err = 0;
        return 0;
    }
    bool ikkeU = false;
};

TEST_F(Derivative, UserFunctionCallsSumTheirPartialDerivatives)
{
    tFunk f, fd, g, gu, gv;
    // The order matters, since tFunkSvar answers with these slot numbers.
    navne.Objekt(QStringLiteral("f"), &f, 1);    // 2
    navne.Objekt(QStringLiteral("fd"), &fd, 1);  // 3
    navne.Objekt(QStringLiteral("g"), &g, 2);    // 4
    navne.Objekt(QStringLiteral("gu"), &gu, 2);  // 5
    navne.Objekt(QStringLiteral("gv"), &gv, 2);  // 6
    tTestNavne krop;
    // The parameters are named in a table of their own, so that u and v become slots 0 and 1,
    // where CallFunc places the arguments.
    krop.Tal(QStringLiteral("u"), 0);
    krop.Tal(QStringLiteral("v"), 0);
    f.kode = Kompiler(krop, QStringLiteral("u^2"));
    fd.kode = Kompiler(krop, QStringLiteral("2*u"));
    g.kode = Kompiler(krop, QStringLiteral("u*v^2"));
    gu.kode = Kompiler(krop, QStringLiteral("v^2"));
    gv.kode = Kompiler(krop, QStringLiteral("2*u*v"));
    g.antal = gu.antal = gv.antal = 2;
    tFunkSvar svar;
    const tCodeArr d1 = D("f(sin(x))", 0, &svar);
    ASSERT_FALSE(d1.IsEmpty()) << UdtrFejlNr();
    EXPECT_NEAR(Ved(d1, 0.6), 2 * std::sin(0.6) * std::cos(0.6), 1e-15);
    const tCodeArr d2 = D("g(x, x^2)+1", 0, &svar);
    ASSERT_FALSE(d2.IsEmpty()) << UdtrFejlNr();
    // With u = x and v = x² the sum is v²·1 + 2uv·2x = x⁴ + 4x⁴.
    EXPECT_NEAR(Ved(d2, 1.3), 5 * std::pow(1.3, 4), 1e-12);
    // A function that does not depend on its first parameter: only the second counts.
    svar.ikkeU = true;
    const tCodeArr d3 = D("g(x, x^2)", 0, &svar);
    EXPECT_NEAR(Ved(d3, 1.3), 4 * std::pow(1.3, 4), 1e-12);
    // Without a call-back a call is taken as a constant, which does not fit its arguments.
    EXPECT_TRUE(D("f(x)").IsEmpty());
    EXPECT_EQ(UdtrFejlNr(), 9);
}

// polval(a, x)' is the derivative polynomial at x, and so on for the higher derivatives.
TEST_F(Derivative, PolynomialValuesHaveThePolynomialsDerivatives)
{
    tMemSjlAdgang mem;
    // The coefficients run from the constant term up: 1 + 3x² + 2x³. The table is passed as an
    // object turned into a number.
    navne.Tal(QStringLiteral("a"), ObjektTilTal(reinterpret_cast<tDataObjekt*>(mem.AddTal({1, 0, 3, 2}))), 's');
    const tCodeArr d = D("polval(a, x)");
    ASSERT_FALSE(d.IsEmpty()) << UdtrFejlNr();
    EXPECT_DOUBLE_EQ(Ved(d, 2), 6 * 2 + 6 * 4);  // 6x + 6x²
    const tCodeArr code = Kompiler(navne, QStringLiteral("polval(a, x^2)"));
    tKonstantDIdHandle k;
    tCodeArr d1, d2;
    ASSERT_TRUE(MakeDiffKode(code, 0, k, d1));
    // The first derivative already contains a call for p', so the second pass has to raise the
    // order of that call once more.
    ASSERT_TRUE(MakeDiffKode(d1, 0, k, d2));
    // p(x²)'' = p''(x²)·4x² + p'(x²)·2 with p' = 6u + 6u², p'' = 6 + 12u.
    const double x = 1.5, u = x * x;
    EXPECT_DOUBLE_EQ(Ved(d2, x), (6 + 12 * u) * 4 * x * x + (6 * u + 6 * u * u) * 2);
}

// A derivative of a derivative is again code the builder reads.
TEST_F(Derivative, DerivativesCanBeDifferentiatedAgain)
{
    const tCodeArr code = Kompiler(navne, QStringLiteral("when(x>0, sin(x)*x^3, erf(x))"));
    tKonstantDIdHandle k;
    tCodeArr d1, d2;
    ASSERT_TRUE(MakeDiffKode(code, 0, k, d1));
    ASSERT_TRUE(MakeDiffKode(d1, 0, k, d2));
    const double x = 0.8;
    // At 0.8 the first branch is tested and at -0.8 the else-branch, so both must have survived
    // two passes with jump records that fit.
    EXPECT_NEAR(Ved(d2, x), -std::sin(x) * x * x * x + 6 * std::cos(x) * x * x + 6 * std::sin(x) * x, 1e-12);
    EXPECT_NEAR(Ved(d2, -x), -4 * -x / std::sqrt(kPi) * std::exp(-x * x), 1e-12);
}

}  // namespace
