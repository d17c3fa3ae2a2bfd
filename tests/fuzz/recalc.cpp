// Fuzz target: rows of a value table typed into the real main window in two orders, and the
// values the dependency graph settles on compared. Each line of the input is a row: a name, TAB,
// an expression, and optionally TAB and a unit, TAB and an uncertainty. One table gets the rows
// from the top down, each row's name first; another gets them from the bottom up, each row's
// other fields before its name, so that every reference meets its name before or after it
// exists. Both tables must show the same cells, and so must the first once the document is
// saved and opened again. A crash, a sanitizer report, a leak or an edit that never ends is a
// finding too.
//
// Left out are inputs whose names repeat (which row a repeated name means depends on the order
// by design), that draw random numbers, or where a row refused its name or its expression in
// either table: an expression that names a quantity not defined yet is kept without being
// compiled further, so a fault after that name shows only once the name is defined, and the
// text then stays in the row, where typed after the name it is refused.
//
// The corpus was seeded with small physics tables: chains and fans of references, units,
// uncertainties, function rows and a derivative, references before their names, circular
// references and faulty expressions.

#include <cstdint>

#include "support/fuzzwindow.h"

namespace {

constexpr int MaxRaekker = 12;
constexpr Integer KNavn = 1, KUdtryk = 2, KUsik = 4, KEnhed = 5;

struct tRaekke {
    QString navn, udtryk, enhed, usik;
};

// True when every row took the name and the expression it was given.
bool AlleTaget(ttbEnkel* t, const QList<tRaekke>& raekker)
{
    for (int i = 0; i < raekker.size(); ++i) {
        QString navn, udtryk;
        t->GetDataOk({i + 1, KNavn}, navn, 255);
        t->GetDataOk({i + 1, KUdtryk}, udtryk, 255);
        if (navn != raekker[i].navn || udtryk != raekker[i].udtryk)
            return false;
    }
    return true;
}

// Every cell of the rows, as the table shows them.
QString Celler(ttbEnkel* t, int antal)
{
    QString s;
    for (Integer row = 1; row <= antal; ++row) {
        for (Integer col = 1; col <= 6; ++col) {
            QString c;
            t->GetDataOk({row, col}, c, 255);
            s += c + QLatin1Char(col < 6 ? '\t' : '\n');
        }
    }
    return s;
}

bool Laes(const uint8_t* data, size_t size, QList<tRaekke>& raekker)
{
    for (const QStringList& f : FuzzNavngivneLinjer(data, size, MaxRaekker)) {
        if (f.value(1).isEmpty())
            return false;
        raekker << tRaekke{f[0], f[1], f.value(2), f.value(3)};
    }
    return !raekker.isEmpty();
}

// The rows typed into a new table from the top down, each row's name first; or from the bottom
// up, each row's other fields before its name. False when a row did not take its name
// or expression.
bool Indtast(Tform1* w, const QList<tRaekke>& raekker, bool nedefra)
{
    ttbEnkel* t = FuzzNyTabel<ttbEnkel>(w);
    const int n = int(raekker.size());
    for (int k = 0; k < n; ++k) {
        const int i = nedefra ? n - 1 - k : k;
        if (!nedefra)
            FuzzSaet(t, i + 1, KNavn, raekker[i].navn);
        FuzzSaet(t, i + 1, KUdtryk, raekker[i].udtryk);
        FuzzSaet(t, i + 1, KEnhed, raekker[i].enhed);
        FuzzSaet(t, i + 1, KUsik, raekker[i].usik);
        if (nedefra)
            FuzzSaet(t, i + 1, KNavn, raekker[i].navn);
    }
    return AlleTaget(t, raekker);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<tRaekke> raekker;
    if (!Laes(data, size, raekker))
        return 0;
    Tform1* w = FuzzVindue();
    const int n = int(raekker.size());
    if (Indtast(w, raekker, false)) {
        const QString ovenfra = Celler(FuzzTabel<ttbEnkel>(w), n);
        if (Indtast(w, raekker, true)) {
            FuzzSamme(ovenfra, Celler(FuzzTabel<ttbEnkel>(w), n), "the cells typed from the top and from the bottom");
            FuzzSkrivOgLaesIgen(w);
            FuzzSamme(ovenfra, Celler(FuzzTabel<ttbEnkel>(w), n), "the cells typed and those opened again");
        }
    }
    w->LukFelter();
    return 0;
}
