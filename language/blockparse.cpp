// Blocks of statements, the single statement after "then", "else" and "do", and the cutting of
// one expression out of the program text.

#include "language/klokke.h"

#include "datamodel/recalcstate.h"
#include "language/simplestmts.h"
#include "language/statement.h"

#include <memory>

namespace {

// Blocks and single statements nested deeper than this are a syntax error, not a recursion that
// the text could drive without a bound.
constexpr int MaxBlokDybde = 200;
// Likewise the levels of an expression (the compiler's own limit).
constexpr int MaxUdtrykDybde = 400;

// Automatic recalculation is off while a block is parsed.
class tAutoOpdaterFra {
public:
    tAutoOpdaterFra() { StopAutoOpdater(mGammel); }
    ~tAutoOpdaterFra() { SetAutoOpdater(mGammel); }
    tAutoOpdaterFra(const tAutoOpdaterFra&) = delete;
    tAutoOpdaterFra& operator=(const tAutoOpdaterFra&) = delete;

private:
    bool mGammel = true;
};

class tDybde {
public:
    explicit tDybde(int& d) : mD(d) { ++mD; }
    ~tDybde() { --mD; }
    tDybde(const tDybde&) = delete;
    tDybde& operator=(const tDybde&) = delete;
    bool ForDyb(int max) const { return mD > max; }

private:
    int& mD;
};

bool ErTegneKeyw(Word kw)
{
    switch (kw) {
    case kw_arc: case kw_line: case kw_plot: case kw_circle: case kw_moveto: case kw_lineto:
    case kw_SetRGB: case kw_setline: case kw_setcolor: case kw_polyline: case kw_fullline:
    case kw_clearwindow: case kw_selectwindow:
        return true;
    default:
        return false;
    }
}

bool ErDaqKeyw(Word kw)
{
    switch (kw) {
    case kw_button: case kw_getdaq: case kw_outdaq: case kw_stopdaq: case kw_trigpref:
    case kw_startdaq: case kw_resetdaq: case kw_hidebutton: case kw_showbutton:
        return true;
    default:
        return false;
    }
}

bool ErBlokSlutOrd(Word kw)
{
    switch (kw) {
    case kw_else: case kw_next: case kw_when: case kw_endif: case kw_until: case kw_endcase:
    case kw_endwhile: case kw_otherwise:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool top_Klokke::GetIdentOk(QString& name)
{
    if (FsymTyp != sym_Ident) {
        ParserFejl(Kle_varNavn);
        return false;
    }
    name = SymTekst();
    return true;
}

// ---- Blocks ----

bool top_Klokke::ParseKeywStm(tKeyw_Nr kw, std::unique_ptr<tStatement>& stm, bool& gemt, bool& slut)
{
    stm.reset();
    gemt = false;
    slut = false;
    switch (kw) {
    case kw_if:
        return ParseIf(stm);
    case kw_for:
        return ParseFor(stm);
    case kw_while:
        return ParseWhile(stm);
    case kw_repeat:
        return ParseRepeat(stm);
    case kw_case:
        return ParseCase(stm);
    case kw_stop:
        stm = std::make_unique<tStop>(FSymLnr);
        NySymX();
        return true;
    case kw_func:
    case kw_proc:
        gemt = true;
        return ParseFuncProc(kw == kw_func);
    case kw_return:
        return ParseReturn(stm);
    case kw_pause:
        return ParsePause(stm);
    case kw_updaterate:
        return ParseUpdaterate(stm);
    case kw_showvalue:
        return ParseShowvalue(stm);
    case kw_endfunc:
        slut = FKLFuncAkt != nullptr;
        return slut;
    case kw_endproc:
        if (FKLFuncAkt == nullptr)
            return false;
        stm = std::make_unique<tretProc>(FSymLnr);
        slut = true;
        return true;
    case kw_endmodel:
        slut = FaktModel != nullptr;
        return slut;
    case kw_model:
        return ParseModel(stm);
    case kw_singlevalue:
        return ParseSinglevalue(stm);
    case kw_integrate:
        return ParseIntegrate(stm);
    case kw_integratemethod:
        return ParseIntMethod(stm);
    case kw_euler:
    case kw_rk2:
    case kw_rk4:
        return ParseMetodeStm(stm);
    default:
        if (ErTegneKeyw(kw))
            return ParseDraw(kw, stm);
        slut = ErBlokSlutOrd(kw);
        return slut;
    }
}

bool top_Klokke::ParseBlok(std::unique_ptr<tStatement>& astm)
{
    tAutoOpdaterFra autoFra;
    tDybde dybde(FBlokDybde);
    astm.reset();
    // The chain owns the statements read so far; on an error it goes with them.
    std::unique_ptr<tStatement> kaede;
    tStatement* sidste = nullptr;
    if (dybde.ForDyb(MaxBlokDybde))
        return Afvist(KLE_syntax);
    for (;;) {
        if (FsymTyp == sym_eof)
            break;
        if (FsymTyp == Sym_NewLine)
            NySymX();
        if (ErKommentar())
            NySymX();
        if (IsSpec(ts_semikolon))
            NySymX();
        if (FsymTyp == sym_eof)
            break;
        std::unique_ptr<tStatement> stm;
        if (FsymTyp == sym_Ident) {
            if (!ParseIdentStm(stm))
                return Afvist(KLE_syntax);
            AppendStm(kaede, sidste, std::move(stm));
        } else if (FsymTyp == Sym_Keyw) {
            bool gemt = false;
            bool slut = false;
            if (!ParseKeywStm(tKeyw_Nr(FsymParam.ParInt), stm, gemt, slut))
                return Afvist(KLE_syntax);
            AppendStm(kaede, sidste, std::move(stm));
            if (slut)
                break;
        } else {
            return Afvist(KLE_syntax);
        }
    }
    astm = std::move(kaede);
    return true;
}

bool top_Klokke::ParseEnkeltStm(std::unique_ptr<tStatement>& stm)
{
    tDybde dybde(FBlokDybde);
    stm.reset();
    if (dybde.ForDyb(MaxBlokDybde)) {
        ParserFejl(KLE_syntax);
        return false;
    }
    if (FsymTyp == sym_Ident)
        return ParseIdentStm(stm);
    if (FsymTyp != Sym_Keyw)
        return false;
    const Word kw = FsymParam.ParInt;
    switch (kw) {
    case kw_if:
        return ParseIf(stm);
    case kw_for:
        return ParseFor(stm);
    case kw_case:
        return ParseCase(stm);
    case kw_while:
        return ParseWhile(stm);
    case kw_pause:
        return ParsePause(stm);
    case kw_repeat:
        return ParseRepeat(stm);
    case kw_return:
        return ParseReturn(stm);
    case kw_showvalue:
        return ParseShowvalue(stm);
    case kw_updaterate:
        return ParseUpdaterate(stm);
    case kw_stop:
        stm = std::make_unique<tStop>(FSymLnr);
        NySymX();
        return true;
    case kw_singlevalue:
        return ParseSinglevalue(stm);
    case kw_integratemethod:
        return false;
    default:
        if (ErTegneKeyw(kw))
            return ParseDraw(tKeyw_Nr(kw), stm);
        if (ErDaqKeyw(kw))
            return false;
        ParserFejl(KLE_syntax);
        return false;
    }
}

// ---- Cutting out an expression ----

// A recognizer that follows the expression grammar only as far as needed to find where the
// expression ends. Each level reads in normal or superscript mode (the exponent written in
// superscript digits): a token of the other mode ends a level where an operator could follow and
// fails it where an operand must follow. Line ends and comments are stepped over after an
// operator, "(", "[", ",", the derivative mark, a function name and the keywords pi, runtime,
// when and integrate, and after a complete operand, where the expression then goes on only when
// the next line begins with an operator; an implicit product never goes on across them. Whatever
// is stepped over is left out of the text.
class top_Klokke::tUdtrykKlipper {
public:
    explicit tUdtrykKlipper(top_Klokke& k) : K(k), mStart(k.FSymPtr) {}

    bool Klip(QString& MR)
    {
        const bool ok = Udtryk(false);
        MR = mTekst + K.FSymMr.mid(mStart - 1, K.FSymPtr - mStart);
        return ok;
    }

private:
    tSymtyp T() const { return K.FsymTyp; }
    bool Hoej() const { return K.FsymParam.isHigh; }
    bool Spec(tSpec_nr n, bool high) const { return K.IsSpec(n) && Hoej() == high; }
    bool Keyw(tKeyw_Nr n, bool high) const { return K.IsKeyw(n) && Hoej() == high; }
    bool Fortegn() const { return K.IsSpec(ts_plus) || K.IsSpec(ts_minus); }
    bool AddOp(bool high) const { return Spec(ts_plus, high) || Spec(ts_minus, high) || Spec(ts_or, high) || Keyw(kw_or, high); }
    bool MulOp(bool high) const { return Spec(ts_mult, high) || Spec(ts_div, high) || Spec(ts_and, high) || Keyw(kw_and, high); }
    bool Relation(bool high) const { return T() == Sym_Relation && Hoej() == high; }
    bool ListeSep() const { return T() == sym_ListSep; }
    bool Citat() const
    {
        return K.IsSpec(ts_mrk) || (T() == sym_ukendt && K.SymTekst() == QLatin1String("\""));
    }

    // The next token on the same line.
    void Naeste()
    {
        K.Nysym();
        mSprang = false;
    }
    // Line ends and comments at the current token are stepped over; the text before them is
    // kept.
    void SpringOver()
    {
        if (!K.ErLinjeSlut())
            return;
        mTekst += K.FSymMr.mid(mStart - 1, K.FSymPtr - mStart);
        K.NySymX();
        mStart = K.FSymPtr;
        mSprang = true;
    }
    bool Forvent(tSpec_nr n, bool high)
    {
        if (!Spec(n, high))
            return false;
        Naeste();
        return true;
    }

    bool Udtryk(bool high)
    {
        tDybde d(mDybde);
        if (d.ForDyb(MaxUdtrykDybde) || !Simpelt(high))
            return false;
        if (Relation(high)) {
            Naeste();
            SpringOver();
            return Simpelt(high);
        }
        return true;
    }

    bool Simpelt(bool high)
    {
        if (Fortegn()) {
            if (Hoej() != high)
                return false;
            Naeste();
        }
        if (!Term(high))
            return false;
        while (AddOp(high)) {
            Naeste();
            SpringOver();
            if (!Term(high))
                return false;
        }
        return true;
    }

    bool StarterImplicitProdukt(bool high) const
    {
        if (mSprang || Hoej() != high)
            return false;
        return T() == sym_func || T() == sym_Ident || K.IsKeyw(kw_pi) || K.IsSpec(ts_LP) || K.IsSpec(ts_root);
    }

    bool Term(bool high)
    {
        if (!Faktor(high))
            return false;
        for (;;) {
            if (MulOp(high)) {
                Naeste();
                SpringOver();
            } else if (!StarterImplicitProdukt(high)) {
                return true;
            }
            if (!Faktor(high))
                return false;
        }
    }

    bool Faktor(bool high)
    {
        if (Fortegn()) {
            if (Hoej() != high)
                return false;
            Naeste();
        }
        if (!Operand(high))
            return false;
        if (Spec(ts_degree, high)) {
            Naeste();
            SpringOver();
        }
        while (!mSprang) {
            if (!high && T() == sym_number && Hoej()) {
                if (!Udtryk(true))
                    return false;
            } else if (Spec(ts_power, high)) {
                Naeste();
                SpringOver();
                if (Fortegn())
                    Naeste();
                if (!Operand(high))
                    return false;
            } else {
                break;
            }
        }
        return true;
    }

    // Arguments separated by "," up to the closing ")"; antal < 0: any number of them.
    bool Argumenter(bool high, int antal)
    {
        int n = 0;
        for (;;) {
            if (Citat()) {
                K.AcceptSymTekst();
                Naeste();
            } else if (!Udtryk(high)) {
                return false;
            }
            ++n;
            if (!ListeSep())
                break;
            Naeste();
            SpringOver();
        }
        return (antal < 0 || n == antal) && Forvent(ts_RP, high);
    }

    // The arguments of a user function, skipped as text: each runs to the "," or ")" that
    // closes it at its own depth, on one line.
    bool RaaArgumenter()
    {
        int dybde = 0;
        for (;;) {
            if (Citat()) {
                K.AcceptSymTekst();
                Naeste();
                continue;
            }
            switch (T()) {
            case sym_eof:
            case Sym_NewLine:
            case Sym_Comment:
                return false;
            case sym_ListSep:
                Naeste();
                if (dybde == 0)
                    SpringOver();
                continue;
            default:
                break;
            }
            if (K.IsSpec(ts_semikolon))
                return false;
            if (K.IsSpec(ts_LP) || K.IsSpec(ts_LB)) {
                ++dybde;
            } else if (K.IsSpec(ts_RP) || K.IsSpec(ts_RB)) {
                if (dybde == 0) {
                    // The ")" that closes the call.
                    if (!K.IsSpec(ts_RP))
                        return false;
                    Naeste();
                    return true;
                }
                --dybde;
            }
            Naeste();
        }
    }

    // After a complete operand: a line end or comment is stepped over; the expression goes on
    // only with an operator (the loops above test for one).
    bool Fuldstaendig()
    {
        SpringOver();
        return true;
    }

    bool Operand(bool high)
    {
        tDybde d(mDybde);
        if (d.ForDyb(MaxUdtrykDybde))
            return false;
        if (Hoej() && !high) {
            // A root with a superscript index: ³√x.
            if (!Udtryk(true) || !K.IsSpec(ts_root))
                return false;
            Naeste();
            return Operand(false);
        }
        if (!Hoej() && high)
            return false;
        switch (T()) {
        case sym_number:
            if (!K.FsymParam.valid)
                return false;
            Naeste();
            return Fuldstaendig();
        case sym_func:
        case sym_spcfunc:
        case sym_sjlAfunc:
        case sym_sjlFunc:
            Naeste();
            SpringOver();
            if (!Forvent(ts_LP, high))
                return false;
            SpringOver();
            return Argumenter(high, -1) && Fuldstaendig();
        case Sym_Keyw:
            return Noegleord(high);
        case sym_Ident:
            Naeste();
            if (Spec(ts_LB, high)) {
                Naeste();
                SpringOver();
                return Udtryk(high) && Forvent(ts_RB, high) && Fuldstaendig();
            }
            if (Spec(ts_mrk, high)) {
                Naeste();
                SpringOver();
            }
            if (Spec(ts_LP, high)) {
                Naeste();
                SpringOver();
                if (!RaaArgumenter())
                    return false;
            }
            return Fuldstaendig();
        case Sym_Spec:
            if (K.IsSpec(ts_root)) {
                Naeste();
                return Operand(high);
            }
            if (K.IsSpec(ts_LP)) {
                Naeste();
                SpringOver();
                return Udtryk(high) && Forvent(ts_RP, high) && Fuldstaendig();
            }
            return false;
        default:
            return false;
        }
    }

    bool Noegleord(bool high)
    {
        const Word kw = K.FsymParam.ParInt;
        switch (kw) {
        case kw_pi:
        case kw_runtime:
            Naeste();
            SpringOver();
            return true;
        case kw_not:
            Naeste();
            return Operand(high);
        case kw_when:
        case kw_integrate:
            Naeste();
            SpringOver();
            if (!Forvent(ts_LP, high))
                return false;
            SpringOver();
            return Argumenter(high, kw == kw_when ? 3 : 4) && Fuldstaendig();
        default:
            return false;
        }
    }

    top_Klokke& K;
    QString mTekst;     // the text cut so far, from earlier lines
    int mStart;         // where the text of the current line starts
    bool mSprang = false;  // line ends or comments were stepped over before the current token
    int mDybde = 0;
};

bool top_Klokke::GetUdtrykOk(QString& MR)
{
    MR.clear();
    tUdtrykKlipper klipper(*this);
    return klipper.Klip(MR) && !MR.trimmed().isEmpty();
}

bool top_Klokke::ParseUdtrykExOk(std::unique_ptr<top_KLFormell>& e, QString& text)
{
    e.reset();
    const tSymSted start = SymSted();
    if (!GetUdtrykOk(text)) {
        ParserFejlVed(KLE_FejlUdtr, start);
        return false;
    }
    auto f = std::make_unique<top_KLFormell>(*this);
    Word pslut = 0;
    f->OpstilFormel(text, pslut, false);
    if (f->FFejl) {
        ParserFejlVed(KLE_FejlUdtr, start);
        return false;
    }
    e = std::move(f);
    return true;
}

bool top_Klokke::ParseUdtrykOk(std::unique_ptr<top_KLFormell>& e)
{
    QString text;
    return ParseUdtrykExOk(e, text);
}

