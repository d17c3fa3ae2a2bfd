// The registry of what the programs declare, through set-up program texts: the header pre-pass,
// the type letters of parameters and locals, and the lookups that name binding uses.

#include <gtest/gtest.h>

#include "support/runnerhost.h"

namespace {

// Each test puts a program text in the set-up field, lets the real runner prepare it, and reads
// back the status text, the counts and the lookups. GoogleTest builds a new fixture for every
// test, so the members start afresh. The cases of a table inside one test share a single runner,
// though, and rely on each preparation replacing what the program before it registered.
class Registry : public ::testing::Test, public tRunnerTest {};

}  // namespace

TEST_F(Registry, DefinitionsFurtherDownAreKnownToTheStatementsBeforeThem)
{
    // z is set to 0 first, so its 6 can only come from the body of q, which stores 5 + 1 in the
    // program's own z; y is f(2) = 2 * 3.
    Klargoer(QStringLiteral("y := f(2)\nz := 0\nq(5)\nfunc f(x) := x * 3\nproc q(a)\n  z := a + 1\nendproc"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Tal("y"), 6);
    EXPECT_EQ(Tal("z"), 6);
    EXPECT_EQ(Runner->NumFuncs(), 1);
    EXPECT_EQ(Runner->NumProcs(), 1);
    EXPECT_NE(Runner->FindKlFunc(QStringLiteral("f")), nullptr);
    EXPECT_EQ(Runner->FindKlFunc(QStringLiteral("q")), nullptr);  // a procedure is no function
    EXPECT_NE(Runner->FindKlProc(QStringLiteral("q")), nullptr);
}

TEST_F(Registry, ThePrePassReadsHeadersWithTheLexersRules)
{
    // In the last row g stands behind a line comment and does not count, while h counts without a
    // parameter list: 2 in all.
    const struct {
        const char* program;
        Word funktioner;
    } tilfaelde[] = {
        {"func f(x) := x", 1},
        {"{\nfunc f(x) := x\n}\ny := 1", 0},            // hidden in a comment over lines
        {"(* func f(x) := x *)\ny := 1", 0},
        {"// { not a comment\nfunc f(x) := x", 1},     // a brace after a line comment opens nothing
        {"{ one }\nfunc f(x) := x", 1},
        {"s := 1 // func g(x) := x\nfunc f(x) := x\nfunc h := 2", 2},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.program);
        Vaert.Log.clear();
        Tekst(QString::fromUtf8(t.program));
        Runner->RunReady();
        // The second case expects 0 right after the first gave 1, so a registration left over from
        // the program before would show here.
        EXPECT_EQ(Runner->NumFuncs(), t.funktioner);
    }
}

TEST_F(Registry, HeaderAndDefinitionErrors)
{
    // markeret runs from the error position to the end of that line. A repeated f is refused only
    // after its parameter list, hence ":= y"; a return without a value looks for its expression on
    // the next line, hence "endfunc".
    const struct {
        const char* program;
        const char* vist;
        const char* markeret;
    } tilfaelde[] = {
        {"func f(x) := x\nfunc f(y) := y", "syntaks fejl: Fejl i deklaration", ":= y"},
        {"func f(x := x", "syntaks fejl: Fejl i deklaration", ":= x"},
        {"proc (x)\nendproc", "syntaks fejl: Fejl i deklaration", "(x)"},
        {"func f(s[) := 1", "syntaks fejl: Fejl i deklaration", ") := 1"},
        // Not at the start of its line, the header was never registered.
        {"x := 1; func f(x) := x", "syntaks fejl: programfejl", "f(x) := x"},
        {"y := p(1)\nproc p(x)\nendproc", "syntaks fejl: Fejl i udtryk", "p(1)"},  // a procedure as a value
        {"func f(x)\n  return\nendfunc", "syntaks fejl: Fejl i udtryk", "endfunc"},
        {"func f(x)\n  y := x\n", "syntaks fejl: endfunc forventet", "func f(x)"},  // where it begins
        {"proc p(x)\n  y := x\nendfunc", "syntaks fejl: endproc forventet", "proc p(x)"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.program);
        Vaert.Log.clear();
        Klargoer(QString::fromUtf8(t.program));
        EXPECT_EQ(SidsteTekst(), QString::fromUtf8(t.vist));
        EXPECT_EQ(Markeret(Vaert.Klar), QString::fromUtf8(t.markeret));
        EXPECT_EQ(Runner->NumFuncs() + Runner->NumProcs(), 0);  // lists freed and made again
    }
}

TEST_F(Registry, TypeLettersOfParametersAndLocals)
{
    Klargoer(QStringLiteral("local a, b[], c', d&\n"
                            "func f(x, y&, S[], t') := x\n"
                            "func g := 1\n"
                            "proc p(u, v&)\nendproc"));
    ASSERT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    // The names are replaced by type letters: u for a plain parameter, v for "&", s for "[]" and t
    // for "'". An index past the last definition gives an empty string.
    EXPECT_EQ(Runner->GetKlFuncNavnEx(0), QStringLiteral("f(u,v,s,t)"));
    EXPECT_EQ(Runner->GetKlFuncNavnEx(1), QStringLiteral("g"));
    EXPECT_EQ(Runner->GetKlFuncNavnEx(2), QString());
    EXPECT_EQ(Runner->GetKLProcNavnEx(0), QStringLiteral("p(u,v)"));

    const struct {
        const char* navn;
        QChar typ;
        Word nr;
    } lokale[] = {{"a", 'u', 0}, {"b", 's', 1}, {"c", 't', 2}, {"d", 'u', 3}};  // "&" in a local line is a number
    for (const auto& l : lokale) {
        SCOPED_TRACE(l.navn);
        Integer k = 0;
        // 99 is no valid index here, so the 0 expected for a must have been written by the lookup.
        Word nr = 99;
        ASSERT_TRUE(Runner->FindLocTypOk(QString::fromUtf8(l.navn), k, nr));
        // The type comes back as the letter's character code plus 65536: 'u' is 117, which gives
        // 65653.
        EXPECT_EQ(k, Integer(l.typ.unicode()) + 65536);
        EXPECT_EQ(nr, l.nr);
        Word nr2 = 99;
        ASSERT_TRUE(Runner->FindLocalNameok(QString::fromUtf8(l.navn), nr2));
        EXPECT_EQ(nr2, l.nr);
    }
    Word nr = 0;
    EXPECT_FALSE(Runner->FindLocalNameok(QStringLiteral("x"), nr));  // the parameters are gone
    // The count is 0 although the four program-level locals were just found by name.
    EXPECT_EQ(Runner->GetAktNumLocals(), 0);
}

TEST_F(Registry, ADefinitionsNamesHideTheProgramLevelLocals)
{
    // If the body read the local instead of its parameter, y would be 5 * 2 = 10; z shows that the
    // call left the local at 5.
    Klargoer(QStringLiteral("local x\nx := 5\nfunc f(x) := x * 2\ny := f(3)\nz := x"));
    EXPECT_EQ(Tal("y"), 6);
    EXPECT_EQ(Tal("z"), 5);
}

TEST_F(Registry, LocalsOfADefinitionLiveInItsFrame)
{
    Klargoer(QStringLiteral("func f(n)\n  local i, s\n  s := 0\n  for i := 1 to n do s := s + i\n  return s\nendfunc\n"
                            "a := f(4)\nb := f(10)"));
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    // 1 + 2 + 3 + 4 = 10, and the second call sums 1 to 10 from a fresh s.
    EXPECT_EQ(Tal("a"), 10);
    EXPECT_EQ(Tal("b"), 55);
    EXPECT_EQ(Var(QStringLiteral("i")), nullptr);  // no program variable took the local's name
}

TEST_F(Registry, NamesAndLookupsOfProgramVariables)
{
    Klargoer(QStringLiteral("alfa := 1\nbeta := alfa + 1"));
    // Indices follow the order in which the variables are first assigned; the lookups below depend
    // on exactly these two.
    ASSERT_EQ(Runner->NumKLs(), 2);
    EXPECT_EQ(Runner->GetKLNavn(0), QStringLiteral("alfa"));
    EXPECT_EQ(Runner->GetKLNavn(1), QStringLiteral("beta"));
    EXPECT_EQ(Runner->GetKLNavn(2), QString());
    // Index and name must lead to the same object, not merely to equal values.
    EXPECT_EQ(Runner->GetKLvar(1), Runner->FindKL(QStringLiteral("beta")));
    EXPECT_EQ(Runner->FindKL(QStringLiteral("gamma")), nullptr);
    EXPECT_EQ(Runner->NumKlSjl(), 0);
    EXPECT_EQ(Runner->GetKLSjlNavn(0), QString());
}
