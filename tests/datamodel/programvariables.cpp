// Program variables: their own values and kinds, the reference to a value-table row (read
// through, written through, handed over when a row takes the name and given back when it leaves
// it, refused when the variable cannot be handed over), a variable standing for a function row
// or a derivative, and limited variables.

#include "support/standin_document.h"
#include "support/standin_runstate.h"

#include "engine/expr/stackarr.h"
#include "datamodel/programobjects.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

class Variables : public ::testing::Test {
protected:
    tStandInDokument doc;

    Top_enkell* Raekke(const QString& navn, const QString& udtryk = QString())
    {
        auto* r = new Top_enkell;
        doc.Tilfoej(r);
        EXPECT_EQ(Put(r, tb_navn, navn), 0) << navn.toStdString();
        if (!udtryk.isEmpty()) {
            EXPECT_EQ(Put(r, tb_udtryk, udtryk), 0) << udtryk.toStdString();
        }
        return r;
    }
    top_Loekk* Var(const QString& navn)
    {
        auto* v = new top_Loekk(navn);
        doc.TilfoejKL(v);
        return v;
    }
    static Word Put(Top_enkell* r, tb_Felter f, const QString& s)
    {
        Integer select = 0;
        Word err = 99;
        r->PutData(f, s, select, err);
        return err;
    }
    static double Tal(Top_Beregnn* r)
    {
        double v = 0;
        return r->GetNumOk(0, v) ? v : -1e300;
    }
};

TEST_F(Variables, AVariableHoldsItsOwnNumberOrKind)
{
    top_Loekk* v = Var("v");
    EXPECT_EQ(v->GetVali(), va_tom);
    EXPECT_EQ(v->Goergyldig(0), va_tom);
    double x = 1;
    EXPECT_FALSE(v->LoekkTalOk(x));

    v->SetVaerdi(2.5);
    EXPECT_EQ(v->Goergyldig(0), va_tal);
    EXPECT_EQ(v->GetVaerdi(0), 2.5);
    EXPECT_TRUE(v->LoekkTalOk(x));
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(v->GetVaerdi(SelvAdresse), ObjektTilTal(v));
    // A column reads the variable row by row: every other row is its number.
    for (Word nr : {Word(1), Word(2), Word(SelvAdresse - 1)}) {
        double r = 0;
        EXPECT_EQ(v->LaesVaerdi(nr, r), va_tal);
        EXPECT_EQ(r, 2.5) << nr;
        EXPECT_EQ(v->GetVaerdi(nr), 2.5) << nr;
    }

    v->SetValiditet(va_na);
    EXPECT_EQ(v->Goergyldig(0), va_na);
    EXPECT_FALSE(v->LoekkTalOk(x));
}

TEST_F(Variables, AReferenceReadsAndWritesTheRowAndItsDependantsFollow)
{
    Top_enkell* x = Raekke("x");
    EXPECT_EQ(Put(x, tb_enhed, "cm"), 0);
    EXPECT_EQ(Put(x, tb_value, "3"), 0);
    Top_enkell* y = Raekke("y", "x*2");
    top_Loekk* v = Var("");
    v->SetHenvis(x);

    EXPECT_EQ(v->GetNavn(), "x");
    EXPECT_DOUBLE_EQ(v->GetVaerdi(0), 0.03);  // the row's SI value
    EXPECT_EQ(v->Goergyldig(0), va_tal);
    EXPECT_EQ(v->GetVaerdi(SelvAdresse), ObjektTilTal(v));  // the variable, not the row

    // An assignment stores an SI value in the row, which announces it.
    v->SetVaerdi(5);
    EXPECT_EQ(Tal(x), 5);
    EXPECT_EQ(Tal(y), 10);
    QString shown;
    x->GetDataOk(tb_value, shown, 12);
    EXPECT_EQ(shown, "500");
    EXPECT_EQ(v->EgenVali(), va_henvis);  // nothing stored in the variable itself

    v->SetValiditet(va_na);
    EXPECT_EQ(x->GetVali(0), va_na);
    EXPECT_EQ(v->GetVali(), va_na);
}

TEST_F(Variables, ARowTakingTheNameTurnsTheVariableIntoAReferenceAndGivesItBack)
{
    top_Loekk* v = Var("v");
    v->SetEV(true);
    v->SetVaerdi(4);
    Top_enkell* r = Raekke("r");
    Top_enkell* d = Raekke("d", "r+1");

    EXPECT_EQ(Put(r, tb_navn, "v"), 0);
    top_datt* h = nullptr;
    ASSERT_TRUE(v->GetHenvisOk(h));
    EXPECT_EQ(h, r);
    EXPECT_EQ(v->GetNavn(), "v");
    EXPECT_EQ(Tal(r), 4);  // the variable's number came along
    // Found under the row's name, and written through from now on.
    top_datt* found = nullptr;
    ASSERT_TRUE(doc.FindKL("v", found));
    EXPECT_EQ(found, v);
    v->SetVaerdi(7);
    EXPECT_EQ(Tal(r), 7);

    // The row takes another name: the variable has its own name back, without a value.
    EXPECT_EQ(Put(r, tb_navn, "w"), 0);
    EXPECT_FALSE(v->GetHenvisOk(h));
    EXPECT_EQ(v->GetNavn(), "v");
    EXPECT_EQ(v->GetVali(), va_tom);
    v->SetVaerdi(1);
    EXPECT_EQ(Tal(r), 7);
    EXPECT_EQ(d->FejlNr(), 0);
}

TEST_F(Variables, ARowAsksTheVariableBeforeItTakesItsName)
{
    // A program variable v holding 3; a row r holding 1 types a name. The row takes the name only
    // from a single-valued variable with its parameter count, and a name another row holds is
    // refused before the variable is touched.
    struct tTilfaelde {
        const char* hvad;
        bool enkelt;      // single-valued (a value-table row may take it over)
        Word params;      // the variable's parameter count
        bool andenRaekke;  // another row already holds the name v
        const char* navn;
        Word fejl;
        bool henviser;  // the variable refers to r afterwards
        double tal;     // r's number afterwards
    };
    const tTilfaelde tilfaelde[] = {
        {"declared by the program", false, 0, false, "v", FejlNavnIKlarLoekke, false, 1},
        {"single-valued", true, 0, false, "v", 0, true, 3},
        {"a function of one parameter, named without it", true, 1, false, "v", FejlAntalParametre, false, 1},
        {"held by another row", true, 0, true, "v", FejlINavn, false, 1},
    };
    for (const tTilfaelde& c : tilfaelde) {
        SCOPED_TRACE(c.hvad);
        tStandInDokument dok;
        if (c.andenRaekke) {  // named before the program declares v
            auto* anden = new Top_enkell;
            dok.Tilfoej(anden);
            ASSERT_EQ(Put(anden, tb_navn, "v"), 0);
        }
        auto* v = new top_Loekk("v");
        dok.TilfoejKL(v);
        v->SetEV(c.enkelt);
        v->SetVaerdi(3);
        v->FNumParams = c.params;
        auto* r = new Top_enkell;
        dok.Tilfoej(r);
        ASSERT_EQ(Put(r, tb_navn, "r"), 0);
        ASSERT_EQ(Put(r, tb_value, "1"), 0);

        EXPECT_EQ(Put(r, tb_navn, QString::fromUtf8(c.navn)), c.fejl);
        EXPECT_EQ(r->GetName(), c.fejl == 0 ? QString::fromUtf8(c.navn) : QStringLiteral("r"));
        EXPECT_EQ(Tal(r), c.tal);
        top_datt* h = nullptr;
        EXPECT_EQ(v->GetHenvisOk(h), c.henviser);
        EXPECT_EQ(h, c.henviser ? static_cast<top_datt*>(r) : nullptr);
        EXPECT_EQ(v->GetNavn(), "v");
        if (!c.henviser) {
            double x = 0;
            EXPECT_TRUE(v->LoekkTalOk(x)) << "the variable keeps its own value";
            EXPECT_EQ(x, 3);
        }
    }
}

TEST_F(Variables, ARowWithTheParameterCountTakesAFunctionVariablesName)
{
    top_Loekk* v = Var("v");
    v->SetEV(true);
    v->FNumParams = 1;
    Top_enkell* f = Raekke("f", "3");
    EXPECT_EQ(Put(f, tb_navn, "v(x)"), 0);
    EXPECT_EQ(f->GetName(), "v");
    top_datt* h = nullptr;
    ASSERT_TRUE(v->GetHenvisOk(h));
    EXPECT_EQ(h, f);
    EXPECT_EQ(v->NumParams(), 1);
}
TEST_F(Variables, DeletingTheRowGivesTheVariableItsNameBack)
{
    Top_enkell* r = Raekke("r");
    top_Loekk* v = Var("");
    v->SetHenvis(r);
    EXPECT_EQ(v->GetNavn(), "r");
    doc.Slet(r);
    top_datt* h = nullptr;
    EXPECT_FALSE(v->GetHenvisOk(h));
    EXPECT_EQ(v->GetNavn(), "r");
    v->SetVaerdi(2);
    EXPECT_EQ(v->GetVaerdi(0), 2);
}

TEST_F(Variables, AVariableStandingForAFunctionRowIsCalledLikeIt)
{
    tStandInKoersel koersel;
    Top_enkell* f = Raekke("f(x)", "x*x");
    top_Loekk* v = Var("");
    v->SetHenvis(f);
    EXPECT_EQ(v->NumParams(), 1);

    // v(3), as a program expression compiled against the variable.
    tReturKrop kald(koersel, "v(3)", {}, {{"v", v}});
    ASSERT_TRUE(kald.Kompileret);
    kald.Udfoer();
    ASSERT_FALSE(koersel.Fejl);
    EXPECT_EQ(koersel.Stak->Pop(), 9);

    // The row becomes a plain row: the same code now fails (status 14), it never calls a
    // number taken for an object.
    EXPECT_EQ(Put(f, tb_navn, "g"), 0);
    EXPECT_EQ(v->NumParams(), 0);
    koersel.Retur = false;
    kald.Udfoer();
    EXPECT_TRUE(koersel.Fejl);
    EXPECT_FALSE(koersel.Retur);
    // Nor once the variable holds a number of its own.
    v->SetVaerdi(7);
    koersel.Fejl = false;
    kald.Udfoer();
    EXPECT_TRUE(koersel.Fejl);
    EXPECT_FALSE(koersel.Retur);
}

TEST_F(Variables, AVariableReferringToADerivativeFollowsItAndIsNotLeftWithAFreedOne)
{
    tStandInKoersel koersel;
    Top_enkell* f = Raekke("f(x)", "x^2");
    Top_Beregnn* d = nullptr;
    Word err = 0;
    f->MakeDiff(nullptr, d, err);
    ASSERT_EQ(err, 0);
    ASSERT_NE(d, nullptr);
    top_Loekk* v = Var("");
    v->SetHenvis(d);
    EXPECT_EQ(v->NumParams(), 1);
    v->SetVaerdi(5);  // a derivative takes no value: nothing happens
    EXPECT_EQ(v->EgenVali(), va_henvis);

    // f'(2) through the variable, before and after the row's formula changes.
    tReturKrop kald(koersel, "v(2)", {}, {{"v", v}});
    ASSERT_TRUE(kald.Kompileret);
    kald.Udfoer();
    EXPECT_EQ(koersel.Stak->Pop(), 4);
    EXPECT_EQ(Put(f, tb_udtryk, "x^3"), 0);
    kald.Udfoer();
    EXPECT_EQ(koersel.Stak->Pop(), 12);

    // Deleting the row frees its derivatives; the variable lets go of its one.
    doc.Slet(f);
    top_datt* h = nullptr;
    EXPECT_FALSE(v->GetHenvisOk(h));
    EXPECT_EQ(v->GetVali(), va_tom);
    EXPECT_EQ(v->NumParams(), 0);
}

TEST_F(Variables, ALimitedVariableKeepsOnlyValuesInsideItsRange)
{
    top_LimLoekk ubegraenset;
    EXPECT_EQ(ubegraenset.FSlags, LimLoekk);
    EXPECT_EQ(ubegraenset.Fmin, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ubegraenset.Fmax, 1.7e308);

    struct tTilfaelde {
        double min, max, v;
        bool inde;
    };
    const tTilfaelde tilfaelde[] = {
        {ubegraenset.Fmin, ubegraenset.Fmax, 0, false},  // no range given: zero is outside
        {ubegraenset.Fmin, ubegraenset.Fmax, -1, false},
        {ubegraenset.Fmin, ubegraenset.Fmax, 1e-300, true},
        {0, 10, 0, true},
        {0, 10, 10, true},
        {0, 10, 10.000001, false},
        {-3, -1, -3, true},
    };
    for (const tTilfaelde& t : tilfaelde) {
        top_LimLoekk v(QStringLiteral("v"), t.min, t.max);
        v.SetVaerdi(t.v);
        EXPECT_EQ(v.TestRange(), t.inde) << t.v;
        EXPECT_EQ(v.GetVali(), t.inde ? va_tal : va_outRange) << t.v;
    }

    // A value outside leaves no number behind; one inside is stored again.
    top_LimLoekk v(QStringLiteral("v"), 0, 10);
    v.SetVaerdi(4);
    v.SetVaerdi(11);
    double x = 0;
    EXPECT_FALSE(v.LoekkTalOk(x));
    v.SetRange(0, 20);
    v.SetVaerdi(11);
    EXPECT_TRUE(v.LoekkTalOk(x));
    EXPECT_EQ(x, 11);
}

TEST_F(Variables, ALimitedVariableWritesThroughToItsRow)
{
    Top_enkell* r = Raekke("r");
    EXPECT_EQ(Put(r, tb_value, "1"), 0);
    auto* v = new top_LimLoekk(QString(), 0, 5);
    doc.TilfoejKL(v);
    v->SetHenvis(r);
    v->SetVaerdi(3);
    EXPECT_EQ(Tal(r), 3);
    v->SetVaerdi(6);
    EXPECT_EQ(r->GetVali(0), va_outRange);
    EXPECT_FALSE(v->TestRange());
}

}  // namespace

// What a program expression reads of a variable in one step matches what Goergyldig and
// GetVaerdi say, in every state of the variable and for every kind of row asked.
TEST_F(Variables, TheReadOfAnExpressionMatchesValidityAndValue)
{
    Top_enkell* medTal = Raekke("medtal");
    EXPECT_EQ(Put(medTal, tb_value, "4"), 0);
    Top_enkell* udenTal = Raekke("udental");

    top_Loekk* tom = Var("tom");
    top_Loekk* tal = Var("tal");
    tal->SetVaerdi(-1.25);
    top_Loekk* fejl = Var("fejl");
    fejl->SetVaerdi(7);
    fejl->SetValiditet(va_overflow);
    top_Loekk* tekst = Var("tekst");
    tekst->FValPk.SetText(QStringLiteral("abc"));
    top_Loekk* tilTal = Var("");
    tilTal->SetHenvis(medTal);
    top_Loekk* tilTom = Var("");
    tilTom->SetHenvis(udenTal);
    auto* graense = new top_LimLoekk(QStringLiteral("graense"), 0, 1);
    doc.TilfoejKL(graense);
    graense->SetVaerdi(0.5);

    const top_Loekk* const variable[] = {tom, tal, fejl, tekst, tilTal, tilTom, graense};
    const Word raekker[] = {0, 1, 2, SelvAdresse, IngenOpdat, HeleRaekker};
    for (const top_Loekk* c : variable) {
        auto* v = const_cast<top_Loekk*>(c);
        for (Word r : raekker) {
            SCOPED_TRACE(v->GetNavn().toStdString() + " row " + std::to_string(r));
            double x = -99;
            const tValiditet k = v->LaesVaerdi(r, x);
            EXPECT_EQ(k, v->Goergyldig(r));
            if (k == va_tal)
                EXPECT_EQ(x, v->GetVaerdi(r));
            else
                EXPECT_EQ(x, -99);  // nothing is read past a kind that is no number
        }
    }
    double x = 0;
    EXPECT_EQ(tal->LaesVaerdi(0, x), va_tal);
    EXPECT_EQ(x, -1.25);
    EXPECT_EQ(tilTal->LaesVaerdi(0, x), va_tal);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(tekst->LaesVaerdi(SelvAdresse, x), va_tal);  // passed whole to a text parameter
    EXPECT_EQ(x, ObjektTilTal(tekst));
    EXPECT_EQ(fejl->LaesVaerdi(0, x), va_overflow);
}
