// Fitting in the running window: a column table's two columns plotted in a graph, the fit dialog
// opened on the selected graph, OK adding the fit curve that the graph then draws, the fit result
// dialog of that curve with its exact lines, and user formulas fitted to NIST sets with the
// parameters typed into a value table, which then holds the fitted values: b1*x^b2 to DanWood,
// and the Gaussian peak of Eckerle4 from its hard start, where a fit that finds no solution
// leaves the table and the graph as they were. With QEMO_VIS_MS set, each dialog and the graph
// with its curve stay up that many milliseconds (for a screenshot).

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>

#include "editing/speclineedit.h"
#include "graphs/dialogs/dfiteq.h"
#include "graphs/dialogs/dregress.h"
#include "graphs/fit/fittekster.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/dialogs/linjevalg.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "support/shelltest.h"
#include "support/modalsvar.h"
#include "support/nistdata.h"
#include "support/qtprint.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

#include <cmath>
#include <string>

namespace {

constexpr Integer RNavn = -4;
constexpr Integer RData = 1;

class GrafRegression : public WindowTest {
protected:
    ttbSoejle* Soejler = nullptr;
    ttbEnkel* Vaerdier = nullptr;
    tTGraf* G = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MISoejle);
        Soejler = qobject_cast<ttbSoejle*>(Pane(1, FtopRight)->MyContent.data());
        ChooseInInsertMenu(W.get(), Pane(1, FbottomRight), W->MIEnkel);
        Vaerdier = qobject_cast<ttbEnkel*>(Pane(1, FbottomRight)->MyContent.data());
        ChooseInInsertMenu(W.get(), Pane(1, Ftopleft), W->MIGraf);
        G = qobject_cast<tTGraf*>(Pane(1, Ftopleft)->MyContent.data());
        ASSERT_NE(Soejler, nullptr);
        ASSERT_NE(Vaerdier, nullptr);
        ASSERT_NE(G, nullptr);
    }

    // v as typed into a cell: a decimal number that reads back as v, without the exponent
    // notation of "7.1e-05", which a cell does not read.
    static QString Tal(double v)
    {
        const QString g = QString::number(v, 'g', 17);
        if (!g.contains(QLatin1Char('e')))
            return g;
        return QString::number(v, 'f', std::max(0, 16 - int(std::floor(std::log10(std::fabs(v))))));
    }
    // Column col named navn with the numbers typed into its data rows.
    void Soejle(Integer col, const char* navn, const std::vector<double>& v)
    {
        Integer select = 0;
        Word err = 0;
        Soejler->PutData({RNavn, col}, QString::fromUtf8(navn), select, err);
        ASSERT_EQ(err, 0);
        for (size_t i = 0; i < v.size(); ++i) {
            Soejler->PutData({RData + Integer(i), col}, Tal(v[i]), select, err);
            ASSERT_EQ(err, 0) << navn << i;
        }
    }
    // Value-table row r: the name and a typed value.
    void Vaerdi(Integer r, const char* navn, double v)
    {
        Integer select = 0;
        Word err = 0;
        Vaerdier->PutData({r, 1}, QString::fromUtf8(navn), select, err);
        Vaerdier->PutData({r, 3}, QString::number(v, 'g', 17), select, err);
        ASSERT_EQ(err, 0) << navn;
    }
    // The text of value-table row r's value cell, as the table shows it.
    QString VaerdiCelle(Integer r)
    {
        QString t;
        Vaerdier->GetDataOk({r, 3}, t, 16);
        return t;
    }
    double VaerdiAf(const char* navn)
    {
        top_datt* obj = nullptr;
        double v = NAN;
        if (W->FDokument.FindEv(QString::fromUtf8(navn), obj) && obj != nullptr)
            obj->GetVaerdiOk(0, v);
        return v;
    }
    top_grfPlot* Plot(const char* x, const char* y)
    {
        G->FGrafStyr->OpretNyGraf(0, QString::fromUtf8(x), QString::fromUtf8(y), tgp_fcircle3, 0, 0xFF0000FF);
        auto* g = dynamic_cast<top_grfPlot*>(G->FGrafStyr->GetGrafAt(0));
        EXPECT_NE(g, nullptr);
        if (g != nullptr)
            g->FSelected = true;
        return g;
    }
    static void Klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    static void Vis()
    {
        if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
            QTest::qWait(ms.toInt());
    }
};

}  // namespace

TEST_F(GrafRegression, TheLineFitOfTwoColumnsIsDrawnAndDescribed)
{
    Soejle(1, "t", {0, 1, 2, 3, 4});
    Soejle(2, "s", {1.0, 2.9, 5.1, 7.0, 9.0});
    Vaerdi(1, "a", 0);
    Plot("t", "s");
    tModalSvar<TDregres> fit([](TDregres* d) {
        EXPECT_TRUE(d->Knap(Dreg_lin)->isChecked());
        EXPECT_EQ(d->Linje(0), QString::fromUtf8("Lineær regression: y = a·x + b"));
        EXPECT_EQ(d->Linje(1), QString::fromUtf8("a = 2.01 ± 0.03"));
        EXPECT_EQ(d->Linje(2), QString::fromUtf8("b = 0.98 ± 0.06"));
        d->Edits[0]->setFocus();
        QTest::keyClicks(d->Edits[0], QStringLiteral("a"));
        QTest::mouseClick(d->LinjeValg->BLinOp, Qt::LeftButton);
        Vis();
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    G->RegressionClick();
    ASSERT_TRUE(fit.Svaret());
    ASSERT_EQ(G->FitAntal(), 1);
    EXPECT_NEAR(VaerdiAf("a"), 2.01, 1e-12);
    top_FitGraf* f = G->FFitListe->GetFitGraf(0);
    EXPECT_EQ(FitRes2Tekst(f->FKFit, FitStatusLinje), QString::fromUtf8("s = 2.01·t + 0.98"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->FPathLinOk; }, 2000)) << "drawn at the next paint";
    Vis();

    tModalSvar<TDFitRes> res([](TDFitRes* d) {
        EXPECT_EQ(d->Linje(0), QString::fromUtf8("Lineær regression: s = a·t + b"));
        QTest::mouseClick(d->BCopy, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QString::fromUtf8("Lineær regression: s = a·t + b\ra = 2.01 ± 0.03\rb = 0.98 ± 0.06\r"
                                    "Korrelation: 0.9998\r\r\n"));
        Vis();
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    G->FitResDialog(0);
    EXPECT_TRUE(res.Svaret());
}

TEST_F(GrafRegression, DanWoodByTheUserFormulaIntoTheValueTable)
{
    const tNistSaet s = LaesNist(std::string(QEMO_TEST_DATA_DIR) + "/nist/DanWood.dat");
    ASSERT_TRUE(s.Ok());
    Soejle(1, "x", s.x);
    Soejle(2, "y", s.y);
    for (const bool start1 : {true, false}) {
        Vaerdi(1, "b1", start1 ? s.par[0].start1 : s.par[0].start2);
        Vaerdi(2, "b2", start1 ? s.par[1].start1 : s.par[1].start2);
        Plot("x", "y");
        tModalSvar<TDregres> fit([](TDregres* d) {
            Klik(d->Knap(dreg_Brg));
            d->Edits[0]->setFocus();
            d->Edits[0]->selectAll();
            QTest::keyClicks(d->Edits[0], QStringLiteral("b1*x^b2"));
            QTest::mouseClick(d->BGem, Qt::LeftButton);
            EXPECT_FALSE(d->Ffitfejl) << d->Linje(4).toStdString();
            Vis();
            QTest::mouseClick(d->BOk, Qt::LeftButton);
        });
        G->RegressionClick();
        ASSERT_TRUE(fit.Svaret());
        EXPECT_NEAR(VaerdiAf("b1"), s.par[0].vaerdi, 1e-9 * s.par[0].vaerdi) << start1;
        EXPECT_NEAR(VaerdiAf("b2"), s.par[1].vaerdi, 1e-9 * s.par[1].vaerdi) << start1;
    }
    // Each OK added a curve of the user formula, drawn through the data.
    ASSERT_EQ(G->FitAntal(), 2);
    EXPECT_EQ(G->FFitListe->GetFitGraf(0)->FKFit.FTyp, dreg_Brg);
    double y = 0;
    ASSERT_TRUE(G->FFitListe->GetFitGraf(1)->FvalueOK(2, y));
    EXPECT_NEAR(y, s.par[0].vaerdi * std::pow(2.0, s.par[1].vaerdi), 1e-6);
}

TEST_F(GrafRegression, Eckerle4ByTheUserFormulaFromTheHardStart)
{
    const tNistSaet s = LaesNist(std::string(QEMO_TEST_DATA_DIR) + "/nist/Eckerle4.dat");
    ASSERT_TRUE(s.Ok());
    Soejle(1, "x", s.x);
    Soejle(2, "y", s.y);
    const char* navne[] = {"b1", "b2", "b3"};
    for (Integer j = 0; j < 3; ++j)
        Vaerdi(j + 1, navne[j], s.par[size_t(j)].start1);
    const QString start[] = {VaerdiCelle(1), VaerdiCelle(2), VaerdiCelle(3)};
    EXPECT_EQ(start[1], QStringLiteral("10"));
    Plot("x", "y");
    // The dialog with the formula typed, its iteration limit (empty: the default) and "Beregn";
    // then OK. lines receives result lines 4 and 5.
    const auto fit = [&](const char* iterationer, QStringList& linjer) {
        tModalSvar<TDregres> svar([&](TDregres* d) {
            Klik(d->Knap(dreg_Brg));
            d->Edits[0]->setFocus();
            d->Edits[0]->selectAll();
            QTest::keyClicks(d->Edits[0], QStringLiteral("b1/b2*exp(-0.5*((x-b3)/b2)^2)"));
            if (*iterationer != 0) {
                d->Edits[1]->setFocus();
                d->Edits[1]->selectAll();
                QTest::keyClicks(d->Edits[1], QString::fromUtf8(iterationer));
            }
            QTest::mouseClick(d->BGem, Qt::LeftButton);
            linjer = QStringList{d->Linje(4), d->Linje(5)};
            Vis();
            QTest::mouseClick(d->BOk, Qt::LeftButton);
        });
        G->RegressionClick();
        EXPECT_TRUE(svar.Svaret());
    };

    // Ten iterations are too few: no solution, and neither the table nor the graph changes.
    QStringList linjer;
    fit("10", linjer);
    EXPECT_EQ(linjer, (QStringList{QString::fromUtf8("Der kunne ikke findes en løsning."),
                                   QString::fromUtf8("Prøv med en bedre funktion eller et bedre gæt")}));
    for (Integer j = 0; j < 3; ++j)
        EXPECT_EQ(VaerdiCelle(j + 1), start[j]) << navne[j];
    EXPECT_EQ(G->FitAntal(), 0);

    // The default 40 reach the certified minimum (once a flat line at b = (4433, 40465, -34275)
    // with 340 times the certified sum of squares was taken for a solution).
    fit("", linjer);
    EXPECT_EQ(linjer, (QStringList{QString::fromUtf8("Antal brugte datapunkter: 35. Fejl: 0.006467"),
                                   QString::fromUtf8("Kvadratsumsafvigelse: 0.001464")}));
    const QString vist[] = {QStringLiteral("1.554"), QStringLiteral("4.089"), QStringLiteral("451.5")};
    for (Integer j = 0; j < 3; ++j) {
        const double certificeret = s.par[size_t(j)].vaerdi;
        EXPECT_NEAR(VaerdiAf(navne[j]), certificeret, 1e-10 * certificeret) << navne[j];
        EXPECT_EQ(VaerdiCelle(j + 1), vist[j]);
    }
    // The curve is the peak: b1/b2 at its centre b3, half of that sqrt(2 ln 2) widths b2 away.
    ASSERT_EQ(G->FitAntal(), 1);
    top_FitGraf* f = G->FFitListe->GetFitGraf(0);
    const double top = s.par[0].vaerdi / s.par[1].vaerdi;
    double y = 0;
    ASSERT_TRUE(f->FvalueOK(s.par[2].vaerdi, y));
    EXPECT_NEAR(y, top, 1e-9 * top);
    ASSERT_TRUE(f->FvalueOK(s.par[2].vaerdi + std::sqrt(2 * std::log(2.0)) * s.par[1].vaerdi, y));
    EXPECT_NEAR(y, top / 2, 1e-9 * top);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->FPathLinOk; }, 2000)) << "drawn at the next paint";
    Vis();

    tModalSvar<TDFitRes> res([](TDFitRes* d) {
        EXPECT_EQ(d->Linje(0), QString::fromUtf8("y = b1/b2⋅exp(-0.5⋅((x-b3)/b2)^2)"));
        EXPECT_EQ(d->Linje(1), QString::fromUtf8("Værdierne findes i tabellerne"));
        Vis();
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    G->FitResDialog(0);
    EXPECT_TRUE(res.Svaret());
}
