#include "../core/TestSupport.h"
#include "Lev2Builder.h"
#include "radar/Lev2Data.h"
#include "radar/Lev2File.h"
#include "radar/Lev2Info.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

using namespace VYK;
using lev2::Bytes;
using vyktest::TempDir;

namespace {

Bytes readFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads every radial and gate as a client does; the step cap is a guard only: a reader that
// makes no progress is what these tests look for. Returns the radials read.
int radials(TempDir const& dir, Bytes const& file) {
    std::string path = dir.write("damaged.ar2v", std::string(file.begin(), file.end()));
    Lev2File f(path.c_str(), 1);
    Lev2Info info;
    if (!f.getHeader(info))
        return -1;
    Lev2Data d;
    int n = 0;
    for (int k = 0; k < 100000 && f.getBlock(d); k++) {
        if (d.messType == 1 || d.messType == 31) {
            n++;
            // Gates one by one and a whole radial at a time: both must stay inside the record.
            for (int m = 0; m < 3; m++)
                if (f.setDataType(m)) {
                    std::vector<float> row(static_cast<size_t>(f.getNumData()) + 1);
                    int got = f.getData(row.data(), static_cast<int>(row.size()));
                    EXPECT_EQ(got, f.getNumData());
                    for (int g = 0; g < 3; g++)
                        f.getData();
                }
        }
        if (!f.nextBlock())
            break;
    }
    return n;
}

std::string sample() {
    return std::string(VYK_RADAR_SAMPLES_DIR) + "/l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v";
}

TEST(Lev2Fuzz, TruncatedVolumesReadAsFarAsTheyGo) {
    TempDir dir;
    Bytes whole = readFile(sample());
    ASSERT_GT(whole.size(), 100000u);
    int last = radials(dir, whole);
    EXPECT_EQ(last, 3960);
    // Cuts inside the header, a length word, and records near the start and the end.
    for (size_t cut : {size_t(0), size_t(10), size_t(24), size_t(26), size_t(30), size_t(5000),
                       whole.size() / 3, whole.size() / 2, whole.size() - 4000, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        int n = radials(dir, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_LE(n, last);
    }
}

TEST(Lev2Fuzz, DamagedRecordEndsTheVolumeKeepingEarlierRadials) {
    lev2::Moment31 ref{"REF", 200, 2125, 250, 8, 2, 66, Bytes(200, 100)};
    Bytes m = lev2::message31(10, 0.5f, 1, {ref});
    std::vector<Bytes> five(5, m);
    Bytes file = lev2::volume({five, five, five});
    TempDir dir;
    ASSERT_EQ(radials(dir, file), 15);
    // The third record begins after the header and two records of known length.
    size_t third = 24;
    for (int r = 0; r < 2; r++)
        third +=
            4 + ((file[third] << 24) | (file[third + 1] << 16) | (file[third + 2] << 8) | file[third + 3]);
    Bytes flipped = file;
    flipped[third + 4 + 60] ^= 0x5a;
    EXPECT_EQ(radials(dir, flipped), 10);
    // Length words made absurd, zero, longer than the file, or cut short.
    for (uint32_t len : {0x7fffffffu, 0x80000000u, 0u, 0xfff00000u, 10u}) {
        SCOPED_TRACE(len);
        Bytes bad = file;
        bad[third] = static_cast<unsigned char>(len >> 24);
        bad[third + 1] = static_cast<unsigned char>(len >> 16);
        bad[third + 2] = static_cast<unsigned char>(len >> 8);
        bad[third + 3] = static_cast<unsigned char>(len);
        int n = radials(dir, bad);
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 15);
    }
}

TEST(Lev2Fuzz, GarbledBytesNeverCrashOrHang) {
    TempDir dir;
    // Garbled message and block headers inside an uncompressed volume reach the radial
    // decoding itself; a compressed one mostly tests the framing.
    lev2::Moment31 ref{"REF", 300, 2125, 250, 8, 2, 66, Bytes(300, 120)};
    lev2::Moment31 vel{"VEL", 300, 2125, 250, 8, 2, 129, Bytes(300, 140)};
    lev2::Moment1 r1{100, 1000, 1000, Bytes(100, 90)};
    lev2::Moment1 d1{200, 250, 250, Bytes(200, 130)};
    std::vector<Bytes> messages = {lev2::fixedMessage(2), lev2::message31(1, 0.5f, 1, {ref, vel}),
                                   lev2::message1(2, 0.5f, 1, 2, 21, r1, d1),
                                   lev2::message31(3, 0.5f, 1, {vel})};
    std::mt19937 random(47);
    for (int compressed = 0; compressed < 2; compressed++) {
        Bytes clean = compressed ? lev2::volume({messages, messages}) : lev2::plainVolume(messages);
        for (int trial = 0; trial < 300; trial++) {
            Bytes bad = clean;
            for (int k = 0; k < 4; k++)
                bad[24 + random() % (bad.size() - 24)] = static_cast<unsigned char>(random());
            EXPECT_LE(radials(dir, bad), 6);
        }
    }
}

// Without the archive header only the first message can say the file is a volume: the 1991
// volume read without its header is still one; moved by a byte, or any noise, is none, and
// its bytes are not read as radials.
TEST(Lev2Fuzz, HeadlessFilesMustBeginWithAMessage) {
    gzFile z = gzopen(
        (std::string(VYK_RADAR_SAMPLES_DIR) + "/l2_msg1_ktlx_19910720_1605_archive2.gz").c_str(), "rb");
    ASSERT_TRUE(z);
    std::string text;
    char buf[65536];
    for (int n; (n = gzread(z, buf, sizeof buf)) > 0;)
        text.append(buf, n);
    gzclose(z);
    ASSERT_EQ(text.compare(0, 8, "ARCHIVE2"), 0);
    Bytes whole(text.begin(), text.end());
    TempDir dir;
    int all = radials(dir, whole);
    ASSERT_GT(all, 500);
    EXPECT_EQ(radials(dir, Bytes(whole.begin() + 24, whole.end())), all);
    testing::internal::CaptureStderr();
    for (long cut : {25L, 24L + 12, 24L + 2432 / 2}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(radials(dir, Bytes(whole.begin() + cut, whole.end())), -1);
    }
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("the first message does not decode"), std::string::npos) << warnings;

    std::mt19937 rng(1991);
    int read = 0;
    testing::internal::CaptureStderr();
    for (int k = 0; k < 400; k++) {
        Bytes noise(20 + rng() % 6000);
        for (unsigned char& c : noise)
            c = static_cast<unsigned char>(rng());
        read += radials(dir, noise) >= 0;
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, 0);
}

} // namespace
