#pragma once

// Formulas: computed data objects whose value comes from an expression text. top_formell is the
// formula base of value-table rows, columns, curves and dialog fields. Installing a text compiles
// it; the compiler asks the formula for every name (IdHandle), and the formula binds the name to
// a data object, making one pair of dependency edges per reference (the rules of
// BestemOpdatering). A name not defined yet binds to a placeholder, which the later definition
// takes over. Dropping the parent edges deletes the objects that only the formula needed.
//
// Frame of a formula: slot k holds parameter k for k below FNumParams, and slot FNumParams + i
// the value of the parent at position i of the parent list. The operand that name binding hands
// the compiler is that slot number.

#include "engine/expr/identifier.h"
#include "datamodel/datobj.h"

#include <QString>

class top_formell : public Top_Beregnn {
public:
    top_formell();
    ~top_formell() override;

    // ---- Fields ----
    QString FUdtryk;    // the installed expression text; empty when there is none
    Word FFejlpos = 0;  // position of the last compile error, 0 when there is none
    QString FParList;   // the parameter names of a function, "(x,y)", or empty
    Word FFejlNr = 0;   // the compile error number of the last installation, 0 when none

    // Installs its own text again (guarded against re-entry).
    void Genopstil() override;
    const QString* FormelTekst() const override { return &FUdtryk; }
    // The formula goes (SletFormel), then the computed object.
    void FoerSlet() override;

    // ---- New virtual operations ----
    // Setter of Udtryk: with recalculation stopped, drop the parent edges and install text.
    // Afterwards FFejlNr (and the compile error word) hold the error, FFejlpos its position.
    virtual void SetUdtryk(const QString& text);
    // A parameter or local name of this formula: nr := its frame slot.
    virtual bool FindLocalNameOk(const QString& aName, Word& nr);
    // The edge pair and operand for a reference to aVar in the form indir (the rules of plain
    // formulas; rows, columns and per-row formulas have their own). err 0 when accepted.
    virtual void BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k,
                                  topdatType& BarnOpd, topdatType& FarOpd, Word& BarnNr,
                                  Word& FarNr);

    // ---- Operations ----
    // The compiler's name call-back, bound to this formula (see the compiler's tIdentifier).
    Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k, top_datt*& avar);
    // The call-back object handed to the compiler.
    tIdentifier& Kalder() { return FKalder; }
    // An ordinary edge onto a function that has no formula yet, so that its first formula
    // sets this formula up again.
    void VentPaaFunktion(top_datt* funktion);

    // With recalculation stopped: the code, the parent edges and the text go.
    void SletFormel();
    const QString& Udtryk() const { return FUdtryk; }
    Word FejlNr() const { return FFejlNr; }
    // True when MR is the installed text and that text compiled: typing it again changes
    // nothing. A text that failed is compiled again even when typed back unchanged.
    bool UdtrykUaendret(const QString& MR) const;
    // Sets the parameter list of a function; when it changes, the dependants are set up again,
    // so that their calls are compiled against the new frame.
    void SetParListe(const QString& parList, Word count);

protected:
    // The column-argument rule of a statistic: the column named at place j of the list.
    bool BindSoejleArgument(const QString& liste, Word j, top_datt*& sjl, Word& Err);

private:
    class tFormelKald : public tIdentifier, public tDIdHandle {
    public:
        explicit tFormelKald(top_formell* f) : mF(f) {}
        Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                      tDataObjekt*& avar) override;
        tDIdHandle* SoegeDiffHandle() override { return this; }
        // The derivative call-back of search forms in the formula's own expression: the frame
        // slot of the derivative of the parent in slot ayvarnr.
        Word DIdHandle(Word ayvarnr, Word& Err) override;

    private:
        top_formell* mF;
    };

    // Binds a free name (or one held by a placeholder) as the placeholder, or as a text
    // constant for a name or text argument.
    bool BindFrit(const QString& aName, tIndirection Indir, Integer k, top_datt* found,
                  top_datt*& avar, Word& Err);
    // A placeholder for navn with this formula as child.
    top_datt* Pladsholder(const QString& navn, Word& Err);

    tFormelKald FKalder{this};
};

// The installation proper: compile text with the formula's call-back and install the result
// (used by SetUdtryk and by the column formula).
void InstallerFormel(top_formell* formula, const QString& text);

// Replaces the commas of s by points; true when anything changed.
bool KommaTilPunkt(QString& s);
// Reads a number typed into a table cell: the text is evaluated as an expression (so it may name
// quantities), and when it does not compile, once more with its commas read as decimal points.
// True with V when the result is a number. The compile error word is left as it was.
bool TekstTilTalOk(const QString& s, double& V);
