/*
 * Edits rows of two texts and a signature, which is a point, a line and a colour painted together
 * in column 3. When the cursor reaches a row, CursorVist copies its values into the choosers.
 * Changes go the other way through SaetPkt, SaetLin and the colour box, which write to the cursor
 * row and repaint the table. Typed texts arrive from the base through GemCelleTekst.
 */
#include "graphs/dialogs/grafvardialog.h"

#include "graphs/dialogs/dialogetiket.h"
#include "graphs/dialogs/farvevalg.h"
#include "graphs/geometry/markers.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// Read when a form is constructed, so a change affects the next form and not an open one.
Word GrafVarStartRaekke = 1;

// ============================== Choosers ==============================

tSignaturValg::tSignaturValg(bool linje, QWidget* parent) : QWidget(parent), FLinje(linje) {}

void tSignaturValg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(QPointF(3, 2), QPointF(15, height() - 2)), Qt::AlignCenter | Qt::TextDontClip,
               QString::number(FVaerdi));
    p.setRenderHint(QPainter::Antialiasing, true);
    if (FLinje)
        TegnLinjeProeve(FVaerdi, p, 0xFF000000, 18, float(height()) / 2, float(width() - 22));
    else
        TegnSignatur(FVaerdi, p, 0xFF000000, float(width()) / 2, float(height()) / 2);
}

// ============================== The dialog ==============================

namespace {

QPushButton* Knap(const QString& tekst, QWidget* parent, QRect r)
{
    auto* b = new QPushButton(tekst, parent);
    b->setGeometry(r);
    return b;
}

}  // namespace

// The choosers are direct children with x at 460 or more, right of the 441 pixel panel, so the
// base moves them along when it widens the table.
TDGrafVar::TDGrafVar(QWidget* aOwner)
    : TDGrafTabel(aOwner, QSize(640, 316), QSize(441, 241), GrafVarStartRaekke)
{
    setObjectName(QStringLiteral("GrafVariable"));
    DialogEtiket(QStringLiteral("Signatur"), this, QPoint(464, 8), true);
    DialogEtiket(QStringLiteral("Punkter"), this, QPoint(464, 36));
    BPktNed = Knap(QStringLiteral("<"), this, QRect(460, 56, 20, 20));
    RectPkt = new tSignaturValg(false, this);
    RectPkt->setGeometry(480, 56, 80, 20);
    BPktOp = Knap(QStringLiteral(">"), this, QRect(560, 56, 20, 20));
    DialogEtiket(QStringLiteral("Linjer"), this, QPoint(464, 100));
    BLinNed = Knap(QStringLiteral("<"), this, QRect(460, 120, 20, 20));
    RectLin = new tSignaturValg(true, this);
    RectLin->setGeometry(480, 120, 80, 20);
    BLinOp = Knap(QStringLiteral(">"), this, QRect(560, 120, 20, 20));
    DialogEtiket(QStringLiteral("Farver"), this, QPoint(464, 164));
    CBFarver = new tFarveValg(this);
    CBFarver->setGeometry(460, 184, 160, 24);
    CBFarver->setCurrentIndex(tFarveValg::SortIndeks);
    connect(BPktNed, &QPushButton::clicked, this, &TDGrafVar::PktNed);
    connect(BPktOp, &QPushButton::clicked, this, &TDGrafVar::PktOp);
    connect(BLinNed, &QPushButton::clicked, this, &TDGrafVar::LinNed);
    connect(BLinOp, &QPushButton::clicked, this, &TDGrafVar::LinOp);
    // Only the user's choice changes the row, not the box following the cursor row.
    connect(CBFarver, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        CursorRaekke().FColor = CBFarver->Farve();
        RectTabel->update();
    });
    // Start values until the first CursorVist loads those of the cursor row.
    FPktNr = FLinNr = 0;
}

bool TDGrafVar::HarRaekke(Integer r) const
{
    return Raekke(r) != nullptr;
}

QString TDGrafVar::CelleTekst(Integer r, Integer c) const
{
    const tGrVarFelt* f = Raekke(r);
    if (f == nullptr)
        return QString();
    return c == 1 ? f->Fvar1 : (c == 2 ? f->FVar2 : QString());
}

void TDGrafVar::GemCelleTekst(Integer r, Integer c, const QString& s)
{
    // Leaving an empty editor on an unused row must not create it, since that would also raise the
    // row count.
    if (Raekke(r) == nullptr && s.isEmpty())
        return;
    // Columns other than 1 end up in FVar2, so the caller must pass a text column, as
    // GemCursorTekst does.
    tGrVarFelt& f = FGrafer.SikkerRaekke(r);
    (c == 1 ? f.Fvar1 : f.FVar2) = s;
}

void TDGrafVar::TegnCelle(QPainter& p, Integer r, Integer, const QRect& cr)
{
    // Not null here, because TegnTabel calls this only when HarRaekke is true for the row.
    const tGrVarFelt* f = Raekke(r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // QRect's bottom is the last pixel inside, hence the 1: top 20 and bottom 40 give 30.5. The
    // line is drawn first and the point on top of it.
    const float midt = float(cr.top() + cr.bottom() + 1) / 2;
    TegnLinjeProeve(f->FLin, p, f->FColor, float(cr.left() + 10), midt, float(cr.width() - 20));
    TegnSignatur(f->FPkt, p, f->FColor, float(cr.left() + cr.right() + 1) / 2, midt);
    p.restore();
}

QString TDGrafVar::Kolonne3Overskrift() const
{
    return QStringLiteral("Signatur");
}

void TDGrafVar::CursorVist()
{
    if (const tGrVarFelt* f = Raekke(FCurcell.row)) {
        FPktNr = f->FPkt;
        FLinNr = f->FLin;
        CBFarver->SetFarve(f->FColor);
    } else {
        FPktNr = FLinNr = 0;
    }
    RectPkt->FVaerdi = FPktNr;
    RectLin->FVaerdi = FLinNr;
    RectPkt->update();
    RectLin->update();
}

QWidget* TDGrafVar::Kolonne3Fokus()
{
    return BPktOp;
}

// The number is held in FPktNr, in the chooser and in the row. CursorVist does not run on this
// path, so all three must be set here to stay equal.
void TDGrafVar::SaetPkt(Word v)
{
    FPktNr = v;
    RectPkt->FVaerdi = v;
    RectPkt->update();
    CursorRaekke().FPkt = v;
    RectTabel->update();
}

// Keeps the three copies of the line number equal as SaetPkt does for points; the table is
// repainted because column 3 shows the line.
void TDGrafVar::SaetLin(Word v)
{
    FLinNr = v;
    RectLin->FVaerdi = v;
    RectLin->update();
    CursorRaekke().FLin = v;
    RectTabel->update();
}
