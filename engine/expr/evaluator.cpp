#include "engine/expr/evaluator.h"

#include "engine/expr/constarr.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/emitter.h"
#include "engine/expr/functions.h"
#include "engine/expr/kodeforberedelse.h"
#include "engine/expr/valpk.h"
#include "engine/numlib/guarded.h"
#include "engine/expr/vocabulary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

tUdregnTilstand* gAktiv = nullptr;
int gDybde = 0;
// The stack named by a run on a frame of the caller's own, which never touches it (see tKald).
tStackArr gIngenStak;

constexpr double kKvadratrodAf2Pi = 2.5066282746310002;  // sqrt(2 pi)

// The guarded arithmetic as the interpreter runs it: the operation first, and the guard's own
// tests (two on the operands) only when the one test on the result does not show that the guard
// passes the plain result. The results and codes are the guard's in every case:
//  - a product or quotient whose exponent field is 3 .. 2045 is finite and at least 2^-1020;
//    the guard answers 0.0 only for true results below 2^-1021, and fails only for NaN, infinite
//    and true results of at least 2^1023;
//  - a sum below 2^1023 is finite; the guard fails only for operands of which one is NaN,
//    infinite or at least 2^1023 with the other of its sign or zero, whose sums are not.
//
// The guard's own tests of a product or quotient are always a call, out of the loop's way:
// whether the compiler inlines them otherwise depends on the room for inlining that the rest of
// this file leaves it, so that a change anywhere in the file would change the loop's code.
//
// The thin run (Tynd) makes no call at all: where the one test does not decide, it answers the
// code KanIkke, and the run goes the usual way from the start.
constexpr int KanIkke = -1;

[[gnu::noinline, gnu::cold]] guard::Guarded VagtMulLangsomt(double a, double b)
{
    return guard::GuardMul(a, b);
}

[[gnu::noinline, gnu::cold]] guard::Guarded VagtDivLangsomt(double a, double b)
{
    return guard::GuardDiv(a, b);
}

// The top 16 bits of x (sign, exponent field, the mantissa's top four bits): one instruction
// from the register the value is in, where ExponentOf takes a move, a shift and a mask.
[[gnu::always_inline]] inline unsigned TopBits(double x)
{
#if defined(__SSE2__) && defined(__GNUC__)
    // Straight from the register: an intrinsic would clear the register's upper half first.
    unsigned r;
    asm("pextrw $3, %1, %0" : "=r"(r) : "x"(x));
    return r;
#else
    return unsigned(std::bit_cast<std::uint64_t>(x) >> 48);
#endif
}

// Whether x's exponent field lies in 3 .. 2045, the range a product or quotient passes the guard
// unchanged in (ExponentOf(x) - 3 < 2043 unsigned).
[[gnu::always_inline]] inline bool ExponentMellem3Og2045(double x)
{
    return (TopBits(x) & 0x7FF0u) - 0x30u < 2043u * 16u;
}

// Whether x's exponent field is below 2046 (ExponentOf(x) < 2046).
[[gnu::always_inline]] inline bool ExponentUnder2046(double x)
{
    return (TopBits(x) & 0x7FF0u) < 2046u * 16u;
}

template <bool Tynd>
[[gnu::always_inline]] inline guard::Guarded VagtMul(double a, double b)
{
    const double p = a * b;
    if (ExponentMellem3Og2045(p)) [[likely]]
        return guard::Ok(p);
    if constexpr (Tynd)
        return guard::Fail(KanIkke, p);
    return VagtMulLangsomt(a, b);
}

template <bool Tynd>
[[gnu::always_inline]] inline guard::Guarded VagtDiv(double a, double b)
{
    const double q = a / b;
    if (ExponentMellem3Og2045(q)) [[likely]]
        return guard::Ok(q);
    if constexpr (Tynd)
        return guard::Fail(KanIkke, q);
    return VagtDivLangsomt(a, b);
}

// Division by a power of two d, given as its reciprocal r (exact): the product a * r is the
// quotient a / d itself, the one correctly rounded value of both, and takes a fraction of the
// division's time. Where the one test does not decide, the guard divides by d = 1 / r.
template <bool Tynd>
[[gnu::always_inline]] inline guard::Guarded VagtDivPot2(double a, double r)
{
    const double q = a * r;
    if (ExponentMellem3Og2045(q)) [[likely]]
        return guard::Ok(q);
    if constexpr (Tynd)
        return guard::Fail(KanIkke, q);
    return VagtDivLangsomt(a, 1.0 / r);
}

template <bool Tynd>
[[gnu::always_inline]] inline guard::Guarded VagtAdd(double a, double b)
{
    const double s = a + b;
    if (ExponentUnder2046(s)) [[likely]]
        return guard::Ok(s);
    if constexpr (Tynd)
        return guard::Fail(KanIkke, s);
    return guard::GuardAdd(a, b);
}

// The integer power of the guard, with the cube, which formulas often take, without its loop:
// x * (x * x) is what the loop computes for 3 (its first factor 1 * x is x). The thin run takes
// the square as the guard does (x * x) and the cube, and no other power.
template <bool Tynd>
[[gnu::always_inline]] inline guard::Guarded VagtPotens(SmallInt n, double x)
{
    if constexpr (Tynd) {
        // The square first, which formulas take most often.
        if (n == 2) [[likely]] {
            const double r = x * x;
            return std::isfinite(r) ? guard::Ok(r) : guard::Fail(KanIkke, 1.0);
        }
    }
    if (n == 3) {
        const double r = x * (x * x);
        return std::isfinite(r) ? guard::Ok(r) : guard::Fail(Tynd ? KanIkke : 6, 1.0);
    }
    if constexpr (Tynd)
        return guard::Fail(KanIkke, 1.0);
    return guard::GuardPowerTry(n, x);
}

// The square root of a radicand that is not negative, by the processor's own instruction where
// there is one: std::sqrt keeps a call of the library that sets errno for a negative radicand,
// and that call, though never made, would make the interpreter loop keep its registers in saved
// ones. Both are the correctly rounded root.
[[gnu::always_inline]] inline double Kvadratrod(double x)
{
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
#else
    return std::sqrt(x);
#endif
}

// The arguments that CalcSin and CalcCos (TrigArgOk), CalcExp and CalcLn pass to the library's
// function as they are: for trig an exponent field of 1 .. 1082 (TrigArgOk makes zeros and
// subnormals +0, and refuses larger ones), for exp a normal number of at most 709 either way, for
// ln a positive finite number, whose logarithm is finite.
[[gnu::always_inline]] inline bool TrigArgUaendret(double x)
{
    return (TopBits(x) & 0x7FF0u) - 0x10u < 1082u * 16u;
}

[[gnu::always_inline]] inline bool ExpArgUaendret(double x)
{
    const double a = std::fabs(x);
    return a >= 0x1p-1022 && a <= 709.0;
}

[[gnu::always_inline]] inline bool LnArgUaendret(double x)
{
    return x > 0 && x < std::numeric_limits<double>::infinity();
}

// The square root as CalcSqrt takes it (a negative or NaN radicand: code 8 and 0), in the step.
template <bool Tynd>
[[gnu::always_inline]] inline guard::Guarded VagtKvrod(double x)
{
    return x >= 0 ? guard::Ok(Kvadratrod(x)) : guard::Fail(Tynd ? KanIkke : 8, 0.0);
}

}  // namespace

// Why the interpreter loop stopped.
enum class tUdregnTilstand::tStop : Byte {
    Slut,     // the status is no longer 0
    Fyld,     // the step needs behov values in the buffer and finds fewer
    Spild,    // the step's push finds the buffer full
    Langsom,  // the step is an operation that calls out of the evaluator
};

// The registers of the interpreter loop as it starts, and as it leaves them when it stops.
struct tRegistre {
    const tTrin* trin = nullptr;  // step 0
    const tTrin* tp = nullptr;    // the step to run; after a stop, the step that stopped it
    double* bund = nullptr;       // the buffer; bund[-1] is the spare place
    double* top = nullptr;        // the place of the top value, bund - 1 while the buffer is empty
    double* lim = nullptr;        // a push needs top + 1 < lim
    Integer status = 0;
    int behov = 0;                // after tStop::Fyld: the values the step needs in the buffer
    // The frame slots: straight from ramme (the direct run), or through the caller's stack,
    // its values below cnt0 and the frame base base.
    const double* ramme = nullptr;
    const tStackArr* stack = nullptr;
    int base = 0;
    int cnt0 = 0;
};

// The evaluator's entries: a run begun without the state record, handed over to one when it
// needs it, or a run with the record from the start.
namespace {

// A call of the evaluator: the arguments of UdregnKodeOk, and where the results go when the
// caller takes them at once (the antal values v[0 ..]; v nil when they stay on the stack). A
// frame of its own (ramme, slot k at ramme[k]) replaces the stack's for code that runs without
// one (UdregnRammeOk); the stack is then never touched. With rammeAntal set as well, the code
// may call (UdregnRammeMedKaldOk): the frame's rammeAntal slots move to the stack when the run
// must go on there.
struct tKald {
    const tCodeArr& code;
    tStackArr& stack;
    Word base;
    Integer& err;
    double* v;
    int antal;
    const double* ramme = nullptr;
    int rammeAntal = -1;
    bool ordForOrd = false;  // the steps of the words even where the direct form exists
};

// The call of a run on a frame of the caller's own that wants one value (UdregnRammeOk with one
// value): the loop's entry and end leave out, at compile time, what only the other runs need.
struct tEnVaerdiKald : tKald {};

template <class tInd>
constexpr bool ErEnVaerdiKald = std::is_same_v<std::remove_const_t<tInd>, tEnVaerdiKald>;

// The same for a run that wants antal values (UdregnRammeOk with several: the joint code of a
// model's equations, which a step runs four times): no stack, no call, the values straight into v.
struct tRammeKald : tKald {};

template <class tInd>
constexpr bool ErRammeKald = std::is_same_v<std::remove_const_t<tInd>, tRammeKald>;

// A run on a frame of the caller's own that never touches the stack nor calls out.
template <class tInd>
constexpr bool ErEgenRammeKald = ErEnVaerdiKald<tInd> || ErRammeKald<tInd>;

// The call of a run on a frame of the caller's own that may call and wants one value
// (UdregnRammeMedKaldOk): the frame, its count of slots and the place of the value are always
// there, and the run is never the second one of a failing run, so the loop's entry, its call step
// and its end leave those tests out at compile time.
struct tMedKaldKald : tKald {};

template <class tInd>
constexpr bool ErMedKaldKald = std::is_same_v<std::remove_const_t<tInd>, tMedKaldKald>;

// The call of a run on the caller's stack (UdregnKodeOk and its kin). While the code has no call
// step, the loop leaves out, at compile time, the calls the direct run makes itself and the
// frame of the caller's own: in the loop they would hold registers that the arithmetic wants.
// Code with a call step runs as a plain tKald.
struct tStakKald : tKald {};

template <class tInd>
constexpr bool ErStakKald = std::is_same_v<std::remove_const_t<tInd>, tStakKald>;

// The thin run on the caller's stack (UdregnKodeOk, UdregnVaerdiOk with one value) of thin code
// (tKodeForberedelse::tynd): code that calls nothing out of the evaluator, leaves one value at
// every end and, in its plain form, calls no routine either: no call record, no CalcErr to save
// (nothing the run does can set it), no register a call would need kept. Its entry
// (TyndITopSiden) checks once what the steps rely on: the stack's count within the code's limit,
// the run nested not too deep, the frame in one page of the stack and a place for the value (v,
// or the place above the top in the top page, which the entry takes). The loop gets the steps,
// the frame and that place in registers and reads this record only when it hands over: whatever
// it cannot do itself (a failing operation) it leaves, before any effect, to the usual run from
// the start (tStakKald), whose results and statuses are then the run's.
struct tTyndKald {
    const tCodeArr& code;
    tStackArr& stack;
    Integer& err;
    double* v;  // the value's place; nil: it goes to the stack, where the entry took its place
    Word base;
};

// The thin run of code that calls routines (functions, roots, powers): it saves CalcErr, which
// they set, and clears it for the run; a routine that fails sends the run, before any effect but
// the routines' own (the code calls none that draws numbers), to the usual run from the start.
struct tTyndRutineKald : tTyndKald {};

template <class tInd>
constexpr bool ErTyndStakKald = std::is_base_of_v<tTyndKald, std::remove_const_t<tInd>>;

// A frame run of one value (UdregnRammeOk) that its own thin run (tRammeOverdragelse below)
// hands over: whatever the thin run cannot do itself (a failing operation) it leaves, before any
// effect, to the usual frame run from the start (tEnVaerdiKald, IkkeTynd), whose value and status
// are then the run's.
struct tTyndRammeKald {
    const tCodeArr& code;
    const double* ramme;
    double& v;
    Integer& err;
};

// The thin run on a frame of the caller's own of thin code that leaves antal values, two or more,
// at every end (tKodeForberedelse::flereTynd), wanted all (UdregnRammeOk with that many): as
// the thin run of one value (tRammeOverdragelse), with the values into v[0 ..] at the end, the
// top one last; whatever it cannot do itself it leaves, before any effect, to the usual frame run
// of several values (tRammeKald).
struct tTyndFlereKald {
    const tCodeArr& code;
    const double* ramme;
    double* v;
    int antal;
    Integer& err;
};

// The same for code that calls routines (see tTyndRutineKald).
struct tTyndFlereRutineKald : tTyndFlereKald {};

template <class tInd>
constexpr bool ErTyndFlereKald = std::is_base_of_v<tTyndFlereKald, std::remove_const_t<tInd>>;

// Either thin run.
template <class tInd>
constexpr bool ErTyndKald = ErTyndStakKald<tInd> || ErTyndFlereKald<tInd>;

// A thin run of code that calls routines.
template <class tInd>
constexpr bool ErTyndRutineKald = std::is_same_v<std::remove_const_t<tInd>, tTyndRutineKald> ||
                                  std::is_same_v<std::remove_const_t<tInd>, tTyndFlereRutineKald>;

// The thin runs of plain arithmetic that reads column elements (tTynd::Elementer), on the stack
// and on a frame of the caller's own: they read the usual element themselves, inline (EgetElementOk),
// and leave every other, as a failing operation, to the usual run from the start. They are
// runs of their own, so that the plain runs keep the registers the element's read would take.
struct tTyndElementKald : tTyndKald {};

template <class tInd>
constexpr bool ErTyndElementKald = std::is_same_v<std::remove_const_t<tInd>, tTyndElementKald>;

// UdregnKodeOk's own thin run of thin code, whose caller builds no record: the loop gets the code
// as ind and, in the registers UdregnKodeOk has them in, the stack, the frame base and err, then
// the prepared form and the kind of the code (tKodeRen or tKodeRutiner, which take no register).
// Its entry (KodeIndgang) checks the stack as TyndITopSiden does and keeps what the usual run
// needs in the loop's own memory (tKodeOverdragelse), not in registers; whatever the run cannot
// do itself it leaves to the usual runs, as the run of TyndPaaStakkenOk does.
struct tKodeRen {};
struct tKodeRutiner {};

// The call of UdregnKodeOk's own thin run, for the usual run when the thin one hands over.
struct tKodeOverdragelse {
    const tCodeArr* code;
    tStackArr* stack;
    Integer* err;
    Word base;
};

// UdregnRammeOk's own thin run of thin code, in the same way: the loop gets the code as ind and,
// in the registers UdregnRammeOk has them in, the frame, the value's place and err, then the
// prepared form and the kind (tRammeRen, tRammeRutiner or tRammeElementer); it keeps the call in
// its own memory (tRammeOverdragelse) for the usual run, to which it hands over as the run of
// UdregnRammeOk's record did.
struct tRammeRen {};
struct tRammeRutiner {};
struct tRammeElementer {};

struct tRammeOverdragelse {
    const tCodeArr* code;
    const double* ramme;
    double* v;
    Integer* err;
};

// After the kind: the run is UdregnRammeTal's, whose value the loop returns (tRammeTal) and
// whose caller passes neither a place for the value nor err.
struct tTalUd {};

template <class tInd>
constexpr bool ErTyndKodeKald = std::is_same_v<std::remove_const_t<tInd>, tCodeArr>;

// Whether a run of code in ind is UdregnRammeOk's (its kind among the arguments after ind).
template <class... tTynd>
constexpr bool ErRammeKodeArt = ((std::is_same_v<tTynd, tRammeRen> || std::is_same_v<tTynd, tRammeRutiner> ||
                                  std::is_same_v<tTynd, tRammeElementer>) ||
                                 ...);

// The code of a thin run: in ind itself, or in its record.
template <class tInd>
const tCodeArr& KoertKode(const tInd& ind)
{
    if constexpr (ErTyndKodeKald<tInd>)
        return ind;
    else
        return ind.code;
}

}  // namespace

struct tKoersel {
    using tStop = tUdregnTilstand::tStop;

    // The interpreter loop. Direkte: the direct run of call ind (a tKald), from the checks of
    // its entry to its result; it hands over to Generelt when it must. Otherwise the run with a
    // state record, from the registers ind (a tRegistre) to the next stop. A thin run (ind a
    // tTyndKald or tTyndFlereKald, checked by its entry) gets, as tynd, the frame it reads, the
    // place of its value and the steps it runs, in registers (in this order the frame run's
    // arguments stay where its caller has them); the thin runs of UdregnKodeOk and UdregnRammeOk
    // get the code as ind and their caller's arguments; other runs get nothing more, so that
    // their callers pass nothing.
    template <bool Direkte, class tInd, class... tTynd>
    static auto Loekke(tInd& ind, tTynd... tynd);
    // The run with a state record; begyndt holds the registers of a direct run that stopped with
    // stop, nil when the run starts here. CalcErr is saved (gemtCalcErr) and cleared already.
    [[gnu::noinline]] static bool Generelt(const tKald& k, const tTrin* trin, Integer gemtCalcErr,
                                           const tRegistre* begyndt, tStop stop);
    // A run on the caller's stack that does not take the short way: code not prepared yet, with
    // a call step, without a known count of values, or nested too deep.
    [[gnu::noinline]] static bool StakUdenForkortelse(const tStakKald& k);
    // UdregnKodeOk (v nil) and UdregnVaerdiOk: the thin run of thin code when the stack lets it
    // (TyndITopSiden), the usual run otherwise. Inline: its thin way is each entry's own.
    [[gnu::always_inline]] static inline bool PaaStakken(const tCodeArr& code, tStackArr& stack, Word base,
                                                         Integer& err, double* v);
    // The same for thin code whose frame or value does not lie in the stack's top page.
    [[gnu::noinline]] static bool IkkeITopSiden(const tKodeForberedelse& forb, const tCodeArr& code, tStackArr& stack,
                                                Word base, Integer& err, double* v);
    // The thin run (tTyndArt: tTyndFlereKald or tTyndFlereRutineKald, as forb.flereTynd says) of
    // thin code of several values on a frame of the caller's own, v.size() of them wanted.
    template <class tTyndArt>
    [[gnu::always_inline]] static inline bool TyndFlerePaaRammeOk(const tKodeForberedelse& forb,
                                                                  const tCodeArr& code, const double* ramme,
                                                                  std::span<double> v, Integer& err);
    // The thin run (tTyndArt: tTyndKald, tTyndRutineKald or tTyndElementKald, as forb.tynd says) of
    // thin code on the stack, which its entry let run with frame ramme and the value's place ud
    // (TyndITopSiden).
    template <class tTyndArt>
    [[gnu::always_inline]] static inline bool TyndPaaStakkenOk(const tKodeForberedelse& forb, const tCodeArr& code,
                                                               tStackArr& stack, Word base, Integer& err, double* v,
                                                               const double* ramme, double* ud);
    // Call k again, with the steps of the words.
    [[gnu::noinline]] static bool OrdForOrd(const tKald& k);
    // The entry of UdregnRammeOk's own thin run (tRammeArt: tRammeRen, tRammeRutiner or
    // tRammeElementer): err := 0, the call kept for a hand-over, and the frame, the value's place
    // and the steps for the loop.
    template <class tRammeArt>
    [[gnu::always_inline]] static inline void RammeIndgang(const tCodeArr& code, const double* rammeInd, double* v,
                                                           Integer* err, const tKodeForberedelse* forb, tRammeArt,
                                                           tRammeOverdragelse& overdrag, const double*& ramme,
                                                           double*& ud, const tTrin*& trin)
    {
        overdrag = {&code, rammeInd, v, err};
        *err = 0;  // set now, the status keeps the end to one store; a usual run sets it again
        ramme = rammeInd;
        ud = v;
        trin = forb->direkteTrin;
    }
    // The same for UdregnRammeTal's: the value returned, no err.
    template <class tRammeArt>
    [[gnu::always_inline]] static inline void RammeIndgang(const tCodeArr& code, const double* rammeInd,
                                                           const tKodeForberedelse* forb, tRammeArt, tTalUd,
                                                           tRammeOverdragelse& overdrag, const double*& ramme,
                                                           double*& ud, const tTrin*& trin)
    {
        overdrag = {&code, rammeInd, nullptr, nullptr};
        ramme = rammeInd;
        ud = nullptr;
        trin = forb->direkteTrin;
    }
    // The entry of UdregnKodeOk's own thin run (tKodeArt: tKodeRen or tKodeRutiner, as forb.tynd
    // says): true when the stack lets the code run (TyndITopSiden), with err := 0, ramme and ud
    // := the frame and the value's place, and trin := the steps; false, and nothing changes,
    // otherwise. Inline: it is part of its loop.
    template <class tKodeArt>
    [[gnu::always_inline]] static inline bool KodeIndgang(const tCodeArr& code, tStackArr* stack, Word base,
                                                          Integer* err, const tKodeForberedelse* forb, tKodeArt,
                                                          tKodeOverdragelse& overdrag, const double*& ramme,
                                                          double*& ud, const tTrin*& trin);
    // The usual runs of UdregnKodeOk's own thin run: when its frame or value does not lie in the
    // stack's top page (IkkeITopSiden), and when it hands over (IkkeTynd).
    template <class tKodeArt>
    [[gnu::noinline]] static bool KodeIkkeITopSiden(const tCodeArr& code, tStackArr* stack, Word base, Integer* err,
                                                    const tKodeForberedelse* forb, tKodeArt);
    [[gnu::noinline]] static bool KodeIkkeTynd(const tKodeOverdragelse& k);
    // The usual run of UdregnRammeOk's own thin run when it hands over; of UdregnRammeTal's.
    [[gnu::noinline]] static bool RammeIkkeTynd(const tRammeOverdragelse& k);
    [[gnu::noinline]] static tRammeTal RammeTalIkkeTynd(const tRammeOverdragelse& k);
    // UdregnRammeOk of code that none of its own thin runs takes (out of line, so that
    // UdregnRammeOk itself needs no frame of its own).
    [[gnu::noinline]] static bool RammeUdenEgenTynd(const tCodeArr& code, const double* ramme, double& v,
                                                    Integer& err);
    [[gnu::noinline]] static tRammeTal RammeTalUdenEgenTynd(const tCodeArr& code, const double* ramme);
    // UdregnKodeOk of code that no thin run takes.
    [[gnu::noinline]] static bool KodeUdenTynd(const tCodeArr& code, tStackArr& stack, Word base, Integer& err);
    // The usual run of a thin call.
    [[gnu::noinline]] static bool IkkeTynd(const tTyndKald& k);
    [[gnu::noinline]] static bool IkkeTynd(const tTyndRammeKald& k);
    [[gnu::noinline]] static bool IkkeTynd(const tTyndFlereKald& k);
    // The entry of a direct run of call ind (a tKald) but the thin one: trin, ramme and cnt0 := the
    // steps the loop runs, the frame it reads straight (from a page of the caller's stack or the
    // caller's own; nil: through the stack) and the count of the caller's stack; CalcErr is saved
    // in gemtCalcErr and cleared. False when the run ends at its entry or goes another way from
    // there, with its result in slut. Inline: it is part of its loop.
    template <class tInd>
    [[gnu::always_inline]] static inline bool DirekteIndgang(tInd& ind, const tTrin*& trin, const double*& ramme,
                                                             int& cnt0, Integer& gemtCalcErr, bool& slut);
};

namespace {

// The prepared form of code, made on its first run; nil with err set for code that cannot run.
const tKodeForberedelse* Forberedt(const tCodeArr& code, Integer& err)
{
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb == nullptr) [[unlikely]] {
        if (code.IsEmpty()) {
            err = StatusIntetResultat;
            return nullptr;
        }
        code.SaetForberedelse(Forbered(code));
        forb = code.Forberedelse();
    }
    if (!forb->layoutOk) [[unlikely]] {
        err = StatusFejl;
        return nullptr;
    }
    return forb;
}

// The frame read straight from the stack when the frame base does not lie in the top page: the
// place of slot 0 when every slot the code reads (there is one) lies in one page below the stack's
// top; nil when they do not. Out of line: most frames lie in the top page.
[[gnu::noinline]] const double* DirekteRammeUnderTopSiden(const tKodeForberedelse& forb, tStackArr& stack, int base,
                                                          int cnt0)
{
    const int hoejeste = base + forb.hoejesteSlot;
    constexpr int side = int(tStackArr::PageSize);
    if (hoejeste >= cnt0 || hoejeste / side != base / side)
        return nullptr;
    double* p = hoejeste / side == (cnt0 - 1) / side ? stack.TopSide() : stack.SideP(Word(base / side));
    if (p == nullptr)
        return nullptr;
    return p + base % side;
}

// The frame read straight from the stack: slot k is ramme[k] for every slot the code reads, when
// they all lie in one page below the stack's top (ramme stays nil when the code reads none).
// False when they do not.
[[gnu::always_inline]] inline bool DirekteRamme(const tKodeForberedelse& forb, tStackArr& stack, int base, int cnt0,
                                                const double*& ramme)
{
    ramme = nullptr;
    const int hoejeste = forb.hoejesteSlot;
    if (hoejeste < 0)
        return true;
    // Usually the frame base and the top value lie in one page (their indexes differ only in the
    // bits below the page size) and every slot lies below the top: the top page, which the stack
    // holds at hand, holds the frame.
    constexpr unsigned side = tStackArr::PageSize;
    if (unsigned((cnt0 - 1) ^ base) < side && base + hoejeste < cnt0) [[likely]] {
        const double* topSide = stack.TopSide();
        if (topSide == nullptr)
            return false;
        ramme = topSide + base % side;
        return true;
    }
    ramme = DirekteRammeUnderTopSiden(forb, stack, base, cnt0);
    return ramme != nullptr;
}

// The entry of the thin run on the caller's stack (tTyndKald) of thin code, for a frame in the
// stack's top page, where it usually lies: true when the stack lets the code run, with ramme := its
// frame and ud := the place of its value; a nil ud becomes the place above the stack's top, which
// the stack's count then includes. False, and nothing changes, when the stack's count passes the
// code's limit, the run is nested too deep, or the frame base and every slot the code reads (slot
// 0 at least: see tKodeForberedelse::tyndSlot) do not lie in the top page below the top, with the
// place above the top when the value goes there.
// (IkkeITopSiden tries the other frames: a frame below the top page takes a call to find, which
// here would make the caller keep its arguments in saved registers.)
[[gnu::always_inline]] inline bool TyndITopSiden(const tKodeForberedelse& forb, tStackArr& stack, Word base,
                                                 const double*& ramme, double*& ud)
{
    const int cnt0 = stack.Cnt();
    // The code holds a value at its end, so its limit keeps cnt0 below 0xFFFF, and the value has
    // room below the stack's bound.
    if (cnt0 > forb.stakGraense || gDybde >= MaxUdregnDybde) [[unlikely]]
        return false;
    // Two indexes lie in one page when they differ only in the bits below the page size. The
    // frame base lies in the page of the top value, and of the place above the top when the value
    // goes there; then so does every slot up to the highest, which lies below the top.
    constexpr unsigned side = tStackArr::PageSize;
    const int sidst = ud != nullptr ? cnt0 - 1 : cnt0;
    double* const topSide = stack.TopSide();  // nil for an empty stack or an absent page
    if (unsigned(sidst ^ base) >= side || base + forb.tyndSlot >= cnt0 || topSide == nullptr) [[unlikely]]
        return false;
    double* const rammeP = topSide + base % side;
    ramme = rammeP;
    if (ud == nullptr) {
        ud = rammeP + (cnt0 - base);
        stack.PushetITopSide();
    }
    return true;
}

// Below this count of the caller's stack, a call the direct run makes itself meets no full
// stack where CallFunc would meet one (it pushes the buffer, the frame and the body's values).
constexpr int DirekteKaldStak = 0xFFFF - 1024;

// A call step of the direct run, made without the stack when the function allows it and the
// steps after it fit the buffer: the direct run holds the m values bund[0 ..] and the call's
// step records t (see ForberedKald). The number of arguments taken, with v := the result; -1
// when the call goes the general way (nothing has happened then).
[[gnu::noinline]] int DirekteKald(const tTrin& t, double funk, const double* bund, int m, int cnt0, double& v)
{
    // The general way runs the body one evaluation deeper, which must be allowed.
    if (t.s < 0 || gDybde + 1 >= MaxUdregnDybde || cnt0 >= DirekteKaldStak)
        return -1;
    tDataObjekt* f = TalTilObjekt(funk);
    if (f == nullptr)
        return -1;
    // n arguments leave m - n + 1 values: at least the t.s that the steps after the call take,
    // and few enough that the t.a those steps hold at most still fit in the buffer.
    const int fra = m + 1 + t.a - tUdregnTilstand::BufStr;
    const int til = std::min(m, m + 1 - t.s);
    return f->KaldDirekte(bund + m, fra, til, v);
}

// A column element as the direct run reads it: the number of row x of the column whose
// reference is sjl, as the state record's op_SjlElem gives it (0 with v), or the status. Nothing
// but the column's rows is read, so the run needs neither its record nor the caller's stack.
[[gnu::noinline]] Integer DirekteElement(double sjl, double x, double& v)
{
    tDataObjekt* obj = TalTilObjekt(sjl);
    Word row = 0;
    if (const Integer s = tUdregnTilstand::ElementRaekke(obj, true, x, row); s != 0)
        return s;
    return obj->SjlTalOk(row, v) ? 0 : StatusIntetResultat;
}

// A column element as the thin runs read it, inline and without a call: true with v := the
// number of row x of the column whose reference is sjl in the usual case, where DirekteElement
// gives 0 and the same v: x a whole number of the rows (its own nearest row), sjl a program
// column that refers to nothing (its own rows, tDataObjekt::SjlRaekker; its kind is LoekkSjl),
// and the row's package, found in a leaf at hand, holding a number. False, with nothing done,
// in every other case: DirekteElement reads the element then.
[[gnu::always_inline]] inline bool EgetElementOk(double sjl, double x, double& v)
{
    const tDataObjekt* obj = TalTilObjekt(sjl);
    if (obj == nullptr) [[unlikely]]
        return false;
    const tValPkArr* raekker = obj->SjlRaekker();
    if (raekker == nullptr) [[unlikely]]
        return false;
    // A whole number of the rows is its own nearest row (-0 is row 0, as rounding gives it).
#if defined(__SSE2__)
    const int r = _mm_cvttsd_si32(_mm_set_sd(x));  // 0x80000000 for NaN and beyond an int
#else
    const int r = x >= 0 && x <= MaxRaekke ? int(x) : -1;
#endif
    if (unsigned(r) > MaxRaekke || double(r) != x) [[unlikely]]
        return false;
    const Word row = Word(r);
    const tValPk* foerste = raekker->FoersteValPk();
    if (foerste != nullptr && foerste->GetVali() == va_henvis) [[unlikely]]
        return false;
    const tValPk* p = nullptr;
    return raekker->ValPkVedHaanden(row, p) && p != nullptr && p->GetVaerdiOk(v);
}

// An object that is not a program column (a table column, an object without rows): the thin run
// of plain arithmetic never reads its elements itself.
[[gnu::always_inline]] inline bool IkkeProgramSoejle(double sjl)
{
    const tDataObjekt* obj = TalTilObjekt(sjl);
    return obj != nullptr && obj->SjlRaekker() == nullptr;
}

// A call the direct run makes inside its own loop: the call step of a function whose body is one
// code on the arguments alone (tDataObjekt::IndreKrop). The loop keeps what the caller's run
// needs to go on after the call and runs the body's steps on the arguments where they lie in its
// buffer; the body's values follow the caller's there.
struct tIndreKald {
    const tTrin* tp = nullptr;  // the call step; nil while no body runs (the rest is set with it)
    const tTrin* trin;
    const double* ramme;
    double* top;  // the place of the caller's top value, the last argument
    const tIndreKaldRegnskab* regnskab;  // the call's effects, made when the body ends
    int n;  // the arguments
};

// The steps of the body that call step t of the direct run makes inside its loop, which holds the
// m values bund[0 ..] and reads the function funk from its frame (see ForberedKald and
// DirekteKald): nil when the call goes another way (nothing has happened then). The body is
// what the frame run of the function would run on the arguments (UdregnRammeOk): prepared code
// of a sound layout that calls nothing out and holds a known count of values, which fit in the
// buffer above the caller's.
[[gnu::noinline]] const tTrin* IndreKaldTrin(const tTrin& t, double funk, int m, int cnt0, tIndreKald& kald)
{
    // As DirekteKald: the general way runs the body one evaluation deeper, which must be allowed.
    if (t.s < 0 || gDybde + 1 >= MaxUdregnDybde || cnt0 >= DirekteKaldStak)
        return nullptr;
    tDataObjekt* f = TalTilObjekt(funk);
    if (f == nullptr)
        return nullptr;
    const int fra = m + 1 + t.a - tUdregnTilstand::BufStr;
    const int til = std::min(m, m + 1 - t.s);
    const tCodeArr* krop = f->IndreKrop(fra, til, kald.n, kald.regnskab);
    if (krop == nullptr)
        return nullptr;
    const tKodeForberedelse* forb = krop->Forberedelse();
    if (forb == nullptr) [[unlikely]] {
        Integer err = 0;
        forb = Forberedt(*krop, err);
        if (forb == nullptr)
            return nullptr;
    }
    // A damaged layout has no count of values, nor has code that calls out (see indreDybde).
    if (m + forb->indreDybde > tUdregnTilstand::BufStr)
        return nullptr;
    return forb->direkteTrin;
}

// IndreKaldTrin without asking the function, from the form of its answer that it publishes
// (tIndreKaldForm): the same steps when every condition of the form and of IndreKaldTrin holds;
// nil, with nothing done, when one does not (IndreKaldTrin then answers). Inline in the loop: it
// makes no call, so the loop keeps its registers.
[[gnu::always_inline]] inline const tTrin* PublicertIndreKaldTrin(const tTrin& t, double funk, int m, int cnt0,
                                                                 tIndreKald& kald)
{
    const tDataObjekt* f = TalTilObjekt(funk);
    if (f == nullptr)
        return nullptr;
    const tIndreKaldForm* form = f->IndreKaldForm();
    if (form == nullptr)
        return nullptr;
    const tIndreKaldTilstand& tilstand = gIndreKaldTilstand;
    const tIndreKaldRegnskab* regnskab = tilstand.regnskab;
    const int n = form->n;
    // What IndreKaldTrin and IndreKrop ask, but that the body is known.
    if (!tilstand.tilladt || tilstand.dybde >= MaxUdregnDybde || regnskab == nullptr ||
        *regnskab->taeller >= regnskab->graense || t.s < 0 || gDybde + 1 >= MaxUdregnDybde ||
        cnt0 >= DirekteKaldStak || n < m + 1 + t.a - tUdregnTilstand::BufStr || n > m || n > m + 1 - t.s)
        return nullptr;
    const tKodeForberedelse* forb = form->kode->Forberedelse();
    if (forb == nullptr || m + forb->indreDybde > tUdregnTilstand::BufStr)
        return nullptr;
    kald.n = n;
    kald.regnskab = regnskab;
    return forb->direkteTrin;
}

// The frame of a run begun on a frame of its own that may call goes to the stack, where the
// run goes on; false when the stack is full.
bool FlytRamme(const tKald& k)
{
    for (int i = 0; i < k.rammeAntal; ++i)
        if (!k.stack.Push(k.ramme[i]))
            return false;
    return true;
}

// The values a run leaves go to the caller's stack; false when it is full. Inline in each
// loop's end, where the usual single value is one store into the stack's top page.
[[gnu::always_inline]] inline bool Aflever(tStackArr& stack, const double* p, int antal)
{
    if (antal == 0)
        return true;
    if (double* til = stack.PushPlads(Word(antal))) {
        if (antal == 1) {  // the usual result, without a loop
            *til = *p;
            return true;
        }
        // The few values a run leaves, without a call of the library's copy.
        for (int i = 0; i < antal; ++i)
            til[i] = p[i];
        return true;
    }
    for (int i = 0; i < antal; ++i)
        if (!stack.Push(p[i]))
            return false;
    return true;
}

// The antal values p[0 ..] to ud[0 ..], the few below the top that a run of several values leaves:
// the one of code of two values, the usual, without a loop; more in a loop the compiler keeps as it
// is (the empty statement hides the index from it), where it would otherwise call the library's
// copy, which costs more than the copy.
[[gnu::always_inline]] inline void VaerdierUd(double* ud, const double* p, int antal)
{
    if (antal == 1) [[likely]] {
        ud[0] = p[0];
        return;
    }
    for (int i = 0; i < antal; ++i) {
        ud[i] = p[i];
#if defined(__GNUC__)
        asm("" : "+r"(i));
#endif
    }
}

// The end of a run: err and the results, and v[0 .. antal - 1] the top values, popped (the top
// one last), when they are wanted.
[[gnu::always_inline]] inline bool Resultat(tStackArr& stack, Integer status, Integer& err, double* v, int antal)
{
    if (status != StatusSlut) {
        err = status;
        return false;
    }
    err = 0;
    if (v != nullptr)
        for (int i = antal; i > 0; --i)
            v[i - 1] = stack.Pop();
    return true;
}

}  // namespace

// The entry of the other direct runs: the prepared form, the checks of the code and the frame.
template <class tInd>
bool tKoersel::DirekteIndgang(tInd& ind, const tTrin*& trin, const double*& ramme, int& cnt0, Integer& gemtCalcErr,
                              bool& slut)
{
    const tKald& k = ind;
    constexpr bool enVaerdi = ErEgenRammeKald<tInd>;
    constexpr bool stakKald = ErStakKald<tInd>;
    constexpr bool medKald = ErMedKaldKald<tInd>;
    // The run ends here, or goes another way, with the result r.
    const auto afgjort = [&slut](bool r) {
        slut = r;
        return false;
    };
    const tKodeForberedelse* forb;
    if constexpr (stakKald) {
        // The short way: code prepared already, without a call step and with a known count
        // of values; the rest goes the long way, which comes back here when it can.
        forb = k.code.Forberedelse();
        if (forb == nullptr) [[unlikely]]
            return afgjort(StakUdenForkortelse(ind));
        cnt0 = k.stack.Cnt();
        if (cnt0 > forb->stakGraense || gDybde >= MaxUdregnDybde) [[unlikely]]
            return afgjort(StakUdenForkortelse(ind));
    } else {
        // The prepared form, usually made already (Forberedt, called only when it is not, makes it).
        forb = k.code.Forberedelse();
        if (forb == nullptr || !forb->layoutOk) [[unlikely]]
            forb = Forberedt(k.code, k.err);
        if (forb == nullptr)
            return afgjort(false);
        if (gDybde >= MaxUdregnDybde) [[unlikely]] {
            k.err = StatusForDybt;
            return afgjort(false);
        }
    }
    // A run on the stack is never the second run of a failing one (OrdForOrd takes a tKald).
    trin = !stakKald && !medKald && k.ordForOrd ? forb->trin.data() : forb->direkteTrin;
    if (!stakKald && (enVaerdi || medKald || k.ramme != nullptr)) {
        if (!(forb->selvstaendig || (!enVaerdi && (medKald || k.rammeAntal >= 0) && forb->nurKald)) ||
            forb->dybde < 0)
            [[unlikely]] {
            k.err = StatusFejl;
            return afgjort(false);
        }
        ramme = k.ramme;
    }
    if constexpr (!enVaerdi && !stakKald)
        cnt0 = k.stack.Cnt();
    gemtCalcErr = CalcErr;
    CalcErr = 0;
    // The direct run needs no test of the buffer's bounds: every value the code takes it
    // pushed itself, and all it pushes fits in the buffer and then on the caller's stack.
    if constexpr (stakKald) {
        if (!DirekteRamme(*forb, k.stack, k.base, cnt0, ramme)) [[unlikely]]
            return afgjort(Generelt(k, forb->trin.data(), gemtCalcErr, nullptr, tStop::Slut));
    } else if constexpr (!enVaerdi && !medKald) {
        if (k.ramme == nullptr && (forb->dybde < 0 || cnt0 + forb->dybde > 0xFFFF ||
                                   !DirekteRamme(*forb, k.stack, k.base, cnt0, ramme))) [[unlikely]]
            return afgjort(Generelt(k, forb->trin.data(), gemtCalcErr, nullptr, tStop::Slut));
    }
    return true;
}

// The interpreter loop, over the prepared steps. The step pointer, the buffer top and its limit
// live in locals while the simple operations run, and so does the top value itself (tos): top
// points at the place it belongs to, one below the buffer when the buffer is empty. Whatever the
// loop cannot do itself (refill or spill the buffer, an operation that calls out, the end) stops
// it: the registers go back to tRegistre and the caller takes over; after a refill or a spill
// the same step runs again.
//
// Frame slots are read in one of two ways, fixed per instantiation: Direkte, straight from the
// one stack page that holds every slot the code reads (ramme); otherwise from the caller's stack
// below the buffer, with the page read last kept at hand, or from the buffer.
//
// With GCC and Clang every step ends with its own jump to the next one (labels as values), which
// the processor predicts better than one shared switch; elsewhere the same handlers are the cases
// of a switch.
#if defined(__GNUC__)
#define QEMO_TRAADET 1
#endif

template <bool Direkte, class tInd, class... tTynd>
auto tKoersel::Loekke(tInd& ind, tTynd... tyndArg)
{
    // UdregnKodeOk's and UdregnRammeOk's own thin runs: the code in ind, its kind the last
    // argument after it.
    constexpr bool rammeKode = ErTyndKodeKald<tInd> && ErRammeKodeArt<tTynd...>;
    constexpr bool talUd = rammeKode && (std::is_same_v<tTynd, tTalUd> || ...);
    constexpr bool kodeTynd = ErTyndKodeKald<tInd> && !rammeKode;
    // A thin run of plain arithmetic and column elements.
    constexpr bool elementTynd =
        ErTyndElementKald<tInd> || (rammeKode && (std::is_same_v<tTynd, tRammeElementer> || ...));
    constexpr bool tynd = ErTyndKald<tInd> || ErTyndKodeKald<tInd>;
    // The plain thin run calls nothing at all: its guards leave every doubtful case to the usual run.
    constexpr bool udenKald =
        tynd && !ErTyndRutineKald<tInd> &&
        !(ErTyndKodeKald<tInd> &&
          ((std::is_same_v<tTynd, tKodeRutiner> || std::is_same_v<tTynd, tRammeRutiner>) || ...));
    const tTrin* trin;
    const tTrin* tp;
    double* bund;
    double* top;
    double* lim;
    Integer status = 0;
    int behov = 0;
    [[maybe_unused]] const double* ramme = nullptr;
    [[maybe_unused]] int rammeBase = 0;
    [[maybe_unused]] int cnt0 = 0;
    [[maybe_unused]] const tStackArr* stak = nullptr;
    [[maybe_unused]] Integer gemtCalcErr = 0;
    [[maybe_unused]] double buf[Direkte ? tUdregnTilstand::BufStr + 1 : 1];
    // The direct run of code that may call runs a body inside its own loop (tIndreKald).
    constexpr bool medKald = ErMedKaldKald<tInd>;
    constexpr bool indreKald = Direkte && (std::is_same_v<std::remove_const_t<tInd>, tKald> || medKald);
    [[maybe_unused]] tIndreKald kald;
    [[maybe_unused]] double* tyndUd = nullptr;  // the place of a thin run's value
    [[maybe_unused]] tKodeOverdragelse overdrag;  // UdregnKodeOk's own thin run
    [[maybe_unused]] tRammeOverdragelse rammeOverdrag;  // UdregnRammeOk's
    if constexpr (kodeTynd) {
        // Its caller found the code prepared and thin; the entry checks the stack.
        if (!KodeIndgang(ind, tyndArg..., overdrag, ramme, tyndUd, trin)) [[unlikely]]
            return KodeIkkeITopSiden(ind, tyndArg...);
        if constexpr (!udenKald) {
            gemtCalcErr = CalcErr;
            CalcErr = 0;
        }
    } else if constexpr (rammeKode) {
        // Its caller found the code prepared and thin, and the run nested not too deep.
        RammeIndgang(ind, tyndArg..., rammeOverdrag, ramme, tyndUd, trin);
        if constexpr (!udenKald) {
            gemtCalcErr = CalcErr;
            CalcErr = 0;
        }
    } else if constexpr (tynd) {
        // Its entry found the code prepared and thin, the run nested not too deep and, on the
        // stack, the frame in one page and a place for the value.
        std::tie(ramme, tyndUd, trin) = std::tuple<const double*, double*, const tTrin*>(tyndArg...);
        if constexpr (!udenKald) {
            gemtCalcErr = CalcErr;
            CalcErr = 0;
        }
    } else if constexpr (Direkte) {
        bool slut;
        if (!DirekteIndgang(ind, trin, ramme, cnt0, gemtCalcErr, slut)) [[unlikely]]
            return slut;
    }
    if constexpr (Direkte) {
        // A direct run's buffer is the loop's own. The spare place is read as the top value while
        // the buffer is empty (the top value starts as 0.0); a thin run reads it only after its
        // first push has written it.
        if constexpr (!tynd)
            buf[0] = 0.0;
        bund = buf + 1;
        top = buf;
        lim = bund + tUdregnTilstand::BufStr;
        tp = trin + 1;
    } else {
        // The run with a state record goes on from its registers.
        tRegistre& r = ind;
        trin = r.trin;
        tp = r.tp;
        bund = r.bund;
        top = r.top;
        lim = r.lim;
        status = r.status;
        rammeBase = r.base;
        cnt0 = r.cnt0;
        stak = r.stack;
    }
    [[maybe_unused]] const double* sideP = nullptr;
    [[maybe_unused]] int sideFra = 0;
    [[maybe_unused]] int sideTil = 0;  // empty: no page read yet
    double tos = Direkte ? 0.0 : *top;
    tStop stop = tStop::Slut;

#define STOP(s)         \
    {                   \
        stop = (s);     \
        goto stoppet;   \
    }
#define SLUT(s)           \
    {                     \
        status = (s);     \
        STOP(tStop::Slut); \
    }
// The bounds of the buffer: the direct run has them from the code's count of values.
#define KRAEV(antal)                            \
    if constexpr (!Direkte) {                   \
        if (top < bund + ((antal) - 1)) {       \
            behov = (antal);                    \
            STOP(tStop::Fyld);                  \
        }                                       \
    }
#define PLADS()                                 \
    if constexpr (!Direkte) {                   \
        if (top + 1 >= lim)                     \
            STOP(tStop::Spild);                 \
    }
#define PUSH(x)             \
    {                       \
        *top++ = tos;       \
        tos = (x);          \
    }
#define CALCTEST()      \
    if (CalcErr != 0)   \
        goto calcfejl;
// The four arithmetic operations take the guard's result and code directly, so the error code
// goes to memory only when an operation fails. The thin run leaves every failure to the usual one.
#define GUARD(g, ...)                                       \
    {                                                       \
        const guard::Guarded r_ = g<udenKald>(__VA_ARGS__); \
        tos = r_.value;                                 \
        if (r_.code != 0) [[unlikely]] {                \
            if constexpr (tynd)                         \
                goto kanIkke;                           \
            CalcErr = r_.code;                          \
            goto calcfejl;                              \
        }                                               \
    }
// A step that calls a routine: the plain thin run leaves it to the usual one.
#define KALDER()               \
    if constexpr (udenKald) {  \
        goto kanIkke;          \
    }
// A step that calls out of the evaluator, which no thin code has: a thin run would leave it to
// the usual one.
#define KALDER_UD()            \
    if constexpr (tynd) {      \
        goto kanIkke;          \
    }
// A frame slot: straight from the frame's page; or from the stack page read last when it holds
// the slot (sideFra .. sideTil - 1), else from the caller's stack or the buffer.
#define LAES_SLOT(v) LAES_SLOT_NR(v, tp->a)
#define LAES_SLOT_NR(v, nr)                                                                \
    if constexpr (Direkte) {                                                               \
        v = ramme[nr];                                                                     \
    } else {                                                                               \
        const int i_ = rammeBase + (nr);                                                   \
        if (unsigned(i_ - sideFra) < unsigned(sideTil - sideFra)) {                        \
            v = sideP[i_ - sideFra];                                                       \
        } else if (i_ < cnt0) {                                                            \
            const int side_ = i_ / int(tStackArr::PageSize);                               \
            sideP = stak->SideP(Word(side_));                                              \
            sideFra = side_ * int(tStackArr::PageSize);                                    \
            sideTil = sideP != nullptr ? std::min(cnt0, sideFra + int(tStackArr::PageSize)) \
                                       : sideFra;                                          \
            v = sideP != nullptr ? sideP[i_ - sideFra] : 0.0;                              \
        } else {                                                                           \
            const int j_ = i_ - cnt0;                                                      \
            v = j_ < top - bund ? bund[j_] : j_ == top - bund ? tos : 0.0;                 \
        }                                                                                  \
    }
// A load and the arithmetic operation after it, with the loaded value v as right-hand operand.
// Without a left-hand operand in the buffer the load is an ordinary push, and the operation's
// own step follows.
#define LOAD_OG(g, y)                \
    if constexpr (!Direkte) {        \
        if (top < bund) {            \
            PLADS();                 \
            PUSH(v);                 \
            NEXT();                  \
        }                            \
    }                                \
    GUARD(g, tos, y);                \
    tp += 2;                         \
    DISPATCH();
// Two loads and the operation after them, as one value pushed. The run with a state record
// takes the first load alone: there the second slot may be the place the first value goes to.
#define TO_LOADS_OG(g, neg)          \
    PLADS();                         \
    if constexpr (Direkte) {         \
        const double v = ramme[tp->a]; \
        const double w = ramme[tp->s]; \
        PUSH(v);                     \
        GUARD(g, tos, (neg) ? -w : w); \
        tp += 3;                     \
        DISPATCH();                  \
    } else {                         \
        double v;                    \
        LAES_SLOT(v);                \
        PUSH(v);                     \
        NEXT();                      \
    }
// A one-value step whose value w is the right-hand operand of the arithmetic step after it (the
// direct run's p_W... steps): the top value op w, by the guard og and the sign of w ogNeg; the
// steps of the words in between, bredde of them, and the arithmetic step's are skipped. A
// failing w is pushed, as its own step would have pushed it. Other runs never meet these steps;
// there they run as the one-value step alone.
#define MED_TOP(og, ogNeg, bredde, g, ...)                         \
    {                                                              \
        const guard::Guarded w_ = g<udenKald>(__VA_ARGS__);        \
        if (w_.code != 0) [[unlikely]] {                           \
            if constexpr (tynd)                                    \
                goto kanIkke;                                      \
            PUSH(w_.value);                                        \
            CalcErr = w_.code;                                     \
            goto calcfejl;                                         \
        }                                                          \
        GUARD(og, tos, (ogNeg) ? -w_.value : w_.value);            \
        tp += (bredde) + 1;                                        \
        DISPATCH();                                                \
    }
#define SLOT_MED_TOP(og, ogNeg, g, ...)                  \
    {                                                    \
        PLADS();                                         \
        double v;                                        \
        LAES_SLOT(v);                                    \
        if constexpr (Direkte) {                         \
            MED_TOP(og, ogNeg, 2, g, __VA_ARGS__);       \
        } else {                                         \
            PUSH(v);                                     \
            GUARD(g, __VA_ARGS__);                       \
            tp += 2;                                     \
            DISPATCH();                                  \
        }                                                \
    }
#define TO_SLOTS_MED_TOP(og, ogNeg, g, neg)                 \
    {                                                       \
        if constexpr (Direkte) {                            \
            const double v = ramme[tp->a];                  \
            const double w = ramme[tp->s];                  \
            MED_TOP(og, ogNeg, 3, g, v, (neg) ? -w : w);    \
        } else {                                            \
            TO_LOADS_OG(g, neg);                            \
        }                                                   \
    }
// A function of a slot, which reports its failure in CalcErr, as such a step.
#define SLOT_FUNK_MED_TOP(og, ogNeg)                     \
    {                                                    \
        KALDER();                                        \
        PLADS();                                         \
        double v;                                        \
        LAES_SLOT(v);                                    \
        if constexpr (Direkte) {                         \
            const double w = tp->f(v);                   \
            if (CalcErr != 0) [[unlikely]] {             \
                PUSH(w);                                 \
                goto calcfejl;                           \
            }                                            \
            GUARD(og, tos, (ogNeg) ? -w : w);            \
            tp += 3;                                     \
            DISPATCH();                                  \
        } else {                                         \
            PUSH(tp->f(v));                              \
            CALCTEST();                                  \
            tp += 2;                                     \
            DISPATCH();                                  \
        }                                                \
    }
// The four steps of a one-value step, one for each operation after it.
#define SLOT_MED_TOP4(navn, g, ...)                                                 \
    OP(navn##Mul): SLOT_MED_TOP(VagtMul, false, g, __VA_ARGS__)                     \
    OP(navn##Div): SLOT_MED_TOP(VagtDiv, false, g, __VA_ARGS__)                     \
    OP(navn##Add): SLOT_MED_TOP(VagtAdd, false, g, __VA_ARGS__)                     \
    OP(navn##Sub): SLOT_MED_TOP(VagtAdd, true, g, __VA_ARGS__)
#define TO_SLOTS_MED_TOP4(navn, g, neg)                                             \
    OP(navn##Mul): TO_SLOTS_MED_TOP(VagtMul, false, g, neg)                         \
    OP(navn##Div): TO_SLOTS_MED_TOP(VagtDiv, false, g, neg)                         \
    OP(navn##Add): TO_SLOTS_MED_TOP(VagtAdd, false, g, neg)                         \
    OP(navn##Sub): TO_SLOTS_MED_TOP(VagtAdd, true, g, neg)

#ifdef QEMO_TRAADET
    static const void* const kHop[p_Antal] = {
        &&L_op_Fejl, &&L_op_Heltal, &&L_op_Pi, &&L_op_Konst, &&L_op_Slot, &&L_op_SjlElem,
        &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom,
        &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_Funk, &&L_langsom, &&L_langsom,
        &&L_langsom, &&L_op_Rel, &&L_op_Mul, &&L_op_Div, &&L_op_Add, &&L_op_Sub, &&L_op_Neg,
        &&L_op_Not, &&L_op_Or, &&L_op_And, &&L_op_Potens, &&L_op_Rod, &&L_op_Recip, &&L_op_Sqr,
        &&L_op_NormTaet, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_When,
        &&L_op_Spring, &&L_op_SpringNul, &&L_op_SpringIkkeNul, &&L_langsom, &&L_langsom,
        &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_IngenVaerdi, &&L_op_Tom,
        &&L_op_SlutSub, &&L_op_Slut,
        // The prepared operations.
        &&L_p_MulI, &&L_p_DivI, &&L_p_AddI, &&L_p_PotensI, &&L_p_RodI, &&L_p_SlotMul,
        &&L_p_SlotDiv, &&L_p_SlotAdd, &&L_p_SlotSub, &&L_p_SlotMulI, &&L_p_SlotDivI,
        &&L_p_SlotAddI, &&L_p_SlotPotensI, &&L_p_SlotFunk, &&L_p_SlotKvrod, &&L_p_KonstMul, &&L_p_KonstDiv,
        &&L_p_KonstAdd, &&L_p_KonstSub, &&L_p_SlotSlotMul, &&L_p_SlotSlotDiv, &&L_p_SlotSlotAdd,
        &&L_p_SlotSlotSub, &&L_p_VSlotMul, &&L_p_VSlotDiv, &&L_p_VSlotAdd, &&L_p_VSlotSub,
        &&L_p_VKonstMul, &&L_p_VKonstDiv, &&L_p_VKonstAdd, &&L_p_VKonstSub, &&L_p_Kvrod,
#define HOP4(navn) &&L_##navn##Mul, &&L_##navn##Div, &&L_##navn##Add, &&L_##navn##Sub
        HOP4(p_WSlotMulI), HOP4(p_WSlotDivI), HOP4(p_WSlotAddI), HOP4(p_WSlotPotensI),
        HOP4(p_WSlotSlotMul), HOP4(p_WSlotSlotDiv), HOP4(p_WSlotSlotAdd), HOP4(p_WSlotSlotSub),
        HOP4(p_WSlotFunk),
#undef HOP4
        &&L_p_SlotSlotEqSpringNul, &&L_p_SlotSlotLsSpringNul, &&L_p_SlotSlotLESpringNul,
        &&L_p_SlotSlotUESpringNul, &&L_p_SlotSlotGtSpringNul, &&L_p_SlotSlotGESpringNul,
        &&L_p_DivIPot2, &&L_p_FunkSin, &&L_p_FunkCos, &&L_p_FunkExp, &&L_p_FunkLn,
        &&L_p_Skadet, &&L_langsom};
#define OP(x) L_##x
#define LANGSOM L_langsom
#define DISPATCH() goto* kHop[tp->op]
    DISPATCH();
#else
#define OP(x) case x
#define LANGSOM default
#define DISPATCH() goto naeste
naeste:
    switch (tp->op) {
#endif
#define NEXT()      \
    {               \
        ++tp;       \
        DISPATCH(); \
    }
    OP(op_Heltal):
    OP(op_Pi):
    OP(op_Konst):
        PLADS();
        PUSH(tp->v);
        NEXT();
    OP(op_Slot): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        NEXT();
    }
    // A column element (the column in slot k, the row on top): the direct run reads it itself,
    // the run with a state record as an operation that calls out.
    OP(op_SjlElem): {
        if constexpr (tynd) {
            // The thin runs of code with elements read the usual one inline; any other the usual
            // run reads, and a failure it ends with (the read has no effect). The run with
            // routines calls the usual read itself. The plain thin run meets no element.
            if constexpr (elementTynd || !udenKald) {
                double v;
                if (EgetElementOk(ramme[tp->k], tos, v)) [[likely]] {
                    tos = v;
                    NEXT();
                }
                if constexpr (!udenKald) {
                    if (DirekteElement(ramme[tp->k], tos, v) == 0) {
                        tos = v;
                        NEXT();
                    }
                } else if (IkkeProgramSoejle(ramme[tp->k])) {
                    KoertKode(ind).Forberedelse()->fremmedSoejle = true;
                }
            }
            goto kanIkke;
        }
        if constexpr (Direkte) {
            if (ramme != nullptr) [[likely]] {
                double v;
                const Integer s = DirekteElement(ramme[tp->k], tos, v);
                if (s != 0) [[unlikely]] {
                    tos = *--top;
                    SLUT(s);
                }
                tos = v;
                NEXT();
            }
        }
        STOP(tStop::Langsom);
    }
    OP(p_SlotMul): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtMul, v);
    }
    OP(p_SlotDiv): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtDiv, v);
    }
    OP(p_SlotAdd): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtAdd, v);
    }
    OP(p_SlotSub): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtAdd, -v);
    }
    // A slot with an immediate operation is one value: the push of slot op k.
    OP(p_SlotMulI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtMul, tos, tp->v);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotDivI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtDiv, tos, tp->v);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotAddI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtAdd, tos, tp->v);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotPotensI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtPotens, tp->s, tos);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotFunk): {
        KALDER();
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(tp->f(v));
        CALCTEST();
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotKvrod): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtKvrod, tos);
        tp += 2;
        DISPATCH();
    }
    SLOT_MED_TOP4(p_WSlotMulI, VagtMul, v, tp->v)
    SLOT_MED_TOP4(p_WSlotDivI, VagtDiv, v, tp->v)
    SLOT_MED_TOP4(p_WSlotAddI, VagtAdd, v, tp->v)
    SLOT_MED_TOP4(p_WSlotPotensI, VagtPotens, tp->s, v)
    TO_SLOTS_MED_TOP4(p_WSlotSlotMul, VagtMul, false)
    TO_SLOTS_MED_TOP4(p_WSlotSlotDiv, VagtDiv, false)
    TO_SLOTS_MED_TOP4(p_WSlotSlotAdd, VagtAdd, false)
    TO_SLOTS_MED_TOP4(p_WSlotSlotSub, VagtAdd, true)
    OP(p_WSlotFunkMul): SLOT_FUNK_MED_TOP(VagtMul, false)
    OP(p_WSlotFunkDiv): SLOT_FUNK_MED_TOP(VagtDiv, false)
    OP(p_WSlotFunkAdd): SLOT_FUNK_MED_TOP(VagtAdd, false)
    OP(p_WSlotFunkSub): SLOT_FUNK_MED_TOP(VagtAdd, true)
    OP(p_Kvrod):
        KRAEV(1);
        GUARD(VagtKvrod, tos);
        NEXT();
    OP(p_KonstMul): {
        const double v = tp->v;
        LOAD_OG(VagtMul, v);
    }
    OP(p_KonstDiv): {
        const double v = tp->v;
        LOAD_OG(VagtDiv, v);
    }
    OP(p_KonstAdd): {
        const double v = tp->v;
        LOAD_OG(VagtAdd, v);
    }
    OP(p_KonstSub): {
        const double v = tp->v;
        LOAD_OG(VagtAdd, -v);
    }
    OP(p_SlotSlotMul): {
        TO_LOADS_OG(VagtMul, false);
    }
    OP(p_SlotSlotDiv): {
        TO_LOADS_OG(VagtDiv, false);
    }
    OP(p_SlotSlotAdd): {
        TO_LOADS_OG(VagtAdd, false);
    }
    OP(p_SlotSlotSub): {
        TO_LOADS_OG(VagtAdd, true);
    }
    // The direct run's left-hand operand from a slot or a constant, the top value on the right.
    OP(p_VSlotMul): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtMul, v, tos);
        NEXT();
    }
    OP(p_VSlotDiv): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtDiv, v, tos);
        NEXT();
    }
    OP(p_VSlotAdd): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtAdd, v, tos);
        NEXT();
    }
    OP(p_VSlotSub): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtAdd, v, -tos);
        NEXT();
    }
    OP(p_VKonstMul):
        KRAEV(1);
        GUARD(VagtMul, tp->v, tos);
        NEXT();
    OP(p_VKonstDiv):
        KRAEV(1);
        GUARD(VagtDiv, tp->v, tos);
        NEXT();
    OP(p_VKonstAdd):
        KRAEV(1);
        GUARD(VagtAdd, tp->v, tos);
        NEXT();
    OP(p_VKonstSub):
        KRAEV(1);
        GUARD(VagtAdd, tp->v, -tos);
        NEXT();
    OP(op_Funk):
        KALDER();
        KRAEV(1);
        tos = tp->f(tos);
        CALCTEST();
        NEXT();
// A function whose routine passes the usual argument (ok) to the library's function (bib) as it
// is: the library at once, without the routine's call and the test of CalcErr after it.
#define BIB_FUNK(ok, bib)           \
    KALDER();                       \
    KRAEV(1);                       \
    if (ok(tos)) [[likely]] {       \
        tos = bib(tos);             \
    } else {                        \
        tos = tp->f(tos);           \
        CALCTEST();                 \
    }                               \
    NEXT();
    OP(p_FunkSin): BIB_FUNK(TrigArgUaendret, std::sin)
    OP(p_FunkCos): BIB_FUNK(TrigArgUaendret, std::cos)
    OP(p_FunkExp): BIB_FUNK(ExpArgUaendret, std::exp)
    OP(p_FunkLn): BIB_FUNK(LnArgUaendret, std::log)
    OP(op_Rel): {
        KRAEV(2);
        const double l = *--top;
        bool sand = false;
        switch (tp->k) {
        case tr_Eq: sand = l == tos; break;
        case tr_Ls: sand = l < tos; break;
        case tr_LE: sand = l <= tos; break;
        case tr_UE: sand = l != tos; break;
        case tr_Gt: sand = l > tos; break;
        default: sand = l >= tos; break;
        }
        tos = sand ? 1.0 : 0.0;
        NEXT();
    }
    OP(op_Mul):
        KRAEV(2);
        --top;
        GUARD(VagtMul, *top, tos);
        NEXT();
    OP(op_Div):
        KRAEV(2);
        --top;
        GUARD(VagtDiv, *top, tos);
        NEXT();
    OP(op_Add):
        KRAEV(2);
        --top;
        GUARD(VagtAdd, *top, tos);
        NEXT();
    OP(op_Sub):
        KRAEV(2);
        --top;
        GUARD(VagtAdd, *top, -tos);
        NEXT();
    OP(p_MulI):
        KRAEV(1);
        GUARD(VagtMul, tos, tp->v);
        NEXT();
    OP(p_DivI):
        KRAEV(1);
        GUARD(VagtDiv, tos, tp->v);
        NEXT();
    OP(p_DivIPot2):
        KRAEV(1);
        GUARD(VagtDivPot2, tos, tp->v);
        NEXT();
    OP(p_AddI):
        KRAEV(1);
        GUARD(VagtAdd, tos, tp->v);
        NEXT();
    OP(op_Neg):
        KRAEV(1);
        tos = -tos;
        NEXT();
    OP(op_Not):
        KRAEV(1);
        tos = tos == 0 ? 1.0 : 0.0;
        NEXT();
    OP(op_Or):
        KRAEV(2);
        --top;
        tos = (*top != 0 || tos != 0) ? 1.0 : 0.0;
        NEXT();
    OP(op_And):
        KRAEV(2);
        --top;
        tos = (*top != 0 && tos != 0) ? 1.0 : 0.0;
        NEXT();
    OP(op_Potens):
        KALDER();
        KRAEV(2);
        --top;
        tos = CalcPower(*top, tos);
        CALCTEST();
        NEXT();
    OP(p_PotensI):
        KRAEV(1);
        GUARD(VagtPotens, tp->s, tos);
        NEXT();
    OP(op_Rod):
        KALDER();
        KRAEV(2);
        --top;
        tos = CalcPower(tos, CalcDiv(1, *top));  // radicand on top, index below
        CALCTEST();
        NEXT();
    OP(p_RodI):
        KALDER();
        KRAEV(1);
        tos = CalcRoot(tp->s, tos);
        CALCTEST();
        NEXT();
    OP(op_Recip):
        KRAEV(1);
        GUARD(VagtDiv, 1.0, tos);
        NEXT();
    OP(op_Sqr):
        KRAEV(1);
        GUARD(VagtMul, tos, tos);
        NEXT();
    OP(op_NormTaet):
        KALDER();
        KRAEV(1);
        tos = CalcDiv(CalcExp(CalcSqr(tos) / -2), kKvadratrodAf2Pi);
        CALCTEST();
        NEXT();
    OP(op_When):
    OP(op_Tom):
        NEXT();
    OP(op_Spring):
        tp = trin + tp->a;
        DISPATCH();
    OP(op_SpringNul): {
        KRAEV(1);
        const double v = tos;
        tos = *--top;
        if (v == 0) {
            tp = trin + tp->a;
            DISPATCH();
        }
        NEXT();
    }
    OP(op_SpringIkkeNul): {
        KRAEV(1);
        const double v = tos;
        tos = *--top;
        if (v != 0) {
            tp = trin + tp->a;
            DISPATCH();
        }
        NEXT();
    }
// Slot, Slot, a relation and SpringNul as one step (only the direct form has it): the values the
// words push are taken at once. The run with a state record pushes the first value, since the
// second slot may be the place it goes to.
#define SLOTS_REL_SPRING(rel)                            \
    {                                                    \
        bool holder;                                     \
        if constexpr (Direkte) {                         \
            const double l = ramme[tp->a];               \
            const double r = ramme[tp->s];               \
            holder = l rel r;                            \
        } else {                                         \
            PLADS();                                     \
            double l;                                    \
            double r;                                    \
            LAES_SLOT(l);                                \
            PUSH(l);                                     \
            LAES_SLOT_NR(r, tp->s);                      \
            holder = tos rel r;                          \
            tos = *--top;                                \
        }                                                \
        if (!holder) {                                   \
            tp = trin + tp->hop;                         \
            DISPATCH();                                  \
        }                                                \
        NEXT();                                          \
    }
    OP(p_SlotSlotEqSpringNul): SLOTS_REL_SPRING(==)
    OP(p_SlotSlotLsSpringNul): SLOTS_REL_SPRING(<)
    OP(p_SlotSlotLESpringNul): SLOTS_REL_SPRING(<=)
    OP(p_SlotSlotUESpringNul): SLOTS_REL_SPRING(!=)
    OP(p_SlotSlotGtSpringNul): SLOTS_REL_SPRING(>)
    OP(p_SlotSlotGESpringNul): SLOTS_REL_SPRING(>=)
#undef SLOTS_REL_SPRING
    OP(op_IngenVaerdi):
        SLUT(StatusIngenVaerdi);
    OP(op_Fejl):
        SLUT(StatusFejl);
    OP(op_SlutSub):
    OP(op_Slut):
        if constexpr (tynd) {
            // The one value the code leaves at every end (tKodeForberedelse::tynd) goes to its
            // place, or back to UdregnRammeTal; err is 0 already (see the thin entries).
            if constexpr (talUd) {
                if constexpr (!udenKald)
                    CalcErr = gemtCalcErr;
                return tRammeTal{tos, true};
            } else {
                if constexpr (ErTyndFlereKald<tInd>) {
                    // The values of code of several values (flereTynd), the top one last.
                    VaerdierUd(tyndUd, bund, ind.antal - 1);
                    tyndUd[ind.antal - 1] = tos;
                } else {
                    *tyndUd = tos;
                }
                if constexpr (!udenKald)
                    CalcErr = gemtCalcErr;
                return true;
            }
        }
        if constexpr (indreKald) {
            if (kald.tp != nullptr) {
                // The end of a body run inside: with the one value it left, its arguments give way
                // to the value, and the caller's run goes on after the call.
                if (top != kald.top + 1) [[unlikely]]
                    SLUT(StatusFejl);  // as the frame run of a body that leaves another count
                top = kald.top + 1 - kald.n;
                trin = kald.trin;
                ramme = kald.ramme;
                tp = kald.tp + 1;
                kald.tp = nullptr;
                kald.regnskab->Udfoert();
                DISPATCH();
            }
            // The usual end of a run that wants one value (UdregnRammeMedKaldOk, UdregnVaerdiOk of
            // code that calls): the value the code left, at once.
            if (top == bund && (medKald || (ind.v != nullptr && ind.antal == 1))) [[likely]] {
                *ind.v = tos;
                CalcErr = gemtCalcErr;
                ind.err = 0;
                return true;
            }
        }
        if constexpr (Direkte && ErStakKald<tInd>) {
            // The usual end of a run on the stack: the one value the code left goes to the
            // page of the caller's top value.
            if (top == bund && ind.v == nullptr && ind.stack.PushITopSide(tos)) [[likely]] {
                CalcErr = gemtCalcErr;
                ind.err = 0;
                return true;
            }
        }
        SLUT(StatusSlut);
    OP(p_Skadet):
        SLUT(StatusFejl);
    LANGSOM:
        KALDER_UD();
        if constexpr (Direkte && !ErStakKald<tInd> && !ErRammeKald<tInd>) {
            // A call the function lets the direct run make itself: its arguments give way to
            // the result, and the run goes on.
            if (tp->raa == op_Kald && (medKald || ramme != nullptr)) {
                *top = tos;
                if constexpr (indreKald) {
                    // A body that the loop runs itself: its frame is the arguments, its values
                    // follow them (a body calls nothing, so none runs now).
                    const int m = int(top + 1 - bund);
                    const tTrin* krop = PublicertIndreKaldTrin(*tp, ramme[tp->k], m, cnt0, kald);
                    if (krop == nullptr) [[unlikely]]
                        krop = IndreKaldTrin(*tp, ramme[tp->k], m, cnt0, kald);
                    if (krop != nullptr) {
                        kald.tp = tp;
                        kald.trin = trin;
                        kald.ramme = ramme;
                        kald.top = top;
                        ramme = top + 1 - kald.n;
                        trin = krop;
                        tp = krop + 1;
                        DISPATCH();
                    }
                }
                double v;
                const int n = DirekteKald(*tp, ramme[tp->k], bund, int(top + 1 - bund), cnt0, v);
                if (n >= 0) {
                    top = top + 1 - n;
                    tos = v;
                    NEXT();
                }
            }
        }
        STOP(tStop::Langsom);
#ifndef QEMO_TRAADET
    }
#endif

[[maybe_unused]] kanIkke:
    // The thin run: nothing has happened yet, and the usual run does it all.
    if constexpr (tynd) {
        if constexpr (!udenKald)
            CalcErr = gemtCalcErr;
        if constexpr (kodeTynd)
            return KodeIkkeTynd(overdrag);
        else if constexpr (talUd)
            return RammeTalIkkeTynd(rammeOverdrag);
        else if constexpr (rammeKode)
            return RammeIkkeTynd(rammeOverdrag);
        else
            return IkkeTynd(ind);
    }
calcfejl:
    status = CalcErr;
stoppet:
    if constexpr (indreKald) {
        if (kald.tp != nullptr) [[unlikely]] {
            // A body run inside failed: the call goes the general way, as if it had not been
            // tried. Its run changed nothing but CalcErr, which is 0 at every step of the direct
            // run, and the values above the caller's.
            CalcErr = 0;
            status = 0;
            trin = kald.trin;
            ramme = kald.ramme;
            tp = kald.tp;
            top = kald.top;
            tos = *top;
            kald.tp = nullptr;
            STOP(tStop::Langsom);
        }
    }
    *top = tos;
    if constexpr (tynd) {
        goto kanIkke;  // an end with a status: the usual run gives it
    } else if constexpr (Direkte && ErEgenRammeKald<tInd>) {
        // The code calls nothing out, so the loop stopped at its end; it left the values wanted,
        // the top one in tos, or it ends as the run of a frame that may leave nothing else.
        const tKald& k = ind;
        CalcErr = gemtCalcErr;
        if constexpr (ErEnVaerdiKald<tInd>) {
            if (stop == tStop::Slut && status == StatusSlut && top == bund) [[likely]] {
                *k.v = tos;
                k.err = 0;
                return true;
            }
        } else if (stop == tStop::Slut && status == StatusSlut && top + 1 - bund == k.antal) [[likely]] {
            for (int i = 0; i + 1 < k.antal; ++i)
                k.v[i] = bund[i];
            k.v[k.antal - 1] = tos;
            k.err = 0;
            return true;
        }
        k.err = stop != tStop::Slut || status == StatusSlut ? StatusFejl : status;
        return false;
    } else if constexpr (Direkte) {
        const tKald& k = ind;
        // A stack run has no frame of its own.
        const bool egenRamme = !ErStakKald<tInd> && (medKald || k.ramme != nullptr);
        if (egenRamme && stop != tStop::Slut && k.rammeAntal < 0) [[unlikely]] {
            // Not reached: such code has no step that calls out.
            CalcErr = gemtCalcErr;
            k.err = StatusFejl;
            return false;
        }
        if (stop != tStop::Slut) [[unlikely]] {
            if (egenRamme && !FlytRamme(k)) {
                CalcErr = gemtCalcErr;
                k.err = StatusStakFuld;
                return false;
            }
            tRegistre r;
            r.trin = trin;
            r.tp = tp;
            r.bund = bund;
            r.top = top;
            r.status = status;
            r.behov = behov;
            return Generelt(k, trin, gemtCalcErr, &r, stop);
        }
        CalcErr = gemtCalcErr;
        if constexpr (ErStakKald<tInd>) {
            // The usual end: the one value the code left goes to the top page of the stack.
            if (k.v == nullptr && top == bund && status == StatusSlut) [[likely]] {
                if (double* til = k.stack.PushPlads(1)) {
                    *til = tos;
                    k.err = 0;
                    return true;
                }
            }
        }
        if (status != StatusSlut && trin != k.code.Forberedelse()->trin.data() && !(egenRamme && k.rammeAntal < 0))
            [[unlikely]] {
            // The direct form holds fewer values than the words would; the values a failing run
            // leaves come from a run of the words themselves (such code has no effect that a
            // second run would repeat).
            return OrdForOrd(k);
        }
        if (k.v != nullptr && top + 1 - bund == k.antal && status == StatusSlut) [[likely]] {
            // The values the code left, the top one in tos.
            for (int i = 0; i + 1 < k.antal; ++i)
                k.v[i] = bund[i];
            k.v[k.antal - 1] = tos;
            k.err = 0;
            return true;
        }
        if (egenRamme && k.rammeAntal < 0) {
            // Nowhere to leave other values than those wanted.
            k.err = status == StatusSlut ? StatusFejl : status;
            return false;
        }
        if (egenRamme && status == StatusSlut && !FlytRamme(k))
            status = StatusStakFuld;
        if (!Aflever(k.stack, bund, int(top + 1 - bund)) && status <= 0)
            status = StatusStakFuld;
        return Resultat(k.stack, status, k.err, k.v, k.antal);
    } else {
        tRegistre& r = ind;
        r.tp = tp;
        r.top = top;
        r.status = status;
        r.behov = behov;
        return stop;
    }

#undef STOP
#undef SLUT
#undef KRAEV
#undef PLADS
#undef PUSH
#undef CALCTEST
#undef GUARD
#undef KALDER
#undef KALDER_UD
#undef LAES_SLOT
#undef LAES_SLOT_NR
#undef LOAD_OG
#undef TO_LOADS_OG
#undef MED_TOP
#undef SLOT_MED_TOP
#undef TO_SLOTS_MED_TOP
#undef SLOT_MED_TOP4
#undef SLOT_FUNK_MED_TOP
#undef TO_SLOTS_MED_TOP4
#undef OP
#undef LANGSOM
#undef DISPATCH
#undef NEXT
}

tRegistre tUdregnTilstand::Registre()
{
    tRegistre r;
    r.trin = mTrin;
    r.tp = mTrin + pc;
    r.bund = Bund();
    r.top = mTop - 1;
    r.lim = mLim;
    r.status = status;
    r.stack = &mStack;
    r.base = base;
    r.cnt0 = mCnt0;
    return r;
}

void tUdregnTilstand::Overtag(const tRegistre& r)
{
    std::copy(r.bund, r.top + 1, Bund());
}

bool tUdregnTilstand::Efter(const tRegistre& r, tStop stop)
{
    const int trinNr = int(r.tp - r.trin);
    mTop = Bund() + (r.top + 1 - r.bund);
    status = r.status;
    switch (stop) {
    case tStop::Fyld:
        pc = Word(trinNr);
        Genfyld(r.behov);
        return true;
    case tStop::Spild:
        pc = Word(trinNr);
        if (Antal() >= 0xFFFF) {
            status = StatusStakFuld;
            return false;
        }
        Synk();
        break;
    case tStop::Langsom:
        pc = Word(trinNr + 1);
        word = LavOrd(r.tp->raa, r.tp->k);
        Langsom(word);
        if (CalcErr != 0)
            status = CalcErr;
        if (status == 0 && pc >= mN)
            status = StatusFejl;  // a special operation left pc outside the code
        break;
    case tStop::Slut:
        pc = Word(trinNr + 1);
        return false;
    }
    if (status == 0)
        return true;
    ++pc;  // pc ends after the step that failed, as at every other end
    return false;
}

void tUdregnTilstand::Koer()
{
    for (;;) {
        tRegistre r = Registre();
        const tStop stop = tKoersel::Loekke<false>(r);
        if (!Efter(r, stop))
            return;
    }
}

bool tKoersel::Generelt(const tKald& k, const tTrin* trin, Integer gemtCalcErr,
                        const tRegistre* begyndt, tStop stop)
{
    tUdregnTilstand st(k.code, trin, k.stack, k.base);
    tUdregnTilstand* const forrige = gAktiv;
    gAktiv = &st;
    ++gDybde;
    if (begyndt == nullptr) {
        st.Koer();
    } else {
        st.Overtag(*begyndt);
        if (st.Efter(*begyndt, stop))
            st.Koer();
    }
    // What the code left goes to the caller's stack.
    if (!st.Aflever() && st.status <= 0)
        st.status = StatusStakFuld;
    --gDybde;
    gAktiv = forrige;
    CalcErr = gemtCalcErr;
    return Resultat(k.stack, st.status, k.err, k.v, k.antal);
}

bool tKoersel::IkkeTynd(const tTyndKald& k)
{
    if (k.v == nullptr)
        k.stack.dummyPop(1);  // the place the entry took for the value
    const tStakKald s{{k.code, k.stack, k.base, k.err, k.v, k.v != nullptr ? 1 : 0}};
    return Loekke<true>(s);
}

bool tKoersel::IkkeTynd(const tTyndRammeKald& k)
{
    const tEnVaerdiKald e{{k.code, gIngenStak, 0, k.err, &k.v, 1, k.ramme}};
    return Loekke<true>(e);
}

bool tKoersel::IkkeTynd(const tTyndFlereKald& k)
{
    const tRammeKald r{{k.code, gIngenStak, 0, k.err, k.v, k.antal, k.ramme}};
    return Loekke<true>(r);
}

bool tKoersel::OrdForOrd(const tKald& k)
{
    tKald igen = k;
    igen.ordForOrd = true;
    return Loekke<true>(static_cast<const tKald&>(igen));
}

bool tKoersel::StakUdenForkortelse(const tStakKald& k)
{
    const tKodeForberedelse* forb = Forberedt(k.code, k.err);
    if (forb == nullptr)
        return false;
    if (forb->harKald)
        return Loekke<true>(static_cast<const tKald&>(k));
    if (gDybde >= MaxUdregnDybde) {
        k.err = StatusForDybt;
        return false;
    }
    if (forb->stakDirekte && k.stack.Cnt() <= forb->stakGraense)
        return Loekke<true>(k);  // prepared just now
    const Integer gemtCalcErr = CalcErr;
    CalcErr = 0;
    return Generelt(k, forb->trin.data(), gemtCalcErr, nullptr, tStop::Slut);
}

template <class tTyndArt>
bool tKoersel::TyndPaaStakkenOk(const tKodeForberedelse& forb, const tCodeArr& code, tStackArr& stack, Word base,
                                Integer& err, double* v, const double* ramme, double* ud)
{
    // Set now, the status keeps the run's end to one store; the usual run, to which the thin one
    // may hand over, sets it again.
    err = 0;
    const tTyndArt k{code, stack, err, v, base};
    return Loekke<true>(k, ramme, ud, forb.direkteTrin);
}

template <class tTyndArt>
bool tKoersel::TyndFlerePaaRammeOk(const tKodeForberedelse& forb, const tCodeArr& code, const double* ramme,
                                   std::span<double> v, Integer& err)
{
    // Set now, the status keeps the run's end to one store; the usual run, to which the thin one
    // may hand over, sets it again.
    err = 0;
    const tTyndArt k{code, ramme, v.data(), int(v.size()), err};
    return Loekke<true>(k, ramme, v.data(), forb.direkteTrin);
}

bool tKoersel::PaaStakken(const tCodeArr& code, tStackArr& stack, Word base, Integer& err, double* v)
{
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb != nullptr && forb->tynd == tTynd::Ren) [[likely]] {
        const double* ramme;
        double* ud = v;
        if (TyndITopSiden(*forb, stack, base, ramme, ud)) [[likely]]
            return TyndPaaStakkenOk<tTyndKald>(*forb, code, stack, base, err, v, ramme, ud);
        return IkkeITopSiden(*forb, code, stack, base, err, v);
    }
    if (forb != nullptr && forb->tynd == tTynd::Rutiner) {
        const double* ramme;
        double* ud = v;
        if (TyndITopSiden(*forb, stack, base, ramme, ud)) [[likely]]
            return TyndPaaStakkenOk<tTyndRutineKald>(*forb, code, stack, base, err, v, ramme, ud);
        return IkkeITopSiden(*forb, code, stack, base, err, v);
    }
    if (forb != nullptr && forb->tynd == tTynd::Elementer && !forb->fremmedSoejle) {
        const double* ramme;
        double* ud = v;
        if (TyndITopSiden(*forb, stack, base, ramme, ud)) [[likely]]
            return TyndPaaStakkenOk<tTyndElementKald>(*forb, code, stack, base, err, v, ramme, ud);
        return IkkeITopSiden(*forb, code, stack, base, err, v);
    }
    const tStakKald k{{code, stack, base, err, v, v != nullptr ? 1 : 0}};
    return Loekke<true>(k);
}

bool tKoersel::IkkeITopSiden(const tKodeForberedelse& forb, const tCodeArr& code, tStackArr& stack, Word base,
                             Integer& err, double* v)
{
    // A frame in one page below the top page, and the value's place (given, or in the top page).
    const int cnt0 = stack.Cnt();
    const double* ramme;
    if (cnt0 <= forb.stakGraense && gDybde < MaxUdregnDybde && DirekteRamme(forb, stack, base, cnt0, ramme)) {
        if (double* ud = v != nullptr ? v : stack.PushPladsITopSide()) {
            if (forb.tynd == tTynd::Ren)
                return TyndPaaStakkenOk<tTyndKald>(forb, code, stack, base, err, v, ramme, ud);
            if (forb.tynd == tTynd::Elementer)
                return TyndPaaStakkenOk<tTyndElementKald>(forb, code, stack, base, err, v, ramme, ud);
            return TyndPaaStakkenOk<tTyndRutineKald>(forb, code, stack, base, err, v, ramme, ud);
        }
    }
    const tStakKald k{{code, stack, base, err, v, v != nullptr ? 1 : 0}};
    return Loekke<true>(k);
}

template <class tKodeArt>
bool tKoersel::KodeIndgang(const tCodeArr& code, tStackArr* stack, Word base, Integer* err,
                           const tKodeForberedelse* forb, tKodeArt, tKodeOverdragelse& overdrag,
                           const double*& ramme, double*& ud, const tTrin*& trin)
{
    overdrag = {&code, stack, err, base};
    *err = 0;  // as TyndPaaStakkenOk sets it; the other ways set it again
    // The checks of TyndITopSiden, for the value's place above the top.
    const int cnt0 = stack->Cnt();
    if (cnt0 > forb->stakGraense || gDybde >= MaxUdregnDybde) [[unlikely]]
        return false;
    constexpr unsigned side = tStackArr::PageSize;
    double* const topSide = stack->TopSide();
    if (unsigned(cnt0 ^ base) >= side || base + forb->tyndSlot >= cnt0 || topSide == nullptr) [[unlikely]]
        return false;
    ramme = topSide + base % side;
    ud = topSide + cnt0 % side;
    stack->PushetITopSide();
    trin = forb->direkteTrin;
    return true;
}

template <class tKodeArt>
bool tKoersel::KodeIkkeITopSiden(const tCodeArr& code, tStackArr* stack, Word base, Integer* err,
                                 const tKodeForberedelse* forb, tKodeArt)
{
    return IkkeITopSiden(*forb, code, *stack, base, *err, nullptr);
}

bool tKoersel::KodeIkkeTynd(const tKodeOverdragelse& k)
{
    return IkkeTynd(tTyndKald{*k.code, *k.stack, *k.err, nullptr, k.base});
}

bool tKoersel::RammeIkkeTynd(const tRammeOverdragelse& k)
{
    return IkkeTynd(tTyndRammeKald{*k.code, k.ramme, *k.v, *k.err});
}

tRammeTal tKoersel::RammeTalIkkeTynd(const tRammeOverdragelse& k)
{
    tRammeTal r{0.0, false};
    Integer err = 0;
    r.ok = IkkeTynd(tTyndRammeKald{*k.code, k.ramme, r.v, err});
    return r;
}

bool tKoersel::KodeUdenTynd(const tCodeArr& code, tStackArr& stack, Word base, Integer& err)
{
    return PaaStakken(code, stack, base, err, nullptr);
}

// The thin runs take thin code in the loop itself, whose entry checks the stack; the rest goes
// the usual way (PaaStakken).
bool UdregnKodeOk(const tCodeArr& code, tStackArr& stack, Word base, Integer& err)
{
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb != nullptr && forb->tynd == tTynd::Ren) [[likely]]
        return tKoersel::Loekke<true>(code, &stack, base, &err, forb, tKodeRen{});
    if (forb != nullptr && forb->tynd == tTynd::Rutiner)
        return tKoersel::Loekke<true>(code, &stack, base, &err, forb, tKodeRutiner{});
    return tKoersel::KodeUdenTynd(code, stack, base, err);
}

bool UdregnVaerdiOk(const tCodeArr& code, tStackArr& stack, Word base, double& v, Integer& err)
{
    return tKoersel::PaaStakken(code, stack, base, err, &v);
}

bool UdregnVaerdierOk(const tCodeArr& code, tStackArr& stack, Word base, std::span<double> v, Integer& err)
{
    if (v.empty())
        return UdregnKodeOk(code, stack, base, err);
    const tStakKald k{{code, stack, base, err, v.data(), int(v.size())}};
    return tKoersel::Loekke<true>(k);
}

bool KanKoereUdenStak(const tCodeArr& code)
{
    Integer err = 0;
    const tKodeForberedelse* forb = Forberedt(code, err);
    return forb != nullptr && forb->selvstaendig && forb->dybde >= 0;
}

bool UdregnRammeOk(const tCodeArr& code, const double* ramme, std::span<double> v, Integer& err)
{
    if (v.empty() || ramme == nullptr) {
        err = StatusFejl;
        return false;
    }
    if (v.size() == 1)
        return UdregnRammeOk(code, ramme, v[0], err);
    // Thin code of as many values as wanted: the thin run.
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb != nullptr && forb->flereTynd != tTynd::Nej && forb->flereAntal == int(v.size()) &&
        gDybde < MaxUdregnDybde) [[likely]] {
        if (forb->flereTynd == tTynd::Ren)
            return tKoersel::TyndFlerePaaRammeOk<tTyndFlereKald>(*forb, code, ramme, v, err);
        return tKoersel::TyndFlerePaaRammeOk<tTyndFlereRutineKald>(*forb, code, ramme, v, err);
    }
    const tRammeKald k{{code, gIngenStak, 0, err, v.data(), int(v.size()), ramme}};
    return tKoersel::Loekke<true>(k);
}

bool UdregnRammeOk(const tCodeArr& code, const double* ramme, double& v, Integer& err)
{
    if (ramme == nullptr) [[unlikely]] {
        err = StatusFejl;
        return false;
    }
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb != nullptr && forb->tynd == tTynd::Ren && gDybde < MaxUdregnDybde) [[likely]] {
        // A code that reads one slot gives its value as the interpreter's run of it does, without
        // the run (the expression of a step size or an increment is often one variable).
        if (forb->eneSlot >= 0) {
            v = ramme[forb->eneSlot];
            err = 0;
            return true;
        }
        return tKoersel::Loekke<true>(code, ramme, &v, &err, forb, tRammeRen{});
    }
    if (forb != nullptr && forb->tynd == tTynd::Rutiner && gDybde < MaxUdregnDybde)
        return tKoersel::Loekke<true>(code, ramme, &v, &err, forb, tRammeRutiner{});
    if (forb != nullptr && forb->tynd == tTynd::Elementer && !forb->fremmedSoejle && gDybde < MaxUdregnDybde)
        return tKoersel::Loekke<true>(code, ramme, &v, &err, forb, tRammeElementer{});
    return tKoersel::RammeUdenEgenTynd(code, ramme, v, err);
}

// The thin runs as UdregnRammeOk takes them, with the value returned; the rest through
// UdregnRammeOk itself, out of line.
tRammeTal UdregnRammeTal(const tCodeArr& code, const double* ramme)
{
    const tKodeForberedelse* forb = code.Forberedelse();
    if (ramme != nullptr && forb != nullptr && gDybde < MaxUdregnDybde) [[likely]] {
        if (forb->tynd == tTynd::Ren) [[likely]] {
            if (forb->eneSlot >= 0)
                return {ramme[forb->eneSlot], true};
            return tKoersel::Loekke<true>(code, ramme, forb, tRammeRen{}, tTalUd{});
        }
        if (forb->tynd == tTynd::Rutiner)
            return tKoersel::Loekke<true>(code, ramme, forb, tRammeRutiner{}, tTalUd{});
        if (forb->tynd == tTynd::Elementer && !forb->fremmedSoejle)
            return tKoersel::Loekke<true>(code, ramme, forb, tRammeElementer{}, tTalUd{});
    }
    return tKoersel::RammeTalUdenEgenTynd(code, ramme);
}

tRammeTal tKoersel::RammeTalUdenEgenTynd(const tCodeArr& code, const double* ramme)
{
    tRammeTal r{0.0, false};
    Integer err = 0;
    r.ok = UdregnRammeOk(code, ramme, r.v, err);
    return r;
}

bool tKoersel::RammeUdenEgenTynd(const tCodeArr& code, const double* ramme, double& v, Integer& err)
{
    const tEnVaerdiKald k{{code, gIngenStak, 0, err, &v, 1, ramme}};
    return Loekke<true>(k);
}

int EneSlot(const tCodeArr& code)
{
    Integer err = 0;
    const tKodeForberedelse* forb = Forberedt(code, err);
    return forb != nullptr ? forb->eneSlot : -1;
}

bool KanKoereMedKald(const tCodeArr& code)
{
    Integer err = 0;
    const tKodeForberedelse* forb = Forberedt(code, err);
    return forb != nullptr && forb->nurKald && forb->dybde >= 0;
}

namespace {

// UdregnRammeMedKaldOk near a full stack: the run takes the stack from the start, where it meets
// the limit.
[[gnu::noinline]] bool UdregnRammeMedKaldPaaStakken(const tCodeArr& code, const double* ramme, Word antal,
                                                    tStackArr& stack, Word base, double& v, Integer& err)
{
    for (Word i = 0; i < antal; ++i)
        if (!stack.Push(ramme[i])) {
            err = StatusStakFuld;
            return false;
        }
    return UdregnVaerdiOk(code, stack, base, v, err);
}

}  // namespace

bool UdregnRammeMedKaldOk(const tCodeArr& code, const double* ramme, Word antal, tStackArr& stack, Word base,
                          double& v, Integer& err)
{
    if (ramme == nullptr || stack.Cnt() != base) [[unlikely]] {
        err = StatusFejl;
        return false;
    }
    if (int(base) + antal >= DirekteKaldStak) [[unlikely]]
        return UdregnRammeMedKaldPaaStakken(code, ramme, antal, stack, base, v, err);
    const tMedKaldKald k{{code, stack, base, err, &v, 1, ramme, int(antal)}};
    return tKoersel::Loekke<true>(k);
}

bool KoerDelKode(Word start)
{
    tUdregnTilstand* st = gAktiv;
    if (st == nullptr || start < 1 || start >= st->KonstOrd())
        return false;
    st->pc = start;
    st->Koer();
    if (st->status != StatusSlut)
        return false;
    st->status = 0;
    return true;
}

tUdregnTilstand* AktivUdregning()
{
    return gAktiv;
}

bool KodeIsIntConst(const tCodeArr& code, Integer& k)
{
    if (code.Length() < 3 || OrdOp(code.At(1)) != op_Heltal || code.At(2) != SlutOrd)
        return false;
    k = FortegnsOperand(OrdOperand(code.At(1)));
    return true;
}

namespace {

// The pool indexes of code's constants in the joint pool; false when one does not fit.
bool IndfoerKonstanter(const tCodeArr& code, tConstArr& pool, std::vector<Word>& nyt)
{
    nyt.resize(code.KonstAntal());
    for (Word i = 0; i < code.KonstAntal(); ++i) {
        nyt[i] = pool.InsertNew(code.Konstant(i));
        if (nyt[i] == tConstArr::NoIndex || nyt[i] >= MaxKonstanter)
            return false;
    }
    return true;
}

// Copies code's instruction words [fra, til) to R from pos on, renumbering pool operands.
void KopierOrd(const tCodeArr& code, int fra, int til, const std::vector<Word>& nyt, tCodeArr& R,
               int& pos)
{
    for (int i = fra; i < til; ++i) {
        Word w = code.At(i);
        if ((OpInfo(OrdOp(w)).Flag & OpPulje) && OrdOperand(w) < nyt.size())
            w = LavOrd(OrdOp(w), Byte(nyt[OrdOperand(w)]));
        R.Set(pos++, w);
    }
}

}  // namespace

bool SammenfoejKoder(std::span<const tCodeArr> koder, tCodeArr& R)
{
    if (koder.empty())
        return false;
    tConstArr pool;
    std::vector<std::vector<Word>> nyt(koder.size());
    int n = 1;
    for (std::size_t i = 0; i < koder.size(); ++i) {
        if (!koder[i].LayoutOk() || !IndfoerKonstanter(koder[i], pool, nyt[i]))
            return false;
        n += koder[i].KonstOrd() - 2;
    }
    ++n;  // the last code's op_Slut
    const int laengde = n + 1 + 4 * pool.Cnt() + 1;
    if (laengde > MaxKodeLaengde)
        return false;
    tCodeArr S;
    S.Resize(laengde);
    int pos = 1;
    for (std::size_t i = 0; i < koder.size(); ++i) {
        const int slut = koder[i].KonstOrd() - (i + 1 < koder.size() ? 1 : 0);
        KopierOrd(koder[i], 1, slut, nyt[i], S, pos);
    }
    S.Set(0, Word(n));
    // The emitter writes the constants; it must not be stopped by an error word left over from
    // an earlier compilation.
    const Word gemt = UdtrFejlNr();
    GenskabUdtrFejl(0);
    tKodeSkriver skriver(S, pool);
    skriver.pc = Word(n);
    const bool ok = skriver.SkrivKonstanter();
    GenskabUdtrFejl(gemt);
    if (!ok)
        return false;
    S.Resize(skriver.pc + 1);
    R = S;
    return true;
}

bool MakeFitKode(tCodeArr& A, const tCodeArr& B)
{
    const tCodeArr dele[] = {A, B};
    return SammenfoejKoder(dele, A);
}
