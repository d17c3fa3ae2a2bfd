#pragma once

// Memory for data objects and value packages. A recalculation walks long chains of objects one
// after another, and the rows of a column one after another; an object or a row package touched
// late in a walk is fetched from main memory unless its neighbours brought it along: things
// made one after another should therefore lie one after another, not scattered between the
// texts, code arrays and table entries allocated while they were set up. A pool hands out
// blocks from large chunks in order of request, so a chain typed or read from a file in order
// lies in order; a freed block goes to a free list of its size and is reused by the next block
// of that size, without a call of the general heap (a column function's temporary result
// column makes and frees a package per row at every computation). When the last block is given
// back (the document closed), the chunks are released but one, so a document read afterwards
// lies in order again.
//
// A pool's sizes are whole multiples of its grain: the data objects' pool has the cache line
// as grain and its blocks lie on cache-line boundaries, so the fields an object keeps together
// for the walks (datobj.h) share lines as they were laid out to; the packages' pool has a grain
// of 8 bytes, so that packages lie packed, 24 bytes apart.
//
// The data model lives on one thread; the pools are not locked.

#include <cstddef>
#include <new>
#include <vector>

class tObjektPulje {
public:
    // Blocks above this size come from the general heap.
    static constexpr std::size_t StoersteBlok = 1024;
    static constexpr std::size_t LinjeKorn = 64;  // the cache line: the data objects' grain
    static constexpr std::size_t MindsteKorn = 8;
    static constexpr std::size_t ChunkStoerrelse = 64 * 1024;

    // False under AddressSanitizer: the data objects and packages then come from the general
    // heap, so that a use after free and a leak of one are still reported as such.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool IBrug = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool IBrug = false;
#else
    static constexpr bool IBrug = true;
#endif
#else
    static constexpr bool IBrug = true;
#endif

    // korn: a power of two from MindsteKorn to LinjeKorn.
    explicit tObjektPulje(std::size_t korn = LinjeKorn);
    ~tObjektPulje();
    tObjektPulje(const tObjektPulje&) = delete;
    tObjektPulje& operator=(const tObjektPulje&) = delete;

    // A block of at least n bytes, aligned to the grain (and for any object at grain 64). Inline
    // where a block of the size was given back before: a column's rows are freed and made again
    // at every run of a program that clears it.
    [[gnu::always_inline]] void* Hent(std::size_t n)
    {
        if (n != 0 && n <= StoersteBlok) [[likely]] {
            const std::size_t k = Klasse(n);
            if (tFri* f = mFri[k]) {
                ++mLevende;
                mFri[k] = f->naeste;
                return f;
            }
        }
        return HentNy(n);
    }
    // Gives back a block that Hent(n) returned, with the same n.
    [[gnu::always_inline]] void Giv(void* p, std::size_t n)
    {
        if (p == nullptr)
            return;
        if (n == 0)
            n = 1;
        if (n > StoersteBlok) [[unlikely]] {
            ::operator delete(p);
            return;
        }
        auto* f = static_cast<tFri*>(p);
        const std::size_t k = Klasse(n);
        f->naeste = mFri[k];
        mFri[k] = f;
        if (--mLevende == 0) [[unlikely]]
            Nulstil();
    }

    // For the operators new and delete of the pooled classes: Hent and Giv, or the general heap
    // while the pools are not in use.
    [[gnu::always_inline]] void* HentObjekt(std::size_t n)
    {
        if constexpr (IBrug)
            return Hent(n);
        else
            return ::operator new(n);
    }
    [[gnu::always_inline]] void GivObjekt(void* p, std::size_t n)
    {
        if constexpr (IBrug)
            Giv(p, n);
        else
            ::operator delete(p);
    }

    // Giv(p[i], n) for i = 0 .. antal - 1 (none nil), with the size's free list at hand once
    // instead of at every block: a column cleared gives back a package per row.
    void GivMange(void* const* p, std::size_t antal, std::size_t n)
    {
        if (n == 0)
            n = 1;
        if (n > StoersteBlok || antal == 0) {
            for (std::size_t i = 0; i < antal; ++i)
                Giv(p[i], n);
            return;
        }
        tFri*& fri = mFri[Klasse(n)];
        tFri* top = fri;
        for (std::size_t i = 0; i < antal; ++i) {
            auto* f = static_cast<tFri*>(p[i]);
            f->naeste = top;
            top = f;
        }
        fri = top;
        mLevende -= antal;
        if (mLevende == 0)
            Nulstil();
    }

    // Blocks handed out and not given back.
    std::size_t Levende() const { return mLevende; }
    // Chunks held.
    std::size_t Chunks() const { return mChunks.size(); }

    // The pool of the data objects (grain 64).
    static tObjektPulje& Data();
    // The pool of the value packages (grain 8); inline, for the rows made and freed one by one.
    [[gnu::always_inline]] static tObjektPulje& Pakker()
    {
        // Never destroyed, for the same reason as Data.
        static tObjektPulje* pulje = new tObjektPulje(MindsteKorn);
        return *pulje;
    }

private:
    struct tFri {
        tFri* naeste;
    };
    // Hent where no block of the size is free: from the newest chunk, or the general heap.
    void* HentNy(std::size_t n);
    static constexpr std::size_t Klasser = StoersteBlok / MindsteKorn;

    std::size_t Klasse(std::size_t n) const { return ((n + mKorn - 1) >> mKornSkift) - 1; }
    void NyChunk();
    void Nulstil();

    std::size_t mKorn;
    unsigned mKornSkift;  // log2 of mKorn
    tFri* mFri[Klasser] = {};
    std::byte* mNaeste = nullptr;  // the next free byte of the newest chunk
    std::byte* mSlut = nullptr;    // the end of the newest chunk
    std::vector<std::byte*> mChunks;
    std::size_t mLevende = 0;
};
