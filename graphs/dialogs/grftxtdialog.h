#pragma once

// The graph-texts dialog: the free texts a graph field writes into its plot at given
// coordinates. The twin of the graph-variables dialog with other columns: the first coordinate,
// the second coordinate and the text itself, all three typed in the table; beside it the font
// size ("Fontstørrelse") and the colour ("Farve") of the cursor row. The dialog edits only its
// rows; the field loads them from its texts before and turns them back into texts after OK.

#include "engine/basetypes.h"
#include "graphs/dialogs/graftabeldialog.h"

#include <QString>

class QSpinBox;
class tFarveValg;

// One row; a new one has the shared text size and opaque black.
class tGrTxtFelt {
public:
    tGrTxtFelt();
    QString Fvar1;  // horizontal position
    QString FVar2;  // vertical position
    QString FTxt;
    Word FSize;
    TAlphaColor FColor = 0xFF000000;
};

using tGrTxtList = tGrafRaekkeListe<tGrTxtFelt>;

// The 1-based row the cursor starts on (0 counts as 1); the graph field sets it for a double
// click on a text and resets it to 1 afterwards.
extern Word GrfTxtStartRaekke;

class TDGrfTxt : public TDGrafTabel {
    Q_OBJECT

public:
    explicit TDGrfTxt(QWidget* aOwner);

    tGrTxtList FTekster;

    QSpinBox* SBSize;
    tFarveValg* CCBColor;

    tGrTxtFelt* GetGrTxtFelt(Word i) const { return FTekster.Get(i); }
    // Puts the row at index i; the list owns it from then on.
    void SetGrTxtFelt(Word i, tGrTxtFelt* aGrTxtFelt) { FTekster.Set(i, aGrTxtFelt); }
    Word TxtAntal() const { return FTekster.Flen(); }
    void SletAlleTekster() { FTekster.SletAlle(); }

protected:
    Word RaekkeAntal() const override { return TxtAntal(); }
    bool HarRaekke(Integer r) const override { return FTekster.Raekke(r) != nullptr; }
    bool ErTekstKolonne(Integer c) const override { return c >= 1 && c <= 3; }
    QString CelleTekst(Integer r, Integer c) const override;
    void GemCelleTekst(Integer r, Integer c, const QString& s) override;
    TAlphaColor TekstFarve(Integer r, Integer c) const override;
    Integer EditorSkrift() const override { return 14; }
    QString Kolonne3Overskrift() const override;
    void CursorVist() override;
    QWidget* Kolonne3Fokus() override;
    bool FokusVedAnkomstTilKolonne3() const override { return false; }

private:
    static QString* Celle(tGrTxtFelt& f, Integer c);
    bool FVisRaekke = false;  // the choosers are being loaded from the cursor row
};
