/*
 * Turns the numeric marker and line type codes into shapes and paints them. Two constant tables
 * and the marker number's position within its group of eight give the sizes, widths and shapes.
 * SignaturForm and LinjeProeveStreger work out the geometry without a painter, and TegnSignatur
 * and TegnLinjeProeve then draw that result. The painting functions wrap their changes in save and
 * restore, so the caller's pen, brush and opacity survive. The tables are the only shared data,
 * and no call depends on an earlier one.
 */
#include "graphs/geometry/markers.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// With streg 0 the line is solid and periode is not used; pil is set on solid rows only.
struct tLinjeRaekke {
    Word bredde, streg, periode;
    bool pil;
};

// Indexed directly by line type, so the rows must keep the order of tgrf_line. A row left out
// would be filled with zeros and read as no line. A dashed row needs a period above 0, since the
// dash loop steps by it and would otherwise not end.
constexpr tLinjeRaekke LinjeTabel[SidsteLinjeType + 1] = {
    {0, 0, 0, false},  {1, 0, 0, false},  {2, 0, 0, false},  {3, 0, 0, false},  {4, 0, 0, false},
    {1, 0, 0, true},   {2, 0, 0, true},   {3, 0, 0, true},   {1, 8, 14, false}, {2, 8, 15, false},
    {3, 8, 16, false}, {4, 8, 17, false}, {1, 3, 7, false},  {2, 3, 7, false},  {3, 3, 8, false},
    {4, 3, 9, false},  {1, 2, 4, false},  {2, 2, 5, false},  {3, 2, 6, false},
};

// Half-size and outline width of the four groups (values 1-8, 9-16, 17-24, 25-32).
constexpr Word GruppeHalv[4] = {2, 3, 4, 1};
constexpr Word GruppeBredde[4] = {1, 2, 2, 1};

// Guards the group lookups: 33 would give (33 - 1) / 8 = 4, one past the last group.
bool ErSignatur(Word aPkt)
{
    return aPkt >= 1 && aPkt <= SidsteSignatur;
}

QColor Farve(TAlphaColor c)
{
    return QColor::fromRgba(c);
}

// Flat caps keep a dash at its table length. Square caps would add half the width at both ends, so
// width 3 with dash 2 and period 6 would show a gap of 1 instead of 4. Miter joins keep the
// corners of squares and diamonds sharp.
QPen Pen(TAlphaColor c, qreal bredde)
{
    QPen pen(Farve(c), bredde);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

void PktStoerrelse(Word aPkt, Word& s)
{
    // Marker 17 gives (17 - 1) / 8 = 2, the third group, so half-size 4.
    s = ErSignatur(aPkt) ? GruppeHalv[(aPkt - 1) / 8] : 0;
}

Word PktStoerrelse(Word aPkt)
{
    Word s = 0;
    PktStoerrelse(aPkt, s);
    return s;
}

void LinjeType2Streg(Word aLin, Word& aWidth, Word& aDash, Word& aPeriod, bool& aArrow)
{
    const tLinjeRaekke& r = LinjeTabel[aLin <= SidsteLinjeType ? aLin : Word(tgl_t1)];
    aWidth = r.bredde;
    aDash = r.streg;
    aPeriod = r.periode;
    aArrow = r.pil;
}

tSignaturForm SignaturForm(Word aPkt, float x, float y)
{
    tSignaturForm f;
    // The untouched form has Art Ingen, which TegnSignatur takes as nothing to draw.
    if (!ErSignatur(aPkt))
        return f;
    const int gruppe = (aPkt - 1) / 8;
    const qreal s = GruppeHalv[gruppe];
    f.Bredde = GruppeBredde[gruppe];
    // The extra 1 makes the side 2s + 1, an odd number of pixels with pixel x in the middle: x =
    // 10 and s = 2 span 8 to 13.
    f.Firkant = QRectF(QPointF(x - s, y - s), QPointF(x + s + 1, y + s + 1));
    static constexpr tSignaturForm::tArt Former[8] = {
        tSignaturForm::FyldtCirkel, tSignaturForm::Cirkel, tSignaturForm::FyldtKvadrat,
        tSignaturForm::Kvadrat,      tSignaturForm::Kryds,   tSignaturForm::Kryds,
        tSignaturForm::FyldtRombe,    tSignaturForm::Rombe,
    };
    // Marker 13 gives 12 % 8 = 4, the diagonal cross, while its group 12 / 8 = 1 gives half-size
    // 3.
    const int form = (aPkt - 1) % 8;
    f.Art = Former[form];
    if (form == 4) {
        f.L1 = QLineF(x - s, y - s, x + s, y + s);
        f.L2 = QLineF(x + s, y - s, x - s, y + s);
    } else if (form == 5) {
        f.L1 = QLineF(x, y - s, x, y + s);
        f.L2 = QLineF(x - s, y, x + s, y);
    } else if (form >= 6) {
        // The corners follow the outline round, so that drawPolygon can close the diamond without
        // crossing itself.
        f.Hjoerner << QPointF(x - s, y) << QPointF(x, y - s) << QPointF(x + s, y) << QPointF(x, y + s);
    }
    return f;
}

void TegnSignatur(Word aPkt, QPainter& p, TAlphaColor aColor, float x, float y)
{
    const tSignaturForm f = SignaturForm(aPkt, x, y);
    if (f.Art == tSignaturForm::Ingen)
        return;
    p.save();
    p.setOpacity(1.0);
    const qreal w = f.Bredde;
    // An outline is kept within the marker square, as the filled shapes are.
    const QRectF omrids = f.Firkant.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    switch (f.Art) {
    case tSignaturForm::FyldtCirkel:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(Farve(aColor));
        p.drawEllipse(f.Firkant);
        break;
    case tSignaturForm::Cirkel:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Pen(aColor, w));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(omrids);
        break;
    case tSignaturForm::FyldtKvadrat:
        // Without antialiasing the straight sides stay crisp; the round and slanted shapes turn it
        // on.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(f.Firkant, Farve(aColor));
        break;
    case tSignaturForm::Kvadrat:
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Pen(aColor, w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(omrids);
        break;
    case tSignaturForm::Kryds:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Pen(aColor, w));
        p.drawLine(f.L1);
        p.drawLine(f.L2);
        break;
    case tSignaturForm::FyldtRombe:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(Farve(aColor));
        p.drawPolygon(f.Hjoerner);
        break;
    case tSignaturForm::Rombe:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Pen(aColor, w));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(f.Hjoerner);
        break;
    case tSignaturForm::Ingen:
        break;
    }
    p.restore();
}

void TegnFCircle(Word aPkt, QPainter& p, TAlphaColor aColor, float x, float y)
{
    // Needed because PktStoerrelse gives 0 for no marker, which would still yield a halo of
    // half-size 3.
    if (!ErSignatur(aPkt))
        return;
    const qreal s = PktStoerrelse(aPkt) + 3;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setOpacity(0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(Farve(aColor));
    p.drawEllipse(QRectF(QPointF(x - s, y - s), QPointF(x + s + 1, y + s + 1)));
    p.restore();
}

bool PileEnder(float x1, float y1, float x2, float y2, QPointF& e1, QPointF& e2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double l = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is refused too, before it reaches the divisions.
    if (!(l > 6))
        return false;
    const double ux = dx / l;
    const double uy = dy / l;
    // (ux, uy) points along the segment and (-uy, ux) across it. From (0, 0) to (10, 0) the ends
    // are (4, 4) and (4, -4).
    e1 = QPointF(x2 - 6 * ux - 4 * uy, y2 - 6 * uy + 4 * ux);
    e2 = QPointF(x2 - 6 * ux + 4 * uy, y2 - 6 * uy - 4 * ux);
    return true;
}

std::vector<QLineF> LinjeProeveStreger(Word aLin, float x, float y, float aLength)
{
    std::vector<QLineF> ud;
    Word w = 0, streg = 0, periode = 0;
    bool pil = false;
    LinjeType2Streg(aLin, w, streg, periode, pil);
    if (w == 0)
        return ud;
    const qreal slut = qreal(x) + aLength;
    if (streg == 0) {
        ud.emplace_back(x, y, slut, y);
        if (pil) {
            ud.emplace_back(slut, y, slut - 6, y - 4);
            ud.emplace_back(slut, y, slut - 6, y + 4);
        }
        return ud;
    }
    // The last dash is cut at aLength: type 8 (dash 8, period 14) over 30 pixels gives 0-8, 14-22
    // and 28-30.
    for (qreal p = 0; p < aLength; p += periode)
        ud.emplace_back(x + p, y, x + std::min<qreal>(p + streg, aLength), y);
    return ud;
}

// Leaves antialiasing as the caller set it, unlike TegnSignatur, which chooses it for each shape.
void TegnLinjeProeve(Word aLin, QPainter& p, TAlphaColor aColor, float x, float y, float aLength)
{
    Word w = 0, streg = 0, periode = 0;
    bool pil = false;
    LinjeType2Streg(aLin, w, streg, periode, pil);
    if (w == 0)
        return;
    p.save();
    p.setOpacity(1.0);
    p.setPen(Pen(aColor, w));
    for (const QLineF& l : LinjeProeveStreger(aLin, x, y, aLength))
        p.drawLine(l);
    p.restore();
}
