#include "RunProgram.h"

#include "surface/SfcData.h"
#include "surface/SfcFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

std::string const SAMPLES = VYK_TEST_DATA_DIR "/surface/";

// obsfeed and obslist in a scratch tree: bulletin files under dat/ named by the hourly input
// convention, decoded files under cvt/, no setting file but the programs' defaults.
class SurfacePrograms : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
    }
    std::vector<std::string> paths() const {
        return {"-fp", VYK_DATA_DIR, "-dp", dir.file("dat"), "-cp", dir.file("cvt"), "-df", dir.path()};
    }
    Result obsfeed(std::vector<std::string> args, long fileLimit = 0) {
        std::vector<std::string> all = paths();
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_OBSFEED, all, {}, dir, "", fileLimit);
    }
    // The decoded file of an hour listed with the variables, one line per station; the
    // station list holds the stations of the SYNOP samples and those of the default list.
    Result obslist(std::string const& cvt, char const* variables) {
        std::vector<std::string> all = paths();
        all.insert(all.end(),
                   {"-cf", SAMPLES + "stations.cty", "-pa", "cvt", "-va", variables, dir.file("cvt/" + cvt)});
        return runProgram(VYK_OBSLIST, all, {}, dir);
    }
    // Copies sample files, one after the other, into one bulletin file of the hour.
    std::string hour(char const* name, std::vector<char const*> samples) {
        std::string text;
        for (char const* s : samples)
            text += vyktest::readAll(SAMPLES + s);
        return dir.write("dat/" + std::string(name), text);
    }
    static std::string lineOf(std::string const& listing, std::string const& id) {
        std::istringstream in(listing);
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, id.size() + 1, id + " ") == 0)
                return line;
        return "";
    }
    std::vector<VYK::SfcData> records(std::string const& cvt) const {
        std::vector<VYK::SfcData> out;
        VYK::SfcFile file;
        if (file.open(dir.file("cvt/" + cvt).c_str(), 0, 0))
            for (VYK::SfcData rec; file.read(rec);)
                out.push_back(rec);
        return out;
    }

    vyktest::TempDir dir;
};

char const* const VARIABLES =
    "id,temp[C,%.1f],dewp[C,%.1f],wdir,wspd,pres[mb,%.1f],vis[mi,%.2f],wx[,text],snwdp";

// The real bulletins of the samples, one bulletin file per nominal hour, each decoded into one
// surface file and listed. The expected columns are read off the report texts (speeds in whole
// knots and visibilities to 0.1 mile as the surface file keeps them).
TEST_F(SurfacePrograms, DecodesAndListsTheSampleBulletins) {
    struct Station {
        char const* id;
        char const* line;
        char const* report; // the groups the values come from
    };
    struct Hour {
        char const* dat;
        std::vector<char const*> samples;
        char const* cvt;
        std::vector<Station> stations;
    } const hours[] = {
        {"20010600_sfc.dat",
         {"metar_2020010600.txt"},
         "20010600_sfc.cvt",
         {{"KNYC", "KNYC      2.8   -8.9    300      7 1015.4  10.00               ",
           "30007G16KT 10SM 03/M09 A3001 RMK AO2 SLP154 T00281089"},
          {"KYNG", "KYNG      0.0   -4.4    190      7 1013.9   9.00    -SN      3 ",
           "19007KT 9SM -SN 00/M04 RMK AO2 SLP139 4/001 T00001044"},
          {"KORD", "KORD      4.4   -0.6    260     17 1013.0  10.00               ",
           "26017G30KT 10SM 04/M01 A2990 RMK AO2 SLP130 T00441006"}}},
        {"22032112_sfc.dat",
         {"synop_smro01_yrbk_2022032112_framed.txt"},
         "22032112_sfc.cvt",
         {{"15420", "15420    12.4  -11.3     60     10 1035.1   6.20               ",
           "02997 50605 10124 21113 40351"},
          // 184 cm of snow is beyond what the record takes as plausible; ww 38 is blowing snow.
          {"15280", "15280   -11.4  -16.1     50     17          0.00   BLSN        ",
           "01/90 90509 11114 21161 47110 73833 333 49184"},
          {"15108", "15108    -3.9  -12.2     40      4         12.50           108 ",
           "02698 20402 11039 21122 48624 333 49108"}}},
        // The correction bulletin of 15108 (heading "CCA") changes its snow depth only, and
        // corrects the report filed before it.
        {"23011712_sfc.dat",
         {"synop_smro01_yrbk_2023011712_framed.txt", "synop_smro01_yrbk_2023011712_cca_framed.txt"},
         "23011712_sfc.cvt",
         {{"15108", "15108    -2.8   -2.8    250     27          0.12    -SN     14 ",
           "01/92 92514 11028 21028 48315 77174 333 48013 (CCA: 48014)"}}},
    };
    for (Hour const& h : hours) {
        SCOPED_TRACE(h.dat);
        std::string dat = hour(h.dat, h.samples);
        Result fed = obsfeed({dat});
        EXPECT_EQ(fed.status, 0) << fed.err;
        EXPECT_NE(fed.out.find("Decoded file: " + dir.file("cvt/") + h.cvt), std::string::npos) << fed.out;
        Result listed = obslist(h.cvt, VARIABLES);
        EXPECT_EQ(listed.status, 0) << listed.err;
        for (Station const& s : h.stations)
            EXPECT_EQ(lineOf(listed.out, s.id), s.line) << s.report;
    }

    std::vector<VYK::SfcData> synop = records("22032112_sfc.cvt");
    EXPECT_EQ(synop.size(), 23u);
    for (VYK::SfcData const& r : synop) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.date.hour, 12);
        EXPECT_EQ(r.date.day, 21);
    }
    EXPECT_EQ(records("23011712_sfc.cvt").size(), 23u);

    // The Canadian automatic stations in the old SA form.
    hour("17082414_sfc.dat", {"sao_sacn96_cwao.txt"});
    EXPECT_EQ(obsfeed({dir.file("dat/17082414_sfc.dat")}).status, 0);
    std::string ids;
    for (VYK::SfcData const& r : records("17082414_sfc.cvt"))
        ids += std::string(r.id) + " ";
    EXPECT_EQ(ids, "WXL WZR XEL XPS ");
}

// Empty, binary and cut files and a bulletin file laid out with a blank line after every line,
// read after the good one of the same observations: what cannot be decoded is passed over, no
// piece of a report displaces the whole one, and every good report is written.
TEST_F(SurfacePrograms, BadFilesCostOnlyThemselves) {
    std::string good = vyktest::readAll(SAMPLES + "synop_smro01_yrbk_2022032112_framed.txt");
    std::string binary;
    for (int k = 0; k < 20000; ++k)
        binary += static_cast<char>((k * 2654435761u) >> 24);
    std::string last = dir.write("dat/22032112_sfc.dat", good);
    ASSERT_EQ(obsfeed({last}).status, 0);
    std::string expected = obslist("22032112_sfc.cvt", VARIABLES).out;

    dir.write("dat/22032106_sfc.dat", good);
    dir.write("dat/22032107_sfc.dat", "");
    dir.write("dat/22032108_sfc.dat", binary);
    dir.write("dat/22032109_sfc.dat", good.substr(0, good.size() / 3));
    dir.write("dat/22032110_sfc.dat", vyktest::readAll(SAMPLES + "synop_smro01_yrbk_2022032112.txt"));
    dir.write("dat/22032111_sfc.dat", binary.substr(0, 100) + good.substr(good.size() / 2));
    dir.write("dat/22032112_sfc.dat", binary);
    Result fed = obsfeed({"-nh", "-6", last});
    EXPECT_EQ(fed.status, 0) << fed.err;
    std::string listed = obslist("22032112_sfc.cvt", VARIABLES).out;
    int lines = 0;
    for (char const* id : {"15090", "15108", "15120", "15280", "15360", "15420", "15480"}) {
        SCOPED_TRACE(id);
        std::string line = lineOf(expected, id);
        EXPECT_NE(line, "");
        lines += line.empty() ? 0 : 1;
        EXPECT_EQ(lineOf(listed, id), lineOf(expected, id));
    }
    EXPECT_EQ(lines, 7);
}

// A bulletin file named on the command line that is missing or holds no report is the caller's
// mistake: said, exit code 1, nothing written. An hour without bulletins, run for the current
// hour, is ordinary on a live feed: it names the file it looked for and ends normally.
TEST_F(SurfacePrograms, NoInputForTheHour) {
    Result r = obsfeed({dir.file("dat/22032112_sfc.dat")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("SURFACE DATA DECODER"), std::string::npos);
    EXPECT_NE(r.err.find("Unable to open file: " + dir.file("dat/22032112_sfc.dat")), std::string::npos);
    EXPECT_EQ(r.out.find("Decoding for"), std::string::npos) << r.out;
    EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/22032112_sfc.cvt")));

    for (std::string text : {std::string(), std::string("\n\n  \n"), std::string(2000, '\x01')}) {
        std::string empty = dir.write("dat/22032112_sfc.dat", text);
        Result e = obsfeed({empty});
        EXPECT_EQ(e.status, 1) << text.size();
        EXPECT_NE(e.err.find("No surface report decoded from 1 input file"), std::string::npos) << e.err;
        EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/22032112_sfc.cvt")));
    }
    // Of a list, one missing file fails the run; the good one is still decoded.
    std::string good = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    Result list = obsfeed({good, dir.file("dat/20010601_sfc.dat")});
    EXPECT_EQ(list.status, 1);
    EXPECT_NE(list.err.find("Unable to open file: " + dir.file("dat/20010601_sfc.dat")), std::string::npos);
    EXPECT_FALSE(records("20010600_sfc.cvt").empty());

    Result current = obsfeed({});
    EXPECT_EQ(current.status, 0) << current.err;
    EXPECT_NE(current.err.find("No input file for the current hour: " + dir.file("dat/")), std::string::npos)
        << current.err;
    EXPECT_NE(current.err.find("_sfc.dat does not exist"), std::string::npos) << current.err;
    EXPECT_EQ(current.out.find("Decoding for"), std::string::npos) << current.out;
}

// With no file named, -ho names the hour whose file is decoded; a missing one is said, not
// replaced by the latest search's fall-back hundreds of hours back.
TEST_F(SurfacePrograms, HourGivenWithoutAFile) {
    hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    Result r = obsfeed({"-ho", "#2020010600"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Decoding for: 2020/01/06 00"), std::string::npos) << r.out;
    EXPECT_FALSE(records("20010600_sfc.cvt").empty());
    Result missing = obsfeed({"-ho", "2020010700"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Unable to open file: " + dir.file("dat/20010700_sfc.dat")), std::string::npos)
        << missing.err;
    EXPECT_EQ(missing.out.find("Decoding for"), std::string::npos) << missing.out;
}

TEST_F(SurfacePrograms, OutputThatCannotBeWritten) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});

    // The output directory cannot exist: its parent is a plain file.
    std::string plain = dir.write("plain", "x");
    Result r = obsfeed({"-cp", plain + "/cvt", dat});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Unable to open output file: " + plain + "/cvt/20010600_sfc.cvt"), std::string::npos)
        << r.err;

    // The disk fills up: the incomplete new file is removed.
    std::string cvt = dir.file("cvt/20010600_sfc.cvt");
    r = obsfeed({dat}, 8000);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Unable to write output file"), std::string::npos) << r.err;
    EXPECT_FALSE(vyktest::pathExists(cvt));

    // A file being appended to keeps what it held when the disk fills up.
    ASSERT_EQ(obsfeed({dat}).status, 0);
    std::string before = vyktest::readAll(cvt);
    ASSERT_FALSE(before.empty());
    r = obsfeed({"-pa", "app", dat}, static_cast<long>(before.size()) + 2000);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(vyktest::pathExists(cvt));
    EXPECT_EQ(vyktest::readAll(cvt).compare(0, before.size(), before), 0);
}

TEST_F(SurfacePrograms, ListingForms) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    ASSERT_EQ(obsfeed({dat}).status, 0);

    // Coded reports as they came, only for stations of priority 3 and better (KORD 0, KYNG 3,
    // KNYC 4), each as often as the file holds it (both come in two bulletins).
    std::vector<std::string> args = paths();
    args.insert(args.end(), {"-cf", SAMPLES + "stations.cty", "-pr", "3", dat});
    Result raw = runProgram(VYK_OBSLIST, args, {}, dir);
    EXPECT_EQ(raw.status, 0);
    EXPECT_EQ(raw.out.substr(raw.out.find("** ")),
              "** 00:00:00Z  6 JAN 2020\n"
              "METAR KYNG 052351Z 19007KT 9SM -SN FEW021 BKN047 OVC065 00/M04 A2990 RMK      AO2 SNB36 "
              "SLP139 4/001 P0000 60000 T00001044 10000 21011      58022 \n"
              "METAR KORD 052351Z 26017G30KT 10SM BKN026 OVC033 04/M01 A2990 RMK AO2 PK      WND 27032/2308 "
              "SLP130 T00441006 10056 20028 51028 $ \n"
              "METAR KORD 052351Z 26017G30KT 10SM BKN026 OVC033 04/M01 A2990 RMK AO2 PK      WND 27032/2308 "
              "SLP130 T00441006 10056 20028 51028 $ \n"
              "METAR KYNG 052351Z 19007KT 9SM -SN FEW021 BKN047 OVC065 00/M04 A2990 RMK      AO2 SNB36 "
              "SLP139 4/001 P0000 60000 T00001044 10000 21011      58022 \n");

    // Decoded records in the standard line, and missing values marked with "prdash".
    args = paths();
    args.insert(args.end(), {"-cf", SAMPLES + "stations.cty", "-pa", "CVT,prdash", "-va",
                             "id,name,lat,wgst,sst", dir.file("cvt/20010600_sfc.cvt")});
    Result dashed = runProgram(VYK_OBSLIST, args, {}, dir);
    EXPECT_EQ(lineOf(dashed.out, "id"), "id     name                 lat    wgst   sst    ");
    EXPECT_EQ(lineOf(dashed.out, "KYNG"), "KYNG   YOUNGSTOWN             41.3   -      -    ");
    EXPECT_EQ(lineOf(dashed.out, "KORD"), "KORD   CHICAGO/O'HARE         42.0     30   -    ");
    Result standard = obslist("20010600_sfc.cvt", "");
    EXPECT_NE(standard.out.find(
                  "ID     TIME   T  TD  RH DIR SPD GST ALT SLP VIS CIL  COV WX  MAX MIN  PR6 PR24 SC\n"),
              std::string::npos);
    EXPECT_NE(lineOf(standard.out, "KYNG").find("-SN"), std::string::npos) << standard.out;
}

// The shipped station list holds the stations of a real hour of METAR: obslist, with its
// default list and priority, lists at least nine in ten of the stations decoded.
TEST_F(SurfacePrograms, ShippedStationListCoversTheMetarSample) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    ASSERT_EQ(obsfeed({dat}).status, 0);
    std::set<std::string> decoded;
    for (VYK::SfcData const& r : records("20010600_sfc.cvt"))
        decoded.insert(r.id);
    std::vector<std::string> args = paths();
    args.insert(args.end(), {"-pa", "cvt", "-va", "id", dir.file("cvt/20010600_sfc.cvt")});
    Result listed = runProgram(VYK_OBSLIST, args, {}, dir);
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::set<std::string> shown;
    std::istringstream in(listed.out);
    for (std::string id; in >> id;)
        if (decoded.count(id))
            shown.insert(id);
    EXPECT_GT(decoded.size(), 150u);
    EXPECT_GE(shown.size() * 10, decoded.size() * 9) << shown.size() << " of " << decoded.size();
}

// What obslist cannot list is reported with a non-zero exit code, never an empty listing that
// looks like an hour without reports.
TEST_F(SurfacePrograms, ObslistReportsWhatItCannotList) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    ASSERT_EQ(obsfeed({dat}).status, 0);
    std::string cvt = dir.file("cvt/20010600_sfc.cvt");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } const cases[] = {
        {{"-cf", dir.file("no_such.cty"), "-pa", "cvt", cvt},
         "Unable to open station file: " + dir.file("no_such.cty")},
        {{"-pa", "cvt", dat}, "Not a surface file: " + dat},
        {{"-pa", "cvt", dir.file("cvt/20010601_sfc.cvt")},
         "Unable to open file: " + dir.file("cvt/20010601_sfc.cvt")},
        {{dir.file("dat/20010601_sfc.dat")}, "Unable to open file: " + dir.file("dat/20010601_sfc.dat")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = paths();
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = runProgram(VYK_OBSLIST, args, {}, dir);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(lineOf(r.out, "KORD"), "");
    }
    std::vector<std::string> args = paths();
    args.insert(args.end(), {"-pa", "cvt", cvt});
    Result good = runProgram(VYK_OBSLIST, args, {}, dir);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_NE(lineOf(good.out, "KORD"), "");
}

// What obsfeed and obslist leave out they say: an input without a date, the reports of other
// times, the stations the station file lacks.
TEST_F(SurfacePrograms, SayWhatIsLeftOut) {
    std::string undated = dir.write("metar.txt", vyktest::readAll(SAMPLES + "metar_2020010600.txt"));
    Result nodate = obsfeed({undated});
    EXPECT_EQ(nodate.status, 1);
    EXPECT_NE(nodate.err.find("No date in the input name " + undated +
                              "; name it by the input convention (%D/%y%m%d%h_sfc.dat) or give -ho"),
              std::string::npos)
        << nodate.err;
    EXPECT_EQ(nodate.err.find("Unable to open output file"), std::string::npos) << nodate.err;

    Result fed = obsfeed({"-ho", "#2020010600", "-pa", "metar,metr", undated});
    ASSERT_EQ(fed.status, 0) << fed.err;
    EXPECT_NE(fed.err.find("Unknown parameter word: metr (ignored)"), std::string::npos) << fed.err;
    EXPECT_NE(fed.out.find("Decoding for: 2020/01/06 00:00:00"), std::string::npos) << fed.out;
    int outside = 0, decoded = 0;
    size_t at = fed.out.find(" reports fell outside the time window (15 minutes before to 4 after the hour;");
    ASSERT_NE(at, std::string::npos) << fed.out;
    size_t line = fed.out.rfind('\n', at) + 1;
    ASSERT_EQ(std::sscanf(fed.out.c_str() + line, "%d of %d", &outside, &decoded), 2);
    int written = static_cast<int>(records("20010600_sfc.cvt").size());
    EXPECT_GT(outside, 0);
    EXPECT_GE(decoded - outside, written);

    std::string one =
        dir.write("kord.cty", "CHICAGO/O'HARE       IL US      KORD 1   41.979  -87.905   201 72530     0\n");
    std::vector<std::string> args = paths();
    args.insert(args.end(), {"-cf", one, "-pa", "cvt,prdsh", "-va", "id", dir.file("cvt/20010600_sfc.cvt")});
    Result listed = runProgram(VYK_OBSLIST, args, {}, dir);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(lineOf(listed.out, "KORD"), "");
    EXPECT_NE(listed.err.find("Unknown parameter word: prdsh (ignored)"), std::string::npos) << listed.err;
    std::string lacks = std::to_string(written - 1) + " of " + std::to_string(written) + " stations of " +
                        dir.file("cvt/20010600_sfc.cvt") + " are not in the station file " + one;
    EXPECT_NE(listed.err.find(lacks), std::string::npos) << listed.err;
}

// A file named without a date is headed by the date of its reports: a decoded file by the hour
// in its header, bulletins by their heading's day and hour (the month and year of the latest
// such day), as a dated file is by its name.
TEST_F(SurfacePrograms, ObslistHeadsAnUndatedFileByItsReports) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    ASSERT_EQ(obsfeed({dat}).status, 0);
    std::string cvt = dir.write("listing.cvt", vyktest::readAll(dir.file("cvt/20010600_sfc.cvt")));
    std::string raw = dir.write("bulletins.txt", vyktest::readAll(dat));
    struct Case {
        std::vector<std::string> args;
        std::string heading;
    } const cases[] = {
        {{"-pa", "cvt", "-va", "id", dir.file("cvt/20010600_sfc.cvt")}, "** 00:00:00Z  6 JAN 2020\n"},
        {{"-pa", "cvt", "-va", "id", cvt}, "** 00:00:00Z  6 JAN 2020\n"},
        {{raw}, "** 00:00:00Z  6 "},
    };
    for (auto const& c : cases) {
        std::vector<std::string> args = paths();
        args.insert(args.end(), {"-pr", "0"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = runProgram(VYK_OBSLIST, args, {}, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.heading), std::string::npos) << r.out.substr(0, 300);
        EXPECT_EQ(r.out.find("XX XXX"), std::string::npos) << r.out.substr(0, 300);
        // The heading comes before the first station.
        EXPECT_LT(r.out.find("** "), r.out.find("KSAN")) << r.out.substr(0, 300);
    }
}

// A program run from the build tree finds the source tree's tables without -fp.
TEST_F(SurfacePrograms, BuildTreeProgramsFindTheTables) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    std::vector<std::string> noPath = {"-dp", dir.file("dat"), "-cp", dir.file("cvt"), "-df", dir.path()};
    std::vector<std::string> feed = noPath;
    feed.push_back(dat);
    Result fed = runProgram(VYK_OBSFEED, feed, {}, dir);
    ASSERT_EQ(fed.status, 0) << fed.err;
    std::vector<std::string> list = noPath;
    list.insert(list.end(), {"-pa", "cvt", dir.file("cvt/20010600_sfc.cvt")});
    Result listed = runProgram(VYK_OBSLIST, list, {}, dir);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(lineOf(listed.out, "KORD"), "") << listed.out;
}

TEST_F(SurfacePrograms, HelpTouchesNothing) {
    std::string dat = hour("20010600_sfc.dat", {"metar_2020010600.txt"});
    Result r = obsfeed({"-help", dat});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("obsfeed: This program decodes raw surface observations\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("SURFACE DATA DECODER"), std::string::npos);
    EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/20010600_sfc.cvt")));
    // The help names the page that lists the words of -pa, and that page exists.
    std::string page = "docs/parameters.md";
    EXPECT_NE(r.out.find("The -pa words of every program are listed in " + page), std::string::npos) << r.out;
    EXPECT_NE(vyktest::readAll(std::string(VYK_DATA_DIR) + "/../" + page).find("| obsfeed |"),
              std::string::npos);
}

} // namespace
