#pragma once

// The graph-variables dialog: which graphs a graph field shows. One row per plotted graph: the
// text plotted along the horizontal axis, the text along the vertical axis, and the graph's
// signature (marker, line type and colour). The choosers beside the table ("Punkter", "Linjer",
// "Farver") act on the cursor row. The dialog edits only its rows; the field loads them before
// and turns them back into graphs after OK.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"
#include "graphs/dialogs/graftabeldialog.h"

#include <QString>

class QPushButton;
class tFarveValg;

// One row.
class tGrVarFelt {
public:
    QString Fvar1;
    QString FVar2;
    Word FPkt = 0;
    Word FLin = 0;
    TAlphaColor FColor = 0xFF000000;
};

// The rows by 0-based index, owned (deleting an entry frees its row); entries may be empty.
using tGrVarList = tGrafRaekkeListe<tGrVarFelt>;

// The 1-based row the cursor starts on; the graph field sets it for a double click and resets it
// to 1 afterwards.
extern Word GrafVarStartRaekke;

// A chooser picture: the value's number at the left and a sample of it.
class tSignaturValg : public QWidget {
    Q_OBJECT

public:
    tSignaturValg(bool linje, QWidget* parent);
    Word FVaerdi = 0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool FLinje;
};

class TDGrafVar : public TDGrafTabel {
    Q_OBJECT

public:
    explicit TDGrafVar(QWidget* aOwner);

    tGrVarList FGrafer;
    Word FPktNr = 0;
    Word FLinNr = 0;

    QPushButton* BPktNed;
    QPushButton* BPktOp;
    QPushButton* BLinNed;
    QPushButton* BLinOp;
    tSignaturValg* RectPkt;
    tSignaturValg* RectLin;
    tFarveValg* CBFarver;

    tGrVarFelt* GetGrVarFelt(Word i) const { return FGrafer.Get(i); }
    // Puts the row at index i; the list owns it from then on.
    void SetGrVarFelt(Word i, tGrVarFelt* aGrVarFelt) { FGrafer.Set(i, aGrVarFelt); }
    Word GrafAntal() const { return FGrafer.Flen(); }
    void SletAlleGrafer() { FGrafer.SletAlle(); }

    // The choosers' steps: the marker through 0..32, the line type through 0..18, wrapping.
    void PktNed() { SaetPkt(FPktNr == 0 ? 32 : Word(FPktNr - 1)); }
    void PktOp() { SaetPkt(FPktNr >= 32 ? 0 : Word(FPktNr + 1)); }
    void LinNed() { SaetLin(FLinNr == 0 ? 18 : Word(FLinNr - 1)); }
    void LinOp() { SaetLin(FLinNr >= 18 ? 0 : Word(FLinNr + 1)); }

protected:
    Word RaekkeAntal() const override { return GrafAntal(); }
    bool HarRaekke(Integer r) const override;
    QString CelleTekst(Integer r, Integer c) const override;
    void GemCelleTekst(Integer r, Integer c, const QString& s) override;
    void TegnCelle(QPainter& p, Integer r, Integer c, const QRect& cr) override;
    QString Kolonne3Overskrift() const override;
    void CursorVist() override;
    QWidget* Kolonne3Fokus() override;

private:
    tGrVarFelt* Raekke(Integer r) const { return FGrafer.Raekke(r); }
    // The cursor row, created with the defaults when it is missing.
    tGrVarFelt& CursorRaekke() { return FGrafer.SikkerRaekke(FCurcell.row); }
    void SaetPkt(Word v);
    void SaetLin(Word v);
};
