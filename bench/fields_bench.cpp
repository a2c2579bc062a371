#include "core/Unit.h"
#include "core/Vyk.h"

#include <benchmark/benchmark.h>
#include <vector>

// Unit conversion of 10^6 values for one pair: listings and grid conversions call
// Unit::convert once per value, so the cached rule must answer without touching the table.

namespace {

constexpr int VALUES = 1000000;

struct Pair {
    char const* from;
    char const* to;
};
const Pair PAIRS[] = {
    {"K", "C"},      // a rule of the table
    {"m/s", "knt"},  // a rule of the table
    {"100ft", "m"},  // a prefix and a rule
    {"10^3 m", "m"}, // prefixes only
};

void BM_Convert(benchmark::State& state) {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    Pair const& pair = PAIRS[state.range(0)];
    state.SetLabel(std::string(pair.from) + " -> " + pair.to);
    std::vector<float> values(VALUES);
    for (int i = 0; i < VALUES; i++)
        values[i] = 250.0f + (i % 1000) * 0.1f;
    VYK::Unit unit;
    for (auto _ : state) {
        double sum = 0;
        for (float v : values)
            sum += unit.convert(v, pair.from, pair.to);
        benchmark::DoNotOptimize(sum);
    }
    // Seconds per value: shown as e.g. "40n" for 40 ns.
    state.counters["per_value"] = benchmark::Counter(VALUES, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Convert)->DenseRange(0, sizeof PAIRS / sizeof PAIRS[0] - 1)->Unit(benchmark::kMillisecond);
