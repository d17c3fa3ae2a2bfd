#include "datamodel/paramsampling.h"

#include "engine/numlib/guarded.h"

#include <cmath>

namespace {

// Refinement stops here even if the span / 16000 rule has not (it stops after about nine halvings
// of a normal interval; only a span near the smallest numbers could go on).
constexpr int MaxDybde = 60;
// The tolerance of the straight-line test, in pixels.
constexpr double PixelTolerance = 0.1;
// Where the midpoint test looks again, as a fraction of the half-interval.
constexpr double GyldenDel = 0.618;

// The coordinate on an axis as the straight-line test sees it: its natural log on a logarithmic
// axis (false for a coordinate that is not positive).
bool AkseKoordinat(bool log, double v, double& ud)
{
    if (!log) {
        ud = v;
        return true;
    }
    if (!(v > 0))
        return false;
    ud = std::log(v);
    return true;
}

// |r| < tol, for a residual that must have come out finite.
bool Inden(double r, double tol)
{
    return std::isfinite(r) && std::fabs(r) < tol;
}

class tSampler {
public:
    tSampler(const tAkseVindue& v, double tx, double ty, double minstep, const tKurveFunk& kurve,
             std::size_t maxPunkter, std::vector<tParamPunkt>& ud)
        : mV(v), mTx(tx), mTy(ty), mMinstep(minstep), mKurve(kurve), mMax(maxPunkter), mUd(ud)
    {
    }

    void Koer(double t0, double t1, double step)
    {
        tParamPunkt forrige = Tag(t0);
        Tilfoej(forrige);
        for (int i = 1; i <= ParamIntervaller; ++i) {
            // The last sample is the end itself, not the sum of 33 rounded steps.
            const double t = i == ParamIntervaller ? t1 : t0 + i * step;
            const tParamPunkt p = Tag(t);
            Forfin(forrige, p, 0);
            forrige = p;
        }
    }

private:
    // The point at t; a failed point sits at the window's lower corner.
    tParamPunkt Tag(double t) const
    {
        tParamPunkt p;
        p.t = t;
        double x = 0;
        double y = 0;
        if (mKurve(t, x, y) && std::isfinite(x) && std::isfinite(y)) {
            p.x = x;
            p.y = y;
            p.gyldig = true;
        } else {
            p.x = mV.xmin;
            p.y = mV.ymin;
        }
        return p;
    }

    void Tilfoej(const tParamPunkt& p)
    {
        const std::size_t n = mUd.size();
        // A point on the line through the two before it replaces the last one.
        if (p.gyldig && n >= 3 && mUd[n - 1].gyldig && mUd[n - 2].gyldig &&
            PaaRetLinje(mV, mTx, mTy, mUd[n - 2], mUd[n - 1], p)) {
            mUd[n - 1] = p;
            return;
        }
        // A failure after a failure adds nothing: the line is broken already.
        if (!p.gyldig && n >= 2 && !mUd[n - 1].gyldig)
            return;
        if (n < mMax)
            mUd.push_back(p);
    }

    bool Fin(double h, int dybde) const { return std::fabs(h) < mMinstep || dybde >= MaxDybde; }

    // The midpoint test of the interval p0..p1 with midpoint pm at half-width h.
    bool MidtpunktOk(const tParamPunkt& p0, const tParamPunkt& pm, const tParamPunkt& p1, double h,
                     int dybde) const
    {
        if (Fin(h, dybde))
            return true;
        if (!PaaRetLinje(mV, mTx, mTy, p0, pm, p1))
            return false;
        const tParamPunkt pq = Tag(p0.t + GyldenDel * h);
        return pq.gyldig && PaaRetLinje(mV, mTx, mTy, p0, pq, pm) &&
               PaaRetLinje(mV, mTx, mTy, pq, pm, p1);
    }

    // Adds the points after p0 up to p1, halving where the curve bends.
    void Forfin(const tParamPunkt& p0, const tParamPunkt& p1, int dybde)
    {
        const double h = (p1.t - p0.t) / 2;
        const tParamPunkt pm = Tag(p0.t + h);
        const bool fin = Fin(h, dybde);
        if (p0.gyldig && pm.gyldig && p1.gyldig) {
            if (MidtpunktOk(p0, pm, p1, h, dybde)) {
                Tilfoej(pm);
                Tilfoej(p1);
            } else {
                Forfin(p0, pm, dybde + 1);
                Forfin(pm, p1, dybde + 1);
            }
            return;
        }
        if (fin)
            Tilfoej(pm);
        else if (pm.gyldig || p0.gyldig)
            Forfin(p0, pm, dybde + 1);
        if (fin)
            Tilfoej(p1);
        else if (pm.gyldig || p1.gyldig)
            Forfin(pm, p1, dybde + 1);
    }

    const tAkseVindue& mV;
    double mTx;
    double mTy;
    double mMinstep;
    const tKurveFunk& mKurve;
    std::size_t mMax;
    std::vector<tParamPunkt>& mUd;
};

}  // namespace

bool PaaRetLinje(const tAkseVindue& v, double tx, double ty, const tParamPunkt& a,
                 const tParamPunkt& b, const tParamPunkt& c)
{
    // Beyond one edge of the window nothing of the stretch shows.
    if ((a.x < v.xmin && b.x < v.xmin && c.x < v.xmin) || (a.x > v.xmax && b.x > v.xmax && c.x > v.xmax) ||
        (a.y < v.ymin && b.y < v.ymin && c.y < v.ymin) || (a.y > v.ymax && b.y > v.ymax && c.y > v.ymax))
        return true;
    double xa, xb, xc, ya, yb, yc;
    if (!AkseKoordinat(v.xlog, a.x, xa) || !AkseKoordinat(v.xlog, b.x, xb) ||
        !AkseKoordinat(v.xlog, c.x, xc) || !AkseKoordinat(v.ylog, a.y, ya) ||
        !AkseKoordinat(v.ylog, b.y, yb) || !AkseKoordinat(v.ylog, c.y, yc))
        return false;
    const double dx = xc - xa;
    const double dy = yc - ya;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    if (ty * std::fabs(dx) < tx * std::fabs(dy)) {
        // Steep in tolerance units.
        if (std::fabs(dx) < tx)
            return Inden(xb - xa, tx);
        return Inden((ya - yb) + (dy / dx) * (xb - xa), ty);
    }
    if (std::fabs(dy) < ty)
        return Inden(yb - ya, ty);
    return Inden((xa - xb) + (dx / dy) * (yb - ya), tx);
}

bool SamplParamKurve(const tAkseVindue& vindue, double t0, double t1, const tKurveFunk& kurve,
                     std::size_t maxPunkter, std::vector<tParamPunkt>& punkter)
{
    punkter.clear();
    double tx = 0;
    double ty = 0;
    if (DivOk(tx, PixelTolerance, std::fabs(vindue.ax)) != 0 ||
        DivOk(ty, PixelTolerance, std::fabs(vindue.ay)) != 0)
        return false;
    double span = 0;
    if (!std::isfinite(t0) || !std::isfinite(t1) || t0 == t1 || SubOk(span, t1, t0) != 0)
        return false;
    const double step = span / ParamIntervaller;
    const double minstep = std::fabs(span / ParamMinDeling);
    // A span so small that its 16000th is zero could never stop halving.
    if (!(minstep > 0) || maxPunkter == 0)
        return false;
    tSampler(vindue, tx, ty, minstep, kurve, maxPunkter, punkter).Koer(t0, t1, step);
    return true;
}
