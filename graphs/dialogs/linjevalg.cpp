/*
 * Shows and steps a line type and its colour. The line type is kept only in the sample widget,
 * which Linje reads and SetLinje writes, so the buttons go through those two. The colour is held
 * by both the colour chooser and the sample, and the FarveSkiftet connection and SetFarve keep
 * them equal.
 */
#include "graphs/dialogs/linjevalg.h"

#include "graphs/dialogs/farvevalg.h"
#include "graphs/geometry/markers.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

tLinjeProeve::tLinjeProeve(QWidget* parent) : QWidget(parent)
{
    // Qt then leaves the background unpainted, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void tLinjeProeve::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(QPointF(3, 2), QPointF(15, height() - 2)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
               QString::number(FLinNr));
    p.setRenderHint(QPainter::Antialiasing, true);
    // The line starts at 18, right of the number, and ends 22 pixels before the right edge: in the
    // 90 pixel wide sample it is 50 long.
    TegnLinjeProeve(FLinNr, p, FColor, 18, float(height()) / 2, float(width() - 22 - 18));
}

tLinjeValg::tLinjeValg(QWidget* parent) : QWidget(parent)
{
    Label3 = new QLabel(QStringLiteral("Linjer"), this);
    BLinNed = new QPushButton(QStringLiteral("<"), this);
    RectLin = new tLinjeProeve(this);
    BLinOp = new QPushButton(QStringLiteral(">"), this);
    Label4 = new QLabel(QStringLiteral("Farver"), this);
    CBFarver = new tFarveValg(this);
    // Keeps Enter in a surrounding dialog from pressing a step button.
    for (QPushButton* b : {BLinNed, BLinOp})
        b->setAutoDefault(false);
    Label3->setGeometry(0, 5, 44, 20);
    BLinNed->setGeometry(44, 3, 24, 24);
    RectLin->setGeometry(70, 3, 90, 24);
    BLinOp->setGeometry(162, 3, 24, 24);
    Label4->setGeometry(200, 5, 46, 20);
    CBFarver->setGeometry(246, 2, 134, 26);
    resize(380, 30);
    connect(BLinOp, &QPushButton::clicked, this, [this] { LinOp(); });
    connect(BLinNed, &QPushButton::clicked, this, [this] { LinNed(); });
    connect(CBFarver, &tFarveValg::FarveSkiftet, this, [this](TAlphaColor c) {
        RectLin->FColor = c;
        RectLin->update();
    });
}

void tLinjeValg::SetLinje(Word aLin)
{
    // A number above the last type falls back to tgl_t1; 0 is accepted.
    RectLin->FLinNr = aLin > SidsteLinjeType ? Word(tgl_t1) : aLin;
    RectLin->update();
}

TAlphaColor tLinjeValg::Farve() const
{
    return CBFarver->Farve();
}

void tLinjeValg::SetFarve(TAlphaColor aColor)
{
    CBFarver->SetFarve(aColor);
    RectLin->FColor = aColor;
    RectLin->update();
}

void tLinjeValg::LinOp()
{
    SetLinje(Linje() >= SidsteLinjeType ? Word(0) : Word(Linje() + 1));
}

void tLinjeValg::LinNed()
{
    // Zero is tested first, since 0 - 1 as a Word becomes a huge number, which SetLinje would turn
    // into tgl_t1.
    SetLinje(Linje() == 0 ? SidsteLinjeType : Word(Linje() - 1));
}
