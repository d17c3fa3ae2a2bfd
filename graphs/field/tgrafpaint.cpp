// The graph field's layout and painting: the cached layer (background, frame, axes, title and
// plotted graphs), the items drawn over it, and the trace cross-hair.

#include "graphs/field/tgraf.h"

#include "graphs/axes/akseopl.h"
#include "graphs/axes/axisdrawing.h"
#include "graphs/field/drawpaint.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/gemtplot.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/axes/plotlayout.h"
#include "editing/displaymetrics.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace {

// Qt's default cap is square and runs half the pen width past each end, so a 4 pixel line would
// grow by 2 at both ends; the flat cap stops at the given points. The colour keeps its alpha byte.
QPen Streg(TAlphaColor farve, Integer bredde)
{
    QPen pen(QColor::fromRgba(farve), bredde);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Uses the painter's current pen and font, so the caller sets both first. TextDontClip lets a text
// larger than its box show whole.
void TegnTekster(QPainter& p, const tAkseTegning& t)
{
    for (const tAkseTekstBoks& tal : t.Tal)
        p.drawText(tal.Boks, Qt::AlignCenter | Qt::TextDontClip, tal.Tekst);
    if (t.HarPotens)
        p.drawText(t.Potens.Boks,
                   (t.PotensVenstre ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter) | Qt::TextDontClip,
                   t.Potens.Tekst);
    if (t.HarTekst)
        p.drawText(t.Tekst.Boks,
                   (t.TekstVenstre ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter) | Qt::TextDontClip,
                   t.Tekst.Tekst);
}

}  // namespace

// Hands the measures to the free function of the same name and copies its results back. The cached
// layer then shows the old layout, so it is marked stale. Without both axes nothing changes.
void tTGraf::BeregnPlotOmraade()
{
    if (FAkse1 == nullptr || FAkse2 == nullptr)
        return;
    tPlotLayout g;
    g.ScrWidth = ScrWidth;
    g.ScrHeight = ScrHeight;
    g.HarTitel = !FTitel.isEmpty();
    g.FSkalaTro = FSkalaTro;
    g.LH = LineHeight;
    g.CW = CharWidth;
    ::BeregnPlotOmraade(*FAkse1, *FAkse2, g);
    FVisTitel = g.FVisTitel;
    ShortTick = g.ShortTick;
    LabelHoejde = g.LabelHoejde;
    Cifferbredde = g.Cifferbredde;
    FLagOk = false;
}

void tTGraf::MaalMetrikHvisNoedvendigt()
{
    if (!MetricsValid)
        MaalMetrik(font());
    // Laid out with other metrics (before the first paint measured them): again with these.
    if (LabelHoejde != LineHeight || Cifferbredde != CharWidth) {
        BeregnPlotOmraade();
        Nulstilalle();
    }
}

void tTGraf::paintEvent(QPaintEvent* e)
{
    FGrafStyr->FGentegner = false;
    // Must come before the test of FLagOk: a new layout clears that flag, and the layer is then
    // redrawn in this same paint.
    MaalMetrikHvisNoedvendigt();
    const qreal dpr = devicePixelRatioF();
    // The layer is held in device pixels: a 300 x 200 widget at ratio 1.5 gets a 450 x 300 image.
    // Moving to a screen with another ratio therefore changes the size and forces a new layer.
    const QSize stoerrelse = size() * dpr;
    if (!FLagOk || FLag.size() != stoerrelse) {
        if (FLag.size() != stoerrelse) {
            // A new QImage has undefined contents; TegnLag fills the whole area before anything
            // else.
            FLag = QImage(stoerrelse, QImage::Format_ARGB32_Premultiplied);
            FLag.setDevicePixelRatio(dpr);
        }
        QPainter lp(&FLag);
        TegnLag(lp);
        FLagOk = true;
        ++FLagTegninger;
    }
    QPainter p(this);
    const QRect r = e->rect();
    // The target is in logical pixels, the source in device pixels: at ratio 2 a 100 x 50 area at
    // (10, 20) is read from (20, 40) as 200 x 100.
    p.drawImage(QRectF(r), FLag, QRectF(r.topLeft() * dpr, r.size() * dpr));
    if (width() < 45 || height() < 45)
        return;
    TegnOverLag(p);
}

void tTGraf::TegnLag(QPainter& p)
{
    p.fillRect(rect(), QColor::fromRgba(0xFFFFFFFF));
    if (width() < 45 || height() < 45)
        return;
    QFont f = font();
    f.setPixelSize(FontSize);
    p.setFont(f);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (FRamme) {
        p.setPen(Streg(Fc_Ramme, Fw_ramme));
        p.setBrush(Qt::NoBrush);
        // Pixel y grows downwards, so the top edge is the second axis' MaxPos and the bottom edge
        // its MinPos.
        p.drawRect(QRectF(QPointF(FAkse1->MinPos, FAkse2->MaxPos), QPointF(FAkse1->MaxPos, FAkse2->MinPos)));
    }
    TegnAkser(p);
    if (!FTitel.isEmpty() && FVisTitel) {
        p.setPen(QColor::fromRgba(fc_tekster));
        p.drawText(QRectF(QPointF(FAkse1->MinPos, 4), QPointF(FAkse1->MaxPos, LineHeight + 4)),
                   Qt::AlignCenter | Qt::TextDontClip, FTitel);
    }
    // The geometry must be built before the loop below draws it. Elements that are not a
    // top_grfPlot are skipped there.
    OpstilAlle();
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i)))
            g->DrawGraf(p);
}

void tTGraf::TegnAkser(QPainter& p)
{
    tAkseFelt felt;
    felt.ShortTick = ShortTick;
    felt.W = ScrWidth;
    felt.LabelHoejde = LabelHoejde;
    felt.Cifferbredde = Cifferbredde;
    felt.LineHeight = LineHeight;
    tAkseTegning t[2];
    PlanlaegAkse(*FAkse1, *FAkse2, felt, t[0]);
    PlanlaegAkse(*FAkse2, *FAkse1, felt, t[1]);
    for (const tAkseTegning& a : t) {
        p.setPen(Streg(Fc_Gitter, Fw_Gitter));
        for (const QLineF& l : a.Gitter)
            p.drawLine(l);
        p.setPen(Streg(FC_Tick, Fw_Tick));
        for (const QLineF& l : a.Ticks)
            p.drawLine(l);
        p.setPen(QColor::fromRgba(fc_tekster));
        TegnTekster(p, a);
    }
    // The axis lines wait until the grids of both axes are drawn, otherwise the second axis' grid
    // would cross the first axis' line.
    tAkseLinjeTegning l[2];
    PlanlaegAkseLinje(*FAkse1, *FAkse2, felt, l[0]);
    PlanlaegAkseLinje(*FAkse2, *FAkse1, felt, l[1]);
    for (const tAkseLinjeTegning& a : l) {
        if (!a.Synlig)
            continue;
        p.setPen(Streg(FC_Tick, fw_Akse));
        p.drawLine(a.Linje);
        p.setPen(Streg(FC_Tick, Fw_Tick));
        for (const QLineF& t2 : a.Ticks)
            p.drawLine(t2);
    }
}

// Runs at every paint, on top of the copied layer, so moving the trace needs no new layer. What is
// drawn later covers what came before, which leaves the trace uppermost.
void tTGraf::TegnOverLag(QPainter& p)
{
    QFont f = font();
    f.setPixelSize(FontSize);
    p.setFont(f);
    // Drawn over the layer, so a curve added since the layer was drawn builds its geometry here.
    const auto opstilOgTegn = [&p](tGrafElement& e) {
        e.Opstil();
        e.Draw(p);
    };
    FFitListe->ForHver(opstilOgTegn);
    FGemtListe->ForHver(opstilOgTegn);
    TegnTegninger(*this, p);
    FgrfTxtListe->ForHver([&p](tGrafElement& e) { e.Draw(p); });
    if (FSporing)
        TegnSpor(p);
}

void tTGraf::TegnSpor(QPainter& p)
{
    if (!FSporOk)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Streg(0xFF0000FF, 1));
    float px = 0;
    float py = 0;
    // When the conversion fails the cross-hair is left out, but the text below is still written.
    if (Vaerdi2PixF(FSpx, Fspy, px, py)) {
        if (FAkse1->MinPos < px && px < FAkse1->MaxPos)
            p.drawLine(QLineF(px, FAkse2->MinPos, px, FAkse2->MaxPos));
        // The bounds are swapped because y grows downwards: with MaxPos 20 and MinPos 300, a py of
        // 150 gets a line and a py of 20, on the edge, none. Each line is tested alone, so a point
        // above the plot can still show its vertical line.
        if (FAkse2->MaxPos < py && py < FAkse2->MinPos)
            p.drawLine(QLineF(FAkse1->MinPos, py, FAkse1->MaxPos, py));
    }
    QString tekst;
    if (FValgtTyp == tSporType::tsp_graff) {
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(FValgtNr)))
            tekst = g->Spor2MR(FSpnr, FSpt, FSpx, Fspy);
    } else if (FValgtTyp == tSporType::tsp_fitgraf) {
        if (const top_FitGraf* f = FFitListe->GetFitGraf(FValgtNr))
            tekst = f->Spor2MR(FSpx, Fspy);
    } else if (FValgtTyp == tSporType::tsp_gemt) {
        if (const top_GemtPlot* g = FGemtListe->GetGemtPlot(FValgtNr))
            tekst = g->Spor2MR(FSpnr, FSpt, FSpx, Fspy);
    }
    if (!tekst.isEmpty()) {
        const QRectF maal = p.fontMetrics().boundingRect(tekst);
        const qreal w = maal.width();
        const qreal h = maal.height();
        // Bottom left corner: with ScrHeight 200 and a text 14 high, the box runs from y 184 to
        // 199.
        p.drawText(QRectF(QPointF(1, ScrHeight - h - 2), QPointF(w + 3, ScrHeight - 1)),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, tekst);
    }
    p.restore();
}

// Adds to the cached layer without redrawing it. The painter is fresh, so f sets its own pen and
// font, and omraade must cover all that f draws, since just that area is repainted. The next full
// redraw starts from a blank background and keeps the addition only if TegnLag draws it too.
void tTGraf::TegnILag(const std::function<void(QPainter&)>& f, const QRectF& omraade)
{
    if (FLagOk) {
        QPainter p(&FLag);
        f(p);
    }
    // Tested after the drawing, so a hidden widget's layer is still brought up to date.
    if (!ErSynlig())
        return;
    if (FLagOk)
        update(omraade.toAlignedRect());
    else
        update();
}
