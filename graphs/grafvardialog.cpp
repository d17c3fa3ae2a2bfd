/*
 * Edits the curves of a graph as table rows, each with two coordinate texts, a marker, a line type
 * and a colour. CursorVist copies the cursor row to the choosers; SaetPkt, SaetLin and the colour
 * box write the other way through CursorRaekke, which creates a missing row. The table counts rows
 * from 1 and FGrafer from 0, and Raekke converts between them. A row that doesn't exist reads as
 * empty text and as marker and line type 0.
 */
#include "graphs/grafvardialog.h"

#include "graphs/farvevalg.h"
#include "graphs/markers.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// Read once, when the constructor hands it to the base class, so a new value must be set before
// the dialog is created.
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
    // Needed for the line sample, as TegnLinjeProeve doesn't set antialiasing itself.
    p.setRenderHint(QPainter::Antialiasing, true);
    // The sample starts to the right of the number and stops 4 pixels short of the edge: in a
    // chooser 80 wide it runs from 18 to 76.
    if (FLinje)
        TegnLinjeProeve(FVaerdi, p, 0xFF000000, 18, float(height()) / 2, float(width() - 22));
    else
        TegnSignatur(FVaerdi, p, 0xFF000000, float(width()) / 2, float(height()) / 2);
}

// ============================== The dialog ==============================

namespace {

QLabel* Etiket(const QString& tekst, QWidget* parent, QPoint pos, bool fed = false)
{
    // The parent owns the label and deletes it, so callers may ignore the returned pointer.
    auto* l = new QLabel(tekst, parent);
    if (fed) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->move(pos);
    return l;
}

QPushButton* Knap(const QString& tekst, QWidget* parent, QRect r)
{
    auto* b = new QPushButton(tekst, parent);
    b->setGeometry(r);
    return b;
}

}  // namespace

TDGrafVar::TDGrafVar(QWidget* aOwner)
    : TDGrafTabel(aOwner, QSize(640, 316), QSize(441, 241), GrafVarStartRaekke)
{
    setObjectName(QStringLiteral("GrafVariable"));
    Etiket(QStringLiteral("Signatur"), this, QPoint(464, 8), true);
    Etiket(QStringLiteral("Punkter"), this, QPoint(464, 36));
    BPktNed = Knap(QStringLiteral("<"), this, QRect(460, 56, 20, 20));
    RectPkt = new tSignaturValg(false, this);
    RectPkt->setGeometry(480, 56, 80, 20);
    BPktOp = Knap(QStringLiteral(">"), this, QRect(560, 56, 20, 20));
    Etiket(QStringLiteral("Linjer"), this, QPoint(464, 100));
    BLinNed = Knap(QStringLiteral("<"), this, QRect(460, 120, 20, 20));
    RectLin = new tSignaturValg(true, this);
    RectLin->setGeometry(480, 120, 80, 20);
    BLinOp = Knap(QStringLiteral(">"), this, QRect(560, 120, 20, 20));
    Etiket(QStringLiteral("Farver"), this, QPoint(464, 164));
    CBFarver = new tFarveValg(this);
    CBFarver->setGeometry(460, 184, 160, 24);
    CBFarver->setCurrentIndex(tFarveValg::SortIndeks);
    connect(BPktNed, &QPushButton::clicked, this, &TDGrafVar::PktNed);
    connect(BPktOp, &QPushButton::clicked, this, &TDGrafVar::PktOp);
    connect(BLinNed, &QPushButton::clicked, this, &TDGrafVar::LinNed);
    connect(BLinOp, &QPushButton::clicked, this, &TDGrafVar::LinOp);
    // Only the user's choice changes the row, not the box following the cursor row.
    connect(CBFarver, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        // Choosing a colour on an empty row creates the row.
        CursorRaekke().FColor = CBFarver->Farve();
        RectTabel->update();
    });
    FPktNr = FLinNr = 0;
}

// Takes over aGrVarFelt: it goes into the list at index i, replacing a row already there, or is
// deleted here when the list refuses it.
void TDGrafVar::SetGrVarFelt(Word i, tGrVarFelt* aGrVarFelt)
{
    if (GetGrVarFelt(i) != nullptr)
        FGrafer.Delete(i);
    if (!FGrafer.SetDatP(i, aGrVarFelt))
        delete aGrVarFelt;
}

void TDGrafVar::SletAlleGrafer()
{
    // Runs from the last row down, so a deletion can't shift a row still to be visited. Word is
    // unsigned, hence the test i > 0 and the index i - 1.
    for (Word i = FGrafer.Flen(); i > 0; --i)
        FGrafer.Delete(Word(i - 1));
}

tGrVarFelt* TDGrafVar::Raekke(Integer r) const
{
    // Keeps the cast from wrapping: row 0 would become index 65535, and row 65537 would become
    // index 0.
    if (r < 1 || r > 65535)
        return nullptr;
    return GetGrVarFelt(Word(r - 1));
}

bool TDGrafVar::HarRaekke(Integer r) const
{
    return Raekke(r) != nullptr;
}

tGrVarFelt& TDGrafVar::CursorRaekke()
{
    tGrVarFelt* r = Raekke(FCurcell.row);
    // Lets a marker, line or colour be chosen before any text is typed in the row.
    if (r == nullptr) {
        r = new tGrVarFelt;
        SetGrVarFelt(Word(FCurcell.row - 1), r);
    }
    return *r;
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
    tGrVarFelt* f = Raekke(r);
    if (f == nullptr) {
        // Leaving a blank cell of a missing row creates nothing. In an existing row an empty text
        // clears the field but keeps the row.
        if (s.isEmpty())
            return;
        f = new tGrVarFelt;
        SetGrVarFelt(Word(r - 1), f);
    }
    (c == 1 ? f->Fvar1 : f->FVar2) = s;
}

// Draws the line sample first and the marker on top of it. The row must exist, since f is used
// without a test.
void TDGrafVar::TegnCelle(QPainter& p, Integer r, Integer, const QRect& cr)
{
    const tGrVarFelt* f = Raekke(r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // QRect::bottom() is the last row inside, so 1 is added to find the middle: top 20 and height
    // 20 give bottom 39 and a middle of 30.
    const float midt = float(cr.top() + cr.bottom() + 1) / 2;
    TegnLinjeProeve(f->FLin, p, f->FColor, float(cr.left() + 10), midt, float(cr.width() - 20));
    TegnSignatur(f->FPkt, p, f->FColor, float(cr.left() + cr.right() + 1) / 2, midt);
    p.restore();
}

QString TDGrafVar::Overskrift(Integer c) const
{
    switch (c) {
    case 1:
        return QStringLiteral("1. koordinat");
    case 2:
        return QStringLiteral("2. koordinat");
    default:
        return QStringLiteral("Signatur");
    }
}

void TDGrafVar::CursorVist()
{
    // On a missing row the marker and line choosers go to 0, while the colour box keeps the colour
    // it last showed.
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

// The value lives in three places, FPktNr, the chooser and the row, which are set together here so
// that they agree. Both the chooser and the table are repainted.
void TDGrafVar::SaetPkt(Word v)
{
    FPktNr = v;
    RectPkt->FVaerdi = v;
    RectPkt->update();
    CursorRaekke().FPkt = v;
    RectTabel->update();
}

// Works as SaetPkt does, for the line type.
void TDGrafVar::SaetLin(Word v)
{
    FLinNr = v;
    RectLin->FVaerdi = v;
    RectLin->update();
    CursorRaekke().FLin = v;
    RectTabel->update();
}
