// prodmosaic run as built on the real products: the mosaic file read back through the image file
// front end, the choice of sites, the list file, the date of the mosaic and the runs that must
// write nothing.

#include "RunProgram.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

std::string sample(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/radar/" + name; }

char const* const BMX = "l3_p19_n0r_kbmx_20150102_0205_wmo.nids";
char const* const JAX = "l3_p37_ncr_kjax_20121127_1413_soh_zlib.nids";

class Prodmosaic : public testing::Test {
protected:
    Result run(std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", dir.path() + ":" + VYK_DATA_DIR, "-ip", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(
            VYK_PRODMOSAIC, all,
            {"PATH=/usr/bin:/bin", "TZ=UTC", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"}, dir);
    }
    vyktest::TempDir dir;
};

// The pixel of the image at an earth position.
int pixelAt(VYK::Image& img, float lat, float lon) {
    VYK::GridPoint g;
    img.tran(VYK::EarthPoint(lat, lon), g);
    return img.getVal(static_cast<int>(g.x + 0.5f), static_cast<int>(g.y + 0.5f));
}

} // namespace

TEST_F(Prodmosaic, SampleProductsIntoTheOwnImageFormat) {
    Result r =
        run({"-me", "6", "-of", "mos.img", "-ti", "Test mosaic", sample(BMX), sample(JAX), "missing.nids"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("NIDS MOSAICING PROGRAM"), std::string::npos);
    EXPECT_NE(r.out.find("Writing mosaic file: mos.img"), std::string::npos);
    EXPECT_NE(r.err.find("NidsImage: Unable to open file: missing.nids"), std::string::npos) << r.err;
    VYK::Image img;
    ASSERT_EQ(VYK::ImageFile().read(dir.file("mos.img").c_str(), img), 1);
    EXPECT_EQ(img.width, 700);
    EXPECT_EQ(img.height, 500);
    EXPECT_STREQ(img.getInfo(), "Test mosaic");
    EXPECT_FLOAT_EQ(img.getValue(0), -150);
    EXPECT_FLOAT_EQ(img.getValue(11), 45);
    EXPECT_FLOAT_EQ(img.getValue(17), 1000);
    // Both radars cover their surroundings; far from both there is nothing.
    EXPECT_GE(pixelAt(img, 33.0f, -86.9f), 1);
    EXPECT_GE(pixelAt(img, 30.3f, -81.5f), 1);
    EXPECT_EQ(pixelAt(img, 45.0f, -110.0f), 0);
    int echoes = 0;
    for (int row = 0; row < img.height; row++)
        for (int col = 0; col < img.width; col++)
            echoes += img.getVal(col, row) > 2;
    EXPECT_GT(echoes, 100);
}

TEST_F(Prodmosaic, ListFileThresholdChangesTheValueTable) {
    dir.write("sites.lst", "threshold=-100,10,20,30,40,50\n" + sample(BMX) + " 1 crad=20\n" + sample(JAX) +
                               " 0\n" + "nothing.nids 0 crad=5\n");
    Result r = run({"-me", "6", "-of", "mos.img", "-ou", "img", "sites.lst"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(JAX), std::string::npos) << "a flag-0 line is ignored";
    EXPECT_EQ(r.err.find("nothing.nids"), std::string::npos);
    VYK::Image img;
    ASSERT_EQ(VYK::ImageFile().read(dir.file("mos.img").c_str(), img), 1);
    EXPECT_EQ(VYK::ImageFile::checkType(dir.file("mos.img").c_str()), VYK::ImageFile::IMG);
    EXPECT_FLOAT_EQ(img.getValue(1), -100);
    EXPECT_FLOAT_EQ(img.getValue(2), 10);
    EXPECT_FLOAT_EQ(img.getValue(6), 50);
    EXPECT_FLOAT_EQ(img.getValue(7), 1000);
    EXPECT_EQ(pixelAt(img, 30.3f, -81.5f), 0);
}

TEST_F(Prodmosaic, OutputNameWithoutMinuteGivesMinuteZero) {
    dir.write("name.cnv", "mos  %I/%y%m%d%h_mos.img  -  1,img  min=60\n");
    Result r = run({"-me", "6", "-nc", "name.cnv", "-of", "mos", "-cu", "20150102_0237", sample(BMX)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Mosaic date: 15/01/02 02:00:00"), std::string::npos) << r.out;
    VYK::Image img;
    ASSERT_EQ(VYK::ImageFile().read(dir.file("15010202_mos.img").c_str(), img), 1);
    VYK::DateVal v = img.getDate().get();
    EXPECT_EQ(v.hour, 2);
    EXPECT_EQ(v.minute, 0);
}

TEST_F(Prodmosaic, NothingReadWritesNothing) {
    std::string good = dir.write("mos.img", "the last good mosaic");
    dir.write("bad.nids", std::string(300, '\x7f'));
    Result r = run({"-of", "mos.img", "missing.nids", "bad.nids"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no radar product was merged"), std::string::npos) << r.err;
    EXPECT_EQ(vyktest::readAll(good), "the last good mosaic");
    // An output that cannot be written fails too, and leaves no partial file.
    dir.write("plain", "not a directory");
    r = run({"-of", "plain/mos.img", sample(BMX)});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Unable to write mosaic file"), std::string::npos) << r.err;
    EXPECT_EQ(vyktest::readAll(dir.file("plain")), "not a directory");
}

TEST_F(Prodmosaic, HelpNamesTheOwnSettings) {
    Result r = run({"-h"});
    EXPECT_EQ(r.status, 0);
    std::string all = r.out + r.err;
    EXPECT_NE(all.find("This program convert NIDS radar data to a VYK image"), std::string::npos) << all;
    EXPECT_NE(all.find("-nf file     Name convention for nids data"), std::string::npos);
    EXPECT_NE(all.find("-pm grid     Grid specifying precip mask"), std::string::npos);
}

namespace {

std::string sampleBytes(char const* name) { return vyktest::readAll(sample(name)); }

// The n-character name of a product file: the product's own name padded to that length.
std::string nameOfLength(size_t n) {
    std::string name = "kbmx_n0r_";
    name.resize(n - 5, 'x');
    return name + ".nids";
}

} // namespace

// A name given, on the command line or in a list, is a file name of any length whose commas
// and colons are its own; so is a long output name.
TEST_F(Prodmosaic, NamesOfAnyLengthAreFileNames) {
    std::string product = sampleBytes(BMX);
    std::vector<std::string> names = {nameOfLength(81), nameOfLength(85), nameOfLength(200),
                                      "n0r,kbmx:0205.nids"};
    for (std::string const& n : names)
        dir.write(n, product);
    std::string out = "mosaic_" + std::string(120, 'm') + ".img";
    std::vector<std::string> args = {"-me", "6", "-of", out};
    args.insert(args.end(), names.begin(), names.end());
    Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Unable to open"), std::string::npos) << r.err;
    for (std::string const& n : names)
        EXPECT_NE(r.out.find("Processing: " + n), std::string::npos) << n;
    VYK::Image img;
    ASSERT_EQ(VYK::ImageFile().read(dir.file(out).c_str(), img), 1) << "written under its whole name";
    EXPECT_GE(pixelAt(img, 33.0f, -86.9f), 1);

    dir.write("sites.lst", nameOfLength(200) + " 1 crad=20\n" + "n0r,kbmx:0205.nids\n");
    r = run({"-of", "list.img", "sites.lst"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Unable to open"), std::string::npos) << r.err;
}

// Only reflectivity is merged into the reflectivity mosaic: velocity, rain, liquid water and
// echo tops products of the same radar are left out by name, and the mosaic is that of the
// reflectivity alone.
TEST_F(Prodmosaic, OnlyReflectivityIsMerged) {
    Result alone = run({"-of", "alone.img", "-ou", "img", sample(BMX)});
    ASSERT_EQ(alone.status, 0) << alone.err;
    char const* others[] = {
        "l3_p27_n0v_kbmx_20150102_0205_wmo.nids", "l3_p78_n1p_kbmx_20150102_0205_wmo.nids",
        "l3_p57_nvl_kbmx_20150102_0205_wmo.nids", "l3_p41_net_kbmx_20150102_0205_wmo.nids",
        "l3_p165_n0h_kbmx_20150102_0205_wmo_bz2.nids"};
    std::vector<std::string> args = {"-of", "mixed.img", "-ou", "img", sample(BMX)};
    for (char const* o : others)
        args.push_back(sample(o));
    Result mixed = run(args);
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    for (char const* o : others)
        EXPECT_NE(mixed.err.find(std::string("not a reflectivity product, left out: ") + sample(o)),
                  std::string::npos)
            << o << "\n"
            << mixed.err;
    EXPECT_NE(mixed.err.find("(Base velocity [knt])"), std::string::npos) << mixed.err;
    VYK::Image a, m;
    ASSERT_EQ(VYK::ImageFile().read(dir.file("alone.img").c_str(), a), 1);
    ASSERT_EQ(VYK::ImageFile().read(dir.file("mixed.img").c_str(), m), 1);
    ASSERT_EQ(a.getDataSize(), m.getDataSize());
    long long differ = 0;
    for (long long k = 0; k < a.getDataSize(); k++)
        differ += a.data[k] != m.data[k];
    EXPECT_EQ(differ, 0);

    Result velocity = run({"-of", "v.img", sample(others[0])});
    EXPECT_NE(velocity.status, 0);
    EXPECT_NE(velocity.err.find("no radar product was merged"), std::string::npos) << velocity.err;
}

// Echo tops and VIL make mosaics of their own: the first product merged sets the kind, and a
// product of another kind is left out of it as velocity is left out of reflectivity.
TEST_F(Prodmosaic, TopsMakeAMosaicOfTheirOwnKind) {
    std::string tops = sample("l3_p41_net_kbmx_20150102_0205_wmo.nids");
    Result alone = run({"-of", "tops.img", "-ou", "img", tops});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.err.find("left out"), std::string::npos) << alone.err;
    Result mixed = run({"-of", "mixed.img", "-ou", "img", tops, sample(BMX)});
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_NE(mixed.err.find("not a tops product, left out: " + sample(BMX)), std::string::npos) << mixed.err;
    // The enhanced echo tops and the digital VIL are tops and VIL too.
    for (char const* other :
         {"l3_p135_eet_kbmx_20150102_0205_wmo_bz2.nids", "l3_p134_dvl_kbmx_20150102_0205_wmo_bz2.nids"}) {
        Result r = run({"-of", "other.img", "-ou", "img", sample(other)});
        EXPECT_EQ(r.status, 0) << other << "\n" << r.err;
    }
}

// A file that is no radar product is named as such, whatever it holds.
TEST_F(Prodmosaic, NotARadarProductIsNamed) {
    dir.write("notes.txt", "Radar products for the briefing at 0200Z:\nKBMX, KJAX\n");
    std::string volume = sample("l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v");
    Result r = run({"-of", "mos.img", "notes.txt", volume, sample(BMX)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("not a radar product: notes.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not a radar product: " + volume), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("No divider"), std::string::npos) << r.err;
}

// Without a date in its name the mosaic takes that of the latest product merged, not the
// clock's.
TEST_F(Prodmosaic, UndatedMosaicTakesTheLatestProduct) {
    Result r = run({"-me", "6", "-of", "mos.img", sample(JAX), sample(BMX)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Mosaic date: 15/01/02 02:05:28"), std::string::npos) << r.out;
    VYK::Image img;
    ASSERT_EQ(VYK::ImageFile().read(dir.file("mos.img").c_str(), img), 1);
    VYK::DateVal v = img.getDate().get();
    EXPECT_EQ(v.year, 2015);
    EXPECT_EQ(v.month, 1);
    EXPECT_EQ(v.day, 2);
    EXPECT_EQ(v.hour, 2);
    EXPECT_EQ(v.minute, 5);
}

// A product whose data are refused part way (its 101st radial longer than the product) is not
// drawn from the radials before the damage.
TEST_F(Prodmosaic, RefusedProductIsNotDrawn) {
    std::string bad = sampleBytes(BMX);
    size_t at = 30 + 136 + 14; // the first radial, after the heading, header and packet fields
    for (int k = 0; k < 100; k++)
        at += 6 + 2 * ((static_cast<unsigned char>(bad[at]) << 8) | static_cast<unsigned char>(bad[at + 1]));
    bad[at] = 0x70;
    bad[at + 1] = 0;
    dir.write("bad.nids", bad);
    Result r = run({"-of", "mos.img", "bad.nids", sample(JAX)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the data of bad.nids are refused"), std::string::npos) << r.err;
    VYK::Image img;
    ASSERT_EQ(VYK::ImageFile().read(dir.file("mos.img").c_str(), img), 1);
    EXPECT_EQ(pixelAt(img, 33.0f, -86.9f), 0);
    EXPECT_GE(pixelAt(img, 30.3f, -81.5f), 1);
}
