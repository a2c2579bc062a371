// volmosaic run as built: the real Oklahoma City volume and volumes written for each case,
// the mosaic read back through the image file front end; the choice of sites, the list file
// and its per-site settings, the output forms, and the runs that must write nothing.

#include "../radar/Lev2Builder.h"
#include "RunProgram.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

std::string sample(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/radar/" + name; }

char const* const TLX = "l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v";
char const* const REGION = "ps,36,-97,300,300,.02,.02";

class Volmosaic : public testing::Test {
protected:
    Result run(std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", dir.path() + ":" + VYK_DATA_DIR, "-ip", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(
            VYK_VOLMOSAIC, all,
            {"PATH=/usr/bin:/bin", "TZ=UTC", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"}, dir);
    }
    // A volume of one cut, every gate `code` (dBZ = (code - 66) / 2) out to 60 km, of a radar
    // the station list does not know, placed by its volume block.
    std::string flat(char const* name, char const* icao, float lat, float lon, int code = 126) {
        std::vector<lev2::Bytes> radials;
        lev2::Moment31 ref{"REF", 120, 0, 500, 8, 2.0f, 66.0f, std::vector<unsigned char>(120, code)};
        for (int az = 0; az < 360; az++)
            radials.push_back(lev2::message31(static_cast<float>(az), 0.5f, 1, {ref}, true, lat, lon, 12));
        lev2::Bytes v = lev2::volume({radials}, true, lev2::volumeHeader("AR2V0006.", icao));
        return dir.write(name, std::string(v.begin(), v.end()));
    }
    VYK::Image readBack(char const* name) {
        VYK::Image img;
        EXPECT_EQ(VYK::ImageFile().read(dir.file(name).c_str(), img), 1) << name;
        return img;
    }
    vyktest::TempDir dir;
};

int pixelAt(VYK::Image& img, float lat, float lon) {
    VYK::GridPoint g;
    img.tran(VYK::EarthPoint(lat, lon), g);
    return img.getVal(static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y)));
}

// The point `km` east of a position.
int eastOf(VYK::Image& img, float lat, float lon, float km) {
    VYK::EarthPoint at;
    VYK::Domain::offsetLatLon(VYK::EarthPoint(lat, lon), 90, km, at);
    return pixelAt(img, at.lat, at.lon);
}

} // namespace

TEST_F(Volmosaic, SampleVolumeIntoTheOwnImageFormat) {
    Result r =
        run({"-me", "6", "-pd", REGION, "-of", "mos.img", "-ti", "Test mosaic", sample(TLX), "missing.ar2v"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("RADAR LEVEL 2 MOSAICING PROGRAM"), std::string::npos);
    EXPECT_NE(r.out.find("Writing mosaic file: mos.img"), std::string::npos);
    EXPECT_NE(r.err.find("VolMosaic: Unable to open file: missing.ar2v"), std::string::npos) << r.err;
    VYK::Image img = readBack("mos.img");
    EXPECT_EQ(img.width, 300);
    EXPECT_EQ(img.height, 300);
    EXPECT_STREQ(img.getInfo(), "Test mosaic");
    EXPECT_FLOAT_EQ(img.getValue(0), -150);
    EXPECT_FLOAT_EQ(img.getValue(11), 45);
    // The sweep reaches 458 km from its first gate 2.1 km out: the whole region is covered
    // but for the radar's own spot.
    EXPECT_EQ(pixelAt(img, 35.333f, -97.278f), 0);
    EXPECT_GE(pixelAt(img, 35.4f, -97.28f), 1);
    EXPECT_GE(pixelAt(img, 38.0f, -99.0f), 1);
}

// Without -pd the national domain of the product mosaic, 8 km pixels, on which the echoes of
// a radar show.
TEST_F(Volmosaic, DefaultDomainShowsTheEchoes) {
    flat("a.ar2v", "KAAA", 35.0f, -100.0f);
    Result r = run({"-of", "mos.img", "a.ar2v"});
    ASSERT_EQ(r.status, 0) << r.err;
    VYK::Image img = readBack("mos.img");
    EXPECT_EQ(img.width, 700);
    EXPECT_EQ(img.height, 500);
    EXPECT_EQ(eastOf(img, 35.0f, -100.0f, 30), 8) << "30 dBZ 30 km from the radar";
    EXPECT_EQ(eastOf(img, 35.0f, -100.0f, 100), 0);
    int echoes = 0;
    for (int row = 0; row < img.height; row++)
        for (int col = 0; col < img.width; col++)
            echoes += img.getVal(col, row) == 8;
    EXPECT_GT(echoes, 150); // a circle of 60 km
}

TEST_F(Volmosaic, OutputForms) {
    flat("a.ar2v", "KAAA", 36.0f, -97.0f);
    struct Case {
        char const* form; // "" no setting
        bool compressed;
        bool version3;
    } const cases[] = {{"img", false, false},
                       {"imgz", true, false},
                       {"img3", false, true},
                       {"imgz3", true, true},
                       {"", true, false}};
    for (Case const& c : cases) {
        std::vector<std::string> args = {"-pd", REGION, "-of", "out.img", "a.ar2v"};
        if (c.form[0]) {
            args.push_back("-ou");
            args.push_back(c.form);
        }
        Result r = run(args);
        ASSERT_EQ(r.status, 0) << c.form << r.err;
        // The magic word tells the form: "VYKIMG", then "4" unless version 3, "Z" when compressed.
        std::string magic = vyktest::readAll(dir.file("out.img")).substr(0, 9);
        ASSERT_EQ(magic.substr(0, 6), "VYKIMG") << c.form;
        magic = magic.substr(6, magic.find('V', 6) - 6);
        EXPECT_EQ(magic.find('4') == std::string::npos, c.version3) << c.form << " " << magic;
        EXPECT_EQ(magic.find('Z') != std::string::npos, c.compressed) << c.form << " " << magic;
        VYK::Image img = readBack("out.img");
        EXPECT_EQ(img.width, 300) << c.form;
        EXPECT_EQ(pixelAt(img, 36.0f, -97.0f + 0.3f), 8) << c.form << ": 30 dBZ near the radar";
    }
}

TEST_F(Volmosaic, ListFileFlagsAndPerSiteClearRadius) {
    flat("a.ar2v", "KAAA", 36.0f, -99.0f);
    flat("b.ar2v", "KBBB", 36.0f, -95.0f);
    flat("c.ar2v", "KCCC", 38.0f, -97.0f);
    dir.write("sites.lst", "a.ar2v 1 crad=40\nb.ar2v 1\nc.ar2v 0\nnothing.ar2v 0 crad=5\n");
    Result r = run({"-me", "6", "-pd", REGION, "-of", "mos.img", "-pa", "crad=10", "sites.lst"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("List file:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Processing: a.ar2v"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("c.ar2v"), std::string::npos) << "a flag-0 line is ignored";
    EXPECT_EQ(r.err.find("nothing.ar2v"), std::string::npos);
    VYK::Image img = readBack("mos.img");
    // Site a clears to 40 km, site b keeps the program-wide 10 km.
    EXPECT_EQ(eastOf(img, 36.0f, -99.0f, 25), 1);
    EXPECT_EQ(eastOf(img, 36.0f, -99.0f, 50), 8);
    EXPECT_EQ(eastOf(img, 36.0f, -95.0f, 5), 1);
    EXPECT_EQ(eastOf(img, 36.0f, -95.0f, 25), 8);
    EXPECT_EQ(pixelAt(img, 38.0f, -97.0f), 0);
}

TEST_F(Volmosaic, StationListLeavesOutHawaiiAlaskaPuertoRicoGuam) {
    dir.write("rad.cty", "OKLAHOMA_CITY        OK US       TLX 1   35.333  -97.278   389 00001     1\n"
                         "BETHEL               AK US       ABC 1   60.793 -161.874    93 00304   304\n"
                         "SOUTH_KAUAI          HI US       HKI 1   21.894 -159.552    55 00305   305\n"
                         "SAN_JUAN             PR US       JUA 1   18.116  -66.078   867 00306   306\n"
                         "ANDERSEN             GU US       GUA 1   13.456  144.811    80 00307   307\n"
                         "SECONDARY            OK US       SEC 4   36.000  -97.000   300 00308   308\n");
    dir.write("name.cnv", "vol  %I/%i.ar2v  -  1,lev2z  min=60\n");
    std::string volume = vyktest::readAll(sample(TLX));
    for (char const* id : {"KTLX", "KABC", "KHKI", "KJUA", "KGUA", "KSEC"})
        dir.write(std::string(id) + ".ar2v", volume);
    Result r =
        run({"-me", "6", "-nc", "name.cnv", "-nf", "vol", "-pa", "id4", "-pd", REGION, "-of", "mos.img"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Processing: TLX"), std::string::npos) << r.out;
    for (char const* id : {"ABC", "HKI", "JUA", "GUA", "SEC"})
        EXPECT_EQ(r.out.find(std::string("Processing: ") + id), std::string::npos) << id;
    VYK::Image img = readBack("mos.img");
    EXPECT_GE(pixelAt(img, 35.5f, -97.0f), 1);
}

TEST_F(Volmosaic, NothingReadWritesNothing) {
    std::string good = dir.write("mos.img", "the last good mosaic");
    dir.write("bad.ar2v", std::string(300, '\x7f'));
    Result r = run({"-of", "mos.img", "missing.ar2v", "bad.ar2v"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no radar volume was merged"), std::string::npos) << r.err;
    EXPECT_EQ(vyktest::readAll(good), "the last good mosaic");
    // An output that cannot be written fails too, and leaves no partial file.
    flat("a.ar2v", "KAAA", 36.0f, -97.0f);
    dir.write("plain", "not a directory");
    r = run({"-of", "plain/mos.img", "a.ar2v"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Unable to write mosaic file"), std::string::npos) << r.err;
    EXPECT_EQ(vyktest::readAll(dir.file("plain")), "not a directory");
}

TEST_F(Volmosaic, HelpNamesTheOwnSettings) {
    Result r = run({"-h"});
    EXPECT_EQ(r.status, 0);
    std::string all = r.out + r.err;
    EXPECT_NE(all.find("This program mosaics level 2 radar volumes into a VYK image"), std::string::npos)
        << all;
    EXPECT_NE(all.find("-nf file     Name convention for nids data"), std::string::npos);
    EXPECT_NE(all.find("-th val,...  Thresholds for image values"), std::string::npos);
    EXPECT_EQ(all.find("RADAR LEVEL 2 MOSAICING PROGRAM"), std::string::npos) << "no banner with help";
}

// A name given, on the command line or in a list, is a file name of any length whose commas
// and colons are its own.
TEST_F(Volmosaic, NamesOfAnyLengthAreFileNames) {
    std::string volume = vyktest::readAll(flat("a.ar2v", "KAAA", 36.0f, -97.0f));
    std::string longName = "kaaa_" + std::string(190, 'v') + ".ar2v";
    std::vector<std::string> names = {longName, "kaaa,0300:vcp12.ar2v"};
    for (std::string const& n : names)
        dir.write(n, volume);
    Result r = run({"-me", "6", "-pd", REGION, "-of", "mos.img", names[0], names[1]});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Unable to open"), std::string::npos) << r.err;
    for (std::string const& n : names)
        EXPECT_NE(r.out.find("Processing: " + n), std::string::npos) << n;
    dir.write("sites.lst", longName + " 1 crad=10\n" + names[1] + "\n");
    r = run({"-pd", REGION, "-of", "list.img", "sites.lst"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Unable to open"), std::string::npos) << r.err;
    VYK::Image img = readBack("list.img");
    EXPECT_EQ(eastOf(img, 36.0f, -97.0f, 30), 8);
}

// A volume left out, in clear air under noclar or without the sweep asked for, is named; a
// run that merged nothing says so and writes nothing.
TEST_F(Volmosaic, LeftOutVolumesAreNamed) {
    flat("a.ar2v", "KAAA", 36.0f, -97.0f);
    Result r = run({"-pd", REGION, "-of", "mos.img", "-pa", "noclar", sample(TLX), "a.ar2v"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("VolMosaic: " + sample(TLX) + " is a clear-air volume; left out by noclar"),
              std::string::npos)
        << r.err;
    r = run({"-pd", REGION, "-of", "none.img", "-pa", "noclar", sample(TLX)});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no radar volume was merged"), std::string::npos) << r.err;
    EXPECT_NE(access(dir.file("none.img").c_str(), F_OK), 0);
    r = run({"-pd", REGION, "-of", "none.img", "-pa", "scan=3", "a.ar2v"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("VolMosaic: a.ar2v has no reflectivity in sweep 3; left out"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("no radar volume was merged"), std::string::npos) << r.err;
}

// Without a date in its name the mosaic takes that of the latest volume merged, not the
// clock's.
TEST_F(Volmosaic, UndatedMosaicTakesTheLatestVolume) {
    std::string later = vyktest::readAll(flat("b.ar2v", "KBBB", 36.0f, -95.0f));
    later[15] = static_cast<char>(later[15] + 31); // 1 February 2017
    dir.write("b.ar2v", later);
    Result r = run({"-me", "6", "-pd", REGION, "-of", "mos.img", sample(TLX), "b.ar2v"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Mosaic date: 17/02/01 03:00:27"), std::string::npos) << r.out;
    VYK::Image img = readBack("mos.img");
    VYK::DateVal v = img.getDate().get();
    EXPECT_EQ(v.year, 2017);
    EXPECT_EQ(v.month, 2);
    EXPECT_EQ(v.day, 1);
    EXPECT_EQ(v.hour, 3);

    // A volume without its archive header gives no date: the mosaic keeps a date all the same.
    std::vector<lev2::Bytes> radials;
    lev2::Moment31 ref{"REF", 120, 0, 500, 8, 2.0f, 66.0f, std::vector<unsigned char>(120, 126)};
    for (int az = 0; az < 360; az++)
        radials.push_back(lev2::message31(static_cast<float>(az), 0.5f, 1, {ref}, true, 36.0f, -97.0f, 12));
    lev2::Bytes bare = lev2::volume({radials}, true, {});
    dir.write("bare.ar2v", std::string(bare.begin(), bare.end()));
    r = run({"-pd", REGION, "-of", "bare.img", "bare.ar2v"});
    ASSERT_EQ(r.status, 0) << r.err;
    VYK::Image undated = readBack("bare.img");
    EXPECT_TRUE(undated.getDate().isSet());
    // ... that of its first radial's collection: 1 January 2017 03:00.
    VYK::DateVal bareDate = undated.getDate().get();
    EXPECT_EQ(bareDate.year, 2017);
    EXPECT_EQ(bareDate.month, 1);
    EXPECT_EQ(bareDate.hour, 3);
    EXPECT_EQ(eastOf(undated, 36.0f, -97.0f, 30), 8);
}
