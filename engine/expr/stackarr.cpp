/*
 * Handles the stack's less frequent work: pops that may release a page, and pages allocated on
 * first write.
 */
#include "engine/expr/stackarr.h"

tStackArr::~tStackArr()
{
    DeleteAll();
}

void tStackArr::DropSider(Word antal)
{
    for (; antal > 0 && mCnt > 0; --antal)
        Drop();
}

double tStackArr::PopAfSide()
{
    if (mCnt == 0)
        return 0.0;
    // With Cnt 33 the top value is slot 0 of page 1, so it is read before Drop deletes that page.
    const double v = mTopSide != nullptr ? mTopSide[(mCnt - 1) % PageSize] : 0.0;
    Drop();
    return v;
}

void tStackArr::DeleteItem(Word, Pointer item)
{
    delete[] static_cast<double*>(item);
}

// Allocates the page of index, or refuses index 65535, which Cnt could not cover.
double* tStackArr::NewPage(Word index)
{
    if (index == 0xFFFF) {
        SetFError();
        return nullptr;
    }
    auto* page = new double[PageSize]();
    if (!SetDatP(Word(index / PageSize), page)) {
        delete[] page;
        return nullptr;
    }
    return page;
}
