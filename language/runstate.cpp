#include "language/runstate.h"

#include "engine/expr/evaluator.h"
#include "engine/numlib/guarded.h"
#include "datamodel/datobj.h"
#include "datamodel/programexpr.h"
#include "datamodel/userfunction.h"

tStackArr* KLStak = nullptr;
tStackArr* KLLocStak = nullptr;
tKLFlag gKLFlag;
Word KLFrame = 0;
Word KLNumLocals = 0;
Integer KLFejlLinje = 0;
bool KLFejlIKlar = false;
tValiditet KLFejlKode = va_tal;
Word KLUpdateRate = 0;
tIntegrateMethods KLIntMethod = I_RK4;
Cardinal KLTaeller = 0;
bool KLIndreFejlSat = false;
bool KLDirekteVaerdier = true;
bool KLSamledeLigninger = true;
bool KLForberedteKaeder = true;
tKLKoerselsVaert* KLVaert = nullptr;

namespace {

// The run error left by a user-function body that failed, for the evaluation that called it
// (while KLIndreFejlSat is set).
struct tIndreFejl {
    tValiditet kode = va_tal;
    Integer linje = -1;
    bool iKlar = false;
};
tIndreFejl gIndre;

// The data model's view of the run state: the frame switch of a user-function call.
class tKLKoerselsMiljoe : public tKLMiljoe {
public:
    // A function body may give its value without running (see KLDirekteKald) only while the one
    // statement it counts reaches no yield (TaelStatement yields past 1000); the call counts it,
    // clears the return flag and drops an error left by an earlier body.
    tKLKoerselsMiljoe() { SetDirekteKaldTilstand(KLTaeller, 1000, ::KLReturn, KLIndreFejlSat); }
    void KLGetFrame(tStackArr*& stack, Word& frame, bool& err) override
    {
        stack = KLStak;
        frame = KLFrame;
        err = KLFejl;
    }
    void KLSetFrame(tStackArr* stack, Word frame, bool err) override { ::KLSetFrame(stack, frame, err); }
    bool KLReturn() const override { return ::KLReturn; }
    void SetKLReturn(bool on) override { ::KLReturn = on; }
    Word KLNumLocals() const override { return ::KLNumLocals; }
    tStackArr* KLLocStak() const override { return ::KLLocStak; }
};

tKLKoerselsMiljoe gMiljoe;

// The slot of local nr by the local-slot rule: its stack and index; false when there is none.
bool LokalPlads(Word nr, tStackArr*& stak, Word& i)
{
    if (nr < KLNumLocals) {
        stak = KLLocStak;
        i = nr;
    } else {
        stak = KLStak;
        const Integer p = Integer(KLFrame) + nr - KLNumLocals;
        if (p < 0 || p >= 0xFFFF)
            return false;
        i = Word(p);
    }
    return stak != nullptr;
}

}  // namespace

tKLKoerselsVaert* SetKLKoerselsVaert(tKLKoerselsVaert* vaert)
{
    tKLKoerselsVaert* forrige = KLVaert;
    KLVaert = vaert;
    return forrige;
}

void InstallerKLMiljoe()
{
    if (KLMiljoe() != &gMiljoe)
        SetKLMiljoe(&gMiljoe);
}

QString KLVaerdiTekst(tValiditet code)
{
    static const char* const tekster[] = {
        "tal",
        "tekst",
        "henvisning",
        "tomt udtryk",
        "overløb",
        "værdi uden for definitionsområde",
        "ikke defineret variabel",
        "variabel uden værdi",
        "ukendt variabel",
        "typefejl",
        "cirkeldefinition",
        "vent",
    };
    return code < std::size(tekster) ? QString::fromUtf8(tekster[code]) : QString();
}

QString KLKoerselsFejlTekst(tValiditet code)
{
    return QStringLiteral("Kørselsfejl: ") + KLVaerdiTekst(code);
}

void SetKLFejl(tValiditet code)
{
    if (KLFejl)
        return;
    KLFejl = true;
    KLFejlKode = code;
}

void NulstilKLFejl()
{
    KLFejl = false;
    KLFejlKode = va_tal;
    KLFejlLinje = -1;
    KLFejlIKlar = false;
    gIndre = tIndreFejl();
    KLIndreFejlSat = false;
}

namespace {

// The run error of an evaluation that gave the kind k (va_tal: none); true for a number.
bool UdregnetOk(tValiditet k)
{
    if (k == va_tal)
        return true;
    if (KLIndreFejlSat) {
        // A user-function body failed: its own kind and line are the error, not the status of
        // the call that failed with it.
        if (!KLFejl && KLFejlLinje < 0) {
            KLFejlLinje = gIndre.linje;
            KLFejlIKlar = gIndre.iKlar;
        }
        SetKLFejl(gIndre.kode);
        KLIndreFejlSat = false;
    } else {
        SetKLFejl(k);
    }
    return false;
}

}  // namespace

bool KLUdregnOk(top_KLFormell* e)
{
    KLIndreFejlSat = false;
    return UdregnetOk(e != nullptr ? e->KLUdregnok() : va_na);
}

bool KLVaerdiOk(top_KLFormell* e, double& v)
{
    if (!KLDirekteVaerdier) {
        if (!KLUdregnOk(e))
            return false;
        v = KLStak->Pop();
        return true;
    }
    KLIndreFejlSat = false;
    // The run state's own frame, at hand here, without asking the data model for it.
    return UdregnetOk(e != nullptr ? e->KLVaerdi(KLStak, KLFrame, v) : va_na);
}

bool KLVaerdiAfRammeOk(top_KLFormell* e, const double* ramme, double& v)
{
    KLIndreFejlSat = false;
    return UdregnetOk(e->VaerdiAfRamme(ramme, *KLStak, KLFrame, v));
}

bool KLKaldAfRammeSlut(bool ok, Word base, Integer err)
{
    tStackArr& stak = *KLStak;
    if (stak.Cnt() > base)
        stak.dummyPop(Word(stak.Cnt() - base));
    return ok || UdregnetOk(KoerselsKode(err));
}

bool KLCalcOk(Integer err)
{
    if (err == 0)
        return true;
    SetKLFejl(FejlKodeTilVali(err));
    return false;
}

void KLGivSlip()
{
    KLTaeller = 0;
    if (KLVaert != nullptr)
        KLVaert->DoProcessMessages();
}

void NulstilTaeller()
{
    KLGivSlip();
}

void KLGetFrame(tStackArr*& stack, Word& frame, bool& err)
{
    stack = KLStak;
    frame = KLFrame;
    err = KLFejl;
}

void KLSetFrame(tStackArr* stack, Word frame, bool err)
{
    KLStak = stack;
    KLFrame = frame;
    KLFejl = err;
}

double KLGetLocal(Word nr)
{
    tStackArr* stak = nullptr;
    Word i = 0;
    return LokalPlads(nr, stak, i) && i < stak->Cnt() ? stak->GetDVal(i) : 0.0;
}

bool KLSetLocal(Word nr, double v)
{
    tStackArr* stak = nullptr;
    Word i = 0;
    return LokalPlads(nr, stak, i) && i < stak->Cnt() && stak->SetDVal(i, v);
}

bool KLOperAssign(tAssign_Nr oper, double& x, double cur)
{
    double r = 0.0;
    int err = 0;
    switch (oper) {
    case ta_Add:
        err = AddOk(r, x, cur);
        break;
    case Ta_Sub:
        err = SubOk(r, cur, x);
        break;
    case ta_Mul:
        err = MulOk(r, cur, x);
        break;
    case ta_Div:
        err = DivOk(r, cur, x);
        break;
    default:
        SetKLFejl(va_na);
        return false;
    }
    if (!KLCalcOk(err))
        return false;
    x = r;
    return !KLFejl;
}

tKLKropTilstand KLKropStart()
{
    const tKLKropTilstand caller{KLFejlLinje, KLFejlKode, KLFejlIKlar};
    KLFejlLinje = -1;
    return caller;
}

void KLKropSlut(const tKLKropTilstand& caller)
{
    if (KLFejl) {
        KLIndreFejlSat = true;
        gIndre.kode = KLFejlKode;
        gIndre.linje = KLFejlLinje;
        gIndre.iKlar = KLFejlIKlar;
    }
    KLFejlLinje = caller.linje;
    KLFejlKode = caller.kode;
    KLFejlIKlar = caller.iKlar;
}
