#include "core/Vyk.h"
#include "fields/Datum.h"
#include "geo/Domain.h"
#include "plot/DatumAttr.h"
#include "plot/DatumPlot.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

// 5,000 station models of six datums each (temperature, dew point, pressure, visibility, an
// identifier and the sky cover) drawn with stroke text on the metafile device, which writes to
// /dev/null. The datum plot keeps each attribute string parsed; the second benchmark parses
// every datum's string again, as a plot would without that, to show what the keeping saves.

namespace {

constexpr int STATIONS = 5000;

struct Element {
    int type;
    char const* attr;
};

const Element MODEL[] = {
    {VYK::Datum::DATA, "ul,co=red,%3.0f"},    {VYK::Datum::DATA, "ll,co=green,%3.0f"},
    {VYK::Datum::DATA, "ur,co=cyan,%03.0f"},  {VYK::Datum::DATA, "cl,co=yellow,%.1f"},
    {VYK::Datum::TEXT, "lr,co=white,sc=0.8"}, {VYK::Datum::CLOUD, "cc,co=white"},
};

VYK::Plot& plot() {
    static VYK::Plot* p = [] {
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
        auto* made = new VYK::Plot("de=m,file=/dev/null");
        VYK::Domain d("ll,38,-97,61,26,1,1");
        made->setPanel(d);
        return made;
    }();
    return *p;
}

void drawStations(benchmark::State& state, bool parseEach) {
    VYK::Plot& p = plot();
    VYK::Datum d;
    d.setId("KXYZ");
    for (auto _ : state) {
        VYK::DatumPlot dp;
        for (int s = 0; s < STATIONS; ++s) {
            d.setLoc(26.0f + static_cast<float>(s % 70) * 0.35f,
                     -127.0f + static_cast<float>(s / 70) * 0.85f);
            for (Element const& e : MODEL) {
                d.initVals();
                d.setType(e.type);
                d.setValue(0, static_cast<float>(s % 40) - 5.5f);
                d.setData(e.type == VYK::Datum::CLOUD ? "4" : "KXYZ");
                d.setFormat(e.attr);
                if (parseEach) {
                    VYK::DatumAttr own(e.attr);
                    dp.draw(p, d, own);
                } else {
                    dp.draw(p, d);
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * STATIONS);
}

void BM_StationModelsParsedOnce(benchmark::State& state) { drawStations(state, false); }
void BM_StationModelsParsedEach(benchmark::State& state) { drawStations(state, true); }

} // namespace

BENCHMARK(BM_StationModelsParsedOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationModelsParsedEach)->Unit(benchmark::kMillisecond);
