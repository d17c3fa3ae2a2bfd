// A statement chain runs through its prepared form, a flat array of steps in which a plain
// assignment of an expression of program variables does its work without its statement; with
// KLForberedteKaeder cleared every chain runs statement by statement. Every program here runs
// both ways, and both must leave the same variables, columns, texts, shown values, yields and
// value stack, also when what a step took for granted stops holding in the middle of a run.

#include <gtest/gtest.h>

#include "datamodel/tablecolumn.h"
#include "support/expectoutcome.h"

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

// The outcome, the same both ways.
tUdfald ForventSammeBeggeVeje(const char* klar, const char* lokke, const std::function<void(tRunnerTest&)>& klargoer = {})
{
    const tUdfald forberedt = Koer(true, klar, lokke, klargoer);
    const tUdfald enkeltvis = Koer(false, klar, lokke, klargoer);
    EXPECT_TRUE(!forberedt.variable.isEmpty() || forberedt.log.join(' ').contains(QStringLiteral("Kørselsfejl")))
        << forberedt.log.join(' ').toStdString();
    ForventSamme(forberedt, enkeltvis);
    return forberedt;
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

// At yield n the program column navn is given to f.
std::function<void(tRunnerTest&)> SoejleVedSlip(int n, const char* navn, std::function<void(Top_LoekkSjl*)> f)
{
    return [=](tRunnerTest& t) {
        t.Vaert.VedSlip = [&t, n, navn, f] {
            if (Top_LoekkSjl* s = t.Runner->FindKLSjl(QString::fromLatin1(navn)); s != nullptr && t.Vaert.Slip == n)
                f(s);
        };
    };
}

// A column of a column table named navn, holding the rows 0 .. antal - 1 as numbers.
Top_Soejll* TabelSoejle(tRunnerTest& t, const char* navn, int antal)
{
    auto* s = new Top_Soejll;
    s->SetNavn(QString::fromLatin1(navn));
    t.Dok.TilfoejSoejle(s);
    for (int r = 0; r < antal; ++r)
        s->PutTal(Word(r), r + 0.5);
    return s;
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
        {"x := 1\nfor i := 1 to 2000 do\ny := x\nx := x * 10000000000\nnext\nz := i", ""},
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
        // Calls nested past the limit in a step's expression: the overflow it reports.
        {"func g(n) := when(n > 0, g(n - 1) + 1, 0)\ns := 0\nfor i := 1 to 3 do\ns := s + g(300)\nnext\nw := s", ""},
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

// A compound sum (:+ and :-) that its step makes the plain way gives the guarded sum: at the top of
// the range where the plain sum still is a number, where it overflows, for operands of opposite
// signs beyond 2^1023, for zeros of both signs, for a target without a value or holding a text,
// and over the yields of a long loop.
TEST(PreparedChains, CompoundSumsAtTheEdgesOfTheRange)
{
    const char* const programmer[] = {
        "x := 8.9e307\nfor i := 1 to 3 do\nx :+ 8.9e307\ny := x\nnext\nw := i",
        "x := -8.9e307\nfor i := 1 to 3 do\nx :- 8.9e307\ny := x\nnext\nw := i",
        "x := 1.7e308\ny := -1.7e308\nfor i := 1 to 2 do\nx :- 1.7e308\ny :+ 1.7e308\nnext",
        "x := 1.7e308\nfor i := 1 to 2 do\nx :+ -1.0e308\nx :- 1e308\nnext",
        "z := -0\nn := 0\nfor i := 1 to 2 do\nz :+ -0\nn :- 0\nq := 1 / z\nnext",
        "z := 0\nfor i := 1 to 2 do\nz :- 0\nq := 1 / z\nnext",
        "for i := 1 to 3 do\nu :+ i\nnext\nw := 1",
        "s := 0\nt := 0\nfor i := 1 to 3000 do\ns :+ i\nt :- s / 7\nnext",
    };
    for (const char* p : programmer) {
        SCOPED_TRACE(p);
        ForventSammeBeggeVeje(p, "");
    }
    // The target holds a text, or no value, from a yield on.
    const char* const lang = "u := 0\nfor i := 1 to 3000 do\nu :- 1\nnext\nw := 1";
    ForventSammeBeggeVeje(lang, "", VedSlip(2, "u", [](top_Loekk* v) { v->FValPk.SetText(QStringLiteral("tekst")); }));
    ForventSammeBeggeVeje(lang, "", VedSlip(2, "u", [](top_Loekk* v) { v->SetValiditet(va_tom); }));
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

// An assignment to an element of a program column takes a step of its own: the right side, then
// the index, then the store, each as the statement and its target take them.
TEST(PreparedChains, AssignmentsToColumnElements)
{
    const struct {
        const char* klar;
        const char* lokke;
    } programmer[] = {
        // A column growing by a row at every pass and read back, across the yields.
        {"s := 0\nfor i := 1 to 3000 do\nS[i] := i*10\ns := s + S[i]\nnext", ""},
        // The column cleared by a list and written again, shorter each time.
        {"s := 0\nfor j := 1 to 4 do\nS := 0, 0\nfor i := 1 to 3000 / j do\nS[i] := i * j\ns := s + S[i]\nnext\nnext", ""},
        // The last rows: 16000 is written, 16001 is the run error, on its line.
        {"for i := 15995 to 16005 do\nS[i] := i\nnext\nw := 1", ""},
        // A negative index writes row 0; halves round to the even row.
        {"for v := -3 to 4 step 0.5 do\nS[v] := v * 2\nT[v - 0.25] := v\nnext", ""},
        {"v := 2\nwhile v > -3 do\nS[v] := v\nv := v - 1\nendwhile", ""},
        // Index expressions of variables, a fixed index, a fixed index past the rows.
        {"k := 2\nfor i := 1 to 100 do\nS[2*i + k] := i\nS[3] := i\nS[2*i + k] :+ 1\nS[k * k - 1] :* 2\nnext", ""},
        {"for i := 1 to 10 do\nS[i] := i\nS[20000] := 1\nnext", ""},
        // An index without a value, a right side without one, a division by zero, an overflow,
        // an index whose expression fails.
        {"for i := 1 to 5 do\nS[i] := i\nS[k] := 1\nnext", ""},
        {"for i := 1 to 5 do\nS[i] := q\nnext", ""},
        {"for i := 1 to 10 do\nS[i] := 1 / (i - 5)\nnext\nw := 2", ""},
        {"x := 1\nfor i := 1 to 400 do\nx := x * 10000000000\nS[i] := x * 10000000000\nnext", ""},
        {"z := 0\nfor i := 1 to 5 do\nS[i] := i\nS[i * z] := 2\nS[i / z] := 1\nnext", ""},
        // Compound operators on rows holding numbers, and on an empty row.
        {"S := 5, 1, 0, 8\nfor i := 1 to 50 do\nS[1] :* 1.5\nS[0] :+ i\nS[2] :- S[1]\nS[3] :/ 2\nnext", ""},
        {"S[1] := 1\nfor i := 1 to 5 do\nS[i] :+ i\nnext", ""},
        // A column written whole before the loop and read at other rows, a column read before
        // a row of it is written, and one read by a statistic after every pass.
        {"S := 1, 2, 3, 4, 5, 6, 7, 8\nfor i := 1 to 5 do\nS[i] := S[i + 1] * i\nnext", ""},
        {"for i := 1 to 5 do\nS[i] := T[i] + 1\nnext", ""},
        {"S := 1, 2, 3\nfor i := 1 to 3 do\ns := S[i - 1] * S[2.5]\nq := S[i - 2] + S[i]\nnext", ""},
        {"S := 1, 2, 3\nfor i := 1 to 3 do\ns := S[i] + S[i * 8000]\nnext", ""},
        {"n := 0", "n :+ 1\nS[n] := n * n\nm := mean(S)\nT[n] := m"},
        // The bodies of procedures and functions: a program column, a column parameter.
        {"proc p(n)\nS[n] := n * 2\nendproc\nfor i := 1 to 20 do\np(i)\nnext", ""},
        {"proc q(a[], n)\na[n] := n\nendproc\nfor i := 1 to 20 do\nq(T, i)\nT[i + 20] := i\nnext", ""},
        {"func f(x)\n  S[x] := x\n  return x * 2\nendfunc\ns := 0\nfor i := 1 to 30 do\ns := s + f(i)\nnext", ""},
        {"local L[]\nfor i := 1 to 30 do\nL[i] := i\nS[i] := L[i] * 2\nnext", ""},
        // An index of one variable: far past the rows, and in a body that calls itself until the
        // evaluations nest too deep.
        {"k := 100000\nfor i := 1 to 3 do\nS[i] := i\nS[k] := 2\nnext\nw := 1", ""},
        {"func f(x)\n  k := x\n  S[k] := k * 2\n  return f(x + 1)\nendfunc\nr := f(1)\nw := 1", ""},
        {"func f(x)\n  k := x\n  S[k] := k * 2\n  T[k] := S[k] + 1\n  return when(x > 300, x, f(x + 1))\nendfunc\n"
         "r := f(1)",
         ""},
    };
    for (const auto& p : programmer) {
        SCOPED_TRACE(p.klar);
        ForventSammeBeggeVeje(p.klar, p.lokke);
    }
}

// What an element's step took for granted changes at a yield: the column is cleared or starts
// to refer to a table column, its index variable loses its number, a run error is raised.
TEST(PreparedChains, AColumnThatChangesDuringARun)
{
    const char* const program = "k := 1\nfor i := 1 to 5000 do\nS[k] := i\nk := k + 1\nT[i] := S[k - 1] + 1\nnext";
    const std::function<void(tRunnerTest&)> hooks[] = {
        SoejleVedSlip(3, "S", [](Top_LoekkSjl* s) { s->RydAlle(); }),
        SoejleVedSlip(2, "S", [](Top_LoekkSjl* s) { s->setText(4000, QStringLiteral("tekst")); }),
        VedSlip(3, "k", [](top_Loekk* v) { v->SetValiditet(va_tom); }),
        VedSlip(3, "k", [](top_Loekk* v) { v->GemVaerdi(-20); }),
        VedSlip(3, "k", [](top_Loekk* v) { v->FValPk.SetText(QStringLiteral("tekst")); }),
        VedSlip(3, "k", [](top_Loekk*) { SetKLFejl(va_na); }),
        StopVedSlip(3),
        // A table column takes the program column's name: its rows are what S writes from then.
        [](tRunnerTest& t) {
            Top_Soejll* u = TabelSoejle(t, "u", 0);
            t.Vaert.VedSlip = [&t, u] {
                if (t.Vaert.Slip == 2) {
                    Integer select = 0;
                    Word err = 0;
                    u->PutHData(tb_navn, QStringLiteral("S"), select, err);
                }
            };
        },
    };
    for (const auto& hook : hooks)
        ForventSammeBeggeVeje(program, "", hook);
}

// A program column that refers to a table column writes through to it and reads from it; read
// whole, it has a value only while a row of the table column holds a number.
TEST(PreparedChains, AColumnReferringToATableColumn)
{
    const auto tabel = [](tRunnerTest& t) { TabelSoejle(t, "u", 3); };
    ForventSammeBeggeVeje("for i := 1 to 40 do\nu[i] := i * 3\nu[0] :+ 1\ns := u[i] + u[0]\nnext", "", tabel);
    const auto tekster = [](tRunnerTest& t) { TabelSoejle(t, "w", 0)->putText(0, QStringLiteral("a")); };
    const tUdfald uden = ForventSammeBeggeVeje("s := 0\nfor i := 1 to 3 do\ns := s + w[i]\nnext", "", tekster);
    EXPECT_TRUE(uden.log.contains(QStringLiteral("text ") + KLKoerselsFejlTekst(va_na))) << uden.log.join(' ').toStdString();
    const tUdfald med = ForventSammeBeggeVeje("s := 0\nfor i := 1 to 3 do\nw[i] := i\ns := s + w[i]\nnext", "", tekster);
    EXPECT_EQ(med.variable, QStringList({"s 0 6", "i 0 3"}));
}

// The dependants of a column, rows of the value table reading rows of it, show (when a view
// asks them) what the loop program's passes wrote, and while a set-up program writes the rows,
// what it has written by each yield.
TEST(PreparedChains, TheDependantsOfAColumnSeeItsWrites)
{
    const auto koer = [](bool forberedt) {
        const bool foer = KLForberedteKaeder;
        KLForberedteKaeder = forberedt;
        QStringList sete;
        {
            tRunnerTest t;
            t.Tekst(QStringLiteral("n := 0\nS := 0, 0\nfor i := 1 to 1500 do\nS[2] := i\nS[3] := i * i\nnext"),
                    QStringLiteral("n :+ 1\nS[n] := n * n\nS[n + 1] := -n"));
            t.Runner->RunReady();
            tStandInRaekke* a = t.Dok.NyRaekke(QStringLiteral("a"), QStringLiteral("S[2] + S[3]"));
            tStandInRaekke* b = t.Dok.NyRaekke(QStringLiteral("b"), QStringLiteral("S[1] * S[4]"));
            // What a view shows: the value, made anew when the row has been invalidated; else its kind.
            const auto vis = [](tStandInRaekke* r) {
                const tValiditet k = r->Goergyldig(0);
                return k == va_tal ? UdfaldTal(r->Tal()) : QStringLiteral("(%1)").arg(k);
            };
            const auto se = [&] { sete << vis(a) + QLatin1Char(' ') + vis(b); };
            se();
            t.Vaert.VedSlip = se;
            LoopMax = 4;
            t.Runner->RunLoekke();
            se();
            t.Runner->RunReady();
            se();
        }
        KLForberedteKaeder = foer;
        return sete.join(QLatin1Char('|'));
    };
    const QString forberedt = koer(true);
    EXPECT_EQ(forberedt, koer(false));
    EXPECT_EQ(forberedt, QStringLiteral("2251500 (7)|2249999 (7)|2 (7)|13 -3|13 16|13 16|111222 (7)|444223 (7)|"
                                        "1001000 (7)|1780890 (7)|2251500 (7)|2251500 (7)"));
}
