#include "engine/expr/compiler.h"

#include "engine/expr/constarr.h"
#include "engine/expr/derivative.h"
#include "engine/expr/emitter.h"
#include "engine/expr/functions.h"
#include "engine/expr/scanner.h"
#include "engine/expr/vocabulary.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kGradTilRadian = std::numbers::pi / 180;  // 0.017453292519943295

// The type letter of a name without an object (0 counts as 'u') and whether it is a local of the
// function being compiled (any bit of k's high half) rather than one of its parameters.
char Bogstav(Integer k)
{
    const char c = char(k & 0xFF);
    return c == 0 ? 'u' : c;
}

bool ErLokal(Integer k)
{
    return (Cardinal(k) >> 16) != 0;
}

// The derivative of a search form's function f with respect to slot. Whatever made it fail is
// reported by the caller as compile error 9, so the builder's own error is not kept.
bool AfledetKode(const tCodeArr& f, Word slot, tDIdHandle& handle, tCodeArr& result)
{
    if (MakeDiffKode(f, slot, handle, result))
        return true;
    GenskabUdtrFejl(0);
    return false;
}

// How an inline region lays out its head word's jump record (see codearr.h and the forms).
enum class tRegion { Integral, Soege, Seq };

// The record of one compilation.
class tUdtrKompiler {
public:
    tUdtrKompiler(const QString& aText, tIdentifier& aCallback, tCodeArr& aCode)
        : text(aText), callback(aCallback), code(aCode), skriver(aCode, pool)
    {
    }

    bool Koer(Byte mode, Word& errpos, bool& notAll);

private:
    const QString& text;
    tIdentifier& callback;
    tCodeArr& code;
    tConstArr pool;
    tKodeSkriver skriver;
    int pos = 0;
    int len = 0;
    tSymtyp typ = sym_eof;
    tSymParam par;
    int niveau = 0;  // current depth of Udtryk and Primaer
    tKonstantDIdHandle konstantHandle;

    // Keeps the depth of the parse bounded: compile error 6 beyond MaxUdtrykNiveau.
    class tNiveau {
    public:
        explicit tNiveau(tUdtrKompiler& k) : mK(k)
        {
            if (++mK.niveau > MaxUdtrykNiveau)
                SetUdtrFejl(6);
        }
        ~tNiveau() { --mK.niveau; }

    private:
        tUdtrKompiler& mK;
    };

    static bool Fejl() { return UdtrFejlNr() != 0; }
    static void Fejl(Word n) { SetUdtrFejl(n); }
    void Naeste()
    {
        pos += len;
        NextSym(text, pos, len, typ, par);
    }
    void Emit(Byte op, Byte operand = 0) { skriver.FoldKonstanter(op, operand); }
    QString Token() const { return text.mid(pos - 1, len); }

    bool ErSpec(tSpec_nr n) const { return typ == Sym_Spec && par.ParInt == n; }
    // A special character, list separator or keyword of the level's height.
    bool ErTegn(tSpec_nr n, bool high) const { return ErSpec(n) && par.isHigh == high; }
    bool ErListeSep(bool high) const { return typ == sym_ListSep && par.isHigh == high; }
    bool ErKeyw(tKeyw_Nr n, bool high) const
    {
        return typ == Sym_Keyw && par.ParInt == n && par.isHigh == high;
    }
    bool ErFortegn() const { return ErSpec(ts_minus) || ErSpec(ts_plus); }
    // Expects the special character n of the level's height and moves past it; error nr else.
    bool Forvent(tSpec_nr n, bool high, Word nr)
    {
        if (Fejl())
            return false;
        if (!ErTegn(n, high)) {
            Fejl(nr);
            return false;
        }
        Naeste();
        return true;
    }
    bool ForventListeSep(bool high, Word nr)
    {
        if (Fejl())
            return false;
        if (!ErListeSep(high)) {
            Fejl(nr);
            return false;
        }
        Naeste();
        return true;
    }

    Word Spoerg(const QString& navn, tIndirection indir, Integer& k, tDataObjekt*& avar);
    void EmitOperand(Byte op, Word operand);

    void Udtryk(bool high);
    void SimpeltUdtryk(bool high);
    void Term(bool high);
    void Faktor(bool high);
    void Primaer(bool high);
    bool StarterImplicitProdukt(bool high) const;

    void RodMedIndeks();
    void Funktion(bool high);
    void SpecialFunktion(bool high);
    void SoejleAggregat(bool high);
    void Keyword(bool high);

    void When(bool high);
    void LoebeForm(Byte hoved, bool negeret, bool high);
    void InlineRegion(Word a, Byte hoved, tRegion form, int antalGraenser, bool negeret, bool high);
    bool FindLoebeVariabel(QString& navn) const;
    void FunktionTilAfledet(Word start, Word slot);

    void NavnForm(bool high);
    void NavnReference(const QString& navn, bool high);
    void KaldArgumenter(tDataObjekt* avar, Integer k, int n, bool high);
    void TypetArgument(QChar bogstav, bool high);
    void ListeNavnArgument(char bogstav);
    void TekstArgument();
    void TekstTypeArgument();
    void ReferenceArgument(bool high);
    void IndeksReference(const QString& navn, bool high);
    void TildeReference(const QString& navn);
    void DiffReference(const QString& navn, bool high);
    void SoejleArgument(bool sjlFunk);

    void SjlFunkFormel();
};

bool tUdtrKompiler::Koer(Byte mode, Word& errpos, bool& notAll)
{
    code.Clear();
    code.Resize(KodeVaekst);
    GenskabUdtrFejl(0);
    pos = 0;
    len = 0;
    Naeste();
    if (mode == 1) {
        SjlFunkFormel();
        if (!Fejl() && typ != sym_eof)
            Fejl(5);
    } else {
        Udtryk(false);
    }
    Emit(op_Slut);
    if (!Fejl())
        code.Set(0, skriver.pc);
    skriver.SkrivKonstanter();
    notAll = typ != sym_eof;
    errpos = Word(pos > 0xFFFF ? 0xFFFF : pos);
    if (Fejl()) {
        code.Clear();
        return false;
    }
    code.Resize(skriver.pc + 1);
    return true;
}

// Asks the call-back. A compilation the call-back runs in turn (a definition it installs) uses
// the same process-wide error word; this compilation's own word is put back afterwards, and the
// call-back's answer Err is raised as this compilation's error.
Word tUdtrKompiler::Spoerg(const QString& navn, tIndirection indir, Integer& k, tDataObjekt*& avar)
{
    Word err = 0;
    avar = nullptr;
    const Word gemt = UdtrFejlNr();
    const Word r = callback.IdHandle(navn, err, indir, k, avar);
    GenskabUdtrFejl(gemt);
    if (err != 0)
        Fejl(err);
    return r;
}

// An instruction whose operand came from the call-back: a slot of 256 or more does not fit the
// operand byte and is error 6, never an instruction naming another slot.
void tUdtrKompiler::EmitOperand(Byte op, Word operand)
{
    if (Fejl())
        return;
    if (operand > 0xFF) {
        Fejl(6);
        return;
    }
    Emit(op, Byte(operand));
}

void tUdtrKompiler::Udtryk(bool high)
{
    tNiveau niv(*this);
    if (Fejl())
        return;
    SimpeltUdtryk(high);
    if (!Fejl() && typ == Sym_Relation && par.isHigh == high) {
        const Byte r = Byte(par.ParInt);
        Naeste();
        SimpeltUdtryk(high);
        Emit(op_Rel, r);
    }
}

void tUdtrKompiler::SimpeltUdtryk(bool high)
{
    bool negativ = false;
    if (ErFortegn()) {
        if (par.isHigh != high) {
            Fejl(5);
            return;
        }
        negativ = ErSpec(ts_minus);
        Naeste();
    }
    Term(high);
    if (negativ)
        Emit(op_Neg);
    while (!Fejl()) {
        Byte op;
        if (ErTegn(ts_plus, high))
            op = op_Add;
        else if (ErTegn(ts_minus, high))
            op = op_Sub;
        else if (ErTegn(ts_or, high) || ErKeyw(kw_or, high))
            op = op_Or;
        else
            break;
        Naeste();
        Term(high);
        Emit(op);
    }
}

bool tUdtrKompiler::StarterImplicitProdukt(bool high) const
{
    if (par.isHigh != high)
        return false;
    return typ == sym_func || typ == sym_Ident || (typ == Sym_Keyw && par.ParInt == kw_pi) ||
           ErSpec(ts_LP) || ErSpec(ts_root);
}

void tUdtrKompiler::Term(bool high)
{
    Faktor(high);
    while (!Fejl()) {
        if (ErTegn(ts_mult, high) || ErTegn(ts_div, high) || ErTegn(ts_and, high) ||
            ErKeyw(kw_and, high)) {
            const Byte op = ErSpec(ts_mult) ? op_Mul : ErSpec(ts_div) ? op_Div : op_And;
            Naeste();
            Faktor(high);
            Emit(op);
        } else if (StarterImplicitProdukt(high)) {
            Faktor(high);
            Emit(op_Mul);
        } else {
            break;
        }
    }
}

void tUdtrKompiler::Faktor(bool high)
{
    bool negativ = false;
    if (ErFortegn()) {
        if (par.isHigh != high) {
            Fejl(5);
            return;
        }
        negativ = ErSpec(ts_minus);
        Naeste();
    }
    Primaer(high);
    if (!Fejl() && ErTegn(ts_degree, high)) {
        skriver.EmitKonst(kGradTilRadian);
        Emit(op_Mul);
        Naeste();
    }
    while (!Fejl()) {
        if (!high && typ == sym_number && par.isHigh) {
            Udtryk(true);  // a superscript exponent: x², x⁻¹
        } else if (ErTegn(ts_power, high)) {
            Naeste();
            bool eksponentNegativ = false;
            if (ErFortegn()) {
                eksponentNegativ = ErSpec(ts_minus);
                Naeste();
            }
            Primaer(high);
            if (eksponentNegativ)
                Emit(op_Neg);
        } else {
            break;
        }
        Emit(op_Potens);
    }
    if (negativ)
        Emit(op_Neg);
}

void tUdtrKompiler::Primaer(bool high)
{
    tNiveau niv(*this);
    if (Fejl())
        return;
    if (par.isHigh && !high)
        return RodMedIndeks();
    if (!par.isHigh && high)
        return Fejl(5);
    switch (typ) {
    case sym_ukendt:
        return Fejl(5);
    case sym_number:
        if (!par.valid || !std::isfinite(par.ParDouble))
            return Fejl(1);
        skriver.EmitKonst(par.ParDouble);
        return Naeste();
    case sym_func:
        return Funktion(high);
    case sym_spcfunc:
        return SpecialFunktion(high);
    case sym_sjlAfunc:
        return SoejleAggregat(high);
    case Sym_Keyw:
        return Keyword(high);
    case sym_Ident:
        return NavnForm(high);
    case Sym_Spec:
        if (ErSpec(ts_root)) {
            Naeste();
            Primaer(high);
            return Emit(op_Funk, tf_sqrt);
        }
        if (ErSpec(ts_LP)) {
            Naeste();
            Udtryk(high);
            Forvent(ts_RP, high, 4);
            return;
        }
        return Fejl(2);
    default:
        return Fejl(2);
    }
}

// ³√x: the superscript index, the root sign and the radicand. A small integer index becomes the
// operand of op_Rod; any other index (a pool constant, or 0, which as an operand would mean "the
// index is on the stack") stays on the stack.
void tUdtrKompiler::RodMedIndeks()
{
    const Word start = skriver.pc;
    Udtryk(true);
    if (Fejl())
        return;
    if (!ErSpec(ts_root))
        return Fejl(2);
    Naeste();
    Byte operand = 0;
    const Word w = code.At(start);
    if (skriver.pc == start + 1 && OrdOp(w) == op_Heltal && OrdOperand(w) != 0) {
        operand = OrdOperand(w);
        skriver.pc = start;
    }
    Primaer(false);
    Emit(op_Rod, operand);
}

void tUdtrKompiler::Funktion(bool high)
{
    const Word f = par.ParInt;
    Naeste();
    Word id = 0;
    if (FunkTilColfId(tfunc_nr(f), id)) {
        QString liste;
        if (!ParamListeOk(text, pos, ColfSjlAntal(id), liste))
            return Fejl(3);
        Integer k = id;
        tDataObjekt* avar = nullptr;
        const Word r = Spoerg(liste, DirColf, k, avar);
        EmitOperand(op_Slot, r);
        if (Fejl())
            return;
        len = int(liste.size());
        return Naeste();
    }
    if (f > KaldFunkAntal)
        return Fejl(2);
    if (!Forvent(ts_LP, high, 3))
        return;
    Udtryk(high);
    if (Forvent(ts_RP, high, 4))
        Emit(op_Funk, Byte(f));
}

void tUdtrKompiler::SpecialFunktion(bool high)
{
    const Word s = par.ParInt;
    Naeste();
    if (!Forvent(ts_LP, high, 3))
        return;
    const int n = SpcFunkParamAntal(s);
    for (int i = 0; i < n && !Fejl(); ++i) {
        if (i > 0 && !ForventListeSep(high, 4))
            return;
        Udtryk(high);
    }
    if (Forvent(ts_RP, high, 4))
        Emit(op_SpcFunk, Byte(s));
}

// det(a), polval(a, x), median(a), interpol(ax, ay, order, x).
void tUdtrKompiler::SoejleAggregat(bool high)
{
    const Word s = par.ParInt;
    Naeste();
    if (!Forvent(ts_LP, high, 3))
        return;
    SoejleArgument(true);
    if (s == sAf_interpol && ForventListeSep(high, 3))
        SoejleArgument(true);
    if (s == sAf_polval && ForventListeSep(high, 3))
        Udtryk(high);
    if (s == sAf_interpol) {
        for (int i = 0; i < 2 && ForventListeSep(high, 3); ++i)
            Udtryk(high);
    }
    if (Forvent(ts_RP, high, 4))
        Emit(op_SjlAFunk, Byte(s));
}

void tUdtrKompiler::Keyword(bool high)
{
    switch (par.ParInt) {
    case kw_pi:
        Emit(op_Pi);
        return Naeste();
    case kw_not:
        Naeste();
        Primaer(high);
        return Emit(op_Not);
    case kw_when:
        return When(high);
    case kw_integrate:
        return LoebeForm(op_Integral, false, high);
    case kw_zero:
        return LoebeForm(op_Nulpunkt, false, high);
    case kw_minpos:
        return LoebeForm(op_MinPos, false, high);
    case kw_maxpos:
        return LoebeForm(op_MaxPos, true, high);
    case kw_runtime:
        Emit(op_RunTime);
        return Naeste();
    default:
        return Fejl(2);
    }
}

// when(b, su, fu): op_When j; b; op_SpringNul j; su; op_Spring j; fu (op_IngenVaerdi when fu
// is left out). The three reserved words are written once the distances are known.
void tUdtrKompiler::When(bool high)
{
    Naeste();
    if (!ErSpec(ts_LP))
        return Fejl(2);
    const Word a = skriver.Reserver();
    Naeste();
    Udtryk(high);
    const Word springNul = skriver.Reserver();
    if (!ForventListeSep(high, 4))
        return;
    Udtryk(high);
    const Word spring = skriver.Reserver();
    if (ErListeSep(high)) {
        Naeste();
        Udtryk(high);
    } else {
        Emit(op_IngenVaerdi);
    }
    if (Fejl())
        return;
    const int p = springNul + 1;
    const int q = spring + 1;
    tJpAdr j;
    j.ad1 = Word(p - a - 1);
    j.ad2 = Word(q - p);
    j.ad3 = Word(skriver.pc - q);
    const Word ji = skriver.PuljeIndeks(JpAdrTilTal(j));
    if (Fejl())
        return;
    skriver.SkrivOrd(a, op_When, Byte(ji));
    skriver.SkrivOrd(springNul, op_SpringNul, Byte(ji));
    skriver.SkrivOrd(spring, op_Spring, Byte(ji));
    skriver.SaetBarriere();
    Forvent(ts_RP, high, 4);
}

// integrate, zero, minpos, maxpos: the keyword, "(" and the inline region.
void tUdtrKompiler::LoebeForm(Byte hoved, bool negeret, bool high)
{
    Naeste();
    if (!ErSpec(ts_LP))
        return Fejl(2);
    Naeste();
    const Word a = skriver.Reserver();
    const tRegion form = hoved == op_Integral ? tRegion::Integral : tRegion::Soege;
    InlineRegion(a, hoved, form, 2, negeret, high);
}

// The running variable of a form: looking ahead from the current token, the identifier after the
// first list separator outside parentheses that is followed by one. A ")" closing the form or the
// end of the text first means there is none.
bool tUdtrKompiler::FindLoebeVariabel(QString& navn) const
{
    int p = pos;
    int l = len;
    tSymtyp t = typ;
    tSymParam pr = par;
    int dybde = 0;
    while (t != sym_eof) {
        const bool sep = t == sym_ListSep && dybde == 0;
        if (t == Sym_Spec && pr.ParInt == ts_LP) {
            ++dybde;
        } else if (t == Sym_Spec && pr.ParInt == ts_RP) {
            if (dybde == 0)
                return false;
            --dybde;
        }
        p += l;
        NextSym(text, p, l, t, pr);
        if (sep && t == sym_Ident) {
            navn = text.mid(p - 1, l);
            return true;
        }
    }
    return false;
}

// Layouts (a is the head word, reserved by the caller):
//  integrate: a op_Integral j; op_Slot v; f; op_SlutSub; lo; hi; op_SlutSub
//             ad1 = after f's op_SlutSub - a, ad2 = after the last op_SlutSub - a,
//             ad3 = start of hi - a
//  search:    a op_Nulpunkt/op_MinPos/op_MaxPos j; op_Slot v; f [op_Neg]; op_SlutSub;
//             f'; op_SlutSub; bounds; op_SlutSub
//             ad1 = start of f' - a, ad2 = start of the bounds - a, ad3 = after the last - a
//  seq:       a op_Spring j; op_Slot v; f; op_SlutSub; lo; hi; op_SlutSub
//             ad1 = ad2 = after f's op_SlutSub - a, ad3 = after the last op_SlutSub - a
void tUdtrKompiler::InlineRegion(Word a, Byte hoved, tRegion form, int antalGraenser,
                                 bool negeret, bool high)
{
    if (Fejl())
        return;
    QString navn;
    if (!FindLoebeVariabel(navn))
        return Fejl(2);
    Integer k = 0;
    tDataObjekt* avar = nullptr;
    const Word v = Spoerg(navn, dirLokall, k, avar);
    EmitOperand(op_Slot, v);
    skriver.SaetBarriere();
    const Word fStart = skriver.pc;
    Udtryk(high);
    if (negeret)
        Emit(op_Neg);
    if (Fejl())
        return;
    Emit(op_SlutSub);
    const Word fSlut = skriver.pc;
    if (form == tRegion::Soege)
        FunktionTilAfledet(fStart, v);
    skriver.SaetBarriere();
    if (Fejl())
        return;
    // Past the separator and the running variable's name.
    if (!ForventListeSep(high, 4))
        return;
    if (typ != sym_Ident)
        return Fejl(4);
    Naeste();
    const Word graenseStart = skriver.pc;
    Word hiStart = graenseStart;
    for (int i = 0; i < antalGraenser; ++i) {
        if (!ForventListeSep(high, 4))
            return;
        hiStart = skriver.pc;
        skriver.SaetBarriere();
        Udtryk(high);
    }
    Emit(op_SlutSub);
    const Word slut = skriver.pc;
    if (!Forvent(ts_RP, high, 4))
        return;
    tJpAdr j;
    switch (form) {
    case tRegion::Integral:
        j.ad1 = Word(fSlut - a);
        j.ad2 = Word(slut - a);
        j.ad3 = Word(hiStart - a);
        break;
    case tRegion::Soege:
        j.ad1 = Word(fSlut - a);
        j.ad2 = Word(graenseStart - a);
        j.ad3 = Word(slut - a);
        break;
    case tRegion::Seq:
        j.ad1 = Word(fSlut - a);
        j.ad2 = Word(fSlut - a);
        j.ad3 = Word(slut - a);
        break;
    }
    const Word ji = skriver.PuljeIndeks(JpAdrTilTal(j));
    if (Fejl())
        return;
    skriver.SkrivOrd(a, hoved, Byte(ji));
    skriver.SaetBarriere();
}

// The function of a search form, from fStart to its op_SlutSub, as a code array of its own; its
// derivative with respect to the running variable follows it, ending with op_SlutSub (push 0
// when the derivative is empty). The caller's derivative call-back answers for the other slots;
// without one every other slot is constant.
void tUdtrKompiler::FunktionTilAfledet(Word fStart, Word slot)
{
    const int n = skriver.pc - 1 - fStart;  // f's words, without its op_SlutSub
    tCodeArr f;
    f.Resize(n + 2);
    for (int i = 0; i < n; ++i)
        f.Set(1 + i, code.At(fStart + i));
    f.Set(n + 1, SlutOrd);
    tKodeSkriver fSkriver(f, pool);
    fSkriver.pc = Word(n + 2);
    f.Set(0, fSkriver.pc);
    if (!fSkriver.SkrivKonstanter())
        return;
    f.Resize(fSkriver.pc + 1);
    tDIdHandle* handle = callback.SoegeDiffHandle();
    tCodeArr afledet;
    if (!AfledetKode(f, slot, handle != nullptr ? *handle : konstantHandle, afledet)) {
        Fejl(9);
        return;
    }
    if (afledet.IsEmpty()) {
        Emit(op_Heltal, 0);
        Emit(op_SlutSub);
    } else {
        skriver.MergeKonstanter(afledet);
    }
}

void tUdtrKompiler::NavnForm(bool high)
{
    const QString navn = Token();
    Naeste();
    if (ErTegn(ts_LB, high))
        return IndeksReference(navn, high);
    if (ErTegn(ts_tilde, high))
        return TildeReference(navn);
    if (ErTegn(ts_mrk, high))
        return DiffReference(navn, high);
    NavnReference(navn, high);
}

// A bare name or a call name(arguments).
void tUdtrKompiler::NavnReference(const QString& navn, bool high)
{
    Integer k = 0;
    tDataObjekt* avar = nullptr;
    const Word r = Spoerg(navn, NoBracket, k, avar);
    if (Fejl())
        return;
    if (r > 0xFF)
        return Fejl(6);
    if (avar != nullptr) {
        const int n = k & 0xFF;
        if (n == 0)
            return Emit(avar->GetSlags() == funkk ? op_Kald : op_Slot, Byte(r));
        KaldArgumenter(avar, k, n, high);
        return EmitOperand(op_Kald, r);
    }
    switch (Bogstav(k)) {
    case 'u':
        return Emit(ErLokal(k) ? op_Lokal : op_Slot, Byte(r));
    case 'v':
        return Emit(op_Deref, Byte(r));
    default:
        return Fejl(23);
    }
}

void tUdtrKompiler::KaldArgumenter(tDataObjekt* avar, Integer k, int n, bool high)
{
    if (!Forvent(ts_LP, high, 3))
        return;
    const QString typer = avar->ParamTyper();
    for (int i = 1; i <= n && !Fejl(); ++i) {
        if (i > 1 && !ForventListeSep(high, 3))
            return;
        const bool typet = i <= 15 && ((Cardinal(k) >> (16 + i - 1)) & 1) != 0;
        if (typet)
            TypetArgument(i <= typer.size() ? typer[i - 1] : QChar(), high);
        else
            Udtryk(high);
    }
    Forvent(ts_RP, high, 3);
}

void tUdtrKompiler::TypetArgument(QChar bogstav, bool high)
{
    switch (bogstav.unicode()) {
    case 'g':
    case 'm':
    case 'w':
        return ListeNavnArgument(char(bogstav.unicode()));
    case 'n':
        return TekstArgument();
    case 's':
        return SoejleArgument(false);
    case 't':
        return TekstTypeArgument();
    case 'v':
        return ReferenceArgument(high);
    default:
        return Fejl(10);
    }
}

// An element ("g"), month ("m") or weekday ("w"), by number or by name; pushed as its number.
void tUdtrKompiler::ListeNavnArgument(char bogstav)
{
    Integer nr = 0;
    bool ok = false;
    if (typ == sym_number && par.valid) {
        const double v = par.ParDouble;
        nr = std::fabs(v) < 128 && std::trunc(v) == v ? Integer(v) : 0;
        ok = nr >= 0 && ListeIndeksOk(Word(bogstav), Word(nr));
    } else if (typ == sym_Ident) {
        const QString navn = Token();
        ok = bogstav == 'g' ? GrundstofNr(navn, nr) : bogstav == 'm' ? MaanedNr(navn, nr)
                                                                     : UgedagNr(navn, nr);
    }
    if (!ok)
        return Fejl(13);
    skriver.EmitKonst(nr);
    Naeste();
}

// "n": the raw text of the argument, up to its separator or closing parenthesis, is handed to
// the call-back as a name.
void tUdtrKompiler::TekstArgument()
{
    int l = 0;
    if (!FindSlutParentes(text, pos, l))
        return Fejl(3);
    len = l;
    Integer k = 'n';
    tDataObjekt* avar = nullptr;
    const Word r = Spoerg(Token(), DirParam, k, avar);
    EmitOperand(op_Slot, r);
    if (!Fejl())
        Naeste();
}

// "t": a name, or a quoted text ('...' or "...") whose content is handed to the call-back.
void tUdtrKompiler::TekstTypeArgument()
{
    Integer k = 't';
    tDataObjekt* avar = nullptr;
    Word r = 0;
    if (typ == sym_Ident) {
        const QString navn = Token();
        Naeste();
        r = Spoerg(navn, DirParam, k, avar);
    } else if (ErSpec(ts_mrk) || (typ == sym_ukendt && Token() == QLatin1String("\""))) {
        int l = 0;
        const QString indhold = CitatTekst(text, pos, l);
        r = Spoerg(indhold, dirTekst, k, avar);
        if (Fejl())
            return;
        len = l;
        Naeste();
    } else {
        return Fejl(19);
    }
    EmitOperand(op_Slot, r);
}

// "v": a value passed by reference, name or name[e].
void tUdtrKompiler::ReferenceArgument(bool high)
{
    if (typ != sym_Ident)
        return Fejl(18);
    const QString navn = Token();
    Naeste();
    Integer k = 'v';
    tDataObjekt* avar = nullptr;
    if (ErTegn(ts_LB, high)) {
        Naeste();
        Udtryk(high);
        if (!Forvent(ts_RB, high, 4))
            return;
        k = 's';
        const Word r = Spoerg(navn, DirParam, k, avar);
        if (Fejl())
            return;
        if (avar != nullptr)
            return avar->GetSlags() == soejll ? EmitOperand(op_RefAbsElem, r) : Fejl(23);
        if (Bogstav(k) != 's')
            return Fejl(23);
        return EmitOperand(ErLokal(k) ? op_RefAbsElem : op_RefRelElem, r);
    }
    const Word r = Spoerg(navn, DirParam, k, avar);
    if (Fejl())
        return;
    if (avar != nullptr) {
        if (avar->GetSlags() == enkell)
            return EmitOperand(op_RefObj, r);
        if (avar->GetSlags() == Loekk || avar->GetSlags() == LimLoekk)
            return EmitOperand(op_RefLoekk, r);
        return Fejl(23);
    }
    switch (Bogstav(k)) {
    case 'v':
        return EmitOperand(op_Slot, r);
    case 'u':
        return EmitOperand(ErLokal(k) ? op_RefAbs : op_RefRel, r);
    default:
        return Fejl(23);
    }
}

// name[index]: a small integer index is handed to the call-back (Dirbracket) and its push
// removed; any other index stays on the stack (IndBracket).
void tUdtrKompiler::IndeksReference(const QString& navn, bool high)
{
    Naeste();
    const Word start = skriver.pc;
    Udtryk(high);
    if (!Forvent(ts_RB, high, 4))
        return;
    const Word w = code.At(start);
    const bool direkte = skriver.pc == start + 1 && OrdOp(w) == op_Heltal;
    Integer k = 0;
    if (direkte) {
        k = FortegnsOperand(OrdOperand(w));
        skriver.pc = start;
    }
    const Integer c = k;
    tDataObjekt* avar = nullptr;
    const Word r = Spoerg(navn, direkte ? Dirbracket : IndBracket, k, avar);
    if (Fejl())
        return;
    if (avar != nullptr)
        return EmitOperand(direkte ? op_Slot : op_SjlElem, r);
    if (Bogstav(k) != 's')
        return Fejl(23);
    if (direkte)
        skriver.EmitKonst(c);
    EmitOperand(ErLokal(k) ? op_LokSjlElem : op_SjlElem, r);
}

void tUdtrKompiler::TildeReference(const QString& navn)
{
    Integer tilder = 0;
    while (ErSpec(ts_tilde)) {
        ++tilder;
        Naeste();
    }
    Integer k = -tilder;
    tDataObjekt* avar = nullptr;
    const Word r = Spoerg(navn, Dirbracket, k, avar);
    EmitOperand(op_Slot, r);
}

// name'(x): the derivative of a user function, called on x.
void tUdtrKompiler::DiffReference(const QString& navn, bool high)
{
    Naeste();
    Integer k = 0;
    tDataObjekt* avar = nullptr;
    const Word r = Spoerg(navn, dirDiff, k, avar);
    if (!Forvent(ts_LP, high, 3))
        return;
    Udtryk(high);
    if (Forvent(ts_RP, high, 4))
        EmitOperand(op_Kald, r);
}

// A column named as an argument: of a column aggregate or column function (sjlFunk), or of a
// user function's parameter of type "s". A column object goes by reference to the column
// functions and as its slot to a user function; a column parameter or local of the function
// being compiled goes as its slot or program local.
void tUdtrKompiler::SoejleArgument(bool sjlFunk)
{
    if (Fejl())
        return;
    if (typ != sym_Ident)
        return Fejl(sjlFunk ? 27 : 18);
    const QString navn = Token();
    Naeste();
    Integer k = sjlFunk ? 0 : 's';
    tDataObjekt* avar = nullptr;
    const Word r = Spoerg(navn, sjlFunk ? IndBracket : DirParam, k, avar);
    if (Fejl())
        return;
    if (avar != nullptr)
        return EmitOperand(sjlFunk ? op_RefObj : op_Slot, r);
    if (Bogstav(k) != 's')
        return Fejl(23);
    EmitOperand(ErLokal(k) ? op_Lokal : op_Slot, r);
}

// Mode 1: one column-function call filling the column.
void tUdtrKompiler::SjlFunkFormel()
{
    if (typ != sym_sjlFunc)
        return Fejl(17);
    const Word s = par.ParInt;
    QString signatur;
    SjlFuncParTyper(tSjlFunc_nr(s), signatur);
    Naeste();
    if (!Forvent(ts_LP, false, 3))
        return;
    if (s == tsf_seq) {
        Emit(op_SjlFunk, Byte(s));
        const Word a = skriver.Reserver();
        return InlineRegion(a, op_Spring, tRegion::Seq, 2, false, false);
    }
    if (s == tsf_zeroes || s == tsf_intersects) {
        Emit(op_SjlFunk, Byte(s));
        const Word a = skriver.Reserver();
        return InlineRegion(a, op_Nulpunkt, tRegion::Soege, 3, false, false);
    }
    for (int i = 0; i < signatur.size() && !Fejl(); ++i) {
        if (i > 0 && !ForventListeSep(false, 3))
            return;
        const QChar c = signatur[i];
        if (c == QLatin1Char('b') || c == QLatin1Char('i') || c == QLatin1Char('u'))
            Udtryk(false);
        else if (c == QLatin1Char('s'))
            SoejleArgument(true);
    }
    if (Forvent(ts_RP, false, 4))
        Emit(op_SjlFunk, Byte(s));
}

}  // namespace

bool CompileUdtrykExOk(const QString& text, tIdentifier& callback, Word& errpos, bool& notAll,
                       tCodeArr& code, Byte mode)
{
    tUdtrKompiler k(text, callback, code);
    return k.Koer(mode, errpos, notAll);
}

bool CompileUdtrykOk(const QString& text, tIdentifier& callback, Word& errpos, bool& notAll,
                     tCodeArr& code)
{
    return CompileUdtrykExOk(text, callback, errpos, notAll, code, 0);
}
