/*
 * Runs the built guidelist and guidemesh on forecast bulletins and checks the station listings,
 * the reasons given for failures and the grids written. The fixture passes both programs the same
 * data, work and grid folders through run, and the tests then search the captured output or read
 * the grid files back. The database path is also set in the test process itself, for the library
 * calls made there. Some inputs are stored bulletins, others are composed by the tests in the
 * temporary folder.
 */
#include "RunProgram.h"

#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/EarthPoint.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// Ends in a slash, so file names are appended directly.
std::string const DATA = VYK_TEST_DATA_DIR "/guidance/";

class GuidancePrograms : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("grd").c_str(), 0755);
        // This is for the test process; the programs get the path through -fp. It is static state
        // that outlives the fixture, so TearDown sets it back to null.
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    void TearDown() override { VYK::Vyk::setDatabasePath(nullptr); }
    Result run(char const* program, std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR, "-df", dir.path(), "-gp", dir.file("grd")};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(program, all, {}, dir);
    }
    vyktest::TempDir dir;
};

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa". A word that does not occur gives 0.
size_t count(std::string const& text, std::string const& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        n++;
    return n;
}

} // namespace

TEST_F(GuidancePrograms, GuidelistPrintsTheFirstRecordOfTheStation) {
    // The station twice in the file: only its first record is printed.
    std::string met = vyktest::readAll(DATA + "met_2017081212.txt");
    std::string twice = dir.write("twice.txt", met + met);
    Result r = run(VYK_GUIDELIST, {"-id", "KFRM", "-mo", "nam", twice});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.out, "Station: "), 1u);
    EXPECT_NE(r.out.find("Station: KFRM\nInitial date: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nModel: NAM\n HOUR    6   9  12"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n SNW24"), std::string::npos);

    Result gfs = run(VYK_GUIDELIST, {"-id", "KEPH", "-mo", "gfs", DATA + "mav_2014010100.txt"});
    ASSERT_EQ(gfs.status, 0) << gfs.err;
    EXPECT_NE(gfs.out.find("Station: KEPH\n"), std::string::npos) << gfs.out;
    EXPECT_NE(gfs.out.find("\nModel: GFS\n"), std::string::npos);

    // Without -mo the bulletin headings give the model.
    Result heading = run(VYK_GUIDELIST, {"-id", "KFRM", twice});
    // The heading of the bulletin must lead to the same model name as -mo nam did above.
    ASSERT_EQ(heading.status, 0) << heading.err;
    EXPECT_NE(heading.out.find("\nModel: NAM\n"), std::string::npos) << heading.out;
}

TEST_F(GuidancePrograms, GuidelistSaysWhyNothingIsListed) {
    std::string met = DATA + "met_2017081212.txt";
    // A readable file with only a surface report, to tell "no MOS bulletin" (status 2) from
    // "unable to read" (status 6).
    std::string other =
        dir.write("metar.txt", "SAUS70 KWBC 061200\nMETAR KORD 061151Z 27010KT 10SM CLR 01/M05 A3012=\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        char const* message;
    } const cases[] = {
        {{"-id", "KXXX", "-mo", "nam", met}, 10, "Station KXXX not in the NAM MOS bulletins of "},
        {{"-id", "KFRM", "-mo", "ecmwf", met}, 2, "Unknown model: ecmwf (-mo takes ngm, eta, nam, "},
        {{"-id", "KFRM", dir.file("missing.txt")}, 6, "Unable to read: "},
        {{"-id", "KFRM", other}, 2, "No MOS bulletin of a known model in "},
    };
    for (auto const& c : cases) {
        Result r = run(VYK_GUIDELIST, c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The reason goes to the error stream, and no part of a listing may appear in the output.
        EXPECT_EQ(r.out.find("Station: "), std::string::npos);
    }
}

TEST_F(GuidancePrograms, GuidelistReadsModelOutputBulletins) {
    // Each line holds two stations side by side. ORD is the right-hand one, so a reader that took
    // the left block would list the values of BOS.
    std::string line0 = "BOS//505050 -0396 1327 1 54 9 5 3   ORD//606060  0205 9830 2 54 1 5 3";
    std::string text =
        "\x01\r\r\n1 \r\r\nFOUS63 KWNO 011200\r\r\nOUTPUT FROM NAM 12Z NOV 01 04\r\r\nTITLES\r\r\n";
    text += line0 + "\r\r\n";
    for (int i = 1; i <= 10; i++) {
        char buf[128];
        // For i = 1 the line begins "06001505050 -0396 1327 1" and its right block "06000606060
        // 0205 9830 1": the hour comes first in each block, and only the wind speed changes from
        // line to line.
        std::snprintf(buf, sizeof buf,
                      "%02d%03d505050 -0396 1327%2d 54 9 5 3   %02d%03d606060  0205 9830%2d 54 1 5 3", 6 * i,
                      i, i, 6 * i, 0, i);
        text += std::string(buf) + "\r\r\n";
    }
    std::string path = dir.write("fous.txt", text + "\x03");
    Result r = run(VYK_GUIDELIST, {"-id", "ORD", "-mo", "nam_ua", path});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Station: ORD\n"), std::string::npos) << r.out;
    // The first line has no hour and counts as hour 0; with the ten lines for 6 to 60 that makes
    // eleven columns. The model word nam_ua is listed as NAM.
    EXPECT_NE(r.out.find("\nModel: NAM\n HOUR    0   6  12  18  24  30  36  42  48  54  60\n"),
              std::string::npos)
        << r.out;
    // Both come from the group 9830 of ORD: 98 is the pressure 998 with its leading 9 left out,
    // and 30 is the wind direction in tens of degrees, 300. BOS, with 1327, would give other
    // numbers.
    EXPECT_NE(r.out.find("\n PSL   998 998 998"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n WDIR  300 300"), std::string::npos) << r.out;
}

TEST_F(GuidancePrograms, GuidemeshGridsOnTheUsDomainOrFails) {
    // No output name is given, so the two variables go to output-0.grd and output-1.grd in the -gp
    // folder.
    Result r = run(VYK_GUIDEMESH, {"-pa", "pr=9,ft=12,mo=nam", "-va", "temp,dewp", "-pd", "eu",
                                   DATA + "met_2017081212.txt"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    VYK::GridFile file;
    ASSERT_EQ(file.open(dir.file("grd/output-0.grd").c_str()), 1);
    VYK::Grid g;
    ASSERT_EQ(file.read(g), 1);
    // The grid is the "us" domain whatever plot_domain says, so KFSD lies inside it.
    VYK::EarthPoint fsd(43.582f, -96.742f);
    // KFSD at 12 hours is 77 F; its neighbours 72 to 74 F.
    EXPECT_NEAR(g.getValue(fsd), 76, 3);
    EXPECT_TRUE(vyktest::pathExists(dir.file("grd/output-1.grd")));

    // An output name is given this time, so that its absence can be checked after the failed run.
    Result none =
        run(VYK_GUIDEMESH, {"-pa", "pr=9,ft=12", "-va", "temp", "-ou", "none.grd", dir.file("missing.txt")});
    EXPECT_NE(none.status, 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/none.grd")));
}
