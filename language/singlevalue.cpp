// The singlevalue statement and its parser.

#include "language/singlevalue.h"

#include "datamodel/documentservices.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/klokke.h"
#include "language/runstate.h"

#include <memory>

namespace {

// v stands for a value-table row defined by an expression.
bool RaekkeMedFormel(top_Loekk* v)
{
    top_datt* ref = nullptr;
    if (!v->GetHenvisOk(ref) || ref->FSlags != enkell)
        return false;
    const QString* formel = ref->FormelTekst();
    return formel != nullptr && !formel->isEmpty();
}

// A program variable may be a single value when it stands for a value-table row, is one
// already, or holds nothing yet.
bool KanVaereEnkeltvaerdi(top_Loekk* v)
{
    top_datt* ref = nullptr;
    return (v->GetHenvisOk(ref) && ref->FSlags == enkell) || v->IsEV() || v->GetVali() == va_tom;
}

}  // namespace

bool tsinglevalue::Arbejd()
{
    // With a run error pending the chain ends here.
    if (KLFejl)
        return false;
    if (Fvar == nullptr || Fudtryk == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    if (!KLUdregnOk(Fudtryk))
        return true;
    const double v = KLStak->Pop();
    if (RaekkeMedFormel(Fvar))
        SetKLFejl(va_cirkel);  // the row computes its value itself
    else
        Fvar->SetVaerdi(v);
    return true;
}

bool top_Klokke::ParseSinglevalue(std::unique_ptr<tStatement>& stm)
{
    const Word lnr = FSymLnr;
    Nysym();
    if (!IsSpec(ts_LP)) {
        ParserFejl(kle_lp);
        return false;
    }
    NySymX();
    QString navn;
    const tSymSted navnSted = SymSted();
    if (!GetIdentOk(navn))
        return false;
    NySymX();
    if (FsymTyp != sym_ListSep) {
        ParserFejl(kle_param);
        return false;
    }
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    if (!ParseUdtrykOk(e))
        return false;
    if (!IsSpec(ts_RP))
        return Afvist(kle_rp);
    NySymX();

    top_Loekk* v = FindKL(navn);
    if (v != nullptr && !KanVaereEnkeltvaerdi(v)) {
        v = nullptr;
    } else if (v == nullptr) {
        top_datt* raekke = nullptr;
        if (Dokument != nullptr && Dokument->FindEv(navn, raekke))
            AddKLHenvis(raekke, v);
        else
            AddKlok(navn, v);
    }
    if (v == nullptr) {
        // Found past ")": the name is at fault.
        ParserFejlOm(kle_EV, navnSted);
        return false;
    }
    v->SetEV(true);
    stm = std::make_unique<tsinglevalue>(lnr, v, std::move(e));
    return true;
}
