#include "core/Date.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "plot/Plot.h"
#include "products/LightData.h"
#include "products/LightFile.h"
#include "products/LightPlot.h"

#include "products/LightWriter.h" // the test-side writer of the flash formats

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

// 500,000 flashes of one hour over the contiguous US in the own binary format: read alone, and
// drawn as a lightning plot of the whole hour coloured by age over the default map, written as
// a PNG file (one iteration is one whole frame, from reading the file to the written picture).
// The PNG device needs an X display; run it under xvfb-run without one.

namespace {

constexpr int FLASHES = 500000;
constexpr int64_t START = 1473346800; // 2016-09-08 15 UTC

// Written by each benchmark and removed after it.
std::string writeFlashFile() {
    return [] {
        std::vector<lightwriter::Flash> fs;
        fs.reserve(FLASHES);
        for (int i = 0; i < FLASHES; ++i) {
            float lat = 25.0f + 24.0f * std::fmod(i * 0.6180339f, 1.0f);
            float lon = -124.0f + 57.0f * std::fmod(i * 0.7548776f, 1.0f);
            fs.push_back(
                {START + i * 3600LL / FLASHES, 0, lat, lon, (i % 2 ? 1.0f : -1.0f) * (i % 60), 1 + i % 5});
        }
        std::string p = "/tmp/bench_lightplot_" + std::to_string(getpid()) + ".bin";
        FILE* f = std::fopen(p.c_str(), "wb");
        if (!f)
            return std::string();
        std::string bytes = lightwriter::vykbin(fs);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }();
}

void BM_LightFileRead(benchmark::State& state) {
    std::string file = writeFlashFile();
    long long n = 0;
    for (auto _ : state) {
        VYK::LightFile f(file.c_str(), 2);
        VYK::LightData d;
        while (f.read(d))
            ++n;
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(n);
    std::remove(file.c_str());
}
BENCHMARK(BM_LightFileRead)->Unit(benchmark::kMillisecond);

void BM_LightPlotHourToPng(benchmark::State& state) {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    VYK::Vyk::setMessageLevel("error");
    std::string file = writeFlashFile();
    std::string png = "png:/tmp/bench_lightplot_" + std::to_string(getpid()) + ".png";
    VYK::Vyk::resrc.put("output", png.c_str());
    VYK::Vyk::resrc.put("variable", "age");
    for (auto _ : state) {
        VYK::Plot plot("ge=1600x1000");
        if (!plot.getGraph().isOpen()) {
            state.SkipWithError("no X display (run under xvfb-run)");
            break;
        }
        VYK::Domain d;
        VYK::DomainTool::decode(d, "us");
        plot.setPanel(d);
        VYK::LightPlot lp("in=vykbin,min=60,map,mark=plus");
        lp.setFilename(file.c_str());
        lp.draw(plot);
        plot.end();
    }
    state.SetItemsProcessed(state.iterations() * FLASHES);
    std::remove(png.c_str() + 4);
    std::remove(file.c_str());
}
BENCHMARK(BM_LightPlotHourToPng)->Unit(benchmark::kMillisecond);

} // namespace
