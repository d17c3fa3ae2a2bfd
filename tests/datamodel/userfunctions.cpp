// User functions and procedures: the parameter code, the call frame (parameters, locals, fresh
// column locals, the caller's frame restored), calls from formulas with arguments of every type
// letter, results and their absence, run errors, recursion, and the dependencies on what the
// body reads.

#include "support/standin_document.h"
#include "support/standin_runstate.h"

#include "engine/expr/codearr.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/stackarr.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/textconstant.h"
#include "datamodel/userfunction.h"

#include <gtest/gtest.h>

namespace {

class Functions : public ::testing::Test {
protected:
    tStandInKoersel koersel;
    tStandInDokument doc;

    top_Funkk* Funk(const QString& navn, const QString& typer, tKLKrop* krop = nullptr, bool funk = true)
    {
        auto* f = new top_Funkk;
        f->FIsFunk = funk;
        f->FPartypes = typer;
        f->FnumParams = Word(typer.size());
        doc.TilfoejFunk(f);
        f->SetNavn(navn);
        if (krop != nullptr)
            f->SetStatement(krop);
        return f;
    }
    top_Funkk* Funk(const QString& navn, const QString& typer, std::function<void()> trin, bool funk = true)
    {
        return Funk(navn, typer, new tTrinKrop(std::move(trin)), funk);
    }
    top_Loekk* Var(const QString& navn, double v)
    {
        auto* x = new top_Loekk(navn);
        doc.TilfoejKL(x);
        x->SetVaerdi(v);
        return x;
    }
    static double Tal(tStandInRaekke* r) { return r->Tal(); }
    // Calls f with the arguments on a stack that already holds two values of the caller.
    Integer Kald(top_Funkk* f, std::initializer_list<double> args, tStackArr& stak)
    {
        stak.Push(100);
        stak.Push(200);
        for (double a : args)
            stak.Push(a);
        Integer err = -1;
        f->CallFunc(stak, err);
        return err;
    }
};

TEST_F(Functions, TheParameterCodeMarksEveryParameterThatIsNotAPlainNumber)
{
    struct tTilfaelde {
        const char* typer;
        Integer kode;
    };
    const tTilfaelde tilfaelde[] = {
        {"", 0},
        {"u", 1},
        {"uu", 2},
        {"uv", 2 + 2 * 65536},
        {"suu", 3 + 1 * 65536},
        {"uvstn", 5 + (2 + 4 + 8 + 16) * 65536},
        // Only the first 15 can be typed by a call, so the code stays a positive 32-bit number.
        {"vvvvvvvvvvvvvvvv", 16 + 0x7FFF * 65536},
    };
    for (const tTilfaelde& t : tilfaelde) {
        top_Funkk f;
        f.FPartypes = QString::fromLatin1(t.typer);
        f.FnumParams = Word(f.FPartypes.size());
        EXPECT_EQ(f.DanParamKode(), t.kode) << t.typer;
        EXPECT_EQ(f.ParamTyper(), f.FPartypes);
    }
}

TEST_F(Functions, AFunctionWithoutABodyOrRunStateGivesNoResult)
{
    top_Funkk* f = Funk("f", "u");
    tStackArr stak;
    EXPECT_EQ(Kald(f, {1}, stak), StatusIntetResultat);
    EXPECT_EQ(stak.Cnt(), 3);  // the caller's stack as it came in

    tStandInRaekke* y = doc.NyRaekke("y", "f(2)");
    EXPECT_EQ(y->GetVali(0), va_ukendt);

    // The body given later: the formula calling it is set up again and computes.
    f->SetStatement(new tTrinKrop([this] { koersel.Returner(koersel.Slot(0) * 3); }));
    EXPECT_EQ(Tal(y), 6);

    tKLMiljoe* gemt = SetKLMiljoe(nullptr);
    tStackArr stak2;
    EXPECT_EQ(Kald(f, {1}, stak2), StatusIntetResultat);
    SetKLMiljoe(gemt);
}

TEST_F(Functions, TheFrameHoldsParametersThenLocalsWithAFreshColumnForEachColumnLocal)
{
    std::vector<Word> baser;
    std::vector<Integer> tommeSoejler;
    top_Funkk* f = Funk("f", "uu", [&] {
        baser.push_back(koersel.Frame);
        EXPECT_EQ(koersel.Stak->Cnt(), koersel.Frame + 4);
        EXPECT_EQ(koersel.Slot(2), 0.0);  // a number local
        auto* s = static_cast<top_datt*>(TalTilObjekt(koersel.Slot(3)));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->FSlags, LoekkSjl);
        auto* sjl = static_cast<Top_LoekkSjl*>(s);
        tommeSoejler.push_back(sjl->SidsteNr());
        sjl->SetVaerdi(5, 1);  // written, and gone with the call
        koersel.SetSlot(2, koersel.Slot(0) - koersel.Slot(1));
        koersel.Returner(koersel.Slot(2) * 10);
    });
    f->NyLocal(QLatin1Char('u'));
    f->NyLocal(QLatin1Char('s'));
    EXPECT_EQ(f->FLocTypes, "us");

    koersel.Frame = 7;  // the caller's frame
    tStackArr stak;
    for (int gang = 0; gang < 2; ++gang) {
        stak.dummyPop(stak.Cnt());
        ASSERT_EQ(Kald(f, {9, 4}, stak), 0);
        ASSERT_EQ(stak.Cnt(), 3);  // the two values below the arguments, and the result
        EXPECT_EQ(stak.GetDVal(0), 100);
        EXPECT_EQ(stak.GetDVal(1), 200);
        EXPECT_EQ(stak.GetDVal(2), 50);
        EXPECT_EQ(koersel.Frame, 7);
        EXPECT_EQ(koersel.Stak, &koersel.Lokale);
    }
    EXPECT_EQ(baser, (std::vector<Word>{2, 2}));
    EXPECT_EQ(tommeSoejler, (std::vector<Integer>{-1, -1}));
}

TEST_F(Functions, FormulasPassArgumentsByValueAndByReference)
{
    top_Loekk* v = Var("v", 5);
    auto* tekst = new top_Loekk(QStringLiteral("t"));
    doc.TilfoejKL(tekst);
    tekst->FValPk.SetText(QStringLiteral("hej!"));
    auto* S = new Top_LoekkSjl;
    doc.TilfoejKLSjl(S);
    S->SetNavn(QStringLiteral("S"));
    S->SetVaerdi(2, 30);

    double a = 0, b = 0, s2 = 0;
    QString t, n;
    Funk("g", "uvstn", [&] {
        a = koersel.Slot(0);
        // v: a reference to the program variable, read and written through it.
        const tJpAdr ref = TalTilRef(koersel.Slot(1));
        ASSERT_EQ(ref.Fmet, 1);
        auto* bv = static_cast<top_Loekk*>(ref.Fdatt);
        ASSERT_TRUE(bv->LoekkTalOk(b));
        bv->SetVaerdi(b + a);
        // s: the column itself; t: the variable holding the text; n: a text constant.
        ASSERT_TRUE(TalTilObjekt(koersel.Slot(2))->SjlTalOk(2, s2));
        static_cast<top_Loekk*>(TalTilObjekt(koersel.Slot(3)))->FValPk.GetTextOk(t);
        n = static_cast<top_stringg*>(TalTilObjekt(koersel.Slot(4)))->Tekst();
        koersel.Returner(a + b + s2 + t.size() + n.size());
    });

    tStandInRaekke* y = doc.NyRaekke("y", "g(2, v, S, t, abc)");
    ASSERT_EQ(y->FejlNr(), 0);
    EXPECT_EQ(Tal(y), 2 + 5 + 30 + 4 + 3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(s2, 30);
    EXPECT_EQ(t, "hej!");
    EXPECT_EQ(n, "abc");
    EXPECT_EQ(v->GetVaerdi(0), 7);  // changed by the function
}

TEST_F(Functions, ExpressionBodiesReadValueAndReferenceParameters)
{
    top_Loekk* v = Var("v", 4);
    auto* krop = new tReturKrop(koersel, "x*10 + r", {{"x", 'u'}, {"r", 'v'}}, {});
    ASSERT_TRUE(krop->Kompileret);
    Funk("h", "uv", krop);
    tStandInRaekke* y = doc.NyRaekke("y", "h(3, v)");
    EXPECT_EQ(Tal(y), 34);
    EXPECT_EQ(v->GetVaerdi(0), 4);
}

TEST_F(Functions, ARunErrorInTheBodyIsStatusOneAndTheCallersFlagComesBack)
{
    top_Funkk* f = Funk("f", "u", [this] {
        EXPECT_FALSE(koersel.Fejl);  // the body starts with a clear flag
        koersel.Stak->Push(1);       // whatever the failing statement left
        koersel.Fejl = true;
    });
    for (const bool callerFejl : {false, true}) {
        koersel.Fejl = callerFejl;
        tStackArr stak;
        EXPECT_EQ(Kald(f, {1}, stak), 1);
        EXPECT_EQ(stak.Cnt(), 3);
        EXPECT_EQ(koersel.Fejl, callerFejl);
    }
}

TEST_F(Functions, NoReturnedValueIsAnErrorAndAProcedureGivesZero)
{
    struct tTilfaelde {
        const char* navn;
        bool funk;
        bool skubber;  // the body leaves a value on the stack
        bool retur;    // a return statement ran
        Integer err;
    };
    const tTilfaelde tilfaelde[] = {
        {"ingenReturn", true, false, false, StatusIntetResultat},
        {"efterladtVaerdi", true, true, false, StatusIntetResultat},  // never handed back
        {"returUdenVaerdi", true, false, true, StatusIntetResultat},
        {"returMedVaerdi", true, true, true, 0},
        {"procSlut", false, true, false, 0},      // the end of a procedure pushes 0
        {"procReturn", false, false, true, 0},    // return in a procedure pushes nothing
    };
    for (const tTilfaelde& t : tilfaelde) {
        top_Funkk* f = Funk(QString::fromLatin1(t.navn), "u", [this, t] {
            if (t.skubber)
                koersel.Stak->Push(t.funk ? 42 : 0);
            koersel.Retur = t.retur;
        }, t.funk);
        tStackArr stak;
        EXPECT_EQ(Kald(f, {7}, stak), t.err) << t.navn;
        if (t.err == 0) {
            ASSERT_EQ(stak.Cnt(), 3) << t.navn;
            EXPECT_EQ(stak.GetDVal(2), t.funk ? 42 : 0) << t.navn;
        } else {
            EXPECT_EQ(stak.Cnt(), 3) << t.navn;  // the arguments as they came, nothing added
            EXPECT_EQ(stak.GetDVal(2), 7) << t.navn;
        }
        EXPECT_FALSE(koersel.Retur) << t.navn;
    }
}

TEST_F(Functions, RecursionWithoutEndIsAnErrorAndLeavesTheRunStateWhole)
{
    top_Funkk* f = Funk("f", "u");
    auto* krop = new tReturKrop(koersel, "f(x)", {{"x", 'u'}}, {{"f", f}});
    ASSERT_TRUE(krop->Kompileret);
    f->SetStatement(krop);
    tStandInRaekke* y = doc.NyRaekke("y", "f(1)");
    EXPECT_NE(y->GetVali(0), va_tal);
    EXPECT_EQ(koersel.Frame, 0);
    EXPECT_FALSE(koersel.Fejl);
    EXPECT_EQ(koersel.Stak, &koersel.Lokale);

    // Calls nested directly, without an evaluation between them, are bounded too.
    Integer inderst = 0;
    top_Funkk* g = Funk("g", "u");
    g->SetStatement(new tTrinKrop([&] {
        koersel.Stak->Push(koersel.Slot(0));
        Integer err = 0;
        g->CallFunc(*koersel.Stak, err);
        if (err == 0) {
            koersel.Retur = true;
            return;
        }
        if (inderst == 0)
            inderst = err;
        koersel.Fejl = true;
    }));
    tStackArr stak;
    EXPECT_EQ(Kald(g, {1}, stak), 1);
    EXPECT_EQ(inderst, StatusForDybt);
    EXPECT_EQ(stak.Cnt(), 3);

    // Afterwards a call runs as ever.
    auto* plus = new tReturKrop(koersel, "x+1", {{"x", 'u'}}, {});
    Funk("h", "u", plus);
    EXPECT_EQ(Tal(doc.NyRaekke("z", "h(1)")), 2);
}

TEST_F(Functions, AChangeOfWhatTheBodyReadsRecalculatesTheCallers)
{
    top_Loekk* w = Var("w", 1);
    auto* krop = new tReturKrop(koersel, "w*2", {}, {{"w", w}});
    top_Funkk* g = Funk("g", "", krop);
    ASSERT_TRUE(g->TilfoejKilde(w, topdatType::enk, 0));  // what name binding does for the body
    tStandInRaekke* y = doc.NyRaekke("y", "g+1");
    EXPECT_EQ(Tal(y), 3);

    w->SetVaerdi(3);
    w->opdater(0);
    EXPECT_EQ(Tal(y), 7);

    // Renaming w sets its dependants up again; the function keeps depending on it.
    w->SetNavn(QStringLiteral("w2"));
    w->SetVaerdi(4);
    w->opdater(0);
    EXPECT_EQ(Tal(y), 9);

    // The function goes: its callers bind anew and w keeps no edge to it.
    doc.Slet(g);
    EXPECT_NE(doc.Pladsholder("g"), nullptr);
    EXPECT_NE(y->GetVali(0), va_tal);
    EXPECT_EQ(w->BoernLen(), 0);
    w->opdater(0);
}

TEST_F(Functions, AnObjectTheBodyReadsMayGoFirst)
{
    top_Loekk* w = Var("w", 1);
    top_Funkk* g = Funk("g", "", new tTrinKrop([this] { koersel.Returner(1); }));
    ASSERT_TRUE(g->TilfoejKilde(w, topdatType::enk, 0));
    ASSERT_TRUE(g->TilfoejKilde(g, topdatType::enk, 0));  // a body that calls its own function
    doc.Slet(w);
    doc.Slet(g);
}

}  // namespace
