#pragma once

// The fit dialog "Kurvefit": fits one plotted graph of a graph field. The user picks a model with
// a radio button and the fit runs at once (a user formula when "Beregn" is pressed); the buttons,
// their captions and how each model is fitted come from the table of models (fitmodels.h). The
// result shows as up to six lines in the white work area, with edit boxes beside the coefficient
// lines in which the user may name value-table entries (or, for a polynomial, a column) to
// receive the coefficients. The line type and colour chosen here become those of the fit curve that the graph
// field adds after "OK" without a fit error.
//
// Calling order: create, SetGrafs, exec; on result 1 read Ffitfejl, FFitRes, Getlinje and
// GetCBColor. Result 2 is "Fortryd".

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"
#include "graphs/dialogs/fitkasser.h"
#include "graphs/fit/fitrecord.h"
#include "graphs/fit/linfit.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class tFitFlade;
class tLinjeValg;
class tSpecLineEdit;
class top_Graff;
struct tFitModel;

class TDregres : public QDialog {
    Q_OBJECT

public:
    // The results of exec.
    static constexpr int ResultatOk = 1;
    static constexpr int ResultatFortryd = 2;

    explicit TDregres(QWidget* owner = nullptr);
    ~TDregres() override;

    // ---- Components ----
    QGroupBox* GroupBox1;  // holds the model buttons (Knap)
    QCheckBox* CBGeometrisk;
    tFitFlade* WorkRect;
    tFitKasser Edits{};  // Edit1 .. Edit4
    QLabel* LabelGrad;
    QSpinBox* SBGrad;
    tLinjeValg* LinjeValg;  // "Linjer" and "Farver"
    QPushButton* BCancel;
    QPushButton* BGem;
    QPushButton* BOk;

    // ---- Fields ----
    QString FBUdtrk, FBIter, FBFejlM;  // the last user formula, iteration limit and tolerance
    tFitKasseSlags EditSlags{};
    top_Graff* FGraf = nullptr;
    tLFLn FLFLn = LFLn_non;
    tDreg FDreg_Start = Dreg_lin;
    tFitRes FFitRes;
    bool Ffitfejl = true;  // there is no valid fit result

    // ---- Interface ----
    // The graph, the axes' logarithmic flags and the start model (aLFUs has no effect); the
    // record's names become the graph's x and y column names, or x and y.
    void SetGrafs(top_Graff* aGraf, tLFus aLFUs, tLFLn aLFLn, tDreg aRegStart);
    TAlphaColor GetCBColor() const;
    Word Getlinje() const;
    // MR := the text of edit box nr + 1; true when it is exactly one identifier.
    bool GetNavnOk(Word nr, QString& MR) const;
    bool GetPktOk(Word nr, double& x, double& y) const;
    QString Linje(int i) const;
    // The radio button of model; nullptr for a model the dialog offers on no button of its own.
    QRadioButton* Knap(tDreg model) const;

    // ---- Handlers ----
    void Clear();
    void UpdateAll();
    // The click on the button of model m: its fit at once, or the boxes of the user formula.
    void KnapKlik(const tFitModel& m);
    // The polynomial m of the degree in SBGrad.
    void PolBeregn(const tFitModel& m);
    // "Beregn": the fit of the user formula m in the first box.
    void BrgBeregn(const tFitModel& m);
    // Stores the coefficients named in the boxes; false when the dialog refused a name.
    bool GemValues();
    void GemCopy();
    void GemClick();
    void OkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The straight-line family: the fit of model and its coefficient boxes.
    void LinieHandler(tDreg model);
    void LinieFejl(Byte kode);
    // A model fitted as the straight line through its transformed points: the header in x and
    // y, then the fit and its lines; with the box "Geometrisk fit" shown and cleared.
    void LinieModel(const tFitModel& m);
    // The orthogonal line (the box "Geometrisk fit" ticked): the fit, then all its lines.
    void OrtogonalModel(const tFitModel& m);
    // A model fitted by Levenberg-Marquardt, with a line and a box for each coefficient.
    void MrqHandler(const tFitModel& m);
    // The polynomial: the degree box and the column box, then the fit.
    void PolModel(const tFitModel& m);
    // The user formula: its box, the iteration limit and the tolerance; "Gem" becomes "Beregn".
    void FormelModel(const tFitModel& m);
    // The model whose button is selected; nullptr for none.
    const tFitModel* ValgtModel() const;
    // Selects the start model's button when the dialog opens, fitting the models the axes
    // suggest.
    void VaelgStartModel();
    void VisKasser(Word n, tEditSlags slags);
    // The record's lines below the header, and the hint to name entries for the coefficients
    // right after them.
    void VisLinjer();
    void SetLinje(int i, const QString& s);
    QString XNavn() const;

    std::array<QRadioButton*, DregAntal> FKnapper{};  // by model; nullptr for none
    bool FAabnet = false;
};
