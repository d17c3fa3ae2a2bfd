#pragma once

// A text placed in a graph field at a point given in axis values. Its two coordinates are
// expressions held as dialog-field data objects of the field's graph controller, so a text can
// follow a computed quantity; they are read at every paint. The text is cut character by
// character at the left and right edges of the plot area and clipped at the top and bottom.

#include "datamodel/programdrawing.h"
#include "graphs/geometry/clipping.h"
#include "graphs/field/grafitems.h"

#include <QRectF>
#include <QString>

class tBinLaeser;
class tBinSkriver;
class tTGraf;
class top_Dialff;

// The part of text drawn when its box (sx, sy) .. (sx + width, sy + height) in pixels is cut to
// the plot area o: whole characters dropped at the left edge (a partly covered one included) and
// beyond the right edge, the mean character width taken as their width; the box clipped at the
// top and bottom. A character is what the user sees as one, so a cut never splits a pair of
// UTF-16 units or a letter from its accent. False when nothing of the text is drawn.
bool GrfTextSynligDel(const QString& text, float sx, float sy, Word width, Word height, const tPlotOmraade& o,
                      QString& s, QRectF& boks);

class top_GrfText : public tGrafElement {
public:
    top_GrfText(tTGraf* aGrafWin, const QString& aVar1, const QString& aVar2, const QString& aText,
                Integer aFSize, TAlphaColor aColor);
    // Deletes both coordinate objects through the field's graph controller, which must exist.
    ~top_GrfText() override;

    // ---- Fields ----
    // Until the first drawing the anchor and the box are zero, so a hit test or autoscale before
    // it reads defined values.
    double Fx = 0;  // the anchor (top-left corner) at the last drawing
    double Fy = 0;
    Word Fwidth = 0;  // the measured box of the last drawing; 0 before any
    Word Fheight = 0;
    tTGraf* FGrafWin;
    QString Fvar1;
    QString FVar2;
    top_Dialff* Fdx = nullptr;
    top_Dialff* Fdy = nullptr;
    bool Fok = false;  // both coordinates had a number at the last drawing
    QString FText;
    Integer FSize;
    TAlphaColor FColor;
    bool FSelected = false;

    void SetVar1(const QString& s);
    void SetVar2(const QString& s);

    void Draw(QPainter& p) override;
    bool ClickedOk(float fmx, float fmy) const;
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) override;

    // ---- The stored text (x expression, y expression, text, font size, colour) ----
    void write2Stream(tBinSkriver& s) const;
    // A text of aGrafWin read from the stream; nil when the record is unsound (a font size
    // beyond 0..MaxTekstStoerrelse) or the stream failed.
    static top_GrfText* CreateR(tTGraf* aGrafWin, tBinLaeser& l);
    static constexpr Integer MaxTekstStoerrelse = 1000;

private:
    void SaetKoordinat(QString& tekst, top_Dialff*& dial, const QString& s);
};
