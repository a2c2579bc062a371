// The Level III mosaic: 140 radial reflectivity products (the real samples written again at
// other radar positions over the United States) merged onto the 8 km and a 1 km national
// domain, paired in the same run with a numpy/pyproj implementation of the same sampling.
#include "../tests/radar/ProductBuilder.h"
#include "ReferenceRun.h"
#include "core/Filename.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsImage.h"
#include "radar/NidsInfo.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int SITES = 140;

// The products, the decoded values and the site list the reference reads.
vykbench::ScratchDir& scratch() {
    static vykbench::ScratchDir dir;
    return dir;
}

struct Site {
    std::string product; // the product file written for this position
    float lat, lon;
    int sample;
};

struct Sample {
    std::string raw; // the decoded values for the reference
    int radials, bins;
    float res;
    std::vector<vyktest::Radial> radials16;
};

// The real samples' values in 16 levels of 5 dBZ (the levels the written products carry).
std::vector<Sample>& samples() {
    static std::vector<Sample> out = [] {
        std::vector<Sample> s;
        for (char const* name :
             {"l3_p19_n0r_kbmx_20150102_0205_wmo.nids", "l3_p19_n0r_kftg_20041119_2147_soh_zlib.nids"}) {
            VYK::NidsFile f((std::string(VYK_TEST_DATA_DIR) + "/radar/" + name).c_str());
            VYK::NidsInfo info;
            VYK::NidsData d;
            if (!f.readHeader(info) || !f.readData(d) || d.type != 0)
                continue;
            Sample m;
            m.radials = d.nx;
            m.bins = d.ny;
            m.res = info.res;
            std::vector<float> values;
            for (int a = 0; a < d.nx; a++) {
                std::vector<int> runs;
                for (int b = 0; b < d.ny;) {
                    float v = d.getValue(a, b);
                    int level = v >= 5 ? std::min(15, static_cast<int>(v / 5)) : 0;
                    int n = 0;
                    while (b < d.ny && n < 15 &&
                           (d.getValue(a, b) >= 5 ? std::min(15, static_cast<int>(d.getValue(a, b) / 5))
                                                  : 0) == level) {
                        b++;
                        n++;
                    }
                    runs.push_back((n << 4) | level);
                }
                m.radials16.push_back({static_cast<float>(a), 1.0f, runs});
            }
            s.push_back(m);
        }
        return s;
    }();
    return out;
}

std::vector<Site>& sites() {
    static std::vector<Site> out = [] {
        std::vector<Site> list;
        std::vector<Sample>& s = samples();
        if (s.empty())
            return list;
        std::vector<std::string> written;
        for (int k = 0; k < SITES; k++) {
            Site site;
            site.lat = 27.0f + (k / 14) * 2.2f;
            site.lon = -122.0f + (k % 14) * 3.7f;
            site.sample = k % static_cast<int>(s.size());
            vyktest::ProductSpec spec;
            spec.lat = site.lat;
            spec.lon = site.lon;
            site.product = scratch().path("site" + std::to_string(k) + ".nids");
            std::string bytes = vyktest::buildProduct(
                spec, vyktest::radialPacket(s[site.sample].bins, s[site.sample].radials16));
            FILE* fp = std::fopen(site.product.c_str(), "wb");
            if (fp) {
                std::fwrite(bytes.data(), 1, bytes.size(), fp);
                std::fclose(fp);
            }
            list.push_back(site);
        }
        // The values as the builder decodes them, for the reference.
        for (size_t i = 0; i < s.size(); i++) {
            VYK::NidsImage b;
            VYK::Filename f;
            f.set(list[i].product.c_str());
            if (!b.readSite(f))
                continue;
            s[i].raw = scratch().path("values" + std::to_string(i) + ".f32");
            FILE* fp = std::fopen(s[i].raw.c_str(), "wb");
            if (fp) {
                std::fwrite(b.getData().values.data(), sizeof(float), b.getData().nx * b.getData().ny, fp);
                std::fclose(fp);
            }
        }
        return list;
    }();
    return out;
}

VYK::Domain national(int km) {
    char text[80];
    std::snprintf(text, sizeof text, "ps,38.5,-98,%d,%d,%g,%g", 5600 / km, 4000 / km, km / 100.0, km / 100.0);
    return VYK::Domain(text);
}

// Reading and merging every product, as prodmosaic does.
void BM_ProdMosaic(benchmark::State& state) {
    int km = static_cast<int>(state.range(0));
    std::vector<Site>& list = sites();
    if (list.empty()) {
        state.SkipWithError("no sample products");
        return;
    }
    VYK::Domain d = national(km);
    for (auto _ : state) {
        VYK::Image img;
        img.set(d, 8);
        img.allocData();
        VYK::NidsImage b;
        b.setup(img);
        for (Site const& s : list) {
            VYK::Filename f;
            f.set(s.product.c_str());
            b.addSite(f, img);
        }
        benchmark::DoNotOptimize(img.data.get());
    }
    double pixels = static_cast<double>(d.nx) * d.ny;
    // Seconds per pixel of the national image.
    state.counters["s/pixel"] = benchmark::Counter(pixels * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The sampling alone: the products decoded once, then placed onto the image.
void BM_MosaicSampling(benchmark::State& state) {
    int km = static_cast<int>(state.range(0));
    std::vector<Site>& list = sites();
    if (list.empty()) {
        state.SkipWithError("no sample products");
        return;
    }
    std::vector<VYK::NidsImage> held(list.size());
    for (size_t i = 0; i < list.size(); i++) {
        VYK::Filename f;
        f.set(list[i].product.c_str());
        held[i].readSite(f);
    }
    VYK::Domain d = national(km);
    for (auto _ : state) {
        VYK::Image img;
        img.set(d, 8);
        img.allocData();
        held[0].setup(img);
        for (auto& b : held)
            b.addSite(img);
        benchmark::DoNotOptimize(img.data.get());
    }
}

// The same sampling in numpy and pyproj (pixel positions, azimuth and range on the sphere,
// nearest gate, class, larger class kept).
void BM_NumpyMosaicSampling(benchmark::State& state) {
    int km = static_cast<int>(state.range(0));
    std::vector<Site>& list = sites();
    std::vector<Sample>& s = samples();
    std::string listing = scratch().path("sites.txt");
    FILE* fp = std::fopen(listing.c_str(), "w");
    if (!fp || list.empty()) {
        state.SkipWithError("no sample products");
        if (fp)
            std::fclose(fp);
        return;
    }
    for (Site const& site : list)
        std::fprintf(fp, "%.4f %.4f %s %d %d %g\n", site.lat, site.lon, s[site.sample].raw.c_str(),
                     s[site.sample].radials, s[site.sample].bins, s[site.sample].res);
    std::fclose(fp);
    VYK::Domain d = national(km);
    std::string cmd = "/usr/bin/python3 '" VYK_MOSAIC_REFERENCE "' '" + listing + "' " +
                      std::to_string(d.nx) + " " + std::to_string(d.ny) + " " + std::to_string(km / 100.0) +
                      " 1 2>/dev/null";
    vykbench::timeReference(state, cmd,
                            "python3 with numpy and pyproj is needed (scripts/install-deps --test)");
}

} // namespace

BENCHMARK(BM_ProdMosaic)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MosaicSampling)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NumpyMosaicSampling)
    ->Arg(8)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
