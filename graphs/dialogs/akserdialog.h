#pragma once

// The axes dialog "Koordinatakser": the settings of both axes of a graph field and the field's
// title. For each axis its range, unit, logarithmic scale, grid, numbers, minor ticks, inclusion
// of zero in autoscaling, the axis line through the plot and its position, and the caption; for
// the field the equal-scale option and the title. The dialog keeps no state beyond its controls:
// everything passes through it as the texts the user typed (expressions with units are allowed)
// and check marks, and the graph field interprets them after OK.

#include "editing/speclineedit.h"
#include "engine/basetypes.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QLineEdit;
class QTabWidget;
class QWidget;

// Where the axes dialog puts the focus when it opens.
enum class tAkseStartFelt : Byte { da_fgx1, da_fgx2, da_fgx3, da_fgx4, da_titel, da_xtxt, da_ytxt };

// The edit box that gets the focus when the dialog first becomes active; the graph field sets it
// for a double click beside the plot and resets it to da_fgx1 afterwards.
extern tAkseStartFelt AkseStartFelt;

// What the dialog shows of one axis.
struct tAkseDialogFelter {
    QString MR1;        // range start
    QString MR2;        // range end
    QString MREnhed;    // unit
    QString MRAkseVed;  // position of the axis line on the other axis
    QString MRTekst;    // caption
    bool Vislog = false;
    bool VisTick = false;
    bool VisGitter = false;
    bool Vistal = false;
    bool AutoMed0 = false;
    bool VisAkseVed = false;
};

// An edit box of the dialog whose Ctrl+E and "Rediger+" open an extended editor on its text:
// the expression editor for ranges and texts, the unit dialog for units.
class tAkseEdit : public tSpecLineEdit {
    Q_OBJECT

public:
    enum tGruppe : Byte { ag_udtryk, ag_enhed };
    tAkseEdit(tGruppe aGruppe, QWidget* parent);
    tGruppe FGruppe;

    // The group's extended editor on the text with the caret at caret; the text changes only
    // when the editor returns another one.
    void UdvidetRedigering(int caret);
    void PopupRedigerPlus() override { UdvidetRedigering(0); }

signals:
    void FaarFokus(tAkseEdit* edit);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

class TFDAkser : public QDialog {
    Q_OBJECT

public:
    explicit TFDAkser(QWidget* aOwner);

    // The edit box that last had the focus; nil until one has.
    tAkseEdit* MyEdit = nullptr;

    QTabWidget* TabControl1;
    QWidget* TabItemAkser;
    QWidget* TabItemTekster;
    tAkseEdit* Editx1;
    tAkseEdit* Editx2;
    tAkseEdit* EditxEnhed;
    tAkseEdit* Edity1;
    tAkseEdit* Edity2;
    tAkseEdit* EdityEnhed;
    QCheckBox* CBxLog;
    QCheckBox* CBxGitter;
    QCheckBox* CBxAksetal;
    QCheckBox* CBxSmDel;
    QCheckBox* CBXnulAuto;
    QCheckBox* CBVandrety;
    QLineEdit* EditVandrety;
    QCheckBox* CByLog;
    QCheckBox* CByGitter;
    QCheckBox* CByAksetal;
    QCheckBox* CBysmDel;
    QCheckBox* CBYNulAuto;
    QCheckBox* CBLodretx;
    QLineEdit* EditLodretx;
    QCheckBox* CBSkalatro;
    tAkseEdit* EditGrfTitel;
    tAkseEdit* EditAkse1Tekst;
    tAkseEdit* EditAkse2Tekst;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Annuller"

    // The controls of the horizontal axis (Vandret) or of the vertical one.
    void SetAkseOpl(bool Vandret, const tAkseDialogFelter& f);
    tAkseDialogFelter GetAkseOpl(bool Vandret) const;
    // The equal-scale option and the title.
    void SetAndet(bool skalatro, const QString& MRTitel);
    void GetAndet(bool& Skalatro, QString& MRtitel) const;

    // Cancelling (Escape, the close box) ends with result 2, as "Annuller" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The controls of one axis.
    struct tAkseKontroller {
        tAkseEdit* Fra;
        tAkseEdit* Til;
        tAkseEdit* Enhed;
        QLineEdit* AkseVed;
        tAkseEdit* Tekst;
        QCheckBox* Log;
        QCheckBox* SmDel;
        QCheckBox* Gitter;
        QCheckBox* Aksetal;
        QCheckBox* NulAuto;
        QCheckBox* VisAkseVed;
    };
    tAkseKontroller Kontroller(bool Vandret) const;
    // The panel of one axis on the page side at pos; its controls into k.
    void BygAkse(QWidget* side, QPoint pos, bool vandret, tAkseKontroller& k);
    void VaelgStartFelt();
    bool FStartet = false;  // the start field was chosen at the first showing
};
