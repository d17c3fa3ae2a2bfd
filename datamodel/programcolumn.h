#pragma once

// Program columns. A Top_LoekkSjl keeps one value package per row for the set-up and loop
// programs: a column named with an index (x[i] := ...), a column local of a user function, or
// the temporary result of a column-function computation. A row without a package is empty.
//
// A program column may instead refer to a table column of the same name. It then shows that
// column's name, reads that column's rows and writes every change through to it; its own rows
// are not used. The reference is held in the package of row 0.
//
// While it refers, the program column is also a child of the table column (edge sam), so that a
// change of a table row reaches what depends on the program column (a program statistic over
// it), and the table column's destruction reaches the program column, which then stops referring
// instead of keeping a reference to freed memory.

#include "engine/basetypes.h"
#include "engine/expr/valpk.h"
#include "engine/numlib/rowlimits.h"
#include "datamodel/datobj.h"
#include "datamodel/programlink.h"

#include <QString>

#include <algorithm>

class Top_Soejll;

class Top_LoekkSjl final : public top_datt, public tKLSoejleHenvisning {
public:
    // Unnamed, with no rows.
    Top_LoekkSjl();
    ~Top_LoekkSjl() override;

    // ---- Fields ----
    tValPkArr FValpkArr;  // the own packages, one per row (row 0 holds a reference)

    // ---- Overrides ----
    // The name of the column referred to, else its own.
    QString GetNavn() const override;
    // Referring: SelvAdresse is the program column itself, any other row the table column's
    // GetVaerdi. Not referring: SelvAdresse and above the program column itself, otherwise the
    // number of the row's package (0 for an absent row; readers ask Goergyldig first).
    double GetVaerdi(Word nr) override;
    // The package of row nr (the table column's when referring): false and V := 0 when absent.
    bool GetVaerdiOk(Word nr, double& V) override;
    // GetVaerdiOk, inline for the own rows of a column that refers to nothing: the evaluator
    // reads the elements through it.
    bool SjlTalOk(Word nr, double& v) override
    {
        if (Henviser()) [[unlikely]]
            return GetVaerdiOk(nr, v);
        const tValPk* p = FValpkArr.GetValPk(nr);
        if (p == nullptr) {
            v = 0;
            return false;
        }
        return p->GetVaerdiOk(v);
    }
    // What a program expression reads of the column passed whole (a row from SelvAdresse on,
    // where its elements are read by index), as Goergyldig and GetVaerdi give it: true with v :=
    // the column itself while the column refers to nothing; false, with nothing done, when it
    // refers (the table column referred to then answers).
    bool SelvOk(double& v) const
    {
        if (Henviser()) [[unlikely]]
            return false;
        v = ObjektTilTal(this);
        return true;
    }
    // Referring: the table column's last row; otherwise the own length minus 1 (-1 when empty).
    Integer SidsteNr() override;
    // Referring: the table column's. Otherwise va_tal above row 16000 (the whole column
    // included) and the row's kind below.
    tValiditet Goergyldig(Word nr) override;
    // Being set up again (the table column dropped its child edges): becomes its child again.
    void Genopstil() override;
    // The table column referred to is going: stop referring (nothing is asked of it any more).
    void FjernForaelder(const top_datt* par) override;
    // Renaming sets the dependants up again; the program statistics over the column stay its
    // children (they are not set up by name, and losing the edge would leave them reading a
    // column that never tells them it goes).
    void SetNewNameOk(const QString& MR, Word& ErrNr) override;
    // Stops referring and gives up its name, so that the dependants bind anew.
    void FoerSlet() override;

    // ---- Rows ----
    bool GetTalok(Word nr, double& V) { return GetVaerdiOk(nr, V); }
    // Referring: the table column's PutTal (stored and announced). Otherwise row nr becomes the
    // number V and the dependants of that row are invalidated (made ready by the next update).
    // Rows above 16000 are not stored.
    void SetVaerdi(Word nr, double V);
    // SetVaerdi of a column that refers to nothing, inline for the statements that write a row
    // at every pass: true when the column does not refer (row nr stored as SetVaerdi stores it,
    // its package made when absent); false, with nothing done, when it refers.
    [[gnu::always_inline]] bool GemEgenRaekke(Word nr, double V)
    {
        if (Henviser()) [[unlikely]]
            return false;
        // A row past the last one (a column written in order) has no package yet: no look-up.
        tValPk* p = nr < FValpkArr.Flen() ? FValpkArr.GetValPk(nr) : nullptr;
        if (p == nullptr && (p = NyEgenPakke(nr)) == nullptr) [[unlikely]]
            return true;  // above row 16000: nothing stored
        p->SetVaerdi(V);
        NoterAendring(nr);
        // Without dependants the invalidation has nothing to do.
        if (BoernLen() != 0)
            Ugyldiggoer(nr);
        return true;
    }
    // Referring: the table column's putVali, only when its row nr may be edited. Otherwise row
    // nr gets the kind aVali.
    void SetValiditet(Word nr, tValiditet aVali);
    // Referring: the table column's putText (stored and announced); otherwise row nr's text.
    void setText(Word nr, const QString& atxt);
    // True with the text when row nr holds one.
    bool GetTxtOk(Word nr, QString& aTxt);
    // The kind of row nr; va_tom for an absent row.
    tValiditet GetVali(Word nr);
    // Referring: the table column's Rydalle (announced). Otherwise every own row goes, with no
    // announcement.
    void RydAlle();
    // Referring: the table column's Rydfelter. Otherwise the own rows nr .. nr + antal - 1 (cut
    // at the end) go, with no announcement.
    void Rydfelter(Word nr, Word antal);
    // No row holds anything but va_tom (through a reference, the table column's rows).
    bool NoValues();

    // ---- The reference (also what the table columns ask, tKLSoejleHenvisning) ----
    bool GetHenvisOk(top_datt*& adatt) const override;
    // Row 0 becomes a reference to aDatt (nil: empty, no reference).
    void SetHenvis(top_datt* aDatt) override;
    tValPkArr* EgneVaerdier() override
    {
        FAltAendret = true;
        return &FValpkArr;
    }
    bool EgneTomme() const override;

    // ---- Telling the dependants (the runner's update after each pass) ----
    // Announces what changed since the last call: each changed row (opdater of the row) while a
    // few rows changed, the whole column (opdater of every row) when more did, when rows went,
    // or when the column refers to a table column; nothing when nothing changed. A loop that
    // adds a row per pass thus costs its dependants one row, not the whole column.
    void OpdaterAendringer();
    // The most rows announced one by one; beyond it the whole column is announced.
    static constexpr Word MaxEnkeltRaekker = 32;

private:
    // Row 0 holds a reference (GetHenvisOk without the object).
    bool Henviser() const
    {
        const tValPk* p = FValpkArr.FoersteValPk();
        return p != nullptr && p->GetVali() == va_henvis;
    }
    top_datt* Henvisning() const
    {
        const tValPk* p = FValpkArr.FoersteValPk();
        top_datt* d = nullptr;
        return p != nullptr && p->GetHenvisOk(d) ? d : nullptr;
    }
    // The table column referred to; nil when not referring or when the object referred to is
    // no table column (it then has no rows).
    Top_Soejll* Soejle() const;
    // The package of row nr: the table column's when referring, else the own one; nil when
    // absent.
    tValPk* Pakke(Word nr);
    // The own package of row nr, made when absent; nil above row 16000.
    tValPk* EgenPakke(Word nr);
    // EgenPakke for a row known to have no package, inline: a column cleared and written again
    // makes one at every pass.
    [[gnu::always_inline]] tValPk* NyEgenPakke(Word nr)
    {
        if (nr > MaxRaekke) [[unlikely]]
            return nullptr;
        auto* p = new tValPk;
        FValpkArr.SetValPk(nr, p);  // within the list's limit, so it takes the package
        return p;
    }
    void BlivBarn();
    void SlipHenvisning();
    // Row nr of the own packages changed.
    void NoterAendring(Word nr)
    {
        FFoersteAendret = std::min(FFoersteAendret, nr);
        FSidsteAendret = std::max(FSidsteAendret, nr);
    }

    // The rows changed since the last OpdaterAendringer: FFoersteAendret .. FSidsteAendret
    // (none while the first lies above the last), or the whole column.
    Word FFoersteAendret = 0xFFFF;
    Word FSidsteAendret = 0;
    bool FAltAendret = false;
};
