#pragma once

// The registry of one kind of field content (value tables, column tables, graphs): 15 slots
// numbered 1..15. A content's number is its slot; it is part of its default title. The count is
// the highest slot in use: every slot above it is empty, slots below it may be holes. A new
// content takes the lowest free slot, at most one past the count.

#include <array>

#include "engine/basetypes.h"

template <class T>
class tFeltRegistry {
public:
    static constexpr Word Pladser = 15;

    // The highest slot in use, 0 when the registry is empty.
    Word Count() const { return FCount; }

    // The content of slot n, nullptr for an empty slot or a number outside 1..15.
    T* At(Word n) const { return (n >= 1 && n <= Pladser) ? FSlots[n] : nullptr; }

    // The number a new content gets: the first hole among 1..count, else count + 1; 0 when all
    // 15 slots are in use (no content of the kind is created then).
    Word NewNumber() const
    {
        Word n = 1;
        while (n <= Pladser && n <= FCount && FSlots[n] != nullptr)
            ++n;
        return n > Pladser ? 0 : n;
    }

    // Stores p in slot n (1..15), raising the count to cover it. A content that moves to another
    // pane replaces its old content in its slot.
    void Put(Word n, T* p)
    {
        if (n < 1 || n > Pladser)
            return;
        FSlots[n] = p;
        if (n > FCount)
            FCount = n;
    }

    // Clears slot n and lowers the count over the empty slots at its top; returns what the slot
    // held, for the caller to free after the registry no longer points at it.
    T* Take(Word n)
    {
        T* p = At(n);
        if (p == nullptr)
            return nullptr;
        FSlots[n] = nullptr;
        while (FCount > 0 && FSlots[FCount] == nullptr)
            --FCount;
        return p;
    }

    // The slot of p among 1..count, 0 when it is not registered.
    template <class U>
    Word IndexOf(const U* p) const
    {
        if (p == nullptr)
            return 0;
        for (Word n = 1; n <= FCount; ++n)
            if (FSlots[n] == p)
                return n;
        return 0;
    }

private:
    std::array<T*, Pladser + 1> FSlots{};  // entry 0 unused, so slot numbers index directly
    Word FCount = 0;
};
