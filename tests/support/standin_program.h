#pragma once

// A small stand-in for a program column, for tests of the hand-over of names between the column
// tables and the programs: it keeps a value of its own or refers to a table column, and then
// shows that column's name (as the document's lookups expect). Program variables are tested
// with the real top_Loekk.

#include "datamodel/datobj.h"
#include "datamodel/programlink.h"

class tStandInKLSoejle : public top_datt, public tKLSoejleHenvisning {
public:
    explicit tStandInKLSoejle(const QString& navn)
    {
        FSlags = LoekkSjl;
        Fnavn = navn;
    }

    QString GetNavn() const override { return FHenvis != nullptr ? FHenvis->GetNavn() : Fnavn; }
    QString EgetNavn() const { return Fnavn; }
    void SetTal(Word r, double v)
    {
        auto* p = new tValPk;
        p->SetVaerdi(v);
        FVaerdier.SetValPk(r, p);
    }
    // Row r of its own, or -1e300 when it holds no number.
    double EgetTal(Word r) const
    {
        double v = 0;
        const tValPk* p = FVaerdier.GetValPk(r);
        return p != nullptr && p->GetVaerdiOk(v) ? v : -1e300;
    }

    bool GetHenvisOk(top_datt*& aDatt) const override
    {
        aDatt = FHenvis;
        return FHenvis != nullptr;
    }
    void SetHenvis(top_datt* aDatt) override { FHenvis = aDatt; }
    tValPkArr* EgneVaerdier() override { return &FVaerdier; }
    bool EgneTomme() const override
    {
        for (Word r = 0; r < FVaerdier.Flen(); ++r)
            if (const tValPk* p = FVaerdier.GetValPk(r); p != nullptr && p->GetVali() != va_tom)
                return false;
        return true;
    }

private:
    tValPkArr FVaerdier;
    top_datt* FHenvis = nullptr;
};
