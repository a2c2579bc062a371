#include "core/Const.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/ObjectAnal.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Objective analysis of 10,000 stations onto a 400 x 400 grid in three passes, on one core,
// measured beside the fastest numpy form of the same passes (bench/objectanal_numpy.py: the
// weights of all stations' boxes at once, summed by bincount), run on the same stations in the
// same run.

namespace {

constexpr int NX = 400;
constexpr int NY = 400;
constexpr int STATIONS = 10000;
constexpr float FILTER = 0.1f;
constexpr float RADIUS = 3.0f;
constexpr int PASSES = 3;
constexpr float CONVERG = 0.3f;
constexpr float FMISS = static_cast<float>(VYK::Const::MISS);
char const* const PYTHON = "/usr/bin/python3";

struct Setup {
    VYK::Domain domain;
    VYK::Data data;
    std::string stations; // "x y v" lines in grid coordinates for the reference
};

Setup& setup() {
    static Setup s = [] {
        Setup t;
        t.domain.set(VYK::EarthPoint(20.0f, -125.0f), VYK::EarthPoint(52.0f, -65.0f), NX, NY);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(0.0f, NX - 1.0f);
        char line[100];
        for (int s = 0; s < STATIONS; s++) {
            float x = u(rng), y = u(rng);
            VYK::EarthPoint e;
            t.domain.tran(VYK::GridPoint(x, y), e);
            float v = s % 50 == 0 ? FMISS : 10.0f * std::sin(x * 0.03f) + 0.05f * y;
            t.data.add("S", e, v);
            VYK::GridPoint p;
            t.domain.tran(e, p);
            std::snprintf(line, sizeof line, "%.9g %.9g %.9g\n", p.x, p.y, v);
            t.stations += line;
        }
        return t;
    }();
    return s;
}

VYK::Grids analyse() {
    Setup& s = setup();
    VYK::Grids grids;
    grids.setDomain(s.domain);
    VYK::ObjectAnal oa;
    oa.set(FILTER, RADIUS, PASSES, CONVERG);
    // The stations are the input, as the reference's are its arrays: compute only reads them.
    oa.compute(s.data, grids);
    return grids;
}

// The reference's own time for the passes (interpreter start and parsing left out) and its
// grid, or a negative time when python3-numpy is not there.
struct Reference {
    double seconds = -1;
    std::vector<float> grid;
};

Reference const& reference() {
    static Reference r = [] {
        Reference ref;
        if (std::system((std::string(PYTHON) + " -c 'import numpy' 2>/dev/null").c_str()) != 0)
            return ref;
        Setup& s = setup();
        char dir[] = "/tmp/vykbench.XXXXXX";
        if (!mkdtemp(dir))
            return ref;
        std::string in = std::string(dir) + "/in.txt", out = std::string(dir) + "/out.txt";
        {
            std::ofstream f(in);
            f << NX << " " << NY << " " << s.domain.dx << " " << s.domain.dy << " " << FILTER << " " << RADIUS
              << " " << PASSES << " " << CONVERG << " 1 " << STATIONS << "\n"
              << s.stations;
            for (int p = 0; p < NX * NY; p++)
                f << FMISS << "\n";
        }
        // numpy's BLAS threads take no part in these passes but spin beside them on a busy
        // machine: one thread, as the library runs on one core.
        std::string cmd = "OPENBLAS_NUM_THREADS=1 " + std::string(PYTHON) +
                          " '" VYK_SOURCE_BENCH_DIR "/objectanal_numpy.py' < '" + in + "' > '" + out + "'";
        if (std::system(cmd.c_str()) == 0) {
            std::ifstream f(out);
            f >> ref.seconds;
            float v;
            while (f >> v)
                ref.grid.push_back(v);
        }
        int removed = std::system(("rm -rf '" + std::string(dir) + "'").c_str());
        (void)removed;
        return ref;
    }();
    return r;
}

void BM_ObjectAnal(benchmark::State& state) {
    setup();
    std::vector<double> times;
    VYK::Grids grids;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        grids = analyse();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(grids);
    }
    // The median, as the reference reports its rounds: a busy machine's stalls then move
    // neither side's figure.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    double seconds = times[times.size() / 2];
    state.counters["vyk_s"] = seconds;
    Reference const& ref = reference();
    if (ref.seconds < 0 || ref.grid.size() != static_cast<size_t>(NX) * NY) {
        state.SetLabel("python3-numpy missing: no reference timing");
        return;
    }
    // The two grids must agree, or the comparison measures different work.
    double worst = 0;
    for (int j = 0; j < NY; j++)
        for (int i = 0; i < NX; i++) {
            float a = grids.getValue(0, i, j), b = ref.grid[static_cast<size_t>(j) * NX + i];
            if ((a == FMISS) != (b == FMISS))
                worst = 1;
            else if (a != FMISS)
                worst = std::max(worst, std::fabs(a - b) / (1.0 + std::fabs(b)));
        }
    state.counters["numpy_s"] = ref.seconds;
    state.counters["x_numpy"] = ref.seconds / seconds;
    state.counters["max_rel_diff"] = worst;
    char summary[120];
    std::snprintf(summary, sizeof summary, "libvyk %.4f s, numpy %.4f s: %.1fx", seconds, ref.seconds,
                  ref.seconds / seconds);
    state.SetLabel(summary);
}

} // namespace

BENCHMARK(BM_ObjectAnal)->Unit(benchmark::kMillisecond)->MinTime(1.0);
