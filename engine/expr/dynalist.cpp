#include "engine/expr/dynalist.h"

#include <algorithm>

namespace {

// Deepest tree there can be: one index bit per level over a 16-bit index.
constexpr unsigned kMaxLevels = 16;

Pointer* NewNode(unsigned width)
{
    return new Pointer[width]();  // zeroed: every entry nil
}

// True when node holds no item; pos is the entry just emptied, whose neighbours are looked at
// first: rows are deleted in order, upwards or downwards, so a node that still holds items
// mostly holds one next to it.
bool NodeEmpty(const Pointer* node, unsigned width, unsigned pos)
{
    if ((pos + 1 < width && node[pos + 1] != nullptr) || (pos > 0 && node[pos - 1] != nullptr))
        return false;
    for (unsigned i = 0; i < width; ++i)
        if (node[i] != nullptr)
            return false;
    return true;
}

}  // namespace

tDynaList::tDynaList(Word an)
{
    if (an == 0)
        an = 1;
    if (an > 8)
        an = 8;
    mBits = an;
    mMask = Word((1u << an) - 1);
    const unsigned width = 1u << an;
    mMaxCap = 1;
    while (mMaxCap * width <= 0xFFFF)
        mMaxCap *= width;
}

tDynaList::~tDynaList()
{
    // Only the nodes: the items belong to the subclass, which freed them through DeleteAll().
    FreeTree(mRoot, mNiv, fmax());
}

Pointer tDynaList::SoegBlad(Word index) const
{
    if (mNiv == 0)
        return mRoot;  // index is 0 here
    // Down to the leaf: the node of the last level, whose entries are the items.
    Pointer p = mRoot;
    for (unsigned shift = mSkift; shift != mBits && p != nullptr;) {
        shift -= mBits;
        p = static_cast<Pointer*>(p)[(index >> shift) & mMask];
    }
    if (p == nullptr)
        return nullptr;
    HuskBlad(index, static_cast<Pointer*>(p));
    return static_cast<Pointer*>(p)[index & mMask];
}

void tDynaList::HuskBlad(Word index, Pointer* blad) const
{
    const Word start = Word(index & ~mMask);
    if (start == 0) {
        mFoersteBlad = blad;
    } else {
        mBlad = blad;
        mBladStart = start;
    }
}

void tDynaList::FreeTree(Pointer node, unsigned levels, unsigned width)
{
    if (levels == 0 || node == nullptr)
        return;
    auto* entries = static_cast<Pointer*>(node);
    if (levels > 1)
        for (unsigned i = 0; i < width; ++i)
            FreeTree(entries[i], levels - 1, width);
    delete[] entries;
}

bool tDynaList::Grow(unsigned want)
{
    if (want > mMaxCap)
        return false;
    while (mCap < want) {
        // The old root becomes entry 0 of a new root node. An empty tree stays without nodes.
        if (mRoot != nullptr) {
            Pointer* node = NewNode(fmax());
            node[0] = mRoot;
            mRoot = node;
        }
        mCap *= fmax();
        ++mNiv;
        mSkift += mBits;
    }
    return true;
}

bool tDynaList::SetDatPITrae(Word index, Pointer item)
{
    if (index >= mCap && !Grow(unsigned(index) + 1)) {
        mError = 1;
        return false;
    }
    if (index == 0)
        mFoerste = item;
    if (item == nullptr) {
        StoreNil(index);
    } else if (mNiv == 0) {
        mRoot = item;  // index is 0 here
    } else if (Pointer* blad = KendtBlad(index)) {
        blad[index & mMask] = item;
    } else {
        const unsigned width = fmax();
        Pointer* slot = &mRoot;
        for (unsigned shift = mSkift; shift != 0;) {
            if (*slot == nullptr)
                *slot = NewNode(width);
            shift -= mBits;
            if (shift == 0)
                HuskBlad(index, static_cast<Pointer*>(*slot));
            slot = &static_cast<Pointer*>(*slot)[(index >> shift) & mMask];
        }
        *slot = item;
    }
    if (index >= mLen)
        mLen = Word(index + 1);
    return true;
}

// Empties the entry at index (below the capacity) and frees the nodes that held nothing else.
void tDynaList::StoreNil(Word index)
{
    if (index == 0)
        mFoerste = nullptr;
    if (mNiv == 0) {
        mRoot = nullptr;
        return;
    }
    const unsigned width = fmax();
    if (Pointer* blad = KendtBlad(index)) {
        // The leaf is at hand; only its emptying needs the path from the root.
        const unsigned pos = index & mMask;
        blad[pos] = nullptr;
        if (!NodeEmpty(blad, width, pos))
            return;
    }
    Pointer* path[kMaxLevels];  // path[k]: the slot that points at the node of level k + 1
    unsigned depth = 0;
    Pointer* slot = &mRoot;
    for (unsigned shift = mSkift; shift != 0;) {
        if (*slot == nullptr)
            return;  // no node, so the entry is nil already
        path[depth++] = slot;
        shift -= mBits;
        slot = &static_cast<Pointer*>(*slot)[(index >> shift) & mMask];
    }
    *slot = nullptr;
    // The entry of each node on the path, from the leaf up.
    unsigned shift = 0;
    while (depth > 0) {
        Pointer* owner = path[--depth];
        auto* node = static_cast<Pointer*>(*owner);
        if (!NodeEmpty(node, width, (index >> shift) & mMask))
            break;
        delete[] node;
        *owner = nullptr;
        GlemBlade();
        shift += mBits;
    }
}

void tDynaList::Delete(Word index)
{
    if (index >= mLen)
        return;
    if (Pointer item = GetDatP(index)) {
        StoreNil(index);
        DeleteItem(index, item);
    }
    if (unsigned(index) + 1 >= mLen)
        Trim();
}

// Lowers Flen past trailing nil entries and drops root levels that only lead to entry 0.
// Empty nodes never need freeing here: StoreNil frees a node as soon as it holds nothing.
void tDynaList::Trim()
{
    if (mRoot == nullptr)
        mLen = 0;  // no root, no item: a list emptied from the front needs no walk down
    while (mLen > 0 && GetDatP(Word(mLen - 1)) == nullptr)
        --mLen;
    if (mNiv == 0)
        return;
    if (mLen == 0) {  // no item is left, so neither is any node
        mRoot = nullptr;
        mCap = 1;
        mNiv = 0;
        mSkift = 0;
        return;
    }
    const unsigned width = fmax();
    while (mNiv > 0) {
        auto* root = static_cast<Pointer*>(mRoot);
        if (!NodeEmpty(root + 1, width - 1, 0))
            break;
        mRoot = root[0];
        delete[] root;
        GlemBlade();
        --mNiv;
        mSkift -= mBits;
        mCap /= width;
    }
}

bool tDynaList::MakeSpace(Word index, Word count)
{
    if (count == 0)
        return true;
    const unsigned newLen = index < mLen ? unsigned(mLen) + count : unsigned(index) + count;
    if (newLen > mMaxCap) {
        mError = 1;
        return false;
    }
    Grow(newLen);  // within the limit, so it succeeds
    // From the top down, so every destination is empty before it is written.
    for (int i = int(mLen) - 1; i >= int(index); --i) {
        if (Pointer p = GetDatP(Word(i))) {
            SetDatP(Word(i + count), p);
            StoreNil(Word(i));
        }
    }
    mLen = Word(newLen);
    return true;
}

void tDynaList::RemoveSpace(Word index, Word count)
{
    const unsigned end = unsigned(index) + count;
    for (unsigned i = index; i < end && i < mLen; ++i)
        Delete(Word(i));
    // From the bottom up: every destination was deleted or moved away before.
    for (unsigned i = end; count != 0 && i < mLen; ++i) {
        if (Pointer p = GetDatP(Word(i))) {
            SetDatP(Word(i - count), p);
            StoreNil(Word(i));
        }
    }
    Trim();
}

unsigned tDynaList::TagUd(Word lo, Word hi, Pointer* items, Word* indices, Word& fra)
{
    if (mNiv == 0) {  // the root is the item of index 0, and hi is 0 here
        fra = 0;
        if (mRoot == nullptr)
            return 0;
        items[0] = mRoot;
        indices[0] = 0;
        mRoot = nullptr;
        mFoerste = nullptr;
        return 1;
    }
    // Down to hi's leaf, keeping the path for the freeing of the nodes left empty.
    Pointer* path[kMaxLevels];  // path[k]: the slot that points at the node of level k + 1
    unsigned depth = 0;
    Pointer* slot = &mRoot;
    for (unsigned shift = mSkift; shift != 0;) {
        if (*slot == nullptr) {
            // No node: none of the indices it would hold has an item.
            fra = Word(std::max<unsigned>(lo, hi & ~((1u << shift) - 1)));
            return 0;
        }
        path[depth++] = slot;
        shift -= mBits;
        slot = &static_cast<Pointer*>(*slot)[(hi >> shift) & mMask];
    }
    auto* blad = static_cast<Pointer*>(*path[depth - 1]);
    // Locals: the stores into items and indices could alias the fields and fra.
    const unsigned mask = mMask;
    const unsigned start = std::max<unsigned>(lo, hi & ~mask);
    unsigned n = 0;
    for (unsigned i = hi + 1; i-- > start;) {
        Pointer& entry = blad[i & mask];
        if (entry == nullptr)
            continue;
        items[n] = entry;
        indices[n] = Word(i);
        ++n;
        entry = nullptr;
    }
    fra = Word(start);
    if (start == 0)
        mFoerste = nullptr;
    // The nodes on the path from the leaf up that hold nothing now; a leaf emptied whole needs
    // no look.
    const unsigned width = fmax();
    const bool helBlad = (start & mask) == 0 && (hi & mask) == mask;
    unsigned shift = 0;
    while (depth > 0) {
        Pointer* owner = path[--depth];
        auto* node = static_cast<Pointer*>(*owner);
        if (!(shift == 0 && helBlad) && !NodeEmpty(node, width, (start >> shift) & mask))
            break;
        delete[] node;
        *owner = nullptr;
        GlemBlade();
        shift += mBits;
    }
    return n;
}

void tDynaList::DeleteRange(Word index, Word count)
{
    if (count == 0 || index >= mLen)
        return;
    const bool tilSlut = unsigned(index) + count >= mLen;
    unsigned top = std::min<unsigned>(unsigned(index) + count, mLen);  // one past the next stretch
    Pointer items[256];  // one leaf's: the widest node holds 256 entries
    Word indices[256];
    while (top > index) {
        Word fra = 0;
        const unsigned n = TagUd(index, Word(top - 1), items, indices, fra);
        DeleteItems(indices, items, n);
        // A DeleteItem may have shortened the list; the entries past its end hold nothing.
        top = std::min<unsigned>(fra, mLen);
    }
    if (tilSlut) {
        // Every entry from index on is empty now: the trim need not walk them one by one.
        mLen = std::min(mLen, index);
        Trim();
    }
}

void tDynaList::DeleteAll()
{
    const Word n = mLen;
    for (unsigned i = 0; i < n; ++i)
        Delete(Word(i));
}
