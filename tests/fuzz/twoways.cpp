// Fuzz target: a program run the fast ways and the general way must leave the same. The input is
// UTF-8 text: the set-up program up to the first form feed, the loop program after it. Both run
// (Kør, at most three passes of the loop program, Stop pressed at the 32nd yield, a pause taking
// one yield) once with the fast ways on (the prepared chains, the direct values, the joint
// equations of a model, the calls the evaluator makes itself) and once with all of them off, from
// the same start; every variable, column row, status text, shown value, marked line, yield and
// the value stack must agree bit for bit. A difference is a finding, as is every crash, sanitizer
// report and leak.
//
// Both runs start from the same random sequence, the default integration method and the same
// statement count, which a run leaves for the runs after it. A program that reads the clock may
// differ between the runs by itself: such a finding must be read with that in mind.
//
// The corpus was seeded with the program texts of the program target's corpus.

#include "engine/numlib/deviates.h"
#include "support/fuzzapp.h"
#include "support/quickpause.h"
#include "support/runoutcome.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Stop is pressed at this yield: both ways yield at the same statements, so the stop ends both
// runs at the same place, and a long or endless program ends soon.
constexpr int StopSlip = 32;

// The fast ways on or off, for one run.
void SaetHurtigeVeje(bool paa)
{
    KLForberedteKaeder = paa;
    KLDirekteVaerdier = paa;
    KLSamledeLigninger = paa;
    KLDirekteKald = paa;
}

tUdfald Koer(bool hurtigt, const QByteArray& klar, const QByteArray& lokke)
{
    SaetHurtigeVeje(hurtigt);
    ProcessRandom().Seed(1);
    KLIntMethod = I_RK4;
    // The statement count that yields every 1001st statement goes on from the run before; from
    // the same count, both ways yield at the same statements.
    KLTaeller = 0;
    // A pause is one yield: the runner's host waits for a timer in real time.
    std::unique_ptr<tHurtigPause> pause;
    const auto klargoer = [&pause](tRunnerTest& t) {
        StopVedSlip(StopSlip)(t);
        // The host now is the runner, which installed itself.
        pause = std::make_unique<tHurtigPause>(KLKoerselsVaert());
        SetKLKoerselsVaert(pause.get());
    };
    tUdfald u = KoerUdfald(klar.constData(), lokke.constData(), klargoer);
    // The runner is gone: no host, as its end leaves it when it is the host.
    SetKLKoerselsVaert(nullptr);
    SaetHurtigeVeje(true);
    return u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SikrApplikation();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype ff = input.indexOf('\f');
    // Texts end at a NUL as C strings do; the runs read them so.
    const QByteArray klar = input.left(ff < 0 ? size : ff);
    const QByteArray lokke = ff < 0 ? QByteArray() : input.mid(ff + 1);

    const tUdfald hurtigt = Koer(true, klar, lokke);
    const tUdfald generelt = Koer(false, klar, lokke);
    const QStringList forskelle = Forskelle(hurtigt, generelt);
    if (!forskelle.isEmpty()) {
        std::fprintf(stderr, "the fast ways and the general way differ (fast | general):\n%s\n",
                     qPrintable(forskelle.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
