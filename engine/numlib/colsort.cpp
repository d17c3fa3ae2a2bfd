#include "engine/numlib/colsort.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/deviates.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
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

// The keys of rows 0 .. last, every row read once, so that a heap sort's 2 n log n comparisons,
// which visit the rows in no order a cache likes, read an array rather than the column's row
// tree. While every row holds a number only the numbers are kept, in tal (a column of numbers
// only is sorted on its numbers alone); the first row holding none moves them into noegler,
// which from then on holds every key and leaves tal empty. False (both empty) when S is no
// column.
bool LaesNoegler(top_datt* S, Word last, std::vector<double>& tal, std::vector<tSjlNoegle>& noegler)
{
    tal.clear();
    tal.reserve(size_t(last) + 1);
    noegler.clear();
    tSjlNoegle k;
    for (Integer t = 0; t <= last; ++t) {
        if (!SjlNoegle(S, Word(t), k)) {
            tal.clear();
            noegler.clear();
            return false;
        }
        if (noegler.empty() && k.slags == tSjlNoegle::Tal) {
            tal.push_back(k.tal);
            continue;
        }
        if (noegler.empty()) {
            noegler.resize(size_t(last) + 1);
            for (size_t i = 0; i < tal.size(); ++i) {
                noegler[i].slags = tSjlNoegle::Tal;
                noegler[i].tal = tal[i];
            }
            tal.clear();
        }
        noegler[size_t(t)] = std::move(k);
    }
    return true;
}

// IndeksHeapSort of the keys LaesNoegler read (both empty: S is no column).
void HeapSorter(Word last, tWrdArr& idx, const std::vector<double>& tal,
                const std::vector<tSjlNoegle>& noegler)
{
    idx.resize(size_t(last) + 1);
    for (Integer t = 0; t <= last; ++t)
        idx[size_t(t)] = Word(t);
    if (last == 0)
        return;
    if (!noegler.empty())
        HeapSort(idx, last, [&noegler](Word a, Word b) { return SjlNoegleFoer(noegler[a], noegler[b]); });
    else if (!tal.empty())
        HeapSort(idx, last, [&tal](Word a, Word b) { return tal[a] < tal[b]; });
    else
        HeapSort(idx, last, [](Word, Word) { return false; });
}

// True when every correct sort of tal by < gives the same numbers in the same bits, so that the
// heap sort's order of equal numbers cannot be seen: numbers that compare equal have the same
// bits except 0.0 and -0.0, so there must be zeros of one sign only, and no NaN, which compares
// equal to everything.
bool LigeTalErEns(const std::vector<double>& tal)
{
    bool plusNul = false;
    bool minusNul = false;
    for (double v : tal) {
        if (std::isnan(v))
            return false;
        if (v == 0)
            (std::signbit(v) ? minusNul : plusNul) = true;
    }
    return !(plusNul && minusNul);
}

// The bits of v as an unsigned number in the order of v: a negative number with every bit
// flipped, any other with its sign bit set (-0.0 just before 0.0).
std::uint64_t OrdnetBits(double v)
{
    const auto b = std::bit_cast<std::uint64_t>(v);
    constexpr std::uint64_t fortegn = std::uint64_t(1) << 63;
    return (b & fortegn) != 0 ? ~b : b | fortegn;
}

double FraOrdnetBits(std::uint64_t u)
{
    constexpr std::uint64_t fortegn = std::uint64_t(1) << 63;
    return std::bit_cast<double>((u & fortegn) != 0 ? u & ~fortegn : ~u);
}

// Sorts tal (without NaN) ascending: a radix sort of the ordered bits, a byte a pass from the
// lowest, each pass stable; a byte every number shares needs no pass. Its cost per number stays
// the same however many there are, which a comparison sort's does not.
void RadixSorter(std::vector<double>& tal)
{
    const size_t n = tal.size();
    std::vector<std::uint64_t> a(n);
    std::vector<std::uint64_t> b(n);
    std::array<std::array<std::uint32_t, 256>, 8> antal{};
    for (size_t i = 0; i < n; ++i) {
        a[i] = OrdnetBits(tal[i]);
        for (unsigned d = 0; d < 8; ++d)
            ++antal[d][(a[i] >> (8 * d)) & 0xff];
    }
    for (unsigned d = 0; d < 8; ++d) {
        std::array<std::uint32_t, 256>& start = antal[d];
        if (start[(a[0] >> (8 * d)) & 0xff] == n)
            continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : start) {
            const std::uint32_t k = c;
            c = sum;
            sum += k;
        }
        for (size_t i = 0; i < n; ++i)
            b[start[(a[i] >> (8 * d)) & 0xff]++] = a[i];
        a.swap(b);
    }
    for (size_t i = 0; i < n; ++i)
        tal[i] = FraOrdnetBits(a[i]);
}

} // namespace

void IndeksHeapSort(top_datt* S, Word last, tWrdArr& idx)
{
    std::vector<double> tal;
    std::vector<tSjlNoegle> noegler;
    LaesNoegler(S, last, tal, noegler);
    HeapSorter(last, idx, tal, noegler);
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
    std::vector<double> tal;
    std::vector<tSjlNoegle> noegler;
    if (!LaesNoegler(S, Word(last), tal, noegler))
        return true;
    if (noegler.empty() && LigeTalErEns(tal)) {
        // Any sort gives these numbers in this order, the heap sort as well.
        RadixSorter(tal);
        for (Integer t = 0; t <= last; ++t)
            SjlPutTal(result, Word(t), tal[size_t(ascending ? t : last - t)]);
        return true;
    }
    tWrdArr idx;
    HeapSorter(Word(last), idx, tal, noegler);
    for (Integer t = 0; t <= last; ++t) {
        const Word from = ascending ? idx[size_t(t)] : idx[size_t(last - t)];
        if (noegler.empty())
            SjlPutTal(result, Word(t), tal[from]);
        else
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
