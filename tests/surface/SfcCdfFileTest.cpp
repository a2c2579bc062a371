/*
 * Writes surface reports to temporary netCDF files with SfcCdfFile and reads them back through
 * another object, so what is checked has been through the disk. synop builds the reports and
 * writeFile runs the sequence setDate, open, write, close; the tests then reopen the file by name,
 * append to it or damage its bytes. ncdump and ncgen, where installed, give an independent view of
 * a written file and a file in a foreign layout. The hour given to setDate decides which variables
 * a new file holds, and so which fields can come back.
 */
#include "surface/SfcCdfFile.h"

#include "../core/TestSupport.h"
#include "../fields/NetCdfTools.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "fields/NetCdfFile.h"
#include "surface/SfcData.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using VYK::Date;
using VYK::SfcCdfFile;
using VYK::SfcData;
using vyktest::haveTool;
using vyktest::run;
using vyktest::TempDir;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// A synoptic report with every group the file stores.
SfcData synop(char const* id, float temp) {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, id);
    VYK::StrLib::copy(s.stationType, sizeof s.stationType, "SY");
    // The report time is midnight whatever hour the file gets, so a test can tell the record's own
    // time from the file's.
    s.date.set(2026, 12, 25, 0, 0, 0);
    s.lat = 52.1f;
    s.lon = 4.4f;
    s.elev = 12;
    s.temp = temp;
    s.dewp = -1.5f;
    s.slp = 1012.3f;
    s.alt = 29.92f;
    s.windDir = 240;
    s.windSpeed = 10;
    s.windGust = 25;
    s.vis = 6;
    s.setCldCover(0, 'F');
    s.setCldHeight(0, 1500);
    s.setCldCover(1, 'S');
    s.setCldHeight(1, 4000);
    VYK::StrLib::copy(s.weather, sizeof s.weather, "!-RA");
    s.ptendType = 3;
    s.ptend = 1.4f;
    s.prec24 = 7.5f;
    s.maxTemp = 8;
    s.minTemp = -2;
    s.maxTemp6 = 7;
    s.minTemp6 = 1;
    s.snowCover = 4;
    s.solar = 120;
    s.sst = 9.5f;
    s.wavePeriod = 6;
    s.waveHeight = 1.5f;
    s.setCldType(0, '5');
    s.setCldType(1, '2');
    s.setCldType(2, ' ');
    VYK::StrLib::copy(s.comment, sizeof s.comment, "SNOW SHOWERS NEARBY");
    return s;
}

// Takes the vector by value, so write gets records that belong to this function and the caller's
// originals stay usable as expected values. The checks are EXPECT because the ASSERT macros need a
// function returning void; after a failed open the writes still run and are reported as well.
std::string writeFile(TempDir const& dir, char const* file, int hour, std::vector<SfcData> obs) {
    std::string name = dir.file(file);
    SfcCdfFile cdf;
    // The date has to be set before open: mode 1 writes the layout there, and this hour picks its
    // variables.
    cdf.setDate(Date(2026, 12, 25, hour, 0, 0));
    EXPECT_EQ(cdf.open(name.c_str(), 1), 1);
    for (SfcData& s : obs)
        EXPECT_EQ(cdf.write(s), 1);
    EXPECT_EQ(cdf.close(), 1);
    return name;
}

TEST(SfcCdfFile, HourOfTheFileChoosesTheVariables) {
    using V = SfcCdfFile::Var;
    // The loop below also tests the variables a case does not name, so one that turns up at the
    // wrong hour fails. At 18, for example, SNOW, TMAX, TMIN and SUNSHINE must be absent.
    std::vector<V> const dependent = {V::PTEND, V::DELP,     V::PRECIP,   V::REFTIME_PRECIP, V::SNOW,
                                      V::SST,   V::WAVE_PER, V::WAVE_HGT, V::TMAX,           V::TMIN,
                                      V::TMAX6, V::TMIN6,    V::SUNSHINE};
    struct {
        int hour;
        std::vector<V> present;
    } const cases[] = {
        {18,
         {V::PTEND, V::DELP, V::PRECIP, V::REFTIME_PRECIP, V::SST, V::WAVE_PER, V::WAVE_HGT, V::TMAX6,
          V::TMIN6}},
        {12,
         {V::PTEND, V::DELP, V::PRECIP, V::REFTIME_PRECIP, V::SNOW, V::SST, V::WAVE_PER, V::WAVE_HGT, V::TMAX,
          V::TMIN, V::TMAX6, V::TMIN6}},
        {8, {V::TMAX, V::TMIN, V::SUNSHINE}},
        {7, {V::TMAX, V::TMIN}},
        {1, {}},
    };
    TempDir dir;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.hour);
        // The name is the same for each hour, so mode 1 must replace the previous file; otherwise
        // variables of the earlier hour would still be found.
        std::string name = writeFile(dir, "hour.nc", c.hour, {});
        SfcCdfFile cdf(name.c_str());
        ASSERT_TRUE(cdf.isOpen());
        for (V v : {V::ID, V::REGION, V::TIME, V::T, V::WX, V::CC, V::CLOUDTYPE, V::VIS, V::REMARKS})
            EXPECT_TRUE(cdf.hasVar(v)) << v;
        for (V v : dependent) {
            bool expected = false;
            for (V p : c.present)
                expected = expected || p == v;
            EXPECT_EQ(cdf.hasVar(v), expected) << v;
        }
    }
}

TEST(SfcCdfFile, RecordsReadBackInMetricRoundTrip) {
    TempDir dir;
    SfcData a = synop("06260", 3.5f), b = synop("EHAM", -0.5f);
    // b carries a 6 hour amount in place of the 24 hour one. PRECIP is stored with its period in
    // REFTIME_PRECIP, so read must put 0.2 in prec6 and leave prec24 missing.
    b.prec24 = MISS;
    b.prec6 = 0.2f;
    // synop has already filled two layers; lowering the count alone must keep write from storing
    // them.
    b.numCloud = 0;
    b.weather[0] = 0;
    b.ptendType = 0;
    std::string name = writeFile(dir, "obs.nc", 0, {a, b});

    SfcCdfFile cdf(name.c_str());
    ASSERT_TRUE(cdf.isOpen());
    EXPECT_EQ(cdf.getNumRecords(), 2);
    Date fileDate;
    cdf.getDate(fileDate);
    EXPECT_EQ(fileDate.getSeconds(), Date(2026, 12, 25, 0, 0, 0).getSeconds());
    SfcData r;
    ASSERT_EQ(cdf.read(r), 1);
    EXPECT_STREQ(r.id, "06260");
    EXPECT_STREQ(r.stationType, "SY");
    EXPECT_EQ(r.date.getSeconds(), a.date.getSeconds());
    EXPECT_FLOAT_EQ(r.temp, 3.5f);
    EXPECT_FLOAT_EQ(r.dewp, -1.5f);
    EXPECT_FLOAT_EQ(r.slp, 1012.3f);
    // Altimeter, wind, visibility and cloud height change units on the way to the file and back,
    // hence the tolerances.
    EXPECT_NEAR(r.alt, 29.92f, 0.001f);
    EXPECT_NEAR(r.windSpeed, 10, 0.01f);
    EXPECT_NEAR(r.windGust, 25, 0.01f);
    EXPECT_FLOAT_EQ(r.windDir, 240);
    EXPECT_NEAR(r.vis, 6, 0.001f);
    EXPECT_FLOAT_EQ(r.prec24, 7.5f);
    EXPECT_FLOAT_EQ(r.prec6, MISS);
    EXPECT_FLOAT_EQ(r.snowCover, 4);
    EXPECT_FLOAT_EQ(r.ptend, 1.4f);
    EXPECT_EQ(r.ptendType, 3);
    EXPECT_FLOAT_EQ(r.maxTemp, 8);
    EXPECT_FLOAT_EQ(r.minTemp6, 1);
    EXPECT_FLOAT_EQ(r.sst, 9.5f);
    EXPECT_FLOAT_EQ(r.wavePeriod, 6);
    EXPECT_FLOAT_EQ(r.waveHeight, 1.5f);
    EXPECT_STREQ(r.weather, "!-RA");
    // Two layers come back as two: the third was written as "no layer". Covers come back as
    // their code figures.
    ASSERT_EQ(r.numCloud, 2);
    EXPECT_EQ(r.clouds[0].cover, '1');
    EXPECT_EQ(r.clouds[1].cover, '2');
    EXPECT_NEAR(r.clouds[1].height, 4000, 0.5f);
    EXPECT_EQ(r.cloudTypes[0], '5');
    EXPECT_EQ(r.cloudTypes[1], '2');
    EXPECT_EQ(r.cloudTypes[2], ' ');
    EXPECT_STREQ(r.comment, "SNOW SHOWERS NEARBY");

    // r still holds the first report, so the missing prec24 and the empty weather also show that
    // read replaces earlier contents.
    ASSERT_EQ(cdf.read(r), 1);
    EXPECT_STREQ(r.id, "EHAM");
    EXPECT_FLOAT_EQ(r.prec6, 0.2f);
    EXPECT_FLOAT_EQ(r.prec24, MISS);
    EXPECT_EQ(r.numCloud, 0);
    EXPECT_STREQ(r.weather, "");
    EXPECT_EQ(r.ptendType, 0);
    EXPECT_EQ(cdf.read(r), 0);
    EXPECT_EQ(cdf.rewind(), 1);
    EXPECT_EQ(cdf.read(r), 1);
    EXPECT_STREQ(r.id, "06260");
}

TEST(SfcCdfFile, SunshineIsKeptAtEightAndMissingValuesStayMissing) {
    TempDir dir;
    SfcData a = synop("06260", 3.5f);
    SfcData empty;
    VYK::StrLib::copy(empty.id, sizeof empty.id, "XXXX");
    std::string name = writeFile(dir, "obs.nc", 8, {a, empty});
    SfcCdfFile cdf(name.c_str());
    SfcData r;
    ASSERT_EQ(cdf.read(r), 1);
    EXPECT_FLOAT_EQ(r.solar, 120);
    EXPECT_FLOAT_EQ(r.sst, MISS); // not a variable of this hour
    ASSERT_EQ(cdf.read(r), 1);
    // These fields have variables in an 8 hour file, so MISS has been through storage here. It
    // must also bypass the unit conversion: a scaled missing wind speed would look like a
    // measurement.
    for (float v : {r.temp, r.lat, r.windSpeed, r.alt, r.vis, r.maxTemp, r.solar})
        EXPECT_FLOAT_EQ(v, MISS);
    EXPECT_EQ(r.ptendType, VYK::Const::MISS);
    EXPECT_EQ(r.numCloud, 0);
    EXPECT_EQ(r.cloudTypes[0], ' ');
}

TEST(SfcCdfFile, AppendKeepsTheEarlierRecords) {
    TempDir dir;
    std::string name = writeFile(dir, "obs.nc", 12, {synop("AAAA", 1), synop("BBBB", 2)});
    {
        SfcCdfFile cdf;
        ASSERT_EQ(cdf.open(name.c_str(), 2), 1);
        EXPECT_EQ(cdf.getNumRecords(), 2);
        SfcData c = synop("CCCC", 3);
        EXPECT_EQ(cdf.write(c), 1);
        EXPECT_EQ(cdf.close(), 1);
    }
    // Appending to a file that is not there yet starts one.
    std::string fresh = dir.file("fresh.nc");
    {
        SfcCdfFile cdf;
        cdf.setDate(Date(2026, 12, 25, 12, 0, 0));
        ASSERT_EQ(cdf.open(fresh.c_str(), 2), 1);
        SfcData d = synop("DDDD", 4);
        // There is no close here: the end of the block has to finish the file, since DDDD is read
        // from it below.
        EXPECT_EQ(cdf.write(d), 1);
    }
    SfcCdfFile cdf(name.c_str());
    EXPECT_EQ(cdf.getNumRecords(), 3);
    SfcData r;
    std::string ids;
    while (cdf.read(r))
        ids += std::string(r.id) + " " + std::to_string(static_cast<int>(r.temp)) + ",";
    EXPECT_EQ(ids, "AAAA 1,BBBB 2,CCCC 3,");
    SfcCdfFile other(fresh.c_str());
    ASSERT_EQ(other.read(r), 1);
    EXPECT_STREQ(r.id, "DDDD");
    // SNOW is in the 12 hour layout but not in the 18 hour one, so this also confirms that append
    // mode used the date from setDate for the new file.
    EXPECT_FLOAT_EQ(r.snowCover, 4);
}

TEST(SfcCdfFile, WrittenFilePassesNcdump) {
    if (!haveTool("ncdump"))
        GTEST_SKIP() << "ncdump is not installed (package netcdf-bin)";
    TempDir dir;
    std::string name = writeFile(dir, "obs.nc", 18, {synop("06260", 3.5f)});
    std::string out;
    ASSERT_EQ(run("ncdump '" + name + "'", out, dir), 0) << out;
    // The record shows the coding: covers F and S give 12 with a slash for each of the two unused
    // layers, !-RA becomes 61, and the 24 hour amount is marked by reftime_PRECIP = 24.
    for (char const* text :
         {"report = UNLIMITED ; // (1 currently)", "remarks_len = 100 ;", "T:long_name = \"temperature\" ;",
          "T:_FillValue = -9999.f ;", ":title = \"Surface converted data\" ;", ":version = \"2.0\" ;",
          ":history = \"\" ;", ":filetime = \"18:00:00Z 25 DEC 26\" ;", "id =\n  \"06260\" ;",
          "CC =\n  \"12//\" ;", "reftime_PRECIP = 24 ;", "WX =\n  61,"}) {
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    }
    // The parenthesis limits the search to a variable declaration; the bare word would match the
    // remark SNOW SHOWERS NEARBY.
    EXPECT_EQ(out.find("SNOW("), std::string::npos);
}

TEST(SfcCdfFile, ReadsAFileOfOtherSoftware) {
    if (!haveTool("ncgen"))
        GTEST_SKIP() << "ncgen is not installed (package netcdf-bin)";
    TempDir dir;
    std::string name = dir.file("other.nc"), out;
    ASSERT_EQ(vyktest::ncgen("surface/other_layout.cdl", "", name, out, dir), 0) << out;
    EXPECT_EQ(SfcCdfFile::checkType(name.c_str()), 1);
    SfcCdfFile cdf(name.c_str());
    ASSERT_TRUE(cdf.isOpen());
    Date d;
    cdf.getDate(d);
    EXPECT_EQ(d.hour, 12);
    SfcData r;
    ASSERT_EQ(cdf.read(r), 1);
    EXPECT_STREQ(r.id, "KBOS");
    EXPECT_STREQ(r.stationType, "UN");
    EXPECT_EQ(r.date.minute, 0);
    EXPECT_FLOAT_EQ(r.temp, 3.5f);
    EXPECT_NEAR(r.windSpeed, 9.72f, 0.001f);
    ASSERT_EQ(r.numCloud, 2);
    EXPECT_EQ(r.clouds[0].cover, '6');
    // Heights are metres in the file and feet in SfcData: 1500 * 3.2808 = 4921.2.
    EXPECT_NEAR(r.clouds[1].height, 1500 * 3.2808f, 0.1f);
    EXPECT_FLOAT_EQ(r.prec24, 2.5f);
    EXPECT_EQ(r.ptendType, 3);
    EXPECT_FLOAT_EQ(r.dewp, MISS);
    ASSERT_EQ(cdf.read(r), 1);
    EXPECT_STREQ(r.id, "CYUL");
    EXPECT_EQ(r.date.hour, 11);
    EXPECT_EQ(r.date.minute, 51);
    // Values never written hold the library's own fill, which reads as missing.
    EXPECT_FLOAT_EQ(r.temp, MISS);
    EXPECT_FLOAT_EQ(r.prec6, MISS);
    EXPECT_EQ(r.numCloud, 0);
    EXPECT_EQ(r.ptendType, VYK::Const::MISS);
    EXPECT_EQ(cdf.read(r), 0);
}

// Appending follows the layout the file has: its own text lengths (an identifier longer than
// the file's is cut to fit, not dropped), its layer count and the variables it holds.
TEST(SfcCdfFile, AppendsToAFileOfOtherSoftwareInItsLayout) {
    if (!haveTool("ncgen"))
        GTEST_SKIP() << "ncgen is not installed (package netcdf-bin)";
    TempDir dir;
    std::string name = dir.file("other.nc"), out;
    ASSERT_EQ(vyktest::ncgen("surface/other_layout.cdl", "", name, out, dir), 0) << out;
    {
        SfcCdfFile cdf;
        ASSERT_EQ(cdf.open(name.c_str(), 2), 1);
        EXPECT_EQ(cdf.getNumRecords(), 2);
        // synop supplies a comment that this layout has no variable for; write must pass over it
        // and still return 1.
        EXPECT_FALSE(cdf.hasVar(SfcCdfFile::REMARKS));
        SfcData s = synop("WMOSTATN", 6.5f);
        s.setCldCover(2, 'O');
        s.setCldHeight(2, 9000);
        EXPECT_EQ(cdf.write(s), 1);
        EXPECT_EQ(cdf.close(), 1);
    }
    SfcCdfFile cdf(name.c_str());
    ASSERT_EQ(cdf.getNumRecords(), 3);
    SfcData r, last;
    std::string ids;
    while (cdf.read(r)) {
        ids += std::string(r.id) + ",";
        // The loop ends with a read that fails, and the copy avoids relying on what that read
        // leaves in r.
        last = r;
    }
    EXPECT_EQ(ids, "KBOS,CYUL,WMOST,");
    r = last;
    EXPECT_FLOAT_EQ(r.temp, 6.5f);
    EXPECT_NEAR(r.windSpeed, 10, 0.01f);
    EXPECT_EQ(r.numCloud, 2); // the file has two layers
    EXPECT_FLOAT_EQ(r.prec24, 7.5f);
    EXPECT_EQ(r.ptendType, 3);
    EXPECT_EQ(r.date.getSeconds(), Date(2026, 12, 25, 0, 0, 0).getSeconds());
}

// The record count stands in the header; garbled, it must not send a reader through billions
// of records that are not in the file.
TEST(SfcCdfFile, AGarbledRecordCountIsBoundedByTheFileSize) {
    TempDir dir;
    std::string bytes = vyktest::readAll(writeFile(dir, "obs.nc", 12, {synop("AAAA", 1), synop("BBBB", 2)}));
    ASSERT_GT(bytes.size(), 8u);
    // For two records the count bytes are 00 00 00 02; they become 7f 00 00 02, which is
    // 2130706434 and still positive as a signed 32 bit number.
    bytes[4] = 0x7f; // the count is the big-endian number after the format bytes
    std::string name = dir.write("garbled.nc", bytes);
    testing::internal::CaptureStderr();
    SfcCdfFile cdf(name.c_str());
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cdf.isOpen());
    EXPECT_NE(said.find("records announced"), std::string::npos) << said;
    // The remarks alone take 100 bytes per record, so a count that fits the file stays below its
    // size divided by 100.
    EXPECT_LT(cdf.getNumRecords(), static_cast<int>(bytes.size()) / 100);
    SfcData r;
    ASSERT_EQ(cdf.read(r), 1);
    EXPECT_STREQ(r.id, "AAAA");
    int n = 1;
    while (cdf.read(r))
        n++;
    EXPECT_EQ(n, cdf.getNumRecords());
}

// A disk that fills while the layout is written leaves no file that looks like a surface file.
TEST(SfcCdfFile, ALayoutThatCannotBeWrittenLeavesNoFile) {
    TempDir dir;
    std::string name = dir.file("full.nc");
    // The size limit holds for a whole process, and a lowered hard limit cannot normally be raised
    // again, so it is set in a child and the other tests run unaffected.
    pid_t pid = fork();
    if (pid == 0) {
        struct rlimit limit = {512, 512};
        // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored the write fails with an error, and open can react to it.
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        SfcCdfFile cdf;
        cdf.setDate(Date(2026, 12, 25, 12, 0, 0));
        testing::internal::CaptureStderr();
        int opened = cdf.open(name.c_str(), 1);
        // _exit runs no destructors or exit handlers, so the child's copies of dir and of the test
        // framework's state do no clean-up that belongs to the parent.
        _exit(opened == 0 && !vyktest::pathExists(name) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SfcCdfFile, RefusesWhatIsNotASurfaceFile) {
    TempDir dir;
    std::string good = writeFile(dir, "obs.nc", 0, {synop("AAAA", 1)});
    std::string bytes = vyktest::readAll(good);
    std::string text = dir.write("text.nc", "<?xml version=\"1.0\"?>\n");
    EXPECT_EQ(SfcCdfFile::checkType(text.c_str()), 0);
    EXPECT_EQ(SfcCdfFile::checkType(dir.file("absent.nc").c_str()), -1);
    // Modes are 0 for reading, 1 for creating and 2 for appending; 3 is none of these and is
    // refused even with a good file.
    struct {
        char const* what;
        std::string name;
        int mode;
    } const cases[] = {
        {"text", text, 0},
        {"truncated header", dir.write("cut.nc", bytes.substr(0, 100)), 0},
        {"magic only", dir.write("magic.nc", "CDF\002"), 0},
        {"mode 3", good, 3},
        {"append to text", text, 2},
    };
    for (auto const& c : cases) {
        SfcCdfFile cdf;
        EXPECT_EQ(cdf.open(c.name.c_str(), c.mode), 0) << c.what;
        SfcData r;
        EXPECT_EQ(cdf.read(r), 0) << c.what;
        EXPECT_EQ(cdf.write(r), 0) << c.what;
    }
    // A file opened for reading takes no records.
    SfcCdfFile cdf(good.c_str());
    SfcData r = synop("BBBB", 2);
    EXPECT_EQ(cdf.write(r), 0);
    EXPECT_EQ(cdf.rewind(), 1);
    // A netCDF file without station identifiers is not a surface file.
    std::string plain = dir.file("plain.nc");
    {
        // netCDF separates defining from writing data, so the definitions come before endDef and
        // the value after it. The block ends before the file is opened again.
        VYK::NetCdfFile nc(plain.c_str(), 1);
        int rec = nc.defUnlimitDim("rec");
        int v = nc.defVar("x", 4, 1, rec);
        nc.endDef();
        nc.setPos(1, 0);
        nc.put(v, 1.0f);
    }
    SfcCdfFile other;
    EXPECT_EQ(other.open(plain.c_str(), 0), 0);
    // Append mode has to refuse as well, and not start a new file as it does for a name that is
    // absent.
    EXPECT_EQ(other.open(plain.c_str(), 2), 0);
}

} // namespace
