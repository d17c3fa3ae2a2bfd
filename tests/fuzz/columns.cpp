// Fuzz target: the columns of a column table typed into the real main window in two orders, and
// the rows the dependency graph settles on compared. Each line of the input is a column: a name,
// TAB, an expression (empty for a column of typed numbers), and optionally TAB and a unit, TAB
// and numbers separated by blanks for its first rows. One table gets the columns from the left,
// each column's name first; another gets them from the right, each column's rows, unit and
// expression before its name, so that every reference meets its column before or after it
// exists. Both tables must show the same cells, and the document must then save and open with
// the same bytes from the second save on. A crash, a sanitizer report, a leak or an edit that
// never ends is a finding too.
//
// Left out are inputs whose names repeat, that draw random numbers, or where a cell refused its
// text or a column its name or its expression in either table (an expression that names a column not there yet
// is kept without being compiled further, as in a value table). The cells are not compared with
// those of the table opened again: rows typed before an expression of leading parts stay in the
// column until it is saved, and with them the extent of the rows its formula shows.
//
// The corpus was seeded with small tables of measurements: columns computed from others, units,
// column functions, a recursive column, references before their columns, and faulty
// expressions.

#include <algorithm>
#include <cstdint>

#include "support/fuzzwindow.h"

namespace {

constexpr int MaxSoejler = 8;
constexpr int MaxTal = 12;
constexpr Integer RNavn = -4, REnhed = -3, RUdtryk = -2;

struct tSoejle {
    QString navn, udtryk, enhed;
    QStringList tal;
};

QString Tekst(ttbSoejle* t, Integer row, Integer col)
{
    QString c;
    t->GetDataOk({row, col}, c, 255);
    return c;
}

// Every cell of the columns, from the first header row to the last row that shows something, at
// most to row 40. Empty rows at the end are left out, and a column of one value for all rows
// shows it in row 1 only: the rows in use, and with them the rows where such a column shows its
// value, count rows that typed numbers left before a formula replaced them.
QString Celler(ttbSoejle* t, int antal)
{
    QString s;
    qsizetype slut = 0;
    for (Integer row = ttbSoejle::ForsteHovedRaekke; row <= std::min<Integer>(t->SidsteRaekke(), 40); ++row) {
        bool tom = true;
        for (Integer col = 1; col <= antal; ++col) {
            const tSjlDatFelt* sjl = t->Soejle(col);
            const bool gentaget = row > 1 && sjl != nullptr && sjl->FEnkSoejll;
            const QString c = gentaget ? QString() : Tekst(t, row, col);
            tom = tom && c.isEmpty();
            s += c + QLatin1Char(col < antal ? '\t' : '\n');
        }
        if (!tom || row <= 0)
            slut = s.size();
    }
    return s.left(slut);
}

// True when every column took the name and the expression it was given.
bool AlleTaget(ttbSoejle* t, const QList<tSoejle>& soejler)
{
    for (int i = 0; i < soejler.size(); ++i)
        if (Tekst(t, RNavn, i + 1) != soejler[i].navn || Tekst(t, RUdtryk, i + 1) != soejler[i].udtryk)
            return false;
    return true;
}

bool Laes(const uint8_t* data, size_t size, QList<tSoejle>& soejler)
{
    for (const QStringList& f : FuzzNavngivneLinjer(data, size, MaxSoejler)) {
        tSoejle s{f[0], f.value(1), f.value(2), f.value(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)};
        if (s.tal.size() > MaxTal)
            return false;
        soejler << s;
    }
    return !soejler.isEmpty();
}

// The columns typed into a new table from the left, each column's name first; or from the
// right, each column's rows, unit and expression before its name. False when a cell refused
// its text or a column did not take its name or expression.
bool Indtast(Tform1* w, const QList<tSoejle>& soejler, bool hoejrefra)
{
    ttbSoejle* t = FuzzNyTabel<ttbSoejle>(w);
    const int n = int(soejler.size());
    bool taget = true;
    for (int k = 0; k < n; ++k) {
        const int i = hoejrefra ? n - 1 - k : k;
        const tSoejle& s = soejler[i];
        if (!hoejrefra)
            taget = FuzzSaet(t, RNavn, i + 1, s.navn) && taget;
        for (int r = 0; r < s.tal.size(); ++r)
            taget = FuzzSaet(t, r + 1, i + 1, s.tal[r]) && taget;
        taget = FuzzSaet(t, REnhed, i + 1, s.enhed) && taget;
        taget = FuzzSaet(t, RUdtryk, i + 1, s.udtryk) && taget;
        if (hoejrefra)
            taget = FuzzSaet(t, RNavn, i + 1, s.navn) && taget;
    }
    return taget && AlleTaget(t, soejler);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<tSoejle> soejler;
    if (!Laes(data, size, soejler))
        return 0;
    Tform1* w = FuzzVindue();
    const int n = int(soejler.size());
    if (Indtast(w, soejler, false)) {
        const QString venstrefra = Celler(FuzzTabel<ttbSoejle>(w), n);
        if (Indtast(w, soejler, true)) {
            FuzzSamme(venstrefra, Celler(FuzzTabel<ttbSoejle>(w), n), "the cells typed from the left and from the right");
            FuzzSkrivOgLaesIgen(w);
        }
    }
    w->LukFelter();
    return 0;
}
