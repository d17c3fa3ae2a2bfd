#pragma once

// Point markers and line types: the two small vocabularies that style every curve, stored as
// 16-bit words in the project file and the dialogs, and the routines that turn them into drawing.
// The geometry (marker shapes, dash pieces, arrowheads) is computed without a painter, so it can
// be tested; the painters draw it on whatever QPainter they are given.
//
// Markers come in four groups of the same eight shapes (filled circle, circle, filled square,
// square, diagonal cross, upright cross, filled diamond, diamond): values 1-8 half-size 2, 9-16
// half-size 3, 17-24 half-size 4, 25-32 half-size 1; 0 is no marker. Line types 0-18: no line,
// solid widths 1-4, solid with arrowheads widths 1-3, and dashed families 8/14..8/17, 3/7..3/9 and
// 2/4..2/6 (dash length / period). Values beyond the tables, which only a damaged file can hold:
// a marker above 32 is no marker, a line type above 18 draws as type 1.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <vector>

class QPainter;

enum tgrf_punkt : Word {
    tgp_nul,
    tgp_fcircle2, tgp_circle2, tgp_frect2, tgp_rect2, tgp_x2, tgp_cross2, tgp_fpoly2, tgp_poly2,
    tgp_fcircle3, tgp_circle3, tgp_frect3, tgp_rect3, tgp_x3, tgp_cross3, tgp_fpoly3, tgp_poly3,
    tgp_fcircle4, tgp_circle4, tgp_frect4, tgp_rect4, tgp_x4, tgp_cross4, tgp_fpoly4, tgp_poly4,
    tgp_fcircle1, tgp_circle1, tgp_frect1, tgp_rect1, tgp_x1, tgp_cross1, tgp_fpoly1, tgp_poly1,
};
inline constexpr Word SidsteSignatur = tgp_poly1;

enum tgrf_line : Word {
    tgl_nul, tgl_t1, tgl_t2, tgl_t3, tgl_t4, tgl_t1p, tgl_t2p, tgl_t3p,
    tgl_t1s814, tgl_t2s815, tgl_t3s816, tgl_t4s817,
    tgl_t1s37, tgl_t2s37, tgl_t3s38, tgl_t4s39,
    tgl_t1s24, tgl_t2s25, tgl_t3s26,
};
inline constexpr Word SidsteLinjeType = tgl_t3s26;

// The half-size s of a marker; 0 for tgp_nul and for values beyond the table.
void PktStoerrelse(Word aPkt, Word& s);
Word PktStoerrelse(Word aPkt);

// Width, dash length and period (0 and 0 when solid) and arrowheads of a line type; width 0 for
// tgl_nul.
void LinjeType2Streg(Word aLin, Word& aWidth, Word& aDash, Word& aPeriod, bool& aArrow);

// One marker as shapes in pixels.
struct tSignaturForm {
    enum tArt : Byte { Ingen, FyldtCirkel, Cirkel, FyldtKvadrat, Kvadrat, Kryds, FyldtRombe, Rombe };
    tArt Art = Ingen;
    Word Bredde = 0;   // outline width
    QRectF Firkant;    // the marker square (x - s, y - s) .. (x + s + 1, y + s + 1)
    QLineF L1, L2;     // the two strokes of a cross
    QPolygonF Hjoerner;  // the diamond: left, top, right, bottom
};
tSignaturForm SignaturForm(Word aPkt, float x, float y);

// Draws one marker centred on (x, y); nothing (the painter untouched) for no marker.
void TegnSignatur(Word aPkt, QPainter& p, TAlphaColor aColor, float x, float y);
// The selection halo of a marker: a disc 3 pixels beyond it at opacity 0.3.
void TegnFCircle(Word aPkt, QPainter& p, TAlphaColor aColor, float x, float y);

// The two stroke ends of the arrowhead at the end (x2, y2) of a segment: 6 pixels back along it
// and 4 to either side. False for a segment of 6 pixels or less (no arrowhead).
bool PileEnder(float x1, float y1, float x2, float y2, QPointF& e1, QPointF& e2);

// The strokes of a horizontal sample of a line type from (x, y) over aLength pixels: one line,
// with the two arrowhead strokes, or the dashes starting with a dash at x.
std::vector<QLineF> LinjeProeveStreger(Word aLin, float x, float y, float aLength);
// Draws the sample; nothing for tgl_nul.
void TegnLinjeProeve(Word aLin, QPainter& p, TAlphaColor aColor, float x, float y, float aLength);
