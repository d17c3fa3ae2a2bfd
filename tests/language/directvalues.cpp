// The statements take the numbers of their expressions and hand them to their targets without
// passing them through the value stack; with KLDirekteVaerdier cleared they take the general way
// (the number pushed, popped by the target). Every program here runs both ways, and both must
// leave the same variables, columns, texts, shown values, yields and value stack.

#include <gtest/gtest.h>

#include "support/runnerhost.h"

#include <QStringList>

namespace {

// What a run leaves that anyone can see.
struct tUdfald {
    QStringList variable;  // name, kind and number of every program variable
    QStringList soejler;   // name and rows of every program column
    QStringList log;
    QStringList viste;
    QString markeret;  // the line selected for a run error
    int slip = 0;
    Word stak = 0;
};

QString Tal(double x)
{
    return QString::number(x, 'g', 17);
}

tUdfald Koer(bool direkte, const char* klar, const char* lokke)
{
    const bool foer = KLDirekteVaerdier;
    KLDirekteVaerdier = direkte;
    tUdfald u;
    {
        tRunnerTest t;
        t.Koer(QString::fromUtf8(klar), QString::fromUtf8(lokke), 3);
        for (Word i = 0; i < t.Runner->NumKLs(); ++i) {
            top_Loekk* v = t.Runner->GetKLvar(i);
            if (v != nullptr)
                u.variable << v->GetNavn() + QLatin1Char(' ') + QString::number(v->GetVali()) + QLatin1Char(' ') +
                                  Tal(v->GetVaerdi(0));
        }
        for (Word i = 0; i < t.Runner->NumKlSjl(); ++i) {
            Top_LoekkSjl* s = t.Runner->GetKLSjl(i);
            if (s == nullptr)
                continue;
            QString linje = s->GetNavn();
            for (Integer r = 0; r <= s->SidsteNr() && r < 50; ++r)
                linje += QLatin1Char(' ') + QString::number(s->Goergyldig(Word(r))) + QLatin1Char(':') +
                         Tal(s->GetVaerdi(Word(r)));
            u.soejler << linje;
        }
        u.log = t.Vaert.Log;
        u.viste = t.Vaert.Viste;
        u.markeret = tRunnerTest::Markeret(t.Vaert.Klar) + QLatin1Char('|') + tRunnerTest::Markeret(t.Vaert.Lokke);
        u.slip = t.Vaert.Slip;
        u.stak = KLStak != nullptr ? KLStak->Cnt() : 0;
    }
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
    };
    for (const auto& p : programmer) {
        SCOPED_TRACE(p.klar);
        const tUdfald direkte = Koer(true, p.klar, p.lokke);
        const tUdfald stak = Koer(false, p.klar, p.lokke);
        // Every run leaves variables, or a run error that ended it.
        EXPECT_TRUE(!direkte.variable.isEmpty() || direkte.log.join(' ').contains(QStringLiteral("Kørselsfejl")))
            << direkte.log.join(' ').toStdString();
        EXPECT_EQ(direkte.variable, stak.variable);
        EXPECT_EQ(direkte.soejler, stak.soejler);
        EXPECT_EQ(direkte.log, stak.log);
        EXPECT_EQ(direkte.viste, stak.viste);
        EXPECT_EQ(direkte.markeret, stak.markeret);
        EXPECT_EQ(direkte.slip, stak.slip);
        EXPECT_EQ(direkte.stak, stak.stak);
    }
}
