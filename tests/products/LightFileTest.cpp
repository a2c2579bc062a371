/*
 * Feeds LightFile with lightning files and compares the flashes it returns with known ones. The
 * files come from the writers in LightWriter.h, from bytes laid out by hand, from two samples in
 * the test data directory and from random noise. A format word is turned into a type number by
 * getType, the type picks the reader when the file is opened, and read then hands out one flash
 * per call until it returns 0. Several tests also capture the output, because damage and
 * impossible positions are reported there.
 */
#include "products/LightFile.h"

#include "../core/TestSupport.h"
#include "LightWriter.h"
#include "core/Const.h"
#include "products/LightData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using lightwriter::Flash;
using VYK::LightData;
using VYK::LightFile;

namespace {

// Collects flashes until read returns 0. A file that did not open gives an empty list, as read
// then returns 0 at once. The guard of a million calls ends the loop even if a reader stopped
// making progress on damaged data.
std::vector<LightData> readAll(char const* path, int type) {
    std::vector<LightData> out;
    LightFile f(path, type);
    LightData d;
    for (int guard = 0; guard < 1000000 && f.read(d); ++guard)
        out.push_back(d);
    return out;
}

// Some words begin others: uspln is 7 but uspln-t is 8 and uspln-b is 9, so the longer words must
// not be caught by the shorter. Words that name no format, such as usp or a bare nldn, give 0.
TEST(LightFile, TypeWords) {
    struct {
        char const* word;
        int type;
    } cases[] = {{"albany", 1},    {"alb", 1},       {"vykbin", 2}, {"kav", 3},     {"noaa", 4},
                 {"gais", 5},      {"gai_asc", 6},   {"uspln", 7},  {"uspln-t", 8}, {"uspln-b", 9},
                 {"vais_asc", 10}, {"nldn_asc", 11}, {"nldn", 0},   {"", 0},        {"usp", 0}};
    for (auto const& c : cases)
        EXPECT_EQ(LightFile::getType(c.word), c.type) << c.word;
}

// Two flashes of different times through every format's writer and reader. Each format keeps
// its own resolution of time, position and signal.
TEST(LightFile, EveryFormatReadsWhatItsLayoutHolds) {
    // The times are 15:13:09 and 15:13:53 UTC on 8 September 2016. The signals differ in sign, and
    // so do the longitudes, so a lost sign bit shows up in either field.
    std::vector<Flash> flashes = {{1473347589, 0.2f, 37.662f, -97.11f, -17.4f, 2},
                                  {1473347633, 0.5f, 35.941f, 72.672f, 7.8f, 1}};
    // The tolerances follow from the step each layout stores. For example, kav keeps signals in
    // steps of 5: -17.4 / 5 = -3.48 is stored as -3 and comes back as -15, which is 2.4 off and
    // within the 2.5 allowed.
    struct Case {
        char const* word;
        std::string bytes;
        bool fraction;   // the fraction of the second is kept
        float posTol;    // degrees
        float signalTol; // signal units
        bool multi;      // the multiplicity is carried (else 1)
    } cases[] = {
        {"albany", lightwriter::albany(flashes, 2), true, 0.001f, 0.02f, true},
        {"vykbin", lightwriter::vykbin(flashes), false, 0.001f, 0.05f, true},
        {"kav", lightwriter::kav(flashes), false, 0.001f, 2.5f, true},
        {"noaa", lightwriter::noaa({flashes[0]}), false, 0.0013f, 0.4f, true},
        {"gais", lightwriter::gais(flashes), true, 0.0001f, 1.0f, true},
        {"gai_asc", lightwriter::gaiAsc(flashes), true, 0.0001f, 0.05f, true},
        {"uspln", lightwriter::uspln(flashes), true, 0.0001f, 0.05f, true},
        {"uspln-t", lightwriter::usplnText(flashes), false, 0.0001f, 0.05f, false},
        {"uspln-b", lightwriter::usplnBin(flashes), false, 0.0001f, 0.01f, false},
        {"vais_asc", lightwriter::vaisAsc(flashes), true, 0.0001f, 0.05f, false},
        {"nldn_asc", lightwriter::nldnAsc(flashes), true, 0.0001f, 0.05f, true},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        std::string path = dir.write(c.word, c.bytes);
        std::vector<LightData> got = readAll(path.c_str(), LightFile::getType(c.word));
        // NOAA positions are 16-bit codes counted from 130 W in steps of about 0.00107 degrees,
        // which reach to about 60 W. The second flash at 72.672 E has no code there, so that file
        // holds just the first.
        size_t want = std::string(c.word) == "noaa" ? 1 : 2;
        // A wrong count has to stop the test here, since the loop below indexes the list up to the
        // wanted size.
        ASSERT_EQ(got.size(), want) << c.word;
        for (size_t i = 0; i < want; ++i) {
            Flash const& f = flashes[i];
            LightData const& d = got[i];
            // getSeconds compares whole seconds; the fraction is tested apart, for the formats
            // that store one.
            EXPECT_EQ(d.date.getSeconds(), f.time) << c.word << " " << i;
            if (c.fraction) {
                EXPECT_NEAR(d.date.second - std::floor(d.date.second), f.fraction, 0.01)
                    << c.word << " " << i;
            }
            EXPECT_NEAR(d.lat, f.lat, c.posTol) << c.word << " " << i;
            EXPECT_NEAR(d.lon, f.lon, c.posTol) << c.word << " " << i;
            EXPECT_NEAR(d.signal, f.signal, c.signalTol) << c.word << " " << i;
            EXPECT_EQ(d.multi, c.multi ? f.multi : 1) << c.word << " " << i;
        }
    }
}

// The sign-and-magnitude signal byte of the NOAA blocks, and two blocks back to back.
TEST(LightFile, NoaaSignalBytesAndBlocks) {
    lightwriter::Bytes o;
    // The seconds fill the lowest bits of the time word, so word + 1 further down is one second
    // later: 9 becomes 10 without a carry into the minutes.
    uint32_t word = lightwriter::blockWord(1473347589);
    o.u8(2), o.u8(0x96), o.le32(word);
    // 0x85 is the sign bit plus 5, and 5 steps of 0.4 make -2.0. Of 0x13 the low four bits are the
    // multiplicity, 3.
    o.le16(30000), o.le16(15000), o.u8(0x85), o.u8(0x13);
    o.le16(30000), o.le16(15000), o.u8(0x05), o.u8(0x01);
    o.u8(1), o.u8(0x96), o.le32(word + 1);
    // Codes of 0 stand for the south-west corner of the box, 18 N 130 W. The signal byte 0x80 is a
    // minus sign with magnitude 0.
    o.le16(0), o.le16(0), o.u8(0x80), o.u8(0x00);
    o.u8(1), o.u8(0x55); // no marker: the data end here
    o.le16(0), o.le16(0), o.u8(0x01), o.u8(0x00);
    vyktest::TempDir dir;
    std::vector<LightData> got = readAll(dir.write("n.bin", o.str()).c_str(), 4);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FLOAT_EQ(got[0].signal, -2.0f);
    EXPECT_EQ(got[0].multi, 3);
    EXPECT_FLOAT_EQ(got[1].signal, 2.0f);
    EXPECT_EQ(got[2].date.getSeconds(), 1473347590);
    EXPECT_FLOAT_EQ(got[2].lat, 18.0f);
    EXPECT_FLOAT_EQ(got[2].lon, -130.0f);
}

// The NLDN sample of 8 September 2016: the block announces 83 flashes and holds 50.
TEST(LightFile, NldnSampleReadAsFarAsItGoes) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::vector<LightData> got =
        readAll(VYK_TEST_DATA_DIR "/products/lightning_nldn_albany_binary_20160908.bin", 1);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // The shortfall is reported but is no failure: the 50 flashes read before the end are kept.
    // Both output streams are joined, so the check does not depend on which one carries the
    // message.
    EXPECT_NE(said.find("ends after 50 of its 83 flashes"), std::string::npos) << said;
    ASSERT_EQ(got.size(), 50u);
    EXPECT_EQ(got[0].date.getSeconds(), VYK::Date(2016, 9, 8, 15, 13, 9).getSeconds());
    EXPECT_NEAR(got[0].date.second, 9.000193f, 1e-5);
    EXPECT_FLOAT_EQ(got[0].lat, 37.662f);
    EXPECT_FLOAT_EQ(got[0].lon, -97.110f);
    EXPECT_FLOAT_EQ(got[0].signal, -870 / 50.0f);
    // A multiplicity of 0 in the file is passed on as it stands, not raised to 1.
    EXPECT_EQ(got[0].multi, 0);
    EXPECT_FLOAT_EQ(got[1].signal, -70 / 50.0f);
    LightData const& last = got.back();
    EXPECT_EQ(last.date.getSeconds(), VYK::Date(2016, 9, 8, 15, 13, 53).getSeconds());
    EXPECT_FLOAT_EQ(last.lat, 35.941f);
    EXPECT_FLOAT_EQ(last.lon, -72.672f);
    EXPECT_FLOAT_EQ(last.signal, 390 / 50.0f);
}

// The USPLN hour file of 23 October 2006 18 UTC: 3543 lines, 60 of them minute headings.
TEST(LightFile, UsplnSampleSkipsTheMinuteHeadings) {
    std::vector<LightData> got =
        readAll(VYK_TEST_DATA_DIR "/products/lightning_uspln_text_20061023_18.txt", 7);
    ASSERT_EQ(got.size(), 3543u - 60u);
    // The first flash falls at 17:59:39, before the hour in the file's name, so the date has to be
    // taken from the line itself.
    EXPECT_EQ(got[0].date.getSeconds(), VYK::Date(2006, 10, 23, 17, 59, 39).getSeconds());
    EXPECT_FLOAT_EQ(got[0].lat, 18.415434f);
    EXPECT_FLOAT_EQ(got[0].lon, -93.480526f);
    EXPECT_FLOAT_EQ(got[0].signal, -26.8f);
    EXPECT_EQ(got[0].multi, 1);
    LightData const& last = got.back();
    EXPECT_EQ(last.date.getSeconds(), VYK::Date(2006, 10, 23, 18, 58, 41).getSeconds());
    EXPECT_FLOAT_EQ(last.lat, 19.3873221f);
    EXPECT_FLOAT_EQ(last.lon, -81.30148f);
    EXPECT_FLOAT_EQ(last.signal, -28.3f);
}

TEST(LightFile, OpenAndCloseRefuseWhatTheyCannotRead) {
    LightFile f;
    // The file exists and can be read by type 1, so the refusal can come just from the type 12,
    // one past the last format.
    EXPECT_EQ(f.open(VYK_TEST_DATA_DIR "/products/lightning_nldn_albany_binary_20160908.bin", 12), 0);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(f.open("/nonexistent/file", 4), 0);
    EXPECT_FALSE(f.isOpen());
    LightData d;
    EXPECT_EQ(f.read(d), 0);
}

// Every format's file cut at every length, and with bytes changed, reads to an end without a
// crash or a read past its buffers.
TEST(LightFile, DamagedFilesOfEveryFormatEnd) {
    std::vector<Flash> flashes = {{1473347589, 0.2f, 37.662f, -97.11f, -17.4f, 2},
                                  {1473347633, 0.5f, 35.941f, 72.672f, 7.8f, 1}};
    // The albany block announces 9 flashes but holds 2, so its count runs past the data even
    // before a cut.
    std::vector<std::pair<char const*, std::string>> files = {
        {"albany", lightwriter::albany(flashes, 9)}, {"vykbin", lightwriter::vykbin(flashes)},
        {"kav", lightwriter::kav(flashes)},          {"noaa", lightwriter::noaa(flashes)},
        {"gais", lightwriter::gais(flashes)},        {"gai_asc", lightwriter::gaiAsc(flashes)},
        {"uspln", lightwriter::uspln(flashes)},      {"uspln-t", lightwriter::usplnText(flashes)},
        {"uspln-b", lightwriter::usplnBin(flashes)}, {"vais_asc", lightwriter::vaisAsc(flashes)},
        {"nldn_asc", lightwriter::nldnAsc(flashes)}};
    vyktest::TempDir dir;
    for (auto const& [word, bytes] : files) {
        int type = LightFile::getType(word);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        for (size_t n = 0; n < bytes.size(); ++n) {
            std::string cut = bytes.substr(0, n);
            // A cut may lose flashes but must not invent any beyond the two written.
            EXPECT_LE(readAll(dir.write("cut", cut).c_str(), type).size(), 2u) << word << " cut at " << n;
            std::string changed = bytes;
            // XOR with 0xA5 flips four bits, so the byte is sure to differ. What the changed file
            // yields is not checked, just that reading it comes to an end.
            changed[n] = static_cast<char>(changed[n] ^ 0xA5);
            readAll(dir.write("changed", changed).c_str(), type);
        }
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
}

// Flashes off the earth are passed over, and counted in one warning per file; noise through
// every format gives no flash at all.
TEST(LightFile, FlashesOffTheEarthArePassedOver) {
    vyktest::TempDir dir;
    // The first flash fails by its latitude of 95 and the third by its longitude of 400. The last
    // lies on the limits, -90 and 360, which still count as on the earth.
    std::vector<Flash> flashes = {{1473347589, 0.2f, 95.0f, -97.11f, -17.4f, 2},
                                  {1473347600, 0.0f, 37.5f, -97.0f, 5.0f, 1},
                                  {1473347633, 0.5f, 35.941f, 400.0f, 7.8f, 1},
                                  {1473347640, 0.0f, -90.0f, 360.0f, 5.0f, 1}};
    for (auto const& [word, bytes] :
         {std::pair<char const*, std::string>{"vykbin", lightwriter::vykbin(flashes)},
          {"kav", lightwriter::kav(flashes)},
          {"uspln", lightwriter::uspln(flashes)}}) {
        testing::internal::CaptureStderr();
        std::vector<LightData> got = readAll(dir.write("f", bytes).c_str(), LightFile::getType(word));
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(got.size(), 2u) << word;
        EXPECT_NEAR(got[0].lat, 37.5f, 1e-3) << word;
        EXPECT_NEAR(got[1].lon, 360.0f, 1e-3) << word;
        EXPECT_EQ(said, "LightFile: 2 flashes off the earth passed over in " + dir.file("f") + "\n") << word;
    }

    // The generator's sequence for a given seed is fixed by the C++ standard, so the noise, and
    // with it the exact count expected below, is the same on every run.
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(rng());
    std::string path = dir.write("noise", noise);
    for (int type = 1; type <= 11; ++type) {
        testing::internal::CaptureStderr();
        std::vector<LightData> got = readAll(path.c_str(), type);
        std::string said = testing::internal::GetCapturedStderr();
        // A NOAA block is a count and a marker byte before bare 16-bit position codes inside
        // the network's box: nothing in it tells noise from flashes, only the box's north edge
        // beyond the pole does.
        if (type == LightFile::getType("noaa")) {
            for (LightData const& d : got)
                EXPECT_LE(std::fabs(d.lat), 90.0f);
            continue;
        }
        EXPECT_EQ(got.size(), 0u) << type;
        if (type == LightFile::getType("vykbin")) {
            // A vykbin record takes 18 bytes, so 4096 bytes hold 227 whole records; the 10 bytes
            // left over are not counted.
            EXPECT_EQ(said, "LightFile: 227 flashes off the earth passed over in " + path + "\n");
        }
    }
}

} // namespace
