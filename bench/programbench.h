#pragma once

// What the program benchmarks share: the main window as the runner sees it while nothing is
// drawn, the best time of a Python 3 or Lua 5.4 version of the same work (run as a subprocess
// that times its own loop); the rounds that measure the figures' parts are steady.h.

#include "steady.h"
#include "language/klokke.h"
#include "editing/qe3memo.h"
#include "shell/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

// The two program fields, buttons and status texts that go nowhere, and the main window's yields
// to the event loop (unless MedHaendelser is cleared, to see what the statements cost by
// themselves).
class tBenchVaert : public tKlokkeHost {
public:
    tQe3Memo Klar{nullptr};
    tQe3Memo Lokke{nullptr};

    tQe3Memo* KlarFelt() const override { return const_cast<tQe3Memo*>(&Klar); }
    tQe3Memo* LokkeFelt() const override { return const_cast<tQe3Memo*>(&Lokke); }
    void ToggleStop(bool) override {}
    void ToggleReady(bool) override {}
    void ToggleRun(bool) override {}
    void TestRunReady() override {}
    void SetFejlText(const QString& s) override { Sidste = s; }
    void SetFejlNr(Word) override {}
    void DoProcessMessages() override
    {
        if (MedHaendelser)
            ::DoProcessMessages();
    }
    void DoProcessMessagesNu() override
    {
        if (MedHaendelser)
            ::DoProcessMessagesNu();
    }
    Word PaintWaitingTicks() const override { return 0; }
    void ServePaintQueue() override {}

    QString Sidste;             // the latest status text, shown when a result disagrees
    bool MedHaendelser = true;  // the yields run the event loop, as in the application
};

// The number a script prints (its best time in seconds), run as "tolk FILE"; NaN when the
// interpreter cannot be run. The program goes through a file in /tmp named navn.endelse. With
// vaerdi, the script prints the result of its computation after the time, which goes there (NaN
// when it is missing).
inline double ScriptTid(const char* tolk, const char* endelse, const char* program, const char* navn,
                        double* vaerdi = nullptr)
{
    const std::string fil = std::string("/tmp/qemo_bench_") + navn + "." + endelse;
    if (FILE* f = std::fopen(fil.c_str(), "w")) {
        std::fputs(program, f);
        std::fclose(f);
    } else {
        return NAN;
    }
    FILE* p = popen((std::string(tolk) + " " + fil + " 2>/dev/null").c_str(), "r");
    if (p == nullptr)
        return NAN;
    std::string ud;  // the whole output, read again where a signal broke off a read
    char buf[256];
    while (true) {
        errno = 0;
        const std::size_t n = std::fread(buf, 1, sizeof buf, p);
        ud.append(buf, n);
        if (n == 0 && (std::feof(p) || errno != EINTR))
            break;
        std::clearerr(p);
    }
    pclose(p);
    double tid = NAN, v = NAN;
    if (std::sscanf(ud.c_str(), "%lf %lf", &tid, &v) < 1)
        tid = NAN;
    if (vaerdi != nullptr)
        *vaerdi = v;
    std::remove(fil.c_str());
    return tid;
}

// The best time of a Python 3 program; NaN when python3 cannot be run.
inline double PythonTid(const char* program, const char* navn, double* vaerdi = nullptr)
{
    return ScriptTid("python3", "py", program, navn, vaerdi);
}

// The best time of a Lua 5.4 program; NaN when lua5.4 cannot be run.
inline double LuaTid(const char* program, const char* navn, double* vaerdi = nullptr)
{
    return ScriptTid("lua5.4", "lua", program, navn, vaerdi);
}

