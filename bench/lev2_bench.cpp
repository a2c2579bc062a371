// Decoding a whole Level II volume (every radial, every gate of its three moments), paired in
// the same run with plain bzip2 decompression of the same records (the reader's own work on
// top of the decompression should stay small) and with nexrad-level-2-data under node.
#include "ReferenceRun.h"
#include "radar/Lev2Data.h"
#include "radar/Lev2File.h"
#include "radar/Lev2Info.h"

#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string const VOLUME =
    std::string(VYK_TEST_DATA_DIR) + "/radar/l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v";

void DecodeVolume(benchmark::State& state) {
    long gates = 0;
    std::vector<float> radial(65536); // more than a radial's 16-bit gate count can say
    for (auto _ : state) {
        VYK::Lev2File f(VOLUME.c_str(), 1);
        VYK::Lev2Info info;
        f.getHeader(info);
        VYK::Lev2Data d;
        float sum = 0;
        while (f.getBlock(d)) {
            // A whole radial per call, as the sweep plot and the volume mosaic read it.
            for (int m = 0; m < 3; m++)
                if ((d.messType == 1 || d.messType == 31) && f.setDataType(m)) {
                    int n = f.getData(radial.data(), static_cast<int>(radial.size()));
                    gates += n;
                    sum += radial[0];
                }
            if (!f.nextBlock())
                break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["gates"] = static_cast<double>(gates) / static_cast<double>(state.iterations());
}
BENCHMARK(DecodeVolume)->Unit(benchmark::kMillisecond);

void BzipRecordsOnly(benchmark::State& state) {
    std::ifstream in(VOLUME, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), {});
    std::vector<char> out(64 << 20);
    for (auto _ : state) {
        size_t at = 24;
        while (at + 4 <= file.size()) {
            auto b = [&](size_t k) { return static_cast<unsigned char>(file[at + k]); };
            int len =
                static_cast<int>((static_cast<unsigned>(b(0)) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
            len = len < 0 ? -len : len;
            at += 4;
            if (len <= 0 || at + static_cast<size_t>(len) > file.size())
                break;
            unsigned int n = static_cast<unsigned int>(out.size());
            BZ2_bzBuffToBuffDecompress(out.data(), &n, file.data() + at, static_cast<unsigned int>(len), 0,
                                       0);
            benchmark::DoNotOptimize(out.data());
            at += static_cast<size_t>(len);
        }
    }
}
BENCHMARK(BzipRecordsOnly)->Unit(benchmark::kMillisecond);

// The same volume through the npm reader, which decodes every moment while it parses; node
// prints the mean time of a pass.
void NpmLevel2DecodePaired(benchmark::State& state) {
    std::string cmd = "cd '" VYK_RADAR_REFERENCE_DIR "' && node -e \""
                      "const {Level2Radar}=require('nexrad-level-2-data');const fs=require('fs');"
                      "const say=console.log;console.log=()=>{};"
                      "const pass=()=>new Level2Radar(fs.readFileSync('" +
                      VOLUME +
                      "'));"
                      "pass();const n=3;const t=process.hrtime.bigint();"
                      "for(let i=0;i<n;i++)pass();"
                      "say(Number(process.hrtime.bigint()-t)/1e9/n);\" 2>/dev/null";
    vykbench::timeReference(state, cmd, "nexrad-level-2-data is not installed (scripts/install-deps --test)");
}
BENCHMARK(NpmLevel2DecodePaired)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
