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

#include "core/StrLib.h"
#include "surface/MetarTool.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"

#include <cstdio>
#include <cstdlib>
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
