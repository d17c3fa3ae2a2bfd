#pragma once

// The weighted least-squares straight line, with optional logarithmic transforms of the axes; it
// also serves the power, exponential and logarithmic models (see linearised.h).

#include "graphs/fit/fitpoints.h"

// Which axis values are replaced by their natural logarithm before the line is fitted.
enum tLFLn : Byte { LFLn_non, LFLn_x, LFLn_y, LFLn_xy };
// The weight of a point, from its untransformed y: 1, y or y^2.
enum tLFus : Byte { LFus_non, LFus_sqrt, LFus_Log };

// One fit's reading of its points with their weight and transform. The ok flag tells whether
// every existing point read so far was usable; it starts true with every reader, so a fit never
// inherits the verdict of the one before.
class tRegPunkter {
public:
    tRegPunkter(const tFitPunkter& punkter, tLFus vaegt, tLFLn ln);

    // Point nr, transformed, with its weight w. False when it does not exist (the ok flag stays)
    // or is unusable: a weight from y <= 0 or one that overflows, a logarithm of a value <= 0, a
    // value that is not finite (the ok flag becomes false).
    bool GetRegPunktOk(Word nr, double& x, double& y, double& w);
    bool Ok() const { return mOk; }
    Integer Sidste() const { return mPunkter.Sidste; }

private:
    const tFitPunkter& mPunkter;
    tLFus mVaegt;
    tLFLn mLn;
    bool mOk = true;
};

// A fitted line y = a*x + b: its coefficients, their uncertainties and the correlation
// coefficient, as LinFit gives them.
struct tLinie {
    double a = 0, b = 0, sa = 0, sb = 0, r = 0;
};

// The line y = a*x + b through the points read with weight aLFUs and transform aLFLn, with the
// uncertainties sa, sb and the correlation coefficient r. The uncertainties are estimated from
// the weighted residuals, sum w*res^2 / (count - 2), so they do not change with the unit of y;
// with two points they are 0. Result 0 on success; 5 when an existing point is unusable or the
// arithmetic fails (all x equal among them); 7 with fewer than 2 points.
Byte LinFit(const tFitPunkter& punkter, double& a, double& b, double& sa, double& sb, double& r,
            tLFus aLFUs, tLFLn aLFLn);
