#pragma once

// A console reporter for benchmarks that count items (objects, rows) with SetItemsProcessed: it
// keeps the least time per item of every case, by its name without the repetition suffix, and
// gives the ratio of two cases. Plain text, because scripts read the figure lines.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class tPrEnhedOpsamler : public benchmark::ConsoleReporter {
public:
    tPrEnhedOpsamler() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> prEnhed;  // seconds per item

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            const auto items = r.counters.find("items_per_second");
            if (items == r.counters.end() || items->second.value <= 0)
                continue;
            const double t = 1.0 / items->second.value;
            const std::string navn = r.run_name.function_name + "/" + r.run_name.args;
            const auto it = prEnhed.find(navn);
            if (it == prEnhed.end() || t < it->second)
                prEnhed[navn] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per item of case stor over that of case lille; -1 when either is missing.
    double Forhold(const std::string& stor, const std::string& lille) const
    {
        const auto s = prEnhed.find(stor);
        const auto l = prEnhed.find(lille);
        if (s == prEnhed.end() || l == prEnhed.end() || l->second <= 0)
            return -1;
        return s->second / l->second;
    }
    // The same for one case at two sizes.
    double Forhold(const std::string& navn, int stor, int lille) const
    {
        return Forhold(navn + "/" + std::to_string(stor), navn + "/" + std::to_string(lille));
    }
};
