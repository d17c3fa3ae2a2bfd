/*
 * A weighted straight-line fit that reads its points up to three times through one reader, which
 * weighs and transforms them alike in every pass. The first pass rejects unusable points and gives
 * the weighted means, the second sums the spreads about them for slope and correlation, and the
 * third, from three points up, measures the residuals that scale the uncertainties.
 */
#include "graphs/fit/linfit.h"

#include "engine/numlib/guarded.h"

#include <cmath>

tRegPunkter::tRegPunkter(const tFitPunkter& punkter, tLFus vaegt, tLFLn ln)
    : mPunkter(punkter), mVaegt(vaegt), mLn(ln)
{
}

bool tRegPunkter::GetRegPunktOk(Word nr, double& x, double& y, double& w)
{
    if (!mPunkter.PunktOk(nr, x, y))
        return false;
    bool ok = std::isfinite(x) && std::isfinite(y);
    // The weight must be taken before y is replaced by its logarithm below: y = 3 with LFus_Log
    // and LFLn_y gives w = 9 and y = 1.0986.
    w = 1;
    if (mVaegt == LFus_sqrt)
        w = y;
    else if (mVaegt == LFus_Log)
        ok = ok && PowerTryOk(2, w, y) == 0;
    if (mVaegt != LFus_non && !(y > 0))
        ok = false;
    if (mLn == LFLn_x || mLn == LFLn_xy) {
        ok = ok && x > 0;
        x = ok ? std::log(x) : x;
    }
    if (mLn == LFLn_y || mLn == LFLn_xy) {
        ok = ok && y > 0;
        y = ok ? std::log(y) : y;
    }
    // The flag is the verdict on the point just read; a missing point returns earlier and leaves
    // it alone, which is how the first pass tells a gap from an unusable point.
    mOk = ok;
    return ok;
}

namespace {

// The sums of the first pass: the weight, the weighted x and y.
struct tVaegtSummer {
    Integer antal = 0;
    double S = 0;
    double Sx = 0;
    double Sy = 0;
};

// False when an existing point is unusable or a sum overflows.
bool FoersteGennemloeb(tRegPunkter& reg, tVaegtSummer& s)
{
    for (Integer nr = 0; nr <= reg.Sidste(); ++nr) {
        double x = 0;
        double y = 0;
        double w = 0;
        if (!reg.GetRegPunktOk(Word(nr), x, y, w)) {
            if (!reg.Ok())
                return false;
            continue;
        }
        ++s.antal;
        double xw = 0;
        double yw = 0;
        if (AddOk(s.S, s.S, w) != 0 || MulOk(xw, x, w) != 0 || MulOk(yw, y, w) != 0
            || AddOk(s.Sx, s.Sx, xw) != 0 || AddOk(s.Sy, s.Sy, yw) != 0)
            return false;
    }
    return true;
}

} // namespace

Byte LinFit(const tFitPunkter& punkter, double& a, double& b, double& sa, double& sb, double& r,
            tLFus aLFUs, tLFLn aLFLn)
{
    tRegPunkter reg(punkter, aLFUs, aLFLn);
    tVaegtSummer s;
    if (!FoersteGennemloeb(reg, s))
        return 5;
    if (s.antal < 2)
        return 7;
    double xm = 0;
    double ym = 0;
    if (DivOk(xm, s.Sx, s.S) != 0 || DivOk(ym, s.Sy, s.S) != 0)
        return 5;
    ClearCalcErr();

    // The second pass about the weighted mean point.
    double Stt = 0;
    double Suu = 0;
    double Stu = 0;
    for (Integer nr = 0; nr <= punkter.Sidste; ++nr) {
        double x = 0;
        double y = 0;
        double w = 0;
        // Only gaps are skipped here, since the first pass has already ended the fit at an
        // unusable point.
        if (!reg.GetRegPunktOk(Word(nr), x, y, w))
            continue;
        double t = 0;
        double u = 0;
        if (SubOk(t, x, xm) != 0 || SubOk(u, y, ym) != 0)
            return 5;
        Stt = CalcAdd(Stt, CalcMul(w, CalcSqr(t)));
        Suu = CalcAdd(Suu, CalcMul(w, CalcSqr(u)));
        Stu = CalcAdd(Stu, CalcMul(w, CalcMul(t, u)));
        if (CalcErr != 0)
            return 5;
    }
    // A level line has Suu = 0 and gets r = 0 instead of a division by zero.
    r = Suu != 0 ? CalcDiv(Stu, CalcSqrt(CalcMul(Stt, Suu))) : 0;
    // The points (0, 1), (1, 3), (2, 5) with weight 1 have Stt = 2 and Stu = 4, so a = 2 and b =
    // (9 - 3*2) / 3 = 1.
    a = CalcDiv(Stu, Stt);
    b = CalcDiv(CalcSub(s.Sy, CalcMul(s.Sx, a)), s.S);
    if (CalcErr != 0)
        return 5;
    // These are the uncertainties for residuals of unit variance; they become real ones when
    // multiplied by sqrt(s2) at the end.
    sa = CalcSqrt(CalcDiv(1, Stt));
    sb = CalcSqrt(CalcDiv(CalcAdd(1, CalcDiv(CalcSqr(s.Sx), CalcMul(Stt, s.S))), s.S));

    // The spread of the points about the line, from the weighted residuals.
    double s2 = 0;
    // Two points fit exactly and would divide by 0, so s2 stays 0.
    if (s.antal >= 3) {
        for (Integer nr = 0; nr <= punkter.Sidste && CalcErr == 0; ++nr) {
            double x = 0;
            double y = 0;
            double w = 0;
            if (reg.GetRegPunktOk(Word(nr), x, y, w))
                s2 = CalcAdd(s2, CalcMul(w, CalcSqr(CalcSub(y, CalcAdd(b, CalcMul(a, x))))));
        }
        s2 = CalcDiv(s2, double(s.antal - 2));
    }
    sa = CalcMul(sa, CalcSqrt(s2));
    sb = CalcMul(sb, CalcSqrt(s2));
    return CalcErr == 0 ? 0 : 5;
}
