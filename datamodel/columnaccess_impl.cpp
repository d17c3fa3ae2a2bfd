/*
 * Carries out the engine's column operations on the two column classes, told apart by FSlags. Each
 * method tries S as a table column, then as a program column, and otherwise gives the neutral
 * answer. Row counts follow a reference through VistTabel, while reads and writes of a row go to S
 * itself. Noegle and PutNoegle form a pair that lifts a row out as a key and writes it back, with
 * SjlVali deciding which kind of key it is.
 */
#include "datamodel/columnaccess_impl.h"

#include "engine/numlib/columnaccess.h"
#include "engine/text/danish.h"
#include "datamodel/programcolumn.h"
#include "datamodel/tablecolumn.h"

#include <algorithm>

namespace {

// Nil for nil and for any other kind of object, so the callers can use the result both as the test
// and as the cast pointer.
Top_Soejll* TabelSjl(top_datt* S)
{
    return S != nullptr && S->FSlags == soejll ? static_cast<Top_Soejll*>(S) : nullptr;
}

Top_LoekkSjl* ProgramSjl(top_datt* S)
{
    return S != nullptr && S->FSlags == LoekkSjl ? static_cast<Top_LoekkSjl*>(S) : nullptr;
}

// The table column whose rows S shows: S itself, or the one a program column refers to.
Top_Soejll* VistTabel(top_datt* S)
{
    if (Top_LoekkSjl* p = ProgramSjl(S)) {
        top_datt* h = nullptr;
        return p->GetHenvisOk(h) ? TabelSjl(h) : nullptr;
    }
    return TabelSjl(S);
}

bool ErSoejle(top_datt* S)
{
    return TabelSjl(S) != nullptr || ProgramSjl(S) != nullptr;
}

class tDataSjlAdgang final : public tSjlAdgang {
public:
    Integer SidsteRaekke(top_datt* S) override
    {
        if (Top_Soejll* t = VistTabel(S))
            return t->FEnkSoejll ? -1 : t->SidsteNr();
        Top_LoekkSjl* p = ProgramSjl(S);
        top_datt* h = nullptr;
        // A program column that refers to anything but a table column has no rows.
        return p != nullptr && !p->GetHenvisOk(h) ? p->SidsteNr() : -1;
    }

    bool VaerdiOk(top_datt* S, Word r, double& v) override
    {
        v = 0;
        if (Top_Soejll* t = TabelSjl(S))
            return t->GetVaerdiOk(r, v);
        if (Top_LoekkSjl* p = ProgramSjl(S))
            return p->GetVaerdiOk(r, v);
        return false;
    }

    Integer TalAntal(top_datt* S) override
    {
        if (!ErSoejle(S))
            return -1;
        // A single-value column reads row 0 in every row: its count ends at the row limit.
        const Top_Soejll* t = VistTabel(S);
        // The reference is followed only to find out whether the column is single-valued;
        // otherwise S gives its own last row.
        const Integer last = t != nullptr && t->FEnkSoejll ? Integer(MaxRaekke)
                                                           : std::min<Integer>(S->SidsteNr(), MaxRaekke);
        Integer i = 0;
        // Counting stops at the first row that is not a number: 1, 2, a text, 4 gives 2. A column
        // without rows gives 0, which differs from the -1 for no column.
        while (i <= last && SjlVali(S, Word(i)) == va_tal)
            ++i;
        return i;
    }

    bool TekstOk(top_datt* S, Word r, QString& txt) override
    {
        // Cleared first, so a row that is not found leaves no text from an earlier call.
        txt.clear();
        if (Top_Soejll* t = TabelSjl(S)) {
            const tValPk* p = t->GetValPk(r);
            return p != nullptr && p->GetTextOk(txt);
        }
        if (Top_LoekkSjl* p = ProgramSjl(S))
            return p->GetTxtOk(r, txt);
        return false;
    }

    void PutTal(top_datt* S, Word r, double v) override
    {
        if (Top_Soejll* t = TabelSjl(S))
            t->PutTal(r, v);
        else if (Top_LoekkSjl* p = ProgramSjl(S))
            p->SetVaerdi(r, v);
    }

    void RydFra(top_datt* S, Word r) override
    {
        const Integer last = SidsteRaekke(S);
        // Compared as Integer because last may be -1, which a Word cannot hold. A single-value
        // column reports -1 and is therefore left alone.
        if (Integer(r) > last)
            return;
        // Both ends count: r = 7 with last = 9 clears three rows, 7, 8 and 9.
        const Word antal = Word(last - r + 1);
        if (Top_Soejll* t = TabelSjl(S))
            t->Rydfelter(r, antal);
        else if (Top_LoekkSjl* p = ProgramSjl(S))
            p->Rydfelter(r, antal);
    }

    void PutNoegle(top_datt* S, Word r, const tSjlNoegle& k) override
    {
        // Numbers take the same way as PutTal. A key that is neither number nor text is written as
        // va_na whatever its art says, so an absent row comes back as a row of kind va_na.
        if (k.slags == tSjlNoegle::Tal) {
            PutTal(S, r, k.tal);
        } else if (Top_Soejll* t = TabelSjl(S)) {
            if (k.slags == tSjlNoegle::Tekst)
                t->putText(r, k.tekst);
            else
                t->putVali(r, va_na);
        } else if (Top_LoekkSjl* p = ProgramSjl(S)) {
            if (k.slags == tSjlNoegle::Tekst)
                p->setText(r, k.tekst);
            else
                p->SetValiditet(r, va_na);
        }
    }

    bool Noegle(top_datt* S, Word r, tSjlNoegle& k) override
    {
        if (!ErSoejle(S))
            return false;
        // The kind decides which field of k is filled; the others keep their old content, so slags
        // must be read first. False means no column: an absent row still yields a key, of kind
        // Andet.
        const tValiditet art = SjlVali(S, r);
        if (art == va_tal) {
            k.slags = tSjlNoegle::Tal;
            VaerdiOk(S, r, k.tal);
        } else if (art == va_tekst) {
            k.slags = tSjlNoegle::Tekst;
            TekstOk(S, r, k.tekst);
        } else {
            k.slags = tSjlNoegle::Andet;
            k.art = Byte(art);
        }
        return true;
    }

    bool TekstFoer(const QString& a, const QString& b) override
    {
        // The sign runs opposite to that of strcmp, hence the test for a positive result.
        return DanskSammenlign(a, b) > 0;  // +1: a sorts before b
    }

    // The caller owns the new column and hands it back through SletTempSjl.
    top_datt* NyTempSjl() override { return new Top_LoekkSjl; }

    void SletTempSjl(top_datt* S) override
    {
        // This test keeps table columns and nil out, but lets every program column pass, so only
        // columns from NyTempSjl may be handed in.
        if (ProgramSjl(S) != nullptr)
            SletDataObjekt(S);
    }
};

// Holds no data of its own, so one object can serve nested calls. It has static lifetime because
// the engine keeps only its address.
tDataSjlAdgang gAdgang;

// Installed when the program starts, before any column or document exists: every program that
// has columns links this file (the column formula reads its rows through it).
[[maybe_unused]] const bool gInstalleret = (SetSjlAdgang(&gAdgang), true);

}  // namespace

tValiditet SjlVali(top_datt* S, Word r)
{
    if (Top_Soejll* t = TabelSjl(S))
        return t->GetVali(r);
    if (Top_LoekkSjl* p = ProgramSjl(S))
        return p->GetVali(r);
    return va_tom;
}
