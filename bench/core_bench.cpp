#include "core/Strings.h"

#include <benchmark/benchmark.h>

// Splitting report lines into fields runs for every group of every bulletin of a day's feed.
static void BM_SplitReportLine(benchmark::State& state) {
    char const* line = "METAR KJFK 061251Z 31012G20KT 10SM FEW050 BKN250 M02/M12 A3012 RMK AO2 SLP199";
    for (auto _ : state) {
        VYK::Strings fields(line, ' ');
        benchmark::DoNotOptimize(fields.getNum());
    }
}
BENCHMARK(BM_SplitReportLine);
