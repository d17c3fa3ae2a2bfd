#pragma once

// The fit result dialog "Fit resultat" of an existing fit curve: six lines in which the curve's
// fit record describes itself, edit boxes beside the coefficient lines to name value-table
// entries (or, for a polynomial, a column) that receive the coefficients, the curve's line type
// and colour, "Kopier" for the text, and "Slet" to delete the curve.
//
// Calling order: create, set FFitRes to a copy of the curve's record, SetLinje, SetColor, exec;
// result 1 ("Ok") applies line type, colour and the named boxes, 7 ("Slet") deletes the curve,
// 2 is "Fortryd".

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"
#include "graphs/dialogs/fitkasser.h"
#include "graphs/fit/fitrecord.h"

#include <QDialog>

#include <array>

class QPushButton;
class tFitFlade;
class tLinjeValg;
class tSpecLineEdit;

class TDFitRes : public QDialog {
    Q_OBJECT

public:
    static constexpr int ResultatOk = 1;
    static constexpr int ResultatFortryd = 2;
    static constexpr int ResultatSlet = 7;

    explicit TDFitRes(QWidget* owner = nullptr);

    tFitFlade* WorkRect;
    tFitKasser Edits{};  // Edit1 .. Edit4, beside lines 1 .. 4
    tLinjeValg* LinjeValg;  // "Linjer" and "Farver"
    QPushButton* BSlet;
    QPushButton* BFortryd;
    QPushButton* BOk;
    QPushButton* BCopy;

    tFitKasseSlags EditSlags{};
    tFitRes FFitRes;

    void SetLinje(Word anr);
    void SetColor(TAlphaColor aColor);
    Word Getlinje() const;
    TAlphaColor GetCBColor() const;
    // MR := the text of box nr + 1; true when it is exactly one identifier.
    bool GetNavnOk(Word nr, QString& MR) const;
    QString Linje(int i) const;

    // Fills the lines and shows the record's coefficient boxes, each beside its line as the
    // result area lays the lines out.
    void VisResultat();
    // "Kopier": the leading lines that are not empty, without the hint when all six are.
    void CopyClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FAabnet = false;
};
