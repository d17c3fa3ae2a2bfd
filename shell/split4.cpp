/*
 * Turns mouse drags on the splitter buttons into divider positions, places panes and buttons
 * accordingly, and saves and restores the page. A press sets IsMoving, each move passes its
 * displacement to the geometry and calls Updater(), and the release snaps and lays out once more.
 * The geometry holds the positions; the widgets just take their rectangles from it, so a change
 * there shows after the next Updater().
 */
#include "shell/split4.h"

#include <QMouseEvent>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

#include "engine/text/binstream.h"
#include "shell/felt.h"
#include "shell/mainwindow.h"

TSpltBut::TSpltBut(T4Split* page, tBTyp typ)
    : QPushButton(page)
    , MyLayout(page)
    , MyTyp(typ)
{
    // Dragging a divider must not take the keyboard focus from a pane's content.
    setFocusPolicy(Qt::NoFocus);
    switch (typ) {
    case BLeft:
    case Bright:
    case Bhoriz:
        setCursor(Qt::SizeVerCursor);
        break;
    case Btop:
    case Bbot:
    case Bvert:
        setCursor(Qt::SizeHorCursor);
        break;
    case Bkn1:
    case BKn2:
        setCursor(Qt::SizeAllCursor);
        break;
    }
}

void TSpltBut::UpdateMyRect()
{
    setGeometry(MyLayout->Geometry().ButtonRect(MyTyp).toRect());
}

void TSpltBut::mousePressEvent(QMouseEvent* e)
{
    QPushButton::mousePressEvent(e);
    MyLayout->IsMoving = true;
    Xold = e->position().x();
    Yold = e->position().y();
    // A knot keeps the cross together when both dividers are straight; any other button breaks
    // it for the drag.
    const bool knot = MyTyp == Bkn1 || MyTyp == BKn2;
    MyLayout->SetErDobbelt(knot && MyLayout->Geometry().ErKryds());
}

void TSpltBut::TakeStep(QMouseEvent* e)
{
    // The button moves with its divider, so the pointer's position in the button minus the
    // press position is the displacement since the last layout.
    DX = e->position().x() - Xold;
    DY = e->position().y() - Yold;
    MyLayout->Geometry().DoMove(MyTyp, DX, DY);
}

void TSpltBut::mouseMoveEvent(QMouseEvent* e)
{
    QPushButton::mouseMoveEvent(e);
    // IsUpdating keeps a move that arrives during a layout from starting another one.
    if (MyLayout->IsMoving && !MyLayout->IsUpdating) {
        TakeStep(e);
        MyLayout->Updater();
    }
}

void TSpltBut::mouseReleaseEvent(QMouseEvent* e)
{
    QPushButton::mouseReleaseEvent(e);
    T4Split* page = MyLayout;
    if (page->IsMoving) {
        TakeStep(e);
        // Snapping comes before the layout so that the joined divider is shown, and before
        // ErKryds(), since it may be what restores the cross.
        page->Geometry().DoSnap();
        page->Updater();
        page->SetErDobbelt(page->Geometry().ErKryds());
    }
    page->IsMoving = false;
    if (page->LastAktiv)
        page->LastAktiv->MyLabelClick();
}

T4Split::T4Split(QWidget* parent)
    : QWidget(parent)
{
    // Each button and pane is stored at the index of its enum value, which lookups such as
    // SpltBut() and GetFelt() rely on.
    for (int i = 0; i < SpltButAntal; ++i)
        SpltButs[i] = new TSpltBut(this, static_cast<tBTyp>(i));
    for (int i = 0; i < FeltPosAntal; ++i)
        FFelter[i] = new TFelt(this, static_cast<tFeltPos>(i));
}

void T4Split::MyResize(qreal w, qreal h)
{
    // h includes the tab header: 600 with a header of 30 leaves 570, and an h below the header
    // height gives 0 rather than a negative height.
    const qreal height = h > Mytbheight ? h - Mytbheight : 0;
    FGeo.Resize(w, height);
    resize(static_cast<int>(w), static_cast<int>(height));
    Updater();
    SetErDobbelt(FGeo.ErKryds());
}

void T4Split::Updater()
{
    IsUpdating = true;
    for (TFelt* f : FFelter)
        f->UpdateMyRect();
    for (TSpltBut* b : SpltButs)
        b->UpdateMyRect();
    IsUpdating = false;
}

void T4Split::Nulstil()
{
    FGeo.Fx1 = FGeo.Fy1 = FGeo.Fx2 = FGeo.Fy2 = 0.5f;
    // MyResize() subtracts the header, so without a parent it is added to H first to keep the page
    // height.
    if (QWidget* tab = parentWidget())
        MyResize(tab->width(), tab->height());
    else
        MyResize(FGeo.W, FGeo.H + Mytbheight);
}

bool T4Split::ErSynlig() const
{
    return form1 != nullptr && form1->TabControl1->currentWidget() == parentWidget();
}

QWidget* T4Split::GetContent(const TFelt* felt)
{
    return felt ? felt->MyContent.data() : nullptr;
}

bool T4Split::GetTitelOK(tFeltPos pos, QString& s) const
{
    const TFelt* f = FFelter[pos];
    if (f->Ertom()) {
        s.clear();
        return false;
    }
    s = f->GetMyLabelText();
    return f->EditLabelok();
}

void T4Split::SetTitel(tFeltPos pos, const QString& s)
{
    TFelt* f = FFelter[pos];
    if (!f->Ertom())
        f->SetMyLabelText(s);
}

void T4Split::SetErDobbelt(bool value)
{
    FGeo.Dobbeltknap = value;
    // In a cross both knots lie on the same spot, so knot 2 is hidden and knot 1 takes the drag.
    SpltButs[BKn2]->setVisible(!value);
}

// ---- The page record ----

bool T4Split::Write2Stream(QIODevice& fs)
{
    tBinSkriver s(fs);
    for (float f : {FGeo.Fx1, FGeo.Fy1, FGeo.Fx2, FGeo.Fy2})
        s.SkrivSingle(f);
    // The panes write to fs themselves, so a failure is passed on to s; after it the remaining
    // panes are skipped.
    for (TFelt* f : FFelter)
        if (s.Ok() && !f->Write2Stream(fs))
            s.Fejl();
    s.SkrivByte(LastAktiv != nullptr ? LastAktiv->MyFPos : 0);
    return s.Ok();
}

bool T4Split::ReadFromStream(QIODevice& fs)
{
    tBinLaeser l(fs);
    // All four fractions are read into locals first, so a bad record leaves the current layout
    // untouched.
    float f[4];
    for (float& x : f) {
        x = l.LaesSingle();
        // Earlier versions stored a divider dragged off the page as its fraction beyond 0..1:
        // such a divider lies on the page's edge. No version stored a fraction that is not finite.
        if (std::isfinite(x))
            x = std::clamp(x, 0.0f, 1.0f);
        else
            l.Fejl();
    }
    if (!l.Ok()) {
        LoadError = true;
        return false;
    }
    FGeo.Fx1 = f[0];
    FGeo.Fy1 = f[1];
    FGeo.Fx2 = f[2];
    FGeo.Fy2 = f[3];
    // New fractions move nothing until MyResize() recomputes the pixel positions from them.
    if (QWidget* tab = parentWidget())
        MyResize(tab->width(), tab->height());
    for (TFelt* felt : FFelter)
        if (!felt->ReadFromStream(fs))
            return false;
    const Byte p = l.LaesByte();
    // The range check must precede the use of p as an index into FFelter.
    if (!l.Ok() || p >= FeltPosAntal) {
        LoadError = true;
        return false;
    }
    // This needs the panes to be read already. A stored 0 stands for pane 0 or for none; an empty
    // pane 0 resolves it to none.
    LastAktiv = FFelter[p]->Ertom() ? nullptr : FFelter[p];
    return true;
}
