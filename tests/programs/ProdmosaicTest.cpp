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
    EXPECT_NE(r.err.find("no radar product could be read"), std::string::npos) << r.err;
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
