// The column table's picture: the header band and the data rows of the columns on screen, the
// row labels and column numbers, the lines and the grid, and the selection. Only what reaches
// into the update rectangle is drawn; a data column only down to its last element.

#include <QPainter>

#include <algorithm>

#include "engine/numlib/ranges.h"
#include "editing/displaymetrics.h"
#include "tables/columntable.h"
#include "tables/tablepaint.h"

using namespace TabelFarve;

namespace {

// The pixel rectangle of a column and a row on screen.
QRect Felt(const ttbSoejle::tSted& kol, const ttbSoejle::tSted& raekke)
{
    return QRect(kol.a, raekke.a, kol.b - kol.a, raekke.b - raekke.a);
}

bool Naar(const ttbSoejle::tSted& s, Integer fra, Integer til)
{
    return s.b > fra && s.a < til;
}

}  // namespace

std::vector<ttbSoejle::tSted> ttbSoejle::KolonnerPaaSkaermen() const
{
    std::vector<tSted> v;
    Integer x = ScrLeft;
    for (Integer c = LeftCol; c <= ColMax && x < ScrWidth; ++c) {
        const Integer w = ColWidth(c);
        if (w > 0)
            v.push_back({c, x, CelleSlut(x + w, ScrWidth)});
        x += w;
    }
    return v;
}

std::vector<ttbSoejle::tSted> ttbSoejle::RaekkerPaaSkaermen() const
{
    std::vector<tSted> v;
    Integer y1, y2;
    for (Integer r = TopHRow; r <= 0; ++r) {
        RowExtent(r, y1, y2);
        if (RowOn(r) && y2 > y1)
            v.push_back({r, y1, y2});
    }
    for (Integer r = TopNRow; r <= RowMax; ++r) {
        RowExtent(r, y1, y2);
        if (y1 >= ScrNBot)
            break;
        v.push_back({r, y1, y2});
    }
    return v;
}

void ttbSoejle::MyPaint(QPainter& p, const QRect& R)
{
    if (!NyFontOk)
        OpdaterLayout();
    const Integer hoejre = R.x() + R.width();  // one past R's right edge
    const Integer bund = R.y() + R.height();
    const std::vector<tSted> kolonner = KolonnerPaaSkaermen();
    const std::vector<tSted> raekker = RaekkerPaaSkaermen();

    p.fillRect(R, Hvid);
    p.setPen(Sort);

    // The header band, then each column's data rows down to its last element (every row for a
    // column that holds one value for all of them).
    for (const tSted& kol : kolonner) {
        if (!Naar(kol, R.left(), hoejre))
            continue;
        tSjlDatFelt* s = Soejle(kol.nr);
        if (s == nullptr)
            continue;
        const Integer sidst = s->FEnkSoejll ? RowMax : s->SidsteNr();
        for (const tSted& raekke : raekker) {
            if (raekke.nr > 0 && raekke.nr > sidst)
                break;
            if (Naar(raekke, R.top(), bund))
                PaintCellText(p, tCell{raekke.nr, kol.nr}, Felt(kol, raekke), R, raekke.nr <= 0);
        }
    }

    PaintLabels(p, R, kolonner, raekker);
    PaintGrid(p, R, kolonner, raekker);

    if (SelectOn) {
        Dovalidate();
        PaintSelection(p, R, kolonner, raekker);
    }
}

void ttbSoejle::PaintCellText(QPainter& p, const tCell& cell, QRect rect, const QRect& R, bool hoved)
{
    QString s;
    if (!CelleTekstOk(cell, rect, s))
        return;
    // Centred in the header band; in the data rows a text value to the left, a number to the
    // right.
    Qt::Alignment vandret = Qt::AlignHCenter;
    if (!hoved)
        vandret = Soejle(cell.col)->GetVali(Word(cell.row)) == va_tekst ? Qt::AlignLeft : Qt::AlignRight;
    Qt::Alignment lodret = Qt::AlignVCenter;
    const Integer hoejre = R.x() + R.width();
    const Integer bund = R.y() + R.height();
    if (rect.x() + rect.width() > hoejre) {
        rect.setRight(hoejre - 1);
        if (hoved)
            vandret = Qt::AlignRight;
    }
    if (rect.y() + rect.height() > bund)
        rect.setBottom(bund - 1);
    // A row cut off (by R or by the bottom of the field) keeps its text where a whole row has it.
    if (rect.height() < DefRowHeight - 1)
        lodret = Qt::AlignTop;
    p.drawText(rect.adjusted(2, 0, -2, 0), vandret | lodret | Qt::TextSingleLine, s);
}

void ttbSoejle::PaintLabels(QPainter& p, const QRect& R, const std::vector<tSted>& kolonner,
                            const std::vector<tSted>& raekker)
{
    const Integer hoejre = R.x() + R.width();
    const Integer bund = R.y() + R.height();
    // The border right of the labels and under the column numbers.
    p.setPen(Kantlinje);
    p.drawLine(ScrLeft, 0, ScrLeft, ScrNBot);
    p.drawLine(0, ScrHTop, ScrRight, ScrHTop);

    // The row labels: the header rows by the kind they show, "0" for row 0, the data rows by
    // number.
    p.setPen(Sort);
    if (R.left() < ScrLeft + 1) {
        for (const tSted& raekke : raekker) {
            if (raekke.b > bund)
                break;
            QRect r(0, raekke.a, BotWidth + 1, raekke.b - raekke.a);
            IndskrumpRect(r);
            if (raekke.nr < 0)
                p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           FeltOverskrift(RowKind(raekke.nr)));
            else
                p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::number(raekke.nr));
        }
    }

    // The column numbers in the top strip; one cut by R's right edge in the part left of it.
    if (R.top() < BotHeight + 1) {
        for (const tSted& kol : kolonner) {
            if (kol.a >= hoejre)
                break;
            QRect r(kol.a, 0, std::min(kol.b, hoejre) - kol.a, BotHeight + 1);
            IndskrumpRect(r);
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::number(kol.nr));
        }
    }
}

void ttbSoejle::PaintGrid(QPainter& p, const QRect& R, const std::vector<tSted>& kolonner,
                          const std::vector<tSted>& raekker)
{
    p.setPen(Gitter);
    // A line right of every shown column (a run of hidden columns shares its neighbour's line)
    // and under every shown row, the last header row's line being the band's own.
    for (const tSted& kol : kolonner) {
        const Integer x = kol.a + ColWidth(kol.nr);
        if (x < ScrWidth)
            p.drawLine(x, 0, x, ScrNBot);
    }
    for (const tSted& raekke : raekker) {
        const Integer y = raekke.a + RowHeight(raekke.nr);
        const Integer graense = raekke.nr <= 0 ? ScrHBot : ScrNBot;
        if (y < graense)
            p.drawLine(0, y, ScrRight, y);
    }
    // Under the header band, two pixels.
    if (ScrHBot + 2 > R.top() && ScrHBot < R.y() + R.height())
        p.fillRect(QRect(0, ScrHBot, ScrRight + 2, 2), Gitter);
}

void ttbSoejle::PaintSelection(QPainter& p, const QRect& R, const std::vector<tSted>& kolonner,
                               const std::vector<tSted>& raekker)
{
    for (size_t i = 0; i < TegnedePoster(); ++i) {
        const tSelRec& rec = Selection[i];
        PaintSelMarks(p, rec, kolonner, raekker);
        if (!rec.TheRect.isEmpty() && rec.TheRect.intersects(R))
            TegnOmrids(p, rec.TheRect);
    }
}

void ttbSoejle::PaintSelMarks(QPainter& p, const tSelRec& rec, const std::vector<tSted>& kolonner,
                              const std::vector<tSted>& raekker)
{
    tCell c1 = rec.Cell1;
    tCell c2 = rec.Cell2;
    NormSelRec(c1, c2);
    for (const tSted& kol : kolonner) {
        if (kol.nr < c1.col || kol.nr > c2.col)
            continue;
        if (rec.SelTyp == slCol && kol.b - kol.a > 2)
            p.fillRect(QRect(kol.a + 1, 1, kol.b - kol.a - 2, BotHeight - 2), Markering);
        for (const tSted& raekke : raekker) {
            if (raekke.nr < c1.row || raekke.nr > c2.row || CellsEqual(tCell{raekke.nr, kol.nr}, CurCell))
                continue;
            QRect r = Felt(kol, raekke);
            IndskrumpRect(r);
            if (!r.isEmpty())
                p.fillRect(r, Markering);
        }
    }
    if (rec.SelTyp == slRow)
        for (const tSted& raekke : raekker)
            if (raekke.nr >= c1.row && raekke.nr <= c2.row)
                p.fillRect(QRect(1, raekke.a + 1, BotWidth - 2, raekke.b - raekke.a - 2), Markering);
}
