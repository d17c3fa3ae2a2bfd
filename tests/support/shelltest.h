#pragma once

// A window under test: the real main window, shown offscreen, with every modal question, message
// and file dialog answered by a recorder instead of a dialog, and every program it would start
// (a new instance, xdg-open) recorded instead of started.

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/text/besked.h"
#include "shell/desktop.h"
#include "shell/felt.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"
#include "shell/questions.h"
#include "shell/split4.h"
#include "shell/tabitem.h"

class tSvarer : public tSpoergsmaal {
public:
    bool OkSvar = true;
    tGemSvar GemSvar = tGemSvar::Fortryd;
    bool ShowSvar = true;
    QStringList Spurgt;  // every question, in order
    int GemSpurgt = 0;
    std::function<void()> VedGemSpoergsmaal;  // runs while the save question is open, if set

    bool AskOk(QWidget*, const QString& quest) override
    {
        Spurgt << quest;
        return OkSvar;
    }
    tGemSvar AskGem(QWidget*, const QString& quest) override
    {
        ++GemSpurgt;
        Spurgt << QStringLiteral("<gem>") + quest;
        if (VedGemSpoergsmaal)
            VedGemSpoergsmaal();
        return GemSvar;
    }
    bool ShowValue(QWidget*, const QString& pos, const QString& udtryk) override
    {
        Spurgt << pos + QStringLiteral("|") + udtryk;
        return ShowSvar;
    }
};

// Answers the system's open and save dialogs with the paths of Svar in turn (the empty text, a
// cancel, once they are used up) and records what each dialog was offered.
class tFilSvarer : public tFilDialoger {
public:
    struct tKald {
        bool Gem;
        QString Dir, Name, Filter;
    };
    QStringList Svar;
    QString ValgtFilter;  // the filter the save dialog reports; empty: the first one offered
    QList<tKald> Kald;

    QString VaelgAabn(QWidget*, const QString& dir, const QString& filter) override
    {
        Kald.append({false, dir, QString(), filter});
        return Svar.isEmpty() ? QString() : Svar.takeFirst();
    }
    QString VaelgGem(QWidget*, const QString& dir, const QString& name, const QString& filter,
                     QString& valgtFilter) override
    {
        Kald.append({true, dir, name, filter});
        valgtFilter = !ValgtFilter.isEmpty() ? ValgtFilter : filter.section(QStringLiteral(";;"), 0, 0);
        return Svar.isEmpty() ? QString() : Svar.takeFirst();
    }
};

// Chooses item in the insert menu of pane, with the mouse: a click on the empty pane opens the
// menu, a click on the item chooses it.
inline void ChooseInInsertMenu(Tform1* w, TFelt* pane, QAction* item)
{
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->PopupMenu1->isVisible(); }, 1000));
    ASSERT_TRUE(item->isEnabled());
    QTest::mouseClick(w->PopupMenu1, Qt::LeftButton, {},
                      w->PopupMenu1->actionGeometry(item).center());
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->PopupMenu1->isVisible(); }, 1000));
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldBesked = SetBeskedHandler([this](const QString& s) { Beskeder << s; });
        OldSpoergsmaal = SetSpoergsmaal(&Svar);
        OldFilDialoger = SetFilDialoger(&FilSvar);
        OldStart = SetProgramStart([this](const QString& program, const QStringList& args) {
            Startet << (QStringList{program} + args);
            return true;
        });
        StartVindue();
    }

    // The window as `qemo3 [FILE]` starts it, in place of the one there was: shown, and the
    // start-up tick of the idle timer, which reads the command-line file, passed.
    void StartVindue(const QString& startFil = QString())
    {
        W.reset();
        W = std::make_unique<Tform1>();
        if (!startFil.isEmpty())
            W->SetStartFile(startFil);
        W->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !W->TimerIdle->isActive(); }, 1000));
        EXPECT_TRUE(W->StartFile().isEmpty());
    }

    void TearDown() override
    {
        W.reset();
        SetProgramStart(OldStart);
        SetFilDialoger(OldFilDialoger);
        SetSpoergsmaal(OldSpoergsmaal);
        SetBeskedHandler(OldBesked);
    }

    TFelt* Pane(Word page, tFeltPos pos) const { return W->FpTabs[page]->F4Split->GetFelt(pos); }

    // Makes the window the active one, so that the focus moves as the user sees it.
    void ActivateWindow()
    {
        W->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    }

    // Makes page the active tab, as a click on its tab does.
    void ShowPage(Word page) const { W->TabControl1->setCurrentIndex(page - 1); }

    // Closes pane as the user does: its close button, "Ja", and the paint timer serving the
    // queued close.
    void ClosePane(TFelt* pane)
    {
        Svar.OkSvar = true;
        QTest::mouseClick(pane->MySpeedClose, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->Ertom(); }, 2000));
    }

    tSvarer Svar;
    tFilSvarer FilSvar;
    QList<QStringList> Startet;  // each program started: its path, then its arguments
    QStringList Beskeder;
    std::unique_ptr<Tform1> W;

private:
    BeskedHandler OldBesked;
    tSpoergsmaal* OldSpoergsmaal = nullptr;
    tFilDialoger* OldFilDialoger = nullptr;
    tProgramStart OldStart;
};
