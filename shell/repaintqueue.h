#pragma once

// The repaint and close queues of the main window, served by one 50 ms timer. Tables and graphs
// ask for a repaint while a recalculation may still be running, and a pane asks to be closed from
// inside its own click handler; both wait here until the timer finds the document idle (no
// update pass running, automatic recalculation on). Each queue holds at most 10 widgets: a request
// already queued is ignored, a further one shows "Programfejl" and is dropped. A queued widget
// that is freed before the tick is never served.
//
// The queue knows nothing of panes or pages: its owner tells it which widgets show now (only
// those are repainted) and how a queued pane is closed, so that the queue runs over plain widgets.

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "engine/basetypes.h"

class tRepaintQueue {
public:
    static constexpr Word QueueSize = 10;

    // How the owner serves the queues.
    struct tBetjening {
        // The widget shows now: only then is a queued repaint done.
        std::function<bool(QWidget*)> ErSynlig;
        // Closes one queued pane.
        std::function<void(QWidget*)> Luk;
        // Follows the closes of one tick (not called on a tick that closed nothing).
        std::function<void()> EfterLuk;
    };

    explicit tRepaintQueue(tBetjening betjening);
    tRepaintQueue(const tRepaintQueue&) = delete;
    tRepaintQueue& operator=(const tRepaintQueue&) = delete;

    // Queue a widget for a repaint, a pane for closing; the first request of either starts the
    // timer.
    void toPaintList(QWidget* aRect);
    void toCloseList(QWidget* aFelt);
    // Takes a queued repaint out again (a table or graph that goes); nothing when it is not queued.
    void RemoveFromPaintList(QWidget* aRect);

    // The widgets queued and not freed since.
    Word nPaintList() const;
    Word nCloseList() const;
    bool ErIPaintList(const QWidget* w) const;
    bool ErICloseList(const QWidget* f) const;

    // Forgets every queued repaint (a page being read repaints itself).
    void TomPaintList();
    // Forgets both queues and stops the timer.
    void Tom();

    // The timer's tick: while the document is busy the queues wait for the next tick (counted in
    // PaintWaiting); otherwise the queued widgets that show are repainted and the queued panes
    // closed, in the order of request. A running loop calls it directly after a pass when
    // PaintWaiting is not 0.
    void TimerPaintTimer();

    // The ticks in a row that found the document busy; 0 once the queues were served.
    Word PaintWaiting() const { return FPaintWaiting; }
    // The paint timer: active while a queue has entries or a tick found the document busy.
    QTimer* Timer() { return &FTimer; }
    const QTimer* Timer() const { return &FTimer; }

private:
    tBetjening FBetjening;
    QTimer FTimer;
    Word FPaintWaiting = 0;
    QList<QPointer<QWidget>> FPaintList;
    QList<QPointer<QWidget>> FCloseList;
};
