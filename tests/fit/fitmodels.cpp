// The table of fit models: every model has an entry that the record, its stream, its texts, the
// fits and the fit dialogs can rely on, and each fit takes only the models its entry gives it.

#include "graphs/fit/fitmodels.h"
#include "graphs/fit/fitstream.h"
#include "graphs/fit/fittekster.h"
#include "graphs/fit/linearised.h"
#include "graphs/fit/mrqmodel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// That entry t is model t is checked where the table is written, when it is compiled.
TEST(FitModels, EveryModelHasAWholeEntry)
{
    for (Byte t = 0; t < DregAntal; ++t) {
        const tFitModel* m = FitModel(tDreg(t));
        EXPECT_TRUE(m->Vaerdi != nullptr && m->Ligning != nullptr && m->Linje != nullptr && m->Status != nullptr)
            << int(t);
        // The fit dialogs have four edit boxes, and six result lines with the hint last.
        EXPECT_LE(m->Kasser, 4) << int(t);
        EXPECT_EQ(m->Koef == nullptr, m->Kasser == 0) << int(t);
        EXPECT_LT(m->Linjer, FitLinjeAntal - 1) << int(t);
        EXPECT_FALSE(m->Mrq.Model != nullptr && (m->Linie.FraLinie != nullptr || m->Linie.EgenFit != nullptr))
            << int(t);
        EXPECT_EQ(m->Mrq.Model == nullptr, m->Mrq.StartGaet == nullptr) << int(t);

        // A record with its layout's values is stored, and describes itself in lines 1 .. n with
        // nothing between them and line 5, the hint (when its boxes take entries' names), which
        // the fit dialog moves up to line n + 1: n, as FitResAntalLinjer tells the dialog, is
        // where the record's own text ends.
        tFitRes R;
        R.FTyp = tDreg(t);
        R.FxNavn = QStringLiteral("x");
        R.Fynavn = QStringLiteral("y");
        R.FVals.assign(size_t(std::max<Integer>(m->Antal, 1)), 0.5);
        EXPECT_TRUE(FitVaerdiAntalOk(R.FTyp, R.FVals.size())) << int(t);
        const Word n = FitResAntalLinjer(R);
        EXPECT_GE(n, 1) << int(t);
        for (Word i = 0; i < FitLinjeAntal - 1; ++i)
            EXPECT_EQ(FitRes2Tekst(R, i).isEmpty(), i > n) << int(t) << " line " << i;
        EXPECT_FALSE(FitRes2Tekst(R, FitStatusLinje).isEmpty()) << int(t);
    }
    EXPECT_EQ(FitModel(tDreg(DregAntal)), nullptr);
    EXPECT_EQ(FitModel(tDreg(255)), nullptr);
}

TEST(FitModels, EachFitTakesOnlyTheModelsItsEntryGivesIt)
{
    const tDblArr x = {1, 2, 3, 4, 5, 6};
    const tDblArr y = {2, 4, 8, 16, 32, 64};
    const tFitPunkter p = ArrayPunkter(x, y);
    for (Byte t = 0; t <= DregAntal; ++t) {
        const tFitModel* m = FitModel(tDreg(t));
        const bool linie = m != nullptr && (m->Linie.FraLinie != nullptr || m->Linie.EgenFit != nullptr);
        tFitRes R;
        R.FTyp = dreg_Brg;
        EXPECT_EQ(LinieFit(p, tDreg(t), LFLn_non, R), linie ? 0 : LinFitAfledtFejl) << int(t);
        EXPECT_EQ(R.FTyp, linie ? tDreg(t) : dreg_Brg);

        if (m != nullptr && m->Mrq.Model != nullptr)
            continue;
        Byte start = 0;
        EXPECT_EQ(MrqModelFit(p, tDreg(t), R, start).Udfald, tMrqUdfald::ModelFejl) << int(t);
        EXPECT_EQ(start, 7);
    }
}

TEST(FitModels, TheAxesSuggestTheModelThatIsAStraightLineOnThem)
{
    const struct {
        tLFLn akser;
        tDreg model;
    } cases[] = {{LFLn_non, Dreg_lin}, {LFLn_x, Dreg_Log}, {LFLn_y, Dreg_exp}, {LFLn_xy, Dreg_pot}};
    for (const auto& c : cases)
        EXPECT_EQ(FitModelTilAkser(c.akser).Typ, c.model) << int(c.akser);
}

TEST(FitModels, TheFitDialogReachesEveryModelThatIsFitted)
{
    const std::vector<const tFitModel*> knapper = FitDialogModeller();
    ASSERT_EQ(knapper.size(), 8u);
    for (size_t i = 0; i < knapper.size(); ++i)
        EXPECT_EQ(knapper[i]->Dialog.Plads, i) << knapper[i]->Dialog.Knap;
    for (Byte t = 0; t < DregAntal; ++t) {
        const tFitModel* m = FitModel(tDreg(t));
        if (m->Dialog.Knap != nullptr)
            continue;
        // Without a button of its own: the box "Geometrisk fit" beside a button selects it, or
        // it opens the dialog as another model.
        const bool ved = std::ranges::any_of(knapper, [&](const tFitModel* k) { return k->Dialog.Geometrisk == t; });
        EXPECT_NE(ved, m->Dialog.StartSom.has_value()) << int(t);
        if (ved)
            EXPECT_TRUE(m->Ortogonal && m->Linie.EgenFit != nullptr) << int(t);
        else
            EXPECT_NE(FitModel(*m->Dialog.StartSom)->Dialog.Knap, nullptr) << int(t);
    }
}

} // namespace
