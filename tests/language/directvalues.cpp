// The statements take the numbers of their expressions and hand them to their targets without
// passing them through the value stack; with KLDirekteVaerdier cleared they take the general way
// (the number pushed, popped by the target). Every program here runs both ways, and both must
// leave the same variables, columns, texts, shown values, yields and value stack.

#include <gtest/gtest.h>

#include "support/expectoutcome.h"

#include <functional>

namespace {

tUdfald Koer(bool direkte, const char* klar, const char* lokke,
             const std::function<void(tRunnerTest&)>& klargoer = {})
{
    const bool foer = KLDirekteVaerdier;
    KLDirekteVaerdier = direkte;
    tUdfald u = KoerUdfald(klar, lokke, klargoer);
    KLDirekteVaerdier = foer;
    return u;
}

}  // namespace

TEST(DirectValues, StatementsGiveTheSameResultsWithAndWithoutTheValueStack)
{
    const struct {
        const char* klar;
        const char* lokke;
    } programmer[] = {
        {"s := 0\nfor i := 1 to 2000 do\ns := s + i*i\nnext", ""},
        {"func f(a, b) := when(a > b, a - b, b - a)\ns := 0\nfor i := 1 to 30 do\ns :+ f(i, 7)\nnext", ""},
        {"func g(x)\n  local y\n  y := x * 2\n  y :+ 1\n  return y\nendfunc\nr := g(3)\nq := g(r) / 2", ""},
        {"proc p(a&)\n  a :+ 1\nendproc\nz := 1\np(z)\np(z)", ""},
        {"local i\nk := 0\nfor i := 1 to 4 do k := k + i\nshowvalue i\nshowvalue k", ""},
        {"a := 10\na :- 3\na :/ 2\nb := 3\nb :* 4\nc := a - b", ""},
        {"z := 0\nx := 1 / z\ny := 2", ""},
        {"y := x + 1", ""},
        {"a := 4\nb := 0\na :/ b\na := 9", ""},
        {"a := 1\nb := 2\na, b := b, a\nc, d := a + 1, b * 2", ""},
        {"S[3] := 2\nS[S[3] - 1] := 5\nk := S[1] + S[2]\nS[-3] := 7\nS[2.5] :+ 1", ""},
        {"S[20000] := 1", ""},
        {"x := 5 [0 .. 10]\ny := x * 2\nw := 20 [0 .. 10]\ny := 1", ""},
        {"k := 3\nx := k + 1 [k .. k * 2]\nz := -5 [..]\nq := 2 [1]", ""},
        {"i := 0\nwhile i < 3 do\n  i := i + 1\n  showvalue i\nendwhile\nrepeat\n  i := i * 2\nuntil i >= 40", ""},
        {"n := 0\nfor v := 0 to 1 step 0.1 do n := n + 1\nfor v := 10 to 1 step -4 do n :+ v", ""},
        {"e := 2\nfor v := 1 to e do\n  e := 10\n  showvalue v\nnext\nfor w := 1 to q do showvalue w", ""},
        {"for u := 1 to 6 do\n  case u of when 1, 3: a := u\n  when 4 .. 5: b := u\n  otherwise c := u\n  endcase\nnext", ""},
        {"if 2 > 1 then a := 1 else a := 2\nif 0 then b := 1 else b := 2\nif z then c := 1 else c := 2", ""},
        {"model osc\nx' := v\nv' := -k*x\nendmodel\nk := 4\nx := 1\nv := 0\nt := 0\n"
         "for i := 1 to 20 do\nintegrate osc(t, 0.01)\nt :+ 0.01\nnext",
         ""},
        {"x := 1\nt := 0\nfor i := 1 to 5 do\neuler (t, 0.1) x' := -x\nt :+ 0.1\nnext", ""},
        {"model m\ny' := 1 / (2 - t)\nendmodel\ny := 0\nt := 0\nfor i := 1 to 30 do\nintegrate m(t, 0.1)\nt :+ 0.1\nnext",
         ""},
        {"func h(x)\n  if x > 2 then return x\n  return h(x + 1) * 2\nendfunc\nr := h(0)\ns := h(y)", ""},
        {"S := 1, 2, 3\nm := mean(S)\nfunc f(x) := mean(S) + x\nn := f(2)", ""},
        {"x := 0\nv := 1\ndt := 0.5", "a := -x\nv := v + a*dt\nx := x + v*dt\nshowvalue x"},
        {"x := 0", "x :+ 1\nif x = 2 then y := 1 / 0"},
        // Plain variables given expressions of plain variables: a variable without a value, an
        // overflow in the middle of a loop, a limited variable read and stored, a variable stored
        // through a reference parameter, compound operators, a division by zero at pass 2000, an
        // overflow of a compound product.
        {"s := 0\nfor i := 1 to 5 do\ns := s + i\nt := s * q\nnext", ""},
        {"x := 1\nfor i := 1 to 2000 do\ny := x\nx := x * 1e10\nnext\nz := i", ""},
        {"m := 3 [0 .. 100]\nfor i := 1 to 200 do\nk := m + i\nm := k\nnext", ""},
        {"s := 0\nfor i := 1 to 3000 do\ns :+ i*i\nS[i] := s\nq := s / (i - 2000)\nnext", ""},
        {"s := 1\nfor i := 1 to 1500 do\ns :* 1e3\nr := s\nnext", ""},
        {"proc p(a&)\n  a := a + z\nendproc\nz := 1\nfor i := 1 to 3 do\np(z)\nw := z + i\nnext", ""},
        {"x := 2\ny := x * x\nx := y - x\nw := x / (y - 4)", ""},
    };
    for (const auto& p : programmer) {
        SCOPED_TRACE(p.klar);
        const tUdfald direkte = Koer(true, p.klar, p.lokke);
        const tUdfald stak = Koer(false, p.klar, p.lokke);
        // Every run leaves variables, or a run error that ended it.
        EXPECT_TRUE(!direkte.variable.isEmpty() || direkte.log.join(' ').contains(QStringLiteral("Kørselsfejl")))
            << direkte.log.join(' ').toStdString();
        ForventSamme(direkte, stak);
    }
}

// Expressions reading about as many program variables as a frame of their own holds, and a few
// more, agree with the general way too.
TEST(DirectValues, ExpressionsOfManyVariables)
{
    for (int n : {31, 32, 33, 40}) {
        QString program;
        QString sum = QStringLiteral("s := 0");
        for (int i = 1; i <= n; ++i) {
            program += QStringLiteral("v%1 := %1.5\n").arg(i);
            sum += QStringLiteral(" + v%1").arg(i);
        }
        program += sum + QStringLiteral("\nq := s + w");
        SCOPED_TRACE(n);
        const QByteArray tekst = program.toUtf8();
        ForventSamme(Koer(true, tekst.constData(), ""), Koer(false, tekst.constData(), ""));
    }
}

// A for loop of plain assignments yields where the statements put the yields, also when a
// variable it reads changes at a yield or Stop is clicked in the middle of it.
TEST(DirectValues, YieldsInsideALoopOfAssignments)
{
    const char* const program = "k := 1\ns := 0\nfor i := 1 to 5000 do\ns := s + i*k\nt := s\nnext\nu := i";
    const std::function<void(tRunnerTest&)> hooks[] = {
        OegVedSlip(QStringLiteral("k")),
        StopVedSlip(3),
        // The sum loses its value at the fourth yield: the next pass reads a variable without one.
        [](tRunnerTest& t) {
            t.Vaert.VedSlip = [&t] {
                if (top_Loekk* s = t.Var(QStringLiteral("s")); s != nullptr && t.Vaert.Slip == 4)
                    s->SetValiditet(va_tom);
            };
        },
    };
    for (const auto& hook : hooks) {
        const tUdfald direkte = Koer(true, program, "", hook);
        const tUdfald stak = Koer(false, program, "", hook);
        EXPECT_GE(stak.slip, 4);
        ForventSamme(direkte, stak);
    }
}
