#pragma once

// A set of small keys in one flat array (open addressing, linear probing), for the duplicate
// checks of the update queues: inserting, finding and removing cost no allocation once the array
// has grown to the size a queue needs. The default-constructed key is the empty slot and is never
// stored.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

template <class K, class Hash>
class tFladMaengde {
public:
    // True when k was not in the set.
    bool Indsaet(const K& k)
    {
        if ((mAntal + 1) * 2 > mPladser.size())
            Voks();
        size_t i = Hjem(k);
        while (!(mPladser[i] == K{})) {
            if (mPladser[i] == k)
                return false;
            i = (i + 1) & mMaske;
        }
        mPladser[i] = k;
        ++mAntal;
        return true;
    }

    bool Findes(const K& k) const { return Find(k) != npos; }

    // True when k was in the set.
    bool Fjern(const K& k)
    {
        size_t i = Find(k);
        if (i == npos)
            return false;
        // Backward shift: the keys after the hole that cannot be found past it move into it.
        mPladser[i] = K{};
        --mAntal;
        for (size_t j = (i + 1) & mMaske; !(mPladser[j] == K{}); j = (j + 1) & mMaske) {
            const size_t h = Hjem(mPladser[j]);
            const bool bliver = i < j ? (h > i && h <= j) : (h > i || h <= j);
            if (!bliver) {
                mPladser[i] = mPladser[j];
                mPladser[j] = K{};
                i = j;
            }
        }
        return true;
    }

    // Empties the set; an array much larger than its last contents needed is made smaller.
    void Ryd()
    {
        if (mPladser.size() > kMindst && mAntal * 8 < mPladser.size()) {
            const size_t n = std::max(kMindst, std::bit_ceil(mAntal * 4));
            mPladser.assign(n, K{});
            mMaske = n - 1;
        } else {
            std::fill(mPladser.begin(), mPladser.end(), K{});
        }
        mAntal = 0;
    }

    size_t Antal() const { return mAntal; }

private:
    static constexpr size_t npos = size_t(-1);
    static constexpr size_t kMindst = 64;

    size_t Hjem(const K& k) const { return Hash()(k) & mMaske; }

    size_t Find(const K& k) const
    {
        if (mAntal == 0 || k == K{})
            return npos;
        for (size_t i = Hjem(k); !(mPladser[i] == K{}); i = (i + 1) & mMaske)
            if (mPladser[i] == k)
                return i;
        return npos;
    }

    void Voks()
    {
        std::vector<K> gamle = std::move(mPladser);
        const size_t n = std::max(kMindst, gamle.size() * 2);
        mPladser.assign(n, K{});
        mMaske = n - 1;
        mAntal = 0;
        for (const K& k : gamle)
            if (!(k == K{}))
                Indsaet(k);
    }

    std::vector<K> mPladser;
    size_t mMaske = 0;
    size_t mAntal = 0;
};
