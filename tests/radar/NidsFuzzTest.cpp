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
