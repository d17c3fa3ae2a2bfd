#include "language/controlstmts.h"

#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/kaedekoersel.h"
#include "language/runstate.h"

namespace {

// Evaluates e and pops its number; false (the run error reported) when it fails.
bool TalAf(const std::unique_ptr<top_KLFormell>& e, double& v)
{
    return KLVaerdiOk(e, v);
}

}  // namespace

bool tIfThen::Arbejd()
{
    if (Ftest->Beregn())
        KoerUnderKaede(Fthen.get());
    return true;
}

bool tIfElse::Arbejd()
{
    if (Ftest->Beregn())
        KoerUnderKaede(Fthen.get());
    else if (!KLFejl)
        KoerUnderKaede(FElse.get());
    return true;
}

bool tWhile::Arbejd()
{
    while (!KLLoekkeSlut() && FTest->Beregn()) {
        TaelStatement();
        KoerUnderKaedeHer(FDo.get());
    }
    return true;
}

bool tRepeat::Arbejd()
{
    do {
        TaelStatement();
        if (!KLFejl)
            KoerUnderKaedeHer(FRepeat.get());
        if (FTest->Beregn())
            break;
    } while (!KLLoekkeSlut());
    return true;
}

// Inline: it runs at every pass.
[[gnu::always_inline]] inline bool tForDo::GemTaeller(double v)
{
    if (FForVar == nullptr) {
        KLSetLocal(FForLocnr, v);  // a slot that exists: the stack keeps its count
        return true;
    }
    if (FForVar->GemEnkelt(v))
        return true;
    FForVar->SetVaerdi(v);  // GemVaerdi's general store, which GemEnkelt leaves to it
    return false;
}

bool tForDo::Arbejd()
{
    double taeller = 0.0;
    double slut = 0.0;
    double step = 1.0;
    if (!TalAf(Fstart, taeller) || !TalAf(FSlut, slut) || (Fstep != nullptr && !TalAf(Fstep, step)))
        return true;
    if (step < 0) {
        std::swap(taeller, slut);
        step = -step;
    }
    if (!(step > 0))
        return true;
    tKropKoersel krop(FDo.get());
    while (taeller <= slut && !KLLoekkeSlut()) {
        TaelStatement([&krop] { krop.Aendret(); });
        if (!GemTaeller(taeller))
            krop.Aendret();
        krop.Koer();
        const double naeste = taeller + step;
        // A step too small to change the counter would never end the loop.
        if (naeste == taeller)
            break;
        taeller = naeste;
    }
    return true;
}

bool tWhen::Udfoerok(double u)
{
    for (tWhen* w = this; w != nullptr; w = static_cast<tWhen*>(w->Fnext.get())) {
        if (w->FRange == nullptr)
            return false;
        if (w->FRange->TestUdtrykok(u)) {
            KoerUnderKaede(w->FwhenStm.get());
            return true;
        }
        if (KLFejl)
            return false;
    }
    return false;
}

bool tCase::Arbejd()
{
    double u = 0.0;
    TalAf(FUdtryk, u);
    if (FWhen != nullptr && !KLFejl && !FWhen->Udfoerok(u) && FOtherWise != nullptr && !KLFejl)
        KoerUnderKaede(FOtherWise.get());
    return true;
}
