// Decoding of large GRIB edition 2 fields, one per packing, and of edition 1 simple packing
// with and without a bitmap, by this library and, when ecCodes' C API is installed, by ecCodes
// on the same files in the same run (the paired benchmark alternates the two in every round),
// so that the ratio of the two is measured on one machine at one time. Also a peek over a file of 500 fields,
// which must cost only the section headers, beside a full read of the same file.
#include "ReferenceRun.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/GribTools.h"
#include "fields/Grid.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef VYK_HAVE_ECCODES
#include <eccodes.h>
#endif

namespace {

std::string slurp(std::string const& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string sample(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/grib/" + name; }

// The files made for the run, removed when it ends.
struct TempFiles {
    std::vector<std::string> names;
    ~TempFiles() {
        for (std::string const& n : names)
            std::remove(n.c_str());
    }
};

std::string tempFile(char const* name, std::string const& bytes) {
    static TempFiles made;
    std::string path = "/tmp/vykbench." + std::to_string(getpid()) + "." + name;
    std::ofstream(path, std::ios::binary) << bytes;
    made.names.push_back(path);
    return path;
}

// A simple-packed field of 2000 x 1500 points at 16 bits, made from the small 2 m temperature
// sample by enlarging its grid: the samples hold no large simple-packed field.
std::string largeSimple() {
    using gribtest::be;
    gribtest::Message2 m(slurp(sample("g2_t3.0_p5.0_2t.grib2")));
    const long long nx = 2000, ny = 1500, n = nx * ny;
    std::string s3 = m.get(3);
    s3.replace(6, 4, be(n, 4));
    s3.replace(30, 4, be(nx, 4));
    s3.replace(34, 4, be(ny, 4));
    std::string s5 = m.get(5);
    s5.replace(5, 4, be(n, 4));
    s5[19] = 16;
    std::string data;
    data.reserve(static_cast<size_t>(2 * n));
    unsigned x = 12345;
    for (long long i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        data += be((i % 4000) * 8 + (x >> 29), 2);
    }
    return m.join(
        {m.get(1), s3, m.get(4), s5, gribtest::makeSection(6, be(255, 1)), gribtest::makeSection(7, data)});
}

// Edition 1 fields of 2000 x 1000 points at 16 bits, made from the small 2 m temperature
// sample's product and grid sections with the grid enlarged; with a bitmap every fifth point
// is missing.
std::string largeEdition1(bool withBitmap, int nbits = 16) {
    return gribtest::makeEdition1(slurp(sample("g1_regular_ll_simple_2t.grib1")), 2000, 1000,
                                  withBitmap ? 5 : 0, 12345, 1, nbits);
}

// A constant field in the packing of a sample: no bits per value and no data octets, as
// encoders write one; with spatial differencing (complex packing turned into 5.3 of order 1) the
// data hold the first value and the minimum, and one group of no bits holds every value.
std::string constantOf(char const* name, bool differencing = false) {
    using gribtest::be;
    gribtest::Message2 m(slurp(sample(name)));
    std::string s5 = m.get(5);
    long long npts = static_cast<long long>(gribtest::getBe(s5, 5, 4));
    int templ = static_cast<int>(gribtest::getBe(s5, 9, 2));
    s5[19] = 0;
    std::string data;
    if (templ == 2 || templ == 3) {
        s5.replace(31, 4, be(1, 4));                                     // one group
        s5.replace(35, 2, be(0, 2));                                     // of width 0, in no bits
        s5.replace(37, 4, be(static_cast<unsigned long long>(npts), 4)); // its length
        s5.replace(41, 1, be(1, 1));
        s5.replace(42, 4, be(static_cast<unsigned long long>(npts), 4));
        s5.replace(46, 1, be(0, 1));
        if (differencing) {
            s5 = s5.substr(0, 47) + be(1, 1) + be(2, 1);
            s5.replace(9, 2, be(3, 2));
            s5.replace(0, 4, be(s5.size(), 4));
            data = be(1234, 2) + be(0, 2);
        }
    }
    std::vector<std::string> list;
    for (std::string const& sec : m.sections) {
        int num = static_cast<unsigned char>(sec[4]);
        list.push_back(num == 5 ? s5 : num == 7 ? gribtest::makeSection(7, data) : sec);
    }
    return m.join(list);
}

struct Case {
    char const* label;
    std::string file;
};

std::vector<Case>& cases() {
    static std::vector<Case> list = [] {
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
        return std::vector<Case>{
            {"simple 5.0, 3.0 M points", tempFile("simple.grib2", largeSimple())},
            {"complex 5.2, 2.95 M points", sample("g2_t3.30_p5.2_ndfd_critfireo_msg1.grib2")},
            {"complex + spatial differencing 5.3, 0.46 M points",
             sample("g2_t3.20_p5.3_aqm_o3_bitmap.grib2")},
            {"JPEG 2000 5.40, 73 k points", sample("g2_t3.40_p5.40_cfs_tmax.grib2")},
            {"PNG 5.41, 4.5 M points", sample("g2_t3.0_p5.41_mrms_echotop.grib2")},
            {"edition 1 simple, 2.0 M points", tempFile("simple.grib1", largeEdition1(false))},
            {"edition 1 simple with bitmap, 2.0 M points", tempFile("bitmap.grib1", largeEdition1(true))},
            // A real constant field: four HRRR fields of no bits per value.
            {"constant simple 5.0 (HRRR), 4 x 1.9 M points",
             sample("g2_t3.30_p5.0_hrrr_srad_constant_4msgs.grib2")},
            // Real edition 1 fields of widths other than whole octets, and large ones made so.
            {"edition 1, 2 bits (real), 0.23 M points", sample("g1_lambert_nlwrs.grib1")},
            {"edition 1, 9 bits (real), 13 k points", sample("g1_polar_stereographic_cmc_ws300.grib1")},
            {"edition 1, 2 bits, 2.0 M points", tempFile("bits2.grib1", largeEdition1(false, 2))},
            {"edition 1, 9 bits, 2.0 M points", tempFile("bits9.grib1", largeEdition1(false, 9))},
            {"edition 1, 12 bits, 2.0 M points", tempFile("bits12.grib1", largeEdition1(false, 12))},
            {"edition 1, 20 bits, 2.0 M points", tempFile("bits20.grib1", largeEdition1(false, 20))},
            // The other packings' constant fields, made from their samples.
            {"constant complex 5.2, 2.95 M points",
             tempFile("const52.grib2", constantOf("g2_t3.30_p5.2_ndfd_critfireo_msg1.grib2"))},
            {"constant complex + spatial differencing 5.3, 2.95 M points",
             tempFile("const53.grib2", constantOf("g2_t3.30_p5.2_ndfd_critfireo_msg1.grib2", true))},
            {"constant JPEG 2000 5.40, 73 k points",
             tempFile("const540.grib2", constantOf("g2_t3.40_p5.40_cfs_tmax.grib2"))},
            {"constant PNG 5.41, 4.5 M points",
             tempFile("const541.grib2", constantOf("g2_t3.0_p5.41_mrms_echotop.grib2"))},
        };
    }();
    return list;
}

void BM_VykDecode(benchmark::State& state) {
    Case const& c = cases()[static_cast<size_t>(state.range(0))];
    state.SetLabel(c.label);
    VYK::Grid g;
    long long points = 0;
    VYK::GribFile f(c.file.c_str());
    for (auto _ : state) {
        f.rewind();
        while (f.read(g))
            points += static_cast<long long>(g.getNx()) * g.getNy();
        benchmark::DoNotOptimize(g.getData());
    }
    if (points == 0)
        state.SkipWithError("nothing decoded");
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VykDecode)->DenseRange(0, 17)->Unit(benchmark::kMillisecond);

#ifdef VYK_HAVE_ECCODES
long long ecDecode(FILE* fp, std::vector<double>& values) {
    long long points = 0;
    std::rewind(fp);
    int err = 0;
    while (codes_handle* h = codes_handle_new_from_file(nullptr, fp, PRODUCT_GRIB, &err)) {
        size_t n = 0;
        codes_get_size(h, "values", &n);
        values.resize(n);
        codes_get_double_array(h, "values", values.data(), &n);
        points += static_cast<long long>(n);
        codes_handle_delete(h);
    }
    return points;
}

// Both decoders on one file in each round, back to back, and the ratio of their times.
void BM_PairedWithEcCodes(benchmark::State& state) {
    Case const& c = cases()[static_cast<size_t>(state.range(0))];
    state.SetLabel(c.label);
    VYK::Grid g;
    VYK::GribFile f(c.file.c_str());
    std::vector<double> values;
    FILE* fp = std::fopen(c.file.c_str(), "rb");
    double vyk = 0, ref = 0;
    long long points = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.rewind();
        while (f.read(g))
            points += static_cast<long long>(g.getNx()) * g.getNy();
        benchmark::DoNotOptimize(g.getData());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(ecDecode(fp, values));
        auto t2 = Clock::now();
        vyk += std::chrono::duration<double>(t1 - t0).count();
        ref += std::chrono::duration<double>(t2 - t1).count();
    }
    std::fclose(fp);
    if (points == 0)
        state.SkipWithError("nothing decoded");
    double rounds = static_cast<double>(state.iterations());
    state.counters["vyk_ms"] = vyk / rounds * 1e3;
    state.counters["eccodes_ms"] = ref / rounds * 1e3;
    state.counters["x_eccodes"] = ref / vyk;
}
BENCHMARK(BM_PairedWithEcCodes)
    ->DenseRange(0, 17)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The large edition 1 fields, which are unpacked by several threads where processors are idle,
// with the pair held to one processor; and the real edition 1 fields of odd widths, too small to
// be shared, held so as well.
void BM_PairedWithEcCodesOneCore(benchmark::State& state) {
    vykbench::OneCore core;
    BM_PairedWithEcCodes(state);
}
BENCHMARK(BM_PairedWithEcCodesOneCore)
    ->Arg(5)
    ->Arg(6)
    ->DenseRange(8, 13)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EcCodesDecode(benchmark::State& state) {
    Case const& c = cases()[static_cast<size_t>(state.range(0))];
    state.SetLabel(c.label);
    std::vector<double> values;
    long long points = 0;
    FILE* fp = std::fopen(c.file.c_str(), "rb");
    for (auto _ : state) {
        std::rewind(fp);
        int err = 0;
        while (codes_handle* h = codes_handle_new_from_file(nullptr, fp, PRODUCT_GRIB, &err)) {
            size_t n = 0;
            codes_get_size(h, "values", &n);
            values.resize(n);
            codes_get_double_array(h, "values", values.data(), &n);
            points += static_cast<long long>(n);
            codes_handle_delete(h);
        }
        benchmark::DoNotOptimize(values.data());
    }
    std::fclose(fp);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EcCodesDecode)->DenseRange(0, 17)->Unit(benchmark::kMillisecond);
#endif

// 500 fields: the five NGM messages a hundred times over.
std::string const& file500() {
    static std::string name = [] {
        std::string five = slurp(sample("g2_t3.20_p5.0_ngm_5msgs.grib2"));
        std::string all;
        for (int k = 0; k < 100; k++)
            all += five;
        return tempFile("500.grib2", all);
    }();
    return name;
}

void BM_Peek500(benchmark::State& state) {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    VYK::Grid g;
    int fields = 0;
    for (auto _ : state) {
        VYK::GribFile f(file500().c_str());
        bool peekOnly = state.range(0) == 0;
        while (peekOnly ? f.peek(g) : f.read(g))
            fields++;
    }
    state.SetLabel(state.range(0) == 0 ? "peek" : "read");
    state.counters["fields/s"] = benchmark::Counter(fields, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Peek500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
