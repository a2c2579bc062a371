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

#ifdef VYK_HAVE_PROJ
#include <chrono>
#include <proj.h>

namespace {

// The projections paired with PROJ's proj_trans on the same points, forward and inverse, in
// one run: each round times both loops back to back, so a busy machine slows both alike.
struct Pair {
    char const* domain;
    char const* proj;
};

// Every projection of the library that PROJ has (the radial projection is a polar
// stereographic plane measured in azimuth and range, which PROJ has not); the plane units
// differ, which costs neither side anything. The ellipsoid is the library's.
#define VYK_ELLIPSOID "+a=6378137 +b=6356752"
Pair const PAIRS[] = {
    {"lambaz:50:-100,50,-100,25,17,1,1", "+proj=laea +lat_0=50 +lon_0=-100 +R=6371220"},
    {"ortho:45:-100,45,-100,25,17,1,1", "+proj=ortho +lat_0=45 +lon_0=-100 +R=6371220"},
    {"moll::0,0,0,25,17,1,1", "+proj=moll +lon_0=0 +R=6371220"},
    {"ps:90:-105:60,40,-100,25,17,1.2,1.2", "+proj=stere +lat_0=90 +lat_ts=60 +lon_0=-105 +R=6371220"},
    {"ll::0,0,0,361,181,1,1", "+proj=eqc +lon_0=0 +R=6371220"},
    {"merc::-90,0,-90,361,181,1,1", "+proj=merc +lon_0=-90 +R=6371220"},
    {"merc:e:20:-90,20,-90,361,181,1,1", "+proj=merc +lon_0=-90 +lat_ts=20 " VYK_ELLIPSOID},
    {"lamb:1:-100:30:60,40,-100,25,17,1,1", "+proj=lcc +lat_1=30 +lat_2=60 +lat_0=40 +lon_0=-100 +R=6371220"},
    {"albers:23:-96:29.5:45.5,38,-96,25,17,1,1",
     "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +R=6371220"},
    {"sat:0:-75:421.64:1,0,-75,25,17,1,1", "+proj=geos +h=35792780 +lon_0=-75 +sweep=x +R=6371220"},
    {"sat:e:0:-75:421.64:1,0,-75,25,17,1,1", "+proj=geos +h=35786263 +lon_0=-75 +sweep=x " VYK_ELLIPSOID},
};

// The plane and earth points are made once, outside the loop, as the PROJ loop's plain
// structs are: their constructors are calls into the library that are not the transform.
double vykLoop(VYK::Domain& d, std::vector<VYK::EarthPoint> const& pts) {
    double sum = 0;
    VYK::EarthPoint in, back;
    VYK::Point p;
    for (VYK::EarthPoint const& e : pts) {
        in = e;
        d.tran(in, p);
        d.tran(p, back);
        sum += back.lat;
    }
    return sum;
}

double projLoop(PJ* pj, std::vector<VYK::EarthPoint> const& pts) {
    double sum = 0;
    for (VYK::EarthPoint const& e : pts) {
        PJ_COORD c = proj_coord(proj_torad(e.lon), proj_torad(e.lat), 0, 0);
        PJ_COORD p = proj_trans(pj, PJ_FWD, c);
        PJ_COORD back = proj_trans(pj, PJ_INV, p);
        sum += back.lp.phi;
    }
    return sum;
}

void BM_PairedWithProj(benchmark::State& state) {
    Pair const& pair = PAIRS[state.range(0)];
    VYK::Domain d(pair.domain);
    state.SetLabel(pair.domain);
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* pj = proj_create(ctx, pair.proj);
    if (!pj) {
        state.SkipWithError("PROJ refused the projection");
        proj_context_destroy(ctx);
        return;
    }
    std::vector<VYK::EarthPoint> const& pts = points();
    double vyk = 0, ref = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(vykLoop(d, pts));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(projLoop(pj, pts));
        auto t2 = Clock::now();
        vyk += std::chrono::duration<double>(t1 - t0).count();
        ref += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations()) * POINTS;
    state.counters["vyk_ns"] = vyk / n * 1e9;
    state.counters["proj_ns"] = ref / n * 1e9;
    state.counters["x_proj"] = ref / vyk;
    proj_destroy(pj);
    proj_context_destroy(ctx);
}

} // namespace

BENCHMARK(BM_PairedWithProj)
    ->DenseRange(0, sizeof PAIRS / sizeof PAIRS[0] - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
#endif
