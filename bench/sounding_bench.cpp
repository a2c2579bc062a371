#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/Rect.h"
#include "plot/Plot.h"
#include "upperair/HodoPlot.h"
#include "upperair/SoundPlot.h"
#include "upperair/UpaData.h"
#include "upperair/UpaTool.h"

#include "ReferenceRun.h"
#include "XvfbServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>

// One sounding (Caribou, Maine, 13 July 2022 00 UTC) drawn as a forecaster reads it: skew-T
// background, temperature and dew-point traces, the lifted parcel, barbs and the data column,
// with the hodograph beside it, written as a PNG of 900 x 900 pixels; beside matplotlib
// (python3-matplotlib) drawing the same levels as a skew-T with parcel, barbs and hodograph
// (bench/sounding_reference.py) and saving a PNG of the same size in the same run. matplotlib is
// timed inside Python from the figure to the saved file, so interpreter start-up is not
// counted. The window draws on a private Xvfb the benchmark starts.

namespace {

using vykbench::tempName;

char const* const UPA_FILE = VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt";

void BM_SkewTHodographPng(benchmark::State& state) {
    static vykbench::XvfbServer server;
    if (server.pid <= 0 && !server.start()) {
        state.SkipWithError("Xvfb is not installed (Debian package xvfb)");
        return;
    }
    std::string name = "vykbench_" + std::to_string(getpid()) + "_sounding.png";
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    VYK::Vyk::resrc.set("image_path", "/tmp");
    VYK::Vyk::resrc.set("output", ("png:" + name).c_str());
    VYK::Vyk::resrc.set("message", "0");
    VYK::Vyk::resrc.set("identifier", "CAR");
    for (auto _ : state) {
        VYK::Plot plot("ge=900x900");
        VYK::Domain d;
        VYK::SoundPlot sounding("diag");
        sounding.setFilename(UPA_FILE);
        plot.newPanel("1x1+0+0");
        sounding.getDomain(d);
        VYK::Rect diagram(0.08f, 0.45f, 0.72f, 0.97f);
        plot.setPanel(diagram, d);
        sounding.draw(plot);
        VYK::HodoPlot hodograph;
        hodograph.setFilename(UPA_FILE);
        plot.newPanel("0.6x0.42+0+0");
        hodograph.getDomain(d);
        VYK::Rect polar(0.1f, 0.04f, 0.75f, 0.86f);
        plot.setPanel(polar, d);
        hodograph.draw(plot);
        benchmark::DoNotOptimize(plot.end());
    }
    std::remove(("/tmp/" + name).c_str());
}

void BM_MatplotlibSkewTPng(benchmark::State& state) {
    VYK::UpaData s;
    std::string levels = tempName(".levels"), out = tempName(".mpl.png");
    if (!VYK::UpaTool::getStation(UPA_FILE, "CAR", s)) {
        state.SkipWithError("the sounding fixture is missing");
        return;
    }
    FILE* f = std::fopen(levels.c_str(), "w");
    for (int i = 0; f && i < s.num; ++i)
        std::fprintf(f, "%g %g %g %g %g\n", s.getPres(i), s.getTemp(i), s.getDewp(i), s.getDir(i),
                     s.getSpd(i));
    if (f)
        std::fclose(f);
    std::string cmd =
        "/usr/bin/python3 " VYK_BENCH_DIR "/sounding_reference.py " + levels + " " + out + " 3 2>/dev/null";
    vykbench::timeReference(state, cmd,
                            "matplotlib is not installed for /usr/bin/python3 (python3-matplotlib)");
    std::remove(levels.c_str());
    std::remove(out.c_str());
}

} // namespace

BENCHMARK(BM_SkewTHodographPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatplotlibSkewTPng)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
