#pragma once

// A pause that takes no time, for the fuzz targets that run whole programs.

#include "language/runstate.h"

// The running statements' host: the runner's, except that a pause is one yield rather than a
// wait of its length; like the runner's, it does not wait while a stop is pending.
class tHurtigPause : public tKLKoerselsVaert {
public:
    explicit tHurtigPause(tKLKoerselsVaert* runner) : mRunner(runner) {}
    void DoProcessMessages() override { mRunner->DoProcessMessages(); }
    void Pause(Int64) override
    {
        if (!KLStop)
            mRunner->DoProcessMessages();
    }
    bool ShowValueOK(const QString& pos, const QString& udtryk) override
    {
        return mRunner->ShowValueOK(pos, udtryk);
    }
    Word LoekkNr() const override { return mRunner->LoekkNr(); }

private:
    tKLKoerselsVaert* mRunner;
};
