/*
 * Passes each read and write of a column row to the one installed tSjlAdgang and builds the cell
 * order on top of it. With none installed, reads give -1, false or nullptr and writes do nothing,
 * so callers need no test of their own. A sort fetches its keys with SjlNoegle and compares them
 * with SjlNoegleFoer, which goes back to the access only to order two texts.
 */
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
    // Zeroed before the access is tested, so the caller gets a defined value even when none is
    // installed.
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

void SjlPutNoegle(top_datt* S, Word r, const tSjlNoegle& k)
{
    if (gAdgang)
        gAdgang->PutNoegle(S, r, k);
}

void SjlKopierCelle(top_datt* src, top_datt* dst, Word rs, Word rd)
{
    tSjlNoegle k;
    SjlNoegle(src, rs, k);  // anything but a number or a text stays "other"
    SjlPutNoegle(dst, rd, k);
}

bool SjlNoegle(top_datt* S, Word r, tSjlNoegle& k)
{
    k = tSjlNoegle();
    return gAdgang && gAdgang->Noegle(S, r, k);
}

bool SjlNoegleFoer(const tSjlNoegle& a, const tSjlNoegle& b)
{
    const bool sammeArt = a.slags == b.slags && (a.slags != tSjlNoegle::Andet || a.art == b.art);
    if (!sammeArt) {
        if (a.slags == tSjlNoegle::Tal)
            return true;
        if (b.slags == tSjlNoegle::Tal)
            return false;
        // Neither key is a number here and the kinds differ, so a text goes first; two Andet keys
        // with art 1 and 2 give false both ways.
        return a.slags == tSjlNoegle::Tekst;
    }
    switch (a.slags) {
    case tSjlNoegle::Tal:
        return a.tal < b.tal;
    case tSjlNoegle::Tekst:
        return gAdgang && gAdgang->TekstFoer(a.tekst, b.tekst);
    default:
        return true;
    }
}

bool SjlFoer(top_datt* S, Word i, Word j)
{
    tSjlNoegle a;
    tSjlNoegle b;
    return SjlNoegle(S, i, a) && SjlNoegle(S, j, b) && SjlNoegleFoer(a, b);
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
