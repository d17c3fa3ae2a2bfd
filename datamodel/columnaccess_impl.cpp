#include "datamodel/columnaccess_impl.h"

#include "engine/numlib/columnaccess.h"
#include "engine/text/danish.h"
#include "datamodel/programcolumn.h"
#include "datamodel/tablecolumn.h"

#include <algorithm>

namespace {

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
        const Integer last = t != nullptr && t->FEnkSoejll ? Integer(MaxRaekke)
                                                           : std::min<Integer>(S->SidsteNr(), MaxRaekke);
        Integer i = 0;
        while (i <= last && SjlVali(S, Word(i)) == va_tal)
            ++i;
        return i;
    }

    bool TekstOk(top_datt* S, Word r, QString& txt) override
    {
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
        if (Integer(r) > last)
            return;
        const Word antal = Word(last - r + 1);
        if (Top_Soejll* t = TabelSjl(S))
            t->Rydfelter(r, antal);
        else if (Top_LoekkSjl* p = ProgramSjl(S))
            p->Rydfelter(r, antal);
    }

    void KopierCelle(top_datt* src, top_datt* dst, Word rs, Word rd) override
    {
        double v = 0;
        if (VaerdiOk(src, rs, v)) {
            PutTal(dst, rd, v);
            return;
        }
        QString txt;
        const bool tekst = TekstOk(src, rs, txt);
        if (Top_Soejll* t = TabelSjl(dst)) {
            if (tekst)
                t->putText(rd, txt);
            else
                t->putVali(rd, va_na);
        } else if (Top_LoekkSjl* p = ProgramSjl(dst)) {
            if (tekst)
                p->setText(rd, txt);
            else
                p->SetValiditet(rd, va_na);
        }
    }

    bool Foer(top_datt* S, Word i, Word j) override
    {
        if (!ErSoejle(S))
            return false;
        const tValiditet ki = SjlVali(S, i);
        const tValiditet kj = SjlVali(S, j);
        if (ki != kj) {
            // Numbers first, then texts, then everything else.
            if (ki == va_tal)
                return true;
            if (kj == va_tal)
                return false;
            return ki == va_tekst;
        }
        if (ki == va_tal) {
            double vi = 0;
            double vj = 0;
            VaerdiOk(S, i, vi);
            VaerdiOk(S, j, vj);
            return vi < vj;
        }
        if (ki == va_tekst) {
            QString ti;
            QString tj;
            TekstOk(S, i, ti);
            TekstOk(S, j, tj);
            return DanskSammenlign(ti, tj) > 0;  // +1: ti sorts before tj
        }
        return true;
    }

    top_datt* NyTempSjl() override { return new Top_LoekkSjl; }

    void SletTempSjl(top_datt* S) override
    {
        if (ProgramSjl(S) != nullptr)
            SletDataObjekt(S);
    }
};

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
