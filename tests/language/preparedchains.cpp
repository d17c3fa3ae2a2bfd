// A statement chain runs through its prepared form, a flat array of steps in which a plain
// assignment of an expression of program variables does its work without its statement; with
// KLForberedteKaeder cleared every chain runs statement by statement. Every program here runs
// both ways, and both must leave the same variables, columns, texts, shown values, yields and
// value stack, also when what a step took for granted stops holding in the middle of a run.

#include <gtest/gtest.h>

#include "support/runoutcome.h"

#include <functional>

namespace {

tUdfald Koer(bool forberedt, const char* klar, const char* lokke,
             const std::function<void(tRunnerTest&)>& klargoer = {})
{
    const bool foer = KLForberedteKaeder;
    KLForberedteKaeder = forberedt;
    tUdfald u = KoerUdfald(klar, lokke, klargoer);
    KLForberedteKaeder = foer;
    return u;
}

void ForventSammeBeggeVeje(const char* klar, const char* lokke, const std::function<void(tRunnerTest&)>& klargoer = {})
{
    const tUdfald forberedt = Koer(true, klar, lokke, klargoer);
    const tUdfald enkeltvis = Koer(false, klar, lokke, klargoer);
    EXPECT_TRUE(!forberedt.variable.isEmpty() || forberedt.log.join(' ').contains(QStringLiteral("Kørselsfejl")))
        << forberedt.log.join(' ').toStdString();
    ForventSamme(forberedt, enkeltvis);
}

// At yield n the program variable navn is given to f.
std::function<void(tRunnerTest&)> VedSlip(int n, const char* navn, std::function<void(top_Loekk*)> f)
{
    return [=](tRunnerTest& t) {
        t.Vaert.VedSlip = [&t, n, navn, f] {
            if (top_Loekk* v = t.Var(QString::fromLatin1(navn)); v != nullptr && t.Vaert.Slip == n)
                f(v);
        };
    };
}

}  // namespace

TEST(PreparedChains, ProgramsGiveTheSameResultsWithAndWithoutThePreparedSteps)
{
    const struct {
        const char* klar;
        const char* lokke;
    } programmer[] = {
        {"x := 1\nv := 0\nt := 0\ndt := 0.001", "a := -x\nv := v + a*dt\nx := x + v*dt\nt := t + dt"},
        // Enough statements in a row to yield in the middle of a chain of plain assignments.
        {"x := 1\nfor i := 1 to 700 do\na := x\nb := a + i\nc := b * 2\nd := c - a\nx := d / 3\nnext", ""},
        // Constants, compound operators, and expressions of four variables (a step of its own) and
        // of five (the statement's own work).
        {"s := 1\nfor i := 1 to 100 do\ns :+ i\ns :* 1.01\ns :- 1\ns :/ 1.001\nk := 7\nnext", ""},
        {"a := 1\nb := 2\nc := 3\nd := 4\ne := 5\nq := a + b + c + d\ns := a + b + c + d + e", ""},
        // A variable without a value, a division by zero and an overflow in the middle of a loop:
        // the run error, its line and the statements after it.
        {"s := 0\nfor i := 1 to 5 do\ns := s + i\nt := s * q\nnext\nw := 1", ""},
        {"z := 0\nfor i := 1 to 10 do\ny := i\nw := y / z\nnext\nu := 2", ""},
        {"x := 1\nfor i := 1 to 2000 do\ny := x\nx := x * 1e10\nnext\nz := i", ""},
        // A limited variable read and stored, a variable stored through a reference parameter,
        // the bodies of functions and procedures, and a return in the middle of a body.
        {"m := 3 [0 .. 100]\nfor i := 1 to 200 do\nk := m + i\nm := k\nnext", ""},
        {"proc p(a&)\n  a := a + z\n  w := z\nendproc\nz := 1\nfor i := 1 to 3 do\np(z)\nw := z + i\nnext", ""},
        {"func h(x)\n  if x > 2 then return x\n  return h(x + 1) * 2\nendfunc\nr := h(0)\ns := r + 1", ""},
        {"func g(x)\n  local y\n  y := x * 2\n  y :+ 1\n  return y\nendfunc\nr := g(3)\nq := g(r) / 2", ""},
        // A for loop run again and again as the body of another, a local counter, and a body that
        // calls a function between its assignments across the yields of a long loop.
        {"s := 0\nfor i := 1 to 60 do\nfor j := 1 to i do\ns := s + j\nnext\nt := s - i\nnext", ""},
        {"local k\ns := 0\nfor k := 1 to 500 do\ns := s + k\nq := s / k\nnext\nshowvalue k", ""},
        {"func f(a) := a * 2\ns := 0\nfor i := 1 to 3000 do\ns := s + i\nr := f(s)\nu := r - s\nnext", ""},
        // Assignments of expressions that call (a step of their own): calls made inside the
        // evaluation and calls of bodies that run statements, compound operators, a body that
        // fails at one argument, a variable without a value, more names than a step holds.
        {"func f(a, b) := when(a > b, a - b, b - a)\nfunc g(x)\n  local y\n  y := x * 3\n  return y\nendfunc\n"
         "s := 0\nfor i := 1 to 2500 do\ns := s + f(i, 1200)\nt :+ g(i) - f(s, i)\nnext",
         ""},
        {"func h(x) := 1 / (x - 2)\nr := 0\nfor i := 1 to 4 do\nr := r + h(i)\nnext\nw := r", ""},
        {"func f(a) := a + 1\nr := 0\nfor i := 1 to 3 do\nr := r + f(q)\nnext\nw := 1", ""},
        {"func f(a) := a + 1\na := 1\nb := 2\nc := 3\nd := 4\nr := f(a) + b*c + d\ns := f(a) + b + c + d", ""},
        // The bodies of the control statements.
        {"i := 0\nwhile i < 3 do\n  i := i + 1\n  j := i\nendwhile\nrepeat\n  i := i * 2\n  j := j + i\nuntil i >= 40",
         ""},
        {"for u := 1 to 6 do\n  case u of when 1, 3: a := u\n  when 4 .. 5: b := u\n  otherwise c := u\n  endcase\nnext",
         ""},
        {"x := 0", "x :+ 1\nif x = 2 then\ny := x\nz := 1 / 0\nendif\nw := x"},
        {"n := 0\nupdaterate := 3", "n := n + 1\nm := n * 2"},
    };
    for (const auto& p : programmer) {
        SCOPED_TRACE(p.klar);
        ForventSammeBeggeVeje(p.klar, p.lokke);
    }
}

// What a step took for granted changes at a yield in the middle of a run: a variable it reads
// loses its number or holds a text, its target holds a text, a run error is raised, Stop is
// clicked.
TEST(PreparedChains, AVariableThatChangesItsKindDuringARun)
{
    const char* const program = "k := 1\ns := 0\nfor i := 1 to 5000 do\ns := s + i*k\nt := s\nnext\nu := i";
    const std::function<void(tRunnerTest&)> hooks[] = {
        VedSlip(3, "k", [](top_Loekk* v) { v->SetValiditet(va_tom); }),
        VedSlip(3, "k", [](top_Loekk* v) { v->FValPk.SetText(QStringLiteral("tekst")); }),
        VedSlip(2, "t", [](top_Loekk* v) { v->FValPk.SetText(QStringLiteral("tekst")); }),
        VedSlip(3, "k", [](top_Loekk*) { SetKLFejl(va_na); }),
        OegVedSlip(QStringLiteral("k")),
        StopVedSlip(3),
    };
    for (const auto& hook : hooks)
        ForventSammeBeggeVeje(program, "", hook);
    // The same for an assignment whose expression calls, k its argument.
    const char* const medKald = "func g(x) := x*2\nk := 1\ns := 0\nfor i := 1 to 5000 do\ns := s + g(k)*i\nt := s\nnext\nu := i";
    for (const auto& hook : hooks)
        ForventSammeBeggeVeje(medKald, "", hook);
}
