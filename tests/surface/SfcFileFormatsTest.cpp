// The netCDF and XML surface files reached through the surface file front end, the road the
// surface decoder writes by and every lister and plot reads by.
#include "surface/SfcFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using VYK::Date;
using VYK::SfcData;
using VYK::SfcFile;
using vyktest::TempDir;

namespace {

SfcData report(char const* id, float temp) {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, id);
    s.date.set(2026, 12, 25, 12, 0, 0);
    s.temp = temp;
    s.dewp = temp - 2;
    s.windDir = 270;
    s.windSpeed = 8;
    s.alt = 30.01f;
    s.vis = 10;
    s.setCldCover(0, 'S');
    s.setCldHeight(0, 2000);
    VYK::StrLib::copy(s.weather, sizeof s.weather, "!-SN");
    s.prec6 = 1.5f;
    return s;
}

// Writes the reports through the front end in the format of the word, as the decoder does:
// the date first, then open, write and close.
std::string writeThrough(TempDir const& dir, char const* file, int mode, char const* word,
                         std::vector<SfcData> const& obs) {
    std::string name = dir.file(file);
    SfcFile out;
    out.setDate(Date(2026, 12, 25, 12, 0, 0));
    EXPECT_EQ(out.open(name.c_str(), mode, word), 1) << word;
    for (SfcData const& s : obs)
        EXPECT_EQ(out.write(s), 1) << word;
    EXPECT_EQ(out.close(), 1);
    return name;
}

// Identifier and whole temperature of every record, read with the format found in the file.
std::string readBack(std::string const& name, int& type, Date& fileDate) {
    SfcFile in(name.c_str());
    type = in.getType();
    in.getDate(fileDate);
    std::string seen;
    SfcData r;
    while (in.read(r))
        seen += std::string(r.id) + " " + std::to_string(static_cast<int>(r.temp)) + " " + r.weather + ",";
    return seen;
}

TEST(SfcFileFormats, EachFormatIsWrittenByItsWordAndReadByItsContent) {
    struct {
        char const* word;
        int type;
    } const cases[] = {{"cdf", SfcFile::CDF}, {"xml", SfcFile::XML}, {"XMLC", SfcFile::XMLC}};
    TempDir dir;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.word);
        std::string name = writeThrough(dir, c.word, 1, c.word, {report("KBOS", 3), report("CYUL", -4)});
        EXPECT_EQ(SfcFile::checkType(name.c_str()), c.type);
        int type = 0;
        Date d;
        EXPECT_EQ(readBack(name, type, d), "KBOS 3 !-SN,CYUL -4 !-SN,");
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(d.getSeconds(), Date(2026, 12, 25, 12, 0, 0).getSeconds());
    }
}

TEST(SfcFileFormats, AppendingToANetCdfFileKeepsItsRecords) {
    TempDir dir;
    std::string name = writeThrough(dir, "obs.nc", 1, "cdf", {report("KBOS", 3), report("CYUL", -4)});
    // Once by the format found in the file, once by the format word.
    writeThrough(dir, "obs.nc", 2, "", {report("KJFK", 5)});
    writeThrough(dir, "obs.nc", 2, "cdf", {report("KORD", -1)});
    int type = 0;
    Date d;
    EXPECT_EQ(readBack(name, type, d), "KBOS 3 !-SN,CYUL -4 !-SN,KJFK 5 !-SN,KORD -1 !-SN,");

    // Appending by the word to a file not there yet starts it.
    std::string fresh = writeThrough(dir, "fresh.nc", 2, "cdf", {report("KBOS", 3)});
    EXPECT_EQ(SfcFile::checkType(fresh.c_str()), SfcFile::CDF);
    EXPECT_EQ(readBack(fresh, type, d), "KBOS 3 !-SN,");
}

TEST(SfcFileFormats, XmlCannotBeAppendedTo) {
    TempDir dir;
    std::string name = writeThrough(dir, "obs.xml", 1, "xml", {report("KBOS", 3)});
    SfcFile out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(out.open(name.c_str(), 2, 0), 0);
    EXPECT_EQ(out.open(name.c_str(), 2, "xmlc"), 0);
    testing::internal::GetCapturedStderr();
    int type = 0;
    Date d;
    EXPECT_EQ(readBack(name, type, d), "KBOS 3 !-SN,"); // left as it was

    std::string cdf = writeThrough(dir, "obs.nc", 1, "cdf", {report("KBOS", 3)});
    SfcFile in(cdf.c_str());
    SfcData r;
    ASSERT_EQ(in.read(r), 1);
    EXPECT_EQ(in.write(r), 0); // opened for reading
}

// A reader that goes over the file once for each thing it shows (a surface plot, one pass per
// plotted value) rewinds between the passes: every format starts again at its first record.
TEST(SfcFileFormats, RewindStartsEveryFormatAgain) {
    TempDir dir;
    for (char const* word : {"vyk", "cdf", "xml", "xmlc"}) {
        SCOPED_TRACE(word);
        std::string name = writeThrough(dir, word, 1, word, {report("KBOS", 3), report("CYUL", -4)});
        SfcFile in(name.c_str());
        ASSERT_TRUE(in.isOpen());
        std::string seen;
        SfcData r;
        if (in.read(r)) // halfway through
            seen += std::string(r.id) + " ";
        EXPECT_EQ(in.rewind(), 1);
        for (int pass = 0; pass < 2; ++pass) {
            while (in.read(r))
                seen += std::string(r.id) + " ";
            EXPECT_EQ(in.rewind(), 1);
            seen += "| ";
        }
        EXPECT_EQ(seen, "KBOS KBOS CYUL | KBOS CYUL | ");

        // A file being written has no first record to go back to.
        SfcFile out;
        out.open(dir.file(std::string("new.") + word).c_str(), 1, word);
        ASSERT_TRUE(out.isOpen());
        EXPECT_EQ(out.rewind(), 0);
    }
}

// A full disk is no success: the front end passes on what the format's close found.
TEST(SfcFileFormats, FullDiskShowsInClose) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this machine";
    for (char const* word : {"vyk", "xml", "xmlc"}) {
        SCOPED_TRACE(word);
        SfcFile out;
        out.setDate(Date(2026, 12, 25, 12, 0, 0));
        ASSERT_EQ(out.open("/dev/full", 1, word), 1);
        EXPECT_EQ(out.write(report("KBOS", 3)), 1); // still in the buffers
        testing::internal::CaptureStderr();
        EXPECT_EQ(out.close(), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(out.isOpen());
        EXPECT_EQ(out.close(), 1); // nothing left to close
    }
}

TEST(SfcFileFormats, DamagedFilesOfEachFormatDoNotOpen) {
    TempDir dir;
    std::string cdf = vyktest::readAll(writeThrough(dir, "obs.nc", 1, "cdf", {report("KBOS", 3)}));
    std::string xml = vyktest::readAll(writeThrough(dir, "obs.xml", 1, "xml", {report("KBOS", 3)}));
    std::string gz = vyktest::readAll(writeThrough(dir, "obs.xmlc", 1, "xmlc", {report("KBOS", 3)}));
    struct {
        char const* what;
        std::string bytes;
    } const cases[] = {
        {"netCDF header cut", cdf.substr(0, 64)},
        {"XML cut", xml.substr(0, xml.size() / 2)},
        {"gzip cut", gz.substr(0, gz.size() / 2)},
        {"gzip magic only", "\x1f\x8b"},
    };
    for (auto const& c : cases) {
        std::string name = dir.write("bad", c.bytes);
        testing::internal::CaptureStderr();
        SfcFile in(name.c_str());
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(in.isOpen()) << c.what;
        SfcData r;
        EXPECT_EQ(in.read(r), 0) << c.what;
    }
}

} // namespace
