#include "graphs/dialogs/dregress.h"

#include "datamodel/graphobjects.h"
#include "editing/speclineedit.h"
#include "engine/expr/scanner.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numbertext.h"
#include "graphs/fit/fittekster.h"
#include "graphs/fit/linearised.h"
#include "graphs/fit/mrqmodel.h"
#include "graphs/fit/polfit.h"
#include "graphs/dialogs/fitclip.h"
#include "graphs/dialogs/fitflade.h"
#include "graphs/dialogs/fitkasser.h"
#include "graphs/dialogs/fitkoef.h"
#include "graphs/dialogs/fitkurve.h"
#include "graphs/dialogs/linjevalg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <memory>

namespace {

const QString Prik = QStringLiteral("·");

QString M(Word i)
{
    return GetRegTekst(i);
}

// The edit boxes' font.
constexpr int KasseFont = 14;

// The number format of the user fit's residuals: four significant digits, trailing zeros dropped.
constexpr Word BrgFormat = 132;

// The columns the graph reads its points from (a polynomial's coefficients may not go there).
std::vector<const top_datt*> GrafSoejler(const top_Graff* g)
{
    std::vector<const top_datt*> v;
    if (g == nullptr)
        return v;
    for (const top_formell* side : {g->Fx, g->Fy})
        if (side != nullptr && side->FSlags == soejll)
            v.push_back(side);
    return v;
}

}  // namespace

TDregres::TDregres(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Kurvefit"));
    setFixedSize(645, 480);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(16, 16, 169, 273);
    QFont f = font();
    f.setPixelSize(KasseFont);
    int y = 14;
    const auto knap = [&](const char* tekst) {
        auto* b = new QRadioButton(QString::fromUtf8(tekst), GroupBox1);
        b->setFont(f);
        b->setGeometry(12, y, 150, 26);
        y += 31;
        return b;
    };
    RBLine = knap("Lineær");
    RBPower = knap("Potens");
    RBExpo = knap("Eksponentiel");
    RBLog = knap("Logaritmisk");
    RBPoly = knap("Polynomium");
    RBLogistisk = knap("Logistisk");
    RBSving = knap("Svingning");
    RBBruger = knap("Brugerdefineret");

    CBGeometrisk = new QCheckBox(QStringLiteral("Geometrisk fit"), this);
    CBGeometrisk->setGeometry(16, 295, 169, 24);

    WorkRect = new tFitFlade(this);
    WorkRect->setGeometry(200, 24, 425, 265);
    for (tSpecLineEdit*& e : Edits) {
        e = new tSpecLineEdit(this);
        e->setFont(f);
    }

    LabelGrad = new QLabel(QStringLiteral("Grad"), this);
    LabelGrad->setGeometry(200, 300, 40, 26);
    SBGrad = new QSpinBox(this);
    SBGrad->setGeometry(240, 300, 60, 26);
    SBGrad->setRange(1, 5);
    SBGrad->setValue(2);

    LinjeValg = new tLinjeValg(this);
    LinjeValg->move(200, 360);

    BCancel = new QPushButton(QStringLiteral("Fortryd"), this);
    BGem = new QPushButton(M(23), this);
    BOk = new QPushButton(QStringLiteral("OK"), this);
    BCancel->setGeometry(345, 430, 88, 30);
    BGem->setGeometry(441, 430, 88, 30);
    BOk->setGeometry(537, 430, 88, 30);
    for (QPushButton* b : {BCancel, BGem, BOk})
        b->setAutoDefault(false);

    connect(RBLine, &QRadioButton::clicked, this, [this] { LinjeKnap(); });
    connect(RBPower, &QRadioButton::clicked, this, [this] { DoPot(); });
    connect(RBExpo, &QRadioButton::clicked, this, [this] { DoExp(); });
    connect(RBLog, &QRadioButton::clicked, this, [this] { DoLog(); });
    connect(RBPoly, &QRadioButton::clicked, this, [this] { DoPoly(); });
    connect(RBLogistisk, &QRadioButton::clicked, this, [this] { DoLogistisk(); });
    connect(RBSving, &QRadioButton::clicked, this, [this] { DoSving(); });
    connect(RBBruger, &QRadioButton::clicked, this, [this] { DoBrg(); });
    connect(CBGeometrisk, &QCheckBox::clicked, this, [this](bool paa) {
        if (!RBLine->isChecked())
            return;
        if (paa)
            Dogeo();
        else
            DoLin();
    });
    connect(SBGrad, &QSpinBox::valueChanged, this, [this](int) {
        if (RBPoly->isChecked())
            PolBeregn();
    });
    connect(BCancel, &QPushButton::clicked, this, [this] { done(ResultatFortryd); });
    connect(BGem, &QPushButton::clicked, this, [this] { GemClick(); });
    connect(BOk, &QPushButton::clicked, this, [this] { OkClick(); });
}

TDregres::~TDregres() = default;

// ============================== Interface ==============================

QString TDregres::XNavn() const
{
    return GrafSideNavn(FGraf, true);
}

void TDregres::SetGrafs(top_Graff* aGraf, tLFus, tLFLn aLFLn, tDreg aRegStart)
{
    FGraf = aGraf;
    FLFLn = aLFLn;
    FDreg_Start = aRegStart;
    if (FGraf != nullptr) {
        FFitRes.FxNavn = GrafSideNavn(FGraf, true);
        FFitRes.Fynavn = GrafSideNavn(FGraf, false);
    }
}

TAlphaColor TDregres::GetCBColor() const
{
    return LinjeValg->Farve();
}

Word TDregres::Getlinje() const
{
    return LinjeValg->Linje();
}

bool TDregres::GetNavnOk(Word nr, QString& MR) const
{
    return FitKasseNavnOk(Edits, nr, MR);
}

bool TDregres::GetPktOk(Word nr, double& x, double& y) const
{
    return FGraf != nullptr && FGraf->PunktOk(nr, x, y);
}

QString TDregres::Linje(int i) const
{
    return WorkRect->Linje(i);
}

// ============================== Opening ==============================

void TDregres::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FAabnet)
        return;
    FAabnet = true;
    Clear();
    LinjeValg->SetFarve(LinjeValg->Farve());
    VaelgStartModel();
    LinjeValg->SetLinje(1);
    LinjeValg->SetFarve(0xFF000000);
    UpdateAll();
}

void TDregres::VaelgStartModel()
{
    // The models the graph's axes suggest are fitted at once, as by their buttons; the others
    // wait for a click. The orthogonal line has no button of its own.
    const struct {
        tDreg model;
        QRadioButton* knap;
        void (TDregres::*fit)();
    } starter[] = {
        {Dreg_lin, RBLine, &TDregres::LinjeKnap},
        {Dreg_lin0, RBLine, &TDregres::LinjeKnap},
        {Dreg_pot, RBPower, &TDregres::DoPot},
        {Dreg_exp, RBExpo, &TDregres::DoExp},
        {Dreg_Log, RBLog, &TDregres::DoLog},
        {dreg_lgs, RBLogistisk, nullptr},
        {dreg_svg, RBSving, nullptr},
        {Dreg_pol, RBPoly, nullptr},
        {dreg_Brg, RBBruger, nullptr},
    };
    for (const auto& s : starter) {
        if (s.model != FDreg_Start)
            continue;
        s.knap->setChecked(true);
        s.knap->setFocus(Qt::OtherFocusReason);
        if (s.fit != nullptr)
            (this->*s.fit)();
    }
}

// ============================== Common steps ==============================

void TDregres::SetLinje(int i, const QString& s)
{
    WorkRect->SetLinje(i, s);
}

void TDregres::VisLinjer()
{
    const Word n = FitResAntalLinjer(FFitRes);
    for (Word i = 1; i <= n; ++i)
        SetLinje(i, FitRes2Tekst(FFitRes, i));
    SetLinje(n + 1, M(2));
}

void TDregres::Clear()
{
    WorkRect->Ryd();
    RydFitKasser(*WorkRect, Edits, EditSlags);
    BGem->setText(M(23));
    BGem->setEnabled(false);
    SBGrad->hide();
    LabelGrad->hide();
    CBGeometrisk->hide();
    FFitRes.FxNavn = XNavn();
}

void TDregres::UpdateAll()
{
    WorkRect->update();
    PlacerFitKasser(*WorkRect, Edits, EditSlags);
}

void TDregres::VisKasser(Word n, tEditSlags slags)
{
    for (Word j = 0; j < n && j < EditSlags.size(); ++j)
        EditSlags[j] = slags;
}

// ============================== The straight-line family ==============================

void TDregres::LinieFejl(Byte kode)
{
    Ffitfejl = true;
    SetLinje(1, M(27));
    SetLinje(2, M(kode == 5 ? 24 : 26));
}

void TDregres::LinieHandler(tDreg model)
{
    const Byte kode = LinieFit(GrafPunkter(FGraf), model, FLFLn, FFitRes);
    if (kode != 0) {
        LinieFejl(kode);
        return;
    }
    Ffitfejl = false;
    BGem->setEnabled(true);
    VisKasser(FitResAntalKoef(FFitRes), tes_EvNavn);
}

void TDregres::LinieModel(tDreg model)
{
    Clear();
    tFitRes generel;
    generel.FTyp = model;
    generel.FxNavn = QStringLiteral("x");
    generel.Fynavn = QStringLiteral("y");
    SetLinje(0, FitRes2Tekst(generel, 0));
    LinieHandler(model);
    if (!Ffitfejl)
        VisLinjer();
}

void TDregres::LinjeKnap()
{
    // The check box shows the model: the plain line until it is ticked again.
    CBGeometrisk->setChecked(false);
    DoLin();
}

void TDregres::DoLin()
{
    LinieModel(Dreg_lin);
    CBGeometrisk->show();
    UpdateAll();
}

void TDregres::Dogeo()
{
    Clear();
    LinieHandler(Dreg_Geo);
    if (!Ffitfejl) {
        for (Word i = 0; i <= 5; ++i)
            SetLinje(i, FitRes2Tekst(FFitRes, i));
        CBGeometrisk->show();
    }
    UpdateAll();
}

void TDregres::DoPot()
{
    LinieModel(Dreg_pot);
    UpdateAll();
}

void TDregres::DoLog()
{
    LinieModel(Dreg_Log);
    UpdateAll();
}

void TDregres::DoExp()
{
    Clear();
    LinieHandler(Dreg_exp);
    if (Ffitfejl) {
        // "Gem" stays disabled after a failure, as for every other model.
        SetLinje(0, M(6) + QStringLiteral("y = b") + Prik + QStringLiteral("a ") + QChar(0x036F));
        UpdateAll();
        return;
    }
    const tDblArr& V = FFitRes.FVals;
    const bool vokser = V[0] > 1;  // k > 0
    QString s = M(6) + QStringLiteral(" y = b") + Prik + QStringLiteral("a ") + QChar(0x036F);
    if (vokser)
        s += QStringLiteral(" = b") + Prik + QStringLiteral("exp(k") + Prik + QStringLiteral("x) = b") + Prik
             + QStringLiteral("2^(x/x2)");
    else
        s += QStringLiteral(" = b") + Prik + QStringLiteral("exp(-k") + Prik + QStringLiteral("x) = b") + Prik
             + QStringLiteral("0.5^(x/x½)");
    SetLinje(0, s);
    for (Word i = 1; i <= 3; ++i)
        SetLinje(i, FitRes2Tekst(FFitRes, i));
    SetLinje(4, (vokser ? QStringLiteral("x2 = ") : QStringLiteral("x½ = ")) + FitPlusMinus(V[6], V[7]));
    SetLinje(5, M(2));
    UpdateAll();
}

// ============================== Polynomial ==============================

void TDregres::DoPoly()
{
    Clear();
    Ffitfejl = true;
    FFitRes.FTyp = Dreg_pol;
    SetLinje(0, FitRes2Tekst(FFitRes, 0));
    EditSlags[0] = tes_SjlNavn;
    SBGrad->show();
    LabelGrad->show();
    SetLinje(3, M(28));
    PolBeregn();
}

void TDregres::PolBeregn()
{
    const Word grad = Word(SBGrad->value());
    const tFitPunkter punkter = GrafPunkter(FGraf);
    tDblArr c;
    // The last point number is compared as a number: a graph without points (-1) has none to
    // fit, and the fit itself refuses fewer distinct points than the degree needs. Either way
    // the result of another degree does not stand.
    const bool ok = punkter.Sidste >= Integer(grad) && PolFit(punkter, grad, c);
    FFitRes.FTyp = Dreg_pol;
    if (ok) {
        FFitRes.FVals = c;
        SetLinje(1, FitRes2Tekst(FFitRes, 1));
        SetLinje(2, FitRes2Tekst(FFitRes, 2));
        Ffitfejl = false;
    } else {
        SetLinje(1, M(27));
        SetLinje(2, QString());
        Ffitfejl = true;
    }
    ClearCalcErr();
    BGem->setEnabled(!Ffitfejl);
    UpdateAll();
}

// ============================== Logistic and oscillation ==============================

void TDregres::MrqHandler(tDreg model)
{
    Clear();
    Ffitfejl = true;
    FFitRes.FTyp = model;
    SetLinje(0, FitRes2Tekst(FFitRes, 0));
    Byte start = 0;
    const tFitPunkter punkter = GrafPunkter(FGraf);
    const tMrqResultat res = MrqModelFit(punkter, model, FFitRes, start);
    if (res.Ok() && start == 0) {
        Ffitfejl = false;
        BGem->setEnabled(true);
        VisLinjer();
        VisKasser(FitResAntalKoef(FFitRes), tes_EvNavn);
    }
    if (Ffitfejl)
        SetLinje(1, M(27));
    UpdateAll();
}

void TDregres::DoLogistisk()
{
    MrqHandler(dreg_lgs);
}

void TDregres::DoSving()
{
    MrqHandler(dreg_svg);
}

// ============================== User formula ==============================

void TDregres::DoBrg()
{
    Clear();
    Ffitfejl = true;
    SetLinje(0, M(19));
    SetLinje(1, FFitRes.Fynavn + QStringLiteral(" = "));
    // The boxes start one pixel after their labels as the result area sets them (UpdateAll);
    // the tolerance's box lines up with the iteration limit's.
    EditSlags[0] = tes_tekst;
    Edits[0]->setText(FBUdtrk.isEmpty() ? QStringLiteral("f(x)") : FBUdtrk);
    SetLinje(2, M(20));
    EditSlags[1] = tes_heltal;
    Edits[1]->setText(FBIter.isEmpty() ? QStringLiteral("40") : FBIter);
    SetLinje(3, M(21));
    EditSlags[2] = tes_real;
    Edits[2]->setText(FBFejlM.isEmpty() ? QStringLiteral("0.0001") : FBFejlM);
    BGem->setText(M(22));
    BGem->setEnabled(true);
    FFitRes.FTyp = dreg_Brg;
    UpdateAll();
}

void TDregres::BrgBeregn()
{
    FBUdtrk = Edits[0]->text();
    auto fit = std::make_unique<top_FitKurve>(FGraf, FBUdtrk);
    FBIter = Edits[1]->text();
    double v = 0;
    if (ErEtTal(FBIter, v) && v > 0 && v < 1000 && v == std::floor(v))
        fit->Fiter = Word(v);
    FBFejlM = Edits[2]->text();
    if (ErEtTal(FBFejlM, v) && v > 0)
        fit->Feps = v;
    fit->Beregn();
    if (fit->FFejl == top_FitKurve::FejlIngenKode || fit->FFejl == top_FitKurve::FejlIngenLoesning) {
        SetLinje(4, M(12));
        SetLinje(5, M(13));
        Ffitfejl = true;
    } else if (fit->FFejl == 0) {
        Ffitfejl = false;
        // The tables now hold the fitted values.
        fit->FlipFitValues();
        FFitRes.FTyp = dreg_Brg;
        FFitRes.FVals = fit->UstkVals;
        FFitRes.FCode = fit->UCode;
        FFitRes.FxNavn = fit->FUdtryk;
        SetLinje(4, M(16) + QString::number(fit->FNdata) + M(17) + TalTilTekst(BrgFormat, 8, fit->FEpsOut));
        SetLinje(5, M(18) + TalTilTekst(BrgFormat, 8, fit->FChisq));
    } else {
        SetLinje(4, M(14));
        SetLinje(5, M(15));
        Ffitfejl = true;
    }
    UpdateAll();
}

// ============================== Buttons ==============================

bool TDregres::GemValues()
{
    QStringList navne;
    for (size_t j = 0; j < Edits.size(); ++j)
        navne << (EditSlags[j] == tes_EvNavn || EditSlags[j] == tes_SjlNavn ? Edits[j]->text() : QString());
    return GemFitKoefficienter(FFitRes, navne, GrafSoejler(FGraf));
}

void TDregres::GemCopy()
{
    const int k = WorkRect->Foerende();
    if (k < 1)
        return;
    FitTekstTilClipboard(FitLinjerTilClip(WorkRect->Flinjer, k - 1));
}

void TDregres::GemClick()
{
    if (FFitRes.FTyp == dreg_Brg && RBBruger->isChecked()) {
        BrgBeregn();
        return;
    }
    if (Ffitfejl)
        return;
    if (GemValues())
        GemCopy();
}

void TDregres::OkClick()
{
    // A refused coefficient name keeps the dialog open, so that it can be corrected.
    if (!Ffitfejl && FFitRes.FTyp != dreg_Brg && !GemValues())
        return;
    done(ResultatOk);
}
