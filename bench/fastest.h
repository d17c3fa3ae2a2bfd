#pragma once

// A console reporter that keeps each benchmark's real time per iteration in seconds: of a
// benchmark run several times (Repetitions), the fastest repetition, the one least disturbed by
// whatever else the machine does. Plain text, because scripts read the figure lines.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class tOpsamler : public benchmark::ConsoleReporter {
public:
    tOpsamler() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> tid;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0)
                continue;
            const double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            std::string navn = r.benchmark_name();
            navn = navn.substr(0, navn.find("/repeats:"));  // the name as registered
            const auto [it, ny] = tid.emplace(navn, t);
            if (!ny && t < it->second)
                it->second = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// How often the benchmarks whose times make a figure run: the figure takes the fastest.
inline constexpr int FigurGentagelser = 5;
