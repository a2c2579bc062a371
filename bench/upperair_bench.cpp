#include "upperair/ParcelParams.h"
#include "upperair/SoundParams.h"
#include "upperair/UpaData.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"
#include "upperair/UpaWmoData.h"
#include "upperair/UpaWmoFile.h"
#include "upperair/WindParams.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace VYK;

// TEMP decoding on one whole NOAAPORT hour of US upper-air products: the parts are split once,
// then every TEMP part with levels is decoded into a fresh station report per iteration.
namespace {

std::vector<std::unique_ptr<UpaWmoData>> const& tempParts() {
    static std::vector<std::unique_ptr<UpaWmoData>> parts = [] {
        std::vector<std::unique_ptr<UpaWmoData>> out;
        UpaWmoFile f(VYK_TEST_DATA_DIR "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt");
        auto part = std::make_unique<UpaWmoData>();
        while (f.read(*part)) {
            bool temp = part->type >= UpaWmoData::TTAA && part->type <= UpaWmoData::TTDD;
            if (temp && std::string(part->text).find("NIL") == std::string::npos) {
                out.push_back(std::move(part));
                part = std::make_unique<UpaWmoData>();
            }
        }
        return out;
    }();
    return parts;
}

void BM_TempDecoding(benchmark::State& state) {
    auto const& parts = tempParts();
    if (parts.empty()) {
        state.SkipWithError("no TEMP parts in the fixture");
        return;
    }
    auto raw = std::make_unique<UpaRawinData>();
    for (auto _ : state) {
        for (auto const& part : parts) {
            raw->init();
            UpaTool::decode(*part, *raw);
            benchmark::DoNotOptimize(raw->numMan + raw->numSig);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(parts.size()));
    state.SetLabel("items = TEMP reports (parts A-D)");
}
BENCHMARK(BM_TempDecoding);

// The splitter on the same hour: parts handed out per second.
void BM_BulletinSplitting(benchmark::State& state) {
    int64_t n = 0;
    auto part = std::make_unique<UpaWmoData>();
    for (auto _ : state) {
        UpaWmoFile f(VYK_TEST_DATA_DIR "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt");
        while (f.read(*part))
            ++n;
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_BulletinSplitting);

// Everything soundlist computes for one real sounding (Caribou, a 100-level report): the
// indices summary, the lifted parcel and the wind parameters, per second.
void BM_SoundingIndices(benchmark::State& state) {
    auto d = std::make_unique<UpaData>();
    if (!UpaTool::getStation(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt", "CAR", *d)) {
        state.SkipWithError("no CAR sounding in the fixture");
        return;
    }
    for (auto _ : state) {
        SoundParams indices;
        indices.set(*d);
        ParcelParams parcel;
        parcel.set(*d);
        WindParams winds;
        winds.cape = parcel.cape;
        winds.set(*d);
        benchmark::DoNotOptimize(winds.hel.total);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SoundingIndices);

} // namespace
