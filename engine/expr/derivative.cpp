#include "engine/expr/derivative.h"

#include "engine/expr/constarr.h"
#include "engine/expr/emitter.h"
#include "engine/expr/functions.h"
#include "engine/expr/vocabulary.h"
#include "engine/text/besked.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Pending values of the source at most; one more is error 7.
constexpr std::size_t MaxVenter = 100;

// One pending value of the source: where its code begins in the source, and where the code of
// its derivative begins in the output. The derivative of the topmost value runs from its entry
// to the end of the output, that of a lower value up to the entry above it.
struct tIndgang {
    Word kilde;
    Word afledt;
};

bool ErRegionOrd(Word w)
{
    return (OpInfo(OrdOp(w)).Flag & OpRegion) != 0;
}

// The working state of one derivative: the walk over the source, the stack of pending values and
// the output written through the emitter.
class tDiffBygger {
public:
    tDiffBygger(const tCodeArr& aKilde, Word aSlot, tDIdHandle& aCb, tCodeArr& aUd)
        : kilde(aKilde), slot(aSlot), cb(aCb), ud(aUd), skriver(aUd, pool)
    {
    }

    bool Koer();

private:
    const tCodeArr& kilde;
    const Word slot;
    tDIdHandle& cb;
    tCodeArr& ud;
    tConstArr pool;
    tKodeSkriver skriver;
    Word pc = 1;
    std::vector<tIndgang> stak;

    static bool Fejl() { return UdtrFejlNr() != 0; }
    static void Fejl(Word nr) { SetUdtrFejl(nr); }

    void Regel(Byte op, Byte k);

    // The output.
    Word Ud() const { return skriver.pc; }
    void SaetUd(Word p);
    void Emit(Byte op, Byte k = 0) { skriver.FoldKonstanter(op, k); }
    void EmitPush(int k) { Emit(op_Heltal, FortegnsByte(k)); }
    void EmitTal(double v) { skriver.EmitKonst(v); }
    void EmitImmediat(Byte op, double v);
    void Fjern(Word fra);
    std::vector<Word> Klip(Word fra);
    void Slip(const std::vector<Word>& ord);
    void Indsaet(const std::vector<Word>& ord);
    void KopierKilde(Word fra, Word til);

    // The pending values.
    bool Push();
    bool Dybde(std::size_t n);
    tIndgang& Top(std::size_t fraToppen = 0) { return stak[stak.size() - 1 - fraToppen]; }
    Word AfledtSlut(std::size_t i) const { return i + 1 < stak.size() ? stak[i + 1].afledt : Ud(); }
    bool AfledtKonst(std::size_t i, int& c) const;
    int AfledtArt(std::size_t i) const;
    bool ErNul(std::size_t i) const { return AfledtArt(i) == 0; }
    bool KildeKonst(Word fra, Word til, double& d, bool& heltal) const;

    // The rules.
    template <typename G> void Unaer(G g);
    void KonstantResultat(std::size_t n);
    void FjernForste();
    void SlotRegel(Byte k);
    void AddSub(Byte op, Byte k);
    void Produkt();
    void Kvotient();
    void Potens();
    void PotensHeltal(int n);
    void RodHeltal(int n);
    void Rod();
    void NormTaet();
    void FunkRegel(Byte f);
    void SpcFunkRegel(Byte k);
    void SpcDiffRegel(Byte k);
    void PolRegel(Byte k);
    void When();
    void Spring();
    void IngenVaerdi();
    void LukWhen();
    void Kald(Byte k);
    void Region(Byte op);
    bool Afhaengig(Word fra, Word til, Word loebeSlot);
};

void tDiffBygger::SaetUd(Word p)
{
    skriver.pc = p;
    if (skriver.barriere > p)
        skriver.barriere = p;
}

// op with the immediate v when it fits the operand byte, else with v as a constant before it.
void tDiffBygger::EmitImmediat(Byte op, double v)
{
    if (v != 0 && std::fabs(v) <= 127 && std::trunc(v) == v) {
        Emit(op, FortegnsByte(int(v)));
    } else {
        EmitTal(v);
        Emit(op, 0);
    }
}

// Drops the output from fra on, with the pool entries its words held.
void tDiffBygger::Fjern(Word fra)
{
    Slip(Klip(fra));
}

// Takes the output from fra on away, to be put back with Indsaet; its pool entries stay held.
std::vector<Word> tDiffBygger::Klip(Word fra)
{
    std::vector<Word> ord;
    for (Word i = fra; i < Ud(); ++i)
        ord.push_back(ud.At(i));
    SaetUd(fra);
    return ord;
}

// Lets go of the pool entries that words taken away with Klip held.
void tDiffBygger::Slip(const std::vector<Word>& ord)
{
    for (Word w : ord)
        if (OpInfo(OrdOp(w)).Flag & OpPulje)
            pool.DecRefs(OrdOperand(w));
}

// Appends words unchanged. The folding rules must not look into a region that ends there: the
// last word of a when-form's else-branch is no operand of what follows.
void tDiffBygger::Indsaet(const std::vector<Word>& ord)
{
    if (Fejl())
        return;
    bool region = false;
    for (Word w : ord) {
        if (!skriver.Plads(Ud()))
            return;
        ud.Set(Ud(), w);
        ++skriver.pc;
        region = region || ErRegionOrd(w);
    }
    if (region)
        skriver.SaetBarriere();
}

// Appends the source instructions [fra, til); constants and jump records go into the new pool.
void tDiffBygger::KopierKilde(Word fra, Word til)
{
    std::vector<Word> ord;
    for (Word i = fra; i < til && !Fejl(); ++i) {
        Word w = kilde.At(i);
        if (OpInfo(OrdOp(w)).Flag & OpPulje) {
            const Word k = OrdOperand(w);
            if (k >= kilde.KonstAntal())
                return Fejl(DiffFejl);
            const Word j = skriver.PuljeIndeks(kilde.Konstant(k));
            if (j == tConstArr::NoIndex)
                return;
            w = LavOrd(OrdOp(w), Byte(j));
        }
        ord.push_back(w);
    }
    Indsaet(ord);
}

bool tDiffBygger::Push()
{
    if (stak.size() >= MaxVenter) {
        Fejl(DiffFejlKildeStak);
        return false;
    }
    stak.push_back({pc, Ud()});
    return true;
}

// At least n pending values; otherwise the code is none this walk can read.
bool tDiffBygger::Dybde(std::size_t n)
{
    if (stak.size() >= n)
        return true;
    Fejl(DiffFejl);
    return false;
}

// The derivative of entry i is exactly one push of a small integer c.
bool tDiffBygger::AfledtKonst(std::size_t i, int& c) const
{
    const Word fra = stak[i].afledt;
    if (AfledtSlut(i) != fra + 1)
        return false;
    const Word w = ud.At(fra);
    if (OrdOp(w) != op_Heltal)
        return false;
    c = FortegnsOperand(OrdOperand(w));
    return true;
}

// 0 or 1 when the derivative of entry i is that constant; -1 otherwise.
int tDiffBygger::AfledtArt(std::size_t i) const
{
    int c = 0;
    if (AfledtKonst(i, c) && (c == 0 || c == 1))
        return c;
    return -1;
}

// The source code [fra, til) is one constant: a small integer or a pool constant.
bool tDiffBygger::KildeKonst(Word fra, Word til, double& d, bool& heltal) const
{
    if (til != fra + 1)
        return false;
    const Word w = kilde.At(fra);
    heltal = OrdOp(w) == op_Heltal;
    if (heltal) {
        d = FortegnsOperand(OrdOperand(w));
        return true;
    }
    if (OrdOp(w) != op_Konst || OrdOperand(w) >= kilde.KonstAntal())
        return false;
    d = kilde.Konstant(OrdOperand(w));
    return true;
}

// A one-value instruction whose derivative is g(u)·u': g emits its code after a copy of u.
template <typename G>
void tDiffBygger::Unaer(G g)
{
    if (!Dybde(1))
        return;
    const std::size_t u = stak.size() - 1;
    const int art = AfledtArt(u);
    if (art == 0)
        return;  // the zero derivative stands for the result
    if (art == 1)
        Fjern(stak[u].afledt);
    KopierKilde(stak[u].kilde, pc);
    g();
    if (art != 1)
        Emit(op_Mul);
}

// The result of an instruction on the top n values does not change with the slot (a relation,
// a row index, a function of values that do not depend on it): their derivatives become one
// push of 0, and the entry of the first of them stands for the result.
void tDiffBygger::KonstantResultat(std::size_t n)
{
    if (n == 0) {
        if (Push())
            EmitPush(0);
        return;
    }
    if (!Dybde(n))
        return;
    const std::size_t forste = stak.size() - n;
    Fjern(stak[forste].afledt);
    stak.resize(forste + 1);
    EmitPush(0);
}

// Removes the first operand's derivative of two; the second's moves down into its place.
void tDiffBygger::FjernForste()
{
    const std::size_t u = stak.size() - 2;
    const std::vector<Word> v = Klip(stak[u + 1].afledt);
    Fjern(stak[u].afledt);
    Indsaet(v);
}

void tDiffBygger::SlotRegel(Byte k)
{
    if (!Push())
        return;
    if (k == slot)
        return EmitPush(1);
    Word err = 0;
    const Word r = cb.DIdHandle(k, err);
    if (err != 0 || r > 0xFF)
        return Fejl(DiffFejl);
    if (r <= 1)
        return EmitPush(r);
    Emit(op_Slot, Byte(r));
}

void tDiffBygger::AddSub(Byte op, Byte k)
{
    if (k != 0) {
        Dybde(1);  // the derivative is u'
        return;
    }
    if (!Dybde(2))
        return;
    const std::size_t u = stak.size() - 2;
    const bool uNul = ErNul(u);
    const bool vNul = ErNul(u + 1);
    if (uNul) {
        FjernForste();
        if (op == op_Sub && !vNul)
            Emit(op_Neg);
    } else if (vNul) {
        Fjern(stak[u + 1].afledt);
    } else {
        Emit(op);
    }
    stak.pop_back();
}

// (u·v)' = u'·v + v'·u
void tDiffBygger::Produkt()
{
    if (!Dybde(2))
        return;
    const std::size_t u = stak.size() - 2;
    const Word s1 = stak[u].kilde, s2 = stak[u + 1].kilde;
    const Word d1 = stak[u].afledt, d2 = stak[u + 1].afledt;
    const int ua = AfledtArt(u), va = AfledtArt(u + 1);
    if (ua == 0) {
        FjernForste();
        if (va != 0) {
            if (va == 1)
                Fjern(d1);
            KopierKilde(s1, s2);
            if (va != 1)
                Emit(op_Mul);
        }
    } else if (va == 0) {
        Fjern(d2);
        if (ua == 1)
            Fjern(d1);
        KopierKilde(s2, pc);
        if (ua != 1)
            Emit(op_Mul);
    } else {
        const std::vector<Word> vd = Klip(d2);
        if (ua == 1)
            Fjern(d1);
        KopierKilde(s2, pc);
        if (ua != 1)
            Emit(op_Mul);
        if (va != 1)
            Indsaet(vd);
        KopierKilde(s1, s2);
        if (va != 1)
            Emit(op_Mul);
        Emit(op_Add);
    }
    stak.pop_back();
}

// (u/v)' = (u'·v − v'·u)/v²
void tDiffBygger::Kvotient()
{
    if (!Dybde(2))
        return;
    const std::size_t u = stak.size() - 2;
    const Word s1 = stak[u].kilde, s2 = stak[u + 1].kilde;
    const Word d1 = stak[u].afledt, d2 = stak[u + 1].afledt;
    const int ua = AfledtArt(u), va = AfledtArt(u + 1);
    auto naevner = [&] {
        KopierKilde(s2, pc);
        Emit(op_Funk, tf_sqr);
        Emit(op_Div);
    };
    if (ua == 0) {
        if (va == 0) {
            Fjern(d2);
        } else {
            FjernForste();
            if (va == 1)
                Fjern(d1);
            KopierKilde(s1, s2);
            if (va != 1)
                Emit(op_Mul);
            Emit(op_Neg);
            naevner();
        }
    } else if (va == 0) {
        Fjern(d2);
        KopierKilde(s2, pc);
        Emit(op_Div);
    } else {
        const std::vector<Word> vd = Klip(d2);
        if (ua == 1)
            Fjern(d1);
        KopierKilde(s2, pc);
        if (ua != 1)
            Emit(op_Mul);
        if (va != 1)
            Indsaet(vd);
        KopierKilde(s1, s2);
        if (va != 1)
            Emit(op_Mul);
        Emit(op_Sub);
        naevner();
    }
    stak.pop_back();
}

// (u^v)': v'·u^v·ln u for a base that does not depend on the slot, v·u^(v−1)·u' for an exponent
// that does not; both depending on it is error 11.
void tDiffBygger::Potens()
{
    if (!Dybde(2))
        return;
    const std::size_t u = stak.size() - 2;
    const Word s1 = stak[u].kilde, s2 = stak[u + 1].kilde;
    const Word d1 = stak[u].afledt, d2 = stak[u + 1].afledt;
    const int ua = AfledtArt(u), va = AfledtArt(u + 1);
    double d = 0;
    bool heltal = false;
    if (ua == 0) {
        FjernForste();
        if (va != 0) {
            if (va == 1)
                Fjern(d1);
            KopierKilde(s1, pc + 1);  // u^v itself
            if (va != 1)
                Emit(op_Mul);
            if (KildeKonst(s1, s2, d, heltal)) {
                if (!(heltal ? d >= 1 : d > 0))
                    return Fejl(DiffFejlGrundtal);
                EmitTal(std::log(d));
            } else {
                KopierKilde(s1, s2);
                Emit(op_Funk, tf_ln);
            }
            Emit(op_Mul);
        }
    } else if (va == 0) {
        Fjern(d2);
        if (ua == 1)
            Fjern(d1);
        KopierKilde(s1, s2);
        if (KildeKonst(s2, pc, d, heltal) && !heltal) {
            EmitTal(d - 1);
            Emit(op_Potens);
            EmitTal(d);
            Emit(op_Mul);
        } else {
            KopierKilde(s2, pc);
            Emit(op_Sub, 1);
            Emit(op_Potens);
            KopierKilde(s2, pc);
            Emit(op_Mul);
        }
        if (ua != 1)
            Emit(op_Mul);
    } else {
        return Fejl(DiffFejlKompliceret);
    }
    stak.pop_back();
}

// (u^n)' = n·u^(n−1)·u' for the small exponent n of the operand.
void tDiffBygger::PotensHeltal(int n)
{
    if (!Dybde(1) || n == 1)
        return;
    const std::size_t u = stak.size() - 1;
    int c = 0;
    if (!AfledtKonst(u, c)) {
        c = 0;
    } else if (c == 0) {
        return;
    } else {
        Fjern(stak[u].afledt);
    }
    KopierKilde(stak[u].kilde, pc);
    if (n != 2)
        EmitImmediat(op_Potens, n - 1);
    if (c != 0) {
        EmitImmediat(op_Mul, double(n) * c);
    } else {
        EmitImmediat(op_Mul, n);
        Emit(op_Mul);
    }
}

// The n-th root r of u: r' = r/(n·u)·u'.
void tDiffBygger::RodHeltal(int n)
{
    if (n == 1) {
        Dybde(1);
        return;
    }
    const Word s = stak.empty() ? pc : Top().kilde;
    Unaer([&] {
        Emit(op_Rod, FortegnsByte(n));
        KopierKilde(s, pc);
        Emit(op_Div);
        EmitImmediat(op_Div, n);
    });
}

// The root r of the radicand v with the index u below it, r = v^(1/u):
// r' = r/(u·v)·v' for an index that does not depend on the slot, −r·ln v/u²·u' for a radicand
// that does not; both depending on it is error 11.
void tDiffBygger::Rod()
{
    if (!Dybde(2))
        return;
    const std::size_t u = stak.size() - 2;
    const Word s1 = stak[u].kilde, s2 = stak[u + 1].kilde;
    const Word d1 = stak[u].afledt, d2 = stak[u + 1].afledt;
    const int ua = AfledtArt(u), va = AfledtArt(u + 1);
    if (ua == 0) {
        FjernForste();
        if (va != 0) {
            if (va == 1)
                Fjern(d1);
            KopierKilde(s1, pc + 1);  // the root itself
            KopierKilde(s2, pc);
            Emit(op_Div);
            KopierKilde(s1, s2);
            Emit(op_Div);
            if (va != 1)
                Emit(op_Mul);
        }
    } else if (va == 0) {
        Fjern(d2);
        if (ua == 1)
            Fjern(d1);
        KopierKilde(s1, pc + 1);
        if (ua != 1)
            Emit(op_Mul);
        KopierKilde(s2, pc);
        Emit(op_Funk, tf_ln);
        Emit(op_Mul);
        KopierKilde(s1, s2);
        Emit(op_Funk, tf_sqr);
        Emit(op_Div);
        Emit(op_Neg);
    } else {
        return Fejl(DiffFejlKompliceret);
    }
    stak.pop_back();
}

// φ(u)' = −u·φ(u)·u'
void tDiffBygger::NormTaet()
{
    if (!Dybde(1))
        return;
    const std::size_t u = stak.size() - 1;
    const int art = AfledtArt(u);
    if (art == 0)
        return;
    if (art == 1)
        Fjern(stak[u].afledt);
    KopierKilde(stak[u].kilde, pc);
    if (art != 1)
        Emit(op_Mul);
    Emit(op_Neg);
    KopierKilde(stak[u].kilde, pc);
    Emit(op_NormTaet);
    Emit(op_Mul);
}

// The derivatives of the functions of one value, as code after a copy of u.
void tDiffBygger::FunkRegel(Byte f)
{
    auto arcsin = [this] {
        Emit(op_Funk, tf_sqr);
        Emit(op_Neg);
        Emit(op_Add, 1);
        Emit(op_Funk, tf_sqrt);
        Emit(op_Recip);
    };
    switch (f) {
    case tf_ln:
        return Unaer([this] { Emit(op_Recip); });
    case tf_abs:
        return Unaer([this] { Emit(op_Funk, tf_sign); });
    case tf_cos:
        return Unaer([this] {
            Emit(op_Funk, tf_sin);
            Emit(op_Neg);
        });
    case tf_sin:
        return Unaer([this] { Emit(op_Funk, tf_cos); });
    case tf_tan:
        return Unaer([this] {
            Emit(op_Funk, tf_cos);
            Emit(op_Funk, tf_sqr);
            Emit(op_Recip);
        });
    case tf_exp:
        return Unaer([this] { Emit(op_Funk, tf_exp); });
    case tf_log:
        return Unaer([this] {
            Emit(op_Recip);
            EmitTal(std::numbers::log10e);  // 1/ln 10
            Emit(op_Mul);
        });
    case tf_sqr:
        return Unaer([this] { Emit(op_Mul, 2); });
    case tf_phi:
        return Unaer([this] { Emit(op_NormTaet); });
    case tf_sqrt:
        return Unaer([this] {
            Emit(op_Funk, tf_sqrt);
            Emit(op_Mul, 2);
            Emit(op_Recip);
        });
    case tf_asin:
    case tf_invsin:
    case tf_arcsin:
        return Unaer(arcsin);
    case tf_acos:
    case tf_invcos:
    case tf_arccos:
        return Unaer([&] {
            arcsin();
            Emit(op_Neg);
        });
    case tf_atan:
    case tf_invtan:
    case tf_arctan:
        return Unaer([this] {
            Emit(op_Funk, tf_sqr);
            Emit(op_Add, 1);
            Emit(op_Recip);
        });
    case tf_invphi:
        return Unaer([this] {
            Emit(op_Funk, tf_invphi);
            Emit(op_NormTaet);
            Emit(op_Recip);
        });
    default:
        // int, fac, odd, even, sign, round, random and the aggregate names: no derivative, which
        // matters only when u depends on the slot.
        if (Dybde(1) && !ErNul(stak.size() - 1))
            Fejl(DiffFejl);
        return;
    }
}

// erf, erfc and gammln have a derivative instruction; every other special function (div, mod,
// bico, the distributions, roundto, the random deviates) has a derivative only where none of its
// arguments depends on the slot, and then it is 0.
void tDiffBygger::SpcFunkRegel(Byte k)
{
    if (k == sf_erf || k == sf_ErfC || k == sf_GammLn)
        return Unaer([this, k] { Emit(op_SpcDiff, k); });
    const std::size_t n = std::size_t(SpcFunkParamAntal(k));
    if (!Dybde(n))
        return;
    for (std::size_t i = stak.size() - n; i < stak.size(); ++i)
        if (!ErNul(i))
            return Fejl(DiffFejl);
    KonstantResultat(n);
}

// The derivative helpers of erf and erfc: f'(u) = c·e^(−u²), so f''(u) = −2u·f'(u).
void tDiffBygger::SpcDiffRegel(Byte k)
{
    if (!Dybde(1))
        return;
    const std::size_t u = stak.size() - 1;
    const int art = AfledtArt(u);
    if (art == 0)
        return;
    if (k != sf_erf && k != sf_ErfC)
        return Fejl(DiffFejl);
    if (art == 1)
        Fjern(stak[u].afledt);
    KopierKilde(stak[u].kilde, pc);
    if (art != 1)
        Emit(op_Mul);
    Emit(op_Mul, 2);
    Emit(op_Neg);
    KopierKilde(stak[u].kilde, pc);
    Emit(op_SpcDiff, k);
    Emit(op_Mul);
}

// polval(C, x) and its derivatives (op_PolDiff k): the next derivative of the polynomial in the
// column C at x, times x'.
void tDiffBygger::PolRegel(Byte k)
{
    if (!Dybde(2))
        return;
    const std::size_t c = stak.size() - 2;
    if (!ErNul(c) || k == 0xFF)
        return Fejl(DiffFejl);
    const int xa = AfledtArt(c + 1);
    if (xa == 0) {
        KonstantResultat(2);
        return;
    }
    if (xa == 1)
        Fjern(stak[c].afledt);
    else
        FjernForste();
    KopierKilde(stak[c].kilde, pc);
    Emit(op_PolDiff, Byte(k + 1));
    if (xa != 1)
        Emit(op_Mul);
    stak.pop_back();
}

// when(b, su, fu) is op_When j, b, op_SpringNul j, su, op_Spring j, fu. The condition is copied
// unchanged and the branches are differentiated in place: the derivative is when(b, su', fu').
void tDiffBygger::When()
{
    const Word k = OrdOperand(kilde.At(pc));
    if (k >= kilde.KonstAntal())
        return Fejl(DiffFejl);
    const tJpAdr j = TalTilJpAdr(kilde.Konstant(k));
    const Word springNul = Word(pc + j.ad1);
    if (springNul <= pc || springNul >= kilde.KonstOrd() || OrdOp(kilde.At(springNul)) != op_SpringNul)
        return Fejl(DiffFejl);
    if (!Push())
        return;
    const Word o1 = Ud();
    KopierKilde(pc, springNul + 1);
    pc = springNul;
    if (Push())
        Top().afledt = Word(o1 + j.ad1);
}

// The end of su: its entry becomes the op_Spring's, and fu's derivative follows the jump.
void tDiffBygger::Spring()
{
    if (!Dybde(3) || OrdOp(kilde.At(Top(1).kilde)) != op_SpringNul)
        return Fejl(DiffFejl);
    Top() = {pc, Ud()};
    Emit(op_Spring, 0);  // its jump record is made when the form closes
    skriver.SaetBarriere();
}

// An omitted else-branch: its derivative is again no value.
void tDiffBygger::IngenVaerdi()
{
    if (stak.empty() || OrdOp(kilde.At(Top().kilde)) != op_Spring)
        return Fejl(DiffFejl);
    if (Push())
        Emit(op_IngenVaerdi);
}

// Closes every when-form whose else-branch ended with the instruction just walked: the three
// words of its derivative get a jump record that fits the new code.
void tDiffBygger::LukWhen()
{
    while (!Fejl() && stak.size() >= 4) {
        const tIndgang spring = Top(1);
        const Word sw = kilde.At(spring.kilde);
        if (OrdOp(sw) != op_Spring || OrdOperand(sw) >= kilde.KonstAntal())
            return;
        const tJpAdr sj = TalTilJpAdr(kilde.Konstant(OrdOperand(sw)));
        if (pc <= spring.kilde + sj.ad3)
            return;
        const tIndgang springNul = Top(2);
        const tIndgang form = Top(3);
        if (OrdOp(kilde.At(springNul.kilde)) != op_SpringNul || OrdOp(kilde.At(form.kilde)) != op_When)
            return Fejl(DiffFejl);
        stak.resize(stak.size() - 3);
        const Word o1 = form.afledt, o2 = springNul.afledt, o3 = spring.afledt;
        tJpAdr nj;
        nj.ad1 = Word(o2 - o1);
        nj.ad2 = Word(o3 - o2);
        nj.ad3 = Word(Ud() - o3 - 1);
        const double rekord = JpAdrTilTal(nj);
        for (Word o : {o1, o2})
            pool.DecRefs(OrdOperand(ud.At(o)));
        const Byte ops[3] = {op_When, op_SpringNul, op_Spring};
        const Word pos[3] = {o1, o2, o3};
        for (int i = 0; i < 3; ++i) {
            const Word ji = skriver.PuljeIndeks(rekord);
            if (ji == tConstArr::NoIndex)
                return;
            ud.Set(pos[i], LavOrd(ops[i], Byte(ji)));
        }
        skriver.SaetBarriere();
    }
}

// A call of the user function in slot k on the values of the top n entries. Its derivative is
// the sum over the parameters i of f_i(u1 .. un)·ui', f_i being the function the call-back names
// for parameter i (0: the function does not depend on it).
void tDiffBygger::Kald(Byte k)
{
    Word n = 0;
    const Word r1 = cb.DIdHandle(k, n);
    if (n == 0) {
        if (r1 != 0)
            return Fejl(DiffFejl);
        return KonstantResultat(0);
    }
    if (!Dybde(n))
        return;
    const std::size_t forste = stak.size() - n;
    const Word argStart = stak[forste].kilde;
    std::vector<std::vector<Word>> led(n);
    std::vector<int> art(n);
    for (std::size_t i = 0; i < n; ++i)
        art[i] = AfledtArt(forste + i);
    for (std::size_t i = n; i-- > 0;)
        led[i] = Klip(stak[forste + i].afledt);
    int termer = 0;
    for (Word i = 0; i < n && !Fejl(); ++i) {
        Word r = r1;
        if (i > 0) {
            const Word forventet = Word(n - i);  // n - (i + 1) + 1
            Word err = forventet;
            r = cb.DIdHandle(k, err);
            if (err != forventet)
                return Fejl(DiffFejl);
        }
        if (r > 0xFF)
            return Fejl(DiffFejl);
        const bool nul = r == 0 || art[i] == 0;
        if (nul) {
            Slip(led[i]);  // the term is 0
            continue;
        }
        if (art[i] != 1)
            Indsaet(led[i]);
        KopierKilde(argStart, pc);
        Emit(op_Kald, Byte(r));
        if (art[i] != 1)
            Emit(op_Mul);
        if (++termer > 1)
            Emit(op_Add);
    }
    if (termer == 0)
        EmitPush(0);
    stak.resize(forste + 1);
}

// True when the source words [fra, til) read the slot or a value that depends on it: the slot
// itself, another slot with a derivative other than 0, or a user function. The running variable
// of the form being looked at is its own.
bool tDiffBygger::Afhaengig(Word fra, Word til, Word loebeSlot)
{
    for (Word i = fra; i < til; ++i) {
        const Word w = kilde.At(i);
        if (OrdOp(w) == op_Kald)
            return true;
        if (OrdOp(w) != op_Slot || OrdOperand(w) == loebeSlot)
            continue;
        if (OrdOperand(w) == slot)
            return true;
        Word err = 0;
        if (cb.DIdHandle(OrdOperand(w), err) != 0 || err != 0)
            return true;
    }
    return false;
}

// A search or an integral (an inline region) has a derivative only where nothing in it depends
// on the slot; it is then a constant, and the walk goes on after the region.
void tDiffBygger::Region(Byte op)
{
    const Word k = OrdOperand(kilde.At(pc));
    if (k >= kilde.KonstAntal())
        return Fejl(DiffFejl);
    const tJpAdr j = TalTilJpAdr(kilde.Konstant(k));
    const int slut = pc + (op == op_Integral ? j.ad2 : j.ad3);
    const Word slotOrd = kilde.At(pc + 1);
    if (slut <= pc + 2 || slut >= kilde.KonstOrd() || OrdOp(slotOrd) != op_Slot ||
        Afhaengig(Word(pc + 1), Word(slut), OrdOperand(slotOrd)))
        return Fejl(DiffFejl);
    if (!Push())
        return;
    EmitPush(0);
    pc = Word(slut - 1);
}

void tDiffBygger::Regel(Byte op, Byte k)
{
    switch (op) {
    case op_Heltal: case op_Pi: case op_Konst: case op_RunTime: case op_Lokal:
    case op_RefObj: case op_RefLoekk: case op_RefAbs: case op_RefRel: case op_Deref:
        if (Push())
            EmitPush(0);
        return;
    case op_Slot:
        return SlotRegel(k);
    // The indexed loads take their row index from the stack: the index's entry becomes the
    // value's, with the derivative 0. Relations and logic give truth values, constant as well.
    case op_SjlElem: case op_LokSjlElem: case op_RefAbsElem: case op_RefRelElem: case op_Not:
        return KonstantResultat(1);
    case op_Rel: case op_And: case op_Or:
        return KonstantResultat(2);
    case op_Add: case op_Sub:
        return AddSub(op, k);
    case op_Mul:
    case op_Div:
        if (k == 0)
            return op == op_Mul ? Produkt() : Kvotient();
        if (Dybde(1))
            Emit(op, k);  // u'·k or u'/k
        return;
    case op_Neg:
        if (Dybde(1) && !ErNul(stak.size() - 1))
            Emit(op_Neg);
        return;
    case op_Potens:
        return k == 0 ? Potens() : PotensHeltal(FortegnsOperand(k));
    case op_Rod:
        return k == 0 ? Rod() : RodHeltal(FortegnsOperand(k));
    case op_Recip:
        return Unaer([this] {
            Emit(op_Sqr);
            Emit(op_Recip);
            Emit(op_Neg);
        });
    case op_Sqr:
        return Unaer([this] { Emit(op_Mul, 2); });
    case op_NormTaet:
        return NormTaet();
    case op_Funk:
        return FunkRegel(k);
    case op_SpcFunk:
        return SpcFunkRegel(k);
    case op_SpcDiff:
        return SpcDiffRegel(k);
    case op_SjlAFunk:
        if (k == sAf_polval)
            return PolRegel(0);
        return Fejl(DiffFejl);
    case op_PolDiff:
        return PolRegel(k);
    case op_When:
        return When();
    case op_Spring:
        return Spring();
    case op_SpringNul:
        // The when-form consumes its own op_SpringNul; one met here belongs to no form. The user
        // is told, and the word is passed over.
        Besked(QStringLiteral("Det var en overraskelse! Fejl"));
        return;
    case op_IngenVaerdi:
        return IngenVaerdi();
    case op_Kald:
        return Kald(k);
    case op_Nulpunkt: case op_MinPos: case op_MaxPos: case op_Integral:
        return Region(op);
    case op_Tom:
    case op_Slut:
        return;
    default:
        // op_Fejl, the column functions, stores, the other jumps, a stray end of sub-code, and
        // anything unknown: no derivative is made rather than a wrong one.
        return Fejl(DiffFejl);
    }
}

bool tDiffBygger::Koer()
{
    if (!kilde.LayoutOk()) {
        Fejl(DiffFejl);
        return false;
    }
    const Word n = kilde.KonstOrd();
    Byte op = op_Fejl;
    do {
        if (pc >= n) {
            Fejl(DiffFejl);
            break;
        }
        const Word w = kilde.At(pc);
        op = OrdOp(w);
        Regel(op, OrdOperand(w));
        ++pc;
        LukWhen();
    } while (!Fejl() && op != op_Slut);
    // The whole expression is one value; anything else is code this walk does not understand.
    if (!Fejl() && stak.size() != 1)
        Fejl(DiffFejl);
    if (Fejl())
        return false;
    Emit(op_Slut);
    const Word slut = Ud();
    if (!skriver.SkrivKonstanter())
        return false;
    ud.Set(0, slut);
    ud.Resize(skriver.pc + 1);
    return true;
}

}  // namespace

bool MakeDiffKode(const tCodeArr& code, Word slot, tDIdHandle& cb, tCodeArr& dcode)
{
    dcode.Clear();
    if (code.IsEmpty())
        return false;
    GenskabUdtrFejl(0);
    tDiffBygger bygger(code, slot, cb, dcode);
    if (bygger.Koer())
        return true;
    dcode.Clear();
    return false;
}
