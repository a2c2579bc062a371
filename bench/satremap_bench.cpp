// A 5000 by 3000 geostationary image remapped onto a 1500 by 1000 Lambert view, nearest pixel,
// as the satellite plot does for every frame: once from nothing, and once for the second frame
// of a loop, which copies through the index the first frame made. Each is paired in the same
// run with numpy and pyproj doing the same remap (bench/reference/satremap_numpy.py): x_numpy
// is how many times faster ours is.
#include "ReferenceRun.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageRemap.h"
#include "plot/ImageMath.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The image: scan angles of a satellite over 75 W, 56 microradians a pixel (2.36 km at the
// subpoint, in plane units of 100 km), centred at 30 N. The view: Lambert conformal over the
// United States, 3 km a cell.
constexpr int IMAGE_NX = 5000, IMAGE_NY = 3000;
constexpr float IMAGE_DX = 0.0236f, IMAGE_LAT = 30, IMAGE_LON = -75;
constexpr int VIEW_NX = 1500, VIEW_NY = 1000;
constexpr float VIEW_DX = 0.03f, VIEW_LAT = 38, VIEW_LON = -95, LAT1 = 25, LAT2 = 45;

VYK::Image& satellite(bool second = false) {
    static VYK::Image frames[2];
    VYK::Image& img = frames[second ? 1 : 0];
    if (!img.validData()) {
        char text[120];
        std::snprintf(text, sizeof text, "sat:0:%g:421.64:1,%g,%g,%d,%d,%g,%g", IMAGE_LON, IMAGE_LAT,
                      IMAGE_LON, IMAGE_NX, IMAGE_NY, IMAGE_DX, IMAGE_DX);
        VYK::Domain d(text);
        img.set(IMAGE_NX, IMAGE_NY, 8);
        img.setDomain(d);
        img.allocData();
        for (int r = 0; r < IMAGE_NY; ++r)
            for (int c = 0; c < IMAGE_NX; ++c)
                img.setPixel(c, r, (static_cast<long>(second ? IMAGE_NY - 1 - r : r) * IMAGE_NX + c) % 251);
    }
    return img;
}

VYK::Domain lambert() {
    char text[120];
    std::snprintf(text, sizeof text, "lamb::%g:%g:%g,%g,%g,%d,%d,%g,%g", VIEW_LON, LAT1, LAT2, VIEW_LAT,
                  VIEW_LON, VIEW_NX, VIEW_NY, VIEW_DX, VIEW_DX);
    return VYK::Domain(text);
}

void cellsPerSecond(benchmark::State& state) {
    state.counters["cells/s"] = benchmark::Counter(
        static_cast<double>(VIEW_NX) * VIEW_NY * state.iterations(), benchmark::Counter::kIsRate);
}

// The mean seconds of numpy's remap of the same images and view, -1 without python3, numpy or
// pyproj.
double numpySeconds(char const* mode, int repeats) {
    char args[300];
    std::snprintf(args, sizeof args, " %s %d %d %g %g %g %d %d %g %g %g %g %g %d", mode, IMAGE_NX, IMAGE_NY,
                  IMAGE_DX, IMAGE_LAT, IMAGE_LON, VIEW_NX, VIEW_NY, VIEW_DX, VIEW_LAT, VIEW_LON, LAT1, LAT2,
                  repeats);
    // numpy's BLAS threads take no part in the remap but spin beside it on a busy machine.
    std::string cmd = "OPENBLAS_NUM_THREADS=1 /usr/bin/python3 '" VYK_SATREMAP_REFERENCE "'" +
                      std::string(args) + " 2>/dev/null";
    double seconds = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p || std::fscanf(p, "%lf", &seconds) != 1)
        seconds = -1;
    if (p)
        pclose(p);
    return seconds;
}

// Times the frames, then numpy's remap of the same frame kind right after them, and gives the
// ratio of the two: the median of our frames, as a stalled one on a busy machine would move
// the mean, against numpy's mean of its own repeats.
template <class Frame> void paired(benchmark::State& state, char const* mode, int repeats, Frame frame) {
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!frame()) {
            state.SkipWithError("remap refused the domains");
            return;
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    cellsPerSecond(state);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    double ours = times[times.size() / 2];
    state.counters["vyk_ms"] = ours * 1e3;
    double numpy = numpySeconds(mode, repeats);
    if (numpy < 0) {
        state.SetLabel("python3 with numpy and pyproj is needed (scripts/install-deps --test)");
        return;
    }
    state.counters["numpy_ms"] = numpy * 1e3;
    state.counters["x_numpy"] = numpy / ours;
}

// With state.range(0) = 1 the whole pair runs on one processor: the remap's threads take
// turns on it, and numpy runs there too.
void BM_SatRemapFirstFrame(benchmark::State& state) {
    std::unique_ptr<vykbench::OneCore> core(state.range(0) ? new vykbench::OneCore : nullptr);
    state.SetLabel(state.range(0) ? "one core" : "threads");
    VYK::Image& img = satellite();
    VYK::Domain view = lambert();
    paired(state, "first", 2, [&] {
        VYK::Image out;
        int done = VYK::ImageMath::remap(img, view, out);
        benchmark::DoNotOptimize(out.data.get());
        return done;
    });
}

// The second frame of a loop on the same sector and view: the index of the first is kept.
void BM_SatRemapLoopFrame(benchmark::State& state) {
    std::unique_ptr<vykbench::OneCore> core(state.range(0) ? new vykbench::OneCore : nullptr);
    state.SetLabel(state.range(0) ? "one core" : "threads");
    VYK::ImageRemap remapper;
    VYK::Image& first = satellite();
    VYK::Image& second = satellite(true);
    VYK::Domain view = lambert();
    VYK::Image out;
    if (!remapper.remapKept(first, view, out)) {
        state.SkipWithError("remap refused the domains");
        return;
    }
    paired(state, "loop", 20, [&] {
        int done = remapper.remapKept(second, view, out);
        benchmark::DoNotOptimize(out.data.get());
        return done;
    });
}

} // namespace

BENCHMARK(BM_SatRemapFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SatRemapLoopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);
