/*
 * Runs the simple statements. Each Arbejd that has an expression evaluates it with KLUdregnOk,
 * which leaves a number on KLStak only on success, and then acts on the host, the update rate or
 * the stop and return flags. Arbejd returns true even after a failed evaluation, because the error
 * is carried by KLFejl.
 */
#include "language/simplestmts.h"

#include "engine/numlib/guarded.h"
#include "engine/text/numbertext.h"
#include "engine/text/textwithnumber.h"
#include "datamodel/programexpr.h"
#include "language/runstate.h"

#include <algorithm>
#include <cmath>

namespace {

// The number format of shown values: 12 significant digits, 12 decimals, automatic exponent,
// trailing zeros dropped.
constexpr Word VisVaerdiFormat = 0x0C8C;
constexpr double PauseMaxSekunder = 3600;

}  // namespace

Int64 tPause::PauseMs(double x)
{
    // Capped before scaling, so the conversion to Int64 cannot overflow: 5000 s gives 3600000 ms.
    const double ms = std::nearbyint(std::min(x, PauseMaxSekunder) * 1000);
    // Every negative pause lasts the one tick of the shortest pause.
    return ms > 0 ? Int64(ms) : 0;
}

bool tPause::Arbejd()
{
    if (KLUdregnOk(FUdtryk)) {
        const double x = KLStak->Pop();
        if (tKLKoerselsVaert* vaert = KLKoerselsVaert())
            vaert->Pause(PauseMs(x));
    }
    return true;
}

bool tStop::Arbejd()
{
    KLStop = true;
    return true;
}

bool tUpdaterate::Arbejd()
{
    if (KLUdregnOk(FUdtryk)) {
        // Saved because TilWord may set the calculation error.
        const Integer gemt = GetCalcErr();
        KLUpdateRate = TilWord(KLStak->Pop());
        // A rate that does not fit a word is 0, with no run error.
        SetCalcErr(gemt);
    }
    return true;
}

QString tShowvalue::Overskrift() const
{
    const tKLKoerselsVaert* vaert = KLKoerselsVaert();
    const Word gennemloeb = vaert != nullptr ? vaert->LoekkNr() : 0;
    const QString start = gennemloeb != 0 ? TekstMedTal(QStringLiteral("Løkke gennemløb nr "), gennemloeb)
                                          : QStringLiteral("Klar ");
    return start + TekstMedTal(QStringLiteral(" linje "), FLinjeNr);
}

bool tShowvalue::Arbejd()
{
    QString tekst;
    if (KLUdregnOk(FUdtryk))
        tekst = Fstr + QStringLiteral(" = ") + TalTilTekst(VisVaerdiFormat, 20, KLStak->Pop());
    else
        tekst = Fstr + QStringLiteral(" Fejl i udtrykket");
    tKLKoerselsVaert* vaert = KLKoerselsVaert();
    if (vaert != nullptr && !vaert->ShowValueOK(Overskrift(), tekst))
        KLStop = true;
    return true;
}

// The popped value keeps the stack level; for a procedure it is the 0.0 from tretProc.
bool tProcCall::Arbejd()
{
    if (KLUdregnOk(FProcCall))
        KLStak->Pop();
    return true;
}

// The number stays on KLStak as the result of the call. The return flag is set even when the
// evaluation fails.
bool treturn::Arbejd()
{
    if (Freturn != nullptr)
        KLUdregnOk(Freturn);
    KLReturn = true;
    return true;
}

bool tretProc::Arbejd()
{
    KLStak->Push(0.0);
    return true;
}
