#pragma once

// tConstArr: the compiler's pool of Double constants, each with a reference count, so that equal
// values are shared between the instructions that use them and an entry whose count fell to 0 is
// reused. Entry i lives in page i / 32 at slot i % 32; a page is allocated zeroed (values 0.0,
// counts 0) when first written and released when the pool shrinks back into the page before it.
//
// Cnt is a Word: the pool holds at most 65535 entries (indexes 0 to 65534). A store at index
// 65535 is refused (FError is set); InsertNew then returns NoIndex.

#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"

class tConstArr : public tDynaList {
public:
    static constexpr unsigned PageSize = 32;
    // Returned by InsertNew when the pool is full; never the index of an entry.
    static constexpr Word NoIndex = 0xFFFF;

    tConstArr() : tDynaList(2) {}
    ~tConstArr() override;

    Word Cnt() const { return mCnt; }  // number of entries

    // Scans entries 0 .. Cnt - 1 (skipping absent pages) for one equal to x by floating-point
    // comparison (0.0 equals -0.0, a NaN equals nothing): true with its index. Otherwise false
    // with index at the first entry whose count is 0, or at Cnt when there is none.
    bool FindIndexOf(double x, Word& index) const;
    // Enters x: an equal value is shared (its count grows), a free entry is reused, otherwise the
    // pool grows at the end. Returns the entry's index, or NoIndex when the pool is full.
    Word InsertNew(double x);
    // When the entry exists with count exactly 1 its value is replaced in place; otherwise index
    // := InsertNew(newValue) and the old entry's count is left alone. False when the pool is full
    // (index is then NoIndex).
    bool Changenr(Word& index, double newValue);
    // One use fewer; when the last entry's count reaches 0, that one entry leaves the pool.
    void DecRefs(Word index);

    double GetDVal(Word index) const
    {
        const Entry* page = PageOf(index);
        return page != nullptr ? page[index % PageSize].value : 0.0;
    }
    Integer GetRef(Word index) const
    {
        const Entry* page = PageOf(index);
        return page != nullptr ? page[index % PageSize].refs : 0;
    }
    // Stores v at index and adds one use; raises Cnt to index + 1 when index >= Cnt.
    bool SetDVal(Word index, double v);

protected:
    void DeleteItem(Word index, Pointer item) override;

private:
    struct Entry {
        double value = 0.0;
        Integer refs = 0;
    };
    Entry* PageOf(Word index) const { return static_cast<Entry*>(GetDatP(Word(index / PageSize))); }

    Word mCnt = 0;
};
