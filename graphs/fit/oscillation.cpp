#include "graphs/fit/oscillation.h"

#include <cmath>
#include <numbers>

tValiditet SvgModel(double x, const tDblArr& a, tDblArr& Vals)
{
    const double s = std::sin(a[1] * x + a[2]);
    const double co = std::cos(a[1] * x + a[2]);
    Vals[0] = a[0] * s + a[3];
    Vals[1] = s;
    Vals[2] = a[0] * co * x;
    Vals[3] = a[0] * co;
    Vals[4] = 1;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(Vals[size_t(i)]))
            return va_na;
    return va_tal;
}

namespace {

// The lowest and the highest y from the first existing point on, with their x and point numbers
// (the first of equal values).
struct tYderpunkter {
    double ymin = 0, ymax = 0, xmin = 0, xmax = 0;
    Integer nmin = 0, nmax = 0;
};

bool FindYderpunkter(const tFitPunkter& punkter, tYderpunkter& e)
{
    bool fundet = false;
    ForHvertPunkt(punkter, [&](Integer nr, double x, double y) {
        if (!fundet || y < e.ymin)
            e.ymin = y, e.xmin = x, e.nmin = nr;
        if (!fundet || y > e.ymax)
            e.ymax = y, e.xmax = x, e.nmax = nr;
        fundet = true;
        return true;
    });
    return fundet;
}

// The middles of the runs above hi (peaks) and below lo (troughs); a run still open at the end
// is not counted.
void FindToppe(const tFitPunkter& punkter, double lo, double hi, tDblArr& toppe, tDblArr& dale)
{
    enum { ingen, hoej, lav } loeb = ingen;
    double foerste = 0;
    double sidste = 0;
    ForHvertPunkt(punkter, [&](Integer, double x, double y) {
        const bool over = y > hi;
        const bool under = y < lo;
        if (!over && !under)
            return true;
        if ((over && loeb == hoej) || (under && loeb == lav)) {
            sidste = x;
            return true;
        }
        if (loeb == hoej)
            toppe.push_back((foerste + sidste) / 2);
        else if (loeb == lav)
            dale.push_back((foerste + sidste) / 2);
        loeb = over ? hoej : lav;
        foerste = sidste = x;
        return true;
    });
}

// The mean spacing of a list of peaks or troughs; with a single one, twice the distance from the
// first peak to the first trough.
double Afstand(const tDblArr& liste, double halvPeriode)
{
    if (liste.size() < 2)
        return 2 * halvPeriode;
    return (liste.back() - liste.front()) / double(liste.size() - 1);
}

} // namespace

Byte SvgStartGaet(const tFitPunkter& punkter, double& A, double& w, double& phi, double& B)
{
    tYderpunkter e;
    if (punkter.Sidste < 4 || !FindYderpunkter(punkter, e))
        return 7;
    B = (e.ymin + e.ymax) / 2;
    A = (e.ymax - e.ymin) / 2;
    w = 0;
    phi = 0;
    if (A == 0)
        return 0;
    if (e.xmin == e.xmax)
        return 7;

    tDblArr toppe;
    tDblArr dale;
    FindToppe(punkter, B - 0.8 * A, B + 0.8 * A, toppe, dale);
    if (toppe.empty() || dale.empty()) {
        w = (e.ymax - e.ymin) / (e.xmax - e.xmin) / A;
        for (Integer nr = (e.nmin + e.nmax) / 2; nr <= punkter.Sidste; ++nr) {
            double x = 0;
            double y = 0;
            if (punkter.PunktOk(Word(nr), x, y)) {
                phi = std::numbers::pi / 2 - w * x;
                break;
            }
        }
    } else {
        const double halv = std::fabs(toppe.front() - dale.front());
        const double T = (Afstand(dale, halv) + Afstand(toppe, halv)) / 2;
        w = T != 0 ? 2 * std::numbers::pi / T : 2 * std::numbers::pi;
        phi = std::numbers::pi / 2 - w * toppe.front();
    }
    return std::isfinite(A) && std::isfinite(B) && std::isfinite(w) && std::isfinite(phi) ? 0 : 7;
}
