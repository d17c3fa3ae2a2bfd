/*
 * Draws, hits, traces and stores fitted curves. OpstilPath samples the model into a cached pixel
 * path, which DrawGraf strokes; it must run before DrawGraf, and nulstilgrf must run after a
 * change that moves or redashes the curve. Ordinary models are functions of x, with t equal to x.
 * Orthogonal lines are instead points at a distance t along a line through a fixed point, and
 * steep ones are handled by y. The list at the end finds curves by click or selection and gathers
 * their limits.
 */
#include "graphs/field/fitgraf.h"

#include "datamodel/paramsampling.h"
#include "engine/numlib/guarded.h"
#include "engine/text/binstream.h"
#include "graphs/fit/fitstream.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/grafstyr.h"
#include "graphs/geometry/markers.h"
#include "graphs/geometry/stistreg.h"
#include "graphs/field/tgraf.h"

#include <algorithm>
#include <cmath>

namespace {

// Above this angle (in radians) an orthogonal line counts as steep: it is drawn, hit and traced
// along the vertical axis.
constexpr double StejlVinkel = 0.78;
// Hits lie within this many pixels of the curve.
constexpr Integer HitAfstand = 3;
// The equal intervals of a sampling, and the finest half-interval as a part of the span.
constexpr int Intervaller = 33;
// With a range of 33, the pieces start 1 wide and the finest half-interval is 33 / 16000, about
// 0.0021.
constexpr double MindsteDel = 16000;
// The golden point of a piece, as a part of its half-width.
constexpr double GyldenDel = 0.618;

// One sampling run of a fit curve into its path: the window, the tolerances, the pen and the dash
// position belong to this run only.
class tFitSampling {
public:
    tFitSampling(const top_FitGraf& f, QPainterPath& sti, const tTGraf& g) : mF(f), mSti(sti), mG(g)
    {
        Word bredde = 0;
        bool pil = false;
        // Width and arrow are dropped here; only the dash pattern and its period go into the path,
        // and DrawGraf applies the width.
        LinjeType2Streg(f.Flin, bredde, mStreg, mPeriode, pil);
    }

    // Samples the model; nothing is drawn when the scales or the range do not allow it.
    void Kør()
    {
        tAkseVindue& v = mVindue;
        FeltAkseOpl(&mG, v.xmin, v.xmax, v.ax, v.ymin, v.ymax, v.ay, v.xlog, v.ylog);
        // The Calc functions record errors instead of stopping, so the error is cleared first and
        // checked once after a group of calls.
        ClearCalcErr();
        // A tenth of a pixel in axis units: at 50 pixels per unit it is 0.002. A zero scale makes
        // the division fail, and nothing is drawn.
        const double tolX0 = CalcDiv(0.1, std::fabs(v.ax));
        mTolY = CalcDiv(0.1, std::fabs(v.ay));
        if (GetCalcErr() != 0)
            return;
        double xmin = v.xmin;
        // A model defined only for positive x starts just above zero instead of failing at the
        // left edge.
        if (FitResKunPositivX(mF.FKFit) && xmin <= 0)
            xmin = tolX0;
        if (xmin == v.xmax)
            return;
        const double span = CalcSub(v.xmax, xmin);
        const double step = CalcDiv(span, Intervaller);
        mMinStep = CalcDiv(span, MindsteDel);
        // A range that lies wholly below the smallest x the model is sampled from shows nothing.
        if (GetCalcErr() != 0 || !(span > 0))
            return;
        if (FitResOrtogonal(mF.FKFit)) {
            TegnGeoLinje();
            return;
        }
        tParamPunkt p0 = Punkt(xmin);
        for (int i = 0; i < Intervaller; ++i) {
            // Each end point is reused as the next start, so a shared point is evaluated once and
            // neighbouring pieces meet exactly.
            const tParamPunkt p1 = Punkt(p0.x + step);
            OpstilFitPath(p0, p1);
            p0 = p1;
        }
    }

private:
    tParamPunkt Punkt(double x) const
    {
        tParamPunkt p;
        p.t = p.x = x;
        p.gyldig = mF.FvalueOK(x, p.y);
        return p;
    }

    // The piece p0 .. p1: one chord where it is straight, else both halves; where the model has
    // no value the pen lifts and the halves next to a value are refined down to the finest step.
    void OpstilFitPath(const tParamPunkt& p0, const tParamPunkt& p1)
    {
        const double h = (p1.x - p0.x) / 2;
        const tParamPunkt pm = Punkt(p0.x + h);
        if (p0.gyldig && pm.gyldig && p1.gyldig) {
            // StykkeLige accepts any piece below the finest step, which is what ends this
            // recursion.
            if (StykkeLige(h, p0, pm, p1)) {
                TegnFitKorde(p0, p1);
            } else {
                OpstilFitPath(p0, pm);
                OpstilFitPath(pm, p1);
            }
            return;
        }
        if (!p0.gyldig)
            mPen.Nede = false;
        // Halving stops at the finest step, which fixes how closely a gap's edge is found: a piece
        // 1 wide in a range of 33 is halved eight times, down to 1/256. A piece still lacking a
        // value there draws nothing. The left half goes before the right one, as the path and
        // dashes grow from left to right.
        if (h > mMinStep && (p0.gyldig || pm.gyldig))
            OpstilFitPath(p0, pm);
        if (!pm.gyldig)
            mPen.Nede = false;
        if (h > mMinStep && (pm.gyldig || p1.gyldig))
            OpstilFitPath(pm, p1);
    }

    bool LigeTest(const tParamPunkt& a, const tParamPunkt& b, const tParamPunkt& c) const
    {
        return PaaRetLinje(mVindue, mMinStep, mTolY, a, b, c);
    }

    bool StykkeLige(double h, const tParamPunkt& a, const tParamPunkt& m, const tParamPunkt& c) const
    {
        if (h < mMinStep)
            return true;
        if (!LigeTest(a, m, c))
            return false;
        // Three points on a line do not prove a straight piece: a wave can cross its chord at the
        // middle. This extra point, at 0.618 of the left half, breaks such symmetry. If it has no
        // value the piece is split, so the gap gets looked at more closely.
        const tParamPunkt g = Punkt(a.x + GyldenDel * h);
        return g.gyldig && LigeTest(a, g, m) && LigeTest(g, m, c);
    }

    void TegnFitKorde(const tParamPunkt& a, const tParamPunkt& b) { TegnKorde(a.x, a.y, b.x, b.y); }

    void TegnKorde(double x0, double y0, double x1, double y1)
    {
        float px0 = 0, py0 = 0, px1 = 0, py1 = 0;
        // A chord with an end that does not map is left out.
        if (!mG.Vaerdi2PixF(x0, y0, px0, py0) || !mG.Vaerdi2PixF(x1, y1, px1, py1))
            return;
        // Fit curves draw no arrowheads.
        TilfoejStreg(mSti, nullptr, mPen, mG.PlotOmraade(), px0, py0, px1, py1, mStreg, mPeriode, false);
    }

    // The orthogonal line as one segment across the plot: from edge to edge of the horizontal
    // range, or of the vertical range when it is steep.
    void TegnGeoLinje()
    {
        const tDblArr& V = mF.FKFit.FVals;
        // V[0] is the line's angle in radians, and V[5] and V[6] are the x and y of a point on it.
        const double th = V[0], xm = V[5], ym = V[6];
        const tAkseVindue& v = mVindue;
        ClearCalcErr();
        const double tg = CalcTan(th);
        if (GetCalcErr() != 0)
            return;
        // With slope 0.5 through (2, 3) and x from 0 to 10, the ends are (0, 2) and (10, 7). A
        // steep line divides by the slope instead, so a nearly vertical one keeps x close to xm
        // rather than giving huge y values.
        if (std::fabs(th) <= StejlVinkel) {
            const double y1 = CalcAdd(ym, CalcMul(v.xmin - xm, tg));
            const double y2 = CalcAdd(ym, CalcMul(v.xmax - xm, tg));
            if (GetCalcErr() == 0)
                TegnKorde(v.xmin, y1, v.xmax, y2);
        } else {
            const double x1 = CalcAdd(xm, CalcDiv(v.ymin - ym, tg));
            const double x2 = CalcAdd(xm, CalcDiv(v.ymax - ym, tg));
            if (GetCalcErr() == 0)
                TegnKorde(x1, v.ymin, x2, v.ymax);
        }
    }

    const top_FitGraf& mF;
    QPainterPath& mSti;
    const tTGraf& mG;
    tAkseVindue mVindue;
    double mTolY = 0;
    double mMinStep = 0;
    Word mStreg = 0;
    Word mPeriode = 0;
    tStiPen mPen;
};

}  // namespace

top_FitGraf::top_FitGraf(tTGraf* aGrafWin, const tFitRes& aFitRes, Word aLin, TAlphaColor aColor)
    : FKFit(aFitRes),
      FGrafWin(aGrafWin),
      FGrafStyr(aGrafWin != nullptr ? aGrafWin->FGrafStyr : nullptr),
      Flin(aLin),
      FColor(aColor)
{
}

void top_FitGraf::nulstilgrf()
{
    if (FPathLinOk) {
        FPathLin.clear();
        FPathLinOk = false;
    }
}

void top_FitGraf::SetLinje(Word aLin)
{
    Flin = aLin;
    // The dash pattern is built into the path, so a new line type needs new sampling. Colour and
    // width are applied only when stroking.
    nulstilgrf();
}

bool top_FitGraf::FvalueOK(double x, double& y) const
{
    // The leading :: picks the free function; without it the method would be looked up instead.
    return ::FvalueOK(FKFit, x, y);
}

bool top_FitGraf::Stejl() const
{
    return std::fabs(FKFit.FVals[0]) > StejlVinkel;
}

void top_FitGraf::GeoPunkt(double t, double& x, double& y) const
{
    const tDblArr& V = FKFit.FVals;
    // t is the signed distance from the fixed point along the line: at angle 0, t = 2 gives the
    // point 2 to its right.
    x = V[5] + t * std::cos(V[0]);
    y = V[6] + t * std::sin(V[0]);
}

bool top_FitGraf::tvalueok(double t, double& x, double& y) const
{
    // An orthogonal line has a point for every t, so only the other models can fail here.
    if (ErGeo()) {
        GeoPunkt(t, x, y);
        return true;
    }
    x = t;
    return FvalueOK(t, y);
}

void top_FitGraf::OpstilPath()
{
    if (FPathLinOk)
        return;
    FPathLin.clear();
    // Set before the checks, so a curve without a window or a valid result keeps an empty path and
    // is not tried again until nulstilgrf. The path is in pixels, so it goes stale when the axes
    // change.
    FPathLinOk = true;
    if (FGrafWin == nullptr || !FitResGyldig(FKFit))
        return;
    tFitSampling(*this, FPathLin, *FGrafWin).Kør();
}

void top_FitGraf::DrawGraf(QPainter& p)
{
    Word bredde = 0, streg = 0, periode = 0;
    bool pil = false;
    LinjeType2Streg(Flin, bredde, streg, periode, pil);
    // Line type 0 is no line.
    if (FPathLinOk && bredde > 0)
        StrygSti(p, FPathLin, FColor, bredde, FSelected);
}

bool top_FitGraf::ClickedOk(float fmx, float fmy) const
{
    if (FGrafWin == nullptr || !FitResGyldig(FKFit))
        return false;
    const tAkseOpl& ax = *FGrafWin->FAkse1;
    const tAkseOpl& ay = *FGrafWin->FAkse2;
    double x = 0, y = 0;
    Integer p = 0;
    // A steep line is compared sideways, at the click's height, since a tiny step in x would move
    // its y by many pixels. With the line at pixel 100, a click at 102.5 hits and one at 103 does
    // not.
    if (ErGeo() && Stejl()) {
        const tDblArr& V = FKFit.FVals;
        if (!ay.InvTpOk(fmy, y))
            return false;
        GeoPunkt((y - V[6]) / std::sin(V[0]), x, y);
        return ax.tpOk(x, p) && std::fabs(fmx - p) < HitAfstand;
    }
    if (!ax.InvTpOk(fmx, x))
        return false;
    if (ErGeo()) {
        // This branch has an angle of at most 0.78 either way, so the cosine stays above 0.7 and
        // the division is well behaved.
        GeoPunkt((x - FKFit.FVals[5]) / std::cos(FKFit.FVals[0]), x, y);
    } else if (!FvalueOK(x, y)) {
        return false;
    }
    return ay.tpOk(y, p) && std::fabs(fmy - p) < HitAfstand;
}

bool top_FitGraf::SetNextSporPkt(double& t, double& x, double& y, Integer dpix) const
{
    double xmin = 0, xmax = 0, ax = 0, ymin = 0, ymax = 0, ay = 0;
    bool xlog = false, ylog = false;
    FeltAkseOpl(FGrafWin, xmin, xmax, ax, ymin, ymax, ay, xlog, ylog);
    if (dpix == 0) {
        if (ErGeo()) {
            x = FKFit.FVals[5];
        } else {
            ClearCalcErr();
            const double sum = CalcAdd(xmin, xmax);
            // Starts in the middle of the range, or at its left end if the sum overflows.
            x = GetCalcErr() == 0 ? sum / 2 : xmin;
        }
        t = x;
    } else if ((dpix > 0 && x >= xmax) || (dpix < 0 && x <= xmin)) {
        // At or past the edge in the direction asked for, the point stays put and still counts as
        // valid.
        return true;
    } else if (ErGeo()) {
        t += double(dpix) / (Stejl() ? ay : ax);
    } else {
        // Pixels become axis units through the scale: at 50 pixels per unit, one pixel moves x by
        // 0.02.
        x += double(dpix) / ax;
        t = x;
    }
    return tvalueok(t, x, y);
}

QString top_FitGraf::Spor2MR(double x, double y) const
{
    QString xs, ys;
    // If either axis cannot turn its value into text, the whole result is empty.
    if (FGrafWin == nullptr || !FGrafWin->FAkse1->Pos2MR(x, xs) || !FGrafWin->FAkse2->Pos2MR(y, ys))
        return QString();
    return QStringLiteral("( ") + xs + QStringLiteral(" , ") + ys + QStringLiteral(" )");
}

void top_FitGraf::ClosePnt(float ix, float iy, double& t, double& x, double& y) const
{
    if (FGrafWin == nullptr)
        return;
    double v = 0;
    if (!ErGeo()) {
        if (!FGrafWin->FAkse1->InvTpOk(ix, v)) {
            // Without an x for this pixel, t and x keep their old values and only y is cleared.
            y = 0;
            return;
        }
        x = t = v;
        // x follows the pointer even where the model has no value; y is then 0.
        if (!FvalueOK(x, y))
            y = 0;
        return;
    }
    const tDblArr& V = FKFit.FVals;
    if (!Stejl()) {
        if (FGrafWin->FAkse1->InvTpOk(ix, v))
            t = (v - V[5]) / std::cos(V[0]);
    } else if (FGrafWin->FAkse2->InvTpOk(iy, v)) {
        t = (v - V[6]) / std::sin(V[0]);
    }
    // If the pixel did not map, t is unchanged and the point is worked out again from the caller's
    // t.
    GeoPunkt(t, x, y);
}

bool top_FitGraf::GetClosest(double x, double y, double& tt, double& xx, double& yy) const
{
    if (!ErGeo()) {
        xx = tt = x;
        return FvalueOK(x, yy);
    }
    const tDblArr& V = FKFit.FVals;
    // The point is taken at the same y on a steep line and at the same x otherwise, not at the
    // shortest distance.
    tt = Stejl() ? (y - V[6]) / std::sin(V[0]) : (x - V[5]) / std::cos(V[0]);
    GeoPunkt(tt, xx, yy);
    return true;
}

bool top_FitGraf::GetLimitsOk(double&, double& y1, double&, double& y2)
{
    // Only the y limits are written; the unnamed x limits stay as the caller set them.
    return FitResYOmraade(FKFit, y1, y2);
}

// ============================== The list of fit curves ==============================

top_FitGraf* tFitListe::GetFitGraf(Word nr) const
{
    // Gives null for an empty entry or an element of another kind, so callers test the result.
    return dynamic_cast<top_FitGraf*>(GetElement(nr));
}

bool tFitListe::HittestOk(float fmx, float fmy, Word& nr) const
{
    // The first hit in list order wins, and nr is left alone when nothing is hit.
    for (Word i = 0; i < Flen(); ++i) {
        const top_FitGraf* f = GetFitGraf(i);
        if (f != nullptr && f->ClickedOk(fmx, fmy)) {
            nr = i;
            return true;
        }
    }
    return false;
}

bool tFitListe::GetNextSelOK(Integer& nr) const
{
    // A negative nr starts the search and any other continues after it. With 1 and 3 selected,
    // calls from -1 give 1, then 3, then false with nr back at -1, ready for a new round.
    nr = nr < 0 ? 0 : nr + 1;
    for (; nr < Integer(Flen()); ++nr) {
        const top_FitGraf* f = GetFitGraf(Word(nr));
        if (f != nullptr && f->FSelected)
            return true;
    }
    nr = -1;
    return false;
}

bool tFitListe::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    ForHver([&](tGrafElement& e) {
        // The copies start from the running limits, so a side the element does not write, such as
        // x for a fit curve, changes nothing below. The caller must therefore preset all four
        // limits, and the result is true even if no element contributes.
        double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
        if (!e.GetLimitsOk(a1, b1, a2, b2))
            return;
        x1 = std::min(x1, a1);
        y1 = std::min(y1, b1);
        x2 = std::max(x2, a2);
        y2 = std::max(y2, b2);
    });
    return true;
}

// ============================== The stored fit curve ==============================

void top_FitGraf::Write2Stream(tBinSkriver& s) const
{
    SkrivFitRes(s, FKFit);
    s.SkrivWord(Flin);
    // The colour is stored as a signed number: 0xFF000000 is written as -16777216 and cast back on
    // reading. The order here must match ReadFromStream.
    s.SkrivInt32(Integer(FColor));
}

bool top_FitGraf::ReadFromStream(tBinLaeser& l)
{
    // The remaining fields are read even if the fit fails, and the verdict comes last. A false
    // result therefore leaves the object changed, with its old path already dropped.
    const bool sund = LaesFitRes(l, FKFit);
    Flin = l.LaesWord();
    FColor = TAlphaColor(l.LaesInt32());
    nulstilgrf();
    return sund && l.Ok() && Flin <= SidsteLinjeType;
}
