// The graph field's structure, creation, destruction, repaint requests and services.

#include "graphs/field/tgraf.h"

#include "datamodel/recalcstate.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/drawpaint.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/field/grftext.h"
#include "editing/rude.h"

#include <QFocusEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

tGrafVaert* GrafVaert = nullptr;

namespace {

// The edge pair (par, enk, 0) on child and (child, enk, 0) on par.
void Forbind(Top_Beregnn* child, top_datt* par)
{
    Word i = 0;
    child->FindOrCreateParent(par, topdatType::enk, 0, i);
    par->TestOrAddChild(child, topdatType::enk, 0, i);
}

}  // namespace

tTGraf::tTGraf(QWidget* aOwner) : QWidget(aOwner)
{
    IsActive = false;
    FGrafStyr = new tGrafStyr(this);
    FAkseStyr = new tAkseStyr(this);
    Forbind(FGrafStyr, FAkseStyr);
    FAkse1 = new tAkseOpl(FAkseStyr);
    FAkse1->FAkseTekst = QStringLiteral("1. akse");
    FAkse2 = new tAkseOpl(FAkseStyr);
    FAkse2->FAkseTekst = QStringLiteral("2. akse");
    FAkse2->FVandret = false;
    FFitListe = new tFitListe;
    FGemtListe = new tGemtListe;
    FgrfTxtListe = new tGrfTextListe;
    setFocusPolicy(Qt::StrongFocus);
    // The mouse position shows in the status bar while the pointer moves over the plot.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(500, 340);
    ScrWidth = 500;
    ScrHeight = 340;
    BeregnPlotOmraade();
}

tTGraf::~tTGraf()
{
    FLukker = true;
    // No recalculation reaches the field while it goes: what the objects queue runs once all
    // of them are gone, and they leave the queues as they go.
    bool gammel = false;
    StopAutoOpdater(gammel);
    FGrafStyr->FOpstiller = true;
    // The items that hold dialog fields of the controllers go while both controllers exist.
    delete std::exchange(FgrfTxtListe, nullptr);
    delete std::exchange(FFitListe, nullptr);
    delete std::exchange(FGemtListe, nullptr);
    FKLDrawListe.SletAlle();
    delete std::exchange(FAkse1, nullptr);
    delete std::exchange(FAkse2, nullptr);
    // The graph controller takes its plotted graphs with it (each leaves the axis controller,
    // the parametric ones bound to it), then the axis controller goes.
    SletDataObjekt(std::exchange(FGrafStyr, nullptr));
    SletDataObjekt(std::exchange(FAkseStyr, nullptr));
    SetAutoOpdater(gammel);
}

// ============================== Services ==============================

void tTGraf::OpstilAlle()
{
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i)))
            g->OpstilPlot();
    FFitListe->ForHver([](tGrafElement& e) { e.Opstil(); });
    FGemtListe->ForHver([](tGrafElement& e) { e.Opstil(); });
}

void tTGraf::Nulstilalle()
{
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i)
        if (top_Graff* g = FGrafStyr->GetGrafAt(i))
            g->nulstilgrf();
    FFitListe->ForHver([](tGrafElement& e) { e.nulstilgrf(); });
    FGemtListe->ForHver([](tGrafElement& e) { e.nulstilgrf(); });
    FLagOk = false;
}

void tTGraf::Gentegn()
{
    if (FLukker || FGrafStyr->FOpstiller)
        return;
    FLagOk = false;
    if (IOpdatering) {
        if (ErSynlig() && GrafVaert != nullptr)
            GrafVaert->toPaintList(this);
        return;
    }
    update();
}

void tTGraf::DrawOne(top_draw& aDraw)
{
    // The drawings are painted over the cached layer, so a new one needs a paint, not a new
    // layer; the main window's paint timer serves it, so a loop that draws on every pass
    // repaints at the timer's pace.
    if (!ErSynlig() || !TegningKanSes(*this, aDraw))
        return;
    if (GrafVaert != nullptr)
        GrafVaert->toPaintList(this);
    else
        update();
}

void tTGraf::AkseGraenser(double& x1, double& x2, double& y1, double& y2)
{
    x1 = FAkse1->FR1;
    x2 = FAkse1->FR2;
    y1 = FAkse2->FR1;
    y2 = FAkse2->FR2;
}

bool tTGraf::ErSynlig() const
{
    return FMitFelt != nullptr && FMitFelt->ErSynlig();
}

void tTGraf::SetModified(bool v)
{
    FModified = v;
    if (v && GrafVaert != nullptr)
        GrafVaert->SetGlobalModified();
}

QString tTGraf::GetGrafTekst(Word i)
{
    switch (i) {
    case 1:
        return QStringLiteral("Gemt graf");
    case 2:
        return QStringLiteral("Zoom ind/ud med +/-, centrer med klik");
    case 3:
        return QStringLiteral(" og ");
    default:
        return QString();
    }
}

// ============================== Mapping ==============================

tPlotOmraade tTGraf::PlotOmraade() const
{
    return tPlotOmraade{float(FAkse1->MinPos), float(FAkse1->MaxPos), float(FAkse2->MaxPos),
                        float(FAkse2->MinPos)};
}

bool tTGraf::Pix2Vaerdi(float x, float y, double& vx, double& vy) const
{
    const bool ok1 = FAkse1->InvTpOk(x, vx);
    const bool ok2 = FAkse2->InvTpOk(y, vy);
    return ok1 && ok2;
}

bool tTGraf::Vaerdi2Pix(double vx, double vy, Integer& px, Integer& py) const
{
    const bool ok1 = FAkse1->tpOk(vx, px);
    const bool ok2 = FAkse2->tpOk(vy, py);
    return ok1 && ok2;
}

bool tTGraf::Vaerdi2PixF(double vx, double vy, float& px, float& py) const
{
    const bool ok1 = FAkse1->tpxOk(vx, px);
    const bool ok2 = FAkse2->tpxOk(vy, py);
    return ok1 && ok2;
}

bool tTGraf::Vaerdi2PixInd(double vx, double vy, Word d, float& px, float& py) const
{
    const bool ok1 = FAkse1->tpInOk(vx, d, px);
    const bool ok2 = FAkse2->tpInOk(vy, d, py);
    return ok1 && ok2;
}

// ============================== Events ==============================

void tTGraf::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ScrWidth = Integer(std::nearbyint(width() - 0.5));
    ScrHeight = Integer(std::nearbyint(height() - 0.5));
    if (FSkalaTro) {
        // The layout may have stretched one range: both are read again.
        FAkse1->Nyeakser();
        FAkse2->Nyeakser();
    }
    Nulstilalle();
    BeregnPlotOmraade();
}

void tTGraf::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    MyOnEnter();
    // The press that brought the focus is a click on an inactive field: it only activates it,
    // when the click is handled.
    if (e->reason() == Qt::MouseFocusReason)
        IsActive = false;
}

void tTGraf::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    MyOnExit();
}

void tTGraf::MyOnEnter()
{
    IsActive = true;
    if (FMitFelt != nullptr)
        FMitFelt->MyOnEnter();
}

void tTGraf::MyOnExit()
{
    IsActive = false;
    if (FMitFelt != nullptr)
        FMitFelt->MyOnExit();
}
