// The main window's deferred work: how its repaint and close queues (shell/repaintqueue.h) close
// the panes queued, the 10 ms one-shot timer that starts runs after the click handler has
// returned, and the four run buttons with their menu items and shortcuts.

#include <QTimer>
#include <QToolButton>

#include "editing/qe3memo.h"
#include "shell/felt.h"
#include "shell/formmsg.h"
#include "shell/mainwindow.h"

void Tform1::toCloseList(TFelt* aFelt)
{
    FKoeer.toCloseList(aFelt);
}

bool Tform1::ErICloseList(const TFelt* f) const
{
    return FKoeer.ErICloseList(f);
}

void Tform1::LukKoetFelt(QWidget* pane)
{
    auto* f = qobject_cast<TFelt*>(pane);  // only panes are queued for closing
    if (f == nullptr)
        return;
    // A running loop keeps its program fields: a close queued before the run is refused.
    const tFeltType kind = f->FeltType();
    // The && asks NaegtHvisLoekkenKoerer only for the two program kinds; when it answers true the
    // pane stays open.
    if ((kind == Flt_Klar || kind == Flt_Lokke) && NaegtHvisLoekkenKoerer())
        return;
    f->LukFelt();
}

// Holds one request at a time: a call with 2 while 1 still waits replaces it, and starting the
// timer again begins its interval anew. The numbers are those of the switch in TimerIdleTimer.
void Tform1::StartRunWait(Word aWait)
{
    FRunWait = aWait;
    TimerIdle->start();
}

void Tform1::TimerIdleTimer()
{
    TimerIdle->stop();
    // Taken and cleared before the work begins, so a request made while a run is under way is kept
    // and not wiped when that run returns.
    const Word wait = std::exchange(FRunWait, 0);
    switch (wait) {
    case 1:
        FDokument.FKlarLokke->RunReady();
        break;
    case 2:
        FDokument.FKlarLokke->RunLoekke();
        break;
    case 3:
        FDokument.FKlarLokke->RunReady();
        FDokument.FKlarLokke->RunLoekke();
        break;
    case 4:
        TestParamStr(QString());  // the file named on the command line, if any
        break;
    default:
        break;
    }
}

// ---- Run buttons ----

void Tform1::SpeedButtonResetClick(bool fromButton)
{
    if (FDokument.FKlar == nullptr) {
        // Disables SpeedBRunAgain along with SpeedButtonReset, as ToggleReady sets both.
        ToggleReady(false);
        SetStatusFejl(FormMsg(15));
        return;
    }
    // A call that does not come from the button must obey the button's enabled state too.
    if (!SpeedButtonReset->isEnabled())
        return;
    if (fromButton)
        StartRunWait(1);
    else
        FDokument.FKlarLokke->RunReady();
}

void Tform1::SpeedButtonRunClick(bool fromButton)
{
    if (FDokument.FKlar == nullptr) {
        SetStatusFejl(FormMsg(16));
        return;
    }
    if (FDokument.FLokke == nullptr) {
        SetStatusFejl(FormMsg(17));
        return;
    }
    if (!SpeedButtonRun->isEnabled())
        return;
    if (fromButton)
        StartRunWait(2);
    else
        FDokument.FKlarLokke->RunLoekke();
}

void Tform1::SpeedBRunAgainClick(bool fromButton)
{
    if (FDokument.FKlar == nullptr) {
        SetStatusFejl(FormMsg(16));
        return;
    }
    if (FDokument.FLokke == nullptr) {
        SetStatusFejl(FormMsg(17));
        return;
    }
    if (!SpeedBRunAgain->isEnabled())
        return;
    if (fromButton) {
        StartRunWait(3);
    } else {
        // SpeedButtonRunClick tests its own button after the reset has returned, so the loop
        // starts only if SpeedButtonRun is enabled by then.
        SpeedButtonResetClick(false);
        SpeedButtonRunClick(false);
    }
}

void Tform1::SpeedButtonStopClick()
{
    FDokument.FKlarLokke->StopLoekken();
}

tProgramTekst* Tform1::KlarFelt() const
{
    return FDokument.FKlar;
}

tProgramTekst* Tform1::LokkeFelt() const
{
    return FDokument.FLokke;
}

void Tform1::ToggleStop(bool onoff)
{
    SpeedButtonStop->setEnabled(onoff);
}

void Tform1::ToggleReady(bool onOff)
{
    // Reset needs only the set-up program, SpeedBRunAgain the loop program as well: with FKlar
    // alone, ToggleReady(true) enables the first and leaves the second disabled.
    const bool v = onOff && FDokument.FKlar != nullptr;
    SpeedButtonReset->setEnabled(v);
    SpeedBRunAgain->setEnabled(FDokument.FLokke != nullptr && v);
}

void Tform1::ToggleRun(bool onOff)
{
    SpeedButtonRun->setEnabled(onOff && FDokument.FKlar != nullptr && FDokument.FLokke != nullptr);
}

// Sets the buttons from the modified flags of the programs, and leaves them alone while the loop
// runs. With both programs present, an edit in either one enables all three buttons; with neither
// edited, all three are disabled.
void Tform1::TestRunReady()
{
    if (LoekkenKoerer())
        return;
    const tQe3Memo* klar = FDokument.FKlar;
    const tQe3Memo* lokke = FDokument.FLokke;
    const bool klarChanged = klar && klar->FTextModified;
    const bool lokkeChanged = lokke && lokke->FTextModified;
    if (klar)
        SpeedButtonReset->setEnabled(klarChanged || lokkeChanged);
    if (lokke) {
        if (klar) {
            SpeedButtonRun->setEnabled(klarChanged || lokkeChanged);
            SpeedButtonReset->setEnabled(klarChanged || lokkeChanged);
        } else {
            SpeedButtonRun->setEnabled(false);
        }
    }
    // Reads the state back from SpeedButtonReset, so this must come after the settings above.
    SpeedBRunAgain->setEnabled(lokke != nullptr && SpeedButtonReset->isEnabled());
}

void Tform1::DoProcessMessages()
{
    ::DoProcessMessages();
}

void Tform1::DoProcessMessagesNu()
{
    ::DoProcessMessagesNu();
}
