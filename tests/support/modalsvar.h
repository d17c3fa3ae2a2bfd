#pragma once

// Answers the next modal dialog of class D while the code under test shows it: a timer polls for
// it (the dialog's own event loop keeps the timer running) and hands it to the answer once.
// Create it before the call that opens the dialog; Svaret() tells afterwards whether it came.
//
// A test never hangs on a modal dialog: a dialog of class D that has not come within the time
// given is a test failure, and from then on any modal dialog that shows is a failure and is
// closed; so is a dialog that the answer leaves open (an assertion inside it that returned
// early, say) for longer than that time.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

template <class D>
class tModalSvar {
public:
    explicit tModalSvar(std::function<void(D*)> svar, int maxMs = 5000)
        : mSvar(std::move(svar)), mMaxMs(maxMs)
    {
        mUr.start();
        mTimer.setInterval(5);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Se(); });
        mTimer.start();
    }
    ~tModalSvar() { mTimer.stop(); }
    tModalSvar(const tModalSvar&) = delete;
    tModalSvar& operator=(const tModalSvar&) = delete;

    // The dialog came and was answered.
    bool Svaret() const { return mSvaret; }

private:
    void Se()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!mSvaret) {
            if (auto* d = qobject_cast<D*>(modal)) {
                mSvaret = true;
                mUr.restart();
                mSvar(d);
                return;
            }
            if (mUr.elapsed() <= mMaxMs)
                return;
            if (!mUdeblev) {
                mUdeblev = true;
                ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " within " << mMaxMs
                              << " ms";
            }
        }
        if (modal == nullptr) {
            mUr.restart();
            return;
        }
        if (mUr.elapsed() <= mMaxMs && !mUdeblev)
            return;
        ADD_FAILURE() << "closed a modal " << modal->metaObject()->className() << " left open";
        Luk(modal);
        mUr.restart();
    }

    static void Luk(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    std::function<void(D*)> mSvar;
    int mMaxMs;
    QElapsedTimer mUr;
    QTimer mTimer;
    bool mSvaret = false;
    bool mUdeblev = false;  // the dialog did not come in time
};
