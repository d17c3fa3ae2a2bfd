// Models of differential equations and their integration, through program texts: the three
// methods, the inline forms, the default method, the independent variable left where it was,
// models of locals, shared variables, the failures of a step, and the parser's messages for
// models, integration and single values.

#include "support/assigntest.h"

#include "language/runstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The runner, and the default integration method put back afterwards (it lasts for the process).
class tKoersel : public tAssignTest {
public:
    ~tKoersel() { KLIntMethod = I_RK4; }
    // Klargør; true when the set-up program parsed and ran without a run error.
    bool Klar(const QString& program)
    {
        Klargoer(program);
        return Runner->Ready();
    }
};

// y' := e from y = y0 and t = t0 by one step of the method (a keyword, or "" for the default).
struct tEtTrin {
    QString metode;
    QString ligning;
    double y0, t0, dt;
    double y;
};

QString ModelProgram(const tEtTrin& c)
{
    QString p = QStringLiteral("model m\n%1\nendmodel\ny := %2\nt := %3\n").arg(c.ligning).arg(c.y0).arg(c.t0);
    if (!c.metode.isEmpty())
        p += QStringLiteral("integratemethod := %1\n").arg(c.metode);
    return p + QStringLiteral("integrate m(t, %1)\n").arg(c.dt);
}

TEST(Models, OneStepOfEachMethod)
{
    const tEtTrin tilfaelde[] = {
        {"euler", "y' := y", 1, 0, 0.1, 1.1},
        {"rk2", "y' := y", 1, 0, 0.1, 1.105},
        {"rk4", "y' := y", 1, 0, 0.1, 1 + 0.1 / 6 * (1 + 2 * 1.05 + 2 * 1.0525 + 1.10525)},
        {"", "y' := y", 1, 0, 0.1, 1 + 0.1 / 6 * (1 + 2 * 1.05 + 2 * 1.0525 + 1.10525)},
        {"euler", "y' := 1", 0, 0, 0.1, 0.1},
        {"rk2", "y' := 1", 0, 0, 0.1, 0.1},
        {"rk4", "y' := 1", 0, 0, 0.1, 0.1},
        // The stage times: y' := t from t = 0 by a step of 1.
        {"euler", "y' := t", 0, 0, 1, 0},
        {"rk2", "y' := t", 0, 0, 1, 0.5},
        {"rk4", "y' := t", 0, 0, 1, 0.5},
        {"rk4", "y' := 3 t^2", 0, 1, 1, 7},  // exact for a cubic: 2³ - 1³
    };
    for (const tEtTrin& c : tilfaelde) {
        tKoersel k;
        ASSERT_TRUE(k.Klar(ModelProgram(c))) << c.metode.toStdString() << " " << c.ligning.toStdString();
        EXPECT_NEAR(k.Tal("y"), c.y, 1e-14) << c.metode.toStdString() << " " << c.ligning.toStdString();
        // The program advances t itself.
        EXPECT_EQ(k.Tal("t"), c.t0) << c.metode.toStdString();
    }
    // Runge-Kutta of fourth order lands within its local error of e^0.1, the exact solution,
    // but not on it: a method that solved y' = y exactly would not be the one asked for.
    tKoersel k;
    ASSERT_TRUE(k.Klar(ModelProgram({"rk4", "y' := y", 1, 0, 0.1, 0})));
    EXPECT_NEAR(k.Tal("y"), std::exp(0.1), 1e-7);
    EXPECT_GT(std::fabs(k.Tal("y") - std::exp(0.1)), 1e-8);
}

TEST(Models, InlineModelsNameTheirMethod)
{
    struct tTilfaelde {
        QString stm;
        double y;
    };
    const tTilfaelde tilfaelde[] = {
        {"euler(t, 0.1) y' := y", 1.1},
        {"rk2(t, 0.1) y' := y", 1.105},
        {"RK4(t, 0.1) y' := y", 1.10517083333},
    };
    for (const tTilfaelde& c : tilfaelde) {
        tKoersel k;
        // The default method does not apply to an inline model.
        ASSERT_TRUE(k.Klar("y := 1\nt := 0\nintegratemethod := euler\n" + c.stm)) << c.stm.toStdString();
        EXPECT_NEAR(k.Tal("y"), c.y, 1e-11) << c.stm.toStdString();
        EXPECT_EQ(k.Tal("t"), 0);
    }
}

TEST(Models, TheDefaultMethodLastsIntoLaterRuns)
{
    tKoersel k;
    ASSERT_TRUE(k.Klar("integratemethod := rk2"));
    EXPECT_EQ(KLIntMethod, I_RK2);
    // A new program that names no method.
    ASSERT_TRUE(k.Klar("model m\ny' := y\nendmodel\ny := 1\nt := 0\nintegrate m(t, 0.1)"));
    EXPECT_NEAR(k.Tal("y"), 1.105, 1e-14);
}

// Free fall: x' := v, v' := -g. Runge-Kutta and the midpoint method have no truncation error
// for a constant acceleration, so every pass of the loop lands on the closed form; Euler does
// not. The loop program keeps each pass's values in the columns T, X and V.
TEST(Models, FreeFallInTheLoopProgramPassAfterPass)
{
    const QString klar = "model fald\nx' := v\nv' := -g\nendmodel\ng := 9.82\nx := 100\nv := 3\nt := 0\n"
                         "dt := 0.1\nn := 0\nintegratemethod := ";
    const QString lokke = "integrate fald(t, dt)\nt :+ dt\nn :+ 1\nT[n] := t\nX[n] := x\nV[n] := v";
    for (const char* metode : {"rk4", "rk2", "euler"}) {
        tKoersel k;
        k.Koer(klar + metode, lokke, 40);
        ASSERT_EQ(k.Tal("n"), 40) << metode;
        double stoersteFejl = 0;
        for (Word pas = 1; pas <= 40; ++pas) {
            const double t = k.Raekke("T", pas);
            EXPECT_NEAR(t, pas * 0.1, 1e-12) << metode << " pass " << pas;
            EXPECT_NEAR(k.Raekke("V", pas), 3 - 9.82 * t, 1e-12) << metode << " pass " << pas;
            stoersteFejl = std::max(stoersteFejl, std::abs(k.Raekke("X", pas) - (100 + 3 * t - 9.82 / 2 * t * t)));
        }
        if (QByteArray(metode) == "euler")
            EXPECT_GT(stoersteFejl, 0.1);
        else
            EXPECT_LT(stoersteFejl, 1e-12) << metode;
    }
}

// The models are made anew with every parse of the set-up program, also after a parse that
// failed, and the loop program integrates the set-up program's models.
TEST(Models, ModelsLastAsLongAsTheSetUpProgram)
{
    const QString klar = "model m\ny' := y\nendmodel\ny := 1\nt := 0\nintegratemethod := euler\nintegrate m(t, 0.1)";
    tKoersel k;
    for (int gang = 0; gang < 2; ++gang) {
        ASSERT_TRUE(k.Klar(klar)) << gang;
        EXPECT_NEAR(k.Tal("y"), 1.1, 1e-15);
    }
    EXPECT_FALSE(k.Klar(klar + "\nq := )"));
    EXPECT_EQ(k.VistFejl(), KLE_FejlUdtr);
    ASSERT_TRUE(k.Klar(klar));
    k.Koer(klar, "integrate m(t, 0.1)", 2);
    EXPECT_NEAR(k.Tal("y"), 1.1 * 1.1 * 1.1, 1e-14);
    EXPECT_EQ(k.Runner->LoekkOpdNr(), 2);
}

TEST(Models, ModelsOfLocalsAndOfProgramVariablesAgree)
{
    tKoersel medLokale;
    ASSERT_TRUE(medLokale.Klar("local a, b, s\nmodel m\na' := b\nb' := -a\nendmodel\na := 1\nb := 0\n"
                                   "s := 0\nfor i := 1 to 10 do\nintegrate m(s, 0.1)\nnext\nra := a\nrb := b\nrs := s"));
    tKoersel medVariable;
    ASSERT_TRUE(medVariable.Klar("model m\na' := b\nb' := -a\nendmodel\na := 1\nb := 0\ns := 0\n"
                                     "for i := 1 to 10 do\nintegrate m(s, 0.1)\nnext"));
    EXPECT_EQ(medLokale.Tal("ra"), medVariable.Tal("a"));
    EXPECT_EQ(medLokale.Tal("rb"), medVariable.Tal("b"));
    EXPECT_EQ(medLokale.Tal("rs"), 0);
    EXPECT_NEAR(medVariable.Tal("a"), std::cos(1.0), 1e-6);
    EXPECT_NEAR(medVariable.Tal("b"), -std::sin(1.0), 1e-6);
}

TEST(Models, EquationsForTheSameVariableShareItsNode)
{
    struct tTilfaelde {
        QString model;
        double y1, y2;
    };
    const tTilfaelde tilfaelde[] = {
        {"y1' := 1\ny1' := 2", 0.2, 0},   // the later derivative wins
        {"y1', y2' := 1, 2", 0.1, 0.2},   // several in one statement
        {"y1', y1' := 1, 2", 0.1, 0},     // stored last to first: the first wins
        {"y2' := y1\ny1' := 1\nq := 7", 0.1, 0},  // other statements may stand between
    };
    for (const tTilfaelde& c : tilfaelde) {
        tKoersel k;
        ASSERT_TRUE(k.Klar("model m\n" + c.model + "\nendmodel\ny1 := 0\ny2 := 0\nt := 0\n"
                               "integratemethod := euler\nintegrate m(t, 0.1)")) << c.model.toStdString();
        EXPECT_NEAR(k.Tal("y1"), c.y1, 1e-15) << c.model.toStdString();
        EXPECT_NEAR(k.Tal("y2"), c.y2, 1e-15) << c.model.toStdString();
    }
}

TEST(Models, AModelOfManyVariables)
{
    // y_i' := i y_{i-1} with y_0 = 1 fixed, from 0: exactly y_i = t^i. One step of Runge-Kutta
    // has its four stages, so it reaches degree four and leaves the higher ones at 0.
    QString model = "model m\n";
    QString start;
    for (int i = 1; i <= 12; ++i) {
        model += QStringLiteral("y%1' := %1 y%2\n").arg(i).arg(i - 1);
        start += QStringLiteral("y%1 := 0\n").arg(i);
    }
    tKoersel k;
    ASSERT_TRUE(k.Klar(model + "endmodel\ny0 := 1\n" + start + "t := 0\nintegrate m(t, 1)"));
    const double rk4[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 12; ++i)
        EXPECT_NEAR(k.Tal(QStringLiteral("y%1").arg(i)), rk4[i - 1], 1e-15) << i;
}

TEST(Models, FailuresOfAStep)
{
    struct tTilfaelde {
        const char* navn;
        QString program;
        tValiditet kode;
        Integer linje;  // of the failing statement
        double y, t;    // afterwards
    };
    const tTilfaelde tilfaelde[] = {
        // A step that fails to evaluate: nothing else happens.
        {"step", "model m\ny' := 1\nendmodel\ny := 2\nt := 1\nintegrate m(t, q)", va_tom, 5, 2, 1},
        // An equation that fails ends the step at that stage, keeping the values of the stages
        // before it; t goes back.
        {"equation", "model m\ny' := y / (t - 1.5)\nendmodel\ny := 2\nt := 1\nintegrate m(t, 1)", va_outRange, 1, 0, 1},
        // An overflow in the update ends the step without storing it; t stays at the stage.
        {"overflow", "model m\ny' := t * 10^290\nendmodel\ny := 2\nt := 0\nintegrate m(t, 10^10)", va_overflow, 5, 2, 5e9},
    };
    for (const tTilfaelde& c : tilfaelde) {
        tKoersel k;
        EXPECT_FALSE(k.Klar(c.program)) << c.navn;
        EXPECT_TRUE(KLFejl) << c.navn;
        EXPECT_EQ(KLFejlKode, c.kode) << c.navn;
        EXPECT_EQ(KLFejlLinje, c.linje) << c.navn;
        EXPECT_EQ(k.SidsteTekst(), KLKoerselsFejlTekst(c.kode)) << c.navn;
        top_Loekk* y = k.Var("y");
        top_Loekk* t = k.Var("t");
        ASSERT_NE(y, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(y->GetVaerdi(0), c.y) << c.navn;
        EXPECT_EQ(t->GetVaerdi(0), c.t) << c.navn;
    }
}

// Every message of the parsers of models, integration and single values, with the line it marks.
TEST(Models, ParserMessages)
{
    const QString m = "model m\ny' := 1\nendmodel\n";
    QString mange = "model m\n";
    for (int i = 1; i <= 31; ++i)
        mange += QStringLiteral("y%1'%2").arg(i).arg(i < 31 ? ", " : " := 1\nendmodel");
    struct tTilfaelde {
        QString klar, lokke;
        tKlE_nr fejl;
        int linje;
    };
    const tTilfaelde tilfaelde[] = {
        {"", m, KLE_syntax, 0},                                        // a model in the loop program
        {"func f(x)\nmodel m\ny' := 1\nendmodel\nreturn 1\nendfunc", "", KLE_syntax, 1},
        {"model a\nmodel b\ny' := 1\nendmodel\nendmodel", "", KLE_syntax, 1},
        {"model 5\ny' := 1\nendmodel", "", Kle_varNavn, 0},
        {m + "model m\ny' := 2\nendmodel", "", KLe_DblDef, 3},       // marked at the name, not the line after
        {"model m\nq := 1\nendmodel", "", kle_nodifs, 0},           // found past "endmodel": at "model"
        {"model m\ny' := 1\n", "", kle_endmodel, 0},              // not closed: at "model"
        {"model m\ny' := 1\nendif", "", kle_endmodel, 0},
        {"model m\ny1', y2' := 1\nendmodel", "", KLE_Antal, 1},     // found at "endmodel": the equation's line
        {mange, "", kle_formange, 1},
        {"model m\ny' :+ 1\nendmodel", "", KLE_KolEq, 1},
        {"model m\ny1', 5' := 1, 2\nendmodel", "", Kle_varNavn, 1},
        {"model m\ny1', y2 := 1, 2\nendmodel", "", KLE_syntax, 1},
        {"model m\ny' := )\nendmodel", "", KLE_FejlUdtr, 1},
        {"local S[]\nmodel m\nS' := 1\nendmodel", "", KLE_KLVar, 2},
        {"integrate m(t, 1)", "", kle_modelnavn, 0},                   // no model at all
        {m + "integrate n(t, 1)", "", kle_modelnavn, 3},
        {m, "integrate 5", Kle_varNavn, 0},
        {m + "integrate m t", "", kle_lp, 3},
        {m + "integrate m(5, 1)", "", Kle_varNavn, 3},
        {"local S[]\n" + m + "integrate m(S, 1)", "", KLE_KLVar, 4},
        {m + "integrate m(t 1)", "", kle_komma, 3},
        {m + "integrate m(t, )", "", KLE_FejlUdtr, 3},
        {m + "integrate m(t, 1", "", kle_rp, 3},            // at the end of the text
        {"integratemethod := midpoint", "", Kle_intMeth, 0},
        {"integratemethod :+ rk2", "", KLE_KolEq, 0},
        {"integratemethod rk2", "", KLE_KolEq, 0},
        {"model m\nrk4(t, 1) y' := 1\nendmodel", "", KLE_syntax, 1},
        {"euler t", "", kle_lp, 0},
        {"rk2(t 1) y' := 1", "", kle_komma, 0},
        {"rk4(t, 1) 5", "", kle_nodifs, 0},
        {"rk4(t, 1) x := 1", "", kle_nodifs, 0},
        {"rk4(t, 1)", "", kle_nodifs, 0},
        {"rk4(t, 1) y' := (", "", KLE_FejlUdtr, 0},
        {m + "if 1 then integrate m(t, 1)", "", KLE_syntax, 3},
        {"if 1 then integratemethod := rk2", "", KLE_syntax, 0},
        {"if 1 then rk4(t, 1) y' := 1", "", KLE_syntax, 0},
        {"singlevalue x", "", kle_lp, 0},
        {"singlevalue(5, 1)", "", Kle_varNavn, 0},
        {"singlevalue(x 5)", "", kle_param, 0},
        {"singlevalue(x, )", "", KLE_FejlUdtr, 0},
        {"singlevalue(x, 5", "", kle_rp, 0},
        {"x := 1\nsinglevalue(x, 5)", "", kle_EV, 1},
    };
    for (const tTilfaelde& c : tilfaelde) {
        tKoersel k;
        k.Koer(c.klar, c.lokke, 1);
        const std::string hvad = QString(c.klar + " | " + c.lokke).replace(QLatin1Char('\n'), QLatin1Char('/')).toStdString();
        EXPECT_EQ(k.VistFejl(), c.fejl) << hvad;
        const tStandInProgramTekst& felt = c.lokke.isEmpty() ? k.Vaert.Klar : k.Vaert.Lokke;
        EXPECT_EQ(felt.MarkLinje, c.linje) << hvad;
        EXPECT_FALSE(k.Runner->LoekkParsed()) << hvad;
    }
}

}  // namespace
