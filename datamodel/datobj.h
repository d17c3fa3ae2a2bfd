#pragma once

// The data objects of the recalculation: every named thing of a document that has a value or
// takes part in recalculation derives from top_datt (name, kind, child edges, the update
// protocol); a computed object derives from Top_Beregnn (parent edges, compiled code, a value
// package). Placeholders for names not yet defined (Top_ukendtt) and local names of formulas
// (Top_Locall) are small classes of their own.
//
// Recalculation is pull-after-push. A change is announced with opdater(nr): the object
// invalidates itself and, along its child edges, everything that depends on it (Ugyldiggoer),
// then makes itself and its dependants ready again (Goerfaerdig), which first pulls the values of
// the parents (Goergyldig) and then runs the object's code (UdregnFormel). Every step is
// addressed to a row nr; objects with one value ignore it, 65535 addresses every row.
//
// Deleting: a data object is deleted only through SletDataObjekt, which runs the "before
// destroy" phase FoerSlet (renaming to empty, setting the dependants up again, dropping edges:
// work that needs the subclasses' overrides) and then deletes. The destructors themselves only
// free memory and withdraw the object from every queue and list that could still point at it.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/stackarr.h"
#include "engine/expr/valpk.h"
#include "datamodel/varref.h"

#include <QString>

#include <cstddef>

class Top_Beregnn;

// The kind's name in the diagnostic listings ("Datt", "Ukendtt", ..., "Løkke", ...).
QString SlagsNavn(tObjSlags s);

// Value kind of an evaluator status or arithmetic error code: 0 va_tal; 1, 2, 4, 5, 12
// va_overflow; 3, 6, 7, 8, 10, 11, 13 va_outRange; 9, every code above 13 (and below 0)
// va_ukendt.
tValiditet FejlKodeTilVali(Integer code);

// worst := v when v is worse. The only way kinds combine.
inline void MaxVali(Byte& worst, Byte v)
{
    if (v > worst)
        worst = v;
}

// What a validity check reports to the dependant that asked, once the worst kind among the
// parents (and the computation) is known: a number, an error (va_na), a circle that started
// here (va_cirkel, unless the package was made valid on the way round) or waiting.
inline tValiditet GyldigSvar(Byte worst, bool pakkeGyldig)
{
    if (worst == va_tal)
        return va_tal;
    if (worst < va_cirkel)
        return va_na;
    if (worst == va_cirkel)
        return pakkeGyldig ? va_na : va_cirkel;
    return va_vent;
}

// dst takes src's kind and flags and, for a number, a text or a reference, its value (a text is
// copied, so either package can change independently).
void KopierValPk(const tValPk& src, tValPk& dst);
// Row by row: dst gets a copy of each package of src (created when missing) and loses the rows
// src has not. Nothing unless both exist.
void KopierValPkArr(const tValPkArr* src, tValPkArr* dst);

// The one place that deletes a data object: the first phase, then the destructor.
void SletDataObjekt(top_datt* obj);

class top_datt : public tDataObjekt {
public:
    top_datt();
    ~top_datt() override;

    // Data objects come from the data-object pool (engine/expr/objektpulje.h), so that objects made one
    // after another lie one after another.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n);

    // ---- Fields ----
    // Laid out for the walks of recalculation, which visit thousands of objects one after
    // another and read a few fields of each: the first 64 bytes hold the kind, the flags and the
    // head of the child list, the next 64 the child edges themselves and (in a computed object)
    // the value package with its flags, so invalidating an object touches two cache lines.
    QString Fnavn;                   // the name; empty for unnamed objects
    // Child edges: the objects that depend on this one; nil until the first child is added. It
    // points at the object's own list: never allocate or delete it (TestOrAddChild, TagBoern).
    tVarListe* FBoern = nullptr;
    tObjSlags FSlags = datt;         // the kind
    bool FGenopstiller = false;      // set while the object sets itself up again
    bool FOtest = false;             // visit mark of the cycle search
    bool FSletter = false;           // being deleted: its changes are not queued
    // Queued updates that name this object, not yet run (kept by the update queues, so that an
    // object in none of them is withdrawn without a search).
    mutable Integer FIKoe = 0;

private:
    tVarListe FEgneBoern;  // the list FBoern points at
    bool FFoerSletKoert = false;

public:
    tObjSlags GetSlags() const override { return FSlags; }

    // ---- Virtual operations ----
    // Setter of Navn: SetNewNameOk, ignoring the error number.
    virtual void SetNavn(const QString& MR);
    virtual QString GetNavn() const { return Fnavn; }
    // Diagnostic listing of the object; shows its child edges.
    virtual void Debug_Vis();
    // Delete the derivative objects; nothing here.
    virtual void SletDBoern() {}
    // Rename. ErrNr 16 for a text that is neither an identifier nor empty, or for a name held by
    // another object that is not a placeholder; a placeholder of the name hands its dependants
    // over. The dependants are set up again so that they bind to the new name.
    virtual void SetNewNameOk(const QString& MR, Word& ErrNr);
    // Set the object up again (recompile and rebind); nothing here.
    virtual void Genopstil() {}
    // The object to set up again when this one has to be.
    virtual top_datt* TilGenopstil() { return this; }
    // Row SelvAdresse: the object itself as a reference; any other row 1.0.
    virtual double GetVaerdi(Word nr);
    virtual bool GetVaerdiOk(Word nr, double& V);
    virtual Integer SidsteNr() { return 0; }
    // Invalidate / make ready: here passed on to the children.
    virtual void Ugyldiggoer(Word nr);
    virtual void Goerfaerdig(Word nr);
    // Make valid; va_na here.
    virtual tValiditet Goergyldig(Word nr) { return va_na; }
    void CallFunc(tStackArr& CallStack, Integer& Err) override {}

    // ---- What the binding rules ask of the object named ----
    // The number of parameters a reference to this object takes (value rows and derivatives:
    // FNumParams; program variables and functions override).
    virtual Word NumParams() const { return 0; }
    // A program function (true) or procedure (false).
    virtual bool IsFunk() const { return true; }
    // The parameter code the compiler checks a call against: count + 65536 * typed-argument mask.
    virtual Integer DanParamKode() const { return NumParams(); }
    // The object a derivative is made from; nil for everything but derivatives.
    virtual Top_Beregnn* DiffAf() { return nullptr; }
    // A table column with a recursive formula checks again whether it depends on itself.
    virtual void TjekRekursiv() {}
    // Removes one parent edge naming par (the last one); nothing for objects without parents.
    virtual void FjernForaelder(const top_datt* par) {}
    // A column statistic: its class id (ColfKlasse) and its columns; false for anything else.
    virtual bool ColfNoegleOk(top_datt*& far1, top_datt*& far2, Word& id) const { return false; }
    // The expression text of a formula, for the listings; nil for objects without one.
    virtual const QString* FormelTekst() const { return nullptr; }

    // The "before destroy" phase, run once by SletDataObjekt. Overrides do their own part and
    // then call the base's.
    virtual void FoerSlet();

    // ---- The protocol ----
    // Announce a change of row nr (65535: every row): with automatic recalculation on,
    // invalidate, make ready and run the recursive and column-function passes; off, queue it
    // (an object being deleted queues nothing).
    void opdater(Word nr);
    // opdater on every child at the child's row.
    void opdaterBoern(Word nr);

    // True when avar can be reached from this object along child edges.
    bool RekursOk(top_datt* avar);
    // Recursive table columns among the children check themselves again.
    void RekChkTildeBoern();
    // With recalculation stopped: every child is queued to be set up again, the child edges are
    // dropped, and the queued objects are set up (they bind their names anew).
    void GenopstilBoern();
    // MR may become this object's name.
    bool TestNewNameOk(const QString& MR);
    // Rename to the empty text through the virtual SetNavn.
    void Sletnavn() { SetNavn(QString()); }
    // Text of the child listing: sopl, "Børn til " and the name, one line per child edge.
    QString Debug_VisBoern(const QString& sopl) const;
    // The name (or kind name) and an identifying number, for the listings.
    QString DebugNavn() const;

    // ---- Child edges ----
    // Creates the child list on first use; nr := the position of the edge (an equal edge is
    // reused). False when the list is full.
    bool TestOrAddChild(top_datt* aChild, topdatType opmet, Word Opdnr, Word& nr);
    void RemoveaChild(const top_datt* aChild);
    tVarRef* GetChildAt(Word i) const { return FBoern != nullptr ? FBoern->GetVRef(i) : nullptr; }
    Word BoernLen() const { return FBoern != nullptr ? FBoern->Flen() : 0; }
    // The child list, made on first use.
    tVarListe& SikrBoern();
    // Takes every child edge off the object into ud (FBoern becomes nil).
    void TagBoern(tVarListe& ud);

    // The base steps of invalidating and making ready: every child at its row.
    void UgyldiggoerBoern(Word nr);
    void GoerfaerdigBoern(Word nr);

private:
    // f(child, row) for every child edge whose row mapping concerns the child; the list is read
    // again at every step, as f may change it.
    template <class F>
    void ForHvertBarn(Word nr, F f)
    {
        for (Word i = 0; i < BoernLen(); ++i) {
            const tVarRef* e = GetChildAt(i);
            if (e == nullptr || e->Fvar == nullptr)
                continue;
            const Word r = OpdNrTilBarn(nr, e);
            if (r != IngenOpdat)
                f(e->Fvar, r);
        }
    }

    friend void SletDataObjekt(top_datt* obj);
};

// A placeholder for a name used before it is defined. It lives in the document's placeholder
// list, which owns it, while some formula refers to the name: it is made by name binding with its
// first child and freed when the name is defined (its children move to the new object) or when it
// has no children left. Nothing that depends on it is ever computed: Goergyldig is va_na.
class Top_ukendtt : public top_datt {
public:
    Top_ukendtt(const QString& aName, top_datt* aChild);
    ~Top_ukendtt() override;
    // Removes itself from the parent edges of its children; no child is set up again.
    void FoerSlet() override;

private:
    void FjernFraBoern();
};

// A local name of a formula (the running variable of an integral, a parameter of a search form).
class Top_Locall : public top_datt {
public:
    Top_Locall(const QString& aName, top_datt* aChild);
    double GetVaerdi(Word) override { return 1.0; }
    tValiditet Goergyldig(Word) override { return va_tal; }
};

// A computed object: parent edges, compiled code and a value package.
class Top_Beregnn : public top_datt {
public:
    Top_Beregnn();
    ~Top_Beregnn() override;

    // ---- Fields ----
    // The small fields first: they fill the end of the base's fields.
    bool InMyMakeDiff = false;        // a derivative of this object is being built
    bool Ffejl = false;               // the formula has an error
    bool FHarformel = false;          // the object has a formula
    bool FEnkSoejll = false;          // columns and per-row formulas: holds one value
    Word FNumParams = 0;              // parameters when the formula defines a function
    // The one value package, owned. It starts as the object's own embedded package; replace
    // it only through SetValpk.
    tValPk* FValpk = &FEgenPk;

private:
    tValPk FEgenPk;  // the package FValpk holds until SetValpk replaces it (beside the pointer)

public:
    // Parent edges; position i is frame slot FNumParams + i. Nil until the first parent; it
    // points at the object's own list (FindOrCreateParent, TagForaeldre).
    tVarListe* FForaeldre = nullptr;

private:
    tVarListe FEgneForaeldre;  // the list FForaeldre points at

public:
    tCodeArr FCode;                   // the compiled code; empty when there is none
    tVarListe* FDBoern = nullptr;     // derivative objects made from this object's formula

    // ---- Overrides ----
    // After the rename the dependants of the derivatives are set up again.
    void SetNavn(const QString& MR) override;
    // Every derivative's dependants are queued to be set up again and lose their parents; the
    // derivatives are freed and the dependants set up.
    void SletDBoern() override;
    // The number held by GetValPk(nr), whatever its kind.
    double GetVaerdi(Word nr) override;
    void Ugyldiggoer(Word nr) override;
    void Goerfaerdig(Word nr) override;
    // The computed-object step (GoergyldigBeregn). An override that hands a row to this step
    // calls Top_Beregnn::Goergyldig(nr) last and returns its result unchanged; an override that
    // needs to look at the result calls GoergyldigBeregn(nr) instead.
    tValiditet Goergyldig(Word nr) override;
    // Called as a function row from compiled code: FNumParams arguments are on top of
    // CallStack; the parents are pushed after them, the code runs in that frame, and the
    // arguments and parents are replaced by the result.
    void CallFunc(tStackArr& CallStack, Integer& Err) override;
    Word NumParams() const override { return FNumParams; }
    void FjernForaelder(const top_datt* par) override;
    // Derivatives, the name (dependants set up again) and the parent edges go.
    void FoerSlet() override;

    // ---- New virtual operations ----
    // The kind of the package of row nr; va_tom without one.
    virtual tValiditet GetVali(Word nr);
    virtual void putVali(Word nr, tValiditet aVali);
    // Replaces the package (the old one is not freed; ownership of the new one passes in).
    virtual void SetValpk(Word nr, tValPk* aValpk);
    virtual tValPk* GetValPk(Word nr) { return FValpk; }
    // Runs the code for row nr with the parents' values in its frame.
    virtual tValiditet UdregnFormel(Word nr);
    // Display hooks: row nr got its final state; repaint the whole object.
    virtual void VisFrem(Word nr) {}
    virtual void gentegn() {}

    // ---- Derivatives (the derivative objects override these) ----
    // aNyDiff := the derivative by the parameter given in Err on entry, Err := 0; or nil and an
    // error number. Here no derivative can be made: Err := 9.
    virtual void MakeDiff(top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err);
    // Reset a derivative (no code, no edges); nothing here.
    virtual void Nulstil() {}
    void SletDBarn(const top_datt* aChild);
    void GenopstilDBoern();
    void NulstilDBoern();
    void GenopstilDBoernBoern();

    // ---- Hooks of the column-function refresh (table columns override them) ----
    virtual void SjlFBoernUgyl(Word nr) {}
    virtual void SjlFBoernGrFrd(Word nr) {}
    virtual void SletGemSjl() {}
    // The last row before the latest column-function computation; -1 here.
    virtual Integer GemSidste() const { return -1; }

    // ---- Hooks of the graphs (the plotted curve and the graph and axis controllers) ----
    // The last point drawn so far; -1 when none.
    virtual Integer SidstePunkt() const { return -1; }
    virtual void ForlaengGraf(Word nr, double x, double y) {}
    virtual void nulstilgrf() {}
    virtual void AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax,
                         double& ay, bool& xlog, bool& ylog) {}
    virtual void Nyeakser() {}
    virtual void GetExtra(double x1, double y1, double x2, double y2, bool& bx1, bool& by1,
                          bool& bx2, bool& by2) {}

    // ---- Non-virtual operations ----
    // True with the number only when row nr's package exists and holds a number; no
    // evaluation. No package: V := 0.
    bool GetNumOk(Word nr, double& V);
    bool Harformel() const { return FHarformel; }
    QString Debug_VisForaeldre(const QString& sopl) const;

    bool FindOrCreateParent(top_datt* aVar, topdatType Opmet, Word Opdnr, Word& nr);
    // Removes this object's child edge from Parent's child list; the parent edge stays.
    void RemoveFromParent(top_datt* Parent);
    tVarRef* GetParentAt(Word i) const { return FForaeldre != nullptr ? FForaeldre->GetVRef(i) : nullptr; }
    Word ForaelderLen() const { return FForaeldre != nullptr ? FForaeldre->Flen() : 0; }
    Word DboernLen() const { return FDBoern != nullptr ? FDBoern->Flen() : 0; }
    // Takes every parent edge off the object into ud (FForaeldre becomes nil); the parents'
    // child edges stay.
    void TagForaeldre(tVarListe& ud);

    // Drop every parent edge and delete the objects that nothing needs any more (placeholders,
    // locals, text constants, statistics and derivatives without children, owned sub-formulas).
    void SletForaeldre();
    // The same after a compilation that failed with error fejl, except that a call with the
    // wrong number of arguments (error 3) keeps its edges to the functions it calls: the
    // formula waits on them, and a change of a function sets it up again.
    void SletForaeldreEfterFejl(Word fejl);
    // With recalculation stopped: the parent edges and the code go.
    void SletCode();

protected:
    // The computed-object step of Goergyldig, on an explicit stack along the parents.
    tValiditet GoergyldigBeregn(Word nr);

};
