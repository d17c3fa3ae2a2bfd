#pragma once

// tStackArr: the stack of numbers of the evaluator and of the program interpreter. Value i lives
// in page i / 32 (the list index) at slot i % 32; a page of 32 zeros is allocated when a slot of
// it is first written and released as soon as the stack falls back into the page before it, so
// push and pop allocate only once per 32 values. Frames of user functions are addressed as
// absolute indexes from a base.
//
// Cnt is a Word: the stack holds at most 65535 values (indexes 0 to 65534). A write at index
// 65535 is refused: it returns false and sets FError.
//
// The stack keeps the page of its top value at hand, so that Pop and the evaluator's frames near
// the top find it without the list's lookup. Only the stack's own operations change its pages.

#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"

class tStackArr : public tDynaList {
public:
    static constexpr unsigned PageSize = 32;

    tStackArr() : tDynaList(2) {}
    ~tStackArr() override;

    Word Cnt() const { return mCnt; }  // number of values

    bool Push(double v) { return SetDVal(mCnt, v); }

    // The top value, removed; 0.0 on an empty stack. Inline only the usual case: the top page
    // is at hand and the top value is not its first, so the pop releases no page. (An empty
    // stack has no top page, so it never takes this way.)
    double Pop()
    {
        const std::size_t i = (std::size_t(mCnt) + PageSize - 1) % PageSize;  // (mCnt - 1) % PageSize
        if (i != 0 && mTopSide != nullptr) [[likely]] {
            mCnt = Word(mCnt - 1);
            return mTopSide[i];
        }
        return PopAfSide();
    }

    // The page of the top value (index Cnt() - 1); nil for an empty stack or an absent page.
    double* TopSide() { return mTopSide; }

    // Removes antal values (fewer when the stack runs empty first).
    void dummyPop(Word antal)
    {
        // Values that all lie above the top page's first slot leave no page to release.
        if (antal < mCnt % PageSize)
            mCnt = Word(mCnt - antal);
        else
            DropSider(antal);
    }

    // The value at index, 0.0 when its page is absent. It does not compare index with Cnt.
    double GetDVal(Word index) const
    {
        const auto* page = static_cast<const double*>(GetDatP(Word(index / PageSize)));
        return page != nullptr ? page[index % PageSize] : 0.0;
    }

    // The page of values nr * PageSize .. nr * PageSize + PageSize - 1; nil when it is absent.
    const double* SideP(Word nr) const { return static_cast<const double*>(GetDatP(nr)); }
    double* SideP(Word nr) { return static_cast<double*>(GetDatP(nr)); }

    // Push(v) when the next place lies in the page of the top value, without the list's lookup;
    // false, and nothing changes, when it does not or the stack is full.
    bool PushITopSide(double v)
    {
        double* plads = PushPladsITopSide();
        if (plads == nullptr)
            return false;
        *plads = v;
        return true;
    }

    // Raises Cnt by one, for a place in the top page (Cnt() % PageSize is not 0) below the
    // stack's bound: the value at TopSide()[Cnt() % PageSize], written before or after, becomes
    // the top one. The evaluator's thin run, which has checked the place already, takes it so.
    void PushetITopSide() { ++mCnt; }

    // A push whose value comes later: raises Cnt by one and returns the place of the new top value
    // when it lies in the page of the old top, without the list's lookup; nil, and nothing
    // changes, when it does not or the stack is full. The place keeps what the page held there
    // until the caller writes it (or gives it up with dummyPop(1)).
    double* PushPladsITopSide()
    {
        if (mCnt % PageSize == 0 || mTopSide == nullptr || mCnt == 0xFFFF)
            return nullptr;
        return mTopSide + mCnt++ % PageSize;
    }

    // Pushes antal values at once: raises Cnt by antal and returns the place of the first, when
    // they all fit in the page that holds the top's next place and that page exists already.
    // Otherwise nil, and nothing changes (Push them one by one).
    double* PushPlads(Word antal)
    {
        const unsigned i = mCnt % PageSize;
        if (i + antal > PageSize || unsigned(mCnt) + antal > 0xFFFF)
            return nullptr;
        auto* page = static_cast<double*>(GetDatP(Word(mCnt / PageSize)));
        if (page == nullptr)
            return nullptr;
        if (antal > 0) {
            mCnt = Word(mCnt + antal);
            mTopSide = page;
        }
        return page + i;
    }

    // Stores v at index and raises Cnt to index + 1 when index >= Cnt; indexes between the old
    // Cnt and index read as 0.0 until written.
    bool SetDVal(Word index, double v)
    {
        auto* page = static_cast<double*>(GetDatP(Word(index / PageSize)));
        if (page == nullptr || index == 0xFFFF) {
            page = NewPage(index);
            if (page == nullptr)
                return false;
            if (index < mCnt && index / PageSize == (mCnt - 1) / PageSize)
                mTopSide = page;  // the top's page, absent until now
        }
        page[index % PageSize] = v;
        if (index >= mCnt) {
            mCnt = Word(index + 1);
            mTopSide = page;
        }
        return true;
    }

protected:
    void DeleteItem(Word index, Pointer item) override;

private:
    // One value off the top, releasing the page the stack has just left.
    void Drop()
    {
        --mCnt;
        if (mCnt % PageSize == 0) {
            Delete(Word(mCnt / PageSize));
            mTopSide = mCnt > 0 ? SideP(Word((mCnt - 1) / PageSize)) : nullptr;
        }
    }
    double* NewPage(Word index);
    void DropSider(Word antal);
    // Pop on an empty stack, of the first value of a page, or of an absent top page.
    double PopAfSide();

    Word mCnt = 0;
    double* mTopSide = nullptr;  // SideP((Cnt() - 1) / PageSize); nil while the stack is empty
};
