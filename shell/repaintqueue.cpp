#include "shell/repaintqueue.h"

#include <limits>
#include <utility>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
#include "shell/formmsg.h"

namespace {

using tKoe = QList<QPointer<QWidget>>;

// Drops the entries whose widget has gone; a freed table or graph is never served.
void DropGone(tKoe& list)
{
    list.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}

// Queues item on a list of at most QueueSize entries served by timer: a request already queued
// is ignored, an overflow shows "Programfejl" and is dropped.
void Queue(tKoe& list, QWidget* item, QTimer& timer)
{
    if (item == nullptr)
        return;
    if (!timer.isActive()) {
        list.clear();
        list.append(item);
        timer.start();
        return;
    }
    DropGone(list);
    for (const QPointer<QWidget>& p : list)
        if (p == item)
            return;
    if (list.size() < tRepaintQueue::QueueSize)
        list.append(item);
    else
        Besked(FormMsg(18));
}

Word Levende(const tKoe& list)
{
    Word n = 0;
    for (const auto& p : list)
        n += !p.isNull();
    return n;
}

bool Indeholder(const tKoe& list, const QWidget* w)
{
    for (const auto& p : list)
        if (p == w)
            return true;
    return false;
}

}  // namespace

tRepaintQueue::tRepaintQueue(tBetjening betjening)
    : FBetjening(std::move(betjening))
{
    FTimer.setInterval(50);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { TimerPaintTimer(); });
}

void tRepaintQueue::toPaintList(QWidget* aRect)
{
    Queue(FPaintList, aRect, FTimer);
}

void tRepaintQueue::toCloseList(QWidget* aFelt)
{
    Queue(FCloseList, aFelt, FTimer);
}

void tRepaintQueue::RemoveFromPaintList(QWidget* aRect)
{
    FPaintList.removeIf([aRect](const QPointer<QWidget>& p) { return p == aRect; });
}

Word tRepaintQueue::nPaintList() const
{
    return Levende(FPaintList);
}

Word tRepaintQueue::nCloseList() const
{
    return Levende(FCloseList);
}

bool tRepaintQueue::ErIPaintList(const QWidget* w) const
{
    return Indeholder(FPaintList, w);
}

bool tRepaintQueue::ErICloseList(const QWidget* f) const
{
    return Indeholder(FCloseList, f);
}

void tRepaintQueue::TomPaintList()
{
    FPaintList.clear();
}

void tRepaintQueue::Tom()
{
    FPaintList.clear();
    FCloseList.clear();
    FTimer.stop();
}

void tRepaintQueue::TimerPaintTimer()
{
    FTimer.stop();
    DropGone(FPaintList);
    DropGone(FCloseList);
    if (FPaintList.isEmpty() && FCloseList.isEmpty())
        return;
    if (IOpdatering || !AutoOpdater) {
        // The document is busy: the queues wait for the next tick.
        FTimer.start();
        if (FPaintWaiting < std::numeric_limits<Word>::max())
            ++FPaintWaiting;
        return;
    }
    FPaintWaiting = 0;
    // The queues are taken before they are served, so requests made while serving start new
    // queues instead of being lost when these are emptied.
    const tKoe paints = std::exchange(FPaintList, {});
    const tKoe closes = std::exchange(FCloseList, {});
    for (const QPointer<QWidget>& w : paints)
        if (w && FBetjening.ErSynlig(w.data()))
            w->update();
    if (closes.isEmpty())
        return;
    for (const QPointer<QWidget>& f : closes)
        if (f)  // the pane may have gone while its close was queued
            FBetjening.Luk(f.data());
    FBetjening.EfterLuk();
}
