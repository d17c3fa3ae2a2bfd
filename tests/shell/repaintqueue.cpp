// The repaint and close queues over plain widgets, with no main window: a request already queued
// is ignored, an eleventh is refused with "Programfejl", a freed widget is never served, the
// queues wait while an update pass runs or recalculation is off, only the widgets that show are
// repainted, and requests made while the queues are served wait for the next tick.

#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
#include "shell/repaintqueue.h"

namespace {

// A widget that counts its paints.
class tTaeller : public QWidget {
public:
    using QWidget::QWidget;
    int Maleringer = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Maleringer; }
};

class RepaintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldBesked = SetBeskedHandler([this](const QString& s) { Beskeder << s; });
        IOpdatering = false;
        AutoOpdater = true;
    }
    void TearDown() override
    {
        IOpdatering = false;
        AutoOpdater = true;
        SetBeskedHandler(OldBesked);
    }

    // n plain widgets, children of one top-level widget that is never shown.
    std::vector<QWidget*> Widgets(int n)
    {
        std::vector<QWidget*> list;
        for (int i = 0; i < n; ++i)
            list.push_back(new QWidget(&Foraelder));
        return list;
    }

    // The queue under test: every widget shows unless Skjult holds it; the closes and the calls
    // after them are recorded.
    tRepaintQueue Koe{{
        [this](QWidget* w) { return !Skjult.contains(w); },
        [this](QWidget* f) {
            Lukket << f;
            if (VedLuk)
                VedLuk(f);
        },
        [this] { Lukket << nullptr; },
    }};
    QWidget Foraelder;
    QList<QWidget*> Skjult;
    QList<QWidget*> Lukket;  // the panes closed in order, nullptr for each call after the closes
    std::function<void(QWidget*)> VedLuk;
    QStringList Beskeder;
    BeskedHandler OldBesked;
};

}  // namespace

TEST_F(RepaintQueue, ARepeatedRequestIsQueuedOnceAndServedByTheTimer)
{
    QWidget* w = Widgets(1).front();
    Koe.toPaintList(w);
    Koe.toPaintList(w);
    EXPECT_EQ(Koe.nPaintList(), 1);
    EXPECT_TRUE(Koe.ErIPaintList(w));
    EXPECT_TRUE(Koe.Timer()->isActive());
    EXPECT_EQ(Koe.Timer()->interval(), 50);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Koe.nPaintList() == 0; }, 1000));
    EXPECT_FALSE(Koe.Timer()->isActive());
    EXPECT_EQ(Koe.PaintWaiting(), 0);
    EXPECT_TRUE(Lukket.isEmpty()) << "a tick without closes calls nothing after them";
}

TEST_F(RepaintQueue, AnEleventhRequestIsRefusedInEitherQueue)
{
    struct tTilfaelde {
        const char* Koe;
        void (tRepaintQueue::*Til)(QWidget*);
        Word (tRepaintQueue::*Antal)() const;
        bool (tRepaintQueue::*Er)(const QWidget*) const;
    };
    const tTilfaelde tilfaelde[] = {
        {"paint", &tRepaintQueue::toPaintList, &tRepaintQueue::nPaintList, &tRepaintQueue::ErIPaintList},
        {"close", &tRepaintQueue::toCloseList, &tRepaintQueue::nCloseList, &tRepaintQueue::ErICloseList},
    };
    for (const tTilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.Koe);
        Koe.Tom();
        Beskeder.clear();
        const std::vector<QWidget*> w = Widgets(11);
        for (QWidget* x : w)
            (Koe.*t.Til)(x);
        EXPECT_EQ((Koe.*t.Antal)(), 10);
        EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Programfejl")});
        EXPECT_TRUE((Koe.*t.Er)(w[9]));
        EXPECT_FALSE((Koe.*t.Er)(w[10]));
        (Koe.*t.Til)(w[0]);  // queued already: ignored, not refused
        EXPECT_EQ(Beskeder.size(), 1);
    }
}

TEST_F(RepaintQueue, ARemovedRequestMakesRoomAndAnUnqueuedOneIsIgnored)
{
    const std::vector<QWidget*> w = Widgets(11);
    for (int i = 0; i < 10; ++i)
        Koe.toPaintList(w[i]);
    Koe.RemoveFromPaintList(w[10]);  // not queued: nothing happens
    EXPECT_EQ(Koe.nPaintList(), 10);
    Koe.RemoveFromPaintList(w[3]);
    EXPECT_EQ(Koe.nPaintList(), 9);
    EXPECT_FALSE(Koe.ErIPaintList(w[3]));
    Koe.toPaintList(w[10]);
    EXPECT_EQ(Koe.nPaintList(), 10);
    EXPECT_TRUE(Beskeder.isEmpty());
}

TEST_F(RepaintQueue, AFreedWidgetIsNeverServed)
{
    std::vector<QWidget*> w = Widgets(2);
    Koe.toPaintList(w[0]);
    Koe.toCloseList(w[1]);
    delete w[0];
    delete w[1];
    EXPECT_EQ(Koe.nPaintList(), 0);
    EXPECT_EQ(Koe.nCloseList(), 0);
    Koe.TimerPaintTimer();
    EXPECT_FALSE(Koe.Timer()->isActive());
    EXPECT_TRUE(Lukket.isEmpty());
}

TEST_F(RepaintQueue, QueuesWaitWhileTheDocumentIsBusy)
{
    const std::vector<QWidget*> w = Widgets(2);
    IOpdatering = true;
    Koe.toPaintList(w[0]);
    Koe.toCloseList(w[1]);
    Koe.TimerPaintTimer();
    Koe.TimerPaintTimer();
    EXPECT_EQ(Koe.PaintWaiting(), 2);
    EXPECT_TRUE(Koe.Timer()->isActive());
    EXPECT_EQ(Koe.nPaintList(), 1);
    EXPECT_TRUE(Lukket.isEmpty());

    IOpdatering = false;
    AutoOpdater = false;  // recalculation off holds the queues as well
    Koe.TimerPaintTimer();
    EXPECT_EQ(Koe.PaintWaiting(), 3);
    AutoOpdater = true;

    // The first tick after the pass serves both queues: the close, then the call after it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Lukket.isEmpty(); }, 1000));
    EXPECT_EQ(Lukket, (QList<QWidget*>{w[1], nullptr}));
    EXPECT_EQ(Koe.PaintWaiting(), 0);
    EXPECT_EQ(Koe.nPaintList(), 0);
    EXPECT_FALSE(Koe.Timer()->isActive());
}

TEST_F(RepaintQueue, OnlyTheWidgetsThatShowAreRepainted)
{
    QWidget vindue;
    vindue.resize(200, 100);
    auto* vist = new tTaeller(&vindue);
    auto* skjult = new tTaeller(&vindue);
    vist->setGeometry(0, 0, 100, 100);
    skjult->setGeometry(100, 0, 100, 100);
    vindue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindue));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vist->Maleringer > 0 && skjult->Maleringer > 0; }, 1000));
    vist->Maleringer = 0;
    skjult->Maleringer = 0;

    Skjult << skjult;
    Koe.toPaintList(skjult);
    Koe.toPaintList(vist);
    Koe.TimerPaintTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vist->Maleringer > 0; }, 1000));
    EXPECT_EQ(skjult->Maleringer, 0);
}

TEST_F(RepaintQueue, ClosesAreServedInOrderAndWhatTheyQueueWaitsForTheNextTick)
{
    const std::vector<QWidget*> w = Widgets(3);
    // Closing the first pane asks for a repaint of the third widget and the close of the second
    // again: both start new queues for the next tick.
    VedLuk = [&](QWidget* f) {
        if (f != w[0])
            return;
        Koe.toPaintList(w[2]);
        Koe.toCloseList(w[1]);
    };
    Koe.toCloseList(w[0]);
    Koe.toCloseList(w[1]);
    Koe.TimerPaintTimer();
    EXPECT_EQ(Lukket, (QList<QWidget*>{w[0], w[1], nullptr}));
    EXPECT_TRUE(Koe.ErIPaintList(w[2]));
    EXPECT_TRUE(Koe.ErICloseList(w[1]));
    EXPECT_TRUE(Koe.Timer()->isActive());

    Koe.Tom();
    EXPECT_EQ(Koe.nPaintList(), 0);
    EXPECT_EQ(Koe.nCloseList(), 0);
    EXPECT_FALSE(Koe.Timer()->isActive());
}
