/*
 * Runs child calls at once while native nesting is shallow and from a waiting list once it is
 * deep. Both kinds of walk share the depth gDybde, but each has its own nesting count and list, so
 * a call is put off only if a walk of its own kind is open to run it. The outermost Kald, or a
 * Fuldfoer call, empties the list in the order the calls came in.
 */
#include "datamodel/protocolwalk.h"

#include "datamodel/datobj.h"

#include <deque>

namespace {

struct tVentendeKald {
    top_datt* obj;
    Word nr;
};

int gDybde = 0;

// One kind of child walk: its nesting and its calls put off for being too deep.
struct tBoernevandring {
    int niveau = 0;
    std::deque<tVentendeKald> venter;
};

tBoernevandring gUgyldig;
tBoernevandring gFaerdig;

void KoerVentende(tBoernevandring& w, void (top_datt::*kald)(Word))
{
    while (!w.venter.empty()) {
        const tVentendeKald k = w.venter.front();
        // Removed before it runs, because the call may add entries to this list or drop some
        // through Glem.
        w.venter.pop_front();
        // Raised so that a Kald made inside this call is not taken for the outermost one: it adds
        // to this list instead of starting to empty it, which would nest again.
        ++w.niveau;
        (k.obj->*kald)(k.nr);
        --w.niveau;
    }
}

void Kald(tBoernevandring& w, top_datt* child, Word r, void (top_datt::*kald)(Word))
{
    // Put off only when an outer walk of this kind is there to run it later.
    if (w.niveau > 0 && gDybde >= MaxProtokolDybde) {
        w.venter.push_back({child, r});
        return;
    }
    ++w.niveau;
    {
        tDybdeNiveau level;
        (child->*kald)(r);
    }
    // The block above has ended, so the waiting calls start at the depth this walk was entered
    // with.
    if (w.niveau == 1)
        KoerVentende(w, kald);
    --w.niveau;
}

void Glem(tBoernevandring& w, const top_datt* obj)
{
    for (auto it = w.venter.begin(); it != w.venter.end();) {
        if (it->obj == obj)
            it = w.venter.erase(it);
        else
            ++it;
    }
}

}  // namespace

int ProtokolDybde()
{
    return gDybde;
}

bool ProtokolForDybt()
{
    return gDybde >= MaxProtokolDybde;
}

tDybdeNiveau::tDybdeNiveau()
{
    ++gDybde;
}

tDybdeNiveau::~tDybdeNiveau()
{
    --gDybde;
}

void KaldUgyldiggoer(top_datt* child, Word r)
{
    Kald(gUgyldig, child, r, &top_datt::Ugyldiggoer);
}

void KaldGoerfaerdig(top_datt* child, Word r)
{
    Kald(gFaerdig, child, r, &top_datt::Goerfaerdig);
}

void FuldfoerUgyldiggoer()
{
    KoerVentende(gUgyldig, &top_datt::Ugyldiggoer);
}

void FuldfoerGoerfaerdig()
{
    KoerVentende(gFaerdig, &top_datt::Goerfaerdig);
}

void GlemVentendeKald(const top_datt* obj)
{
    Glem(gUgyldig, obj);
    Glem(gFaerdig, obj);
}
