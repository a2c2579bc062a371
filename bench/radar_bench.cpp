// Decoding of real Level III radar products, paired in the same run with the npm reader
// nexrad-level-3-data under node on the same files (the products it reads).
#include "ReferenceRun.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/NidsText.h"
#include "radar/NidsVector.h"
#include "radar/NidsWind.h"

#include <benchmark/benchmark.h>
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

// The same files through the npm reader: node reads and parses each file per pass and prints
// the mean time of a pass.
void BM_NpmLevel3DecodePaired(benchmark::State& state) {
    std::vector<std::string> const& files = pairedFiles();
    if (files.empty()) {
        state.SkipWithError("no radar products in tests/data/radar");
        return;
    }
    std::string list;
    for (std::string const& f : files)
        list += "'" + f + "',";
    std::string cmd = "cd '" VYK_RADAR_REFERENCE_DIR "' && node -e \""
                      // The reader logs some refusals on standard output, where only the
                      // time may stand.
                      "const p=require('nexrad-level-3-data');const fs=require('fs');"
                      "const say=console.log;console.log=()=>{};"
                      "const files=[" +
                      list +
                      "];"
                      "const pass=()=>{for(const f of files)p(fs.readFileSync(f));};"
                      "pass();const n=5;const t=process.hrtime.bigint();"
                      "for(let i=0;i<n;i++)pass();"
                      "say(Number(process.hrtime.bigint()-t)/1e9/n);\" 2>/dev/null";
    vykbench::timeReference(state, cmd, "nexrad-level-3-data is not installed (scripts/install-deps --test)");
    long long bytes = 0;
    for (std::string const& f : files)
        bytes += fileSize(f);
    state.counters["products/s"] = benchmark::Counter(static_cast<double>(files.size()) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
    state.counters["MB/s"] =
        benchmark::Counter(bytes * 1e-6 * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_NidsDecodePaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NpmLevel3DecodePaired)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NidsDecodeAllSamples)->Unit(benchmark::kMillisecond);
