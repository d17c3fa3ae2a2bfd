#include "engine/numlib/colsort.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/deviates.h"

#include <cmath>
#include <vector>

namespace {

// Heap sort of idx[0 .. last] by before, with sift-down: first build the heap (l counts down),
// then take the largest off to the end (ir counts down). Indices are 32-bit so that 2j + 1
// cannot wrap.
template <class F>
void HeapSort(tWrdArr& idx, Integer last, F before)
{
    Integer l = (last + 1) / 2;
    Integer ir = last;
    for (;;) {
        Word v;
        if (l > 0) {
            --l;
            v = idx[size_t(l)];
        } else {
            v = idx[size_t(ir)];
            idx[size_t(ir)] = idx[0];
            if (--ir == 0) {
                idx[0] = v;
                return;
            }
        }
        Integer i = l;
        Integer j = 2 * l + 1;
        while (j <= ir) {
            if (j < ir && before(idx[size_t(j)], idx[size_t(j) + 1]))
                ++j;
            if (before(v, idx[size_t(j)])) {
                idx[size_t(i)] = idx[size_t(j)];
                i = j;
                j = 2 * j + 1;
            } else {
                j = ir + 1;
            }
        }
        idx[size_t(i)] = v;
    }
}

} // namespace

namespace {

// IndeksHeapSort, with the key of every row left in noegler (empty when S is no column).
void SorterMedNoegler(top_datt* S, Word last, tWrdArr& idx, std::vector<tSjlNoegle>& noegler)
{
    idx.resize(size_t(last) + 1);
    for (Integer t = 0; t <= last; ++t)
        idx[size_t(t)] = Word(t);
    // Every row is read once, before the sort: its 2 n log n comparisons, which visit the rows
    // in no order a cache likes, then read an array rather than the column's row tree. A column
    // of numbers only is sorted on its numbers alone, the same comparisons in the same order.
    noegler.assign(size_t(last) + 1, tSjlNoegle());
    bool kunTal = true;
    for (Integer t = 0; t <= last; ++t) {
        if (!SjlNoegle(S, Word(t), noegler[size_t(t)])) {
            noegler.clear();
            break;
        }
        kunTal = kunTal && noegler[size_t(t)].slags == tSjlNoegle::Tal;
    }
    if (last == 0)
        return;
    if (noegler.empty()) {
        HeapSort(idx, last, [](Word, Word) { return false; });
    } else if (kunTal) {
        std::vector<double> tal(noegler.size());
        for (size_t t = 0; t < tal.size(); ++t)
            tal[t] = noegler[t].tal;
        HeapSort(idx, last, [&tal](Word a, Word b) { return tal[a] < tal[b]; });
    } else {
        HeapSort(idx, last, [&noegler](Word a, Word b) { return SjlNoegleFoer(noegler[a], noegler[b]); });
    }
}

} // namespace

void IndeksHeapSort(top_datt* S, Word last, tWrdArr& idx)
{
    std::vector<tSjlNoegle> noegler;
    SorterMedNoegler(S, last, idx, noegler);
}

namespace {

// Copies rows 0 .. count-1 of S into a fresh temporary column, so that the result may be S.
top_datt* KopiTilTemp(top_datt* S, Integer count)
{
    top_datt* temp = SjlNyTempSjl();
    if (temp)
        for (Integer t = 0; t < count; ++t)
            SjlKopierCelle(S, temp, Word(t), Word(t));
    return temp;
}

// The mean of two numbers, also when their sum would overflow.
double Midt(double a, double b)
{
    const double m = (a + b) / 2;
    return std::isfinite(m) ? m : a / 2 + b / 2;
}

} // namespace

bool SjlFuncSort(top_datt* S, top_datt* result, bool ascending)
{
    const Integer last = SjlSidste(S);
    if (last < 0) {
        SjlRydFra(result, 0);
        return true;
    }
    // The keys hold every cell as a copy would carry it, and they are read before the result is
    // written, so the result may be S: no temporary column is needed.
    tWrdArr idx;
    std::vector<tSjlNoegle> noegler;
    SorterMedNoegler(S, Word(last), idx, noegler);
    if (noegler.empty())
        return true;
    for (Integer t = 0; t <= last; ++t) {
        const Word from = ascending ? idx[size_t(t)] : idx[size_t(last - t)];
        SjlPutNoegle(result, Word(t), noegler[from]);
    }
    return true;
}

bool SjlFuncBox5Stat(top_datt* S, top_datt* result)
{
    // The numbers are read before the result is cleared, so that the result may be S.
    const Integer M = SjlLaengde(S);
    tDblArr x;
    if (M >= 4) {
        tWrdArr idx;
        IndeksHeapSort(S, Word(M - 1), idx);
        x.resize(size_t(M));
        for (Integer t = 0; t < M; ++t)
            SjlVaerdiOk(S, idx[size_t(t)], x[size_t(t)]);
    }
    SjlRydFra(result, 0);
    if (M < 4)
        return false;

    const Integer h = M / 2;
    const Integer q = M / 4;
    double row[5];
    row[0] = x[0];
    row[4] = x[size_t(M - 1)];
    row[2] = M % 2 == 1 ? x[size_t(h)] : Midt(x[size_t(h - 1)], x[size_t(h)]);
    if (M % 4 <= 1) {
        row[1] = Midt(x[size_t(q - 1)], x[size_t(q)]);
        row[3] = Midt(x[size_t(M - 1 - q)], x[size_t(M - q)]);
    } else {
        row[1] = x[size_t(q)];
        row[3] = x[size_t(M - 1 - q)];
    }
    for (Word r = 0; r < 5; ++r)
        SjlPutTal(result, r, row[r]);
    return true;
}

bool SjlFuncPermute(top_datt* S, top_datt* result)
{
    const Integer c = SjlLaengde(S);
    if (c < 1) {
        SjlRydFra(result, 0);
        return false;
    }
    // slot[p] = t: row t of S goes to result row p. An entry equal to c is free; a drawn slot that
    // is taken passes on to the next free one, wrapping round.
    tWrdArr slot(static_cast<size_t>(c), static_cast<Word>(c));
    for (Integer t = 0; t < c; ++t) {
        auto p = Integer(ProcessRandom().Below(Cardinal(c)));
        while (slot[size_t(p)] != c)
            p = (p + 1) % c;
        slot[size_t(p)] = Word(t);
    }
    top_datt* temp = KopiTilTemp(S, c);
    SjlRydFra(result, 0);
    if (!temp)
        return false;
    for (Integer t = 0; t < c; ++t)
        SjlKopierCelle(temp, result, slot[size_t(t)], Word(t));
    SjlSletTempSjl(temp);
    return true;
}
