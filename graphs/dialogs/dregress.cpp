/*
 * Runs the curve fits of one graph and shows the outcome. A model button leads through KnapKlik to
 * a handler that clears the display, fits the graph's points into FFitRes, writes the lines, marks
 * the box kinds and finishes with UpdateAll, which places the boxes. The user formula instead
 * waits for a press of BGem. Ffitfejl is the shared verdict: while it is true, neither Gem nor OK
 * stores coefficients. SetGrafs must come before the first show, since opening may already fit the
 * start model.
 */
#include "graphs/dialogs/dregress.h"

#include "datamodel/graphobjects.h"
#include "editing/speclineedit.h"
#include "engine/expr/scanner.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numbertext.h"
#include "graphs/fit/fitmodels.h"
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

// The record is the user formula's, which "Beregn" fits and "OK" does not store.
bool ErFormel(const tFitRes& R)
{
    const tFitModel* m = FitModel(R.FTyp);
    return m != nullptr && m->Kode;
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
    // The table's order sets the order down the box, 31 pixels apart: y is 14, 45, 76 and so on.
    // The click handler keeps the pointer m, so the table must outlive the dialog, and Typ must be
    // a valid index of FKnapper.
    for (const tFitModel* m : FitDialogModeller()) {
        auto* b = new QRadioButton(QString::fromUtf8(m->Dialog.Knap), GroupBox1);
        b->setFont(f);
        b->setGeometry(12, y, 150, 26);
        y += 31;
        FKnapper[m->Typ] = b;
        connect(b, &QRadioButton::clicked, this, [this, m] { KnapKlik(*m); });
    }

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
    // With auto-default off, Enter in an edit box does not press one of these buttons and so close
    // the dialog or start a calculation halfway through typing.
    for (QPushButton* b : {BCancel, BGem, BOk})
        b->setAutoDefault(false);

    // The box acts only beside the button of a model that has the orthogonal line as its
    // geometric fit.
    connect(CBGeometrisk, &QCheckBox::clicked, this, [this](bool paa) {
        const tFitModel* m = ValgtModel();
        if (m == nullptr || !m->Dialog.Geometrisk)
            return;
        // The clicked signal comes from the user and not from setChecked, so LinieModel can untick
        // the box without landing here again.
        if (paa)
            OrtogonalModel(*FitModel(*m->Dialog.Geometrisk));
        else
            LinieModel(*m);
    });
    connect(SBGrad, &QSpinBox::valueChanged, this, [this](int) {
        if (const tFitModel* m = ValgtModel(); m != nullptr && m->Dialog.Grad)
            PolBeregn(*m);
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

QRadioButton* TDregres::Knap(tDreg model) const
{
    return Byte(model) < FKnapper.size() ? FKnapper[model] : nullptr;
}

const tFitModel* TDregres::ValgtModel() const
{
    for (Byte t = 0; t < FKnapper.size(); ++t)
        if (FKnapper[t] != nullptr && FKnapper[t]->isChecked())
            return FitModel(tDreg(t));
    return nullptr;
}

// ============================== Opening ==============================

void TDregres::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FAabnet)
        return;
    // The flag keeps later show events from wiping a finished fit. Line type 1 and opaque black
    // are set during opening, so values given to LinjeValg before the first show do not survive.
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
    const tFitModel* m = FitModel(FDreg_Start);
    if (m != nullptr && m->Dialog.StartSom)
        m = FitModel(*m->Dialog.StartSom);
    QRadioButton* b = m != nullptr ? Knap(m->Typ) : nullptr;
    if (b == nullptr)
        return;  // the orthogonal line has no button of its own
    // setChecked emits no clicked signal, so selecting the button does not fit; the direct call of
    // KnapKlik below does. Until a fit succeeds, Ffitfejl keeps its initial true.
    b->setChecked(true);
    b->setFocus(Qt::OtherFocusReason);
    // The models the graph's axes suggest, lines through the points transformed as the axes
    // show them, are fitted at once as by their buttons; the others wait for a click.
    if (m->Linie.FraLinie != nullptr)
        KnapKlik(*m);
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
        SetLinje(i, FitDialogTekst(FFitRes, i));
    SetLinje(n + 1, M(2));
}

// Resets the display but not the verdict: Ffitfejl and the record's type and values stay, so the
// handler that follows must see to them.
void TDregres::Clear()
{
    WorkRect->Ryd();
    RydFitKasser(*WorkRect, Edits, EditSlags);
    BGem->setText(M(23));
    BGem->setEnabled(false);
    SBGrad->hide();
    LabelGrad->hide();
    CBGeometrisk->hide();
    // BrgBeregn puts the formula text in FxNavn, so the column name has to be restored before
    // another model describes itself.
    FFitRes.FxNavn = XNavn();
}

// Call it after the lines and box kinds are set, because the boxes are placed from both.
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

// ============================== The button of a model ==============================

void TDregres::KnapKlik(const tFitModel& m)
{
    // The order of the tests decides for a model that has several of these properties: formula
    // first, then degree, then Levenberg-Marquardt, and the straight line for the rest.
    if (m.Kode)
        FormelModel(m);
    else if (m.Dialog.Grad)
        PolModel(m);
    else if (m.Mrq.Model != nullptr)
        MrqHandler(m);
    else
        LinieModel(m);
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

void TDregres::LinieModel(const tFitModel& m)
{
    Clear();
    // The box shows the model: the plain line until it is ticked again.
    if (m.Dialog.Geometrisk)
        CBGeometrisk->setChecked(false);
    // A separate record writes the header in plain x and y, while FFitRes keeps the column names
    // for the lines below. The header goes up before the fit, so it also stands above an error
    // message.
    tFitRes generel;
    generel.FTyp = m.Typ;
    generel.FxNavn = QStringLiteral("x");
    generel.Fynavn = QStringLiteral("y");
    SetLinje(0, FitDialogTekst(generel, 0));
    LinieHandler(m.Typ);
    if (!Ffitfejl) {
        // A header that reads the coefficients has them now.
        generel.FVals = FFitRes.FVals;
        SetLinje(0, FitDialogTekst(generel, 0));
        VisLinjer();
    }
    if (m.Dialog.Geometrisk)
        CBGeometrisk->show();
    UpdateAll();
}

void TDregres::OrtogonalModel(const tFitModel& m)
{
    Clear();
    LinieHandler(m.Typ);
    if (!Ffitfejl) {
        for (Word i = 0; i < FitLinjeAntal; ++i)
            SetLinje(i, FitRes2Tekst(FFitRes, i));
        CBGeometrisk->show();
    }
    UpdateAll();
}

// ============================== Polynomial ==============================

void TDregres::PolModel(const tFitModel& m)
{
    Clear();
    Ffitfejl = true;
    FFitRes.FTyp = m.Typ;
    SetLinje(0, FitRes2Tekst(FFitRes, 0));
    VisKasser(m.Kasser, m.KasseSoejle ? tes_SjlNavn : tes_EvNavn);
    SBGrad->show();
    LabelGrad->show();
    SetLinje(3, M(28));
    PolBeregn(m);
}

void TDregres::PolBeregn(const tFitModel& m)
{
    const Word grad = Word(SBGrad->value());
    const tFitPunkter punkter = GrafPunkter(FGraf);
    // The coefficients go to a local array and reach FVals only on success. For degree 2 a last
    // point number of 1, two points, fails the first test; 2, three points, lets PolFit decide.
    tDblArr c;
    // The last point number is compared as a number: a graph without points (-1) has none to
    // fit, and the fit itself refuses fewer distinct points than the degree needs. Either way
    // the result of another degree does not stand.
    const bool ok = punkter.Sidste >= Integer(grad) && PolFit(punkter, grad, c);
    FFitRes.FTyp = m.Typ;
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

// ============================== Levenberg-Marquardt ==============================

void TDregres::MrqHandler(const tFitModel& m)
{
    Clear();
    Ffitfejl = true;
    FFitRes.FTyp = m.Typ;
    SetLinje(0, FitRes2Tekst(FFitRes, 0));
    Byte start = 0;
    const tFitPunkter punkter = GrafPunkter(FGraf);
    const tMrqResultat res = MrqModelFit(punkter, m.Typ, FFitRes, start);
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

// ============================== User formula ==============================

void TDregres::FormelModel(const tFitModel& m)
{
    Clear();
    // Choosing the formula fits nothing, so Ffitfejl stays true until BrgBeregn succeeds; an OK
    // before that reports no valid fit.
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
    // GemClick compares this type with the selected model to know that BGem now means a
    // calculation.
    FFitRes.FTyp = m.Typ;
    UpdateAll();
}

void TDregres::BrgBeregn(const tFitModel& m)
{
    // The three texts are kept even when unusable, so the boxes show them again the next time this
    // model is chosen; empty ones come back as the defaults.
    FBUdtrk = Edits[0]->text();
    auto fit = std::make_unique<top_FitKurve>(FGraf, FBUdtrk);
    FBIter = Edits[1]->text();
    double v = 0;
    // Whole numbers from 1 to 999 pass. Input such as 12.5 or 1000 leaves fit's own limit in
    // force, while the text remains in the box.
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
        // What later steps need is put in the record here, because fit is destroyed when the
        // method ends. FxNavn carries the formula text until the next Clear.
        FFitRes.FTyp = m.Typ;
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
    // One entry for each box keeps the names lined up with the boxes; a box of another kind
    // contributes an empty name.
    for (size_t j = 0; j < Edits.size(); ++j)
        navne << (EditSlags[j] == tes_EvNavn || EditSlags[j] == tes_SjlNavn ? Edits[j]->text() : QString());
    return GemFitKoefficienter(FFitRes, navne, GrafSoejler(FGraf));
}

void TDregres::GemCopy()
{
    // The last leading line is taken to be the hint: header, three result lines and hint give k =
    // 5, and 4 is passed on. An empty display returns early, which keeps a count of -1 from being
    // passed.
    const int k = WorkRect->Foerende();
    if (k < 1)
        return;
    FitTekstTilClipboard(FitLinjerTilClip(WorkRect->Flinjer, k - 1));
}

void TDregres::GemClick()
{
    // In the user formula's mode "Gem" is "Beregn".
    if (const tFitModel* m = ValgtModel(); m != nullptr && m->Kode && m->Typ == FFitRes.FTyp) {
        BrgBeregn(*m);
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
    if (!Ffitfejl && !ErFormel(FFitRes) && !GemValues())
        return;
    // Reached without storing when there is no valid fit or the record is a user formula, so the
    // caller still has to look at Ffitfejl.
    done(ResultatOk);
}
