#include "geo/Domain.h"

#include <benchmark/benchmark.h>
#include <vector>

// Forward and inverse transform of 10^6 earth points per map projection: every map plot, grid
// remapping and image navigation runs through these loops.

namespace {

constexpr int POINTS = 1000000;

char const* const DOMAINS[] = {
    "ps:90:-105:60,40,-100,25,17,1.2,1.2",
    "ll::0,0,0,361,181,1,1",
    "merc::-90,0,-90,361,181,1,1",
    "merc:e:20:-90,20,-90,361,181,1,1",
    "lamb:1:-100:30:60,40,-100,25,17,1,1",
    "ortho:45:-100,45,-100,25,17,1,1",
    "moll::0,0,0,25,17,1,1",
    "lambaz:50:-100,50,-100,25,17,1,1",
    "albers:23:-96:29.5:45.5,38,-96,25,17,1,1",
    "sat:0:-75:421.64:1,0,-75,25,17,1,1",
    "sat:e:0:-75:421.64:1,0,-75,25,17,1,1",
    "radial,35,-97,360,230,1,0.01",
};

// Points over North America, visible on every projection above.
std::vector<VYK::EarthPoint> const& points() {
    static std::vector<VYK::EarthPoint> pts = [] {
        std::vector<VYK::EarthPoint> v;
        v.reserve(POINTS);
        for (int i = 0; i < POINTS; i++)
            v.emplace_back(20 + (i % 997) * 0.04f, -120 + (i % 1009) * 0.05f);
        return v;
    }();
    return pts;
}

void BM_ForwardInverse(benchmark::State& state) {
    VYK::Domain d(DOMAINS[state.range(0)]);
    state.SetLabel(DOMAINS[state.range(0)]);
    std::vector<VYK::EarthPoint> const& pts = points();
    for (auto _ : state) {
        double sum = 0;
        for (VYK::EarthPoint const& e : pts) {
            VYK::EarthPoint in = e, back;
            VYK::Point p;
            d.tran(in, p);
            d.tran(p, back);
            sum += back.lat;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Seconds per point (forward and inverse): shown as e.g. "93n" for 93 ns.
    state.counters["per_point"] = benchmark::Counter(POINTS, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ForwardInverse)
    ->DenseRange(0, sizeof DOMAINS / sizeof DOMAINS[0] - 1)
    ->Unit(benchmark::kMillisecond);
