#pragma once

// A console reporter for benchmarks that count items (objects, rows) with SetItemsProcessed: it
// keeps the least time per item of every case, by its name without the repetition suffix, and
// gives the ratio of two cases. A case that times two ways side by side itself reports their
// ratio as the counter "forhold"; the reporter keeps its least value over the repetitions. Plain
// text, because scripts read the figure lines.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class tPrEnhedOpsamler : public benchmark::ConsoleReporter {
public:
    tPrEnhedOpsamler() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> prEnhed;  // seconds per item
    std::map<std::string, double> forhold;  // the least "forhold" of a case

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            const std::string navn = r.run_name.function_name + "/" + r.run_name.args;
            if (const auto f = r.counters.find("forhold"); f != r.counters.end())
                Mindst(forhold, navn, f->second.value);
            const auto items = r.counters.find("items_per_second");
            if (items != r.counters.end() && items->second.value > 0)
                Mindst(prEnhed, navn, 1.0 / items->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The least counter "forhold" of a case (by its name and arguments, "BM_X/16000"); -1 when
    // it is missing.
    double MindsteForhold(const std::string& navn) const
    {
        const auto f = forhold.find(navn);
        return f == forhold.end() ? -1 : f->second;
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

private:
    static void Mindst(std::map<std::string, double>& m, const std::string& navn, double v)
    {
        const auto it = m.find(navn);
        if (it == m.end() || v < it->second)
            m[navn] = v;
    }
};
