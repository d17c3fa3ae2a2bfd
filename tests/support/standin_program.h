#pragma once

// Small stand-ins for a program variable and a program column, for tests of the hand-over of
// names between the tables and the programs: each keeps a value of its own or refers to a table
// object, and then shows that object's name (as the document's lookups expect).

#include "datamodel/datobj.h"
#include "datamodel/programlink.h"

class tStandInKLVariabel : public top_datt, public tKLVariabelHenvisning {
public:
    explicit tStandInKLVariabel(const QString& navn)
    {
        FSlags = Loekk;
        Fnavn = navn;
    }

    QString GetNavn() const override { return FHenvis != nullptr ? FHenvis->GetNavn() : Fnavn; }
    Word NumParams() const override { return FNumParams; }
    QString EgetNavn() const { return Fnavn; }
    void SetTal(double v) { FValPk.SetVaerdi(v); }

    bool GetHenvisOk(top_datt*& aDatt) const override
    {
        aDatt = FHenvis;
        return FHenvis != nullptr;
    }
    void SetHenvis(top_datt* aDatt) override
    {
        FHenvis = aDatt;
        if (aDatt == nullptr)
            FValPk.SetVali(va_tom);
    }
    bool IsEV() const override { return FEv; }
    void SetEV(bool aEv) override { FEv = aEv; }
    tValiditet EgenVali() const override { return FValPk.GetVali(); }
    bool EgetTalOk(double& V) const override { return FValPk.GetVaerdiOk(V); }
    void SetValiditet(tValiditet aVali) override { FValPk.SetVali(aVali); }
    void SetKLNumParams(Word n) override { FNumParams = n; }

    Word FNumParams = 0;
    bool FEv = false;

private:
    tValPk FValPk;
    top_datt* FHenvis = nullptr;
};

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
