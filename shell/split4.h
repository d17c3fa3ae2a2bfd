#pragma once

// A page of four panes. A vertical and a horizontal divider split it; each divider can be broken
// in two at the other one, so that the upper two panes can be split at another place than the
// lower two. Eight thin splitter buttons lie on the dividers and do the dragging. The divider
// positions are fractions of the page size (tSplitGeometry), so the layout scales with the window.

#include <QPushButton>
#include <QWidget>

#include "shell/splitgeometry.h"

class QIODevice;
class TFelt;
class T4Split;

// A splitter button: a press starts a drag, each move shifts its divider, the release snaps
// pieces that ended close together into one straight divider.
class TSpltBut : public QPushButton {
    Q_OBJECT

public:
    TSpltBut(T4Split* page, tBTyp typ);

    void UpdateMyRect();

    qreal Xold = 0, Yold = 0;  // pointer position at the press, in the button's coordinates
    qreal DX = 0, DY = 0;      // displacement of the current step
    T4Split* MyLayout;
    tBTyp MyTyp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void TakeStep(QMouseEvent* e);
};

class T4Split : public QWidget {
    Q_OBJECT

public:
    explicit T4Split(QWidget* parent);

    // Lays the page out for a page area of w x h: the dividers follow the fractions.
    void MyResize(qreal w, qreal h);
    // Places the four panes, then the eight buttons.
    void Updater();
    // All fractions back to 0.5.
    void Nulstil();
    // This page is the one of the main window's active tab.
    bool ErSynlig() const;

    TFelt* GetFelt(tFeltPos pos) const { return FFelter[pos]; }
    static QWidget* GetContent(const TFelt* felt);
    bool GetTitelOK(tFeltPos pos, QString& s) const;
    void SetTitel(tFeltPos pos, const QString& s);
    void SetErDobbelt(bool value);

    // The page record: the four divider fractions as IEEE singles, the four panes' field records
    // in pane order, the active pane's position (0 when none). The reader takes a finite fraction
    // outside 0..1 as the nearest edge; it refuses one that is not finite and an active position
    // above 3 (LoadError, false).
    bool Write2Stream(QIODevice& fs);
    bool ReadFromStream(QIODevice& fs);

    TSpltBut* SpltBut(tBTyp typ) const { return SpltButs[typ]; }
    const tSplitGeometry& Geometry() const { return FGeo; }
    tSplitGeometry& Geometry() { return FGeo; }

    qreal Mytbheight = 0;  // the tab header height; the page area already excludes it here
    bool IsMoving = false;
    bool IsUpdating = false;
    TFelt* LastAktiv = nullptr;  // the pane whose content last took the focus

private:
    tSplitGeometry FGeo;
    TSpltBut* SpltButs[SpltButAntal];
    TFelt* FFelter[FeltPosAntal];
};
