// The main window's deferred work: the repaint and close queues with the 50 ms paint timer, the
// 10 ms one-shot timer that starts runs after the click handler has returned, and the four run
// buttons with their menu items and shortcuts.

#include <QTimer>
#include <QToolButton>

#include <limits>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
#include "editing/qe3memo.h"
#include "shell/felt.h"
#include "shell/formmsg.h"
#include "shell/mainwindow.h"

namespace {

// Drops the entries whose widget has gone; a freed table or graph is never served.
template <class T>
void DropGone(QList<QPointer<T>>& list)
{
    list.removeIf([](const QPointer<T>& p) { return p.isNull(); });
}

// Queues item on a list of at most Tform1::QueueSize entries served by the paint timer: a request
// already queued is ignored, an overflow shows "Programfejl" and is dropped.
template <class T>
void Queue(QList<QPointer<T>>& list, T* item, QTimer* timer)
{
    if (item == nullptr)
        return;
    if (!timer->isActive()) {
        list.clear();
        list.append(item);
        timer->start();
        return;
    }
    DropGone(list);
    for (const QPointer<T>& p : list)
        if (p == item)
            return;
    if (list.size() < Tform1::QueueSize)
        list.append(item);
    else
        Besked(FormMsg(18));
}

}  // namespace

void Tform1::toPaintList(QWidget* aRect)
{
    Queue(PaintList, aRect, TimerPaint);
}

void Tform1::RemoveFromPaintList(QWidget* aRect)
{
    PaintList.removeIf([aRect](const QPointer<QWidget>& p) { return p == aRect; });
}

void Tform1::toCloseList(TFelt* aFelt)
{
    Queue(CloseList, aFelt, TimerPaint);
}

Word Tform1::nPaintList() const
{
    Word n = 0;
    for (const auto& p : PaintList)
        n += !p.isNull();
    return n;
}

Word Tform1::nCloseList() const
{
    Word n = 0;
    for (const auto& p : CloseList)
        n += !p.isNull();
    return n;
}

bool Tform1::ErIPaintList(const QWidget* w) const
{
    for (const auto& p : PaintList)
        if (p == w)
            return true;
    return false;
}

bool Tform1::ErICloseList(const TFelt* f) const
{
    for (const auto& p : CloseList)
        if (p == f)
            return true;
    return false;
}

void Tform1::TimerPaintTimer()
{
    TimerPaint->stop();
    DropGone(PaintList);
    DropGone(CloseList);
    if (PaintList.isEmpty() && CloseList.isEmpty())
        return;
    if (IOpdatering || !AutoOpdater) {
        // The document is busy: the queues wait for the next tick.
        TimerPaint->start();
        if (PaintWaiting < std::numeric_limits<Word>::max())
            ++PaintWaiting;
        return;
    }
    PaintWaiting = 0;
    // The queues are taken before they are served, so requests made while serving start new
    // queues instead of being lost when these are emptied.
    const QList<QPointer<QWidget>> paints = std::exchange(PaintList, {});
    const QList<QPointer<TFelt>> closes = std::exchange(CloseList, {});
    for (const QPointer<QWidget>& w : paints) {
        TFelt* pane = RudeMedIndhold(w.data());
        if (w && pane && pane->ErSynlig())
            w->update();
    }
    if (closes.isEmpty())
        return;
    for (const QPointer<TFelt>& f : closes) {
        if (!f)
            continue;  // the pane went while its close was queued
        // A running loop keeps its program fields: a close queued before the run is refused.
        const tFeltType kind = f->FeltType();
        if ((kind == Flt_Klar || kind == Flt_Lokke) && NaegtHvisLoekkenKoerer())
            continue;
        f->LukFelt();
    }
    test_SletTab();
}

void Tform1::StartRunWait(Word aWait)
{
    FRunWait = aWait;
    TimerIdle->start();
}

void Tform1::TimerIdleTimer()
{
    TimerIdle->stop();
    const Word wait = std::exchange(FRunWait, 0);
    switch (wait) {
    case 1:
        FKlarLokke->RunReady();
        break;
    case 2:
        FKlarLokke->RunLoekke();
        break;
    case 3:
        FKlarLokke->RunReady();
        FKlarLokke->RunLoekke();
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
    if (FKlar == nullptr) {
        ToggleReady(false);
        SetStatusFejl(FormMsg(15));
        return;
    }
    if (!SpeedButtonReset->isEnabled())
        return;
    if (fromButton)
        StartRunWait(1);
    else
        FKlarLokke->RunReady();
}

void Tform1::SpeedButtonRunClick(bool fromButton)
{
    if (FKlar == nullptr) {
        SetStatusFejl(FormMsg(16));
        return;
    }
    if (FLokke == nullptr) {
        SetStatusFejl(FormMsg(17));
        return;
    }
    if (!SpeedButtonRun->isEnabled())
        return;
    if (fromButton)
        StartRunWait(2);
    else
        FKlarLokke->RunLoekke();
}

void Tform1::SpeedBRunAgainClick(bool fromButton)
{
    if (FKlar == nullptr) {
        SetStatusFejl(FormMsg(16));
        return;
    }
    if (FLokke == nullptr) {
        SetStatusFejl(FormMsg(17));
        return;
    }
    if (!SpeedBRunAgain->isEnabled())
        return;
    if (fromButton) {
        StartRunWait(3);
    } else {
        SpeedButtonResetClick(false);
        SpeedButtonRunClick(false);
    }
}

void Tform1::SpeedButtonStopClick()
{
    FKlarLokke->StopLoekken();
}

tProgramTekst* Tform1::KlarFelt() const
{
    return FKlar;
}

tProgramTekst* Tform1::LokkeFelt() const
{
    return FLokke;
}

void Tform1::ToggleStop(bool onoff)
{
    SpeedButtonStop->setEnabled(onoff);
}

void Tform1::ToggleReady(bool onOff)
{
    const bool v = onOff && FKlar != nullptr;
    SpeedButtonReset->setEnabled(v);
    SpeedBRunAgain->setEnabled(FLokke != nullptr && v);
}

void Tform1::ToggleRun(bool onOff)
{
    SpeedButtonRun->setEnabled(onOff && FKlar != nullptr && FLokke != nullptr);
}

void Tform1::TestRunReady()
{
    if (LoekkenKoerer())
        return;
    const bool klarChanged = FKlar && FKlar->FTextModified;
    const bool lokkeChanged = FLokke && FLokke->FTextModified;
    if (FKlar)
        SpeedButtonReset->setEnabled(klarChanged || lokkeChanged);
    if (FLokke) {
        if (FKlar) {
            SpeedButtonRun->setEnabled(klarChanged || lokkeChanged);
            SpeedButtonReset->setEnabled(klarChanged || lokkeChanged);
        } else {
            SpeedButtonRun->setEnabled(false);
        }
    }
    SpeedBRunAgain->setEnabled(FLokke != nullptr && SpeedButtonReset->isEnabled());
}

void Tform1::DoProcessMessages()
{
    ::DoProcessMessages();
}

void Tform1::DoProcessMessagesNu()
{
    ::DoProcessMessagesNu();
}
