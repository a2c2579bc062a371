#include "../core/TestSupport.h"
#include "ProductBuilder.h"
#include "geo/EarthPoint.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/NidsRadial.h"
#include "radar/NidsRun.h"
#include "radar/NidsText.h"
#include "radar/NidsVector.h"
#include "radar/NidsWind.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

namespace {

// Everything a plot does with a product: the header, the grid, every packet of the symbology
// and of the graphic pages with the reader of its kind. The loops are capped only as a guard:
// a reader that stops making progress is the fault this test looks for.
int readEverything(char const* path) {
    NidsFile f(path);
    NidsInfo info;
    if (!f.readHeader(info))
        return 0;
    NidsData d;
    f.readData(d);
    EarthPoint p(info.lat, info.lon);
    d.getValue(p);
    d.getValue(d.nx / 2, d.ny / 2);
    int steps = 0;
    auto packets = [&]() {
        for (int k = 0; k < 5000; k++, steps++) {
            int code = f.readPacket();
            if (code <= 0)
                return;
            if (f.isPacketText()) {
                NidsText t;
                f.readText(t);
            } else if (f.isPacketVector()) {
                NidsVector v;
                for (int n = 0; n < 100000 && f.readVector(v) == 1; n++)
                    steps++;
            } else if (f.isPacketWindbarb()) {
                NidsWind w;
                for (int n = 0; n < 100000 && f.readWind(w) == 1; n++)
                    steps++;
            } else if (f.isPacketRadial() || f.isPacketRastor() || f.isPacketDpa()) {
                f.readData(d);
            } else {
                f.skipVector();
            }
        }
        ADD_FAILURE() << "packet loop did not end";
    };
    packets();
    for (int layer = 0; layer < 20 && f.prodSymbLayer(); layer++)
        packets();
    if (f.graphic() || (f.gotoGraphic() && f.graphic()))
        for (int page = 0; page < 200 && f.graphicLayer() > 0; page++)
            packets();
    return 1 + steps;
}

std::vector<std::string> seeds() {
    std::vector<std::string> out;
    std::string dir = VYK_RADAR_SAMPLES_DIR;
    char const* files[] = {
        "l3_p19_n0r_kftg_20041119_2147_soh_zlib.nids",     "l3_p37_ncr_kbmx_20150102_0205_wmo.nids",
        "l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids",      "l3_p81_dpa_ktlx_20041123_1709_soh_zlib.nids",
        "l3_p58_nst_kbmx_20150102_0205_wmo.nids",          "l3_p48_nvw_kbmx_20150102_0205_wmo.nids",
        "l3_p27_n0v_kbmx_20150102_0205_bare_derived.nids",
    };
    for (char const* f : files) {
        std::string path = dir + "/" + f;
        struct stat st;
        if (stat(path.c_str(), &st) == 0)
            out.push_back(vyktest::readAll(path));
    }
    // A small product of each packet family, so that the test bites without the samples.
    vyktest::ProductSpec spec;
    out.push_back(vyktest::buildProduct(spec, vyktest::radialPacket(40, vyktest::evenRadials(360, 0x3A))));
    out.push_back(vyktest::buildProduct(spec, vyktest::rasterPacket({{0x3A, 0x21}, {0xF1}, {0x15, 0x26}})));
    vyktest::Bytes text;
    text.h(8)
        .h(16)
        .h(3)
        .h(10)
        .h(20)
        .s("ABCDEFGHIJ")
        .h(7)
        .h(8)
        .h(1)
        .h(2)
        .h(3)
        .h(4)
        .h(4)
        .h(10)
        .h(1)
        .h(2)
        .h(3)
        .h(4)
        .h(5);
    out.push_back(vyktest::buildProduct(spec, text.b));
    return out;
}

} // namespace

// Real and small products cut, bit-flipped, with damaged length and count words and spliced,
// through every reader. Nothing may crash, hang or read past a buffer (the sanitizer build
// watches the last); what is refused is refused with a message.
TEST(NidsFuzz, DamagedProductsNeverBreakTheReader) {
    std::vector<std::string> originals = seeds();
    ASSERT_GE(originals.size(), 3u);
    std::mt19937 rng(20150102);
    TempDir dir;
    int rounds = 0;
    for (std::string const& original : originals) {
        for (int round = 0; round < 150; round++, rounds++) {
            std::string bytes = original;
            switch (round % 4) {
            case 0: // truncated
                bytes.resize(rng() % bytes.size());
                break;
            case 1: // bit flips
                for (int k = 0, n = 1 + rng() % 20; k < n; k++)
                    bytes[rng() % bytes.size()] ^= static_cast<char>(1 << (rng() % 8));
                break;
            case 2: { // a length or count word of the headers made large, small or negative
                int words[] = {0x7FFF, 0xFFFF, 0x8000, 0, 1, 0x4000, static_cast<int>(rng() & 0xFFFF)};
                for (int k = 0, n = 1 + rng() % 4; k < n; k++) {
                    size_t at = (rng() % std::min<size_t>(bytes.size(), 400)) & ~size_t(1);
                    int w = words[rng() % 7];
                    if (at + 1 < bytes.size()) {
                        bytes[at] = static_cast<char>(w >> 8);
                        bytes[at + 1] = static_cast<char>(w & 255);
                    }
                }
                break;
            }
            default: { // a piece of another place spliced in
                size_t from = rng() % bytes.size(), at = rng() % bytes.size();
                bytes.insert(at, bytes.substr(from, rng() % 3000));
                break;
            }
            }
            readEverything(dir.write("p.nids", bytes).c_str());
        }
    }
    EXPECT_GE(rounds, 450);
    // The originals still read whole.
    for (std::string const& original : originals) {
        EXPECT_GT(readEverything(dir.write("p.nids", original).c_str()), 0);
    }
}

namespace {

std::string sampleBytes(char const* name) {
    return vyktest::readAll(std::string(VYK_RADAR_SAMPLES_DIR) + "/" + name);
}

void put16(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>((v >> 8) & 255);
    s[at + 1] = static_cast<char>(v & 255);
}

void put32(std::string& s, size_t at, unsigned v) {
    put16(s, at, static_cast<int>(v >> 16));
    put16(s, at + 2, static_cast<int>(v & 0xFFFF));
}

int get16(std::string const& s, size_t at) {
    return (static_cast<unsigned char>(s[at]) << 8) | static_cast<unsigned char>(s[at + 1]);
}

struct Outcome {
    int header = 0;
    int data = 0;
    int written = 0; // values the grid was given
    std::string warnings;
};

Outcome readSample(TempDir const& dir, std::string const& bytes) {
    Outcome o;
    testing::internal::CaptureStderr();
    NidsFile f(dir.write("p.nids", bytes).c_str());
    NidsInfo info;
    o.header = f.readHeader(info);
    if (o.header) {
        NidsData d;
        o.data = f.readData(d);
        for (int k = 0; k < d.nx * d.ny && k < d.size; k++)
            o.written += d.values[k] != NidsData::NO_RADIAL && d.values[k] != NidsData::NO_ROW;
    }
    o.warnings = testing::internal::GetCapturedStderr();
    return o;
}

// The two samples behind a two-line heading of 30 bytes: the message header follows it, the
// description block after 18 bytes, the first packet 136 bytes on.
constexpr size_t HEADER = 30;
constexpr size_t LENGTH = HEADER + 8;
constexpr size_t LATITUDE = HEADER + 20;
constexpr size_t PACKET = HEADER + 136;

} // namespace

// Message headers no product has, and a radar off the earth, in real products: refused where
// they are read, with a message, and nothing decoded from them.
TEST(NidsFuzz, DamagedHeadersOfTheSamplesAreRefused) {
    std::string n0r = sampleBytes("l3_p19_n0r_kbmx_20150102_0205_wmo.nids");
    ASSERT_GT(n0r.size(), 20000u);
    ASSERT_EQ(get16(n0r, HEADER), 19);
    ASSERT_EQ(get16(n0r, PACKET), 0xAF1F);
    TempDir dir;
    Outcome whole = readSample(dir, n0r);
    ASSERT_EQ(whole.header, 1);
    ASSERT_EQ(whole.data, 1);
    ASSERT_GT(whole.written, 50000);
    EXPECT_EQ(whole.warnings, "");

    struct Case {
        char const* name;
        size_t at;
        unsigned value;
        char const* warning;
    } const cases[] = {
        {"length of the sign bit", LENGTH, 0x80000000u, "message length -2147483648"},
        {"length of all ones", LENGTH, 0xFFFFFFFFu, "message length -1"},
        {"no length", LENGTH, 0, "message length 0"},
        {"length below the header", LENGTH, 17, "message length 17"},
        {"length beyond any product", LENGTH, NidsFile::MAX_PRODUCT_BYTES + 1, "not a radar product"},
        {"time beyond the day", HEADER + 4, 86400, "message time 86400"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = n0r;
        put32(bad, c.at, c.value);
        Outcome o = readSample(dir, bad);
        EXPECT_EQ(o.header, 0);
        EXPECT_NE(o.warnings.find(c.warning), std::string::npos) << o.warnings;
    }

    // Latitude 91 N, and longitude -181: the header reads, the description and the data not.
    for (size_t at : {LATITUDE, LATITUDE + 4}) {
        SCOPED_TRACE(at);
        std::string bad = n0r;
        put32(bad, at, at == LATITUDE ? 91000u : static_cast<unsigned>(-181000));
        Outcome o = readSample(dir, bad);
        EXPECT_EQ(o.header, 1);
        EXPECT_EQ(o.data, 0);
        EXPECT_EQ(o.written, 0);
        EXPECT_NE(o.warnings.find("is off the earth"), std::string::npos) << o.warnings;
    }
}

// A radial or raster row that does not fit, after a hundred good ones: the product is refused
// (readData answers 0), so that what was decoded before the damage is not taken for data.
TEST(NidsFuzz, RefusedRadialsAndRowsRefuseTheData) {
    TempDir dir;
    // The 101st radial of the base reflectivity claims more halfwords than the layer holds.
    std::string n0r = sampleBytes("l3_p19_n0r_kbmx_20150102_0205_wmo.nids");
    size_t at = PACKET + 14;
    for (int k = 0; k < 100; k++)
        at += 6 + 2 * get16(n0r, at);
    std::string bad = n0r;
    put16(bad, at, 0x7000);
    Outcome o = readSample(dir, bad);
    EXPECT_EQ(o.header, 1);
    EXPECT_EQ(o.data, 0);
    EXPECT_NE(o.warnings.find("radial of 57344 bytes"), std::string::npos) << o.warnings;

    // The composite reflectivity's raster: its 101st row of a negative length, or no rows.
    std::string ncr = sampleBytes("l3_p37_ncr_kbmx_20150102_0205_wmo.nids");
    ASSERT_EQ(get16(ncr, PACKET), 0xBA07);
    EXPECT_EQ(readSample(dir, ncr).data, 1);
    at = PACKET + 22;
    for (int k = 0; k < 100; k++)
        at += 2 + get16(ncr, at);
    bad = ncr;
    put16(bad, at, 0x8000);
    o = readSample(dir, bad);
    EXPECT_EQ(o.data, 0);
    EXPECT_NE(o.warnings.find("raster row of -32768 bytes"), std::string::npos) << o.warnings;
    bad = ncr;
    put16(bad, PACKET + 18, 0);
    o = readSample(dir, bad);
    EXPECT_EQ(o.data, 0);
    EXPECT_NE(o.warnings.find("raster grid of 0 columns refused"), std::string::npos) << o.warnings;
}

// Noise is no product: a fixed seed, files of every size, not one header read.
TEST(NidsFuzz, NoiseIsNoProduct) {
    std::mt19937 rng(1957);
    TempDir dir;
    int read = 0;
    testing::internal::CaptureStderr();
    for (int k = 0; k < 400; k++) {
        std::string noise(20 + rng() % 6000, '\0');
        for (char& c : noise)
            c = static_cast<char>(rng());
        NidsFile f(dir.write("noise", noise).c_str());
        NidsInfo info;
        read += f.readHeader(info);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, 0);
}
