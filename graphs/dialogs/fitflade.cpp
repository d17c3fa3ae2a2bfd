/*
 * Lays out and paints a white area of text lines that wrap to its width and shrink in font size
 * towards a least size when they pass its bottom. The layout is not stored: OpsaetVed computes it
 * for one size, Opsaet tries the sizes downwards, and painting and the position queries each run
 * it afresh from the texts, the reserved room and the present size. Texts and room must therefore
 * be set before a position is asked for, and a position is out of date once one of them changes.
 */
#include "graphs/dialogs/fitflade.h"

#include "editing/displaymetrics.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

tFitFlade::tFitFlade(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background of an opaque widget, so paintEvent must fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Ryd();
}

void tFitFlade::Ryd()
{
    Flinjer = QStringList(AntalLinjer, QString());
    FPlads.fill(0);
    update();
}

void tFitFlade::SetLinje(int i, const QString& s)
{
    if (i < 0 || i >= AntalLinjer)
        return;
    Flinjer[i] = s;
    update();
}

void tFitFlade::SetPlads(int i, int px)
{
    // An unchanged width asks for no repaint, as PlacerFitKasser sets the room of every box each
    // time it runs.
    if (i < 0 || i >= AntalLinjer || FPlads[size_t(i)] == px)
        return;
    FPlads[size_t(i)] = px;
    update();
}

int tFitFlade::Foerende() const
{
    int k = 0;
    while (k < Flinjer.size() && !Flinjer[k].isEmpty())
        ++k;
    return k;
}

int tFitFlade::LinjeTop(int i)
{
    return 2 + i * (LineHeight + 2);
}

int tFitFlade::RaekkeBredde(int i) const
{
    return std::max(1, width() - 2 - FPlads[size_t(i)]);
}

QFont tFitFlade::TekstFont(int px) const
{
    QFont f = font();
    f.setPixelSize(px);
    return f;
}

namespace {

// The rows of s within bredde pixels: broken at blanks, a word wider than a row inside it.
QStringList Ombryd(const QString& s, const QFontMetrics& fm, int bredde)
{
    QStringList rows;
    QString row;
    const auto passer = [&](const QString& t) { return fm.horizontalAdvance(t) <= bredde; };
    for (const QString& ord : s.split(u' ')) {
        const QString laengere = row.isEmpty() ? ord : row + u' ' + ord;
        if (ord.isEmpty() && !passer(laengere))
            continue;  // a blank at a row's end
        if (passer(laengere)) {
            row = laengere;
            continue;
        }
        if (!row.isEmpty())
            rows << row;
        row = ord;
        // A word that is wider than a row by itself goes on as many rows as it needs.
        while (!passer(row)) {
            int n = int(row.size()) - 1;
            while (n > 1 && !passer(row.left(n)))
                --n;
            rows << row.left(n);
            row = row.mid(n);
        }
    }
    // Added even when empty, so the result has at least one row; OpsaetVed relies on that when it
    // takes the last row.
    rows << row;
    return rows;
}

}  // namespace

tFitFlade::tOpsaetning tFitFlade::OpsaetVed(int px) const
{
    tOpsaetning o;
    o.Font = px;
    // At the fields' size the rows are as high as every field's; smaller in proportion.
    const int linje = px == FontSize ? LineHeight : std::max(1, int(std::lround(double(LineHeight) * px / FontSize)));
    o.Hoejde = linje + 2;
    o.Skridt = linje;
    const QFontMetrics fm(TekstFont(px));
    int y = 2;
    for (int i = 0; i < AntalLinjer; ++i) {
        o.Top[size_t(i)] = y;
        const QString& s = Flinjer.value(i);
        o.Raekker[size_t(i)] = s.isEmpty() ? QStringList() : Ombryd(s, fm, RaekkeBredde(i));
        const int n = std::max<int>(1, int(o.Raekker[size_t(i)].size()));
        o.Slut[size_t(i)] = 1 + (s.isEmpty() ? 0 : fm.horizontalAdvance(o.Raekker[size_t(i)].constLast()));
        // The 2 extra pixels count once per line, not per row: three rows take 3 * linje + 2. An
        // empty line still takes one row, so the lines below it keep their places.
        y += o.Hoejde + (n - 1) * o.Skridt;
    }
    // The entry after the last line lets Top[i + 1] serve as the bottom of every line i.
    o.Top[AntalLinjer] = y;
    return o;
}

tFitFlade::tOpsaetning tFitFlade::Opsaet() const
{
    // The bottom of the last line shown must lie within the area.
    const int sidste = [this] {
        for (int i = AntalLinjer - 1; i >= 0; --i)
            if (!Flinjer.value(i).isEmpty())
                return i;
        return -1;
    }();
    for (int px = FontSize; px > MindsteFont; --px) {
        tOpsaetning o = OpsaetVed(px);
        if (sidste < 0 || o.Top[size_t(sidste) + 1] <= height())
            return o;
    }
    // The smallest size is the last resort and is returned without testing whether it fits.
    return OpsaetVed(MindsteFont);
}

// Index i must be a valid line, as only r is checked; a row that does not exist gives a null
// rectangle.
QRect tFitFlade::RaekkeRect(int i, int r) const
{
    const tOpsaetning o = Opsaet();
    const QStringList& rows = o.Raekker[size_t(i)];
    if (r < 0 || r >= rows.size())
        return {};
    const QFontMetrics fm(TekstFont(o.Font));
    return {1, o.Top[size_t(i)] + r * o.Skridt, fm.horizontalAdvance(rows[r]) + 1, o.Hoejde};
}

void tFitFlade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const tOpsaetning o = Opsaet();
    p.setFont(TekstFont(o.Font));
    p.setPen(Qt::black);
    for (int i = 0; i < AntalLinjer; ++i)
        for (int r = 0; r < o.Raekker[size_t(i)].size(); ++r)
            p.drawText(RaekkeRect(i, r), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       o.Raekker[size_t(i)][r]);
}
