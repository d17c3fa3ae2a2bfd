#include "engine/numlib/columnaccess.h"

namespace {

tSjlAdgang* gAdgang = nullptr;

} // namespace

tSjlAdgang* SetSjlAdgang(tSjlAdgang* adgang)
{
    tSjlAdgang* old = gAdgang;
    gAdgang = adgang;
    return old;
}

Integer SjlSidsteRaekke(top_datt* S)
{
    return gAdgang ? gAdgang->SidsteRaekke(S) : -1;
}

bool SjlVaerdiOk(top_datt* S, Word r, double& v)
{
    v = 0;
    return gAdgang && gAdgang->VaerdiOk(S, r, v);
}

Integer SjlTalAntal(top_datt* S)
{
    return gAdgang ? gAdgang->TalAntal(S) : -1;
}

bool SjlTekstOk(top_datt* S, Word r, QString& txt)
{
    txt.clear();
    return gAdgang && gAdgang->TekstOk(S, r, txt);
}

void SjlPutTal(top_datt* S, Word r, double v)
{
    if (gAdgang)
        gAdgang->PutTal(S, r, v);
}

void SjlRydFra(top_datt* S, Word r)
{
    if (gAdgang)
        gAdgang->RydFra(S, r);
}

void SjlKopierCelle(top_datt* src, top_datt* dst, Word rs, Word rd)
{
    if (gAdgang)
        gAdgang->KopierCelle(src, dst, rs, rd);
}

bool SjlFoer(top_datt* S, Word i, Word j)
{
    return gAdgang && gAdgang->Foer(S, i, j);
}

top_datt* SjlNyTempSjl()
{
    return gAdgang ? gAdgang->NyTempSjl() : nullptr;
}

void SjlSletTempSjl(top_datt* S)
{
    if (gAdgang && S)
        gAdgang->SletTempSjl(S);
}
