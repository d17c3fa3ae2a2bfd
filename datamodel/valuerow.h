#pragma once

// Value-table rows. A value table shows one named quantity per row; each row is a Top_enkell
// with seven fields (tb_Felter): two free texts, the name (a plain name or a function header
// f(x, y)), the expression, the value, the uncertainty and the unit. The value table derives its
// row class from Top_enkell, overrides the display hook VisFrem and reaches the fields only
// through PutData, GetDataOk, GetInfoMR and GetCopyMR.
//
// Values are kept in SI units: a number typed into the value field is multiplied by the unit's
// factor before it is stored and divided by it again for the table; the information line shows
// the SI value itself.
//
// top_tabell is what a row shares with a table column: the uncertainty text, the unit with its
// factor, the number-format word and the step index.

#include "engine/basetypes.h"
#include "engine/numlib/rowlimits.h"
#include "datamodel/formula.h"
#include "datamodel/tabfelter.h"

#include <QString>

// Errors of typed fields, numbered like the compile errors (their texts are UdtrFejlTekst's).
inline constexpr Word FejlITal = 1;               // "Fejl i tal"
inline constexpr Word FejlAntalParametre = 3;     // "Forkert antal parametre"
inline constexpr Word FejlINavn = 16;             // "Fejl i navn"
inline constexpr Word FejlNavnIKlarLoekke = 21;   // "Navnet er allerede erklæret i Klar-løkke"
inline constexpr Word FejlSoejleIKlarLoekke = 22; // "Søjlenavnet er allerede erklæret i Klar-løkke"

// The number-format word of a new row or column: four digits, three decimals, trailing zeros
// dropped, automatic notation.
inline constexpr Word StandardNumFormat = 900;
// The width of the information line's and the clipboard's number texts.
inline constexpr Integer InfoBredde = 20;

// The status text of a value kind: "overflow", "indeksfejl", "ikke defineret", "uden værdi",
// "ukendt", "typefejl", "cirkeldefinition", "vent" for va_overflow to va_vent; empty for the
// kinds before them.
QString ValiTekst(tValiditet v);

class top_tabell : public top_formell {
public:
    top_tabell();

    // ---- Fields ----
    QString FText1;                    // the two free texts
    QString FText2;
    QString FUss;                      // the uncertainty as typed; not interpreted
    QString FEnhed;                    // the unit as typed
    Word FNumFormat = StandardNumFormat;
    Integer FStep = 0;                 // step index of StepValue (0: a step of 1)
    double FEnhedsFaktor = 1.0;        // the unit's factor to SI; 1 when the text is no unit
    bool FEnhFejl = false;             // the unit text is no unit

    // ---- New virtual operations ----
    // Setter of Enhed: stores the text and its factor. When the factor changes, an object
    // without a formula keeps the numbers shown (each stored number is rescaled; one that cannot
    // be becomes empty) and is announced; one with a formula only shows its values again.
    virtual void SetEnhed(const QString& aEnhed);
    // Stores V in row nr without announcing it; nothing here.
    virtual void SetVaerdi(Word nr, double V) {}

    // ---- The heading's fields, shared by rows and columns ----
    // The field's text for text1, udtryk, uss, enhed and text2; false for the others.
    bool TekstFeltOk(tb_Felter f, QString& MR) const;
    // Stores MR in text1, uss or text2; false for the others.
    bool PutFriTekst(tb_Felter f, const QString& MR);
    // Installs a changed expression text; ErrNr its compile error, select the error's position.
    void PutUdtryk(const QString& MR, Integer& select, Word& ErrNr);
    // The field is empty; the value field tests row 0; any number above 6 is empty.
    bool FeltTom(Byte feltnr);
    // The two texts, the name, the expression, the uncertainty and the unit are empty.
    bool TeksterTomme() const;

    // ---- Conversions between the unit and SI ----
    // V * factor; false on overflow.
    bool TilSIOk(double& V) const;
    // V / factor; false when the division fails.
    bool FraSIOk(double& V) const;
};

class Top_enkell : public top_tabell {
public:
    Top_enkell();

    // ---- Overrides ----
    // Renaming hands a program variable that stood for the row back its own name, empty.
    void SetNavn(const QString& MR) override;
    // A function row is the row itself in every row (so the call instruction can call it), and
    // so is row SelvAdresse of any row (passed by reference); otherwise the stored number.
    double GetVaerdi(Word nr) override;
    bool GetVaerdiOk(Word nr, double& V) override { return GetNumOk(nr, V); }
    // A function row is computed per call, never here.
    tValiditet UdregnFormel(Word nr) override;
    // The derivative of the function row by one of its parameters (MakeDiffAf).
    void MakeDiff(top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err) override;
    void SetVaerdi(Word nr, double V) override;

    // ---- Fields of the table ----
    // Stores a typed field; errors in ErrNr (FejlITal ..., or the compile error of the
    // expression with select := its position).
    void PutData(tb_Felter feltnr, const QString& MR, Integer& select, Word& ErrNr);
    // The text of a field for the table (always true); max is the width of the value.
    bool GetDataOk(tb_Felter Feltnr, QString& MR, Word max);
    // The information line's text of a field: the value as its SI number in full precision,
    // or the text of its kind.
    void GetInfoMR(tb_Felter FeltNr, QString& MR);
    // The clipboard's text of a field: a text value after an apostrophe, a number in the row's
    // unit in full precision.
    void GetCopyMR(tb_Felter FeltNr, QString& MR);
    // The name field: a name, a function header, or empty; ErrNR FejlINavn,
    // FejlAntalParametre or FejlNavnIKlarLoekke when it cannot be taken (nothing changes then).
    void SetNameOrFunc(const QString& aName, Word& ErrNR);

    // ---- Numbers ----
    // A number in the row's unit; false (nothing stored) when the conversion overflows.
    bool PutInTal(double V);
    // A number in SI units.
    void PutTal(double V);
    // The SI number; a function row reports va_tom and no number.
    bool GetTalOk(tValiditet& Vali, double& V);
    // The number in the row's unit.
    bool GetTalTilTabelOk(tValiditet& Vali, double& V);

    // ---- Small operations ----
    QString GetVarInfo() const { return GetNavn() + FParList; }
    QString GetName() const { return GetNavn(); }
    bool EditOk(tb_Felter FeltNr) const;
    bool IsEmpty() const { return TeksterTomme() && FValpk->GetVali() == va_tom; }
    // Adds (or subtracts) the step size of FStep to the stored SI value.
    void StepValue(bool up);

private:
    // The program variable of the row's name that refers to this row, or nil.
    top_datt* KLHenviserHertil(const QString& navn) const;
    // No other row or column holds navn (which a program variable is giving up to this row).
    bool NavnLedigtVedOvertagelse(const QString& navn) const;
};
