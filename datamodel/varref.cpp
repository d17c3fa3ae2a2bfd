#include "datamodel/varref.h"

#include <algorithm>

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

tVarListe::~tVarListe()
{
    if (mData != mIndbygget)
        delete[] mData;
}

void tVarListe::Tael(const top_datt* obj, int delta)
{
    if (mAntal == nullptr)
        return;
    auto it = mAntal->find(obj);
    if (delta > 0) {
        if (it == mAntal->end())
            mAntal->emplace(obj, Word(1));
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

bool tVarListe::Voks()
{
    if (mCap >= MaxKanter)
        return false;
    const Word cap = Word(std::min<unsigned>(unsigned(mCap) * 2, MaxKanter));
    auto* data = new tVarRef[cap];
    std::copy(mData, mData + mLen, data);
    if (mData != mIndbygget)
        delete[] mData;
    mData = data;
    mCap = cap;
    return true;
}

bool tVarListe::SetVRef(Word index, const tVarRef& edge)
{
    if (index < mLen) {
        Tael(mData[index].Fvar, -1);
        mData[index] = edge;
        Tael(edge.Fvar, +1);
        return true;
    }
    if (index != mLen || (mLen == mCap && !Voks()))
        return false;
    mData[mLen++] = edge;
    Tael(edge.Fvar, +1);
    if (mAntal == nullptr && mLen >= IndeksFra) {
        mAntal = std::make_unique<std::unordered_map<const top_datt*, Word>>();
        for (Word i = 0; i < mLen; ++i)
            Tael(mData[i].Fvar, +1);
    }
    return true;
}

bool tVarListe::Add(top_datt* aVar, topdatType opmet, Word opdNr)
{
    return SetVRef(Flen(), tVarRef(aVar, opmet, opdNr));
}

bool tVarListe::FindOrCreate(top_datt* aVar, topdatType opmet, Word opdNr, Word& nr)
{
    if (!Fravaerende(aVar)) {
        for (Word i = 0; i < mLen; ++i) {
            if (KantLig(aVar, opmet, opdNr, &mData[i])) {
                nr = i;
                return true;
            }
        }
    }
    const Word n = mLen;
    if (!Add(aVar, opmet, opdNr))
        return false;
    nr = n;
    return true;
}

void tVarListe::RemoveNr(Word i)
{
    if (i >= mLen)
        return;
    Tael(mData[i].Fvar, -1);
    std::copy(mData + i + 1, mData + mLen, mData + i);
    --mLen;
}

int tVarListe::SidsteAf(const top_datt* aVar) const
{
    if (Fravaerende(aVar))
        return -1;
    for (int i = int(mLen) - 1; i >= 0; --i)
        if (mData[i].Fvar == aVar)
            return i;
    return -1;
}

void tVarListe::Remove(const top_datt* aVar)
{
    const int i = SidsteAf(aVar);
    if (i >= 0)
        RemoveNr(Word(i));
}

void tVarListe::Byt(tVarListe& other)
{
    tVarRef* mineHeap = mData != mIndbygget ? mData : nullptr;
    tVarRef* andresHeap = other.mData != other.mIndbygget ? other.mData : nullptr;
    std::swap_ranges(mIndbygget, mIndbygget + Indbygget, other.mIndbygget);
    std::swap(mLen, other.mLen);
    std::swap(mCap, other.mCap);
    std::swap(mAntal, other.mAntal);
    mData = andresHeap != nullptr ? andresHeap : mIndbygget;
    other.mData = mineHeap != nullptr ? mineHeap : other.mIndbygget;
}
