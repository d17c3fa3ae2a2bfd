#pragma once

// Answers the next modal dialog of class D while the code under test shows it: a timer polls for
// it (the dialog's own event loop keeps the timer running) and hands it to the answer once. A
// dialog that has not come within the time given is a test failure, and the answer is not
// given, so a test never hangs waiting for a dialog that does not come.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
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
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            mTimer.stop();
            mSvaret = true;
            mSvar(d);
        } else if (mUr.elapsed() > mMaxMs) {
            mTimer.stop();
            ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " within " << mMaxMs
                          << " ms";
        }
    }

    std::function<void(D*)> mSvar;
    int mMaxMs;
    QElapsedTimer mUr;
    QTimer mTimer;
    bool mSvaret = false;
};
