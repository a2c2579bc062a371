#include "core/NameConv.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/NameConvFile.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include "TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Date;
using VYK::DateVal;
using VYK::NameConv;
using VYK::NameConvFile;
using VYK::String;
using VYK::Vyk;

namespace {

// The convention file of the tests: the usual example line, a size-last line, one with a
// header file and keys, and an hourly one whose directory comes from a two-entry list.
char const* const conventions = "# name template header size,format params\n"
                                "sfc %D/%y%m%d%h_sfc.dat - 100,sfc min=30\n"
                                "upa_cvt %C/%y%m%d%12h_upa.cvt - vyk,250 size=300\n"
                                "stn %D/%i/%y%m%d_%t.dat %D/%i/%y%m%d.hdr 1,txt\n"
                                "short line\n";

// Each case gets a fresh store holding only the file path and the data directory, no pinned
// time and no "vykcurtime".
class NameConvTest : public testing::Test {
protected:
    void SetUp() override {
        reset();
        dir.write("name.cnv", conventions);
        Vyk::resrc.set("file_path", dir.path().c_str());
        Vyk::resrc.set("data_path", "/data");
    }
    void TearDown() override { reset(); }
    static void reset() {
        Vyk::resrc.clear();
        Vyk::init_time = Const::MISS;
        unsetenv("vykcurtime");
    }

    static std::string encoded(NameConv& conv, Date const& d) {
        String out;
        conv.encodeFile(d, out);
        return out.get();
    }
    static std::string text(Date const& d) {
        char buf[40];
        snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
        return buf;
    }

    vyktest::TempDir dir;
};

Date at(int y, int mo, int d, int h, int mi) { return Date(y, mo, d, h, mi, 0.0f); }

} // namespace

TEST_F(NameConvTest, LooksConventionsUpByLabelPrefixOrTemplate) {
    NameConv conv;
    ASSERT_TRUE(conv.set("sfc"));
    EXPECT_STREQ(conv.getFile(), "%D/%y%m%d%h_sfc.dat");
    EXPECT_STREQ(conv.getHeader(), "");
    EXPECT_STREQ(conv.getFormat(), "sfc");
    EXPECT_EQ(conv.getMinSize(), 100);
    EXPECT_EQ(conv.getMinTime(), 30);
    EXPECT_EQ(conv.getOffset(), 3600);
    EXPECT_STREQ(conv.getExt(), "");

    // A label the line only begins: the same template, the rest after '_' as the extension.
    ASSERT_TRUE(conv.set("sfc_grd"));
    EXPECT_STREQ(conv.getFile(), "%D/%y%m%d%h_sfc.dat");
    EXPECT_STREQ(conv.getExt(), "grd");

    // Format before size, and parameters from the line.
    ASSERT_TRUE(conv.set("UPA_CVT"));
    EXPECT_STREQ(conv.getFormat(), "vyk");
    EXPECT_EQ(conv.getMinSize(), 300);
    EXPECT_EQ(conv.getOffset(), 43200);

    ASSERT_TRUE(conv.set("stn:i=KDEN:t=metar"));
    EXPECT_STREQ(conv.getHeader(), "%D/%i/%y%m%d.hdr");
    EXPECT_STREQ(conv.getKey('i'), "KDEN");
    EXPECT_STREQ(conv.getKey('t'), "metar");
    EXPECT_STREQ(conv.getKey('x'), "");
    EXPECT_EQ(conv.getMinSize(), 1);

    // An unknown label is itself the template; the header and format may follow it.
    ASSERT_TRUE(conv.set("%Y%m.dat,%Y.hdr,grib"));
    EXPECT_STREQ(conv.getFile(), "%Y%m.dat");
    EXPECT_STREQ(conv.getHeader(), "%Y.hdr");
    EXPECT_STREQ(conv.getFormat(), "grib");
    EXPECT_EQ(conv.getOffset(), Const::MISS);

    ASSERT_TRUE(conv.set("@%Y.dat"));
    EXPECT_STREQ(conv.getFile(), "%Y.dat");
    EXPECT_EQ(conv.getOffset(), 0);

    EXPECT_TRUE(conv.set("NONE"));
    EXPECT_STREQ(conv.getFile(), "");
    EXPECT_FALSE(conv.set(""));
    EXPECT_FALSE(conv.set(nullptr));

    // The caller's limits override those of the convention file.
    ASSERT_TRUE(conv.set("sfc,,,size=500,min=90"));
    EXPECT_EQ(conv.getMinSize(), 500);
    EXPECT_EQ(conv.getMinTime(), 90);
}

TEST_F(NameConvTest, MissingConventionFileWarnsAndKeepsTheLabel) {
    Vyk::resrc.set("name_conv", "no_such.cnv");
    NameConv conv;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(conv.set("sfc"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NameConv: No file name convention file: "), std::string::npos) << err;
    EXPECT_STREQ(conv.getFile(), "sfc");
}

TEST_F(NameConvTest, GarbledConventionFilesAndRequestsStayInBounds) {
    std::string garbage = std::string(600, 'a') + " %D/x.dat\n" + std::string("\x01\xff%\0zz", 7) +
                          std::string(300, '%') + "\nlong_label_that_is_cut %" + std::string(200, '9') +
                          "h%{" + std::string(300, 'k') + "\nsfc %D/%y%m%d%h_sfc.dat - 100,sfc min=30\n";
    dir.write("name.cnv", garbage);
    NameConv conv;
    ASSERT_TRUE(conv.set("sfc")); // the good line after the bad ones still serves
    EXPECT_STREQ(conv.getFile(), "%D/%y%m%d%h_sfc.dat");
    EXPECT_TRUE(conv.set("long_label_that_is_cut"));
    String out;
    conv.encodeFile(at(2024, 1, 5, 13, 40), out);
    EXPECT_LT(out.length(), 400);
    conv.decode(std::string(1000, '9').c_str());
    for (char const* spec : {"la#999999999999", "+99999999999d", "-:", "l-l-l-l", "#", ">", "@", "9d9:9l#"}) {
        NameConvFile result;
        EXPECT_TRUE(conv.setLatest(spec, result)) << spec;
        EXPECT_LT(VYK::StrLib::length(result.getFilename()), NameConvFile::NAME_SIZE) << spec;
    }
}

TEST_F(NameConvTest, EncodesEveryTemplateCode) {
    Vyk::resrc.set("grid_path", "/grids");
    Vyk::resrc.set("model_dir", "/models/a:/models/b");
    Vyk::resrc.set("con_path", "+ignored"); // only %D follows a "+" to another setting
    NameConv conv;
    Date d = at(2024, 1, 5, 13, 47);
    struct Case {
        char const* templ;
        char const* expected;
    } cases[] = {
        {"%D/%y%m%d%h_sfc.dat", "/data/24010513_sfc.dat"},
        {"%Y%m%d_%3h", "20240105_12"},
        {"%Y-%b-%B-%j", "2024-jan-JAN-005"},
        {"%h%n_%15n", "1347_45"},
        {"%i_%3i_%g_%q", "KDENVER_KDE_0_0"},
        {"%f_%3f.%e", "6_006.gz"},
        {"%G/{%y} %%", "/grids/24_%"},
        {"%{model_dir}/x", "/models/a/x"},
        {"%C/x", "+ignored/x"},
        {"%2m%2d", "0105"},
    };
    for (auto const& c : cases) {
        ASSERT_TRUE(conv.set(std::string("@").append(c.templ).c_str()));
        conv.setKey('i', "KDENVER");
        conv.setKey('g', "");
        conv.setForeHour(6);
        conv.setExt("gz");
        EXPECT_EQ(encoded(conv, d), c.expected) << c.templ;
    }

    // The last date is the date as the template rounds it.
    conv.set("@%Y%m%d%3h");
    encoded(conv, d);
    Date last;
    conv.getDate(last);
    EXPECT_EQ(text(last), "2024-01-05 12:00");

    // An unset date writes the missing forms; an empty template writes nothing.
    conv.set("@%Y%m%d%h%n%b");
    EXPECT_EQ(encoded(conv, Date()), "000000000000xxx");
    String out("x");
    EXPECT_FALSE(conv.encodeHdr(d, out));
    EXPECT_STREQ(out.get(), "");
}

TEST_F(NameConvTest, DataPathMayNameAnotherSetting) {
    Vyk::resrc.set("data_path", "+my_data");
    NameConv conv("sfc");
    Date d = at(2024, 1, 5, 13, 40);
    EXPECT_EQ(encoded(conv, d), "./24010513_sfc.dat");
    Vyk::resrc.set("my_data", "/elsewhere");
    EXPECT_EQ(encoded(conv, d), "/elsewhere/24010513_sfc.dat");
    conv.setPath("/own");
    EXPECT_EQ(encoded(conv, d), "/own/24010513_sfc.dat");
    EXPECT_FALSE(conv.setPath("+unset_setting"));
    EXPECT_STREQ(conv.getPath(), "/own");
    EXPECT_TRUE(conv.setPath("res=my_data"));
    EXPECT_STREQ(conv.getPath(), "/elsewhere");
}

TEST_F(NameConvTest, DecodesNamesBackIntoDatesAndKeys) {
    NameConv conv("sfc");
    Date d;
    ASSERT_TRUE(conv.decode("/data/24010512_sfc.dat"));
    conv.getDate(d);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 5);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, Const::MISS); // the template has no minute
    EXPECT_STREQ(conv.getPath(), "/data");

    ASSERT_TRUE(conv.decode("/other/24010512_sfc.dat"));
    conv.getDate(d);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.hour, 12);
    EXPECT_STREQ(conv.getPath(), "/other");

    ASSERT_TRUE(conv.decode("98123100_sfc.dat")); // a bare name: the file part of the template
    conv.getDate(d);
    EXPECT_EQ(d.year, 1998);
    EXPECT_EQ(d.month, 12);

    // Nothing that fails changes what the convention held.
    struct Bad {
        char const* name;
    } bad[] = {{"/data/2401051_sfc.dat"},  {"/data/24010512_upa.dat"}, {"/tmp/x"},
               {"/data/24133112_sfc.dat"}, {"/data/24010599_sfc.dat"}, {""}};
    for (auto const& b : bad) {
        EXPECT_FALSE(conv.decode(b.name)) << b.name;
        EXPECT_STREQ(conv.getPath(), "/other") << b.name;
    }

    ASSERT_TRUE(conv.set("stn"));
    ASSERT_TRUE(conv.decode("/data/KDEN/240105_metar.dat"));
    EXPECT_STREQ(conv.getKey('i'), "KDEN");
    EXPECT_STREQ(conv.getKey('t'), "metar");
    // A held key must match where the name has it.
    ASSERT_TRUE(conv.decode("/data/KDEN/240106_metar.dat"));
    conv.getDate(d);
    EXPECT_EQ(d.day, 6);

    ASSERT_TRUE(conv.set("@%Y_%j_%b.%3x"));
    ASSERT_TRUE(conv.decode("2024_060_feb.abcdef"));
    conv.getDate(d);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_STREQ(conv.getKey('x'), "abc");
    EXPECT_FALSE(conv.decode("2024_060_xyz.abc"));
}

TEST_F(NameConvTest, DirectoryPartAndStepOfTemplates) {
    struct PathCase {
        char const* name;
        char const* templ;
        int expected;
    } paths[] = {
        {"/data/x/24010512_sfc.dat", "%D/%y.dat", 7},
        {"/data/x/24.dat", "%D/%i/%y.dat", 5},
        {"a/x.dat", "%D/%y.dat", 0},
        {"x.dat", "%D/%i/%y.dat", 0},
        {"abc", "", 3},
        {"a", "", 0},
        {"", "%D/x", 0},
        {"/x/y", "%y", 4},
    };
    for (auto const& c : paths)
        EXPECT_EQ(NameConv::parsePath(c.name, c.templ), c.expected) << c.name << " " << c.templ;

    struct StepCase {
        char const* templ;
        int step;
    } steps[] = {
        {"%y%m%d%h", 3600},   {"%3h", 10800},        {"%y%m%d", 86400},
        {"%j%30n", 1800},     {"%Y%m", Const::MISS}, {"%{hour_dir}/%d", 86400},
        {"%%h", Const::MISS}, {"", Const::MISS},
    };
    for (auto const& c : steps)
        EXPECT_EQ(NameConv::setOffset(c.templ), c.step) << c.templ;
}

TEST_F(NameConvTest, FixDateTexts) {
    int const M = Const::MISS;
    struct Case {
        char const* text;
        int month, day, hour, minute, year;
    } cases[] = {
        {"#202401051230", 1, 5, 12, 30, 2024},
        {"#2024", M, M, M, M, 2024},
        {"2022071400", 7, 14, 0, M, 2022},
        {"22071400", 7, 14, 0, M, 2022},
        {"99123118", 12, 31, 18, M, 1999},
        {"010512", 1, 5, 12, M, M},
        {"0512", M, 5, 12, M, M},
        {"512", M, 5, 12, M, M},
        {"3d12:30", M, 3, 12, 30, M},
        {":15", M, M, M, 15, M},
        {"-:15", M, M, M, -15, M},
        {"12:30", M, M, 12, 30, M},
        {"-3", M, M, -3, M, M},
        {"-0:30", M, M, 0, -30, M},
    };
    NameConv conv;
    for (auto const& c : cases) {
        EXPECT_TRUE(conv.setFixDate(c.text)) << c.text;
        DateVal const& f = conv.getFixDate();
        EXPECT_EQ(f.year, c.year) << c.text;
        EXPECT_EQ(f.month, c.month) << c.text;
        EXPECT_EQ(f.day, c.day) << c.text;
        EXPECT_EQ(f.hour, c.hour) << c.text;
        EXPECT_EQ(f.minute, c.minute) << c.text;
    }
    EXPECT_FALSE(conv.setFixDate(""));
    EXPECT_EQ(conv.getFixDate().hour, M);
}

TEST_F(NameConvTest, FileForADateTakesTheFirstDirectoryThatHoldsIt) {
    vyktest::TempDir a, b;
    Vyk::resrc.set("data_path", (a.path() + ":" + b.path()).c_str());
    NameConv conv("sfc");
    Date d = at(2024, 1, 5, 13, 40);
    NameConvFile result;
    conv.setFile(d, result);
    EXPECT_EQ(std::string(result.getFilename()), a.file("24010513_sfc.dat")); // neither: the first
    EXPECT_STREQ(result.getType(), "sfc");
    EXPECT_EQ(result.getOffset(), 3600);

    b.write("24010513_sfc.dat", std::string(200, 'x'));
    conv.setFile(d, result);
    EXPECT_EQ(std::string(result.getFilename()), b.file("24010513_sfc.dat"));
    EXPECT_EQ(text(result.getDate()), "2024-01-05 13:00");

    // Too small for the convention: not taken, unless the names are for writing.
    a.write("24010513_sfc.dat", "short");
    b.write("24010513_sfc.dat", "short");
    conv.setFile(d, result);
    EXPECT_EQ(std::string(result.getFilename()), a.file("24010513_sfc.dat"));
    conv.setPath(b.path().c_str());
    conv.setOutput(true);
    conv.setFile(d, result);
    EXPECT_EQ(std::string(result.getFilename()), b.file("24010513_sfc.dat"));
}

TEST_F(NameConvTest, LongDirectoriesGiveWholeNamesOrNone) {
    // A directory of 90 characters leaves the date fields in full room: the name is whole.
    std::string dir90 = "/" + std::string(89, 'd');
    // One of 110 leaves no room for the 16 characters of the file part: refused, not cut.
    std::string dir110 = "/" + std::string(109, 'd');
    Date d = at(2024, 1, 5, 13, 40);
    NameConv conv("sfc");
    NameConvFile result;

    Vyk::resrc.set("data_path", dir90.c_str());
    EXPECT_EQ(encoded(conv, d), dir90 + "/24010513_sfc.dat");
    conv.setOutput(true);
    Vyk::init_time = d.getSeconds();
    ASSERT_TRUE(conv.setLatest("la", result));
    EXPECT_EQ(std::string(result.getFilename()), dir90 + "/24010513_sfc.dat");
    EXPECT_EQ(text(result.getDate()), "2024-01-05 13:00");

    Vyk::resrc.set("data_path", dir110.c_str());
    String out("x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(conv.encodeFile(d, out));
    EXPECT_STREQ(out.get(), "");
    conv.setFile(d, result);
    EXPECT_STREQ(result.getFilename(), "");
    NameConvFile literal;
    conv.setLatest(("@" + dir110 + "/a_literal_name.dat").c_str(), literal);
    EXPECT_STREQ(literal.getFilename(), "");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("File name of more than 119 characters refused: " + dir110 + "/24010513_sfc.dat"),
              std::string::npos)
        << err;

    // The limit itself: 119 characters are kept, 120 refused.
    Vyk::resrc.set("data_path", ("/" + std::string(101, 'd')).c_str());
    EXPECT_EQ(encoded(conv, d).size(), 119u);
    Vyk::resrc.set("data_path", ("/" + std::string(102, 'd')).c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(encoded(conv, d), "");
    testing::internal::GetCapturedStderr();
}

// Currency requests against a directory of files of hours 00, 10, 11 (too small) and 12 on
// 2024-01-05, with "now" pinned at 13:40.
class NameConvLatest : public NameConvTest {
protected:
    void SetUp() override {
        NameConvTest::SetUp();
        Vyk::resrc.set("data_path", data.path().c_str());
        for (char const* h : {"00", "10", "12"})
            data.write(std::string("240105") + h + "_sfc.dat", std::string(150, 'x'));
        data.write("24010511_sfc.dat", "tiny");
        Vyk::init_time = at(2024, 1, 5, 13, 40).getSeconds();
    }
    std::string latest(char const* spec, NameConv* with = nullptr) {
        NameConv own("sfc");
        NameConv& conv = with ? *with : own;
        NameConvFile result;
        EXPECT_TRUE(conv.setLatest(spec, result));
        std::string name = result.getFilename();
        std::string prefix = data.path() + "/";
        return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    }
    vyktest::TempDir data;
};

TEST_F(NameConvLatest, ResolvesCurrencyRequests) {
    struct Case {
        char const* spec;
        char const* expected;
    } cases[] = {
        {"la", "24010512_sfc.dat"},             // latest going back from now
        {nullptr, "24010512_sfc.dat"},          // a missing request means "la"
        {"", "24010513_sfc.dat"},               // the file of now, whether it exists or not
        {"-6", "24010507_sfc.dat"},             // six hours ago
        {"6", "24010507_sfc.dat"},              // no sign counts backward
        {"+1d", "24010613_sfc.dat"},            // one day ahead
        {"+1d2:30", "24010616_sfc.dat"},        // days, hours and minutes
        {"-12l", "24010500_sfc.dat"},           // latest at or before 01:40
        {"l+6", "24010518_sfc.dat"},            // six hours after the latest
        {"la#1", "24010513_sfc.dat"},           // only one candidate: the last one tried
        {"la#2-1", "24010511_sfc.dat"},         // the last tried, then an hour back
        {">la", "24010513_sfc.dat"},            // names for writing: the first candidate
        {"#20240105_1000", "24010510_sfc.dat"}, // an explicit date
        {"2024-01-05T11:00:00", "24010511_sfc.dat"},
        {"#garbage", "00000000_sfc.dat"}, // a date that cannot be read stays unset
        {"@/tmp/x.dat", "/tmp/x.dat"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(latest(c.spec), c.expected) << (c.spec ? c.spec : "(null)");
}

TEST_F(NameConvLatest, NowComesFromPinnedTimeLateDateEnvironmentOrClock) {
    Vyk::init_time = Const::MISS;
    setenv("vykcurtime", "#2024010510", 1);
    EXPECT_EQ(latest(""), "24010510_sfc.dat");
    setenv("vykcurtime", "2024", 1); // without a month the base stays unset
    EXPECT_EQ(latest(""), "00000000_sfc.dat");

    NameConv conv("sfc");
    conv.setLateDate(at(2024, 1, 5, 0, 30));
    EXPECT_EQ(latest("", &conv), "24010500_sfc.dat");
    // The pinned current time comes before the late date.
    Vyk::init_time = at(2024, 1, 5, 12, 5).getSeconds();
    EXPECT_EQ(latest("", &conv), "24010512_sfc.dat");
    // A long request that is not a date still counts from now.
    EXPECT_EQ(latest("la#100000"), "24010512_sfc.dat");
}

TEST_F(NameConvLatest, FixDateMovesTheBaseBackToTheLastSuchTime) {
    NameConv conv("sfc");
    conv.setFixDate("15:00"); // 15:00 is after 13:40: the day before
    EXPECT_EQ(latest("", &conv), "24010415_sfc.dat");
    conv.setFixDate("10");
    EXPECT_EQ(latest("", &conv), "24010510_sfc.dat");
    conv.setFixDate("-6"); // round the hour down to a multiple of six
    EXPECT_EQ(latest("", &conv), "24010512_sfc.dat");
    conv.setFixDate("0612"); // day 6 is after the 5th: the month before
    EXPECT_EQ(latest("", &conv), "23120612_sfc.dat");
}

TEST_F(NameConvLatest, AnArchivedHourIsThatHourOfItsYear) {
    NameConv conv("sfc");
    for (char const* text : {"#2022071300", "2022071300", "22071300"}) {
        conv.setFixDate(text);
        EXPECT_EQ(latest("", &conv), "22071300_sfc.dat") << text;
    }
    conv.setFixDate("#1999123118");
    EXPECT_EQ(latest("", &conv), "99123118_sfc.dat");
}

TEST_F(NameConvLatest, LatestSearchLimits) {
    vyktest::TempDir empty;
    Vyk::resrc.set("data_path", empty.path().c_str());
    NameConv conv("sfc");
    NameConvFile result;
    conv.setLatest("la", result);
    // 500 candidates from 13:00 back: the oldest tried is 499 hours earlier.
    Date oldest = at(2024, 1, 5, 13, 0);
    oldest.addHours(-499);
    Date got;
    result.getDate(got);
    EXPECT_EQ(text(got), text(oldest));

    // A minimum time widens the search beyond the late limit.
    conv.set("sfc,,,min=1260");
    conv.setLateLimit(3);
    Vyk::resrc.set("data_path", data.path().c_str());
    Vyk::init_time = at(2024, 1, 6, 9, 0).getSeconds();
    EXPECT_EQ(latest("la", &conv), "24010512_sfc.dat");
    conv.set("sfc");
    EXPECT_EQ(latest("la", &conv), "24010607_sfc.dat");
}

TEST_F(NameConvTest, DataFileConventionsShipWithTheInstallation) {
    Vyk::resrc.set("file_path", VYK_DATA_DIR);
    Vyk::resrc.set("con_path", "/con");
    Vyk::resrc.set("sat_path", "/sat");
    Date d = at(2024, 1, 5, 13, 40);
    struct Case {
        char const* label;
        char const* expected;
    } cases[] = {
        {"sfc_dat", "/data/24010513_sfc.dat"},  {"sfc_cvt", "/con/24010513_sfc.cvt"},
        {"upa_dat", "/data/24010513_upa.dat"},  {"upa_cvt", "/con/24010512_upa.cvt"},
        {"mos_dat", "/data/24010513_mos.dat"},  {"grid", "./24010513.grd"},
        {"sat_vis", "/sat/2401051340_vis.img"},
    };
    for (auto const& c : cases) {
        NameConv conv;
        ASSERT_TRUE(conv.set(c.label)) << c.label;
        EXPECT_EQ(encoded(conv, d), c.expected) << c.label;
    }
}
