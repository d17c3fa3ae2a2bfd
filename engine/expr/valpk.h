#pragma once

// The value package of a data object or of one row of a column: a number, a text or a reference
// to a data object, with its kind (which is also its validity) and the flag bits of the update
// protocol. tValPkArr is a list of packages indexed by row.

#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"
#include "engine/expr/objektpulje.h"

#include <QString>

#include <cstddef>

class top_datt;  // the data object of the recalculation; only referred to here, never used

// The value kinds, in order of growing badness: kinds combine by taking the largest.
enum tValiditet : Byte {
    va_tal = 0,        // a number
    va_tekst = 1,      // a text
    va_henvis = 2,     // a reference to a data object
    va_tom = 3,        // empty
    va_overflow = 4,
    va_outRange = 5,   // index error
    va_id = 6,         // not defined
    va_na = 7,         // without value
    va_ukendt = 8,     // unknown
    va_fejltype = 9,   // type error
    va_cirkel = 10,    // circular definition
    va_vent = 11,      // waiting
};

class tValPk {
public:
    // Flag bits of FOpdFlags.
    static constexpr Byte Gyldig = 1;   // valid
    static constexpr Byte Faerdig = 2;  // done
    static constexpr Byte Opdat = 4;    // an invalidate or make-ready pass runs on the owner
    static constexpr Byte Opdat2 = 8;   // the owner's evaluation runs (met again: circular)
    static constexpr Byte Ctxt = 16;    // text marker of program variables and columns

    // The longest text a package holds, in UTF-16 code units.
    static constexpr int MaxTextLen = 0xFFFF;

    tValPk() = default;  // va_tom, valid and done
    ~tValPk()
    {
        if (FVali == va_tekst)
            DelText();
    }
    tValPk(const tValPk&) = delete;
    tValPk& operator=(const tValPk&) = delete;
    // Packages come from the packages' pool (objektpulje.h): a column's rows made one after
    // another lie packed one after another, and a column made and freed at every computation
    // reuses its blocks without the general heap. Inline: a program that clears a column and
    // writes it again makes and frees a package per row.
    [[gnu::always_inline]] static void* operator new(std::size_t n) { return tObjektPulje::Pakker().HentObjekt(n); }
    [[gnu::always_inline]] static void operator delete(void* p, std::size_t n) { tObjektPulje::Pakker().GivObjekt(p, n); }

    tValiditet GetVali() const { return FVali; }

    // Frees a text; the kind becomes va_tom in every case.
    void DelText();
    // An empty s gives va_tom; otherwise the text, kind va_tekst. A text longer than MaxTextLen
    // is cut to its first MaxTextLen code units (one less when the cut would split a surrogate
    // pair) and the result is false; true when s was stored whole.
    bool SetText(const QString& s);
    // False (s untouched) unless the kind is va_tekst; then s := the text and true.
    bool GetTextOk(QString& s) const;

    void SetVaerdi(double aV)
    {
        if (FVali == va_tekst)
            DelText();
        FV.fd = aV;
        FVali = va_tal;
    }
    // True with the number only when the kind is va_tal.
    bool GetVaerdiOk(double& aV) const
    {
        if (FVali != va_tal)
            return false;
        aV = FV.fd;
        return true;
    }
    // The number the package holds whatever its kind: the last number stored, kept under an
    // error kind recorded after it; 0.0 for a text, a reference or a package never given one.
    double GetVaerdi() const { return FVali == va_tekst || FVali == va_henvis ? 0.0 : FV.fd; }

    // A non-nil object: a reference, kind va_henvis; nil: va_tom.
    void SetHenvis(top_datt* aDatt);
    bool GetHenvisOk(top_datt*& aDatt) const;
    // Only for a reference: hands the referred object to dispose (the data model's own deletion,
    // which the engine cannot do on an object it does not know) and sets the kind va_tom.
    void FreeHenvis(void (*dispose)(top_datt*));

    // Records a kind (an error kind or va_tom); a text is dropped first. A text is given only
    // by SetText and a reference only by SetHenvis, so va_tekst and va_henvis are ignored here
    // unless the package already holds that kind.
    void SetVali(tValiditet avali);

    bool IsGyldig() const { return FOpdFlags & Gyldig; }
    void SetGyldig(bool onoff) { SetFlag(Gyldig, onoff); }
    bool IsFaerfig() const { return FOpdFlags & Faerdig; }
    void SetFaerdig(bool onoff) { SetFlag(Faerdig, onoff); }
    bool IsOpdat() const { return FOpdFlags & Opdat; }
    void SetOpdat(bool onoff) { SetFlag(Opdat, onoff); }
    bool IsOpdat2() const { return FOpdFlags & Opdat2; }
    void Setopdat2(bool onoff) { SetFlag(Opdat2, onoff); }
    bool IsCtxt() const { return FOpdFlags & Ctxt; }
    void SetCTxt(bool onoff) { SetFlag(Ctxt, onoff); }

private:
    void SetFlag(Byte bit, bool onoff)
    {
        FOpdFlags = onoff ? Byte(FOpdFlags | bit) : Byte(FOpdFlags & ~bit);
    }

    // The value: which member is live follows the kind (text for va_tekst, Fdatt for va_henvis,
    // fd for every other kind).
    union tValRec {
        double fd;
        struct {
            Word Flen;         // code units of the text
            char16_t* FpStr;   // exactly Flen code units, no terminator
        } txt;
        top_datt* Fdatt;
    };
    // The kind and flags first: the walks of recalculation read them without the value.
    tValiditet FVali = va_tom;
    Byte FOpdFlags = Gyldig | Faerdig;
    tValRec FV{0.0};
};

// The packages of a column, one per row; 5 index bits per level, so rows 0 to 32767. The list
// owns its packages: deleting a row frees its package.
class tValPkArr : public tDynaList {
public:
    tValPkArr() : tDynaList(5) {}
    ~tValPkArr() override;

    tValPk* GetValPk(Word index) const { return static_cast<tValPk*>(GetDatP(index)); }
    // GetValPk(0), at hand.
    tValPk* FoersteValPk() const { return static_cast<tValPk*>(FoersteP()); }
    // GetValPk(index) where no walk down the tree is needed (tDynaList::VedHaanden): true with p.
    bool ValPkVedHaanden(Word index, const tValPk*& p) const
    {
        Pointer item = nullptr;
        if (!VedHaanden(index, item))
            return false;
        p = static_cast<const tValPk*>(item);
        return true;
    }
    // Stores the package at row i (the package previously there is not freed). False when row i
    // is beyond the list's limit: then the list did not take the package and the caller still
    // owns it.
    [[gnu::always_inline]] bool SetValPk(Word i, tValPk* value) { return SetDatP(i, value); }
    void SletEn(Word nr) { Delete(nr); }
    // SletEn for nr + antal - 1 down to nr, in one walk of the leaves (DeleteRange).
    void SletRaekker(Word nr, Word antal) { DeleteRange(nr, antal); }
    void SletAlle() { DeleteAll(); }

protected:
    void DeleteItem(Word index, Pointer item) override;
    // Each package freed inline, without a call per row.
    void DeleteItems(const Word* indices, const Pointer* items, unsigned n) override;
};
