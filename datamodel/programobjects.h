#pragma once

// Program variables and program statistics: the data objects in which the set-up and loop
// programs keep single values, in the same dependency graph as the tables, so that a table or a
// graph that names a program variable is recalculated when the program changes it.
//
// top_Loekk is a program variable; top_LimLoekk one limited to a closed range. A program variable
// may refer to a table object of its name (a value-table row or a derivative): it then shows that
// object's name, reads its value from it and writes assignments through to it. While it refers it
// is also a child of that object (edge enk, 0), so that the object's destruction reaches it (it
// then stops referring) and a derivative it refers to is kept while it does.
//
// top_KLKumuu is a column statistic written in a program (mean(S), slope(x, y), ...). It computes
// through a statistic object of the tables (top_Kumuu, top_SingleStat, top_DoubleStat) over its
// program columns. A column parameter of a function is bound to the column passed to it each time
// the expression runs (Getsoejle), and the statistic object is made anew when the columns change,
// so every call computes over the columns it was given.

#include "engine/basetypes.h"
#include "engine/expr/stackarr.h"
#include "engine/expr/valpk.h"
#include "datamodel/datobj.h"
#include "datamodel/namelists.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programlink.h"

#include <QString>

#include <cstddef>

class top_Funkk;
class top_Kumuu;

class top_Loekk : public top_datt, public tKLVariabelHenvisning {
public:
    // Unnamed (Create0) or named (Create): kind va_tom, no parameters, not single-valued.
    top_Loekk();
    explicit top_Loekk(const QString& EtNavn);
    ~top_Loekk() override;

    // ---- Fields ----
    tValPk FValPk;         // a number, a text, a reference or only a kind
    Word FNumParams = 0;   // the parameter count of the row or derivative referred to
    bool Fev = false;      // stands for (or may be taken over by) a value-table row
    // Has referred to a function row, so a program expression may have been compiled to call it.
    // Such a call reads a row 1 .. 65532 and takes the value for an object; should the reference
    // go before the expression is compiled again, the variable must still give an object there
    // (itself, whose CallFunc then reports no number), never a number taken for one.
    bool FKaldbar = false;

    // ---- Overrides ----
    // The name of the object referred to, else its own.
    QString GetNavn() const override;
    // SelvAdresse: the variable itself (also when it refers). Any other row: the referred
    // object's GetVaerdi(nr) (a function row gives itself there, so a call reaches the function
    // through it), or the stored number (meaningful only while the kind is va_tal), so a column
    // that reads the variable row by row gets its number in every row. A variable that once
    // stood for a function row and no longer refers gives itself at the rows a call reads
    // (see FKaldbar).
    double GetVaerdi(Word nr) override;
    // Referring: the referred object's; otherwise the kind of FValPk, except that a text is
    // valid at SelvAdresse (the variable passed whole, to a text parameter).
    tValiditet Goergyldig(Word nr) override;
    // True with the number when the value kind is a number.
    bool LoekkTalOk(double& v) override;
    // Called as a function: the function row or derivative it refers to is called; anything
    // else gives status 14 (no number), never a call of a value taken for an object.
    void CallFunc(tStackArr& CallStack, Integer& Err) override;
    Word NumParams() const override { return FNumParams; }
    // Being set up again (the object referred to dropped its child edges): its child again.
    void Genopstil() override;
    // The object referred to is going: stop referring, with no value of its own.
    void FjernForaelder(const top_datt* par) override;
    // Stops referring and gives up its name, so that the dependants bind anew.
    void FoerSlet() override;

    // ---- Values ----
    // Not referring: the number V. Referring to a value-table row: the row's PutTal (stored in
    // SI units and announced). Referring to anything else: nothing. The variable does not
    // announce its own change; the assignment does.
    virtual void SetVaerdi(double V);
    // SetVaerdi, without the virtual call for a plain variable that refers to nothing (the
    // store the statements make most).
    void GemVaerdi(double V)
    {
        if (!GemEnkelt(V))
            SetVaerdi(V);
    }
    // GemVaerdi's own case: a plain variable that refers to nothing takes V into its value
    // package (true); false for any other, with nothing done.
    bool GemEnkelt(double V)
    {
        if (FSlags != Loekk)
            return false;
        const tValiditet k = FValPk.GetVali();
        if (k == va_tal) [[likely]] {
            FValPk.SetVaerdi(V);  // a number replaced: the package's own checks drop out here
            return true;
        }
        if (k == va_henvis)
            return false;
        FValPk.SetVaerdi(V);
        return true;
    }
    // GetVaerdi(0), without the virtual call for a variable that refers to nothing.
    double Vaerdi0()
    {
        return FValPk.GetVali() != va_henvis ? FValPk.GetVaerdi() : GetVaerdi(0);
    }
    // Not referring: the kind. Referring to a value-table row: the row's putVali(0, aVali).
    void SetValiditet(tValiditet aVali) override;
    // Referring: the referred object's kind of row 0; otherwise the kind of FValPk.
    tValiditet GetVali();

    // ---- The reference (also what the value-table rows ask, tKLVariabelHenvisning) ----
    bool GetHenvisOk(top_datt*& adatt) const override;
    // Refer to aDatt; a row or derivative gives its parameter count. Nil: no reference, kind
    // va_tom and no parameters.
    void SetHenvis(top_datt* aDatt) override;
    void SetEV(bool aEv) override { Fev = aEv; }
    bool IsEV() const override { return Fev; }
    tValiditet EgenVali() const override;
    bool EgetTalOk(double& V) const override;
    void SetKLNumParams(Word n) override { FNumParams = n; }

    // ---- What a program expression reads ----
    // Goergyldig(nr) and, when that gives va_tal, v := GetVaerdi(nr), in one step. A variable
    // that does not refer answers here, without a virtual call; one that refers asks the object
    // referred to, as Goergyldig and GetVaerdi do.
    tValiditet LaesVaerdi(Word nr, double& v)
    {
        if (FValPk.GetVali() == va_henvis)
            return LaesGennemHenvisning(nr, v);
        const tValiditet k = EgenGyldighed(nr);
        if (k == va_tal)
            v = ErSelvRaekke(nr) ? ObjektTilTal(this) : FValPk.GetVaerdi();
        return k;
    }
    // The numbers of the program variables vars[0 .. n) into ramme, each as LaesVaerdi(0) gives
    // it while the variable holds a number of its own; false at the first that holds none (a
    // text, a reference, no value, an error kind). Inline: the statements' direct path reads
    // the variables of their expressions through it.
    static bool EgneTalOk(top_Loekk* const* vars, std::size_t n, double* ramme)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (!vars[i]->EgetTalOk0(ramme[i]))
                return false;
        return true;
    }
    // One variable of EgneTalOk: true with v := its number of its own, else false with nothing
    // done.
    bool EgetTalOk0(double& v) const
    {
        if (FValPk.GetVali() != va_tal)
            return false;
        v = FValPk.GetVaerdi();
        return true;
    }

private:
    // The rows at which a variable that does not refer gives itself (see GetVaerdi).
    bool ErSelvRaekke(Word nr) const { return nr == SelvAdresse || (FKaldbar && nr != 0); }
    // Goergyldig of a variable that does not refer.
    tValiditet EgenGyldighed(Word nr) const
    {
        // Passed whole to a text parameter, a text is the value wanted.
        if (nr == SelvAdresse && FValPk.GetVali() == va_tekst)
            return va_tal;
        return FValPk.GetVali();
    }
    tValiditet LaesGennemHenvisning(Word nr, double& v);
    // The object referred to; nil when the variable holds no reference.
    top_datt* Henvisning() const
    {
        top_datt* d = nullptr;
        return FValPk.GetVali() == va_henvis && GetHenvisOk(d) ? d : nullptr;
    }
    void BlivBarn();
    void SlipHenvisning();
};

class top_LimLoekk : public top_Loekk {
public:
    // Create0: unnamed, range [smallest positive double, 1.7e308], so that zero and negative
    // numbers are outside until SetRange is called.
    top_LimLoekk();
    top_LimLoekk(const QString& Navn, double amin, double amax);

    double Fmin;
    double Fmax;

    // Inside [Fmin, Fmax]: stored; outside: only the kind va_outRange (the variable has no
    // value until a number inside the range is stored).
    void SetVaerdi(double V) override;
    void SetRange(double amin, double amax)
    {
        Fmin = amin;
        Fmax = amax;
    }
    // The last value stored lay inside the range (the kind is va_tal).
    bool TestRange() { return GetVali() == va_tal; }
};

class top_KLKumuu : public top_datt {
public:
    // aId: the statistic id (0 .. 6, 10 .. 13, 20 .. 24); stored as its class (ColfKlasse).
    explicit top_KLKumuu(Word aId);
    ~top_KLKumuu() override;

    // ---- Fields (the registry fills the columns, local numbers and owner) ----
    top_datt* FSjl1 = nullptr;  // first column; nil when it is a column parameter
    top_datt* FSjl2 = nullptr;  // second column; nil when absent or a column parameter
    Word Fid;                   // 0 .. 6, 7 the one-column set, 8 the two-column set
    Word Fnr1 = 0;              // local number of the column parameter used as first column
    Word Fnr2 = 0;              // ... as second column
    top_Kumuu* Fkum = nullptr;  // the statistic object computing the value; owned
    top_Funkk* FKLFar = nullptr;  // the function or procedure it was written in; nil at program level

    // ---- Overrides ----
    // The statistic object is made from the columns now bound when there is none or its
    // columns differ; then it computes, and its validity is the result. va_na for an id without
    // a statistic object or when a column is missing. Readers ask this before every GetVaerdi.
    tValiditet Goergyldig(Word nr) override;
    // The statistic picked by nr (the id carried by the reader's edge), as last computed; 0 when
    // there is no statistic object.
    double GetVaerdi(Word nr) override;
    // Being set up again (a column dropped its child edges): a child of its columns again.
    void Genopstil() override;
    // A column it names is going: the statistic has no value from now on.
    void FoerSlet() override;
    void FjernForaelder(const top_datt* par) override;

    // ---- Operations ----
    // The column passed to the column parameter with local number nr: read from local nr by
    // the programs' local-slot rule (program-level locals from the locals stack, the others
    // from frame base Localptr of aStak) and bound to the operand that parameter stands for.
    // Anything but a table or program column leaves that operand without a column.
    void Getsoejle(tStackArr& aStak, Word Localptr, Word nr);
    // This is the statistic ColfId over (Sjl1, nr1, Sjl2, nr2) written in aFar. The columns
    // match in order, or swapped for the statistics that do not depend on the order (number2,
    // sumofprod, regcoeff).
    bool Passer(const top_Funkk* aFar, const top_datt* Sjl1, const top_datt* Sjl2, Word nr1, Word nr2,
                Word ColfId) const;
    // The statistic takes two columns.
    bool ToSoejler() const { return Fid == 5 || Fid == 6 || Fid == 8; }
    // Becomes a child of the columns it names (FSjl1, FSjl2), so that their destruction
    // reaches it. The registry's list calls it once the columns are filled in.
    void BlivBarn();

private:
    top_datt* SoejleA() const { return FSjl1 != nullptr ? FSjl1 : FBundet1; }
    top_datt* SoejleB() const;
    void SletKum();
    void SlipSoejler();

    top_datt* FBundet1 = nullptr;  // columns passed to column parameters by the latest call
    top_datt* FBundet2 = nullptr;
    bool FSoejleVaek = false;      // a column it names has gone
};

// The program runner's statistics. FindColf tells statistics apart by their owner and matches a
// swapped pair of columns only for the statistics that do not depend on the order; AddOne makes
// the new statistic a child of its columns. Both hide the list template's own.
class tKLColfList : public tKLColfListe<top_KLKumuu, top_Funkk, Top_LoekkSjl> {
public:
    top_KLKumuu* FindColf(const top_Funkk* aFar, const Top_LoekkSjl* Sjl1, const Top_LoekkSjl* Sjl2,
                          Word nr1, Word nr2, Word ColfId) const;
    void AddOne(Word ColfId, top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1, Word nr2,
                top_KLKumuu*& Kum);
};
