// Benchmark of parsing a program: a set-up program that fills a program column from a list of
// 16 000 digits, S := 0,7,4,1,8,..., run through Klargør as the main window runs it, once with
// the text changed (it is parsed again, every element's formula compiled) and once unchanged
// (only run), the two timed one after the other in rounds between runs of a yardstick
// (steady.h). Prints the time of each per element and
//     figure parse.column_list_us_per_element T   (the parse alone: the difference of the two,
//                                                  microseconds per element)

#include "datamodel/programcolumn.h"
#include "language/klokke.h"

#include "bench/programbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int Elementer = 16000;

// The digit of element i.
int Ciffer(int i)
{
    return i * 7 % 10;
}

// One line of single digits (a line holds at most 65 535 characters).
QString ListeProgram()
{
    QString s = QStringLiteral("S := 0");
    for (int i = 1; i < Elementer; ++i)
        s += QLatin1Char(',') + QString::number(Ciffer(i));
    return s;
}

struct tSystem {
    tBenchVaert vaert;
    std::unique_ptr<top_Klokke> runner;

    tSystem()
    {
        runner = std::make_unique<top_Klokke>(&vaert, nullptr);
        vaert.Klar.setPlainText(ListeProgram());
    }
    // Klargør, parsing first when parse is set; false unless S holds every element.
    bool Klargoer(bool parse)
    {
        vaert.Klar.FTextModified = parse;
        runner->RunReady();
        Top_LoekkSjl* s = runner->FindKLSjl(QStringLiteral("S"));
        return runner->Ready() && s != nullptr && s->SidsteNr() == Elementer - 1 &&
               s->GetVaerdi(Word(Elementer - 1)) == Ciffer(Elementer - 1);
    }
};

tSystem* gSystem = nullptr;

// Klargør with the text changed (argument 1) or unchanged (0), timed per element.
void BM_Klargoer(benchmark::State& state)
{
    const bool parse = state.range(0) != 0;
    for (auto _ : state) {
        if (!gSystem->Klargoer(parse)) {
            state.SkipWithError("the column does not hold the list");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Elementer);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The heap the parsed program and its column hold, per element.
    const std::size_t foer = mallinfo2().uordblks;
    auto system = std::make_unique<tSystem>();
    if (!system->Klargoer(true)) {
        std::fprintf(stderr, "the column does not hold the list (%s)\n", qPrintable(system->vaert.Sidste));
        return 1;
    }
    const double bytes = double(mallinfo2().uordblks - foer) / Elementer;
    gSystem = system.get();

    benchmark::RegisterBenchmark("BM_Klargoer", BM_Klargoer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    steady::tStabil stabil;
    bool ok = true;
    const auto klargoer = [&system, &ok](bool parse) {
        return [&system, &ok, parse] { ok = system->Klargoer(parse) && ok; };
    };
    const int dParse = stabil.Del("parse/changed", klargoer(true));
    const int dUden = stabil.Del("parse/unchanged", klargoer(false));
    stabil.Runder(steady::FigurRunder);
    gSystem = nullptr;
    if (!ok) {
        std::fprintf(stderr, "the column does not hold the list (%s)\n", qPrintable(system->vaert.Sidste));
        return 1;
    }

    const double medParse = stabil.Bedst(dParse) / Elementer;
    const double uden = stabil.Bedst(dUden) / Elementer;
    std::printf("column list of %d: Klargør parsing %.3f us per element, unchanged %.3f us; %.0f bytes held per "
                "element\n",
                Elementer, medParse * 1e6, uden * 1e6, bytes);
    if (medParse > 0 && uden > 0)
        std::printf("figure parse.column_list_us_per_element %.3f\n", (medParse - uden) * 1e6);
    return 0;
}
