/*
 * Times surface report decoding at two scales: a day of hourly files through ObsFeed, and one
 * SYNOP string through SynopTool. ObsFeed gets no arguments here; its settings go through the
 * shared Vyk::resrc before the loop. Day writes its files and counts their reports ahead of the
 * timing, and must outlive the loop because its destructor deletes them.
 */
#include "core/File.h"
#include "core/Vyk.h"
#include "surface/ObsFeed.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"
#include "surface/SynopTool.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using VYK::Vyk;

// A day of surface bulletins: 24 hourly files, each holding the METAR and SYNOP collectives of
// the samples, as an ingest files them for one hour. obsfeed decodes every report of every
// file and keeps those of the nominal hour's window.
namespace {

// A file that cannot be opened gives an empty string, so a missing sample shrinks the hour without
// an error.
std::string readFile(std::string const& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Day {
public:
    Day() {
        char templ[] = "/tmp/vykbench.XXXXXX";
        char* p = mkdtemp(templ);
        dir = p ? p : "/tmp";
        std::string samples = VYK_TEST_DATA_DIR "/surface/";
        std::string hour = readFile(samples + "metar_2020010600.txt") +
                           readFile(samples + "synop_smro01_yrbk_2022032112_framed.txt") +
                           readFile(samples + "synop_smro01_yrbk_2023011712_framed.txt") +
                           readFile(samples + "sao_sacn96_cwao.txt");
        for (int h = 0; h < 24; ++h) {
            char name[64];
            std::snprintf(name, sizeof name, "/200106%02d_sfc.dat", h);
            // The temporary stream closes at the end of this statement, so the bytes are on file
            // before the reader below opens it.
            std::ofstream(dir + name, std::ios::binary) << hour;
            VYK::SfcWmoFile in;
            in.open((dir + name).c_str());
            VYK::SfcWmoData r;
            while (in.read(r))
                ++reports;
        }
    }
    ~Day() { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string dir;
    long reports = 0;
};

void BM_ObsFeedDay(benchmark::State& state) {
    Day day;
    Vyk::setMessageLevel("error");
    Vyk::resrc.put("file_path", VYK_DATA_DIR);
    Vyk::resrc.put("data_path", day.dir.c_str());
    Vyk::resrc.put("con_path", day.dir.c_str());
    // The last of the day's files and the 23 hours before it.
    Vyk::resrc.put("filename", (day.dir + "/20010623_sfc.dat").c_str());
    // Hour 23 back to hour 00 is the same 24 files that Day counts; change both together or the
    // rate is wrong.
    Vyk::resrc.put("num_hour", "-23");
    for (auto _ : state) {
        VYK::ObsFeed feed;
        benchmark::DoNotOptimize(feed.decode());
    }
    // Reports per pass times passes, divided by elapsed time: 1000 reports over 10 passes in 2 s
    // show as 5000/s.
    state.counters["reports/s"] = benchmark::Counter(static_cast<double>(day.reports) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObsFeedDay)->Unit(benchmark::kMillisecond);

void BM_SynopDecode(benchmark::State& state) {
    char text[] = "AAXX 21121 15015 02999 02501 10103 21090 39765 42952 57020 60001 333 4/000 55310 "
                  "0//// 22591 3//// 60007 91003 91104";
    // Shared by all iterations, so its construction stays outside the timing.
    VYK::SfcData obs;
    for (auto _ : state)
        benchmark::DoNotOptimize(VYK::SynopTool::decode(text, obs));
    state.counters["reports/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynopDecode);

} // namespace
