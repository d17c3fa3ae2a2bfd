// A function whose body is one return of plain arithmetic gives its result inside the calling
// evaluation, on a frame of its own, and an expression that calls runs on a frame of its own until
// a call must run its body; with KLDirekteKald cleared every call runs its body on the value stack.
// Every program here runs both ways, and both must leave the same variables, columns, texts, shown
// values, marked error line, yields and value stack: also when a call fails, nests up to the limit,
// reads program variables that change at a yield, or is stopped at a yield.

#include <gtest/gtest.h>

#include "support/expectoutcome.h"
#include "support/standin_tables.h"

#include "datamodel/userfunction.h"

#include <functional>

namespace {

tUdfald Koer(bool direkte, const QString& klar, const QString& lokke,
             const std::function<void(tRunnerTest&)>& klargoer = {})
{
    const bool foer = KLDirekteKald;
    KLDirekteKald = direkte;
    tUdfald u = KoerUdfald(klar.toUtf8().constData(), lokke.toUtf8().constData(), klargoer);
    KLDirekteKald = foer;
    return u;
}

void ForventSammeBeggeVeje(const QString& klar, const QString& lokke = QString(),
                           const std::function<void(tRunnerTest&)>& klargoer = {})
{
    SCOPED_TRACE(klar.toStdString());
    const tUdfald direkte = Koer(true, klar, lokke, klargoer);
    const tUdfald stak = Koer(false, klar, lokke, klargoer);
    EXPECT_FALSE(direkte.variable.isEmpty()) << direkte.log.join(QLatin1Char(' ')).toStdString();
    ForventSamme(direkte, stak);
}

const char* const Afstand = "func f(a, b) := when(a > b, a - b, b - a)\n";

}  // namespace

TEST(DirectCalls, ProgramsGiveTheSameResultsWithAndWithoutTheStack)
{
    const struct {
        const char* klar;
        const char* lokke;
    } programmer[] = {
        // Many passes: the yields fall on calls again and again.
        {"s := 0\nfor i := 1 to 2500 do\ns := s + f(i, 1200)\nnext", ""},
        {"s := 0\nfor i := 1 to 40 do\ns :+ f(i, 7) * f(7, i) - f(f(i, 3), 2) + when(i > 20, f(i, 1), 0)\nnext", ""},
        // Calls in conditions, loop limits, indexes, shown values and assignments of several.
        {"n := 0\nif f(1, 4) > 2 then n := 1\nfor i := 1 to f(2, 6) do n :+ i\nS[f(2, 5)] := n\nshowvalue f(n, 0)\n"
         "a, b := f(1, 2), f(b, 9)\nwhile f(n, 0) > 3 do n :- 1", ""},
        // Bodies reading program variables, with and without numbers, and other bodies.
        {"k := 3\nfunc g(x) := k*x + 1\nfunc h(x, y) := g(x) - f(y, k)\nr := 0\nfor i := 1 to 30 do\n"
         "k := i / 2\nr :+ g(i) + h(i, 2)\nnext", ""},
        {"func g(x) := q*x\nr := g(2)", ""},
        // Failing bodies: division by zero, overflow, arguments outside the domain.
        {"func g(x) := 1 / x\nr := 0\nfor i := 3 to -3 step -1 do\nr :+ g(i)\nnext", ""},
        {"func g(x, y) := x * y\nr := g(1e200, 1e200)", ""},
        {"func g(x) := ln(x) * 2\nr := g(1) + g(-1)", ""},
        {"func g(x) := sqrt(x)\nr := g(4)\nq := 2 + g(-1)", ""},
        // Nested calls: recursion to the limit and beyond, a body that calls, locals and columns.
        {"func g(n) := when(n > 0, g(n - 1) + f(n, 1), 0)\nr := g(60)\nq := g(400)", ""},
        {"func g(x)\n  local y\n  y := f(x, 2)\n  return y\nendfunc\nr := g(7) + f(g(1), 1)", ""},
        {"S := 1, 2, 3\nfunc m(x) := mean(S) + f(x, 1)\nr := m(5)", ""},
        {"func z(x) := 2\nr := z(1) + z(z(3))", ""},
        // Arguments that hold no value: a variable never given one (a text one gets at a yield
        // in the tests of the prepared chains).
        {"r := f(w, 2) + 1\nq := 3", ""},
        {"r := 0\nfor i := 1 to 4 do\nr :+ f(i, u) * 2\nnext", ""},
        // Calls in a body that fails at one argument, the call statement of a loop around it.
        {"func g(x) := sqrt(x) + f(x, 1)\nr := 0\nfor i := 3 to -1 step -1 do\nr := r + g(i)\nnext", ""},
        // A procedure beside the functions.
        {"proc p(a&)\n  a :+ f(a, 10)\nendproc\nv := 1\np(v)\np(v)", ""},
        // The loop program calls what the set-up program defined.
        {"x := 0", "x :+ f(x, 2)\nshowvalue x"},
    };
    for (const auto& p : programmer)
        ForventSammeBeggeVeje(QString::fromUtf8(Afstand) + QString::fromUtf8(p.klar), QString::fromUtf8(p.lokke));
}

// Calls nested about as deep as the evaluator allows, each level calling a function that may be
// called the direct way, before or after the nested call: the depth at which the limit is met is
// the same both ways.
TEST(DirectCalls, TheNestingLimitFallsWhereTheStackPutsIt)
{
    for (const char* krop : {"f(n, 1) + g(n - 1)", "g(n - 1) + f(n, 1)"})
        for (int n = 230; n <= 252; ++n)
            ForventSammeBeggeVeje(QString::fromUtf8(Afstand) +
                                  QStringLiteral("func g(n) := when(n > 0, %1, 0)\nr := g(%2)").arg(QString::fromUtf8(krop)).arg(n));
}

// Formulas of the document call the functions of the programs outside any run: a value row and
// a table column, on values of their own, each both ways, the calls counted alike.
TEST(DirectCalls, FormulasOfTheTablesCallTheProgramsFunctionsAlike)
{
    const auto koer = [](bool direkte) {
        const bool foer = KLDirekteKald;
        KLDirekteKald = direkte;
        tRunnerTest t;
        t.Klargoer(QString::fromUtf8(Afstand) + QStringLiteral("func g(x) := 1/(x - 3) + f(x, 2)\nk := 2"));
        NySoejle<Top_Soejll>(t.Dok, QStringLiteral("x"), {"1", "2", "3", "4", "abc", "", "7"});
        Top_Soejll* y = NySoejle<Top_Soejll>(t.Dok, QStringLiteral("y"));
        Integer select = 0;
        Word err = 0;
        y->PutHData(tb_udtryk, QStringLiteral("f(x, 3) * g(x) + f(f(x, 1), x)"), select, err);
        Top_enkell* r = NyVaerdiRaekke(t.Dok, QStringLiteral("r"), QStringLiteral("f(2.5, 7) + g(k)"));
        QStringList udfald;
        for (Word i = 0; i < 8; ++i) {
            tValiditet kind = va_tom;
            double v = 0;
            udfald << (y->GetTalOk(i, kind, v) ? UdfaldTal(v) : QString::number(kind));
        }
        tValiditet kind = va_tom;
        double v = 0;
        udfald << (r->GetTalOk(kind, v) ? UdfaldTal(v) : QString::number(kind));
        udfald << QString::number(KLTaeller);
        NulstilTaeller();  // the next run starts counting afresh either way
        KLDirekteKald = foer;
        return udfald;
    };
    const QStringList direkte = koer(true);
    EXPECT_EQ(direkte, koer(false));
    EXPECT_EQ(direkte.first(), UdfaldTal(2 * (1 / (1.0 - 3) + 1) + 1));
}

// A yield that falls on a call: a variable the body reads changes at every yield, or Stop is
// clicked at the second one.
TEST(DirectCalls, YieldsBetweenCallsFallWhereTheStatementsPutThem)
{
    const char* const program = "k := 1\nfunc g(x) := k*x\ns := 0\nfor i := 1 to 5000 do\ns :+ g(i) + f(i, 9)\nnext";
    const std::function<void(tRunnerTest&)> hooks[] = {OegVedSlip(QStringLiteral("k")), StopVedSlip(2)};
    for (const auto& hook : hooks) {
        const QString klar = QString::fromUtf8(Afstand) + QString::fromUtf8(program);
        const tUdfald direkte = Koer(true, klar, QString(), hook);
        const tUdfald stak = Koer(false, klar, QString(), hook);
        EXPECT_GE(stak.slip, 2);
        ForventSamme(direkte, stak);
    }
}

// The programs run again after their text changed, in one runner: each run defines the function
// anew, and its calls give what the new definition gives, both ways, whether the body, what it
// reads or its kind changed.
TEST(DirectCalls, ACallFollowsTheDefinitionOfTheLatestRun)
{
    const char* const programmer[] = {
        "func g(x) := x + 1\nr := g(2) + g(3)",
        "func g(x) := x * 10\nr := g(2) + g(3)",
        "k := 3\nfunc g(x) := k*x\nr := g(2) + g(3)",
        "k := 5\nfunc g(x) := k*x + x\nr := g(2) + g(3)",
        "func g(x)\n  local y\n  y := x - 1\n  return y\nendfunc\nr := g(2) + g(3)",
        "func g(x) := 1 / (x - 2)\nr := g(2) + g(3)",
        "func g(x, y) := x - y\nr := g(2, 5) + g(3, 1)",
        "func g(x) := x + 1\nr := g(2) + g(3)",
    };
    const auto koer = [&](bool direkte) {
        const bool foer = KLDirekteKald;
        KLDirekteKald = direkte;
        tRunnerTest t;
        QStringList udfald;
        for (const char* p : programmer) {
            t.Koer(QString::fromUtf8(p), QString());
            udfald << UdfaldTal(t.Tal(QStringLiteral("r"))) + QLatin1Char(' ') + QString::number(t.Fejl());
        }
        KLDirekteKald = foer;
        return udfald;
    };
    QStringList direkte = koer(true);
    EXPECT_EQ(direkte, koer(false));
    EXPECT_EQ(direkte.removeDuplicates(), 1);  // only the first and the last definition agree
}
