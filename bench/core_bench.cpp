#include "core/String.h"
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

// Bracketed parameter texts are split once per drawing, but variable lists hold many of them.
static void BM_SplitWithBrackets(benchmark::State& state) {
    char const* text = "temp[C,cf],hght[m,ln],wind[kt,barb],\"rh,dwpt\",pmsl[mb,ln],vort[1/s,cf]";
    for (auto _ : state) {
        VYK::Strings fields(text, ',', -1, "\"[");
        benchmark::DoNotOptimize(fields.getNum());
    }
}
BENCHMARK(BM_SplitWithBrackets);

// Incremental scanning of the groups of one report line.
static void BM_ScanpReportGroups(benchmark::State& state) {
    VYK::String line("KJFK 061251Z 31012 10 -2.5 -12.0 1012.5");
    char station[8];
    char time[8];
    float dirDeg = 0, speedKt = 0, visMiles = 0, tempC = 0, dewpointC = 0, presHpa = 0;
    for (auto _ : state) {
        line.rewind();
        int n = line.scanp("%7s%7s%3f%2f%f%f%f%f", station, time, &dirDeg, &speedKt, &visMiles, &tempC,
                           &dewpointC, &presHpa);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ScanpReportGroups);
