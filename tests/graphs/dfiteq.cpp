// The fit result dialog of a fit curve, opened by the graph field: the record's lines and its
// coefficient boxes, "Kopier" with the exact text, "Ok" applying line type, colour and the named
// boxes, and "Slet" deleting the curve. A stored proportional record is drawn and described.
// Each box stands beside its own line at every font size, also when a line above it wraps.

#include "support/grafrude.h"
#include "support/modalsvar.h"
#include "support/standin_tables.h"

#include "editing/displaymetrics.h"
#include "editing/speclineedit.h"
#include "graphs/dialogs/dfiteq.h"
#include "graphs/dialogs/farvevalg.h"
#include "graphs/fit/fittekster.h"
#include "graphs/dialogs/fitflade.h"
#include "graphs/field/fitgraf.h"
#include "graphs/dialogs/linjevalg.h"
#include "graphs/geometry/markers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

QString U8(const char* s)
{
    return QString::fromUtf8(s);
}

tFitRes Post(tDreg t, tDblArr v, const char* x = "x", const char* y = "y")
{
    tFitRes R;
    R.FTyp = t;
    R.FVals = std::move(v);
    R.FxNavn = U8(x);
    R.Fynavn = U8(y);
    return R;
}

class DFitRes : public tGrafFeltTest {
protected:
    static void Skriv(tSpecLineEdit* e, const char* tekst)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(tekst));
    }
    static QString Clip() { return QGuiApplication::clipboard()->text(); }
    static std::vector<QString> Linjer(const TDFitRes& d)
    {
        std::vector<QString> v;
        for (int i = 0; i < tFitFlade::AntalLinjer; ++i)
            v.push_back(d.Linje(i));
        return v;
    }
};

TEST_F(DFitRes, TheLinesOfTheCurveAndKopier)
{
    graf->AddFitGraf(Post(Dreg_lin, {2.01, 0.0252, 0.98, 0.0616, 0.99975}, "t", "s"), tgl_t2, 0xFF0000FF);
    bool set = false;
    tModalSvar<TDFitRes> svar([&](TDFitRes* d) {
        set = true;
        EXPECT_EQ(d->windowTitle(), U8("Fit resultat"));
        EXPECT_EQ(Linjer(*d), (std::vector<QString>{U8("Lineær regression: s = a·t + b"), U8("a = 2.01 ± 0.03"),
                                                    U8("b = 0.98 ± 0.06"), U8("Korrelation: 0.9998"), U8(""),
                                                    GetRegTekst(2)}));
        EXPECT_EQ(d->Getlinje(), tgl_t2);
        EXPECT_EQ(d->GetCBColor(), 0xFF0000FF);
        EXPECT_TRUE(d->Edits[0]->isVisible());
        EXPECT_TRUE(d->Edits[1]->isVisible());
        EXPECT_FALSE(d->Edits[2]->isVisible());
        QTest::mouseClick(d->BCopy, Qt::LeftButton);
        EXPECT_EQ(Clip(), U8("Lineær regression: s = a·t + b\ra = 2.01 ± 0.03\rb = 0.98 ± 0.06\r"
                             "Korrelation: 0.9998\r\r\n"));
        QTest::mouseClick(d->BFortryd, Qt::LeftButton);
    });
    graf->FitResDialog(0);
    EXPECT_TRUE(set);
    EXPECT_EQ(graf->FitAntal(), 1);
}

TEST_F(DFitRes, KopierLeavesOutTheHintWhenAllSixLinesAreFilled)
{
    // An exponential fills lines 0 .. 5: lines 0 .. 4 are copied.
    graf->AddFitGraf(Post(Dreg_exp, {2, 0, 3, 0, 0.69315, 0, 1, 0}, "t", "N"), tgl_t1, 0xFF000000);
    tModalSvar<TDFitRes> svar([&](TDFitRes* d) {
        QTest::mouseClick(d->BCopy, Qt::LeftButton);
        EXPECT_EQ(Clip(), U8("Eksponentiel: N = b·a^ t = b·exp(k·t) = b·2^(t/x₂)\ra = 2\rb = 3\rk = 0.69315\r"
                             "x₂ = 1\r\r\n"));
        EXPECT_EQ(std::count_if(d->Edits.begin(), d->Edits.end(), [](auto* e) { return e->isVisible(); }), 4);
        QTest::mouseClick(d->BFortryd, Qt::LeftButton);
    });
    graf->FitResDialog(0);
    EXPECT_TRUE(svar.Svaret());
}

TEST_F(DFitRes, OkAppliesLineTypeColourAndTheNamedEntries)
{
    Top_enkell* p = NyVaerdiRaekke(doc, U8("p"));
    Top_enkell* q = NyVaerdiRaekke(doc, U8("q"), U8("1+1"));  // a formula takes no value
    top_FitGraf* f = graf->AddFitGraf(Post(Dreg_lin, {2, 0, -1, 0, 1}), tgl_t1, 0xFF000000);
    graf->grab();
    ASSERT_TRUE(f->FPathLinOk);
    tModalSvar<TDFitRes> svar([&](TDFitRes* d) {
        QTest::mouseClick(d->LinjeValg->BLinNed, Qt::LeftButton);
        QTest::mouseClick(d->LinjeValg->BLinNed, Qt::LeftButton);
        d->LinjeValg->CBFarver->SetFarve(0xFF00FF00);
        Skriv(d->Edits[0], "p");
        Skriv(d->Edits[1], "q");
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    graf->FitResDialog(0);
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(f->Flin, SidsteLinjeType);  // 1 down twice: 0, then round to 18
    EXPECT_EQ(f->FColor, 0xFF00FF00);
    EXPECT_FALSE(f->FPathLinOk);
    double v = 0;
    ASSERT_TRUE(p->GetVaerdiOk(0, v));
    EXPECT_EQ(v, 2);
    ASSERT_TRUE(q->GetVaerdiOk(0, v));
    EXPECT_EQ(v, 2);
}

TEST_F(DFitRes, SletDeletesTheCurve)
{
    graf->AddFitGraf(Post(Dreg_lin, {2, 0, -1, 0, 1}), tgl_t1, 0xFF000000);
    graf->AddFitGraf(Post(Dreg_lin, {1, 0, 0, 0, 1}), tgl_t1, 0xFF000000);
    tModalSvar<TDFitRes> svar([](TDFitRes* d) { QTest::mouseClick(d->BSlet, Qt::LeftButton); });
    graf->FitResDialog(0);
    ASSERT_TRUE(svar.Svaret());
    ASSERT_EQ(graf->FitAntal(), 1);
    EXPECT_EQ(graf->FFitListe->GetFitGraf(0)->FKFit.FVals[0], 1);
}

TEST_F(DFitRes, AStoredProportionalRecordIsDrawnAndDescribed)
{
    top_FitGraf* f = graf->AddFitGraf(Post(Dreg_lin0, {0.5, 0, 1}), tgl_t3, 0xFFFF0000);
    const QImage b = graf->grab().toImage();
    ASSERT_TRUE(f->FPathLinOk);
    Integer px = 0, py = 0;
    ASSERT_TRUE(graf->Vaerdi2Pix(4, 2, px, py));
    EXPECT_GE(QColor(b.pixel(px, py)).red(), 240);
    EXPECT_LE(QColor(b.pixel(px, py)).green(), 40);
    EXPECT_EQ(FitRes2Tekst(f->FKFit, FitStatusLinje), U8("y = 0.5·x"));
    tModalSvar<TDFitRes> svar([](TDFitRes* d) {
        EXPECT_EQ(d->Linje(0), U8("Proportionalitet: y = a·x"));
        EXPECT_EQ(d->Linje(1), U8("a = 0.5"));
        EXPECT_TRUE(d->Edits[0]->isVisible());
        EXPECT_FALSE(d->Edits[1]->isVisible());
        QTest::mouseClick(d->BFortryd, Qt::LeftButton);
    });
    graf->FitResDialog(0);
    EXPECT_TRUE(svar.Svaret());
}

TEST_F(DFitRes, AUserFormulaRecordHasNoBox)
{
    tFitRes R = Post(dreg_Brg, {2}, "a*x", "y");
    graf->AddFitGraf(R, tgl_t1, 0xFF000000);
    tModalSvar<TDFitRes> svar([](TDFitRes* d) {
        EXPECT_EQ(d->Linje(0), U8("y = a*x"));
        EXPECT_EQ(d->Linje(1), GetRegTekst(11));
        for (tSpecLineEdit* e : d->Edits)
            EXPECT_FALSE(e->isVisible());
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    graf->FitResDialog(0);
    EXPECT_TRUE(svar.Svaret());
}

// The vertical extent of r, to compare rows and boxes by height only.
QRect Hoejde(const QRect& r)
{
    return {0, r.top(), 1, r.height()};
}

// Every shown box stands level with the first row of its own line (box j beside line j + 1), and
// beside no row of any other line; it lies within the result area. Returns whether a line above
// a box wraps onto more than one row.
bool TjekKasser(const TDFitRes& d, const std::string& hvor)
{
    const tFitFlade* flade = d.WorkRect;
    // The rows of every line where the area draws them.
    std::array<std::vector<QRect>, tFitFlade::AntalLinjer> raekker;
    for (int i = 0; i < tFitFlade::AntalLinjer; ++i)
        for (int r = 0; r < flade->Raekker(i).size(); ++r)
            raekker[size_t(i)].push_back(flade->RaekkeRect(i, r));
    bool ombrudt = false;
    for (size_t j = 0; j < d.Edits.size(); ++j) {
        const tSpecLineEdit* e = d.Edits[j];
        if (!e->isVisible())
            continue;
        const size_t egen = j + 1;
        const QRect kasse = e->geometry().translated(-flade->pos());
        const std::string ved = hvor + ", box " + std::to_string(j);
        if (raekker[egen].empty()) {
            ADD_FAILURE() << ved << " beside an empty line";
            continue;
        }
        EXPECT_EQ(kasse.top(), raekker[egen][0].top()) << ved;
        EXPECT_TRUE(QRect(QPoint(0, 0), flade->size()).contains(kasse)) << ved << " outside the area";
        for (size_t i = 0; i < raekker.size(); ++i) {
            if (i < egen && raekker[i].size() > 1)
                ombrudt = true;
            if (i == egen)
                continue;
            for (size_t r = 0; r < raekker[i].size(); ++r)
                EXPECT_FALSE(Hoejde(kasse).intersects(Hoejde(raekker[i][r])))
                    << ved << " beside line " << i << " row " << r << ": " << d.Linje(int(i)).toStdString();
        }
    }
    return ombrudt;
}

class DFitResKasser : public DFitRes {
protected:
    Word gammelFont = FontSize;
    Word gammelLinje = LineHeight;
    void TearDown() override
    {
        FontSize = gammelFont;
        LineHeight = gammelLinje;
        DFitRes::TearDown();
    }
};

TEST_F(DFitResKasser, EachBoxStandsBesideItsOwnLineAtEveryFontSize)
{
    const struct {
        const char* navn;
        tFitRes R;
        size_t kasser;
    } cases[] = {
        {"a line", Post(Dreg_lin, {2.01, 0.0252, 0.98, 0.0616, 0.99975}, "t", "s"), 2},
        {"an exponential", Post(Dreg_exp, {0.5, 0.0001, 100, 0.01, 0.69315, 0.0002, 1, 0.0003}, "t", "N"), 4},
        {"an exponential of long names",
         Post(Dreg_exp, {0.5, 0.0001, 100, 0.01, 0.69315, 0.0002, 1, 0.0003}, "afstand_fra_kilden", "intensiteten"),
         4},
        {"an oscillation", Post(dreg_svg, {2, 3, 0.5, 1}, "tid", "udsving"), 4},
        {"a polynomial", Post(Dreg_pol, {1, 2, 3, 4, 5, 6}, "t", "N"), 1},
    };
    bool saaOmbrudt = false;
    bool saaUdenOmbrud = false;
    for (Word px = 14; px <= 24; ++px) {  // the sizes the font-size setting offers
        FontSize = px;
        MaalMetrik(QFont());
        // One dialog shown at each size; each record is laid out in it as on opening.
        TDFitRes d;
        d.show();
        for (const auto& c : cases) {
            const std::string hvor = std::string(c.navn) + " at " + std::to_string(px) + " px";
            d.FFitRes = c.R;
            d.VisResultat();
            ASSERT_EQ(size_t(std::count_if(d.Edits.begin(), d.Edits.end(), [](auto* e) { return e->isVisible(); })),
                      c.kasser)
                << hvor;
            (TjekKasser(d, hvor) ? saaOmbrudt : saaUdenOmbrud) = true;
        }
    }
    // The sizes and names above show both: lines that wrap above the boxes, and none that do.
    EXPECT_TRUE(saaOmbrudt);
    EXPECT_TRUE(saaUdenOmbrud);
}

}  // namespace
