#pragma once

// Reader of the NIST Statistical Reference Datasets (StRD) as NIST distributes them: the
// certified parameters with their standard deviations (and, for the nonlinear sets, the two
// starting values), and the data pairs. Used by the fit tests and the fit benchmark; the files
// are in tests/data/nist.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct tNistParameter {
    double vaerdi = 0;    // certified estimate
    double sd = 0;        // its certified standard deviation
    double start1 = 0;    // nonlinear sets only: the two starting values
    double start2 = 0;
};

struct tNistSaet {
    std::vector<tNistParameter> par;  // B0, B1, ... or b1, b2, ...
    std::vector<double> x;
    std::vector<double> y;
    bool Ok() const { return !par.empty() && !x.empty() && x.size() == y.size(); }
};

namespace nist {

inline bool Tal(const std::string& s, double& v)
{
    const char* b = s.data();
    const char* e = b + s.size();
    const auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e;
}

inline std::vector<std::string> Ord(const std::string& linje)
{
    std::istringstream in(linje);
    std::vector<std::string> ord;
    std::string w;
    while (in >> w)
        ord.push_back(w);
    return ord;
}

} // namespace nist

// Reads a .dat file: parameter lines "B0 estimate sd" (linear) or "b1 = start1 start2 estimate
// sd" (nonlinear), and the pairs "y x" after the line "Data: y x".
inline tNistSaet LaesNist(const std::string& fil)
{
    tNistSaet s;
    std::ifstream in(fil);
    std::string linje;
    bool data = false;
    while (std::getline(in, linje)) {
        const std::vector<std::string> w = nist::Ord(linje);
        if (w.size() == 3 && w[0] == "Data:" && w[1] == "y" && w[2] == "x") {
            data = true;
            continue;
        }
        double a = 0;
        double b = 0;
        if (data) {
            if (w.size() == 2 && nist::Tal(w[0], a) && nist::Tal(w[1], b)) {
                s.y.push_back(a);
                s.x.push_back(b);
            }
            continue;
        }
        tNistParameter p;
        if (w.size() == 3 && w[0].size() >= 2 && w[0][0] == 'B' && nist::Tal(w[1], p.vaerdi)
            && nist::Tal(w[2], p.sd))
            s.par.push_back(p);
        else if (w.size() == 6 && w[0].size() >= 2 && w[0][0] == 'b' && w[1] == "="
                 && nist::Tal(w[2], p.start1) && nist::Tal(w[3], p.start2)
                 && nist::Tal(w[4], p.vaerdi) && nist::Tal(w[5], p.sd))
            s.par.push_back(p);
    }
    return s;
}

// The number of significant digits in which q agrees with the certified c (the log relative
// error), at most 15; the absolute error where c is 0.
inline double Cifre(double q, double c)
{
    const double fejl = c != 0 ? std::fabs(q - c) / std::fabs(c) : std::fabs(q);
    if (!(fejl == fejl))
        return 0;
    if (fejl == 0)
        return 15;
    return std::clamp(-std::log10(fejl), 0.0, 15.0);
}
