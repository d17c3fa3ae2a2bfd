#include "engine/expr/objektpulje.h"

#include <algorithm>
#include <bit>
#include <new>

namespace {

// Every chunk begins on a cache line, whatever the pool's grain.
constexpr std::align_val_t kJustering{tObjektPulje::LinjeKorn};

}  // namespace

tObjektPulje::tObjektPulje(std::size_t korn)
    : mKorn(std::bit_ceil(std::clamp(korn, MindsteKorn, LinjeKorn))),
      mKornSkift(unsigned(std::countr_zero(mKorn)))
{
}

tObjektPulje::~tObjektPulje()
{
    // Only at the end of the process; blocks still handed out then are never touched again.
    for (std::byte* c : mChunks)
        ::operator delete(c, kJustering);
}

tObjektPulje& tObjektPulje::Data()
{
    // Never destroyed: a data object held in a static may be deleted after the pool would be.
    static tObjektPulje* pulje = new tObjektPulje(LinjeKorn);
    return *pulje;
}

void* tObjektPulje::HentNy(std::size_t n)
{
    if (n == 0)
        n = 1;
    if (n > StoersteBlok)
        return ::operator new(n);
    const std::size_t k = Klasse(n);
    ++mLevende;
    if (tFri* f = mFri[k]) {
        mFri[k] = f->naeste;
        return f;
    }
    const std::size_t stoerrelse = (k + 1) * mKorn;
    if (std::size_t(mSlut - mNaeste) < stoerrelse)
        NyChunk();
    void* p = mNaeste;
    mNaeste += stoerrelse;
    return p;
}

void tObjektPulje::NyChunk()
{
    // The rest of the chunk being left is too small for the block asked for; it stays unused.
    auto* c = static_cast<std::byte*>(::operator new(ChunkStoerrelse, kJustering));
    mChunks.push_back(c);
    mNaeste = c;
    mSlut = c + ChunkStoerrelse;
}

void tObjektPulje::Nulstil()
{
    // Every block is free: the free lists are forgotten and allocation starts again at the
    // beginning of the first chunk.
    for (tFri*& f : mFri)
        f = nullptr;
    if (mChunks.empty())
        return;
    for (std::size_t i = 1; i < mChunks.size(); ++i)
        ::operator delete(mChunks[i], kJustering);
    mChunks.resize(1);
    mNaeste = mChunks[0];
    mSlut = mChunks[0] + ChunkStoerrelse;
}
