// Fuzz target: arbitrary text pasted into a value table or a column table of the real main
// window, on the offscreen platform, at a cell the input's first byte chooses (a value row and
// field, or a column's header or data row). A crash, a sanitizer report, a leak or a paste that
// never ends is a finding. Then the table must be one the document saves and opens again,
// keeping its bytes from the second save on; and its whole copy, pasted into a new table of its
// kind and copied again, must from the second round on give the same text.
//
// The corpus was seeded with the copies of value rows, whole columns and cell blocks that the
// tables' own tests expect, plain blocks of numbers and texts, and faulty header lines.

#include <QClipboard>

#include <cstdint>

#include "support/fuzzwindow.h"

namespace {

TtbBasis* NyTabel(Tform1* w, bool soejler)
{
    if (soejler)
        return FuzzNyTabel<ttbSoejle>(w);
    return FuzzNyTabel<ttbEnkel>(w);
}

void SaetInd(TtbBasis* t, tCell c, const QString& tekst)
{
    QGuiApplication::clipboard()->setText(tekst);
    t->CurCell = c;
    t->NewSelection(c, slCell);
    t->DoPaste();
    QCoreApplication::processEvents();
}

// The whole table's copy: every value row, or every column side by side.
QString HeleKopien(TtbBasis* t)
{
    QGuiApplication::clipboard()->setText(QString());
    if (auto* s = qobject_cast<ttbSoejle*>(t)) {
        if (s->NumCols() == 0)
            return QString();
        s->NewSelection({ttbSoejle::ForsteHovedRaekke, 1}, slCol);
        for (Integer c = 2; c <= Integer(s->NumCols()); ++c)
            s->AddSelection({ttbSoejle::ForsteHovedRaekke, c}, slCol);
    } else {
        t->NewSelection({1, 1}, slAll);
    }
    t->CopySel2Clip();
    return QGuiApplication::clipboard()->text();
}

// True when a cell of the copy, beside its labels, begins with "#": the clipboard text has no
// way to quote a heading or comment text such as "#Navn" or "#2", which the reader takes for a
// label (a column table's paste then stops with its message), so such a copy is not pasted
// back.
bool CelleLignerEtiket(const QString& kopi, bool soejler)
{
    const QStringList linjer = kopi.split(QStringLiteral("\r\n"));
    for (qsizetype l = soejler ? 0 : 1; l < linjer.size(); ++l) {
        const QStringList celler = linjer[l].split(QLatin1Char('\t'));
        for (qsizetype c = soejler ? 1 : 0; c < celler.size(); ++c)
            if (celler[c].startsWith(QLatin1Char('#')))
                return true;
    }
    return false;
}

// The cell the first byte chooses: in a value table rows 1..4 and fields 1..6, in a column table
// columns 1..4 and the rows from the first header row (-5) to data row 2.
tCell Celle(bool soejler, Byte b)
{
    if (soejler)
        return {Integer((b >> 1) % 8) + ttbSoejle::ForsteHovedRaekke, Integer((b >> 4) % 4) + 1};
    return {Integer((b >> 1) % 4) + 1, Integer((b >> 3) % 6) + 1};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Tform1* w = FuzzVindue();
    const bool soejler = (data[0] & 1) != 0;
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    SaetInd(NyTabel(w, soejler), Celle(soejler, data[0]), tekst);
    FuzzSkrivOgLaesIgen(w);

    // The document read back holds the table as it was saved. Its copy, pasted into a new table
    // at the first cell a copy starts from, makes a table whose copy pasted once more gives the
    // same text. The first round may differ: a copy writes a number with twelve digits, and a
    // computed column then computes from the shorter number.
    auto* t = FuzzTabel<TtbBasis>(w);
    if (t == nullptr) {
        std::fprintf(stderr, "the table did not come back\n");
        std::abort();
    }
    QString kopi = HeleKopien(t);
    if (!CelleLignerEtiket(kopi, soejler)) {
        const tCell start = soejler ? tCell{ttbSoejle::ForsteHovedRaekke, 1} : tCell{1, 1};
        for (int runde = 1; runde <= 2; ++runde) {
            TtbBasis* ny = NyTabel(w, soejler);
            SaetInd(ny, start, kopi);
            const QString igen = HeleKopien(ny);
            if (runde == 2)
                FuzzSamme(kopi, igen, "the copies of a table's copy pasted and of that one's");
            kopi = igen;
        }
    }
    w->LukFelter();
    return 0;
}
