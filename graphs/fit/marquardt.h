#pragma once

// The Levenberg-Marquardt least-squares fit of a model with analytic derivatives to the points of
// a graph: the built-in logistic and oscillation models and the user formula all run this one
// loop, each with its own model call-back.

#include "engine/expr/valpk.h"
#include "graphs/fit/fitpoints.h"

// The model at x for the parameters a (ma of them): Vals[0] := the value, Vals[l + 1] := the
// derivative by a[l]. Vals holds ma + 1 entries on the call. va_tal on success; any other kind
// when the model has no value there.
using tMrqModel = std::function<tValiditet(double x, const tDblArr& a, tDblArr& Vals)>;

// The error of a model that fails at a point (or gives a value or derivative that is not a
// finite number).
inline constexpr Integer MrqModelFejl = 14;

// The sums of the normal equations at a, over the existing points: the curvature matrix alpha
// (ma x ma, symmetric, element (l, m) at l + m*ma) = sum of dyda_l * dyda_m, beta[l] = sum of
// dy * dyda_l, and chisq = sum of dy^2 (unweighted), dy = y - model. Vals is work space of at
// least ma + 1 entries; antal receives the number of points. Result 0, MrqModelFejl, or the
// CalcErr of an overflowing sum (CalcErr is cleared first).
Integer MrqKoef(const tFitPunkter& punkter, const tMrqModel& model, const tDblArr& a,
                tDblArr& alpha, tDblArr& beta, double& chisq, tDblArr& Vals, Integer& antal);

enum class tMrqUdfald : Byte {
    ok,               // converged (at a minimum, or to the rounding level or the target), or
                      // the iteration limit was reached with chisq settled at a minimum
    IkkeKonvergeret,  // the iteration limit was reached while chisq was still falling, or the
                      // fit stopped where the gradient is not small
    ForFaaPunkter,    // fewer points than parameters
    ModelFejl,        // the model, or the sums, fail at the start values (Fejl tells which)
    Singulaer,        // the damped normal equations are singular (a parameter without effect)
};

struct tMrqValg {
    Word MaxIter = 40;     // steps at the most; 0 runs one
    double ChisqMaal = 0;  // stop as soon as the best chisq is below this (0: no such target)
};

struct tMrqResultat {
    tMrqUdfald Udfald = tMrqUdfald::ModelFejl;
    Integer Fejl = 0;               // with ModelFejl: MrqModelFejl or a CalcErr code
    Word Iterationer = 0;           // steps tried
    double Chisq = 0;               // the best sum of squares, at the parameters returned
    Integer Antal = 0;              // points used
    double SidsteAendring = 0;      // relative fall of chisq at the last accepted step
    double Gradient = 0;            // the share of Chisq the Gauss-Newton step from the
                                    // parameters returned would remove (0 at a minimum)
    bool Ok() const { return Udfald == tMrqUdfald::ok; }
};

// Improves a in place: from damping 0.001, each step solves the normal equations with their
// diagonal scaled by 1 + lambda and is accepted when it lowers chisq by at least a tenth of the
// fall the linear model predicts for it (lambda / 10), else rejected (lambda * 10, at most 1e10);
// the rounding of chisq counts in the trial's favour. A trial the model cannot evaluate is
// rejected like a worse one. The fit has reached its goal when chisq is at the rounding level of
// the data (an exact fit) or below valg.ChisqMaal. Otherwise it has stopped when a step with
// lambda <= 1 lowers chisq by less than 1e-12 of itself and moves no parameter by more than
// 1e-10 of itself, or at the iteration limit when the last accepted step lowered chisq by at most
// 1e-6 of itself; a fit that stopped is ok where the gradient is small (Gradient <= 1e-6), else
// IkkeKonvergeret, as is one still moving at the limit. a always ends as the best parameters
// found.
tMrqResultat MrqFit(const tFitPunkter& punkter, const tMrqModel& model, tDblArr& a,
                    const tMrqValg& valg = {});

// The covariance matrix of the parameters at a (ma x ma, symmetric, the layout of alpha): the
// inverse of alpha (no damping) times chisq / (points - ma). False when there are no more points than
// parameters, the model fails or alpha is singular.
bool MrqKovarians(const tFitPunkter& punkter, const tMrqModel& model, const tDblArr& a,
                  tDblArr& covar);
