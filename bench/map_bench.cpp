#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "XvfbServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>

// A world map of every shipped outline point (countries and US states), projected and drawn
// on a 1280 x 1024 window and written as PNG, as a plot with output=png: does for each frame.
// The window is a private Xvfb started for the run.

namespace {

bool serverRunning() {
    static vykbench::XvfbServer s;
    static bool started = s.start();
    return started;
}

std::string outName() {
    static std::string name = "/tmp/vykbench-map-" + std::to_string(getpid()) + ".png";
    return name;
}

void worldMap(benchmark::State& state, bool write) {
    if (!serverRunning()) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    VYK::Vyk::setMessageLevel("error");
    VYK::Vyk::resrc.set("output", write ? ("png:" + outName()).c_str() : "");
    for (auto _ : state) {
        VYK::Plot p("ge=1280x1024");
        VYK::Domain d("ll,0,0,73,37,5,5");
        p.setPanel(d);
        VYK::MapPlot map("mf=countries.out:co=red,us_states.out:co=lgray");
        map.draw(p);
        if (write)
            p.manage();
        else
            p.update();
    }
    std::remove(outName().c_str());
}

void BM_WorldMapToPng(benchmark::State& state) { worldMap(state, true); }
void BM_WorldMapDrawOnly(benchmark::State& state) { worldMap(state, false); }

} // namespace

BENCHMARK(BM_WorldMapToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMapDrawOnly)->Unit(benchmark::kMillisecond);
