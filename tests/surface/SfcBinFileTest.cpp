/*
 * Checks the binary surface observation format at two levels. The first test encodes observations
 * into a 64-byte buffer and compares the text columns and 16-bit numbers at fixed offsets. The
 * second writes real files in a temporary directory, then checks their size and leading bytes,
 * appending, and what an object opened for reading permits. Both start from the same sample
 * observation, so a change to that sample shifts the expected numbers in the first test.
 */
#include "surface/SfcBinFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Date;
using VYK::SfcBinFile;
using VYK::SfcData;
using vyktest::TempDir;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// Joins the low byte first, then narrows to short so that negatives survive: bytes FC FF make
// 65532, which reads back as -4.
int shortAt(unsigned char const* rec, int offset) {
    return static_cast<short>(rec[offset] | (rec[offset + 1] << 8));
}

// Gust is left unset so that its column shows the missing value, and the leading '!' in the
// weather must not reach the record.
SfcData kbos() {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, "KBOS");
    s.wmoNumber = 72509;
    s.date.set(2026, 12, 25, 12, 51, 0);
    s.temp = 12.4f;
    s.dewp = -3.7f;
    s.windDir = 245.9f;
    s.windSpeed = 12.7f;
    s.alt = 29.92f;
    s.slp = 1013.2f;
    s.lat = 42.36f;
    s.lon = -71.01f;
    s.elev = 9;
    s.vis = 2.5f;
    s.setCldCover(0, 'B');
    s.setCldHeight(0, 2500);
    s.setCldCover(1, 'C');
    s.setCldHeight(1, 0);
    s.setCldCover(2, 'O');
    VYK::StrLib::copy(s.weather, sizeof s.weather, "!-SHRA_BR");
    return s;
}

TEST(SfcBinFile, RecordFieldsAndRounding) {
    unsigned char rec[SfcBinFile::RECORD_SIZE];
    SfcData s = kbos();
    SfcBinFile::encode(s, rec);
    // The explicit length of 7 keeps the padding zeros in the comparison; a plain C string would
    // stop at the first one.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 7), std::string("KBOS\0\0\0", 7));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 7), 7), std::string("72509\0\0", 7));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 14), 10), std::string("-SHRA_BR\0\0", 10));
    // Scales differ by column: 29.92 becomes 2992, 1013.2 becomes 10132 and -71.01 becomes -7101.
    // Wind direction drops its fraction (245.9 gives 245) while speed rounds (12.7 gives 13). At
    // offset 56, 8217 is 8192 for the cover plus 25 for a height of 2500 in hundreds.
    struct {
        int offset;
        int value;
    } const fields[] = {
        {24, 1251}, {26, 9999},  {28, 12},   {30, -4},   {32, 245},  {34, 13},   {36, 9999},
        {38, 2992}, {40, 10132}, {42, 9999}, {44, 9999}, {46, 9999}, {48, 4236}, {50, -7101},
        {52, 0},    {54, 250},   {56, 8217}, {58, 0},    {60, 9999}, {62, 9},
    };
    for (auto const& f : fields)
        EXPECT_EQ(shortAt(rec, f.offset), f.value) << "offset " << f.offset;

    // Halves round away from zero; text weather and a missing station number.
    struct {
        float temp;
        int written;
    } const temps[] = {{-3.7f, -4}, {-3.5f, -4},  {-3.4f, -3}, {2.5f, 3},
                       {0.4f, 0},   {MISS, 9999}, {1e9f, 9999}};
    for (auto const& t : temps) {
        s.temp = t.temp;
        SfcBinFile::encode(s, rec);
        EXPECT_EQ(shortAt(rec, 28), t.written) << t.temp;
    }
    // Speeds and pressures to the nearest step as well: 2 m/s is 4 knots, Q1020 is 30.12
    // inches; truncating would file each a step low.
    struct {
        float SfcData::*field;
        float value;
        int offset;
        int written;
    } const nearest[] = {
        {&SfcData::windSpeed, 3.888f, 34, 4}, {&SfcData::windGust, 25.5f, 36, 26},
        {&SfcData::windSpeed, 3.49f, 34, 3},  {&SfcData::alt, 30.1206f, 38, 3012},
        {&SfcData::alt, 29.9139f, 38, 2991},  {&SfcData::slp, 1019.96f, 40, 10200},
        {&SfcData::slp, 1013.24f, 40, 10132},
    };
    for (auto const& n : nearest) {
        // A fresh sample for each row keeps one row's changed field out of the next.
        SfcData r = kbos();
        r.*n.field = n.value;
        SfcBinFile::encode(r, rec);
        EXPECT_EQ(shortAt(rec, n.offset), n.written) << n.value;
    }

    // Starts from defaults: no station number gives 99999, no time gives 9999, and twelve weather
    // characters are cut to ten, filling the column with no terminating zero.
    SfcData plain;
    VYK::StrLib::copy(plain.weather, sizeof plain.weather, "RW-F12345678");
    plain.numCloud = 1;
    plain.clouds[0].set('S', 1e8f);
    SfcBinFile::encode(plain, rec);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 7), 7), std::string("99999\0\0", 7));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 14), 10), "RW-F123456");
    EXPECT_EQ(shortAt(rec, 24), 9999);
    EXPECT_EQ(shortAt(rec, 56), 9999); // a height that would run into the cover bits
}

TEST(SfcBinFile, FileIsAHeaderAndOneRecordPerObservation) {
    TempDir dir;
    std::string name = dir.file("obs.bin");
    {
        SfcBinFile bin;
        bin.setDate(Date(2026, 12, 25, 12, 0, 0));
        ASSERT_EQ(bin.open(name.c_str(), 1), 1);
        SfcData s = kbos();
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(bin.write(s), 1);
        EXPECT_EQ(bin.close(), 1);
    }
    std::string bytes = vyktest::readAll(name);
    // 22 header bytes plus three records of 64 make 214.
    ASSERT_EQ(bytes.size(), 22u + 3 * 64);
    EXPECT_EQ(bytes.substr(0, 22), "DATE:12/25/26 12:00:00");
    EXPECT_EQ(bytes.substr(22, 4), "KBOS");

    // Appending adds records without a header; reading gives the date and no records.
    {
        // No close() here: the size check after this block relies on the object's destruction to
        // get the record into the file.
        SfcBinFile bin(name.c_str(), 2);
        SfcData s = kbos();
        EXPECT_EQ(bin.write(s), 1);
    }
    EXPECT_EQ(vyktest::readAll(name).size(), 22u + 4 * 64);
    SfcBinFile bin(name.c_str());
    ASSERT_TRUE(bin.isOpen());
    Date d;
    bin.getDate(d);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 25);
    EXPECT_EQ(d.hour, 12);
    // Filled beforehand, so the empty id below proves that the refused read clears the
    // observation.
    SfcData r = kbos();
    testing::internal::CaptureStderr();
    EXPECT_EQ(bin.read(r), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
    EXPECT_STREQ(r.id, "");
    EXPECT_EQ(bin.write(r), 0);
    EXPECT_EQ(bin.rewind(), 1);

    // An unset file date keeps the header's width.
    std::string undated = dir.file("undated.bin");
    SfcBinFile other;
    ASSERT_EQ(other.open(undated.c_str(), 1), 1);
    other.close();
    EXPECT_EQ(vyktest::readAll(undated), "DATE:00/00/00 00:00:00");
    // Mode 3 is refused even though the file exists; below, mode 0 fails because the file does
    // not.
    EXPECT_EQ(other.open(undated.c_str(), 3), 0);
    EXPECT_EQ(other.open(dir.file("absent.bin").c_str(), 0), 0);
}

} // namespace
