// The equations of a model whose body holds nothing but equations run as one code at each stage,
// on a frame of their own, and a step holds its stage values back from the variables until it
// ends; with KLSamledeLigninger cleared every equation runs as the statement it is and every
// stage stores its values. Every program here runs both ways, and both must leave the same
// variables, columns, texts, shown values, yields and value stack, also when a yield falls among
// a stage's equations, a variable changes at a yield, or Stop is clicked during a step.

#include <gtest/gtest.h>

#include "support/expectoutcome.h"

#include <QByteArray>

#include <functional>

namespace {

tUdfald Koer(bool samlet, const char* klar, const char* lokke, const std::function<void(tRunnerTest&)>& klargoer)
{
    const bool foer = KLSamledeLigninger;
    KLSamledeLigninger = samlet;
    tUdfald u = KoerUdfald(klar, lokke, klargoer);
    KLSamledeLigninger = foer;
    KLIntMethod = I_RK4;
    return u;
}

// The oscillator of the integration benchmark, with the step count and method given.
const char* const Oscillator = "model osc\nx' := v\nv' := -k*x\nendmodel\nk := 4\nx := 1\nv := 0\nt := 0\n"
                               "for i := 1 to 700 do\nintegrate osc(t, 0.01)\nt :+ 0.01\nnext";

}  // namespace

TEST(JointEquations, ModelsGiveTheSameResultsJointlyAndStatementByStatement)
{
    const struct {
        const char* klar;
        const char* lokke;
    } programmer[] = {
        {Oscillator, ""},
        {"integratemethod := rk2\nmodel osc\nx' := v\nv' := -k*x\nendmodel\nk := 4\nx := 1\nv := 0\nt := 0\n"
         "for i := 1 to 300 do\nintegrate osc(t, 0.01)\nt :+ 0.01\nnext",
         ""},
        {"x := 1\nt := 0\nfor i := 1 to 400 do\neuler (t, 0.1) x' := -x*t\nt :+ 0.1\nnext", ""},
        {"x := 1\nt := 0\nfor i := 1 to 400 do\nrk4 (t, 0.1) x' := sin(t) - x\nt :+ 0.1\nnext", ""},
        // An equation fails when t reaches 2 (in the middle of a stage, after its first equation).
        {"model m\nz' := 1\ny' := 1 / (2 - t)\nendmodel\ny := 0\nz := 0\nt := 0\n"
         "for i := 1 to 30 do\nintegrate m(t, 0.1)\nt :+ 0.1\nnext",
         ""},
        // The equation overflows at the second stage.
        {"model m\ny' := y*10^300\nendmodel\ny := 1\nt := 0\nfor i := 1 to 5 do\nintegrate m(t, 1)\nnext", ""},
        // Several equations that call routines, and one that overflows before the other runs.
        {"model m\na' := cos(t)*b\nb' := -sqrt(abs(a)) + sin(t)\nc' := exp(-c)*a^3\nendmodel\na := 1\nb := 0\n"
         "c := 0\nt := 0\nfor i := 1 to 200 do\nintegrate m(t, 0.01)\nt :+ 0.01\nnext",
         ""},
        {"model m\na' := a*10^300\nb' := b\nendmodel\na := 1\nb := 1\nt := 0\nfor i := 1 to 5 do\nintegrate m(t, 1)\nnext",
         ""},
        // A variable without a value, also one that the code does not read (0*q folds to 0), and
        // the independent variable without one.
        {"model m\ny' := q\nendmodel\ny := 0\nt := 0\nintegrate m(t, 0.1)", ""},
        {"model m\ny' := 0*q + 2\nx' := x\nendmodel\ny := 0\nx := 1\nt := 0\nintegrate m(t, 0.1)", ""},
        {"model m\ny' := t\nendmodel\ny := 0\nintegrate m(s, 0.1)", ""},
        {"model m\ny' := -y\nendmodel\ny := 1\nintegrate m(s, 0.1)\nw := s", ""},
        // A limited variable in the model, and one that only the equations read.
        {"x := 5 [0 .. 10]\nmodel m\nx' := 100\nendmodel\nt := 0\nfor i := 1 to 10 do\nintegrate m(t, 0.01)\nnext", ""},
        {"a := 0.5 [0 .. 1]\nmodel m\nx' := a*x\nendmodel\nx := 1\nt := 0\nfor i := 1 to 10 do\nintegrate m(t, 0.1)\nnext",
         ""},
        // The independent variable is a model variable itself.
        {"model m\nx' := x\nendmodel\nx := 1\nfor i := 1 to 5 do\nintegrate m(x, 0.1)\nnext", ""},
        // Locals as model variables and as the independent variable.
        {"local a, b, s\nmodel m\na' := b\nb' := -a*s\nendmodel\na := 1\nb := 0\ns := 0\n"
         "for i := 1 to 300 do\nintegrate m(s, 0.1)\nnext\nra := a\nrb := b\nrs := s",
         ""},
        // One model integrated over several independent variables in turn: one the equations
        // read, one they do not, one of the model's own variables, and two locals.
        {"model m\nx' := v\nv' := -x + t\nendmodel\nx := 1\nv := 0\nt := 0\ns := 0\n"
         "for i := 1 to 100 do\nintegrate m(t, 0.01)\nintegrate m(x, 0.01)\nintegrate m(s, 0.02)\nt :+ 0.01\nnext",
         ""},
        {"local p, q\nmodel m\ny' := -y\nendmodel\ny := 1\nfor i := 1 to 50 do\nintegrate m(p, 0.1)\n"
         "integrate m(q, 0.1)\nnext\nrp := p\nrq := q",
         ""},
        // More variables than a step keeps on the native stack.
        {"model m\na' := b\nb' := c\nc' := d\nd' := u\nu' := f\nf' := g\ng' := w\nw' := p\np' := q\n"
         "q' := -a - t\nendmodel\na := 1\nb := 0\nc := 0\nd := 0\nu := 0\nf := 0\ng := 0\nw := 0\np := 0\nq := 0\n"
         "t := 0\nfor i := 1 to 150 do\nintegrate m(t, 0.01)\nt :+ 0.01\nnext",
         ""},
        // Two equations for one variable; several in one statement.
        {"model m\ny' := 1\ny' := y + t\nu', w' := w, -u\nendmodel\ny := 0\nu := 1\nw := 0\nt := 0\n"
         "for i := 1 to 200 do\nintegrate m(t, 0.05)\nt :+ 0.05\nnext",
         ""},
        // Bodies that cannot run as one code: a function call, a when form, another statement.
        {"func f(a) := a*a\nmodel m\ny' := -f(y)\nendmodel\ny := 1\nt := 0\nfor i := 1 to 200 do\nintegrate m(t, 0.01)\nnext",
         ""},
        {"model m\ny' := when(y > 0.5, -y, y)\nendmodel\ny := 1\nt := 0\nfor i := 1 to 200 do\nintegrate m(t, 0.01)\nnext",
         ""},
        {"model m\nq := q + 1\ny' := -y\nendmodel\nq := 0\ny := 1\nt := 0\nfor i := 1 to 200 do\nintegrate m(t, 0.01)\nnext",
         ""},
        // A model of a procedure's locals, integrated over one of them, twice over.
        {"proc p(n)\nlocal a, b, s\na := 1\nb := 0\ns := 0\nfor i := 1 to n do\nrk4 (s, 0.1) a', b' := b, -a\n"
         "next\nr := a + b + s\nendproc\np(30)\nq := r\np(40)",
         ""},
        // The loop program integrates the set-up program's model pass after pass.
        {"model osc\nx' := v\nv' := -k*x\nendmodel\nk := 4\nx := 1\nv := 0\nt := 0\nn := 0",
         "for j := 1 to 300 do\nintegrate osc(t, 0.01)\nt :+ 0.01\nnext\nn :+ 1\nX[n] := x"},
    };
    for (const auto& p : programmer) {
        SCOPED_TRACE(p.klar);
        const tUdfald samlet = Koer(true, p.klar, p.lokke, {});
        const tUdfald enkelt = Koer(false, p.klar, p.lokke, {});
        EXPECT_FALSE(samlet.variable.isEmpty());
        ForventSamme(samlet, enkelt);
    }
}

// Where the step's own arithmetic meets the ends of the range, and where a stage cannot run its
// equations, every method gives the same values, errors, lines and counts both ways: the step
// that holds its values back makes its updates with one check of a stage's results, the general
// one through the guarded operations one by one.
TEST(JointEquations, EveryMethodMeetsTheEndsOfTheRangeAsTheGuardedStepDoes)
{
    const char* const modeller[] = {
        // The update overflows: in the only variable, and in the second of two.
        "model m\ny' := 10^300\nendmodel\ny := 1\nt := 0\nfor i := 1 to 3 do\nintegrate m(t, 10^10)\nnext\nw := i",
        "model m\na' := 1\nb' := 10^300\nendmodel\na := 0\nb := 0\nt := 0\nfor i := 1 to 3 do\n"
        "integrate m(t, 10^10)\nnext",
        // Products the guard flushes to 0: h k below the normal range, and zero derivatives.
        "model m\ny' := -y\nendmodel\ny := 10^-160\nt := 0\nfor i := 1 to 3 do\nintegrate m(t, 10^-160)\nnext",
        "model m\nx' := v\nv' := -x\nendmodel\nx := 0\nv := 0\nt := 0\nfor i := 1 to 3 do\nintegrate m(t, 0.5)\nnext",
        // An equation fails at a later stage of a step, after the stages before it held their
        // values back.
        "model m\nz' := 1\ny' := sqrt(1.95 - t)\nendmodel\ny := 0\nz := 0\nt := 0.1\nfor i := 1 to 12 do\n"
        "integrate m(t, 0.2)\nt :+ 0.2\nnext",
        // A routine that fails in the second of two equations at a later stage of a step, and a
        // division by zero in the first of them.
        "model m\nz' := 1\ny' := ln(1.5 - t)\nendmodel\ny := 0\nz := 0\nt := 0.1\nfor i := 1 to 12 do\n"
        "integrate m(t, 0.2)\nt :+ 0.2\nnext",
        "model m\na' := 1/(1 - t)\nb' := 2\nendmodel\na := 0\nb := 0\nt := 0\nfor i := 1 to 8 do\n"
        "integrate m(t, 0.25)\nt :+ 0.25\nnext",
        // Several equations, of very different sizes.
        "model m\na' := b*10^200\nb' := -a*10^-200\nc' := a - c\nendmodel\na := 1\nb := 0\nc := 2\nt := 0\n"
        "for i := 1 to 50 do\nintegrate m(t, 10^-3)\nt :+ 10^-3\nnext",
    };
    for (const char* metode : {"euler", "rk2", "rk4"}) {
        for (const char* model : modeller) {
            const QByteArray program = QByteArray("integratemethod := ") + metode + "\n" + model;
            SCOPED_TRACE(program.constData());
            const tUdfald samlet = Koer(true, program.constData(), "", {});
            const tUdfald enkelt = Koer(false, program.constData(), "", {});
            EXPECT_FALSE(samlet.variable.isEmpty());
            ForventSamme(samlet, enkelt);
        }
    }
}

// What happens at a yield that falls inside an integration step is the same both ways: a
// variable the equations read changes at every yield, or Stop is clicked at the third one.
TEST(JointEquations, YieldsInsideAStepFallWhereTheStatementsPutThem)
{
    const std::function<void(tRunnerTest&)> hooks[] = {OegVedSlip(QStringLiteral("k")), StopVedSlip(3)};
    for (const auto& hook : hooks) {
        const tUdfald samlet = Koer(true, Oscillator, "", hook);
        const tUdfald enkelt = Koer(false, Oscillator, "", hook);
        // 700 steps of 8 equations and 2 other statements pass many yields.
        EXPECT_GE(enkelt.slip, 3);
        ForventSamme(samlet, enkelt);
    }
}

// Stop clicked at a yield that falls at each place in turn among the statements of the loop's
// body: between the equations of one stage or another, so that the equation after the yield does
// not run and the step goes on with the derivative its variable last had, from the stage before
// or the step before, which the steps before held back.
TEST(JointEquations, StopAtAYieldAmongTheEquationsLeavesTheDerivativesOfTheLastRun)
{
    // Twelve statements a pass: the 1001 from one yield to the next move it 5 places on.
    const char* const program = "model osc\nx' := v\nv' := -k*x\nendmodel\nk := 4\nx := 1\nv := 0\nt := 0\n"
                                "for i := 1 to 1500 do\nintegrate osc(t, 0.01)\nt :+ 0.01\nw := x\nnext";
    for (int slip = 1; slip <= 12; ++slip) {
        SCOPED_TRACE(slip);
        const tUdfald samlet = Koer(true, program, "", StopVedSlip(slip));
        const tUdfald enkelt = Koer(false, program, "", StopVedSlip(slip));
        EXPECT_EQ(enkelt.slip, slip + 1);  // and the yield that ends the run
        ForventSamme(samlet, enkelt);
    }
}

// The step size is read straight from its variables when it reads nothing else; with
// KLDirekteVaerdier cleared it is evaluated the general way. Both give the same steps and the
// same errors, for a plain variable, a limited one, one without a value, an expression of two,
// a local and a column element.
TEST(JointEquations, TheStepSizeIsTheSameReadDirectlyOrEvaluated)
{
    const char* const programmer[] = {
        "model m\ny' := -y\nendmodel\ny := 1\nt := 0\ndt := 0.1\nfor i := 1 to 20 do\nintegrate m(t, dt)\nt :+ dt\nnext",
        "model m\ny' := -y\nendmodel\ny := 1\nt := 0\ndt := 0.1 [0 .. 1]\nfor i := 1 to 20 do\nintegrate m(t, dt)\nnext",
        "model m\ny' := -y\nendmodel\ny := 1\nt := 0\nintegrate m(t, h)\nz := 1",
        "model m\ny' := -y\nendmodel\ny := 1\nt := 0\na := 0.05\nb := 2\nfor i := 1 to 20 do\nintegrate m(t, a*b)\nnext",
        "local h\nh := 0.1\nmodel m\ny' := -y\nendmodel\ny := 1\nt := 0\nfor i := 1 to 20 do\nintegrate m(t, h)\nnext",
        "S[1] := 0.1\nmodel m\ny' := -y\nendmodel\ny := 1\nt := 0\nfor i := 1 to 20 do\nintegrate m(t, S[1])\nnext",
        // More variables than the statement reads itself, and a step size that takes the value of a
        // variable without one in the middle of the loop.
        "model m\ny' := -y\nendmodel\ny := 1\nt := 0\na := 0.05\nb := 2\nc := 1\nd := 0\ne := 0\n"
        "for i := 1 to 20 do\nintegrate m(t, a*b/c + d - e)\nnext",
        "model m\ny' := -y\nendmodel\ny := 1\nt := 0\nh := 0.1\nfor i := 1 to 20 do\nintegrate m(t, h)\n"
        "if i = 5 then h := q\nnext",
    };
    for (const char* p : programmer) {
        SCOPED_TRACE(p);
        const bool foer = KLDirekteVaerdier;
        KLDirekteVaerdier = true;
        const tUdfald direkte = KoerUdfald(p, "", {});
        KLDirekteVaerdier = false;
        const tUdfald generelt = KoerUdfald(p, "", {});
        KLDirekteVaerdier = foer;
        EXPECT_FALSE(direkte.variable.isEmpty());
        ForventSamme(direkte, generelt);
    }
}
