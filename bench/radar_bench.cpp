// Decoding of real Level III radar products, paired in the same run with the npm reader
// nexrad-level-3-data under node on the same files (the products it reads), one reader right
// after the other in every round.
#include "ReferenceRun.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/NidsText.h"
#include "radar/NidsVector.h"
#include "radar/NidsWind.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string samples() { return VYK_RADAR_SAMPLES_DIR; }

long long fileSize(std::string const& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// The products the npm reader decodes (the others it refuses as unsupported).
std::vector<std::string> const& pairedFiles() {
    static std::vector<std::string> files = [] {
        std::vector<std::string> out;
        char const* names[] = {
            "l3_p165_n0h_kbmx_20150102_0205_wmo_bz2.nids", "l3_p170_daa_klot_20210228_1214_wmo_bz2.nids",
            "l3_p177_hhc_klot_20210131_1106_wmo_bz2.nids", "l3_p56_n0s_kbmx_20150102_0205_wmo.nids",
            "l3_p58_nst_kbmx_20150102_0205_wmo.nids",      "l3_p58_nst_kjax_20210411_1935_wmo.nids",
            "l3_p59_nhi_kbmx_20150102_0205_wmo.nids",      "l3_p59_nhi_tdtw_20210418_1947_wmo.nids",
            "l3_p62_nss_kbmx_20150102_0205_wmo.nids",      "l3_p62_nss_kffc_20220116_0923_wmo.nids",
            "l3_p78_n1p_kbmx_20150102_0205_wmo.nids",
        };
        for (char const* n : names)
            if (fileSize(samples() + "/" + n) > 0)
                out.push_back(samples() + "/" + n);
        return out;
    }();
    return files;
}

std::vector<std::string> const& allFiles() {
    static std::vector<std::string> files = [] {
        std::vector<std::string> out;
        if (DIR* d = opendir(samples().c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n.rfind("l3_", 0) == 0)
                    out.push_back(samples() + "/" + n);
            }
            closedir(d);
        }
        return out;
    }();
    return files;
}

// A whole product as a plot reads it: header, grid, and every packet of the symbology layers
// and graphic pages.
void decode(std::string const& path, VYK::NidsData& d) {
    VYK::NidsFile f(path.c_str());
    VYK::NidsInfo info;
    if (!f.readHeader(info))
        return;
    f.readData(d);
    auto packets = [&]() {
        for (int k = 0; k < 5000 && f.readPacket() > 0; k++) {
            if (f.isPacketText()) {
                VYK::NidsText t;
                f.readText(t);
            } else if (f.isPacketVector()) {
                VYK::NidsVector v;
                while (f.readVector(v) == 1) {
                }
            } else if (f.isPacketWindbarb()) {
                VYK::NidsWind w;
                while (f.readWind(w) == 1) {
                }
            } else if (f.isPacketRadial() || f.isPacketRastor() || f.isPacketDpa()) {
                f.readData(d);
            } else {
                f.skipVector();
            }
        }
    };
    packets();
    if (f.graphic() || (f.gotoGraphic() && f.graphic()))
        while (f.graphicLayer() > 0)
            packets();
}

void run(benchmark::State& state, std::vector<std::string> const& files) {
    if (files.empty()) {
        state.SkipWithError("no radar products in tests/data/radar");
        return;
    }
    long long bytes = 0;
    for (std::string const& f : files)
        bytes += fileSize(f);
    VYK::NidsData d;
    for (auto _ : state)
        for (std::string const& f : files) {
            decode(f, d);
            benchmark::DoNotOptimize(d.values.data());
        }
    state.counters["products/s"] = benchmark::Counter(static_cast<double>(files.size()) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
    state.counters["MB/s"] =
        benchmark::Counter(bytes * 1e-6 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_NidsDecodePaired(benchmark::State& state) { run(state, pairedFiles()); }

void BM_NidsDecodeAllSamples(benchmark::State& state) { run(state, allFiles()); }

// The paired products in three groups, each reported apart: those whose symbology is a bzip2
// stream (both readers spend most of their time decompressing it), the others without a
// tabular block, where both readers do the same work, and those with one, which the npm
// reader parses into its pages while this library's reader leaves it for the text products.
enum Group { PLAIN, TABULAR, BZIP2, GROUPS };
char const* const GROUP_NAMES[GROUPS] = {"without a tabular block", "with a tabular block",
                                         "bzip2 symbology"};

std::vector<std::string> const& pairedGroup(int group) {
    static std::array<std::vector<std::string>, GROUPS> groups = [] {
        std::array<std::vector<std::string>, GROUPS> g;
        for (std::string const& path : pairedFiles()) {
            VYK::NidsFile f(path.c_str());
            VYK::NidsInfo info;
            if (!f.readHeader(info))
                continue;
            // The sample names say how the products are stored.
            Group k = path.find("_bz2") != std::string::npos ? BZIP2
                      : f.getTabOffset() != 0                ? TABULAR
                                                             : PLAIN;
            g[k].push_back(path);
        }
        return g;
    }();
    return groups[static_cast<size_t>(group)];
}

// The npm reader, one node process for the run (scripts/install-deps --test installs it
// beside the radar tests), told the two groups once.
vykbench::ReferenceProcess* npmReader() {
    static vykbench::ScratchDir scratch;
    static vykbench::ReferenceProcess* node = [] {
        std::string list = scratch.path("level3.txt");
        FILE* fp = std::fopen(list.c_str(), "w");
        if (!fp)
            return static_cast<vykbench::ReferenceProcess*>(nullptr);
        for (int g = 0; g < GROUPS; ++g)
            for (std::string const& f : pairedGroup(g))
                std::fprintf(fp, "%d %s\n", g, f.c_str());
        std::fclose(fp);
        static vykbench::ReferenceProcess p;
        if (!p.start(VYK_BENCH_REFERENCE_DIR, {"node", "level3_npm.js", list, VYK_RADAR_REFERENCE_DIR}))
            return static_cast<vykbench::ReferenceProcess*>(nullptr);
        return &p;
    }();
    return node;
}

// Both readers on one group in every round, back to back: both times and their ratio.
void BM_PairedWithNpm(benchmark::State& state) {
    int group = static_cast<int>(state.range(0));
    std::vector<std::string> const& files = pairedGroup(group);
    state.SetLabel(GROUP_NAMES[group]);
    if (files.empty()) {
        state.SkipWithError("no radar products in tests/data/radar");
        return;
    }
    vykbench::ReferenceProcess* node = npmReader();
    const int OWN = 20, REF = 2; // passes a round on each side
    VYK::NidsData d;
    double own = 0, ref = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int k = 0; k < OWN; ++k)
            for (std::string const& f : files) {
                decode(f, d);
                benchmark::DoNotOptimize(d.values.data());
            }
        own += std::chrono::duration<double>(Clock::now() - t0).count() / OWN;
        double seconds = node ? node->pass("pass " + std::to_string(group) + " " + std::to_string(REF)) : -1;
        if (seconds <= 0) {
            state.SkipWithError("nexrad-level-3-data is not installed (scripts/install-deps --test)");
            return;
        }
        ref += seconds;
    }
    double rounds = static_cast<double>(state.iterations());
    state.counters["products"] = static_cast<double>(files.size());
    state.counters["vyk_ms"] = own / rounds * 1e3;
    state.counters["npm_ms"] = ref / rounds * 1e3;
    state.counters["x_npm"] = ref / own;
}

} // namespace

BENCHMARK(BM_NidsDecodePaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairedWithNpm)
    ->DenseRange(0, GROUPS - 1)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NidsDecodeAllSamples)->Unit(benchmark::kMillisecond);
