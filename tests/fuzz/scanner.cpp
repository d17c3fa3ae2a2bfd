// Feeds arbitrary text to the scanner and the text helpers built on it. Every token but the end
// must be at least one character long and lie inside the text, so that no caller can loop.
#include "engine/expr/scanner.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void ScanAll(const QString& s)
{
    int next = 0;
    for (;;) {
        const tSym t = ScanSym(s, next);
        if (t.Er(sym_eof)) {
            Require(t.len == 0);
            return;
        }
        Require(t.pos >= 1 && t.len >= 1 && t.Slut() <= s.size() + 1);
    }
}

void Helpers(const QString& s)
{
    double x = 0, y = 0;
    ErEtTal(s, x);
    TalMedPotensOk(s, x);
    TalIntervalOk(s, x, y);
    QString a = s, b, c, d;
    ErIdentifier(a);
    ErSjlFunkFormel(s);
    Word w = 0;
    NavnIListe(QStringLiteral("x"), s, w);
    NavnOgParamsOk(s, a, b, w);
    ParamListeOk(s, 1, 2, a);
    NteParam(s, 3, a);
    DelVedListeSep(s, a, b);
    ParamIntervalOk(s, a, b, c, d);
    int len = 0;
    for (int start = 1; start <= s.size() && start <= 8; ++start) {
        CitatTekst(s, start, len);
        Require(len >= 1 && start + len - 1 <= s.size());
        if (FindSlutParentes(s, start, len))
            Require(len >= 0 && start + len <= s.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Even bytes pairwise as UTF-16 units, so that superscripts, Greek and Danish letters occur.
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const QString utf16 = QString::fromUtf16(units.data(), qsizetype(units.size()));
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& s : {utf16, utf8}) {
        ScanAll(s);
        Helpers(s);
    }
    return 0;
}
