#include "core/Date.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "plot/Plot.h"
#include "surface/SfcData.h"
#include "surface/SfcFile.h"
#include "surface/SfcPlot.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>

// 5,000 station models of the shipped "sfc" variable (temperature, dew point, pressure, sky
// cover, barb, weather, visibility) from one surface file, over the default map of the
// contiguous US, written as a PNG file: one iteration is one whole frame, from reading the file
// to the written picture. The PNG device needs an X display; run it under xvfb-run without one.

namespace {

constexpr int STATIONS = 5000;

std::string const& surfaceFile() {
    static std::string path = [] {
        std::string p = "/tmp/bench_sfcplot_" + std::to_string(getpid()) + ".vyk";
        VYK::SfcFile f;
        f.setDate(VYK::Date(2020, 1, 6, 0, 0, 0));
        if (f.open(p.c_str(), 1, 0) != 1)
            return std::string();
        char const covers[] = "CFSBO";
        char const* weather[] = {"", "-SN", "RA", "BR", "TS"};
        for (int s = 0; s < STATIONS; ++s) {
            VYK::SfcData o;
            std::snprintf(o.id, sizeof o.id, "X%04d", s);
            o.lat = 25.0f + static_cast<float>(s % 50) * 0.5f;
            o.lon = -124.0f + static_cast<float>(s / 50) * 0.58f;
            o.temp = static_cast<float>(s % 40) - 10.0f;
            o.dewp = o.temp - 5.0f;
            o.windDir = static_cast<float>((s * 37) % 360);
            o.windSpeed = static_cast<float>(s % 60);
            o.slp = 1000.0f + static_cast<float>(s % 30);
            o.vis = static_cast<float>(s % 10 + 1);
            o.setCldCover(0, covers[s % 5]);
            o.setCldHeight(0, 3000);
            VYK::StrLib::copy(o.weather, sizeof o.weather, weather[s % 5]);
            f.write(o);
        }
        f.close();
        return p;
    }();
    return path;
}

void BM_SfcPlotStationModelsToPng(benchmark::State& state) {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    VYK::Vyk::setMessageLevel("error");
    std::string const& file = surfaceFile();
    std::string png = "png:/tmp/bench_sfcplot_" + std::to_string(getpid()) + ".png";
    VYK::Vyk::resrc.put("output", png.c_str());
    for (auto _ : state) {
        VYK::Plot plot("ge=1600x1000");
        if (!plot.getGraph().isOpen()) {
            state.SkipWithError("no X display (run under xvfb-run)");
            break;
        }
        VYK::Domain d;
        VYK::DomainTool::decode(d, "us");
        plot.setPanel(d);
        VYK::SfcPlot sp("map,va=sfc,pr=9");
        sp.setFilename(file.c_str());
        sp.draw(plot);
        plot.end();
    }
    state.SetItemsProcessed(state.iterations() * STATIONS);
    std::remove(png.c_str() + 4);
    std::remove(file.c_str());
}

} // namespace

BENCHMARK(BM_SfcPlotStationModelsToPng)->Unit(benchmark::kMillisecond);
