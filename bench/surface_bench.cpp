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

#include "surface/MetarTool.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"
#include "core/StrLib.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Reports of many kinds as a feed brings them: US reports with additive remarks, reports from
// elsewhere with metres and trends, automatic stations with slashed groups, corrections,
// specials, fractions, runway ranges, weather, calm and variable winds and a NIL report.
char const* const metars[] = {
    "METAR KABC 251753Z 18010KT 10SM FEW050 SCT250 22/12 A2992 RMK AO2 SLP132 T02220122 ",
    "METAR KDYA 052355Z AUTO 15003KT 10SM CLR 09/04 A3028 RMK AO2 T00940042 10155 20094 ",
    "METAR KBKE 052353Z AUTO 16011KT 6SM -SN BKN039 BKN048 OVC075 02/M01 A3028 RMK AO2 SNE2255B23 SLP276 "
    "P0000 60000 T00171011 10050 20017 53012 ",
    "METAR KJFK 052351Z 32013G20KT 10SM FEW050 03/M07 A3011 RMK AO2 PK WND 32026/2306 SLP196 T00281067 "
    "10072 20028 51015 ",
    "METAR PAKU 052345Z 26006KT 3SM R24/P6000FT BR FEW110 M41/ A3034 ",
    "METAR EDDR 052350Z 04003KT 0500 R27/0600V0600U FZFG NSC M00/M00 Q1032 ",
    "METAR EKRN 052350Z AUTO 25021KT 6000 // BKN007/// OVC035/// 05/05 Q1025 ",
    "METAR LSZH 052350Z VRB01KT CAVOK M01/M02 Q1032 NOSIG ",
    "METAR ZMUB 060000Z VRB01MPS 8000NW NSC M27/M30 Q1026 NOSIG RMK QFE661.1 71 NT ",
    "METAR MMMD 052347Z 36008KT 7SM  BKN020 23/15 A3021 RMK SLP228 52001 963 8/500 CI ",
    "SPECI KXYZ 251812Z 27015G28KT 1 1/2SM +TSRA BR SCT008 BKN015CB OVC030 18/17 A2975 RMK AO2 TSB05 ",
    "METAR COR KABC 251753Z 00000KT 1/4SM FG VV002 M05/M06 A3001 RMK AO2 SLP170 ",
    "METAR BGJN 052350Z AUTO 11009KT 9999NDV FEW055/// BKN190/// M12/M19 Q0974 ",
    "METAR SBPS 060000Z 02008KT 350V050 9999 SCT015 26/23 Q1012 ",
    "METAR PTKK 052350Z 05010KT 15SM FEW014 SCT290 29/26 A2985 RMK SLP110 8/101 T02920258 10292 20272 "
    "50005 ",
    "METAR KN60 052352Z AUTO M03/M07 A3000 RMK AO1 SLP185 T10331067 10011 21033 56007 $ ",
    "METAR CYYZ 251800Z 24012KT 15SM -SHSN FEW020 BKN040 M03/M08 A2990 RMK SC1SC5 SLP141 ",
    "METAR HLLT NIL ",
    "METAR KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK AO2 WEA: -SN SLP132 401001015 70100 ",
    "METAR EGLL 251750Z 22015KT 9999 -RA FEW012 SCT025 BKN040 12/10 Q1008 TEMPO 4000 RA ",
};

std::vector<VYK::SfcWmoData> metarCorpus() {
    std::vector<VYK::SfcWmoData> out;
    for (char const* text : metars) {
        VYK::SfcWmoData r;
        VYK::StrLib::copy(r.data, sizeof r.data, text);
        r.format = 1;
        r.region = text[6] == 'K' || text[6] == 'P' || text[6] == 'C' ? 1 : 4;
        r.date = VYK::Date(2020, 1, 6, 0, 0, 0);
        r.day = 6;
        r.hour = 0;
        r.minute = 0;
        out.push_back(r);
    }
    return out;
}

// Reports per second on one core over the varied corpus.
void BM_MetarDecode(benchmark::State& state) {
    std::vector<VYK::SfcWmoData> corpus = metarCorpus();
    VYK::SfcData obs;
    for (auto _ : state)
        for (VYK::SfcWmoData const& r : corpus) {
            benchmark::DoNotOptimize(VYK::MetarTool::decode(r, obs));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.size()));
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
            "KBKE 052353Z AUTO 16011KT 6SM -SN BKN039 BKN048 OVC075 02/M01\n      A3028 RMK AO2 SLP276 P0000=\n",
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
