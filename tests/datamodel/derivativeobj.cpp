// Derivatives of function rows: made on demand and shared, rebuilt when the function changes,
// derivatives of functions that call functions, higher derivatives, and what happens when the
// function is renamed or deleted.

#include "support/standin_document.h"

#include "datamodel/derivativeobj.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class Derivatives : public ::testing::Test {
protected:
    tStandInDokument doc;

    // The name goes in before the formula, so a reader waiting for this name meets a row that has
    // no formula yet. A refused name fails the test here, but the error of the formula is dropped;
    // a test that depends on a clean formula checks FejlNr itself.
    Top_enkell* Ny(const QString& navn, const QString& udtryk)
    {
        auto* r = new Top_enkell;
        doc.Tilfoej(r);
        Word err = 0;
        r->SetNameOrFunc(navn, err);
        EXPECT_EQ(err, 0);
        Saet(r, udtryk);
        return r;
    }
    // Returns the error number PutData leaves, 0 when it reports none, so a test can expect a
    // particular refusal.
    static Word Saet(Top_enkell* r, const QString& udtryk)
    {
        Integer select = 0;
        Word err = 0;
        r->PutData(tb_udtryk, udtryk, select, err);
        return err;
    }
    // A row without a number gives -1e300, a value no test expects, so a comparison with the right
    // result fails without a separate check of validity.
    static double Tal(Top_enkell* r)
    {
        double v = 0;
        return r->GetNumOk(0, v) ? v : -1e300;
    }
    // Finds the first edge from fra to til, among the parents when foraeldre is true and otherwise
    // among the children; null when there is none.
    static const tVarRef* KantTil(const Top_Beregnn* fra, const top_datt* til, bool foraeldre)
    {
        const Word n = foraeldre ? fra->ForaelderLen() : fra->BoernLen();
        for (Word i = 0; i < n; ++i) {
            const tVarRef* e = foraeldre ? fra->GetParentAt(i) : fra->GetChildAt(i);
            if (e != nullptr && e->Fvar == til)
                return e;
        }
        return nullptr;
    }
};

TEST_F(Derivatives, OneDerivativeObjectServesEveryFormulaAndFollowsTheFunction)
{
    Top_enkell* f = Ny("f(x)", "x^2");
    Top_enkell* g = Ny("g", "f'(2)");
    EXPECT_EQ(g->FejlNr(), 0);
    EXPECT_EQ(Tal(g), 4);
    // Must stop the test on failure, since the next line reads entry 0 of the list.
    ASSERT_EQ(f->DboernLen(), 1);
    auto* d = dynamic_cast<Top_Diff*>(f->FDBoern->GetVRef(0)->Fvar);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FxNr, 0);
    EXPECT_EQ(d->FyVar, f);
    EXPECT_EQ(d->DiffAf(), f);
    EXPECT_EQ(d->FNumParams, 1);
    // The link is stored at both ends and the numbers differ: the reader g holds d as a parent
    // with Fnr 1, while d holds g as a child with Fnr 0.
    const tVarRef* op = KantTil(g, d, true);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Fopdatmetode, topdatType::enk);
    EXPECT_EQ(op->Fnr, 1);
    const tVarRef* ned = KantTil(d, g, false);
    ASSERT_NE(ned, nullptr);
    EXPECT_EQ(ned->Fopdatmetode, topdatType::enk);
    EXPECT_EQ(ned->Fnr, 0);

    Top_enkell* h = Ny("h", "f'(3)+1");
    EXPECT_EQ(Tal(h), 7);
    EXPECT_EQ(f->DboernLen(), 1);

    // The derivative goes from 2x to 3x^2, so g becomes 3*4 = 12 and h becomes 3*9+1 = 28, and the
    // list still holds one object.
    Saet(f, "x^3");
    EXPECT_EQ(Tal(g), 12);
    EXPECT_EQ(Tal(h), 28);
    EXPECT_EQ(f->DboernLen(), 1);
}

TEST_F(Derivatives, TheDerivativeReadsWhatTheFunctionReads)
{
    Top_enkell* a = Ny("a", "3");
    Top_enkell* f = Ny("f(x)", "a*x^2");
    Top_enkell* g = Ny("g", "f'(1)");
    EXPECT_EQ(Tal(g), 6);
    // The text of g names only f, so the new value of a has to reach it through the derivative
    // 2*a*x, which at 1 goes from 6 to 10.
    Saet(a, "5");
    EXPECT_EQ(Tal(g), 10);
    (void)f;
}

TEST_F(Derivatives, FunctionsThatCallFunctionsAndHigherDerivatives)
{
    Ny("f(x)", "x^3");
    Top_enkell* k = Ny("k(x)", "f(2*x)");
    Top_enkell* g = Ny("g", "k'(1)");   // 3*(2x)^2*2 at 1
    EXPECT_EQ(Tal(g), 24);
    // The formula of df is itself a derivative, 3x^2, so df' is the second derivative of f.
    Top_enkell* df = Ny("df(x)", "f'(x)");
    Top_enkell* h = Ny("h", "df'(2)");  // 6x at 2
    EXPECT_EQ(Tal(h), 12);
    (void)k;
    (void)df;
}

TEST_F(Derivatives, ARenamedOrDeletedFunctionLeavesItsReadersWaiting)
{
    Top_enkell* f = Ny("f(x)", "x^2");
    Top_enkell* g = Ny("g", "f'(2)");
    Word err = 0;
    // The text of g still asks for f, so g loses its value until some row bears that name again.
    f->SetNameOrFunc("q(x)", err);
    EXPECT_EQ(g->GetVali(0), va_na);
    f->SetNameOrFunc("f(x)", err);
    EXPECT_EQ(Tal(g), 4);
    doc.Slet(f);
    EXPECT_EQ(g->GetVali(0), va_na);
    // A function whose formula is there when it takes the name.
    auto* ny = new Top_enkell;
    doc.Tilfoej(ny);
    // The reverse of the order in Ny: taking the name must by itself set up the waiting g, giving
    // 4*2^3 = 32.
    Saet(ny, "x^4");
    ny->SetNameOrFunc("f(x)", err);
    EXPECT_EQ(Tal(g), 32);
}

TEST_F(Derivatives, ADerivativeGoesWithItsLastReader)
{
    Top_enkell* f = Ny("f(x)", "x^2");
    Top_enkell* g = Ny("g", "f'(2)");
    EXPECT_EQ(f->DboernLen(), 1);
    // g was the only reader, so its new text empties the derivative list of f.
    Saet(g, "1");
    EXPECT_EQ(f->DboernLen(), 0);
}

TEST_F(Derivatives, OnlyAFunctionOfOneParameterWithAFormula)
{
    Ny("a", "2");
    Top_enkell* g = Ny("g", "1");
    // Error 24 covers both refusals: a has no parameter and p has two.
    EXPECT_EQ(Saet(g, "a'(2)"), 24);
    Ny("p(x, y)", "x*y");
    EXPECT_EQ(Saet(g, "p'(2)"), 24);

    // A function without a formula has no derivative.
    Top_enkell* e = Ny("e(x)", "");
    Top_Beregnn* d = nullptr;
    Word err = 0;
    // Asked for directly, the missing formula is reported as error 10 and d stays null.
    e->MakeDiff(nullptr, d, err);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(err, 10);
}

TEST_F(Derivatives, AReaderTypedBeforeTheFunctionHasAFormulaWaitsForIt)
{
    Top_enkell* f = Ny("f(x)", "");
    Top_enkell* g = Ny("g", "f'(2)");
    EXPECT_NE(g->GetVali(0), va_tal);
    Saet(f, "x^3");
    EXPECT_EQ(g->FejlNr(), 0);
    EXPECT_EQ(Tal(g), 12);
    // Emptying the formula takes the number from g again, and the next formula brings it back
    // without g being typed anew: 2x at 2 is 4.
    Saet(f, "");
    EXPECT_NE(g->GetVali(0), va_tal);
    Saet(f, "x^2");
    EXPECT_EQ(Tal(g), 4);
}

TEST_F(Derivatives, SearchFormsOverAFunctionRowUseItsDerivativeAndFollowIt)
{
    // zero, minpos and maxpos over a call of a function row search with the derivative of the
    // function, made for the formula's own expression and shared by every search.
    Top_enkell* f = Ny("f(x)", "(x-1)^2-2");
    Top_enkell* s = Ny("s(x)", "sin(x)");
    struct tSoegning {
        const char* udtryk;
        double forventet;
        double efter;  // after f becomes x^2-4 (s stays)
    };
    // With the first f, (x-1)^2 = 2 gives 1+sqrt(2), and the last row solves (x-1)^2 = 1, so x = 2
    // and doubled 4. With x^2-4 the last row solves x^2 = 3 instead, giving 2*sqrt(3).
    const tSoegning soegninger[] = {
        {"zero(f(x), x, 1, 3)", 1 + std::sqrt(2.0), 2},
        {"minpos(f(x), x, -1, 3)", 1, 0},
        {"maxpos(-f(x), x, -1, 3)", 1, 0},
        {"maxpos(s(x), x, 0, 3)", std::acos(-1.0) / 2, std::acos(-1.0) / 2},
        {"2*zero(f(x)+1, x, 1, 3)", 4, 2 * std::sqrt(3.0)},
    };
    std::vector<Top_enkell*> raekker;
    for (const tSoegning& c : soegninger) {
        // The size before the push numbers the rows r0, r1 and so on, so raekker and soegninger
        // share their indexes in the second loop.
        Top_enkell* r = Ny(QStringLiteral("r%1").arg(raekker.size()), QString::fromUtf8(c.udtryk));
        EXPECT_EQ(r->FejlNr(), 0) << c.udtryk;
        EXPECT_NEAR(Tal(r), c.forventet, 1e-7) << c.udtryk;
        raekker.push_back(r);
    }
    EXPECT_EQ(f->DboernLen(), 1) << "one derivative of f serves every search";
    EXPECT_EQ(s->DboernLen(), 1);

    // Only f is typed again; the search rows must find their new results through their links to
    // it.
    Saet(f, "x^2-4");
    for (size_t i = 0; i < raekker.size(); ++i)
        EXPECT_NEAR(Tal(raekker[i]), soegninger[i].efter, 1e-7) << soegninger[i].udtryk;
}

}  // namespace
