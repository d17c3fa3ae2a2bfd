#include "datamodel/userfunction.h"

#include "engine/expr/evaluator.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programexpr.h"

#include <algorithm>

namespace {

tKLMiljoe* gMiljoe = nullptr;
// The effects of a call of gMiljoe made without CallFunc (its DirekteKaldRegnskab); nil while none
// is installed. The evaluator reads it beside a published form of IndreKrop.
const tIndreKaldRegnskab*& gRegnskab = gIndreKaldTilstand.regnskab;

// Calls of user functions now running, one inside the other.
int& gKaldDybde = gIndreKaldTilstand.dybde;

class tKaldNiveau {
public:
    tKaldNiveau() { ++gKaldDybde; }
    ~tKaldNiveau() { --gKaldDybde; }
    tKaldNiveau(const tKaldNiveau&) = delete;
    tKaldNiveau& operator=(const tKaldNiveau&) = delete;
};

// Drops values until the stack holds cnt of them.
void DropTil(tStackArr& stak, Word cnt)
{
    if (stak.Cnt() > cnt)
        stak.dummyPop(Word(stak.Cnt() - cnt));
}

// The frame of one call: the locals pushed above the arguments, the column locals made for it,
// and the caller's run state, restored when the call ends.
class tKaldRamme {
public:
    tKaldRamme(tKLMiljoe& miljoe, tStackArr& stak) : mMiljoe(miljoe), mStak(stak), mCnt0(stak.Cnt())
    {
        mMiljoe.KLGetFrame(mGemtStak, mGemtFrame, mGemtFejl);
    }
    ~tKaldRamme()
    {
        for (Top_LoekkSjl* s : mSoejler)
            SletDataObjekt(s);
    }
    tKaldRamme(const tKaldRamme&) = delete;
    tKaldRamme& operator=(const tKaldRamme&) = delete;

    // One slot per local: a new program column for a column local, 0 for the others. False
    // when the stack is full.
    bool PushLokale(const QString& typer)
    {
        for (const QChar c : typer) {
            double v = 0.0;
            if (c == QLatin1Char('s')) {
                auto* s = new Top_LoekkSjl;
                mSoejler.push_back(s);
                v = ObjektTilTal(s);
            }
            if (!mStak.Push(v))
                return false;
        }
        return true;
    }
    // Runs the body in the frame that starts at base, with clear run-error and return flags.
    // Afterwards fejl tells whether the body ended in a run error, retur whether a return
    // statement ran.
    void Koer(tKLKrop& krop, Word base, bool& fejl, bool& retur)
    {
        mMiljoe.SetKLReturn(false);
        mMiljoe.KLSetFrame(&mStak, base, false);
        {
            tKaldNiveau niveau;
            krop.Udfoer();
        }
        tStackArr* stak = nullptr;
        Word frame = 0;
        mMiljoe.KLGetFrame(stak, frame, fejl);
        retur = mMiljoe.KLReturn();
        mMiljoe.SetKLReturn(false);
        mMiljoe.KLSetFrame(mGemtStak, mGemtFrame, mGemtFejl);
    }
    // The caller's stack as it came in.
    void Annuller() { DropTil(mStak, mCnt0); }

private:
    tKLMiljoe& mMiljoe;
    tStackArr& mStak;
    Word mCnt0;
    tStackArr* mGemtStak = nullptr;
    Word mGemtFrame = 0;
    bool mGemtFejl = false;
    std::vector<Top_LoekkSjl*> mSoejler;
};

}  // namespace

top_KLFormell* tKLKrop::DirekteUdtryk() const
{
    return nullptr;
}

tKLMiljoe* SetKLMiljoe(tKLMiljoe* miljoe)
{
    tKLMiljoe* forrige = gMiljoe;
    gMiljoe = miljoe;
    gRegnskab = miljoe != nullptr ? &miljoe->DirekteKaldRegnskab() : nullptr;
    return forrige;
}

tKLMiljoe* KLMiljoe()
{
    return gMiljoe;
}

int KaldDybde()
{
    return gKaldDybde;
}

// ============================== top_Funkk ==============================

top_Funkk::top_Funkk()
{
    FSlags = funkk;
}

top_Funkk::~top_Funkk()
{
    // Deleted without its first phase: no object the body read may keep an edge to it.
    delete FStatement;
    SlipKilder();
}

void top_Funkk::FoerSlet()
{
    delete FStatement;
    FStatement = nullptr;
    FDirekteUdtryk = nullptr;
    FIndreKrop = nullptr;
    mIndreKaldForm = nullptr;
    SlipKilder();
    Sletnavn();
    // An unnamed function's callers are set up again all the same.
    if (BoernLen() > 0)
        GenopstilBoern();
    top_datt::FoerSlet();
}

void top_Funkk::SetStatement(tKLKrop* astm)
{
    if (FStatement != astm)
        delete FStatement;
    FStatement = astm;
    FDirekteUdtryk = astm != nullptr ? astm->DirekteUdtryk() : nullptr;
    FIndreKrop = nullptr;
    mIndreKaldForm = nullptr;
    GenopstilBoern();
}

bool top_Funkk::TilfoejKilde(top_datt* aKilde, topdatType opmet, Word nr)
{
    if (aKilde == nullptr)
        return false;
    Word pos;
    if (!aKilde->TestOrAddChild(this, opmet, nr, pos))
        return false;
    const bool kendt = std::any_of(FKilder.begin(), FKilder.end(),
                                   [&](const tVarRef& k) { return KantLig(aKilde, opmet, nr, &k); });
    if (!kendt)
        FKilder.emplace_back(aKilde, opmet, nr);
    return true;
}

void top_Funkk::SlipKilder()
{
    std::vector<tVarRef> kilder;
    kilder.swap(FKilder);
    for (const tVarRef& k : kilder)
        while (k.Fvar->FBoern != nullptr && k.Fvar->FBoern->SidsteAf(this) >= 0)
            k.Fvar->RemoveaChild(this);
}

void top_Funkk::Genopstil()
{
    Word pos;
    for (const tVarRef& k : FKilder)
        k.Fvar->TestOrAddChild(this, k.Fopdatmetode, k.Fnr, pos);
}

void top_Funkk::FjernForaelder(const top_datt* par)
{
    std::erase_if(FKilder, [par](const tVarRef& k) { return k.Fvar == par; });
}

double top_Funkk::GetVaerdi(Word)
{
    return ObjektTilTal(this);
}

void top_Funkk::Ugyldiggoer(Word nr)
{
    if (!Fvalpk.IsGyldig() || Fvalpk.IsOpdat())
        return;
    Fvalpk.SetOpdat(true);
    UgyldiggoerBoern(nr);
    Fvalpk.SetGyldig(false);
    Fvalpk.SetFaerdig(false);
    Fvalpk.SetOpdat(false);
}

void top_Funkk::Goerfaerdig(Word nr)
{
    if (Fvalpk.IsFaerfig() || Fvalpk.IsOpdat())
        return;
    Fvalpk.SetOpdat(true);
    Goergyldig(nr);
    GoerfaerdigBoern(nr);
    Fvalpk.SetFaerdig(true);
    Fvalpk.SetOpdat(false);
}

tValiditet top_Funkk::Goergyldig(Word)
{
    // No parents: nothing can be missing, circular or waiting.
    Fvalpk.SetVali(va_tal);
    Fvalpk.SetGyldig(true);
    return va_tal;
}

Integer top_Funkk::DanParamKode() const
{
    Integer m = 0;
    const int typede = std::min<int>({FnumParams, int(FPartypes.size()), 15});
    for (int i = 0; i < typede; ++i)
        if (FPartypes[i] != QLatin1Char('u'))
            m |= Integer(1) << i;
    return Integer(FnumParams) + m * 65536;
}

void top_Funkk::CallFunc(tStackArr& CallStak, Integer& Err)
{
    tKLMiljoe* miljoe = KLMiljoe();
    if (FStatement == nullptr || miljoe == nullptr || FnumParams > CallStak.Cnt()) {
        Err = StatusIntetResultat;
        return;
    }
    if (gKaldDybde >= MaxUdregnDybde) {
        Err = StatusForDybt;
        return;
    }
    const Word base = Word(CallStak.Cnt() - FnumParams);
    tKaldRamme ramme(*miljoe, CallStak);
    if (!ramme.PushLokale(FLocTypes)) {
        ramme.Annuller();
        Err = StatusStakFuld;
        return;
    }
    const Word cntKrop = CallStak.Cnt();
    bool fejl = false;
    bool retur = false;
    ramme.Koer(*FStatement, base, fejl, retur);
    // A function's result is what its return statement left above the locals; a body that
    // ended without one has no result (never a value of the frame taken for one). A
    // procedure has none to give: its result is 0.
    double resultat = 0.0;
    bool harResultat = !FIsFunk;
    if (FIsFunk && retur && CallStak.Cnt() > cntKrop) {
        resultat = CallStak.Pop();
        harResultat = true;
    }
    if (fejl || !harResultat) {
        ramme.Annuller();
        Err = fejl ? 1 : StatusIntetResultat;
        return;
    }
    DropTil(CallStak, base);
    CallStak.Push(resultat);
    Err = 0;
}

bool top_Funkk::DirekteKaldTilladt(int fra, int til) const
{
    const int n = FnumParams;
    return FDirekteUdtryk != nullptr && KLDirekteKald && FIsFunk && FLocTypes.isEmpty() && n >= fra && n <= til &&
           gMiljoe != nullptr && gKaldDybde < MaxUdregnDybde && gMiljoe->DirekteKaldMuligt();
}

int top_Funkk::KaldDirekte(const double* top, int fra, int til, double& v)
{
    if (!DirekteKaldTilladt(fra, til))
        return -1;
    const int n = FnumParams;
    const double* args = top - n;
    // A body of the parameters alone runs on the arguments as they lie.
    if (const tCodeArr* kode = FDirekteUdtryk->KunParametreKode(FnumParams)) [[likely]] {
        if (Integer err = 0; !UdregnRammeOk(*kode, args, v, err))
            return -1;
    } else if (!FDirekteUdtryk->VaerdiAfParametreOk(args, FnumParams, v)) {
        return -1;
    }
    gMiljoe->DirekteKaldUdfoert();
    return n;
}

const tCodeArr* top_Funkk::IndreKrop(int fra, int til, int& n, const tIndreKaldRegnskab*& regnskab)
{
    // Only a body of the parameters alone: one that reads program variables has its frame made
    // by KaldDirekte, whose first call also works out whether the body is one (the kind, the
    // locals and the body are settled once the body is stored).
    if (FIndreKrop == nullptr) [[unlikely]] {
        if (FDirekteUdtryk == nullptr || !FIsFunk || !FLocTypes.isEmpty())
            return nullptr;
        FIndreKrop = FDirekteUdtryk->KunParametreKode(FnumParams);
        if (FIndreKrop == nullptr)
            return nullptr;
    }
    // What else KaldDirekte asks (DirekteKaldTilladt).
    n = FnumParams;
    if (!KLDirekteKald || n < fra || n > til || gKaldDybde >= MaxUdregnDybde || gMiljoe == nullptr ||
        !gMiljoe->DirekteKaldMuligt())
        return nullptr;
    regnskab = &gMiljoe->DirekteKaldRegnskab();
    if (mIndreKaldForm == nullptr) {
        // The answer holds whenever these conditions hold again (tIndreKaldForm).
        FIndreForm = {FIndreKrop, n};
        mIndreKaldForm = &FIndreForm;
    }
    return FIndreKrop;
}
