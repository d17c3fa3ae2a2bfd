#pragma once

// The fit dialog "Kurvefit": fits one plotted graph of a graph field. The user picks a model with
// a radio button and the fit runs at once (a user formula when "Beregn" is pressed); the result
// shows as up to six lines in the white work area, with edit boxes beside the coefficient lines
// in which the user may name value-table entries (or, for a polynomial, a column) to receive the
// coefficients. The line type and colour chosen here become those of the fit curve that the graph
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

class TDregres : public QDialog {
    Q_OBJECT

public:
    // The results of exec.
    static constexpr int ResultatOk = 1;
    static constexpr int ResultatFortryd = 2;

    explicit TDregres(QWidget* owner = nullptr);
    ~TDregres() override;

    // ---- Components ----
    QGroupBox* GroupBox1;
    QRadioButton* RBLine;
    QRadioButton* RBPower;
    QRadioButton* RBExpo;
    QRadioButton* RBLog;
    QRadioButton* RBPoly;
    QRadioButton* RBLogistisk;
    QRadioButton* RBSving;
    QRadioButton* RBBruger;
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

    // ---- Handlers ----
    void Clear();
    void UpdateAll();
    void DoLin();
    void Dogeo();
    void DoPot();
    void DoExp();
    void DoLog();
    void DoPoly();
    void PolBeregn();
    void DoLogistisk();
    void DoSving();
    void DoBrg();
    void BrgBeregn();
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
    // A model of that family whose header reads no coefficient: the header in x and y, then the
    // fit and its lines.
    void LinieModel(tDreg model);
    // "Lineær": the plain line, whatever the check box said.
    void LinjeKnap();
    // The logistic or oscillation model by Levenberg-Marquardt, with a line and a box for each
    // coefficient.
    void MrqHandler(tDreg model);
    // Selects the start model's button when the dialog opens, fitting the models the axes
    // suggest.
    void VaelgStartModel();
    void VisKasser(Word n, tEditSlags slags);
    // The record's lines below the header, and the hint to name entries for the coefficients
    // right after them.
    void VisLinjer();
    void SetLinje(int i, const QString& s);
    QString XNavn() const;

    bool FAabnet = false;
};
