// The fit dialog on a plotted graph of a graph field, driven by mouse and key events: each model
// fits at once and shows its lines, failures show their messages and leave "Gem" disabled, the
// polynomial follows its degree, the user formula fits when "Beregn" is pressed and writes its
// values into the value table (NIST DanWood), coefficients go into named entries, "Gem" copies
// the lines, and "Regression" on a selected graph adds the fit curve after "OK".

#include "support/glyffer.h"
#include "support/grafrude.h"
#include "support/modalsvar.h"
#include "support/nistdata.h"
#include "support/standin_tables.h"

#include "editing/displaymetrics.h"
#include "engine/text/besked.h"
#include "editing/speclineedit.h"
#include "graphs/axes/akseopl.h"
#include "graphs/dialogs/dregress.h"
#include "graphs/dialogs/farvevalg.h"
#include "graphs/fit/fittekster.h"
#include "graphs/dialogs/fitflade.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/dialogs/linjevalg.h"
#include "graphs/geometry/markers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

QString U8(const char* s)
{
    return QString::fromUtf8(s);
}

// The digits in which v agrees with the certified value c.
int Cifre(double v, double c)
{
    if (v == c)
        return 17;
    return int(std::floor(-std::log10(std::fabs(v - c) / std::fabs(c))));
}

class Dregres : public tGrafFeltTest {
protected:
    std::vector<QString> beskeder;
    BeskedHandler gammel;

    void SetUp() override
    {
        tGrafFeltTest::SetUp();
        gammel = SetBeskedHandler([this](const QString& s) { beskeder.push_back(s); });
    }
    void TearDown() override
    {
        SetBeskedHandler(gammel);
        tGrafFeltTest::TearDown();
    }

    Top_Soejll* Sjl(const char* navn, const std::vector<double>& v)
    {
        Top_Soejll* s = NySoejle(doc, QString::fromUtf8(navn));
        for (size_t i = 0; i < v.size(); ++i)
            s->PutTal(Word(i), v[i]);
        return s;
    }
    Top_enkell* Tal(const char* navn, double v)
    {
        Top_enkell* r = NyVaerdiRaekke(doc, QString::fromUtf8(navn));
        r->PutTal(v);
        return r;
    }
    static double V(Top_enkell* r)
    {
        double v = 0;
        return r->GetVaerdiOk(0, v) ? v : NAN;
    }
    // The columns x and y plotted against each other in slot 0, with markers.
    top_grfPlot* Graf(const char* x, const char* y)
    {
        graf->FGrafStyr->OpretNyGraf(0, QString::fromUtf8(x), QString::fromUtf8(y), tgp_fcircle2, tgl_nul,
                                     0xFF0000FF);
        return dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(0));
    }
    // The dialog on g, shown (which runs the start model).
    std::unique_ptr<TDregres> Dialog(top_Graff* g, tDreg start = Dreg_lin, tLFLn ln = LFLn_non)
    {
        auto d = std::make_unique<TDregres>(graf.get());
        d->SetGrafs(g, LFus_non, ln, start);
        d->show();
        return d;
    }
    static void Klik(QAbstractButton* b)
    {
        // On the indicator or the caption's start, where a radio button or check box takes it.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    static void Skriv(tSpecLineEdit* e, const char* tekst)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(tekst));
    }
    static std::vector<QString> Linjer(const TDregres& d)
    {
        std::vector<QString> v;
        for (int i = 0; i < tFitFlade::AntalLinjer; ++i)
            v.push_back(d.Linje(i));
        return v;
    }
    static QString Clip() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(Dregres, TheModelButtonsStandInTheirOrderFromTheTop)
{
    auto d = Dialog(Graf("x", "y"));
    const struct {
        tDreg model;
        const char* tekst;
    } knapper[] = {
        {Dreg_lin, "Lineær"},         {Dreg_pot, "Potens"},     {Dreg_exp, "Eksponentiel"},
        {Dreg_Log, "Logaritmisk"},    {Dreg_pol, "Polynomium"}, {dreg_lgs, "Logistisk"},
        {dreg_svg, "Svingning"},      {dreg_Brg, "Brugerdefineret"},
    };
    int y = 14;
    for (const auto& k : knapper) {
        QRadioButton* b = d->Knap(k.model);
        ASSERT_NE(b, nullptr) << k.tekst;
        EXPECT_EQ(b->text(), U8(k.tekst));
        EXPECT_EQ(b->parentWidget(), static_cast<QWidget*>(d->GroupBox1)) << k.tekst;
        EXPECT_EQ(b->geometry(), QRect(12, y, 150, 26)) << k.tekst;
        y += 31;
    }
    EXPECT_EQ(d->GroupBox1->findChildren<QRadioButton*>().size(), std::size(knapper));
    // The orthogonal line is the box beside "Lineær"; the proportionality is never fitted.
    EXPECT_EQ(d->Knap(Dreg_Geo), nullptr);
    EXPECT_EQ(d->Knap(Dreg_lin0), nullptr);
    EXPECT_EQ(d->Knap(tDreg(DregAntal)), nullptr);
}

TEST_F(Dregres, AStartModelWithoutAButtonOfItsOwn)
{
    Sjl("t", {1, 2});
    Sjl("s", {1, 3});
    top_grfPlot* g = Graf("t", "s");
    // The proportionality opens as the straight line, fitted at once.
    auto d = Dialog(g, Dreg_lin0);
    EXPECT_TRUE(d->Knap(Dreg_lin)->isChecked());
    EXPECT_EQ(d->FFitRes.FTyp, Dreg_lin);
    EXPECT_FALSE(d->Ffitfejl);
    // The orthogonal line selects nothing and fits nothing; a user formula, a polynomial or a
    // model by iteration is selected, to be fitted by a click.
    for (const tDreg t : {Dreg_Geo, dreg_lgs, dreg_svg, Dreg_pol, dreg_Brg}) {
        auto e = Dialog(g, t);
        for (Byte k = 0; k < DregAntal; ++k) {
            const QRadioButton* b = e->Knap(tDreg(k));
            EXPECT_TRUE(b == nullptr || b->isChecked() == (k == t)) << int(t) << " " << int(k);
        }
        EXPECT_TRUE(e->Ffitfejl) << int(t);
        EXPECT_EQ(e->Linje(0), QString()) << int(t);
    }
}

TEST_F(Dregres, TheLineThroughTwoPointsAndGemPutsItsLinesOnTheClipboard)
{
    Sjl("t", {1, 2});
    Sjl("s", {1, 3});
    auto d = Dialog(Graf("t", "s"));
    EXPECT_EQ(d->windowTitle(), U8("Kurvefit"));
    EXPECT_TRUE(d->Knap(Dreg_lin)->isChecked());
    EXPECT_FALSE(d->Ffitfejl);
    EXPECT_EQ(Linjer(*d), (std::vector<QString>{U8("Lineær regression: y = a·x + b"), U8("a = 2"), U8("b = -1"),
                                                U8("Korrelation: 1.000"),
                                                U8("Angiv evt. variable, hvor resultaterne skal gemmes"), U8("")}));
    EXPECT_TRUE(d->CBGeometrisk->isVisible());
    EXPECT_TRUE(d->Edits[0]->isVisible());
    EXPECT_TRUE(d->Edits[1]->isVisible());
    EXPECT_FALSE(d->Edits[2]->isVisible());
    // The boxes stand beside lines 1 and 2.
    EXPECT_EQ(d->Edits[0]->y(), d->WorkRect->y() + tFitFlade::LinjeTop(1));
    EXPECT_EQ(d->Edits[1]->y(), d->WorkRect->y() + tFitFlade::LinjeTop(2));
    EXPECT_EQ(d->Edits[0]->geometry().right(), d->WorkRect->geometry().right() - 5);

    ASSERT_TRUE(d->BGem->isEnabled());
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_EQ(Clip(), U8("Lineær regression: y = a·x + b\ra = 2\rb = -1\rKorrelation: 1.000\r\r\n"));
}

TEST_F(Dregres, CoefficientsWithUncertaintiesAndTheStatusEquation)
{
    Sjl("t", {0, 1, 2, 3, 4});
    Sjl("s", {1.0, 2.9, 5.1, 7.0, 9.0});
    auto d = Dialog(Graf("t", "s"));
    EXPECT_EQ(d->Linje(1), U8("a = 2.01 ± 0.03"));
    EXPECT_EQ(d->Linje(2), U8("b = 0.98 ± 0.06"));
    EXPECT_EQ(FitRes2Tekst(d->FFitRes, FitStatusLinje), U8("s = 2.01·t + 0.98"));
    EXPECT_EQ(d->FFitRes.FxNavn, U8("t"));
    EXPECT_EQ(d->FFitRes.Fynavn, U8("s"));

    // The coefficients go into the entries named in the boxes; a name that is no entry is skipped.
    Top_enkell* p = Tal("p", 0);
    Top_enkell* q = Tal("q", 0);
    Skriv(d->Edits[0], "p");
    Skriv(d->Edits[1], "q");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_NEAR(V(p), 2.01, 1e-12);
    EXPECT_NEAR(V(q), 0.98, 1e-12);
    Skriv(d->Edits[0], "ukendt");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_NEAR(V(q), 0.98, 1e-12);
}

TEST_F(Dregres, EveryBuiltInModelFitsAtTheClickOfItsButton)
{
    // y = 3 x^2 at x = 1 .. 6: the power model exactly; the others fit it as well as they can.
    std::vector<double> x, y;
    for (int i = 1; i <= 6; ++i) {
        x.push_back(i);
        y.push_back(3.0 * i * i);
    }
    Sjl("x", x);
    Sjl("y", y);
    auto d = Dialog(Graf("x", "y"));
    Klik(d->Knap(Dreg_pot));
    EXPECT_EQ(Linjer(*d), (std::vector<QString>{U8("Potens: y = b·x ͣ"), U8("a = 2"), U8("b = 3"),
                                                U8("Angiv evt. variable, hvor resultaterne skal gemmes"), U8(""),
                                                U8("")}));
    EXPECT_EQ(d->FFitRes.FTyp, Dreg_pot);

    const struct {
        QAbstractButton* knap;
        tDreg typ;
        int kasser;
        const char* hoved;
    } cases[] = {
        {d->Knap(Dreg_exp), Dreg_exp, 4, "Eksponentiel:  y = b·a ͯ = b·exp(k·x) = b·2^(x/x2)"},
        {d->Knap(Dreg_Log), Dreg_Log, 2, "Logaritmisk: y = a·LN(x) + b"},
        {d->Knap(Dreg_pol), Dreg_pol, 1, "Polynomium: y = c₀ + c₁·x...+ cₙ·xⁿ"},
        {d->Knap(Dreg_lin), Dreg_lin, 2, "Lineær regression: y = a·x + b"},
    };
    for (const auto& c : cases) {
        Klik(c.knap);
        EXPECT_TRUE(c.knap->isChecked()) << c.hoved;
        EXPECT_FALSE(d->Ffitfejl) << c.hoved;
        EXPECT_EQ(d->FFitRes.FTyp, c.typ) << c.hoved;
        EXPECT_EQ(d->Linje(0), U8(c.hoved));
        EXPECT_TRUE(d->BGem->isEnabled()) << c.hoved;
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(d->Edits[size_t(j)]->isVisible(), j < c.kasser) << c.hoved << j;
    }
    Klik(d->Knap(Dreg_exp));
    EXPECT_TRUE(d->Linje(4).startsWith(U8("x2 = ")));
    EXPECT_EQ(d->Linje(5), GetRegTekst(2));
    Klik(d->Knap(Dreg_lin));

    // The orthogonal line only beside "Lineær".
    Klik(d->CBGeometrisk);
    EXPECT_EQ(d->FFitRes.FTyp, Dreg_Geo);
    EXPECT_EQ(d->Linje(0), U8("Lineær regression:  a·x + b·y + c = 0"));
    EXPECT_TRUE(d->Edits[2]->isVisible());
    Klik(d->CBGeometrisk);
    EXPECT_EQ(d->FFitRes.FTyp, Dreg_lin);
    // "Lineær" pressed again while the box is ticked: the plain line, the box cleared.
    Klik(d->CBGeometrisk);
    Klik(d->Knap(Dreg_lin));
    EXPECT_EQ(d->FFitRes.FTyp, Dreg_lin);
    EXPECT_FALSE(d->CBGeometrisk->isChecked());
    Klik(d->Knap(Dreg_Log));
    EXPECT_FALSE(d->CBGeometrisk->isVisible());
}

TEST_F(Dregres, EveryModelsHeaderIsDrawnWithoutAMissingGlyph)
{
    // The exponent letters of the power and exponential models are combining small letters
    // (U+0363, U+036F) that the fields' font may lack; its fallback must have them.
    Sjl("x", {1, 2, 3, 4, 5, 6});
    Sjl("y", {3, 12, 27, 48, 75, 108});
    auto d = Dialog(Graf("x", "y"));
    for (tDreg model : {Dreg_lin, Dreg_pot, Dreg_exp, Dreg_Log, Dreg_pol, dreg_lgs, dreg_svg, dreg_Brg}) {
        Klik(d->Knap(model));
        const QString hoved = d->Linje(0);
        ASSERT_FALSE(hoved.isEmpty()) << model;
        const QFont f = d->WorkRect->TekstFont(d->WorkRect->FontStoerrelse());
        EXPECT_EQ(ManglendeGlyffer(hoved, f), 0) << hoved.toStdString() << " in " << f.family().toStdString();
    }
    Klik(d->Knap(Dreg_pot));
    EXPECT_TRUE(d->Linje(0).contains(QChar(0x0363)));
    Klik(d->Knap(Dreg_exp));
    EXPECT_TRUE(d->Linje(0).contains(QChar(0x036F)));
}

TEST_F(Dregres, AFallingExponentialShowsItsHalfLife)
{
    Sjl("x", {0, 1, 2, 3});
    Sjl("y", {8, 4, 2, 1});
    auto d = Dialog(Graf("x", "y"), Dreg_exp, LFLn_y);
    EXPECT_TRUE(d->Knap(Dreg_exp)->isChecked());
    EXPECT_EQ(d->Linje(0), U8("Eksponentiel:  y = b·a ͯ = b·exp(-k·x) = b·0.5^(x/x½)"));
    EXPECT_EQ(d->Linje(1), U8("a = 0.5"));
    EXPECT_EQ(d->Linje(2), U8("b = 8"));
    EXPECT_EQ(d->Linje(3), U8("k = 0.69315"));
    EXPECT_EQ(d->Linje(4), U8("x½ = 1"));
    EXPECT_EQ(d->Linje(5), GetRegTekst(2));
}

TEST_F(Dregres, LogisticAndOscillationFitTheirModels)
{
    std::vector<double> x, yl, ys;
    for (int i = 0; i <= 40; ++i) {
        const double t = i * 0.25;
        x.push_back(t);
        yl.push_back(10 / (1 + 20 * std::exp(-1.2 * t)));
        ys.push_back(2 * std::sin(1.5 * t + 0.3) + 1);
    }
    Sjl("t", x);
    Sjl("l", yl);
    Sjl("o", ys);
    auto d = Dialog(Graf("t", "l"));
    Klik(d->Knap(dreg_lgs));
    ASSERT_FALSE(d->Ffitfejl);
    EXPECT_EQ(d->Linje(1), U8("M = 10.00"));
    EXPECT_EQ(d->Linje(2), U8("b = 1.200"));
    EXPECT_EQ(d->Linje(3), U8("c = 20.00"));
    EXPECT_EQ(d->Linje(4), GetRegTekst(2));
    EXPECT_TRUE(d->Edits[2]->isVisible());

    auto e = Dialog(Graf("t", "o"));
    Klik(e->Knap(dreg_svg));
    ASSERT_FALSE(e->Ffitfejl);
    EXPECT_EQ(e->FFitRes.FTyp, dreg_svg);
    EXPECT_NEAR(e->FFitRes.FVals[0], 2, 1e-6);
    EXPECT_NEAR(e->FFitRes.FVals[1], 1.5, 1e-6);
    EXPECT_NEAR(e->FFitRes.FVals[3], 1, 1e-6);
    EXPECT_EQ(e->Linje(5), GetRegTekst(2));
    EXPECT_TRUE(e->Edits[3]->isVisible());
}

TEST_F(Dregres, AFailedFitShowsItsMessagesAndLeavesGemDisabled)
{
    // One point: too few for a line (7); a point at x = 0 has no logarithm (5).
    Sjl("t", {0});
    Sjl("s", {2});
    auto d = Dialog(Graf("t", "s"));
    EXPECT_TRUE(d->Ffitfejl);
    EXPECT_EQ(d->Linje(1), GetRegTekst(27));
    EXPECT_EQ(d->Linje(2), GetRegTekst(26));
    EXPECT_FALSE(d->BGem->isEnabled());
    EXPECT_TRUE(d->CBGeometrisk->isVisible());
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{d->Knap(Dreg_Log), d->Knap(Dreg_exp), d->Knap(Dreg_pot)}) {
        Klik(b);
        EXPECT_TRUE(d->Ffitfejl);
        EXPECT_EQ(d->Linje(1), GetRegTekst(27));
        EXPECT_FALSE(d->BGem->isEnabled());
        EXPECT_FALSE(d->Edits[0]->isVisible());
    }
    Klik(d->Knap(Dreg_Log));
    EXPECT_EQ(d->Linje(2), GetRegTekst(24));
    Klik(d->Knap(dreg_lgs));
    EXPECT_EQ(d->Linje(1), GetRegTekst(27));
    Klik(d->Knap(dreg_svg));
    EXPECT_EQ(d->Linje(1), GetRegTekst(27));

    // "OK" after a failure: the graph field then makes no curve.
    QGuiApplication::clipboard()->setText(U8("uændret"));
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_EQ(Clip(), U8("uændret"));
}

TEST_F(Dregres, ThePolynomialFollowsItsDegreeAndNeedsPointsEnough)
{
    Sjl("t", {0, 1, 2});
    Top_Soejll* s = Sjl("s", {1, 2, 5});
    auto d = Dialog(Graf("t", "s"));
    Klik(d->Knap(Dreg_pol));
    EXPECT_TRUE(d->SBGrad->isVisible());
    EXPECT_EQ(d->SBGrad->value(), 2);
    ASSERT_FALSE(d->Ffitfejl);
    EXPECT_EQ(d->Linje(1), GetRegTekst(29));
    EXPECT_TRUE(d->Linje(2).startsWith(U8("1.000 ; "))) << d->Linje(2).toStdString();
    EXPECT_TRUE(d->Linje(2).endsWith(U8(" ; 1.000"))) << d->Linje(2).toStdString();
    EXPECT_EQ(d->Linje(3), GetRegTekst(28));
    ASSERT_EQ(d->FFitRes.FVals.size(), 3u);
    EXPECT_NEAR(d->FFitRes.FVals[1], 0, 1e-12);

    // Degree 3 through three points: too few, so the result of degree 2 stands.
    const QString linje2 = d->Linje(2);
    d->SBGrad->setFocus();
    QTest::keyClick(d->SBGrad, Qt::Key_Up);
    EXPECT_EQ(d->SBGrad->value(), 3);
    EXPECT_FALSE(d->Ffitfejl);
    EXPECT_EQ(d->Linje(1), GetRegTekst(29));
    EXPECT_EQ(d->Linje(2), linje2);
    EXPECT_EQ(d->FFitRes.FVals.size(), 3u);
    EXPECT_TRUE(d->BGem->isEnabled());
    // Degree 1 fits again, over the same points.
    QTest::keyClick(d->SBGrad, Qt::Key_Down);
    QTest::keyClick(d->SBGrad, Qt::Key_Down);
    EXPECT_EQ(d->SBGrad->value(), 1);
    EXPECT_FALSE(d->Ffitfejl);
    EXPECT_EQ(d->FFitRes.FVals.size(), 2u);
    EXPECT_NE(d->Linje(2), linje2);
    QTest::keyClick(d->SBGrad, Qt::Key_Up);
    EXPECT_EQ(d->FFitRes.FVals.size(), 3u);

    // The coefficient column: a free column takes them; a column the graph reads is refused.
    Top_Soejll* c = Sjl("c", {});
    Skriv(d->Edits[0], "c");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    double v = 0;
    ASSERT_TRUE(c->GetVaerdiOk(2, v));
    EXPECT_NEAR(v, 1, 1e-12);
    Skriv(d->Edits[0], "s");
    QGuiApplication::clipboard()->setText(U8("uændret"));
    QTest::mouseClick(d->BOk, Qt::LeftButton);
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_TRUE(beskeder[0].contains(U8("Søjlen s")));
    EXPECT_TRUE(d->isVisible());  // stays open for another name
    ASSERT_TRUE(s->GetVaerdiOk(2, v));
    EXPECT_EQ(v, 5);

    // A graph without points never fits: nothing is written, and there is nothing to store.
    auto e = Dialog(Graf("t", "tom"));
    Klik(e->Knap(Dreg_pol));
    EXPECT_TRUE(e->Ffitfejl);
    EXPECT_TRUE(e->Linje(1).isEmpty());
    EXPECT_EQ(e->Linje(3), GetRegTekst(28));
    EXPECT_FALSE(e->BGem->isEnabled());
}

TEST_F(Dregres, AUserFormulaFitsWhenBeregnIsPressed)
{
    Sjl("t", {0, 1, 2, 3, 4});
    Sjl("s", {1, 3, 5, 7, 9});
    Top_enkell* a = Tal("a", 1);
    Top_enkell* b = Tal("b", 0);
    auto d = Dialog(Graf("t", "s"));
    Klik(d->Knap(dreg_Brg));
    EXPECT_EQ(d->Linje(0), GetRegTekst(19));
    EXPECT_EQ(d->Linje(1), U8("s = "));
    EXPECT_EQ(d->Linje(2), GetRegTekst(20));
    EXPECT_EQ(d->Linje(3), GetRegTekst(21));
    EXPECT_EQ(d->Edits[0]->text(), U8("f(x)"));
    EXPECT_EQ(d->Edits[1]->text(), U8("40"));
    EXPECT_EQ(d->Edits[2]->text(), U8("0.0001"));
    EXPECT_EQ(d->BGem->text(), U8("Beregn"));
    EXPECT_TRUE(d->BGem->isEnabled());
    EXPECT_EQ(d->Edits[0]->geometry().right(), d->WorkRect->geometry().right());
    EXPECT_EQ(d->Edits[1]->width(), 60);
    EXPECT_EQ(d->Edits[2]->x(), d->Edits[1]->x());
    EXPECT_TRUE(d->Ffitfejl);

    // "f(x)" as it stands names nothing the fit can use.
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_EQ(d->Linje(4), GetRegTekst(14));
    EXPECT_EQ(d->Linje(5), GetRegTekst(15));
    EXPECT_TRUE(d->Ffitfejl);

    // Nothing to fit: 26.
    Skriv(d->Edits[0], "2*t+1");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_EQ(d->Linje(4), GetRegTekst(12));
    EXPECT_EQ(d->Linje(5), GetRegTekst(13));

    Skriv(d->Edits[0], "a*t+b");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    ASSERT_FALSE(d->Ffitfejl) << d->Linje(4).toStdString();
    EXPECT_TRUE(d->Linje(4).startsWith(GetRegTekst(16) + U8("5") + GetRegTekst(17)));
    EXPECT_TRUE(d->Linje(5).startsWith(GetRegTekst(18)));
    // To the tolerance given ("0.0001" of root mean square residual).
    EXPECT_NEAR(V(a), 2, 1e-4);
    EXPECT_NEAR(V(b), 1, 1e-4);
    EXPECT_EQ(d->FFitRes.FTyp, dreg_Brg);
    // The box types the multiplication sign for "*".
    EXPECT_EQ(d->FFitRes.FxNavn, U8("a⋅t+b"));
    EXPECT_TRUE(FitResGyldig(d->FFitRes));
    double y = 0;
    ASSERT_TRUE(FvalueOK(d->FFitRes, 10, y));
    EXPECT_NEAR(y, 21, 1e-3);
    EXPECT_EQ(FitRes2Tekst(d->FFitRes, 0), U8("s = a⋅t+b"));

    // The texts survive a change of model while the dialog is open.
    Klik(d->Knap(Dreg_lin));
    Klik(d->Knap(dreg_Brg));
    EXPECT_EQ(d->Edits[0]->text(), U8("a⋅t+b"));
    EXPECT_TRUE(d->Ffitfejl);  // until "Beregn" again
}

TEST_F(Dregres, DanWoodThroughTheDialogFromBothStarts)
{
    const tNistSaet s = LaesNist(std::string(QEMO_TEST_DATA_DIR) + "/nist/DanWood.dat");
    ASSERT_TRUE(s.Ok());
    Sjl("x", s.x);
    Sjl("y", s.y);
    Top_enkell* b1 = Tal("b1", 0);
    Top_enkell* b2 = Tal("b2", 0);
    auto d = Dialog(Graf("x", "y"));
    Klik(d->Knap(dreg_Brg));
    Skriv(d->Edits[0], "b1*x^b2");
    for (const bool start1 : {true, false}) {
        b1->PutTal(start1 ? s.par[0].start1 : s.par[0].start2);
        b2->PutTal(start1 ? s.par[1].start1 : s.par[1].start2);
        QTest::mouseClick(d->BGem, Qt::LeftButton);
        ASSERT_FALSE(d->Ffitfejl) << start1;
        EXPECT_GE(Cifre(V(b1), s.par[0].vaerdi), 9) << start1;
        EXPECT_GE(Cifre(V(b2), s.par[1].vaerdi), 9) << start1;
    }
}

TEST_F(Dregres, Misra1aConvergesWithinTheIterationLimitTyped)
{
    const tNistSaet s = LaesNist(std::string(QEMO_TEST_DATA_DIR) + "/nist/Misra1a.dat");
    ASSERT_TRUE(s.Ok());
    Sjl("x", s.x);
    Sjl("y", s.y);
    Top_enkell* b1 = Tal("b1", s.par[0].start1);
    Top_enkell* b2 = Tal("b2", s.par[1].start1);
    auto d = Dialog(Graf("x", "y"));
    Klik(d->Knap(dreg_Brg));
    Skriv(d->Edits[0], "b1*(1-exp(-b2*x))");
    // A limit of 1000 or more is not taken: the fit stops at the 40 it had.
    Skriv(d->Edits[1], "1000");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    EXPECT_TRUE(d->Ffitfejl);
    EXPECT_EQ(d->Linje(4), GetRegTekst(12));
    b1->PutTal(s.par[0].start1);
    b2->PutTal(s.par[1].start1);
    Skriv(d->Edits[1], "999");
    QTest::mouseClick(d->BGem, Qt::LeftButton);
    ASSERT_FALSE(d->Ffitfejl) << d->Linje(4).toStdString();
    EXPECT_GE(Cifre(V(b1), s.par[0].vaerdi), 8);
    EXPECT_GE(Cifre(V(b2), s.par[1].vaerdi), 8);
    EXPECT_EQ(d->FBIter, U8("999"));
}

TEST_F(Dregres, RegressionAddsTheFitCurveAfterOk)
{
    Sjl("t", {0, 1, 2, 3, 4});
    Sjl("s", {1.0, 2.9, 5.1, 7.0, 9.0});
    top_grfPlot* g = Graf("t", "s");
    // Nothing selected: no dialog.
    graf->RegressionClick();
    EXPECT_EQ(graf->FitAntal(), 0);

    g->FSelected = true;
    tModalSvar<TDregres> svar([](TDregres* d) {
        EXPECT_TRUE(d->Knap(Dreg_lin)->isChecked());
        QTest::mouseClick(d->LinjeValg->BLinOp, Qt::LeftButton);
        d->LinjeValg->CBFarver->SetFarve(0xFFFF0000);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    graf->RegressionClick();
    ASSERT_TRUE(svar.Svaret());
    ASSERT_EQ(graf->FitAntal(), 1);
    top_FitGraf* f = graf->FFitListe->GetFitGraf(0);
    EXPECT_EQ(f->FKFit.FTyp, Dreg_lin);
    EXPECT_EQ(f->Flin, tgl_t2);
    EXPECT_EQ(f->FColor, 0xFFFF0000);
    EXPECT_TRUE(graf->Modified());

    // Drawn at the next paint, in its colour, along y = 2.01 x + 0.98.
    const QImage b = graf->grab().toImage();
    EXPECT_TRUE(f->FPathLinOk);
    Integer px = 0, py = 0;
    ASSERT_TRUE(graf->Vaerdi2Pix(-3, 2.01 * -3 + 0.98, px, py));
    EXPECT_GE(QColor(b.pixel(px, py)).red(), 240);
    EXPECT_LE(QColor(b.pixel(px, py)).green(), 40);

    // "Fortryd", and "OK" of a user formula never calculated, add nothing.
    tModalSvar<TDregres> fortryd([](TDregres* d) { QTest::mouseClick(d->BCancel, Qt::LeftButton); });
    graf->RegressionClick();
    tModalSvar<TDregres> bruger([](TDregres* d) {
        Klik(d->Knap(dreg_Brg));
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    graf->RegressionClick();
    EXPECT_TRUE(bruger.Svaret());
    EXPECT_EQ(graf->FitAntal(), 1);
}

TEST_F(Dregres, TheAxesChooseTheStartModel)
{
    Sjl("t", {1, 2, 3});
    Sjl("s", {2, 4, 8});
    top_grfPlot* g = Graf("t", "s");
    g->FSelected = true;
    const struct {
        bool xlog, ylog;
        tDreg model;
    } cases[] = {
        {true, true, Dreg_pot},
        {true, false, Dreg_Log},
        {false, true, Dreg_exp},
        {false, false, Dreg_lin},
    };
    for (const auto& c : cases) {
        graf->FAkse1->FVisLog = c.xlog;
        graf->FAkse2->FVisLog = c.ylog;
        tModalSvar<TDregres> svar([&](TDregres* d) {
            EXPECT_TRUE(d->Knap(c.model)->isChecked()) << c.xlog << c.ylog;
            EXPECT_FALSE(d->Ffitfejl) << c.xlog << c.ylog;
            QTest::mouseClick(d->BCancel, Qt::LeftButton);
        });
        graf->RegressionClick();
        EXPECT_TRUE(svar.Svaret());
    }
}

}  // namespace

// ---- Every message whole at every font size ----

namespace {

// Every line of the result area shows whole: its rows hold all its characters, each row lies
// inside the area, and no shown edit box covers a row of any line.
void TjekHele(const TDregres& d, const std::string& hvor)
{
    const tFitFlade* flade = d.WorkRect;
    const QRect omraade(QPoint(0, 0), flade->size());
    for (int i = 0; i < tFitFlade::AntalLinjer; ++i) {
        const QString linje = d.Linje(i);
        if (linje.isEmpty())
            continue;
        const QStringList raekker = flade->Raekker(i);
        QString uden = linje;
        uden.remove(u' ');
        EXPECT_EQ(raekker.join(QString()).remove(u' '), uden) << hvor << ", line " << i;
        for (int r = 0; r < raekker.size(); ++r) {
            const QRect rr = flade->RaekkeRect(i, r);
            EXPECT_TRUE(omraade.contains(rr)) << hvor << ", line " << i << " row " << r << ": "
                                              << raekker[r].toStdString();
            for (const tSpecLineEdit* e : d.Edits)
                if (e->isVisible()) {
                    const QRect kasse = e->geometry().translated(-flade->pos());
                    EXPECT_FALSE(kasse.intersects(rr.adjusted(0, 1, 0, -1)))
                        << hvor << ", line " << i << " row " << r << " under a box";
                    EXPECT_TRUE(omraade.contains(kasse)) << hvor << ", a box outside the area";
                }
        }
    }
}

}  // namespace

TEST_F(Dregres, EveryMessageShowsWholeAtEveryFontSizeOfTheSettings)
{
    Sjl("t", {1, 2, 3, 4, 5});
    Sjl("s", {3, 5, 7, 9, 11});
    Tal("a", 1);
    Tal("b", 0);
    Sjl("u", {0});
    Sjl("v", {2});
    top_grfPlot* en = Graf("u", "v");
    graf->FGrafStyr->OpretNyGraf(1, U8("t"), U8("s"), tgp_fcircle2, tgl_nul, 0xFF0000FF);
    auto* linje = dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(1));
    const Word gammelFont = FontSize;
    const Word gammelLinje = LineHeight;
    for (Word px = 14; px <= 24; ++px) {  // the sizes the font-size setting offers
        FontSize = px;
        MaalMetrik(QFont());
        const std::string ved = "at " + std::to_string(px) + " px";
        {
            auto d = Dialog(en);  // one point: the built-in fits fail with their messages
            TjekHele(*d, ved + ", a failed line");
            Klik(d->Knap(Dreg_Log));
            TjekHele(*d, ved + ", a failed logarithm");
            Klik(d->Knap(Dreg_pol));
            TjekHele(*d, ved + ", the polynomial's hint");
        }
        auto d = Dialog(linje);
        TjekHele(*d, ved + ", a line with its hint");
        Klik(d->Knap(Dreg_exp));
        TjekHele(*d, ved + ", the exponential's header");
        Klik(d->Knap(dreg_Brg));
        TjekHele(*d, ved + ", the user formula");
        for (const char* formel : {"f(x)", "2*t+1", "a*t+b"}) {
            Skriv(d->Edits[0], formel);
            QTest::mouseClick(d->BGem, Qt::LeftButton);
            TjekHele(*d, ved + ", after " + formel);
        }
        EXPECT_FALSE(d->Ffitfejl) << ved;
    }
    FontSize = gammelFont;
    LineHeight = gammelLinje;
}
