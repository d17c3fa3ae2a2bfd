#pragma once

// Memory for data objects. A recalculation walks long chains of objects one after another, and
// an object touched late in a walk is fetched from main memory unless its neighbours brought it
// along: objects made one after another should therefore lie one after another, not scattered
// between the texts, code arrays and table entries allocated while they were set up. The pool
// hands out blocks from large chunks in order of request, so a chain typed or read from a file
// in order lies in order; a freed block goes to a free list of its size and is reused by the
// next object of that size. When the last block is given back (the document closed), the chunks
// are released but one, so a document read afterwards lies in order again.
//
// Blocks are whole cache lines on cache-line boundaries, so the fields an object keeps together
// for the walks (datobj.h) share lines as they were laid out to.
//
// The data model lives on one thread; the pool is not locked.

#include <cstddef>
#include <vector>

class tObjektPulje {
public:
    // Blocks above this size come from the general heap.
    static constexpr std::size_t StoersteBlok = 1024;
    static constexpr std::size_t Korn = 64;  // sizes are rounded up to this, the cache line
    static constexpr std::size_t ChunkStoerrelse = 64 * 1024;

    tObjektPulje() = default;
    ~tObjektPulje();
    tObjektPulje(const tObjektPulje&) = delete;
    tObjektPulje& operator=(const tObjektPulje&) = delete;

    // A block of at least n bytes, aligned for any object.
    void* Hent(std::size_t n);
    // Gives back a block that Hent(n) returned, with the same n.
    void Giv(void* p, std::size_t n);

    // Blocks handed out and not given back.
    std::size_t Levende() const { return mLevende; }
    // Chunks held.
    std::size_t Chunks() const { return mChunks.size(); }

    // The pool of the data objects.
    static tObjektPulje& Data();

private:
    struct tFri {
        tFri* naeste;
    };
    static constexpr std::size_t Klasser = StoersteBlok / Korn;

    static std::size_t Klasse(std::size_t n) { return (n + Korn - 1) / Korn - 1; }
    void NyChunk();
    void Nulstil();

    tFri* mFri[Klasser] = {};
    std::byte* mNaeste = nullptr;  // the next free byte of the newest chunk
    std::byte* mSlut = nullptr;    // the end of the newest chunk
    std::vector<std::byte*> mChunks;
    std::size_t mLevende = 0;
};
