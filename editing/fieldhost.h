#pragma once

// What every table and graph field needs of the window around it: the repaint queue and the
// document's modified mark. The table host (tables/tablehost.h) and the graph host
// (graphs/field/tgraf.h) add what their own kind needs; the main window implements both, and
// tests put small stand-ins in its place.

class QWidget;

class tFeltVaert {
public:
    virtual ~tFeltVaert() = default;

    // Queues a field for a repaint by the paint timer (a request already queued is ignored), or
    // takes it out of the queue.
    virtual void toPaintList(QWidget* aRect) = 0;
    virtual void RemoveFromPaintList(QWidget* aRect) = 0;
    // The document changed since it was last saved.
    virtual void SetGlobalModified() = 0;
};

// Takes a field out of its host's repaint queue when the field goes. A member of the field's
// class, it does so after the field's own destructor has run, whatever that queued meanwhile;
// the host is looked up then, since it may have gone before the field.
class tPaintListeAfmelder {
public:
    using tVaertOpslag = tFeltVaert* (*)();

    tPaintListeAfmelder(QWidget* felt, tVaertOpslag vaert)
        : FFelt(felt)
        , FVaert(vaert)
    {
    }
    ~tPaintListeAfmelder()
    {
        if (tFeltVaert* v = FVaert())
            v->RemoveFromPaintList(FFelt);
    }
    tPaintListeAfmelder(const tPaintListeAfmelder&) = delete;
    tPaintListeAfmelder& operator=(const tPaintListeAfmelder&) = delete;

private:
    QWidget* FFelt;
    tVaertOpslag FVaert;
};
