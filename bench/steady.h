#pragma once

// Figures that hold still on a machine whose cores pass through a slow state: for seconds, and at
// times minutes, a core runs every interpreter (the system's loops, Python, Lua) 1.6 to 2 times
// slower while tight native code keeps its speed, so a ratio of two timings taken at different
// moments swings with it. What the state makes dearer is the translation of memory addresses:
// code that touches many pages (an interpreter's code, its objects, its stack) pays for it, a
// tight loop over a few registers does not. Here the parts of a figure (the system and the native
// code, the small and the large case, the system and muparser) are measured in rounds, one after
// another in every round, and each measurement lies between two runs of a yardstick: a small
// bytecode interpreter, dispatched by a switch over an array of opcodes as interpreters are, and
// a walk that hops from page to page through a large block of memory. The state slows the walk
// several times over, so the yardstick knows the state even where the interpreter half alone
// would barely feel it. A measurement counts only when both yardsticks around it ran within
// Graense of the fastest yardstick known; one that does not is taken again, after the yardstick
// has run until it is fast again (within a budget of time). The state is a core's, so a process
// that may run on several cores binds itself to the fastest at its start and leaves a core that
// turns slow for the fastest then (the interpreters it starts run on its core too). The fastest yardstick known is this
// start's, or that of the latest starts on this machine when the environment variable
// QEMO_STEADY_REFERENCE names a file to keep them in (scripts/bench.sh does), so that a start that
// lies wholly in the slow state is known as such. Each part's figure is its best measurement that
// counts. A line "steady: ..." tells how many were taken again and when the machine stayed slow;
// with the environment variable QEMO_STEADY_LOG set, every measurement is shown on the error
// output with its yardsticks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace steady {

using tUr = std::chrono::steady_clock;

inline double Sekunder(tUr::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The yardstick's instructions: a stack machine over the slots of a frame, as the system's
// evaluator and the interpreters it is compared with are.
enum tOp : unsigned char {
    op_Hent, op_Gem, op_Konst, op_Plus, op_Gange, op_Neg, op_Mindre, op_HopNul, op_Hop, op_Tael
};
struct tInstr {
    tOp op;
    unsigned char arg;
};

// The slots of the yardstick's frame.
enum { s_X, s_V, s_A, s_Dt, s_S, s_I, s_Nul, s_AntalSlots };

// One pass of a damped oscillator and a sum of |x|, as the loop programs of the benchmarks:
//   a := -x; v := v + a*dt; x := x + v*dt; s := s + when(x < 0, -x, x); i := i - 1 until i = 0
inline const std::vector<tInstr>& MaalestokProgram()
{
    static const std::vector<tInstr> p = {
        {op_Hent, s_X},   {op_Neg, 0},      {op_Gem, s_A},                                          // 0
        {op_Hent, s_V},   {op_Hent, s_A},   {op_Hent, s_Dt}, {op_Gange, 0}, {op_Plus, 0}, {op_Gem, s_V},  // 3
        {op_Hent, s_X},   {op_Hent, s_V},   {op_Hent, s_Dt}, {op_Gange, 0}, {op_Plus, 0}, {op_Gem, s_X},  // 9
        {op_Hent, s_X},   {op_Konst, s_Nul}, {op_Mindre, 0}, {op_HopNul, 22},                         // 15
        {op_Hent, s_X},   {op_Neg, 0},      {op_Hop, 23},                                            // 19
        {op_Hent, s_X},                                                                              // 22
        {op_Hent, s_S},   {op_Plus, 0},     {op_Gem, s_S},                                           // 23
        {op_Tael, s_I},                                                                              // 26
    };
    return p;
}

// The yardstick's work: n passes of its program; the sum, so that nothing is left out. One copy of
// the code, at the start of a cache line, with its frame and stack at the start of one too, so
// that every run goes at the same speed wherever it is called from (a copy inlined at each call
// would be laid out differently, and run faster or slower by a quarter).
[[gnu::noinline, gnu::aligned(64)]] inline double KoerMaalestok(const std::vector<tInstr>& program, int n)
{
    alignas(64) double slot[s_AntalSlots] = {1, 0, 0, 0.001, 0, double(n), 0};
    alignas(64) double stak[8];
    int sp = 0;
    const tInstr* kode = program.data();
    benchmark::DoNotOptimize(kode);
    for (std::size_t pc = 0;;) {
        const tInstr in = kode[pc++];
        switch (in.op) {
        case op_Hent:
        case op_Konst:
            stak[sp++] = slot[in.arg];
            break;
        case op_Gem:
            slot[in.arg] = stak[--sp];
            break;
        case op_Plus:
            --sp;
            stak[sp - 1] += stak[sp];
            break;
        case op_Gange:
            --sp;
            stak[sp - 1] *= stak[sp];
            break;
        case op_Neg:
            stak[sp - 1] = -stak[sp - 1];
            break;
        case op_Mindre:
            --sp;
            stak[sp - 1] = stak[sp - 1] < stak[sp] ? 1 : 0;
            break;
        case op_HopNul:
            if (stak[--sp] == 0)
                pc = in.arg;
            break;
        case op_Hop:
            pc = in.arg;
            break;
        case op_Tael:
            slot[in.arg] -= 1;
            if (slot[in.arg] <= 0)
                return slot[s_S];
            pc = 0;
            break;
        }
    }
}

// The pages of the yardstick's walk and the hops of one walk. A block of 4 096 pages (16 MB) is
// more than the processor's address caches hold, so that nearly every hop has its page's address
// translated anew; each page holds one cell of the ring, at a place of its own within the page so
// that the cells spread over the sets of the data caches.
inline constexpr int SideAntal = 4096;
inline constexpr int SideOrd = 4096 / sizeof(std::uint32_t);
inline constexpr int SideHop = 6000;

// The ring of the walk: cell k of each page holds the index of the next page's cell, in an order
// shuffled once (a fixed sequence, so that every start walks the same ring).
inline const std::vector<std::uint32_t>& SideRing()
{
    static const std::vector<std::uint32_t> ring = [] {
        std::vector<std::uint32_t> orden(SideAntal);
        for (int i = 0; i < SideAntal; ++i)
            orden[std::size_t(i)] = std::uint32_t(i);
        std::uint32_t x = 12345;
        for (int i = SideAntal - 1; i > 0; --i) {
            x = x * 1103515245u + 12345u;
            std::swap(orden[std::size_t(i)], orden[(x >> 8) % std::uint32_t(i + 1)]);
        }
        const auto celle = [](std::uint32_t side) { return side * SideOrd + (side % 64) * 16; };
        std::vector<std::uint32_t> r(std::size_t(SideAntal) * SideOrd, 0);
        for (int i = 0; i < SideAntal; ++i)
            r[celle(orden[std::size_t(i)])] = celle(orden[std::size_t((i + 1) % SideAntal)]);
        return r;
    }();
    return ring;
}

// n hops of the walk; where it ended, so that nothing is left out.
[[gnu::noinline]] inline std::uint32_t KoerSideHop(const std::vector<std::uint32_t>& ring, int n)
{
    const std::uint32_t* r = ring.data();
    benchmark::DoNotOptimize(r);
    std::uint32_t k = 0;
    for (int i = 0; i < n; ++i)
        k = r[k];
    return k;
}

// The passes of the interpreter half of one yardstick run: about two thirds of a millisecond on
// an idle core; the walk takes about a twentieth of one there, and several times that in the slow
// state.
inline constexpr int MaalestokPassager = 20000;

// The time of one yardstick run in seconds. One lap of the ring first, untimed, brings its cells
// back into the caches after a measurement has driven them out, so that the walk times the
// translation of addresses and not what the measurement before it left behind.
inline double Maalestok()
{
    const std::vector<std::uint32_t>& ring = SideRing();
    benchmark::DoNotOptimize(KoerSideHop(ring, SideAntal));
    const tUr::time_point t0 = tUr::now();
    double s = KoerMaalestok(MaalestokProgram(), MaalestokPassager);
    std::uint32_t k = KoerSideHop(ring, SideHop);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(k);
    return Sekunder(tUr::now() - t0);
}

// The cores the process may run on as it starts (its affinity), of which it runs on one at a
// time. The slow state is a core's: while one core is in it, others often are not, and the
// benchmark moves to a fast one (tStabil::VentPaaHurtig). A process bound to one core (taskset
// -c C) stays on it.
class tKerner {
public:
    // The cores, read once: a later tStabil of the same process finds the process bound already.
    static const std::vector<int>& Alle()
    {
        static const std::vector<int> alle = [] {
            std::vector<int> c;
#if defined(__linux__)
            cpu_set_t s;
            CPU_ZERO(&s);
            if (sched_getaffinity(0, sizeof s, &s) == 0)
                for (int k = 0; k < CPU_SETSIZE; ++k)
                    if (CPU_ISSET(k, &s))
                        c.push_back(k);
#endif
            return c;
        }();
        return alle;
    }
    static bool KanFlytte() { return Alle().size() > 1; }
    // Binds the process to core c; false when it cannot.
    static bool Flyt(int c)
    {
#if defined(__linux__)
        cpu_set_t s;
        CPU_ZERO(&s);
        CPU_SET(c, &s);
        return sched_setaffinity(0, sizeof s, &s) == 0;
#else
        (void)c;
        return false;
#endif
    }
};

// The rounds of a benchmark's figures.
inline constexpr int FigurRunder = 5;

// How much slower than its best the yardstick may run around a measurement that counts.
inline constexpr double Graense = 1.25;

// A batch of runs: batch(n) makes n runs and gives the seconds they took (it may leave out of
// the time what each run needs undone after it).
using tBatch = std::function<double(int)>;

// A batch of n calls of f, all timed.
template <class F>
tBatch Loekke(F f)
{
    return [f](int n) mutable {
        const tUr::time_point t0 = tUr::now();
        for (int i = 0; i < n; ++i)
            f();
        return Sekunder(tUr::now() - t0);
    };
}

// The time of one run in seconds: the best batch of a measurement of at least three batches and
// five milliseconds, each batch n runs. n == 0 chooses n (kept for the next measurements) so that
// a batch takes at least a millisecond.
inline double BedsteBatch(const tBatch& batch, int& n)
{
    constexpr double BatchTid = 1e-3;
    constexpr double MaaleTid = 5e-3;
    if (n <= 0)
        for (n = 1; batch(n) < BatchTid && n < (1 << 30);)
            n *= 2;
    double bedst = std::numeric_limits<double>::infinity();
    const tUr::time_point start = tUr::now();
    for (int b = 0; b < 3 || Sekunder(tUr::now() - start) < MaaleTid; ++b)
        bedst = std::min(bedst, batch(n) / n);
    return bedst;
}

// A line "figure navn R" for the ratio of two times; nothing when either is missing.
inline void FigurForhold(const char* navn, double over, double under)
{
    if (over > 0 && under > 0)
        std::printf("figure %s %.3f\n", navn, over / under);
}

// The parts of the figures of one benchmark and their measurements in rounds.
class tStabil {
public:
    // A part timed here in batches of calls of koersel (BedsteBatch); its index.
    template <class F>
    int Del(std::string navn, F koersel)
    {
        return MaaltDel(std::move(navn), [batch = Loekke(std::move(koersel)), n = 0]() mutable {
            return BedsteBatch(batch, n);
        });
    }
    // A part that measures itself (a subprocess that prints its best time, a run in the window):
    // maal returns one measurement in seconds, NaN when it failed; its index.
    int MaaltDel(std::string navn, std::function<double()> maal)
    {
        FDele.push_back({std::move(navn), std::move(maal), {}});
        return int(FDele.size()) - 1;
    }

    // The rounds of the parts added since the last rounds: in each, every part measured once in
    // the order given; a measurement that does not count is taken again at once, a few times at
    // most. The yardstick's best may fall after the first rounds (a start in the slow state), so
    // that measurements taken before no longer count: a part left with fewer than antal that
    // count is then measured again.
    void Runder(int antal)
    {
        if (FNyeFra == 0)
            Opvarm();
        const auto nye = FDele.begin() + std::ptrdiff_t(FNyeFra);
        for (int r = 0; r < antal; ++r)
            for (auto d = nye; d != FDele.end(); ++d)
                MaalTilDetTaeller(*d);
        for (auto d = nye; d != FDele.end(); ++d)
            for (int forsoeg = 0; Taellende(*d) < antal && forsoeg < EkstraForsoeg && KanVente(); ++forsoeg) {
                ++FGentaget;
                Maal(*d);
            }
        FNyeFra = FDele.size();
        Rapport();
    }

    // The best time of part del over the measurements that count; when none counts (the
    // machine stayed slow), the best of all; NaN when there is none.
    double Bedst(int del) const
    {
        const tDel& d = FDele[std::size_t(del)];
        double taellende = NAN, alle = NAN;
        for (const tMaaling& m : d.maalinger) {
            if (!std::isfinite(m.tid))
                continue;
            if (!(m.tid >= alle))
                alle = m.tid;
            if (Taeller(m) && !(m.tid >= taellende))
                taellende = m.tid;
        }
        return std::isnan(taellende) ? alle : taellende;
    }

private:
    struct tMaaling {
        double tid;
        double maalestok;  // the slower of the two yardsticks around it
    };
    struct tDel {
        std::string navn;
        std::function<double()> maal;
        std::vector<tMaaling> maalinger;
    };

    static constexpr int EkstraForsoeg = 6;
    static constexpr double VenteBudget = 30;  // seconds this start may spend waiting in all

    std::vector<tDel> FDele;
    std::size_t FNyeFra = 0;  // the first part not measured yet
    double FBedsteMaalestok = std::numeric_limits<double>::infinity();  // this start's
    std::vector<double> FTidligere;  // the best yardsticks of the latest starts, oldest first
    double FKendtMaalestok = std::numeric_limits<double>::infinity();  // the best of FTidligere
    double FSidsteMaalestok = NAN;  // the yardstick after the latest measurement
    double FVentet = 0;
    int FGentaget = 0;
    int FKerne = -1;      // the core it is bound to; -1 while it is not
    int FFlytninger = 0;  // the moves to another core after the first choice

    double KoerMaalestokNu()
    {
        const double y = Maalestok();
        FBedsteMaalestok = std::min(FBedsteMaalestok, y);
        return y;
    }
    // Whether the budget for waiting is left: when the machine stays slow longer, a measurement
    // taken again would be no better.
    bool KanVente() const { return FVentet < VenteBudget; }
    double BedsteKendte() const { return std::min(FBedsteMaalestok, FKendtMaalestok); }
    bool Hurtig(double y) const { return y <= Graense * BedsteKendte(); }
    bool Taeller(const tMaaling& m) const { return std::isfinite(m.tid) && Hurtig(m.maalestok); }
    int Taellende(const tDel& d) const
    {
        return int(std::count_if(d.maalinger.begin(), d.maalinger.end(),
                                 [this](const tMaaling& m) { return Taeller(m); }));
    }

    // The yardstick's best to begin with, over a few tens of milliseconds, and that of the
    // latest starts.
    void Opvarm()
    {
        LaesTidligere();
        VaelgKerne();
        for (int i = 0; i < 30; ++i)
            FSidsteMaalestok = KoerMaalestokNu();
    }

    // Binds the process to the core of the fastest yardstick among those it may run on (with a
    // choice of one, it stays where it is) and gives that yardstick. Each core is judged by its
    // second yardstick, as the first after a move finds the caches cold.
    double VaelgKerne()
    {
        if (!tKerner::KanFlytte())
            return KoerMaalestokNu();
        double bedst = std::numeric_limits<double>::infinity();
        int hvor = -1;
        for (int c : tKerner::Alle()) {
            if (!tKerner::Flyt(c))
                continue;
            KoerMaalestokNu();
            const double y = KoerMaalestokNu();
            if (y < bedst) {
                bedst = y;
                hvor = c;
            }
        }
        if (hvor < 0 || !tKerner::Flyt(hvor))
            return KoerMaalestokNu();
        if (FKerne >= 0 && hvor != FKerne)
            ++FFlytninger;
        FKerne = hvor;
        KoerMaalestokNu();
        return KoerMaalestokNu();
    }

    // How many starts' yardsticks the file keeps: the known best follows the machine when it has
    // become slower for good (or the yardstick's code has changed) after that many starts.
    static constexpr std::size_t TidligereStarter = 10;

    static const char* ReferenceFil() { return std::getenv("QEMO_STEADY_REFERENCE"); }

    // The file holds one yardstick time in seconds a line; lines that are no such time are left
    // out, so a damaged file only loses what it has lost.
    void LaesTidligere()
    {
        const char* fil = ReferenceFil();
        if (fil == nullptr)
            return;
        std::ifstream in(fil);
        for (std::string linje; std::getline(in, linje);) {
            char* slut = nullptr;
            const double y = std::strtod(linje.c_str(), &slut);
            if (slut != linje.c_str() && std::isfinite(y) && y > 0)
                FTidligere.push_back(y);
        }
        if (FTidligere.size() > TidligereStarter)
            FTidligere.erase(FTidligere.begin(), FTidligere.end() - std::ptrdiff_t(TidligereStarter));
        for (double y : FTidligere)
            FKendtMaalestok = std::min(FKendtMaalestok, y);
    }

    // This start's best after those of the latest starts before it, written beside the file and
    // moved over it, so that starts running side by side never read half a file.
    void SkrivTidligere() const
    {
        const char* fil = ReferenceFil();
        if (fil == nullptr || !std::isfinite(FBedsteMaalestok))
            return;
        const std::string ny = std::string(fil) + ".ny";
        {
            std::ofstream ud(ny, std::ios::trunc);
            const std::size_t fra = FTidligere.size() >= TidligereStarter ? 1 : 0;
            for (std::size_t i = fra; i < FTidligere.size(); ++i)
                ud << FTidligere[i] << '\n';
            ud << FBedsteMaalestok << '\n';
            if (!ud)
                return;
        }
        std::rename(ny.c_str(), fil);
    }

    // The yardstick before a measurement: the one after the measurement before when it was fast,
    // else runs until one is, while the budget lasts; a slow core is left for the fastest one at
    // once, and the cores are tried again every second of waiting.
    double VentPaaHurtig()
    {
        double y = FSidsteMaalestok;
        const tUr::time_point start = tUr::now();
        tUr::time_point sidstValgt = start - std::chrono::seconds(1);
        while (std::isnan(y) || (!Hurtig(y) && FVentet + Sekunder(tUr::now() - start) < VenteBudget)) {
            if (!std::isnan(y) && tKerner::KanFlytte() && tUr::now() - sidstValgt >= std::chrono::seconds(1)) {
                sidstValgt = tUr::now();
                y = VaelgKerne();
            } else {
                y = KoerMaalestokNu();
            }
        }
        FVentet += Sekunder(tUr::now() - start);
        return y;
    }

    // A measurement of d, taken again while it does not count (not when it failed).
    void MaalTilDetTaeller(tDel& d)
    {
        Maal(d);
        for (int forsoeg = 0; forsoeg < EkstraForsoeg && KanVente(); ++forsoeg) {
            const tMaaling& m = d.maalinger.back();
            if (!std::isfinite(m.tid) || Taeller(m))
                return;
            ++FGentaget;
            Maal(d);
        }
    }

    void Maal(tDel& d)
    {
        const double foer = VentPaaHurtig();
        const double tid = d.maal();
        // The first yardsticks after a measurement run slower than the ones that follow them, by
        // up to twice in the slow state, whatever the measurement was (it has filled the caches
        // with its own): the better of the second and third is judged, as a core that has turned
        // slow makes both slow.
        KoerMaalestokNu();
        const double andet = KoerMaalestokNu();
        FSidsteMaalestok = std::min(andet, KoerMaalestokNu());
        d.maalinger.push_back({tid, std::max(foer, FSidsteMaalestok)});
        if (std::getenv("QEMO_STEADY_LOG") != nullptr)
            std::fprintf(stderr, "steady: %s %.6g ms, yardstick before %.3f after %.3f best %.3f ms\n",
                         d.navn.c_str(), tid * 1e3, foer * 1e3, FSidsteMaalestok * 1e3, BedsteKendte() * 1e3);
    }

    void Rapport() const
    {
        std::string langsomme;
        int antal = 0;
        for (const tDel& d : FDele) {
            antal += int(d.maalinger.size());
            if (Taellende(d) == 0)
                langsomme += " " + d.navn;
        }
        std::printf("steady: yardstick %.3f ms at best", FBedsteMaalestok * 1e3);
        if (std::isfinite(FKendtMaalestok))
            std::printf(" (%.3f ms in the latest starts)", FKendtMaalestok * 1e3);
        std::printf(", %d of %d measurements taken again, %.1f s waited for the fast state", FGentaget, antal,
                    FVentet);
        if (tKerner::KanFlytte())
            std::printf(", %d moves to a faster core", FFlytninger);
        std::printf("\n");
        if (!langsomme.empty())
            std::printf("steady: the machine stayed slow (the yardstick above %.2fx its best) for:%s\n", Graense,
                        langsomme.c_str());
        SkrivTidligere();
    }
};

}  // namespace steady
