// Storing a fit's coefficients into the tables named in the dialogs' boxes: which coefficient
// each box receives per model, the names that are skipped, a polynomial's column, and the
// refusal of a column that the fitted graph reads.

#include "support/standin_document.h"
#include "support/standin_tables.h"

#include "engine/text/besked.h"
#include "datamodel/valuerow.h"
#include "graphs/dialogs/fitkoef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Each test builds a fit record by hand, passes it with a list of box names to GemFitKoefficienter
// and reads the tables back. SetUp diverts messages into beskeder, which lets a test tell a silent
// skip (true, no message) from a refusal (false, one message). The third argument lists the
// columns that the fitted graph reads; it matters only to the polynomial tests, where a column is
// filled. The handler captures the fixture, so TearDown must put the former one back before the
// fixture is gone.
class FitKoef : public ::testing::Test {
protected:
    tStandInDokument doc;
    QStringList beskeder;
    BeskedHandler gammel;

    void SetUp() override
    {
        gammel = SetBeskedHandler([this](const QString& s) { beskeder << s; });
    }
    void TearDown() override { SetBeskedHandler(gammel); }

    Top_enkell* Raekke(const QString& navn, const QString& udtryk = QString())
    {
        return NyVaerdiRaekke(doc, navn, udtryk);
    }
    // An invalid value comes back as NAN, which equals nothing, itself included; an untouched box
    // therefore has to be tested with isnan.
    static double V(top_datt* r, Word nr = 0)
    {
        double v = 0;
        return r->GetVaerdiOk(nr, v) ? v : NAN;
    }
    static tFitRes Post(tDreg t, tDblArr v)
    {
        tFitRes R;
        R.FTyp = t;
        R.FVals = std::move(v);
        return R;
    }
};

TEST_F(FitKoef, EachBoxReceivesItsCoefficient)
{
    Top_enkell* a = Raekke("a");
    Top_enkell* b = Raekke("b");
    Top_enkell* c = Raekke("c");
    Top_enkell* d = Raekke("d");
    const double th = std::numbers::pi / 6;
    // In the line record {2, 0.1, -1, 0.2, 1} the boxes take entries 0 and 2, so a gets 2 and b
    // gets -1. The geometric record holds an angle: pi/6 gives a = -0.5 and b = 0.866, and c takes
    // entry 2. The dreg_svg record has its four values side by side.
    const struct {
        tFitRes R;
        double va, vb, vc, vd;
    } cases[] = {
        {Post(Dreg_lin, {2, 0.1, -1, 0.2, 1}), 2, -1, NAN, NAN},
        {Post(Dreg_Geo, {th, 0, 0.5, 0, 1, 1, 2}), -std::sin(th), std::cos(th), 0.5, NAN},
        {Post(Dreg_exp, {2, 0, 3, 0, 0.69, 0, 1, 0}), 2, 3, 0.69, 1},
        {Post(dreg_lgs, {10, 0, 1, 0, 4, 0}), 10, 1, 4, NAN},
        {Post(dreg_svg, {2, 3, 0.5, 1}), 2, 3, 0.5, 1},
        {Post(Dreg_lin0, {2, 0, 1}), 2, NAN, NAN, NAN},
    };
    for (const auto& k : cases) {
        // Clearing all four rows first keeps a value from the previous case from passing as one
        // written by this case.
        for (Top_enkell* r : {a, b, c, d})
            r->PutTal(NAN);
        // The blanks around b must not stop the row from being found. All four names are given for
        // every model, so a box without a coefficient must leave its row NAN.
        EXPECT_TRUE(GemFitKoefficienter(k.R, {"a", " b ", "c", "d"}, {}));
        const double ventet[] = {k.va, k.vb, k.vc, k.vd};
        Top_enkell* felter[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) {
            if (std::isnan(ventet[i]))
                EXPECT_TRUE(std::isnan(V(felter[i]))) << int(k.R.FTyp) << " box " << i;
            else
                EXPECT_DOUBLE_EQ(V(felter[i]), ventet[i]) << int(k.R.FTyp) << " box " << i;
        }
    }
}

TEST_F(FitKoef, NamesThatCannotReceiveAValueAreSkipped)
{
    Top_enkell* a = Raekke("a");
    a->PutTal(7);
    Top_enkell* f = Raekke("f", "1+1");
    NySoejle(doc, "s", {"1"});
    // The skipped f does not shift the boxes: a is second and still gets the second coefficient,
    // -1, not 2.
    EXPECT_TRUE(GemFitKoefficienter(Post(Dreg_lin, {2, 0, -1, 0, 1}), {"f", "a"}, {}));
    EXPECT_EQ(V(f), 2);    // a formula keeps its value
    EXPECT_EQ(V(a), -1);
    for (const char* navn : {"a b", "2", "", "s", "ukendt"})
        EXPECT_TRUE(GemFitKoefficienter(Post(Dreg_lin, {5, 0, 6, 0, 1}), {QString::fromUtf8(navn), QString()}, {}));
    EXPECT_EQ(V(a), -1);
    // A short record from a file: only the coefficients it holds.
    EXPECT_TRUE(GemFitKoefficienter(Post(Dreg_lin, {3, 0}), {"a", "a"}, {}));
    // Both boxes name a. The second would need entry 2, which {3, 0} lacks, so the 3 from the
    // first box stays.
    EXPECT_EQ(V(a), 3);
    // A user formula has no boxes.
    EXPECT_TRUE(GemFitKoefficienter(Post(dreg_Brg, {9}), {"a"}, {}));
    EXPECT_EQ(V(a), 3);
    EXPECT_TRUE(beskeder.isEmpty());
}

TEST_F(FitKoef, APolynomialFillsAColumnButNeverOneTheGraphReads)
{
    Top_Soejll* c = NySoejle(doc, "c", {"9", "9", "9", "9"});
    Top_Soejll* t = NySoejle(doc, "t", {"0", "1", "2"});
    Top_Soejll* f = NySoejle(doc, "f");
    Integer select = 0;
    Word err = 0;
    f->PutHData(tb_udtryk, QStringLiteral("t*2"), select, err);
    Raekke("a")->PutTal(4);
    // Coefficient i goes to row i, so {1, 0, 1} fills rows 0 to 2 and leaves the fourth row alone.
    const tFitRes R = Post(Dreg_pol, {1, 0, 1});

    EXPECT_TRUE(GemFitKoefficienter(R, {"c"}, {t}));
    EXPECT_EQ(V(c, 0), 1);
    EXPECT_EQ(V(c, 1), 0);
    EXPECT_EQ(V(c, 2), 1);
    EXPECT_EQ(V(c, 3), 9);  // beyond the coefficients the rows stay
    // A column with a formula, or a value-table entry, takes nothing.
    EXPECT_TRUE(GemFitKoefficienter(R, {"f"}, {t}));
    EXPECT_TRUE(GemFitKoefficienter(R, {"a"}, {t}));
    EXPECT_TRUE(beskeder.isEmpty());

    EXPECT_FALSE(GemFitKoefficienter(R, {"t"}, {t}));
    // Writing would have put 1 into both row 0 and row 2, so the old 0 and 2 show that nothing was
    // stored before the refusal.
    EXPECT_EQ(V(t, 0), 0);
    EXPECT_EQ(V(t, 2), 2);
    ASSERT_EQ(beskeder.size(), 1);
    EXPECT_EQ(beskeder[0], GrafSoejleBeskyttetTekst("t"));
    EXPECT_EQ(beskeder[0], QString::fromUtf8("Søjlen t indeholder grafens data og kan ikke modtage koefficienterne"));
}

} // namespace
