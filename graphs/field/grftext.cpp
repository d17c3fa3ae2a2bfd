/*
 * Draws a text anchored at two evaluated expressions, cut to the plot area, and serves hit tests
 * and autoscaling from what the last drawing stored. Draw reads the coordinates, keeps the anchor
 * and the measured box, and lets GrfTextSynligDel pick the characters and the pixel box to paint.
 * ClickedOk and GetLimitsOk evaluate no expression: they map the stored anchor through the field's
 * current axes. A changed expression clears Fok, which holds back the limits until the next
 * drawing.
 */
#include "graphs/field/grftext.h"

#include "datamodel/graphobjects.h"
#include "engine/text/binstream.h"
#include "engine/expr/valpk.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/tgraf.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The number of characters of the text that fit, rounded (x + 0.5, halves to even).
Integer Tegn(double x)
{
    // 2.3 gives 2.8 and so 3, a started character counting as whole; an exact 2 gives 2.5 and
    // stays 2, but an exact 3 gives 3.5 and becomes 4.
    const double r = std::nearbyint(x + 0.5);
    // A NaN fails the comparison and gives 0; the upper bound keeps the conversion to Integer in
    // range.
    return r > 0 && r < 1e9 ? Integer(r) : 0;
}

// The positions in s where its characters start, and its length last: a character is what the
// user sees as one (a letter with its combining marks, a pair of UTF-16 units beyond the basic
// plane), so a cut at an edge never splits one.
std::vector<qsizetype> TegnGraenser(const QString& s)
{
    std::vector<qsizetype> g;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    // toNextBoundary returns -1 when there is no further boundary, hence i >= 0. The end of s is
    // left to the push below, so the length is entered once.
    for (qsizetype i = 0; i >= 0 && i < s.size(); i = f.toNextBoundary())
        g.push_back(i);
    g.push_back(s.size());
    return g;
}

}  // namespace

bool GrfTextSynligDel(const QString& text, float sx, float sy, Word width, Word height, const tPlotOmraade& o,
                      QString& s, QRectF& boks)
{
    // The negated form also rejects a NaN position, since its comparisons are false. A box that
    // merely touches an edge goes on.
    if (text.isEmpty() || !(sx <= o.xR && sx + width >= o.xL && sy <= o.yB && sy + height >= o.yT))
        return false;
    // The text is cut by whole characters: from character fra up to (not including) til.
    const std::vector<qsizetype> grens = TegnGraenser(text);
    const qsizetype antal = qsizetype(grens.size()) - 1;
    const double cw = double(width) / double(antal);
    qsizetype fra = 0;
    qsizetype til = antal;
    double w = width;
    double h = height;
    double x = sx;
    double y = sy;
    if (x < o.xL && cw > 0) {
        // Ten characters of 10 pixels at sx = 75 with xL = 100: 25 / 10 = 2.5 gives k = 3, so the
        // rest starts at xL, 5 pixels left of its measured place, with w = 70.
        const Integer k = Tegn((o.xL - x) / cw);
        if (k != 0) {
            // When k reaches antal, nothing is left: fra >= til returns false below, before a zero
            // or negative w is used.
            fra = std::min<qsizetype>(k, antal);
            x = o.xL;
            w -= cw * k;
        }
    }
    if (fra < til && x + w > o.xR && cw > 0) {
        // With xR = 160 in the same example, 60 / 10 = 6 gives k = 6, so til = 9 and w = 60. A
        // partly fitting character is kept, so the box may pass xR.
        const Integer k = Tegn((o.xR - x) / cw);
        til = std::min<qsizetype>(fra + k, til);
        w = cw * double(til - fra);
    }
    if (fra >= til || y + h < o.yT || y > o.yB)
        return false;
    if (y < o.yT) {
        // h needs the old y, so it is reduced before y moves to the edge.
        h = y + h - o.yT;
        y = o.yT;
    }
    if (y + h > o.yB)
        h = o.yB - y;
    s = text.mid(grens[size_t(fra)], grens[size_t(til)] - grens[size_t(fra)]);
    boks = QRectF(x, y, w, h);
    return true;
}

top_GrfText::top_GrfText(tTGraf* aGrafWin, const QString& aVar1, const QString& aVar2, const QString& aText,
                         Integer aFSize, TAlphaColor aColor)
    : FGrafWin(aGrafWin), Fvar1(aVar1), FVar2(aVar2), FText(aText), FSize(aFSize), FColor(aColor)
{
    // Without a controller both coordinate objects stay null and the text is never drawn until
    // SetVar1 and SetVar2 can create them.
    if (FGrafWin == nullptr || FGrafWin->FGrafStyr == nullptr)
        return;
    FGrafWin->FGrafStyr->OpretDialff(Fdx);
    FGrafWin->FGrafStyr->OpretDialff(Fdy);
    Fdx->SetUdtryk(Fvar1);
    Fdy->SetUdtryk(FVar2);
}

top_GrfText::~top_GrfText()
{
    if (FGrafWin != nullptr && FGrafWin->FGrafStyr != nullptr) {
        FGrafWin->FGrafStyr->SletDialff(Fdx);
        FGrafWin->FGrafStyr->SletDialff(Fdy);
        return;
    }
    // Reached without a field or controller; the return above keeps objects the controller has
    // deleted from being deleted again.
    if (Fdx != nullptr)
        SletDataObjekt(Fdx);
    if (Fdy != nullptr)
        SletDataObjekt(Fdy);
}

void top_GrfText::SaetKoordinat(QString& tekst, top_Dialff*& dial, const QString& s)
{
    // The text is stored before the controller test, so write2Stream saves the new expression even
    // when no object can take it.
    tekst = s;
    Fok = false;
    if (FGrafWin == nullptr || FGrafWin->FGrafStyr == nullptr)
        return;
    if (s.isEmpty() && dial != nullptr)
        dial->putVali(0, va_tom);
    if (dial == nullptr)
        FGrafWin->FGrafStyr->OpretDialff(dial);
    dial->SetUdtryk(s);
}

void top_GrfText::SetVar1(const QString& s)
{
    SaetKoordinat(Fvar1, Fdx, s);
}

void top_GrfText::SetVar2(const QString& s)
{
    SaetKoordinat(FVar2, Fdy, s);
}

void top_GrfText::Draw(QPainter& p)
{
    if (FText.isEmpty() || FGrafWin == nullptr)
        return;
    // The anchor changes only when both coordinates have a number: a text that goes invisible
    // keeps the position of its last drawing for the hit test.
    double x = 0, y = 0;
    Fok = Fdx != nullptr && Fdy != nullptr && Fdx->GetTalOk(x) && Fdy->GetTalOk(y);
    if (!Fok)
        return;
    Fx = x;
    Fy = y;
    QFont f = p.font();
    // Qt needs a pixel size above zero, while CreateR accepts a stored size of 0.
    f.setPixelSize(FSize > 0 ? FSize : 1);
    p.save();
    p.setFont(f);
    const QFontMetricsF fm(f);
    // Measured before the visibility test and from the uncut text, so the box is current even when
    // nothing is painted; the cap keeps it within Word.
    Fwidth = Word(std::min(65535.0, std::nearbyint(fm.horizontalAdvance(FText) + 0.5)));
    Fheight = Word(std::min(65535.0, std::nearbyint(fm.height() + 0.5)));
    float sx = 0;
    float sy = 0;
    QString s;
    QRectF boks;
    if (!FGrafWin->Vaerdi2PixF(Fx, Fy, sx, sy) ||
        !GrfTextSynligDel(FText, sx, sy, Fwidth, Fheight, FGrafWin->PlotOmraade(), s, boks)) {
        // This early exit must also undo the save above, or the painter's state stack is left
        // unbalanced.
        p.restore();
        return;
    }
    p.setPen(QColor::fromRgba(FColor));
    p.setOpacity(1.0);
    p.drawText(boks, Qt::AlignCenter, s);
    if (FSelected) {
        p.setOpacity(0.3);
        p.setPen(QPen(QColor::fromRgba(FColor), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(boks);
    }
    p.restore();
}

bool top_GrfText::ClickedOk(float fmx, float fmy) const
{
    float sx = 0;
    float sy = 0;
    if (FGrafWin == nullptr || !FGrafWin->Vaerdi2PixF(Fx, Fy, sx, sy))
        return false;
    return sx <= fmx && fmx <= sx + Fwidth && sy <= fmy && fmy <= sy + Fheight;
}

bool top_GrfText::GetLimitsOk(double& x1, double& y1, double& x2, double& y2)
{
    if (!Fok || FGrafWin == nullptr)
        return false;
    float sx = 0;
    float sy = 0;
    double xb = 0;
    double yb = 0;
    if (!FGrafWin->Vaerdi2PixF(Fx, Fy, sx, sy) || !FGrafWin->Pix2Vaerdi(sx + Fwidth, sy + Fheight, xb, yb))
        return false;
    // Pixel y grows downwards, so the box's lower right corner gives the largest x and the
    // smallest y. With a linear axis of 50 pixels per unit, a 50-pixel text at x = 9.5 reaches
    // 10.5.
    x1 = Fx;
    x2 = xb;
    y1 = yb;
    y2 = Fy;
    return true;
}

// ============================== The stored text ==============================

void top_GrfText::write2Stream(tBinSkriver& s) const
{
    s.SkrivStr(Fvar1);
    s.SkrivStr(FVar2);
    s.SkrivStr(FText);
    s.SkrivInt32(FSize);
    s.SkrivInt32(Integer(FColor));
}

top_GrfText* top_GrfText::CreateR(tTGraf* aGrafWin, tBinLaeser& l)
{
    const QString x = l.LaesStr();
    const QString y = l.LaesStr();
    const QString tekst = l.LaesStr();
    const Integer size = l.LaesInt32();
    const auto color = TAlphaColor(l.LaesInt32());
    // Tested once after all five reads and before construction, so a refused record creates no
    // coordinate objects. The caller owns the returned text.
    if (!l.Ok() || size < 0 || size > MaxTekstStoerrelse)
        return nullptr;
    return new top_GrfText(aGrafWin, x, y, tekst, size, color);
}
