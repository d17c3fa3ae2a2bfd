#include "datamodel/varref.h"

namespace {

constexpr const char* kMetodeNavne[topdatTypeAntal] = {
    "ejauto", "minusRNO", "PlusRNO", "enk", "sam", "hel", "ned",
    "op", "ind", "dir", "Hformel", "GFormel", "OpdLoc",
};

}  // namespace

QString MetodeNavn(topdatType m)
{
    const int i = int(m);
    return i < topdatTypeAntal ? QString::fromLatin1(kMetodeNavne[i]) : QString();
}

bool KantLig(const top_datt* aVar, topdatType opmet, Word opdNr, const tVarRef* edge)
{
    return edge != nullptr && edge->Fvar == aVar && edge->Fopdatmetode == opmet && edge->Fnr == opdNr;
}

Word OpdNrTilBarn(Word r, topdatType method, Word n)
{
    switch (method) {
    case topdatType::enk:
    case topdatType::ind:
    case topdatType::Hformel:
        return n;
    case topdatType::sam:
        return n == HeleRaekker ? HeleRaekker : r;
    case topdatType::hel:
        return (n == HeleRaekker || r == n) ? HeleRaekker : IngenOpdat;
    case topdatType::ned:
        return n <= r ? Word(r - n) : IngenOpdat;
    case topdatType::op:
        return Word(r + n);
    case topdatType::dir:
        return r == n ? n : IngenOpdat;
    case topdatType::Gformel:
        return r;
    case topdatType::ejauto:
    case topdatType::minusRNO:
    case topdatType::PlusRNO:
    case topdatType::opdLoc:
        return 0;
    }
    return 0;
}

Word OpdNrTilFar(Word r, topdatType method, Word n)
{
    switch (method) {
    case topdatType::enk:
    case topdatType::ind:
    case topdatType::dir:
        return n;
    case topdatType::sam:
    case topdatType::Gformel:
        return r;
    case topdatType::ned:
        return r < n ? IngenOpdat : Word(r - n);
    case topdatType::op:
        return Word(r + n);
    case topdatType::hel:
    case topdatType::Hformel:
    case topdatType::ejauto:
    case topdatType::minusRNO:
    case topdatType::PlusRNO:
    case topdatType::opdLoc:
        return 0;
    }
    return 0;
}

tVarListe::~tVarListe()
{
    mAntal.reset();
    DeleteAll();
}

void tVarListe::DeleteItem(Word, Pointer item)
{
    auto* edge = static_cast<tVarRef*>(item);
    Tael(edge, -1);
    delete edge;
}

void tVarListe::Tael(const tVarRef* edge, int delta)
{
    if (mAntal == nullptr || edge == nullptr)
        return;
    auto it = mAntal->find(edge->Fvar);
    if (delta > 0) {
        if (it == mAntal->end())
            mAntal->emplace(edge->Fvar, Word(1));
        else
            ++it->second;
    } else if (it != mAntal->end() && --it->second == 0) {
        mAntal->erase(it);
    }
}

bool tVarListe::Fravaerende(const top_datt* aVar) const
{
    return mAntal != nullptr && mAntal->find(aVar) == mAntal->end();
}

bool tVarListe::SetVRef(Word index, tVarRef* item)
{
    tVarRef* old = GetVRef(index);
    if (!SetDatP(index, item))
        return false;
    Tael(old, -1);
    Tael(item, +1);
    if (mAntal == nullptr && Flen() >= IndeksFra) {
        mAntal = std::make_unique<std::unordered_map<const top_datt*, Word>>();
        for (Word i = 0; i < Flen(); ++i)
            Tael(GetVRef(i), +1);
    }
    return true;
}

bool tVarListe::Add(top_datt* aVar, topdatType opmet, Word opdNr)
{
    if (Flen() >= MaxEntries())
        return false;
    auto* edge = new tVarRef(aVar, opmet, opdNr);
    if (!SetVRef(Flen(), edge)) {
        delete edge;
        return false;
    }
    return true;
}

bool tVarListe::FindOrCreate(top_datt* aVar, topdatType opmet, Word opdNr, Word& nr)
{
    const Word n = Flen();
    for (Word i = 0; i < n && !Fravaerende(aVar); ++i) {
        if (KantLig(aVar, opmet, opdNr, GetVRef(i))) {
            nr = i;
            return true;
        }
    }
    if (!Add(aVar, opmet, opdNr))
        return false;
    nr = n;
    return true;
}

void tVarListe::RemoveNr(Word i)
{
    if (i < Flen())
        RemoveSpace(i, 1);
}

int tVarListe::SidsteAf(const top_datt* aVar) const
{
    if (Fravaerende(aVar))
        return -1;
    for (int i = int(Flen()) - 1; i >= 0; --i) {
        const tVarRef* edge = GetVRef(Word(i));
        if (edge != nullptr && edge->Fvar == aVar)
            return i;
    }
    return -1;
}

void tVarListe::Remove(const top_datt* aVar)
{
    const int i = SidsteAf(aVar);
    if (i >= 0)
        RemoveNr(Word(i));
}
