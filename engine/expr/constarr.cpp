/*
 * Keeps reference-counted doubles in pages that hang as untyped items in the base list. InsertNew
 * passes the index chosen by FindIndexOf to SetDVal, which makes the page if needed and counts the
 * use. DecRefs takes one use back and trims the end.
 */
#include "engine/expr/constarr.h"

tConstArr::~tConstArr()
{
    // Must run here: in the base destructor the virtual DeleteItem no longer reaches this class's
    // delete[].
    DeleteAll();
}

void tConstArr::DeleteItem(Word, Pointer item)
{
    delete[] static_cast<Entry*>(item);
}

bool tConstArr::FindIndexOf(double x, Word& index) const
{
    bool haveFree = false;
    Word firstFree = mCnt;
    // A Word would wrap: with 65535 entries the last page starts at 65504, and adding 32 gives
    // 65536.
    for (unsigned i = 0; i < mCnt; i += PageSize) {
        const Entry* page = PageOf(Word(i));
        if (page == nullptr)
            continue;
        const unsigned end = i + PageSize < mCnt ? i + PageSize : mCnt;
        for (unsigned k = i; k < end; ++k) {
            const Entry& e = page[k % PageSize];
            if (e.value == x) {
                index = Word(k);
                return true;
            }
            if (!haveFree && e.refs == 0) {
                haveFree = true;
                firstFree = Word(k);
            }
        }
    }
    index = firstFree;
    return false;
}

Word tConstArr::InsertNew(double x)
{
    Word i;
    FindIndexOf(x, i);
    return SetDVal(i, x) ? i : NoIndex;
}

bool tConstArr::Changenr(Word& index, double newValue)
{
    Entry* page = PageOf(index);
    if (page != nullptr && index < mCnt && page[index % PageSize].refs == 1) {
        page[index % PageSize].value = newValue;
        return true;
    }
    index = InsertNew(newValue);
    return index != NoIndex;
}

void tConstArr::DecRefs(Word index)
{
    Entry* page = PageOf(index);
    if (page == nullptr)
        return;
    Entry& e = page[index % PageSize];
    if (e.refs >= 1)
        --e.refs;
    // Only the last entry can go, since removal must not shift other indexes. Shrinking from 33 to
    // 32 empties page 1, which is deleted.
    if (e.refs == 0 && mCnt > 0 && index == mCnt - 1) {
        --mCnt;
        if (mCnt % PageSize == 0)
            Delete(Word(mCnt / PageSize));
    }
}

bool tConstArr::SetDVal(Word index, double v)
{
    if (index == NoIndex) {  // Cnt could not cover it
        SetFError();
        return false;
    }
    Entry* page = PageOf(index);
    if (page == nullptr) {
        page = new Entry[PageSize]();
        if (!SetDatP(Word(index / PageSize), page)) {
            // The list did not take the page, so it is freed here.
            delete[] page;
            return false;
        }
    }
    Entry& e = page[index % PageSize];
    e.value = v;
    ++e.refs;
    if (index >= mCnt)
        mCnt = Word(index + 1);
    return true;
}
