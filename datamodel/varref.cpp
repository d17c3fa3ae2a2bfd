/*
 * Maps changed rows along dependency edges and manages the storage of the edge lists. Additions go
 * through SetVRef, which grows the array by way of Voks and keeps the per-object count in step
 * through Tael. From 16 edges on, that count lets FindOrCreate and SidsteAf skip the scan for an
 * object that has no edge. Removing edges shrinks neither the array nor drops the count, so a list
 * that has been long stays indexed.
 */
#include "datamodel/varref.h"

#include <algorithm>

namespace {

// Indexed by the numeric value of topdatType, so the order here must follow the enum.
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
    // With r = 5 and n = 2, ned gives row 3 and op gives row 7; with r = 1, ned gives IngenOpdat,
    // since the unsigned difference would wrap.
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
    // The union holds the count pointer only once the edges are on the heap; before that the same
    // bytes are edges and must not be deleted.
    if (PaaHeap()) {
        delete mLokal.antal;
        delete[] mData;
    }
}

void tVarListe::Tael(const top_datt* obj, int delta)
{
    tAntal* antal = Antal();
    if (antal == nullptr)
        return;
    auto it = antal->find(obj);
    if (delta > 0) {
        if (it == antal->end())
            antal->emplace(obj, Word(1));
        else
            ++it->second;
    } else if (it != antal->end() && --it->second == 0) {
        // Entries at zero are erased because Fravaerende takes a missing key to mean that no edge
        // is left.
        antal->erase(it);
    }
}

bool tVarListe::Fravaerende(const top_datt* aVar) const
{
    const tAntal* antal = Antal();
    // False without a count means only "not known", so callers must still scan.
    return antal != nullptr && antal->find(aVar) == antal->end();
}

bool tVarListe::Voks()
{
    if (mCap >= MaxKanter)
        return false;
    // The doubling is done in unsigned and capped, giving 2, 4, 8 and so on up to 32768, which
    // still fits a Word.
    const Word cap = Word(std::min<unsigned>(unsigned(mCap) * 2, MaxKanter));
    auto* data = new tVarRef[cap];
    std::copy(mData, mData + mLen, data);
    if (PaaHeap()) {
        delete[] mData;
        mData = data;
    } else {
        // The edges have left the list itself: its space takes the count (none yet).
        mData = data;
        mLokal.antal = nullptr;
    }
    mCap = cap;
    return true;
}

bool tVarListe::SetVRef(Word index, const tVarRef& edge)
{
    ++KantAendringer;
    if (index < mLen) {
        Tael(mData[index].Fvar, -1);
        mData[index] = edge;
        Tael(edge.Fvar, +1);
        return true;
    }
    // The index is tested first, so a position that would leave a gap is refused without growing
    // the array.
    if (index != mLen || (mLen == mCap && !Voks()))
        return false;
    mData[mLen++] = edge;
    Tael(edge.Fvar, +1);
    // The calls to Tael did nothing until now, so the new count is built from the whole list,
    // including the edge just stored.
    if (mLen >= IndeksFra && Antal() == nullptr) {
        // A list this long is on the heap.
        mLokal.antal = new tAntal;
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
    ++KantAendringer;
    // Must precede the shift, which overwrites the object pointer at position i.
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
    // The lists' own spaces change places whole (edges or count, whichever each holds); a list
    // on the heap hands its array over, a short one points at its new own space.
    ++KantAendringer;
    // PaaHeap compares mData with the list's own space, so both answers are taken before any
    // member is swapped.
    tVarRef* mitData = PaaHeap() ? mData : nullptr;
    tVarRef* andetData = other.PaaHeap() ? other.mData : nullptr;
    std::swap(mLokal, other.mLokal);
    std::swap(mLen, other.mLen);
    std::swap(mCap, other.mCap);
    mData = andetData != nullptr ? andetData : mLokal.kanter;
    other.mData = mitData != nullptr ? mitData : other.mLokal.kanter;
}
