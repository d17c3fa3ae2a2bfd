#pragma once

// tDynaList: a sparse list of pointers addressed by a 16-bit index, held as a tree of nodes of a
// fixed width chosen at creation (2^an pointers per node). An index far from zero costs only the
// nodes on its path and an empty stretch costs nothing. Every list of the system that is
// addressed by a Word derives from it.
//
// Shape: while Niv is 0 the root is the item of index 0 itself; otherwise the root is a node and
// the item sits Niv node levels below it. Level k (k = 1 at the root) uses the index digit
// (index >> ((Niv - k) * fdln)) & fbits. An absent node on the path means an absent (nil) item;
// nodes exist only on paths to stored items: a node whose last item goes is freed at once.
//
// Capacity: the tree grows by levels at the root as long as its capacity fmax^Niv still fits in a
// Word, so a list holds at most 16384 entries with 2 index bits, 32768 with 1, 3 or 5, 4096 with
// 4 or 6, 16384 with 7 and 256 with 8. A store at or beyond that limit is refused: it changes
// nothing, sets FError to 1 and returns false.
//
// Ownership of the items: the list owns its nodes, never its items. A subclass that owns its
// items overrides DeleteItem to free one. C++ cannot call that override from the base
// destructor, so the base destructor frees only the nodes: EVERY CLASS THAT OVERRIDES DeleteItem
// MUST CALL DeleteAll() IN ITS OWN DESTRUCTOR. DeleteAll is idempotent, so a further subclass
// with its own DeleteItem calls it too and the base classes' calls then find nothing.

#include "engine/basetypes.h"

using Pointer = void*;

class tDynaList {
public:
    // an = index bits per tree level, 1 to 8 (9 or more is taken as 8; 0 is not allowed and is
    // taken as 1).
    explicit tDynaList(Word an);
    virtual ~tDynaList();
    tDynaList(const tDynaList&) = delete;
    tDynaList& operator=(const tDynaList&) = delete;

    // The item at index; nil when index >= Flen or a node on its path is absent. The rows of a
    // column are read one after another, often with row 0 between them, so two nodes of items
    // (leaves) are kept at hand: the first one and the one of the last other index walked to. An
    // index in either is found without walking the tree from its root, so that a run of such
    // reads costs the same however deep the tree.
    Pointer GetDatP(Word index) const
    {
        if (index >= mLen)
            return nullptr;
        if (Pointer* blad = KendtBlad(index))
            return blad[index & mMask];
        return SoegBlad(index);
    }

    // GetDatP(index) where it needs no walk down the tree: true with item := it when index lies
    // at or beyond Flen or in a leaf at hand; false, with item unchanged, when it takes the walk.
    // For readers that must not call (the evaluator's thin runs).
    bool VedHaanden(Word index, Pointer& item) const
    {
        if (index >= mLen) {
            item = nullptr;
            return true;
        }
        if (Pointer* blad = KendtBlad(index)) {
            item = blad[index & mMask];
            return true;
        }
        return false;
    }

    // The item at index 0 (GetDatP(0)) without the walk down the tree: the list keeps it at hand,
    // for the owners that ask for their first entry at every turn.
    Pointer FoersteP() const { return mFoerste; }

    // Stores item (nil allowed) at index, growing the tree when needed; raises Flen to index + 1.
    // It never disposes an item previously stored there: replacing is the caller's business.
    // Returns false (and sets FError) when index is beyond the list's limit; nothing changes.
    [[gnu::always_inline]] bool SetDatP(Word index, Pointer item)
    {
        // An item into a leaf at hand (the next row of a column written in order) needs no walk
        // and cannot grow the tree.
        if (item != nullptr && index != 0 && index < mCap) [[likely]] {
            if (Pointer* blad = KendtBlad(index)) {
                blad[index & mMask] = item;
                if (index >= mLen)
                    mLen = Word(index + 1);
                return true;
            }
        }
        return SetDatPITrae(index, item);
    }

    // Nothing when index >= Flen. Otherwise empties the entry and hands a non-nil item to
    // DeleteItem (the entry is empty already when DeleteItem runs, so an item that withdraws
    // itself from the list on destruction finds nothing to withdraw). Deleting the last entry
    // trims the list.
    void Delete(Word index);

    // Opens a gap of count nil entries at index: entries index.. move up by count. Flen grows by
    // count, or becomes index + count when index is at or beyond the end. Returns false (and sets
    // FError) without changing anything when the list would pass its limit.
    bool MakeSpace(Word index, Word count);

    // Deletes entries index .. index + count - 1 (each through DeleteItem), moves the entries
    // after them down by count and trims.
    void RemoveSpace(Word index, Word count);

    // Delete(i) for i = index + count - 1 down to index (cut at Flen), leaf by leaf instead of
    // entry by entry: the items of one leaf are taken out together and the nodes left empty are
    // freed before DeleteItem sees any of them, so a DeleteItem may use the list as it would
    // after the single deletions. The same items go through DeleteItem in the same order and the
    // list ends as the single deletions leave it (trimmed when the range reaches the end).
    void DeleteRange(Word index, Word count);

    // Delete(i) for i = 0 .. Flen - 1 in ascending order: every item goes through DeleteItem and
    // the list ends empty without nodes. Owning subclasses call it from their destructor.
    void DeleteAll();

    Word Flen() const { return mLen; }    // one more than the highest index stored (0 = empty)
    Word FCap() const { return Word(mCap); }  // fmax^FNiv, 1 while FNiv is 0
    Word FNiv() const { return mNiv; }    // node levels between the root and the items
    Word FError() const { return mError; }  // 1 once a store was refused; never cleared
    Word fdln() const { return mBits; }   // index bits per level
    Word fmax() const { return Word(mMask + 1); }  // node width
    // The largest count of entries the tree can address with this width.
    Word MaxEntries() const { return Word(mMaxCap); }

protected:
    // Disposes an item whose entry is being deleted. The base does nothing.
    virtual void DeleteItem(Word index, Pointer item) {}
    // DeleteItem(indices[k], items[k]) for k = 0 .. n - 1, in that order: DeleteRange hands over
    // a leaf's items at once, so that an owner that frees them all alike can do it in one call.
    virtual void DeleteItems(const Word* indices, const Pointer* items, unsigned n)
    {
        for (unsigned k = 0; k < n; ++k)
            DeleteItem(indices[k], items[k]);
    }
    // For subclasses that refuse a store of their own (a count that would overflow).
    void SetFError() { mError = 1; }

private:
    // SetDatP in general: through the tree from its root, growing it when needed.
    bool SetDatPITrae(Word index, Pointer item);
    bool Grow(unsigned want);
    // The leaf at hand that holds index; nil when neither does.
    Pointer* KendtBlad(Word index) const
    {
        const Word start = Word(index & ~mMask);
        return start == 0 ? mFoersteBlad : start == mBladStart ? mBlad : nullptr;
    }
    // Keeps blad, the node of items that holds index, at hand.
    void HuskBlad(Word index, Pointer* blad) const;
    // GetDatP through the tree, keeping the leaf it reaches.
    Pointer SoegBlad(Word index) const;
    void StoreNil(Word index);
    // Takes the items of fra .. hi out of the tree, the highest first, into items with their
    // indices, and frees the nodes left empty; the count taken. fra := the lowest index of the
    // stretch, which ends at lo, at the start of hi's leaf, or, where a node on the path to hi is
    // absent, at the start of that node's indices (nothing to take there).
    unsigned TagUd(Word lo, Word hi, Pointer* items, Word* indices, Word& fra);
    // A node is freed: either leaf kept may be that node.
    void GlemBlade() const
    {
        mFoersteBlad = nullptr;
        mBlad = nullptr;
    }
    void Trim();
    static void FreeTree(Pointer node, unsigned levels, unsigned width);

    Word mBits;      // fdln
    Word mMask;      // fbits = fmax - 1
    unsigned mMaxCap;  // largest power of fmax that is below 65536
    Pointer mRoot = nullptr;  // FpDat
    Word mLen = 0;   // Flen
    unsigned mCap = 1;  // FCap
    Word mNiv = 0;   // FNiv
    Word mSkift = 0;  // mNiv * mBits: the shift of the root level's index digit
    Word mError = 0;  // FError
    // The leaves at hand (nil: none): the one of indices 0 .. fmax - 1, and the one of the last
    // other index walked to, whose first index is mBladStart. Only the freeing of a node can
    // make them stale, and every path that frees one forgets them.
    mutable Pointer* mFoersteBlad = nullptr;
    mutable Pointer* mBlad = nullptr;
    mutable Word mBladStart = 0;
    Pointer mFoerste = nullptr;  // the item at index 0: SetDatP and StoreNil, which every store
                                 // and deletion goes through, keep it
};
