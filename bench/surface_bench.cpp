#include "surface/Scanp.h"

#include <benchmark/benchmark.h>

using VYK::Scanp;

// Every group of every surface report is offered one pattern after another until one fits, so
// both a match and a quick refusal are on the hot path.
namespace {

int n1, n2, n3;
char word[Scanp::FIELD_SIZE];

struct Group {
    char const* text;
    int (*scan)(Scanp&);
};

Group const groups[] = {
    {"251853Z ", [](Scanp& s) { return s.scan("%2d%2d%2d%*(Z|UTC) ", &n1, &n2, &n3); }},
    {"31012G20KT ",
     [](Scanp& s) { return s.scan("%3!VRB!d%2d%*(G|)%<3d%(KT|MPS|KMH) ", &n1, &n2, &n3, word); }},
    {"BKN025CB ", [](Scanp& s) { return s.scan("%(FEW|SCT|BKN|OVC|VV)%3!///!d%*<(CB|TCU) ", word, &n1); }},
    {"M02/M12 ", [](Scanp& s) { return s.scan("%*(M|)%2!//!d/%*(M|)%2!//!d ", &n1, &n2); }},
    {"A3012 ", [](Scanp& s) { return s.scan("A%4d ", &n1); }},
    {"-SHRA ", [](Scanp& s) { return s.scan("%[/A-+] ", word); }},
};

void BM_ScanpReportGroups(benchmark::State& state) {
    Scanp sc;
    for (auto _ : state) {
        for (Group const& g : groups) {
            sc.set(g.text);
            benchmark::DoNotOptimize(g.scan(sc));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sizeof groups / sizeof groups[0]));
}
BENCHMARK(BM_ScanpReportGroups);

// A decoder tries the day-time pattern on a wind group and must give up at once.
void BM_ScanpRefusal(benchmark::State& state) {
    Scanp sc("31012G20KT 10SM");
    for (auto _ : state)
        benchmark::DoNotOptimize(sc.scan("%2d%2d%2d%*(Z|UTC) ", &n1, &n2, &n3));
}
BENCHMARK(BM_ScanpRefusal);

} // namespace

#include "ReferenceRun.h"
#include "core/StrLib.h"
#include "surface/MetarTool.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every METAR and SPECI of a real hour of the feed as the splitter gives them: US reports with
// additive remarks, reports from elsewhere with metres and trends, automatic stations with
// slashed groups, corrections, specials, fractions, runway ranges, weather and NIL reports.
std::vector<VYK::SfcWmoData> metarCorpus() {
    std::vector<VYK::SfcWmoData> out;
    VYK::SfcWmoFile in;
    if (!in.open(VYK_TEST_DATA_DIR "/surface/metar_2020010600.txt"))
        return out;
    VYK::SfcWmoData r;
    while (in.read(r)) {
        if (r.format != VYK::SfcWmoData::METAR && r.format != VYK::SfcWmoData::SPECI)
            continue;
        if (!r.date.isSet())
            r.date = VYK::Date(2020, 1, 6, 0, 0, 0);
        out.push_back(r);
    }
    return out;
}

// Reports per second on one core over the real hour.
void BM_MetarDecode(benchmark::State& state) {
    std::vector<VYK::SfcWmoData> corpus = metarCorpus();
    if (corpus.empty()) {
        state.SkipWithError("cannot read the METAR sample");
        return;
    }
    VYK::SfcData obs;
    for (auto _ : state)
        for (VYK::SfcWmoData const& r : corpus) {
            benchmark::DoNotOptimize(VYK::MetarTool::decode(r, obs));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.size()));
    state.counters["reports"] = static_cast<double>(corpus.size());
}
BENCHMARK(BM_MetarDecode);

// The same reports in the same run through the npm parser metar-taf-parser, kept running in
// one node process (scripts/install-deps --test installs it in bench/reference/metar): every
// round decodes the hour with this library pass after pass, then asks node for single passes
// over the same texts. Each side's time of a pass is the median of all its passes, and the
// ratio of the two medians is printed beside both: on a machine shared with other work a pass
// now and then waits for the processor (a round of 100 passes of 0.3 ms with one wait of
// 18 ms), which moves a mean by the wait, not by the code. The means are printed too.
void BM_MetarPairedWithNpm(benchmark::State& state) {
    std::vector<VYK::SfcWmoData> corpus = metarCorpus();
    vykbench::ScratchDir scratch;
    std::string list = scratch.path("metar.txt");
    FILE* fp = scratch.ok() ? std::fopen(list.c_str(), "w") : nullptr;
    if (corpus.empty() || !fp) {
        if (fp)
            std::fclose(fp);
        state.SkipWithError("cannot read the METAR sample");
        return;
    }
    for (VYK::SfcWmoData const& r : corpus) {
        std::string text = r.data;
        for (char& c : text)
            if (c == '\n' || c == '\r')
                c = ' ';
        while (!text.empty() && (text.back() == '=' || text.back() == ' '))
            text.pop_back();
        std::fprintf(fp, "%s\n", text.c_str());
    }
    std::fclose(fp);
    vykbench::ReferenceProcess node;
    if (!node.start(VYK_BENCH_REFERENCE_DIR, {"node", "metar_npm.js", list})) {
        state.SkipWithError("cannot start node");
        return;
    }
    // Passes a round on each side, so that the library's side is not a few microseconds
    // between two long ones; each pass is well above the clock's grain.
    const int OWN = 100, REF = 3;
    VYK::SfcData obs;
    std::vector<double> own, ref; // seconds of each pass
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (int k = 0; k < OWN; ++k) {
            auto t0 = Clock::now();
            for (VYK::SfcWmoData const& r : corpus) {
                benchmark::DoNotOptimize(VYK::MetarTool::decode(r, obs));
                benchmark::ClobberMemory();
            }
            own.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        for (int k = 0; k < REF; ++k) {
            double seconds = node.pass("pass 1");
            if (seconds <= 0) {
                state.SkipWithError("metar-taf-parser is not installed (scripts/install-deps --test)");
                return;
            }
            ref.push_back(seconds);
        }
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    auto mean = [](std::vector<double> const& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    };
    state.counters["reports"] = static_cast<double>(corpus.size());
    state.counters["vyk_ms"] = median(own) * 1e3;
    state.counters["npm_ms"] = median(ref) * 1e3;
    state.counters["x_npm"] = median(ref) / median(own);
    state.counters["vyk_mean_ms"] = mean(own) * 1e3;
    state.counters["npm_mean_ms"] = mean(ref) * 1e3;
    state.counters["x_npm_mean"] = mean(ref) / mean(own);
}
BENCHMARK(BM_MetarPairedWithNpm)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A bulletin file of about 50 MB in the ingest's layout: sequence lines, headings, type lines,
// reports with continuation lines, blank lines between products.
class BulletinFile {
public:
    BulletinFile() {
        char templ[] = "/tmp/vykbench.XXXXXX";
        int fd = mkstemp(templ);
        if (fd < 0)
            return;
        path = templ;
        FILE* fp = fdopen(fd, "w");
        char const* const bodies[] = {
            "KDYA 052355Z AUTO 15003KT 10SM CLR 09/04 A3028 RMK AO2 T00940042\n     10155 20094=\n",
            ("KBKE 052353Z AUTO 16011KT 6SM -SN BKN039 BKN048 OVC075 02/M01\n"
             "      A3028 RMK AO2 SLP276 P0000=\n"),
            "KMVH 052345Z AUTO 00000KT 10SM CLR M01/M13 A3003 RMK AO2=\n",
            "KOMN 052350Z 00000KT 10SM CLR 09/08 A3027 RMK LAST=\n",
        };
        size_t written = 0;
        for (int product = 0; written < 50u * 1000 * 1000; ++product) {
            written += std::fprintf(fp, "\n%03d \nSAUS70 KWBC 060000\nMETAR\n", product % 1000);
            for (int k = 0; k < 12; ++k)
                written += std::fprintf(fp, "%s", bodies[(product + k) % 4]);
            written += std::fprintf(fp, "\n\n");
        }
        std::fclose(fp);
        bytes = static_cast<int64_t>(written);
    }
    ~BulletinFile() {
        if (!path.empty())
            unlink(path.c_str());
    }
    std::string path;
    int64_t bytes = 0;
};

void BM_BulletinSplit(benchmark::State& state) {
    static BulletinFile file;
    if (file.path.empty()) {
        state.SkipWithError("cannot write the bulletin file");
        return;
    }
    VYK::SfcWmoData r;
    long reports = 0;
    for (auto _ : state) {
        VYK::SfcWmoFile f(file.path.c_str());
        while (f.read(r))
            ++reports;
    }
    benchmark::DoNotOptimize(reports);
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_BulletinSplit)->Unit(benchmark::kMillisecond);

} // namespace
