#include "surface/Scanp.h"

#include <benchmark/benchmark.h>

using VYK::Scanp;

// Every group of every surface report is offered one pattern after another until one fits, so
// both a match and a quick refusal are on the hot path.
namespace {

int n1, n2, n3;
char word[Scanp::FIELD_SIZE];

struct Group {
    char const* text;
    int (*scan)(Scanp&);
};

Group const groups[] = {
    {"251853Z ", [](Scanp& s) { return s.scan("%2d%2d%2d%*(Z|UTC) ", &n1, &n2, &n3); }},
    {"31012G20KT ",
     [](Scanp& s) { return s.scan("%3!VRB!d%2d%*(G|)%<3d%(KT|MPS|KMH) ", &n1, &n2, &n3, word); }},
    {"BKN025CB ", [](Scanp& s) { return s.scan("%(FEW|SCT|BKN|OVC|VV)%3!///!d%*<(CB|TCU) ", word, &n1); }},
    {"M02/M12 ", [](Scanp& s) { return s.scan("%*(M|)%2!//!d/%*(M|)%2!//!d ", &n1, &n2); }},
    {"A3012 ", [](Scanp& s) { return s.scan("A%4d ", &n1); }},
    {"-SHRA ", [](Scanp& s) { return s.scan("%[/A-+] ", word); }},
};

void BM_ScanpReportGroups(benchmark::State& state) {
    Scanp sc;
    for (auto _ : state) {
        for (Group const& g : groups) {
            sc.set(g.text);
            benchmark::DoNotOptimize(g.scan(sc));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sizeof groups / sizeof groups[0]));
}
BENCHMARK(BM_ScanpReportGroups);

// A decoder tries the day-time pattern on a wind group and must give up at once.
void BM_ScanpRefusal(benchmark::State& state) {
    Scanp sc("31012G20KT 10SM");
    for (auto _ : state)
        benchmark::DoNotOptimize(sc.scan("%2d%2d%2d%*(Z|UTC) ", &n1, &n2, &n3));
}
BENCHMARK(BM_ScanpRefusal);

} // namespace
