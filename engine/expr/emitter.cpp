/*
 * Writes postfix code one instruction at a time and simplifies its tail as it goes. FoldKonstanter
 * looks at the last few words before pc and either rewrites them in place, moving pc back where
 * words fall away, or lets Tilfoej append the instruction unchanged. A constant sits in the
 * operand byte of its instruction or in a pool that counts references, so a fold must release the
 * words it drops. Once the code is complete, SkrivKonstanter puts the pool's live values behind
 * it; MergeKonstanter takes such finished code in again under new pool indices. Failures meet in
 * one error word shared by all emitters, and folding does not look behind the barrier.
 */
#include "engine/expr/emitter.h"

#include "engine/expr/functions.h"
#include "engine/numlib/guarded.h"
#include "engine/expr/vocabulary.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

Word gUdtrFejl = 0;

bool ErAritmetisk(Byte op)
{
    return op == op_Mul || op == op_Div || op == op_Add || op == op_Sub;
}

// r := a op b for the four arithmetic operations, with the error-returning routines.
int Regn(Byte op, double& r, double a, double b)
{
    // Each routine returns 0 on success, with the result in r. Any operation other than the first
    // three is taken as a subtraction, so the caller must have sorted out the rest.
    switch (op) {
    case op_Mul: return MulOk(r, a, b);
    case op_Div: return DivOk(r, a, b);
    case op_Add: return AddOk(r, a, b);
    default: return SubOk(r, a, b);
    }
}

// (X p c1) op c2 regrouped as X newOp c: true with the new operation and the two constants in
// the order the combined constant is formed from (c = a * b, a / b, a + b or a - b by rule).
struct tParRegel {
    Byte p, op, nyOp, regnOp;
    bool ombyt;  // the combined constant is c2 (op) c1 rather than c1 (op) c2
};
// Pairs that mix the two groups, such as op_Mul followed by op_Add, have no row and are not
// regrouped. Example for the row op_Add, op_Sub: x + 3 - 5 becomes x - 2, since c = c2 - c1 = 5 -
// 3.
constexpr tParRegel kParRegler[] = {
    {op_Mul, op_Mul, op_Mul, op_Mul, false},  // c1 * c2
    {op_Mul, op_Div, op_Mul, op_Div, false},  // c1 / c2
    {op_Div, op_Mul, op_Mul, op_Div, true},   // c2 / c1
    {op_Div, op_Div, op_Div, op_Mul, false},  // c1 * c2
    {op_Add, op_Add, op_Add, op_Add, false},  // c1 + c2
    {op_Add, op_Sub, op_Sub, op_Sub, true},   // c2 - c1
    {op_Sub, op_Add, op_Add, op_Sub, true},   // c2 - c1
    {op_Sub, op_Sub, op_Sub, op_Add, false},  // c1 + c2
};

}  // namespace

Word UdtrFejlNr()
{
    return gUdtrFejl;
}

void SetUdtrFejl(Word n)
{
    // A later error is usually a consequence of the first, so it must not replace it.
    if (gUdtrFejl == 0)
        gUdtrFejl = n;
}

void GenskabUdtrFejl(Word saved)
{
    // Overwrites without the first-wins test of SetUdtrFejl; a saved 0 clears the word, and the
    // next error is then recorded again.
    gUdtrFejl = saved;
}

bool tKodeSkriver::Plads(int last)
{
    // Asks for one word more than last, so a word can still be written behind the one now being
    // stored.
    if (last + 1 < code.Length())
        return true;
    int n = code.Length();
    while (last + 1 >= n)
        n += KodeVaekst;
    if (n > MaxKodeLaengde) {
        SetUdtrFejl(6);
        return false;
    }
    // The length grows in whole steps of KodeVaekst, and the limit is tested on the rounded
    // length, before anything is resized.
    code.Resize(n);
    return true;
}

bool tKodeSkriver::ErKonst(int pos) const
{
    // Word 0 holds no instruction, and words before the barrier may be a reserved place or merged
    // code, which must stay as they are.
    return pos >= barriere && pos >= 1 && pos < pc && (OpInfo(OrdOp(code.At(pos))).Flag & OpKonstant);
}

bool tKodeSkriver::ErHeltal(int pos) const
{
    return ErKonst(pos) && OrdOp(code.At(pos)) == op_Heltal;
}

bool tKodeSkriver::ErLoad(int pos) const
{
    return pos >= barriere && pos >= 1 && pos < pc && (OpInfo(OrdOp(code.At(pos))).Flag & OpLoad);
}

double tKodeSkriver::KonstVaerdi(int pos) const
{
    const Word w = code.At(pos);
    switch (OrdOp(w)) {
    case op_Heltal: return FortegnsOperand(OrdOperand(w));
    case op_Pi: return std::numbers::pi;
    default: return pool.GetDVal(OrdOperand(w));
    }
}

void tKodeSkriver::Frigiv(int pos)
{
    // Only op_Konst holds a pool reference. Call this while the word still stands: once it is
    // overwritten or cut off by pc, its index is lost.
    const Word w = code.At(pos);
    if (OrdOp(w) == op_Konst)
        pool.DecRefs(OrdOperand(w));
}

Word tKodeSkriver::PuljeIndeks(double v)
{
    const Word i = pool.InsertNew(v);
    // The index has to fit the operand byte of an instruction. When it does not, the reference
    // just taken is given back before the error is set.
    if (i == tConstArr::NoIndex || i >= MaxKonstanter) {
        if (i != tConstArr::NoIndex)
            pool.DecRefs(i);
        SetUdtrFejl(6);
        return tConstArr::NoIndex;
    }
    return i;
}

bool tKodeSkriver::GemKonst(int pos, double v)
{
    // Whole numbers from -127 to 127 need no pool entry: 5 is stored as op_Heltal 5, while 128 and
    // 2.5 go to the pool. A NaN fails the comparison and goes there too. The word at pos is
    // overwritten without releasing what it held, and pc is left to the caller.
    if (std::fabs(v) < 128 && std::trunc(v) == v) {
        code.Set(pos, LavOrd(op_Heltal, FortegnsByte(int(v))));
        return true;
    }
    const Word i = PuljeIndeks(v);
    if (i == tConstArr::NoIndex)
        return false;
    code.Set(pos, LavOrd(op_Konst, Byte(i)));
    return true;
}

void tKodeSkriver::Tilfoej(Byte op, Byte operand)
{
    if (!Plads(pc))
        return;
    code.Set(pc, LavOrd(op, operand));
    ++pc;
}

void tKodeSkriver::EmitKonst(double v)
{
    if (Fejl() || !Plads(pc))
        return;
    if (GemKonst(pc, v))
        ++pc;
}

Word tKodeSkriver::Reserver()
{
    // The failure value 0 is never a valid position, and SkrivOrd ignores it, so callers may pass
    // it on untested.
    if (Fejl() || !Plads(pc))
        return 0;
    code.Set(pc, 0);
    const Word pos = pc++;
    // Without the barrier a later fold could take the placeholder for an instruction or move the
    // words that follow it.
    SaetBarriere();
    return pos;
}

void tKodeSkriver::SkrivOrd(Word pos, Byte op, Byte operand)
{
    if (!Fejl() && pos >= 1 && pos < pc)
        code.Set(pos, LavOrd(op, operand));
}

bool tKodeSkriver::VaerdiStart(int slut, int& start) const
{
    // Walks backwards counting the values still to be accounted for. For x y op_Mul with both
    // operands on the stack, need goes 1, 2 at op_Mul, 1 at y and 0 at x, so the value starts at
    // x. A negative count means that the words do not form one single value.
    int need = 1;
    for (int i = slut; i >= barriere && i >= 1; --i) {
        int pops = 0, pushes = 0;
        if (!OrdStakEffekt(code.At(i), pops, pushes))
            return false;
        need += pops - pushes;
        if (need == 0) {
            start = i;
            return true;
        }
        if (need < 0)
            return false;
    }
    return false;
}

// X * 0 with X's code ending at slut: X is replaced by a push of 0. When X's extent cannot be
// established the product is kept (X, 0, op_Mul), which has the same value.
void tKodeSkriver::ErstatMedNul(int slut, Byte op)
{
    int start = 0;
    if (!VaerdiStart(slut, start)) {
        pc = Word(slut + 2);  // the word after X holds the push of 0
        Tilfoej(op, 0);
        return;
    }
    // X may contain pool constants anywhere, so every dropped word is released, not just the last.
    for (int i = start; i < pc; ++i)
        Frigiv(i);
    code.Set(start, LavOrd(op_Heltal, 0));
    pc = Word(start + 1);
}

// Rule 1: a negated constant is negated where it stands.
void tKodeSkriver::FoldNeg()
{
    const int w1 = pc - 1;
    const Word w = code.At(w1);
    if (OrdOp(w) != op_Konst) {
        GemKonst(w1, -KonstVaerdi(w1));
        return;
    }
    Word i = OrdOperand(w);
    const Word old = i;
    // The pool may answer with another index for the negated value; the word then moves to that
    // index and gives up its reference to the old one.
    if (!pool.Changenr(i, -pool.GetDVal(i))) {
        SetUdtrFejl(6);
        return;
    }
    if (i != old)
        pool.DecRefs(old);
    if (i >= MaxKonstanter) {
        SetUdtrFejl(6);
        return;
    }
    code.Set(w1, LavOrd(op_Konst, Byte(i)));
}

// Rule 2: a function of one constant value (never random). The numeric error code of the
// surrounding computation is kept.
void tKodeSkriver::FoldFunk(Byte f)
{
    const int w1 = pc - 1;
    const Integer saved = CalcErr;
    // KaldFunk reports failure through CalcErr, so it is cleared first; an error left from earlier
    // would otherwise look like a failure of this call.
    CalcErr = 0;
    const double v = KaldFunk(f, KonstVaerdi(w1));
    const Integer err = CalcErr;
    CalcErr = saved;
    if (err != 0) {
        SetUdtrFejl(1);
        return;
    }
    // The old constant is released only after its value has been used, and before GemKonst
    // overwrites the word.
    Frigiv(w1);
    GemKonst(w1, v);
}

// An operation whose right-hand operand is its immediate k, applied to a constant.
void tKodeSkriver::FoldImmediat(Byte op, int k)
{
    const int w1 = pc - 1;
    const double c = KonstVaerdi(w1);
    double r = 0;
    int err;
    if (op == op_Potens)
        err = PowerTryOk(SmallInt(k), r, c);
    else if (op == op_Rod)
        err = RootOk(SmallInt(k), r, c);
    else
        err = Regn(op, r, c, k);
    if (err != 0) {
        SetUdtrFejl(1);
        return;
    }
    Frigiv(w1);
    GemKonst(w1, r);
}

// Rule 3: a power with a small integer exponent e.
void tKodeSkriver::FoldPotensHeltal()
{
    const int w1 = pc - 1;
    const int e = FortegnsOperand(OrdOperand(code.At(w1)));
    if (ErKonst(w1 - 1)) {
        double r = 0;
        if (PowerTryOk(SmallInt(e), r, KonstVaerdi(w1 - 1)) != 0) {
            SetUdtrFejl(1);
            return;
        }
        Frigiv(w1 - 1);
        pc = Word(w1);
        GemKonst(w1 - 1, r);
    } else if (e != 0) {
        // The exponent's own word becomes the power, so x ^ 3 takes x and one instruction,
        // op_Potens 3.
        code.Set(w1, LavOrd(op_Potens, FortegnsByte(e)));
    } else {
        // An operand of 0 means that the right-hand value is on the stack, so exponent 0 cannot be
        // an immediate: the pushed 0 stays and the power follows it.
        Tilfoej(op_Potens, 0);
    }
}

// Rule 4.2: two constant operands.
bool tKodeSkriver::FoldToKonstanter(Byte op)
{
    const int w1 = pc - 1;
    const int w2 = pc - 2;
    if (!ErKonst(w2))
        return false;
    const double c1 = KonstVaerdi(w2);
    const double c2 = KonstVaerdi(w1);
    double r = 0;
    int err;
    if (op == op_Potens) {
        err = PowerOk(r, c1, c2);
    } else if (op == op_Rod) {
        double e = 0;
        // The root is taken as a power: index 4 and radicand 16 give e = 0.25 and 16 ^ 0.25 = 2.
        // An index of 0 fails in the division.
        err = DivOk(e, 1, c1);  // c1 is the index, c2 the radicand
        if (err == 0)
            err = PowerOk(r, c2, e);
    } else {
        err = Regn(op, r, c1, c2);
    }
    if (err != 0) {
        SetUdtrFejl(1);
        // True although nothing was folded: the error ends the compilation, and the caller must
        // not try further rules.
        return true;
    }
    Frigiv(w1);
    Frigiv(w2);
    pc = Word(w1);
    GemKonst(w2, r);
    return true;
}

// Rule 4.3: (X p c1) op c2 with c1 the immediate of p or the constant before it.
bool tKodeSkriver::FoldSammen(Byte op)
{
    const int w1 = pc - 1;
    const int w2 = pc - 2;
    if (w2 < barriere || w2 < 1 || !ErAritmetisk(OrdOp(code.At(w2))))
        return false;
    const Byte p = OrdOp(code.At(w2));
    const int imm = FortegnsOperand(OrdOperand(code.At(w2)));
    int t;
    double c1;
    if (imm != 0) {
        // t is the word that will receive the combined constant: the operation itself when it
        // carries c1, otherwise the push of c1 before it. X ends at t - 1 either way.
        t = w2;
        c1 = imm;
    } else if (ErKonst(w2 - 1)) {
        t = w2 - 1;
        c1 = KonstVaerdi(t);
    } else {
        return false;
    }
    const tParRegel* regel = nullptr;
    for (const tParRegel& r : kParRegler)
        if (r.p == p && r.op == op)
            regel = &r;
    if (regel == nullptr)
        return false;
    const double c2 = KonstVaerdi(w1);
    double c = 0;
    const int err = regel->ombyt ? Regn(regel->regnOp, c, c2, c1) : Regn(regel->regnOp, c, c1, c2);
    if (err != 0) {
        SetUdtrFejl(1);
        return true;
    }
    Frigiv(w1);
    // With an immediate c1, t is an operation and holds no pool reference.
    if (t == w2 - 1)
        Frigiv(t);
    if (!GemKonst(t, c))
        return true;
    const Byte nyOp = regel->nyOp;
    // GemKonst chose the form of the constant, so it is read back: a pool constant needs a
    // separate operation behind it, a small integer can be merged into one.
    const Word w = code.At(t);
    if (OrdOp(w) == op_Konst) {
        pc = Word(t + 1);
        Tilfoej(nyOp, 0);
        return true;
    }
    const int k = FortegnsOperand(OrdOperand(w));
    if (k == 1 && (nyOp == op_Mul || nyOp == op_Div)) {
        pc = Word(t);
    } else if (k == 0 && (nyOp == op_Add || nyOp == op_Sub)) {
        pc = Word(t);
    } else if (k == 0 && nyOp == op_Mul) {
        pc = Word(t + 1);
        ErstatMedNul(t - 1, nyOp);
    } else if (k == 0) {
        // Only op_Div is left here, as in x / 2 / 0, where c = 2 * 0 is a divisor of 0.
        SetUdtrFejl(1);
    } else {
        code.Set(t, LavOrd(nyOp, FortegnsByte(k)));
        pc = Word(t + 1);
    }
    return true;
}

// Rule 4.4: a small integer right-hand operand k.
bool tKodeSkriver::FoldHeltalOperand(Byte op)
{
    const int w1 = pc - 1;
    if (!ErHeltal(w1) || !ErAritmetisk(op))
        return false;
    const int k = FortegnsOperand(OrdOperand(code.At(w1)));
    if (k == 0 && (op == op_Add || op == op_Sub)) {
        pc = Word(w1);
    } else if (k == 0 && op == op_Mul) {
        ErstatMedNul(w1 - 1, op);
    } else if (k == 0) {
        SetUdtrFejl(1);
    } else if (k == 1 && (op == op_Mul || op == op_Div)) {
        pc = Word(w1);
    } else {
        // The push and the operation share one word: x 2 op_Mul becomes x followed by op_Mul 2.
        // The value 0 never gets here, since as an operand it would mean a value on the stack.
        code.Set(w1, LavOrd(op, FortegnsByte(k)));
    }
    return true;
}

// Rule 5: a constant left-hand operand c1 and a simple load on the right.
bool tKodeSkriver::FoldKonstantVenstre(Byte op)
{
    const int w1 = pc - 1;
    const int w2 = pc - 2;
    // A load is a single word, so the two operands can be exchanged by swapping words; a longer
    // right-hand side would have to be moved.
    if (!ErLoad(w1) || !ErKonst(w2))
        return false;
    const Word load = code.At(w1);
    const Word konst = code.At(w2);
    const bool kommutativ = op == op_Mul || op == op_Add;
    if (OrdOp(konst) != op_Heltal) {
        if (OrdOp(konst) == op_Konst && kommutativ) {
            // With the constant on the right, FoldSammen can reach it later: 2.5 * x * 4 is first
            // stored as x 2.5 op_Mul and then becomes x followed by op_Mul 10.
            code.Set(w2, load);
            code.Set(w1, konst);
        }
        Tilfoej(op, 0);
        return true;
    }
    const int c1 = FortegnsOperand(OrdOperand(konst));
    if (c1 == 0) {
        if (op == op_Mul || op == op_Div) {
            pc = Word(w1);
        } else if (op == op_Add) {
            code.Set(w2, load);
            pc = Word(w1);
        } else {
            // 0 - x becomes x followed by a negation, in the same two words.
            code.Set(w2, load);
            code.Set(w1, LavOrd(op_Neg, 0));
        }
    } else if (c1 == 1 && op == op_Mul) {
        code.Set(w2, load);
        pc = Word(w1);
    } else if (c1 == -1 && op == op_Mul) {
        code.Set(w2, load);
        code.Set(w1, LavOrd(op_Neg, 0));
    } else if (kommutativ) {
        code.Set(w2, load);
        code.Set(w1, LavOrd(op, FortegnsByte(c1)));
    } else {
        Tilfoej(op, 0);
    }
    return true;
}

void tKodeSkriver::FoldKonstanter(Byte op, Byte operand)
{
    if (Fejl())
        return;
    const int w1 = pc - 1;
    if (op == op_Neg && ErKonst(w1))
        return FoldNeg();
    if (op == op_Funk && operand != tf_random && ErKonst(w1))
        return FoldFunk(operand);
    // A nonzero operand is the right-hand value itself, so only the left-hand value is on the
    // stack and the two-operand rules below do not apply.
    if ((OpInfo(op).Flag & OpImmediat) && operand != 0) {
        if (ErKonst(w1))
            return FoldImmediat(op, FortegnsOperand(operand));
        return Tilfoej(op, operand);
    }
    // Comes before the general rule for two constants, so that a small integer exponent goes to
    // PowerTryOk or becomes an immediate.
    if (op == op_Potens && ErHeltal(w1))
        return FoldPotensHeltal();
    if ((ErAritmetisk(op) || op == op_Potens || op == op_Rod) && ErKonst(w1)) {
        if (FoldToKonstanter(op))
            return;
        // FoldSammen must be tried first: x + 3 + 5 then becomes x + 8, whereas FoldHeltalOperand
        // would store the 5 as a second op_Add.
        if (ErAritmetisk(op) && (FoldSammen(op) || FoldHeltalOperand(op)))
            return;
    }
    if (ErAritmetisk(op) && FoldKonstantVenstre(op))
        return;
    Tilfoej(op, operand);
}

// Closes the code with its constant table: the count at the old pc, four words for each live
// constant, then a 0 word where pc ends. With pc = 10 and two constants, the count is at 10, the
// values at 11 to 14 and 15 to 18, and the 0 at 19. Nothing may be emitted afterwards, because the
// operands now number the table and no longer the pool.
bool tKodeSkriver::SkrivKonstanter()
{
    if (Fejl())
        return false;
    const int n = pc;
    if (!Plads(n))
        return false;
    // Live entries keep their order and move down to 0, 1, 2, ...
    std::vector<Word> nyt(pool.Cnt(), 0);
    Word antal = 0;
    // Constants folded away have no references left and get no place in the table. New numbers are
    // never higher than the old ones, so they still fit the operand byte.
    for (Word i = 0; i < pool.Cnt(); ++i)
        if (pool.GetRef(i) >= 1)
            nyt[i] = antal++;
    for (int i = 1; i < n; ++i) {
        const Word w = code.At(i);
        if ((OpInfo(OrdOp(w)).Flag & OpPulje) && OrdOperand(w) < nyt.size())
            code.Set(i, LavOrd(OrdOp(w), Byte(nyt[OrdOperand(w)])));
    }
    int p = n + 1;
    if (!Plads(p + 4 * antal))
        return false;
    for (Word i = 0; i < pool.Cnt(); ++i) {
        if (pool.GetRef(i) >= 1) {
            code.SkrivTal(p, pool.GetDVal(i));
            p += 4;
        }
    }
    code.Set(n, antal);
    code.Set(p, 0);
    pc = Word(p);
    return true;
}

void tKodeSkriver::MergeKonstanter(const tCodeArr& D)
{
    if (Fejl())
        return;
    if (!D.LayoutOk()) {
        SetUdtrFejl(10);
        return;
    }
    const int n2 = D.KonstOrd();
    const int c2 = D.KonstAntal();
    std::vector<Word> nyt(c2, 0);
    for (int i = 0; i < c2; ++i) {
        // Takes one reference for each table entry, however many instructions in D use it. The
        // barrier set at the end keeps folds from releasing those words one by one.
        nyt[i] = PuljeIndeks(D.Konstant(Word(i)));
        if (nyt[i] == tConstArr::NoIndex)
            return;
    }
    if (pc + n2 + 1 > MaxKodeLaengde) {
        SetUdtrFejl(6);
        return;
    }
    if (code.Length() < pc + n2 + 1)
        code.Resize(pc + n2 + 1);
    // The last instruction before D's table is left out and op_SlutSub takes its place: with the
    // count at word 6, words 1 to 4 are copied and five words are written.
    for (int i = 1; i <= n2 - 2; ++i) {
        Word w = D.At(i);
        if ((OpInfo(OrdOp(w)).Flag & OpPulje) && OrdOperand(w) < c2)
            w = LavOrd(OrdOp(w), Byte(nyt[OrdOperand(w)]));
        code.Set(pc++, w);
    }
    code.Set(pc++, LavOrd(op_SlutSub, 0));
    SaetBarriere();
}
