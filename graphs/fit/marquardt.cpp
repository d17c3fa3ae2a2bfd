#include "graphs/fit/marquardt.h"

#include "engine/numlib/guarded.h"
#include "graphs/fit/gaussjordan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Residuals below this share of the y values are rounding: the model fits exactly.
constexpr double AfrundingAfY = 1e-12;
// A step that lowers chisq by less than this share of it, and moves no parameter by more than
// StilleSkridt of itself, shows that the fit has converged.
constexpr double Konvergeret = 1e-12;
constexpr double StilleSkridt = 1e-10;
// Near the minimum chisq changes by less than its own rounding: a trial no worse than this share
// of chisq is accepted, so the steps still correct the parameters where chisq cannot tell.
constexpr double AfrundingAfChisq = 1e-13;
// At the iteration limit, a last accepted step that lowered chisq by more than this share of it
// shows a fit that is still moving.
constexpr double StadigIGang = 1e-6;
// A trial must lower chisq by at least this share of the fall the linear model predicts for its
// step. A step that gains far less than predicted went beyond where the model is linear: taking
// it can carry the parameters onto a plateau where the model hardly depends on them (the
// curvature vanishes there, the damping no longer holds the steps back, and chisq settles far
// from the minimum); rejecting it raises the damping and shortens the step instead.
constexpr double NokFald = 0.1;
// The fit has only converged where the gradient vanishes: where the Gauss-Newton step from the
// best parameters would lower chisq by at most this share of it. That share is the gradient
// measured against the curvature, whatever the scale of the parameters and of y; on a plateau it
// stays large however little chisq still changes.
constexpr double VedMinimum = 1e-6;
constexpr double StartDaempning = 1e-3;
constexpr double MaxDaempning = 1e10;

// No parameter moved by more than StilleSkridt of itself (plus as much again in absolute terms,
// for a parameter at 0).
bool StilleSkridtet(const tDblArr& a, const tDblArr& da)
{
    for (size_t j = 0; j < a.size(); ++j)
        if (!(std::fabs(da[j]) <= StilleSkridt * (std::fabs(a[j]) + StilleSkridt)))
            return false;
    return true;
}

bool Endelige(const tDblArr& v, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// The number of existing points and the sum of squares at which the model fits them exactly,
// the rounding level of their y; 0 when that sum is beyond the range of numbers.
void Optaelling(const tFitPunkter& punkter, Integer& antal, double& eksakt)
{
    antal = 0;
    eksakt = 0;
    ForHvertPunkt(punkter, [&](Integer, double, double y) {
        ++antal;
        eksakt += (AfrundingAfY * y) * (AfrundingAfY * y);
        return true;
    });
    if (!std::isfinite(eksakt))
        eksakt = 0;
}

} // namespace

Integer MrqKoef(const tFitPunkter& punkter, const tMrqModel& model, const tDblArr& a,
                tDblArr& alpha, tDblArr& beta, double& chisq, tDblArr& Vals, Integer& antal)
{
    const size_t ma = a.size();
    alpha.assign(ma * ma, 0);
    beta.assign(ma, 0);
    chisq = 0;
    antal = 0;
    ClearCalcErr();
    Integer fejl = 0;
    ForHvertPunkt(punkter, [&](Integer, double x, double y) {
        ++antal;
        if (!std::isfinite(x) || !std::isfinite(y) || model(x, a, Vals) != va_tal
            || !Endelige(Vals, ma + 1)) {
            fejl = MrqModelFejl;
            return false;
        }
        const double dy = CalcSub(y, Vals[0]);
        for (size_t l = 0; l < ma; ++l) {
            const double wt = Vals[l + 1];
            for (size_t m = 0; m <= l; ++m)
                alpha[l + m * ma] = CalcAdd(alpha[l + m * ma], CalcMul(wt, Vals[m + 1]));
            beta[l] = CalcAdd(beta[l], CalcMul(dy, wt));
        }
        chisq = CalcAdd(chisq, CalcSqr(dy));
        fejl = CalcErr;
        return fejl == 0;
    });
    if (fejl != 0)
        return fejl;
    for (size_t k = 0; k < ma; ++k)
        for (size_t j = k + 1; j < ma; ++j)
            alpha[k + j * ma] = alpha[j + k * ma];
    return 0;
}

namespace {

// The state of one fit: the normal equations at the best parameters and the work arrays of a
// trial step.
class tMrqLoekke {
public:
    tMrqLoekke(const tFitPunkter& punkter, const tMrqModel& model, tDblArr& a)
        : mPunkter(punkter), mModel(model), a(a), ma(Word(a.size())), atry(ma), Vals(size_t(ma) + 1)
    {
    }

    // The sums at the start values: 0, or the error.
    Integer Start() { return MrqKoef(mPunkter, mModel, a, alpha, beta, chisq, Vals, antal); }

    // One damped step from the best parameters. False (err set) when its equations are singular.
    // Otherwise accepted tells whether the trial replaced the best parameters.
    bool Skridt(double lambda, bool& accepted, bool& stille, double& fald, Integer& err)
    {
        if (!LoesSkridt(lambda, err))
            return false;
        for (Word j = 0; j < ma; ++j)
            atry[j] = a[j] + da[j];
        const double forventet = ForventetFald(lambda);
        double trychisq = 0;
        accepted = Endelige(atry, ma)
                   && MrqKoef(mPunkter, mModel, atry, covar, tryBeta, trychisq, Vals, antal) == 0
                   && chisq - trychisq + AfrundingAfChisq * chisq >= NokFald * forventet;
        if (accepted) {
            stille = StilleSkridtet(atry, da);
            fald = (chisq - trychisq) / chisq;
            alpha.swap(covar);
            beta.swap(tryBeta);
            a.swap(atry);
            chisq = trychisq;
        }
        return true;
    }

    // The share of chisq that the Gauss-Newton step from the best parameters would remove in
    // the linear model: beta' alpha^-1 beta / chisq (0 at a minimum); infinite when alpha is
    // singular.
    double NewtonFald()
    {
        Integer err = 0;
        if (!LoesSkridt(0, err) || !(chisq > 0))
            return std::numeric_limits<double>::infinity();
        return ForventetFald(0) / chisq;
    }

    double chisq = 0;

private:
    // da := the step of the normal equations with their diagonal scaled by 1 + lambda.
    bool LoesSkridt(double lambda, Integer& err)
    {
        covar = alpha;
        for (Word j = 0; j < ma; ++j)
            covar[j + size_t(j) * ma] *= 1 + lambda;
        da = beta;
        GaussJordan(covar, ma, da, 1, err);
        return err == 0;
    }

    // The fall of chisq that the linear model predicts for the step da found with damping
    // lambda: |r|^2 - |r - J da|^2 = da'beta + lambda * sum of alpha_jj da_j^2, positive for any
    // step of the damped equations. An overflow gives infinity or NaN, and the trial is
    // rejected.
    double ForventetFald(double lambda) const
    {
        double f = 0;
        for (Word j = 0; j < ma; ++j)
            f += da[j] * (beta[j] + lambda * alpha[j + size_t(j) * ma] * da[j]);
        return f;
    }

    const tFitPunkter& mPunkter;
    const tMrqModel& mModel;
    tDblArr& a;
    const Word ma;
    tDblArr alpha, beta, covar, da, tryBeta, atry, Vals;
    Integer antal = 0;
};

} // namespace

tMrqResultat MrqFit(const tFitPunkter& punkter, const tMrqModel& model, tDblArr& a,
                    const tMrqValg& valg)
{
    tMrqResultat R;
    double exact = 0;
    Optaelling(punkter, R.Antal, exact);
    if (R.Antal < Integer(a.size()) || R.Antal == 0) {
        R.Udfald = tMrqUdfald::ForFaaPunkter;
        return R;
    }
    tMrqLoekke L(punkter, model, a);
    R.Fejl = L.Start();
    if (R.Fejl != 0 || !std::isfinite(L.chisq)) {
        R.Fejl = MrqModelFejl;
        return R;
    }

    const Word maxIter = std::max<Word>(valg.MaxIter, 1);
    double lambda = StartDaempning;
    double sidste = std::numeric_limits<double>::infinity();
    bool konvergeret = false;
    bool maalNaaet = false;
    while (!konvergeret) {
        if (L.chisq <= exact || L.chisq < valg.ChisqMaal) {
            maalNaaet = true;
            break;
        }
        if (R.Iterationer >= maxIter)
            break;
        ++R.Iterationer;
        bool accepted = false;
        bool stille = false;
        if (!L.Skridt(lambda, accepted, stille, sidste, R.Fejl)) {
            R.Udfald = tMrqUdfald::Singulaer;
            R.Chisq = L.chisq;
            return R;
        }
        if (accepted) {
            // Only a step close to Gauss-Newton's shows convergence: a heavily damped one is
            // small wherever it is taken.
            konvergeret = sidste < Konvergeret && stille && lambda <= 1;
            lambda *= 0.1;
        } else {
            lambda = std::min(lambda * 10, MaxDaempning);
        }
    }
    R.Chisq = L.chisq;
    R.SidsteAendring = sidste;
    R.Gradient = L.NewtonFald();
    ClearCalcErr();
    // Residuals at the rounding level of the data, or below the caller's target, are a result
    // whatever the gradient; a fit that merely stopped moving must also be at a minimum, for on a
    // plateau chisq stops changing far from one.
    const bool stoppet = konvergeret || sidste <= StadigIGang;
    R.Udfald = maalNaaet || (stoppet && R.Gradient <= VedMinimum) ? tMrqUdfald::ok
                                                                   : tMrqUdfald::IkkeKonvergeret;
    return R;
}

bool MrqKovarians(const tFitPunkter& punkter, const tMrqModel& model, const tDblArr& a,
                  tDblArr& covar)
{
    const Word ma = Word(a.size());
    tDblArr beta;
    tDblArr Vals(size_t(ma) + 1);
    double chisq = 0;
    Integer antal = 0;
    if (MrqKoef(punkter, model, a, covar, beta, chisq, Vals, antal) != 0 || antal <= ma)
        return false;
    Integer err = 0;
    tDblArr ingen;
    GaussJordan(covar, ma, ingen, 0, err);
    if (err != 0)
        return false;
    // The inverse of a symmetric matrix, symmetric again where the pivoting left rounding apart.
    const double s2 = chisq / double(antal - ma);
    for (Word k = 0; k < ma; ++k)
        for (Word j = k; j < ma; ++j) {
            const double v = (covar[j + size_t(k) * ma] + covar[k + size_t(j) * ma]) / 2 * s2;
            covar[j + size_t(k) * ma] = v;
            covar[k + size_t(j) * ma] = v;
        }
    return Endelige(covar, covar.size());
}
