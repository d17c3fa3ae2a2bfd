// The making of the prepared form (kodeforberedelse.h): the steps of the words, the joined
// steps, the counts of values and the direct form.

#include "engine/expr/kodeforberedelse.h"

#include "engine/expr/evaluator.h"
#include "engine/expr/vocabulary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The operations that call out of the evaluator, and numbers beyond the instruction set: the
// loop stops at their steps and the state record runs them. (A column element, which reads no
// more than the column's rows, the direct run reads itself; the run with a state record stops
// at it as at these.)
bool ErLangsom(Byte op)
{
    switch (op) {
    case op_Lokal: case op_LokSjlElem: case op_RefObj: case op_RefLoekk:
    case op_RefAbs: case op_RefRel: case op_RefAbsElem: case op_RefRelElem: case op_Deref:
    case op_SpcFunk: case op_SjlAFunk: case op_SjlFunk: case op_SpcDiff: case op_PolDiff:
    case op_Gem: case op_Kopier: case op_Kald: case op_Nulpunkt: case op_MinPos: case op_MaxPos:
    case op_Integral: case op_RunTime:
        return true;
    default:
        return op >= OpAntal;
    }
}

// The step of word i, alone.
tTrin ForberedOrd(const tCodeArr& code, int i)
{
    const int n = code.KonstOrd();
    const int c = code.KonstAntal();
    const Word w = code.At(i);
    tTrin t;
    t.raa = OrdOp(w);
    t.k = OrdOperand(w);
    const int fk = FortegnsOperand(t.k);
    if (ErLangsom(t.raa)) {
        t.op = p_Langsom;
        return t;
    }
    t.op = t.raa;
    switch (t.raa) {
    case op_Heltal:
        t.v = fk;
        break;
    case op_Pi:
        t.v = std::numbers::pi;
        break;
    case op_Konst:
        if (t.k >= c)
            t.op = p_Skadet;
        else
            t.v = code.Konstant(t.k);
        break;
    case op_Slot:
        t.a = t.k;
        break;
    case op_Funk:
        t.f = FunkRutine(t.k);
        if (t.k == tf_sqrt)
            t.op = p_Kvrod;
        break;
    case op_Rel:
        if (t.k > tr_GE)
            t.op = p_Skadet;
        break;
    case op_Mul:
    case op_Div:
    case op_Add:
    case op_Sub:
        if (t.k != 0) {
            t.op = t.raa == op_Mul ? p_MulI : t.raa == op_Div ? p_DivI : p_AddI;
            t.v = t.raa == op_Sub ? -fk : fk;
        }
        break;
    case op_Potens:
    case op_Rod:
        if (t.k != 0) {
            t.op = t.raa == op_Potens ? p_PotensI : p_RodI;
            t.s = SmallInt(fk);
        }
        break;
    case op_Spring:
    case op_SpringNul:
    case op_SpringIkkeNul: {
        if (t.k >= c) {
            t.op = p_Skadet;
            break;
        }
        const tJpAdr j = TalTilJpAdr(code.Konstant(t.k));
        const int afstand = t.raa == op_Spring ? j.ad3 : t.raa == op_SpringNul ? j.ad2 : j.ad1;
        const int maal = i + 1 + afstand;
        if (maal >= n)
            t.op = p_Skadet;
        else
            t.a = Word(maal);
        break;
    }
    default:
        break;
    }
    return t;
}

// A load followed by an arithmetic operation becomes one step.
void Sammensaet(tTrin& t, const tTrin& naeste)
{
    if (t.op == op_Slot) {
        switch (naeste.op) {
        case op_Mul: t.op = p_SlotMul; break;
        case op_Div: t.op = p_SlotDiv; break;
        case op_Add: t.op = p_SlotAdd; break;
        case op_Sub: t.op = p_SlotSub; break;
        case p_MulI: t.op = p_SlotMulI; t.v = naeste.v; break;
        case p_DivI: t.op = p_SlotDivI; t.v = naeste.v; break;
        case p_AddI: t.op = p_SlotAddI; t.v = naeste.v; break;
        case p_PotensI: t.op = p_SlotPotensI; t.s = naeste.s; break;
        case op_Funk: t.op = p_SlotFunk; t.k = naeste.k; t.f = naeste.f; break;
        case p_Kvrod: t.op = p_SlotKvrod; break;
        default: break;
        }
    } else if (t.op == op_Konst) {
        switch (naeste.op) {
        case op_Mul: t.op = p_KonstMul; break;
        case op_Div: t.op = p_KonstDiv; break;
        case op_Add: t.op = p_KonstAdd; break;
        case op_Sub: t.op = p_KonstSub; break;
        default: break;
        }
    }
}

// Two loads and an operation in stack form: t is a load whose next step naeste has been joined
// with the operation after it already.
void SammensaetTo(tTrin& t, const tTrin& naeste)
{
    if (t.op != op_Slot)
        return;
    switch (naeste.op) {
    case p_SlotMul: t.op = p_SlotSlotMul; break;
    case p_SlotDiv: t.op = p_SlotSlotDiv; break;
    case p_SlotAdd: t.op = p_SlotSlotAdd; break;
    case p_SlotSub: t.op = p_SlotSlotSub; break;
    default: return;
    }
    t.s = SmallInt(naeste.a);
}

bool ErSlut(Byte op)
{
    return op == p_Skadet || op == op_Fejl || op == op_IngenVaerdi || op == op_SlutSub ||
           op == op_Slut;
}

// The count of values the code holds at each step a run reaches from step fra on, counted from
// the count there (0), up to the operations that call out and the ends, by one pass in order:
// every jump goes forward. False when a step's count of operands is unknown or two paths bring
// different counts into one step; otherwise hoejest := the highest count and behov := the most
// values a step takes beyond those pushed since fra (0 when none does).
constexpr int IkkeNaaet = -0x10000;  // below any count a run can reach

// The values word t takes (its operation's count, one for an immediate operand); -1 when the
// count varies.
int Tager(const tTrin& t)
{
    const tOpInfo& info = OpInfo(t.raa);
    return (info.Flag & OpImmediat) && t.k != 0 ? 1 : info.Pops;
}

// With foerUd, the count when each step starts (IkkeNaaet for the steps a run does not reach).
bool Afsnit(const std::vector<tTrin>& alene, int n, int fra, int& behov, int& hoejest,
            std::vector<int>* foerUd = nullptr)
{
    constexpr int ikkeNaaet = IkkeNaaet;
    behov = 0;
    hoejest = 0;
    if (fra < 1 || fra >= n)
        return false;
    std::vector<int> lokal;
    std::vector<int>& foer = foerUd != nullptr ? *foerUd : lokal;  // the count when the step starts
    foer.assign(n, ikkeNaaet);
    foer[fra] = 0;
    bool ok = true;
    const auto foelg = [&](int j, int antal) {
        if (foer[j] == ikkeNaaet)
            foer[j] = antal;
        else if (foer[j] != antal)
            ok = false;
    };
    for (int i = fra; i < n && ok; ++i) {
        const tTrin& t = alene[i];
        if (foer[i] == ikkeNaaet || t.op == p_Langsom || ErSlut(t.op))
            continue;
        const tOpInfo& info = OpInfo(t.raa);
        const int pops = Tager(t);
        if (pops < 0)
            return false;
        behov = std::max(behov, pops - foer[i]);
        const int efter = foer[i] - pops + info.Pushes;
        hoejest = std::max(hoejest, efter);
        if (t.op != op_Spring)
            foelg(i + 1, efter);
        if (t.op == op_Spring || t.op == op_SpringNul || t.op == op_SpringIkkeNul)
            foelg(t.a, efter);
    }
    return ok;
}

// The count of values the code holds at each step the direct run reaches (from step 1 on,
// where it holds none, up to the first operation that calls out). The highest count, or -1 when
// a step would take more values than the code pushed, two paths bring different counts into one
// step, or the count passes the buffer.
int Dybde(const std::vector<tTrin>& alene, int n, int graense)
{
    int behov = 0;
    int hoejest = 0;
    return Afsnit(alene, n, 1, behov, hoejest) && behov == 0 && hoejest <= graense ? hoejest : -1;
}

// What VaerdierVedSlut gives for code whose run from the start reaches no end.
constexpr int IngenSlut = -2;

// The count of values that every end a run from the start reaches (op_Slut, op_SlutSub) finds
// there; IngenSlut when no end is reached; -1 where the counts do not follow from the words or
// differ from one end to another.
int VaerdierVedSlut(const std::vector<tTrin>& alene, int n)
{
    std::vector<int> foer;
    int behov = 0;
    int hoejest = 0;
    if (!Afsnit(alene, n, 1, behov, hoejest, &foer) || behov != 0)
        return -1;
    int antal = IngenSlut;
    for (int i = 1; i < n; ++i) {
        if ((alene[i].op != op_Slut && alene[i].op != op_SlutSub) || foer[i] == IkkeNaaet)
            continue;
        if (antal != IngenSlut && foer[i] != antal)
            return -1;
        antal = foer[i];
    }
    return antal;
}

// The words a prepared step runs: two loads and an operation, a load and an operation, or its own.
int Bredde(Byte op)
{
    switch (op) {
    case p_SlotSlotMul: case p_SlotSlotDiv: case p_SlotSlotAdd: case p_SlotSlotSub:
        return 3;
    case p_SlotMul: case p_SlotDiv: case p_SlotAdd: case p_SlotSub: case p_SlotMulI:
    case p_SlotDivI: case p_SlotAddI: case p_SlotPotensI: case p_SlotFunk: case p_SlotKvrod:
    case p_KonstMul:
    case p_KonstDiv: case p_KonstAdd: case p_KonstSub:
        return 2;
    default:
        return 1;
    }
}

bool ErSpring(Byte op)
{
    return op == op_Spring || op == op_SpringNul || op == op_SpringIkkeNul;
}

bool ErLoad(Byte op)
{
    return op == op_Heltal || op == op_Pi || op == op_Konst || op == op_Slot;
}

// The one-value step that becomes p_W...: its form with Mul, which the other three follow.
Byte MedTopForm(Byte op)
{
    switch (op) {
    case p_SlotMulI: return p_WSlotMulIMul;
    case p_SlotDivI: return p_WSlotDivIMul;
    case p_SlotAddI: return p_WSlotAddIMul;
    case p_SlotPotensI: return p_WSlotPotensIMul;
    case p_SlotSlotMul: return p_WSlotSlotMulMul;
    case p_SlotSlotDiv: return p_WSlotSlotDivMul;
    case p_SlotSlotAdd: return p_WSlotSlotAddMul;
    case p_SlotSlotSub: return p_WSlotSlotSubMul;
    case p_SlotFunk: return p_WSlotFunkMul;
    default: return 0;
    }
}

// The arithmetic step of word i (nr: 0 Mul, 1 Div, 2 Add, 3 Sub), about to be appended to the
// direct steps d, takes its right-hand operand from a one-value step right before it: that step
// then does the operation too (p_W...), when no jump lands on the words between. Its steps and
// the arithmetic step's stay in place, skipped, so the steps keep their places.
void MedTop(std::vector<tTrin>& d, const std::vector<int>& ordAf, const std::vector<char>& maal, int i, int nr)
{
    for (int b = 2; b <= 3; ++b) {
        const int j = int(d.size()) - b;
        // The step's words and then word i, one after the other, each with its step.
        if (j < 1 || Bredde(d[j].op) != b || MedTopForm(d[j].op) == 0 || ordAf[j] + b != i)
            continue;
        for (int w = ordAf[j] + 1; w <= i; ++w)
            if (maal[w])
                return;
        d[j].op = Byte(MedTopForm(d[j].op) + nr);
        return;
    }
}

// Words i .. i + 3 are Slot, Slot, Rel and SpringNul, each a step of its own that a run reaches
// only from the one before (no jump lands on the last three): the direct run takes them as one
// step (p_SlotSlotEqSpringNul and the other relations). The values of the two loads go to the
// relation alone, whose value goes to the jump alone, so the step needs to push none of them.
template <class tAlene>
bool RelationPaaToSlots(const std::vector<tTrin>& trin, const std::vector<char>& maal, const tAlene& alene, int i,
                        int n)
{
    if (i + 3 >= n || trin[i].op != op_Slot || trin[i + 1].op != op_Slot || trin[i + 2].op != op_Rel ||
        trin[i + 3].op != op_SpringNul)
        return false;
    for (int k = 0; k < 4; ++k)
        if (!alene(i + k) || (k > 0 && maal[i + k]))
            return false;
    return true;
}

// The steps of the direct run of code that calls nothing out (which no other run takes over at
// a step of it). A load whose value is the left-hand operand of an arithmetic step further on,
// in one stretch without jumps, pushes nothing: the step takes its operand from the slot or the
// constant itself (p_VSlotMul ...); the no-op words of a when-form have no step. The operations
// run in the same order on the same operands, so values and statuses are those of the steps
// trin; only the stack holds fewer values meanwhile. Jumps go to the steps of their words. Empty
// when the direct form would be trin itself.
std::vector<tTrin> DirekteForm(const std::vector<tTrin>& alene, const std::vector<tTrin>& trin, int n)
{
    // Without an arithmetic step and a when-form's no-op words, the direct form would be trin
    // itself; most code a program holds (a constant of a list, a name) is such, and is prepared
    // once for one run.
    const bool omformes = std::any_of(trin.begin() + 1, trin.begin() + n, [](const tTrin& t) {
        return t.op == op_Mul || t.op == op_Div || t.op == op_Add || t.op == op_Sub || t.op == op_When ||
               t.op == op_Tom;
    });
    if (!omformes)
        return {};
    std::vector<int> foer;
    int behov = 0;
    int hoejest = 0;
    if (!Afsnit(alene, n, 1, behov, hoejest, &foer) || behov != 0)
        return {};
    // The words that start a step (egen) or lie inside another word's step (inde) on some path,
    // and the words jumps go to.
    std::vector<char> egen(n, 0), inde(n, 0), maal(n, 0);
    for (int i = 1; i < n; ++i)
        if (ErSpring(alene[i].op))
            maal[alene[i].a] = 1;
    const auto gaa = [&](int fra) {
        for (int i = fra; i < n && !egen[i];) {
            egen[i] = 1;
            const int b = Bredde(trin[i].op);
            for (int k = 1; k < b && i + k < n; ++k)
                inde[i + k] = 1;
            i += b;
        }
    };
    gaa(1);
    for (int i = 1; i < n; ++i)
        if (maal[i])
            gaa(i);
    const auto alene_ = [&](int i) { return egen[i] && !inde[i]; };
    // The load that pushed each value the code holds, 0 for any other; the stretch starts anew
    // at a jump, the word after one, an end and a word a jump goes to.
    std::vector<int> venstre(n, 0);  // of an arithmetic step: the load of its left-hand operand
    std::vector<int> stak;
    for (int i = 1; i < n; ++i) {
        if (foer[i] == IkkeNaaet) {
            stak.clear();
            continue;
        }
        if (maal[i] || ErSpring(alene[i - 1].op) || ErSlut(alene[i - 1].op) || foer[i - 1] == IkkeNaaet)
            stak.assign(foer[i], 0);
        if (int(stak.size()) != foer[i])
            return {};
        const Byte op = trin[i].op;
        const int tager = Tager(alene[i]);
        if (tager < 0)
            return {};
        if ((op == op_Mul || op == op_Div || op == op_Add || op == op_Sub) && alene_(i))
            venstre[i] = stak[stak.size() - 2];
        stak.resize(stak.size() - tager);
        const int giver = OpInfo(alene[i].raa).Pushes;
        for (int k = 0; k < giver; ++k)
            stak.push_back(ErLoad(op) && alene_(i) ? i : 0);
    }
    std::vector<char> fjern(n, 0);
    for (int i = 1; i < n; ++i)
        if (venstre[i] > 0)
            fjern[venstre[i]] = 1;
    std::vector<tTrin> d(1);
    std::vector<int> nyt(n);  // the step of each word: its own, or the next one's
    std::vector<int> ordAf(1, 0);  // the word of each step
    int inde4 = 0;  // the words of such a joined test still to pass
    for (int i = 1; i < n; ++i) {
        nyt[i] = int(d.size());
        if (inde4 > 0) {
            --inde4;
            continue;
        }
        const Byte op = trin[i].op;
        if (fjern[i] || ((op == op_When || op == op_Tom) && alene_(i)))
            continue;
        tTrin t = trin[i];
        if (RelationPaaToSlots(trin, maal, alene_, i, n)) {
            t.op = Byte(p_SlotSlotEqSpringNul + trin[i + 2].k);
            t.s = SmallInt(trin[i + 1].a);
            t.hop = trin[i + 3].a;
            ordAf.push_back(i);
            d.push_back(t);
            inde4 = 3;
            continue;
        }
        if (venstre[i] == 0 && alene_(i) && (op == op_Mul || op == op_Div || op == op_Add || op == op_Sub))
            MedTop(d, ordAf, maal, i, op - op_Mul);
        ordAf.push_back(i);
        if (venstre[i] > 0) {
            const tTrin& l = trin[venstre[i]];
            const int nr = op - op_Mul;  // Mul, Div, Add, Sub
            if (l.op == op_Slot) {
                t.op = Byte(p_VSlotMul + nr);
                t.a = l.a;
            } else {
                t.op = Byte(p_VKonstMul + nr);
                t.v = l.v;
            }
        }
        d.push_back(t);
    }
    for (tTrin& t : d) {
        if (ErSpring(t.op))
            t.a = Word(nyt[t.a]);
        else if (t.op >= p_SlotSlotEqSpringNul && t.op <= p_SlotSlotGESpringNul)
            t.hop = Word(nyt[t.hop]);
    }
    return d;
}

// The calls whose continuation Forbered works out; a later call in the same code always goes
// the general way.
constexpr int MaxDirekteKald = 64;

// A call step of the direct run records what the steps after it need (see tTrin): the values
// they take beyond those they push themselves (s) and the most they hold at once (a); s is -1
// when the call must always go the general way.
void ForberedKald(tTrin& t, const std::vector<tTrin>& alene, int n, int i)
{
    int behov = 0;
    int hoejest = 0;
    t.s = -1;
    if (Afsnit(alene, n, i + 1, behov, hoejest) && behov <= 0x7FFF && hoejest <= tUdregnTilstand::BufStr) {
        t.s = SmallInt(behov);
        t.a = Word(hoejest);
    }
}

// A step the plain thin run takes: one that calls no routine (a function, a root, a power but the
// square and the cube, the normal density, a column element and the operations that call out of
// the evaluator do). The square root is the processor's own instruction.
bool TyndTrin(const tTrin& t)
{
    switch (t.op) {
    case op_Funk: case p_FunkSin: case p_FunkCos: case p_FunkExp: case p_FunkLn:
    case p_SlotFunk: case p_WSlotFunkMul: case p_WSlotFunkDiv: case p_WSlotFunkAdd:
    case p_WSlotFunkSub: case op_Potens: case op_Rod: case p_RodI: case op_NormTaet:
    case op_SjlElem: case p_Langsom:
        return false;
    case p_PotensI: case p_SlotPotensI: case p_WSlotPotensIMul: case p_WSlotPotensIDiv:
    case p_WSlotPotensIAdd: case p_WSlotPotensISub:
        return t.s == 2 || t.s == 3;  // the square and the cube, without the guard's loop
    default:
        return true;
    }
}

// A step the thin run of plain arithmetic with column elements takes: a plain one or an element,
// whose usual case it reads itself (EgetElementOk in evaluator.cpp) without a call.
bool TyndElementTrin(const tTrin& t)
{
    return t.op == op_SjlElem || TyndTrin(t);
}

// A step the thin run of code with routines takes: any that calls nothing out of the evaluator
// (a column element reads no more than the column's rows).
bool TyndRutineTrin(const tTrin& t)
{
    return t.op != p_Langsom;
}

// A step the thin run of several values with routines takes: as the one-value run's, but no
// column element, which joint code (a model's equations) reads the usual way.
bool TyndFlereRutineTrin(const tTrin& t)
{
    return t.op != op_SjlElem && TyndRutineTrin(t);
}

// A division by an immediate power of two that no load took with it multiplies by the power's
// reciprocal (p_DivIPot2), which gives the same quotient.
void DivisionMedPotensAf2(std::vector<tTrin>& trin)
{
    for (tTrin& t : trin) {
        if (t.op != p_DivI)
            continue;
        int m = 0;
        const double r = std::frexp(t.v, &m);
        if (r == 0.5 || r == -0.5) {
            t.op = p_DivIPot2;
            t.v = 1.0 / t.v;
        }
    }
}

// sin, cos, exp and ln of a computed value, with the guard's own routine, take their steps of
// their own (p_FunkSin ...), which call the library at once for the usual argument.
void EgneFunktionsTrin(std::vector<tTrin>& trin)
{
    for (tTrin& t : trin) {
        if (t.op != op_Funk || t.f != FunkRutine(t.k))
            continue;  // not a function step, or one of a pair of sin and cos (ParTrig)
        switch (t.k) {
        case tf_sin: t.op = p_FunkSin; break;
        case tf_cos: t.op = p_FunkCos; break;
        case tf_exp: t.op = p_FunkExp; break;
        case tf_ln: t.op = p_FunkLn; break;
        default: break;
        }
    }
}

// The first word of the argument of the function of word w: the words j .. w - 1 compute the
// value it takes, in one stretch that no jump enters but at j and that holds no jump, no end
// and no word that calls out or draws a number, so that two stretches of the same words give
// the same value. 0 when there is no such stretch.
int ArgumentetsStart(const std::vector<tTrin>& alene, const std::vector<char>& maal, int w)
{
    int mangler = 1;  // the values the stretch must still leave
    for (int j = w - 1; j >= 1; --j) {
        const tTrin& t = alene[j];
        const int tager = Tager(t);
        if (maal[j + 1] || tager < 0 || ErSpring(t.op) || ErSlut(t.op) || t.op == p_Langsom ||
            t.raa == op_When || t.raa == op_Tom || (t.raa == op_Funk && t.k == tf_random))
            return 0;
        mangler += tager - OpInfo(t.raa).Pushes;
        if (mangler == 0)
            return j;
        if (mangler < 0)
            return 0;
    }
    return 0;
}

// sin and cos of the same argument (the same words) take the paired routines (TrigParRutine):
// the first of the two computes both values. The steps of the function words change, and the
// slot steps joined with them, before the direct form copies them.
void ParTrig(const tCodeArr& code, const std::vector<tTrin>& alene, std::vector<tTrin>& trin, int n)
{
    struct tTrigOrd {
        int w;  // the function's word
        int j;  // its argument's first word
        bool sin;
    };
    constexpr int MaxAabne = 64;  // the unpaired ones compared with each new one
    std::vector<tTrigOrd> aabne;
    std::vector<char> maal(n + 1, 0);
    for (int i = 1; i < n; ++i)
        if (ErSpring(alene[i].op))
            maal[alene[i].a] = 1;
    const auto sammeArgument = [&](const tTrigOrd& a, const tTrigOrd& b) {
        const int laengde = a.w - a.j;
        if (b.w - b.j != laengde)
            return false;
        for (int m = 0; m < laengde; ++m)
            if (code.At(a.j + m) != code.At(b.j + m))
                return false;
        return true;
    };
    const auto saet = [&](int w, tEnVaerdiFunk f) {
        trin[w].f = f;
        if (trin[w - 1].op == p_SlotFunk)  // the slot step joined with the function word
            trin[w - 1].f = f;
    };
    int par = 0;
    for (int w = 2; w < n && par < TrigParPladser; ++w) {
        const tTrin& t = alene[w];
        if (t.raa != op_Funk || (t.k != tf_sin && t.k != tf_cos))
            continue;
        const tTrigOrd ny{w, ArgumentetsStart(alene, maal, w), t.k == tf_sin};
        if (ny.j == 0)
            continue;
        const auto foer = std::find_if(aabne.begin(), aabne.end(), [&](const tTrigOrd& a) {
            return a.sin != ny.sin && sammeArgument(a, ny);
        });
        if (foer == aabne.end()) {
            if (int(aabne.size()) < MaxAabne)
                aabne.push_back(ny);
            continue;
        }
        saet(foer->w, TrigParRutine(foer->sin, true, par));
        saet(ny.w, TrigParRutine(ny.sin, false, par));
        aabne.erase(foer);
        ++par;
    }
}

}  // namespace

std::shared_ptr<const tKodeForberedelse> Forbered(const tCodeArr& code)
{
    auto f = std::make_shared<tKodeForberedelse>();
    f->layoutOk = code.LayoutOk();
    if (!f->layoutOk)
        return f;
    const int n = code.KonstOrd();
    std::vector<tTrin> alene(n);
    for (int i = 1; i < n; ++i) {
        alene[i] = ForberedOrd(code, i);
        if (alene[i].raa == op_Slot || alene[i].raa == op_Kald || alene[i].raa == op_SjlElem)
            f->hoejesteSlot = std::max(f->hoejesteSlot, int(alene[i].k));
        if (alene[i].raa == op_Kald)
            f->harKald = true;
        if (alene[i].op == p_Langsom) {
            f->selvstaendig = false;
            f->nurKald = f->nurKald && alene[i].raa == op_Kald;
        }
    }
    f->tyndSlot = std::max(f->hoejesteSlot, 0);
    f->dybde = Dybde(alene, n, tUdregnTilstand::BufStr);
    if (f->selvstaendig && f->dybde >= 0)
        f->indreDybde = f->dybde;
    f->stakDirekte = !f->harKald && f->dybde >= 0;
    f->stakGraense = f->stakDirekte ? 0xFFFF - f->dybde : -1;
    if (n == 3 && alene[1].op == op_Slot && alene[2].op == op_Slut)
        f->eneSlot = alene[1].a;
    f->trin = alene;
    for (int i = 1; i + 1 < n; ++i)
        Sammensaet(f->trin[i], alene[i + 1]);
    for (int i = 1; i + 1 < n; ++i)
        SammensaetTo(f->trin[i], f->trin[i + 1]);
    ParTrig(code, alene, f->trin, n);
    DivisionMedPotensAf2(f->trin);
    EgneFunktionsTrin(f->trin);
    int kald = 0;
    for (int i = 1; i < n; ++i) {
        if (alene[i].raa != op_Kald)
            continue;
        if (kald++ < MaxDirekteKald)
            ForberedKald(f->trin[i], alene, n, i);
        else
            f->trin[i].s = -1;
    }
    // A second run of code with random() would draw other numbers (see the direct run's end).
    const bool tilfaeldig = std::any_of(alene.begin() + 1, alene.end(), [](const tTrin& t) {
        return t.raa == op_Funk && t.k == tf_random;
    });
    if (f->selvstaendig && f->dybde >= 0 && !tilfaeldig)
        f->direkte = DirekteForm(alene, f->trin, n);
    f->direkteTrin = f->direkte.empty() ? f->trin.data() : f->direkte.data();
    const std::vector<tTrin>& koert = f->direkte.empty() ? f->trin : f->direkte;
    // A failing thin run is run again the usual way, which draws other random numbers.
    // The code leaves one value whenever it ends normally (or never ends), or as many at every end.
    const int vedSlut = f->stakDirekte && !tilfaeldig ? VaerdierVedSlut(alene, n) : -1;
    if (vedSlut == 1 || vedSlut == IngenSlut) {
        if (std::all_of(koert.begin() + 1, koert.end(), TyndTrin))
            f->tynd = tTynd::Ren;
        else if (std::all_of(koert.begin() + 1, koert.end(), TyndElementTrin))
            f->tynd = tTynd::Elementer;
        else if (std::all_of(koert.begin() + 1, koert.end(), TyndRutineTrin))
            f->tynd = tTynd::Rutiner;
    }
    if (vedSlut >= 2) {
        if (std::all_of(koert.begin() + 1, koert.end(), TyndTrin))
            f->flereTynd = tTynd::Ren;
        else if (std::all_of(koert.begin() + 1, koert.end(), TyndFlereRutineTrin))
            f->flereTynd = tTynd::Rutiner;
        if (f->flereTynd != tTynd::Nej)
            f->flereAntal = vedSlut;
    }
    return f;
}
