#include "RunProgram.h"

#include "../graphics/XvfbSupport.h"
#include "core/Vyk.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

std::string const CVT = VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt";

struct Text {
    float x, y;
    std::string text;
};

// The texts of a metafile, in device coordinates.
std::vector<Text> metaTexts(std::string const& path) {
    std::vector<Text> out;
    std::istringstream in(vyktest::readAll(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("T ", 0) != 0)
            continue;
        std::istringstream f(line.substr(2));
        Text t{};
        char comma = 0;
        f >> t.x >> comma >> t.y;
        f.get();
        std::getline(f, t.text);
        out.push_back(t);
    }
    return out;
}

Text const* find(std::vector<Text> const& texts, std::string const& s) {
    for (Text const& t : texts)
        if (t.text == s)
            return &t;
    return nullptr;
}

class Crossview : public testing::Test {
protected:
    Result run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR, "-df", dir.path(), "-cp", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_CROSSVIEW, all, env, dir);
    }
    std::string meta() { return "m,hfont,file=" + dir.file("section.meta"); }
    vyktest::TempDir dir;
};

TEST_F(Crossview, HelpEndsBeforeAnyWindow) {
    Result r = run({"-help"});
    EXPECT_EQ(r.status, 0);
    std::string all = r.out + r.err;
    EXPECT_NE(all.find("This program plots upper air cross sections"), std::string::npos) << all;
    EXPECT_NE(all.find("-id"), std::string::npos);
    EXPECT_EQ(all.find("VERTICAL CROSS SECTION PLOTTING"), std::string::npos) << "no banner";
}

// Seven stations from the Pacific north-west to Maine: the 500 mb temperatures written in each
// column are those soundlist lists for the station.
TEST_F(Crossview, SpatialSectionOfRealSoundingsAgreesWithSoundlist) {
    char const* ids[] = {"UIL", "TFX", "UNR", "ABR", "INL", "GRB", "CAR"};
    Result r = run({"-de", meta(), "-id", "UIL,TFX,UNR,ABR,INL,GRB,CAR", "-va", "tempv", CVT});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("VERTICAL CROSS SECTION PLOTTING"), std::string::npos);
    std::vector<Text> texts = metaTexts(dir.file("section.meta"));
    Text const* p550 = find(texts, "550");
    Text const* p450 = find(texts, "450");
    ASSERT_TRUE(p550 && p450);
    float y500 = p550->y + (p450->y - p550->y) * std::log(550.0f / 500.0f) / std::log(550.0f / 450.0f);
    float lastX = -1e9f;
    for (char const* id : ids) {
        Text const* label = find(texts, id);
        ASSERT_TRUE(label) << id;
        EXPECT_GT(label->x, lastX) << id << ": the columns follow the order given";
        lastX = label->x;
        Result list =
            runProgram(VYK_SOUNDLIST, {"-fp", VYK_DATA_DIR, "-df", dir.path(), "-id", id, CVT}, {}, dir);
        ASSERT_EQ(list.status, 0) << list.err;
        std::istringstream lines(list.out);
        std::string line, want;
        while (std::getline(lines, line))
            if (line.rfind(" M   500 ", 0) == 0) {
                std::istringstream f(line);
                std::string m, p, h;
                f >> m >> p >> h >> want;
            }
        ASSERT_FALSE(want.empty()) << id << list.out;
        // The value is centred on its column, the label stands 0.01 page units right of it.
        bool found = false;
        for (Text const& t : texts)
            found = found ||
                    (t.text == want && std::fabs(t.y - y500) < 0.002f && std::fabs(t.x - label->x) < 0.02f);
        EXPECT_TRUE(found) << id << " " << want;
    }
}

// Every failure exits non-zero, says why, and leaves no picture behind.
TEST_F(Crossview, FailuresExitNonZeroWithAMessage) {
    std::string junk = dir.write("junk.cvt", "not an upper-air file\n");
    std::string whole = vyktest::readAll(CVT);
    size_t second = whole.find('\n', whole.find('\n') + 1) + 1;
    std::string empty = dir.write("empty.cvt", whole.substr(0, second));
    std::string nul = whole;
    nul[second + 3] = '\0'; // inside the first report's identifier
    std::string smashed = dir.write("smashed.cvt", nul);
    struct Case {
        std::vector<std::string> args;
        char const* message;
    } const cases[] = {
        {{"-id", "UIL,QQQQ,CAR", CVT}, "Unknown station: QQQQ"},
        {{"-id", "UIL,CAR", junk}, "Unable to open file"},
        {{"-id", "UIL,CAR", dir.file("missing.cvt")}, "Unable to open file"},
        {{CVT}, "No station identifier"},
        {{"-id", "UIL,CAR", empty}, "No report of station UIL"},
        {{"-id", "OAK,GRB", "-va", "thetaw", smashed}, "No report of station OAK"},
        {{"-id", "UIL,CAR", "-va", "", CVT}, "No variable to draw"},
        {{"-id", "UIL,CAR", "-va", "nosuch", CVT}, "No value of nosuch"},
        {{"-id", "CAR", "-nh", "-24", empty}, "No report of station CAR"},
    };
    for (Case const& c : cases) {
        std::remove(dir.file("section.meta").c_str());
        std::vector<std::string> args = {"-de", meta()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = run(args);
        if (std::string(c.message) == "No report of station OAK") {
            // One column without its report still draws the other; the blank one is named.
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            continue;
        }
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        struct stat st {};
        EXPECT_NE(stat(dir.file("section.meta").c_str(), &st), 0) << c.message << ": a picture was left";
    }
}

// The figure is ended before the program exits: a PostScript file has its page and Ghostscript
// renders it, a metafile has its end record.
TEST_F(Crossview, EndsItsFigure) {
    std::string ps = dir.file("section.ps");
    Result r = run({"-de", "p," + ps, "-id", "UIL,TFX,UNR", "-va", "thetaw", CVT});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = vyktest::readAll(ps);
    EXPECT_NE(text.find("showpage"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "%%EOF\n");
    r = run({"-de", meta(), "-id", "UIL,TFX,UNR", "-va", "thetaw", CVT});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string m = vyktest::readAll(dir.file("section.meta"));
    EXPECT_EQ(m.substr(m.size() - 13), "#End of plot\n");
    Result gs = runProgram("/bin/sh",
                           {"-c", "command -v gs >/dev/null || exit 77; gs -q -dSAFER -dBATCH -dNOPAUSE "
                                  "-sDEVICE=bbox " +
                                      ps + " 2>&1 | grep -c HiResBoundingBox"},
                           {"PATH=/usr/bin:/bin"}, dir);
    if (gs.status == 77)
        GTEST_SKIP() << "Ghostscript is not installed";
    EXPECT_EQ(gs.out, "1\n") << "one page rendered";
}

// Stations by WMO number as soundlist takes them; standard output carries the banner and the
// file messages, no debugging dump of the list, the frame or the grids.
TEST_F(Crossview, WmoNumbersAndNoDebugDump) {
    for (char const* va : {"thetaw", "tempv"}) {
        Result r = run({"-de", meta(), "-id", "72797,72776,CAR", "-va", va, CVT});
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        std::vector<Text> texts = metaTexts(dir.file("section.meta"));
        EXPECT_TRUE(find(texts, "72797") && find(texts, "CAR")) << va;
        for (char const* dump : {"\nCONT", "\nPLOT\n", "Date:", "Info:", "Domain:", "VarList", "Lyr:"})
            EXPECT_EQ(r.out.find(dump), std::string::npos) << va << ": " << dump << "\n" << r.out;
    }
}

// A time section of archived soundings ends at the hour -ho names, in either form, not at the
// machine's clock.
TEST_F(Crossview, TimeSectionEndsAtTheHourGiven) {
    std::string whole = vyktest::readAll(CVT);
    dir.write("22071300_upa.cvt", whole);
    dir.write("22071312_upa.cvt", whole);
    for (char const* hour : {"22071312", "2022071312"}) {
        Result r = run({"-de", meta(), "-id", "CAR", "-nh", "-12", "-va", "thetaw", "-ho", hour});
        ASSERT_EQ(r.status, 0) << hour << "\n" << r.err << r.out;
        bool titled = false;
        for (Text const& t : metaTexts(dir.file("section.meta")))
            titled = titled || t.text == "ID: CAR starting 00Z 13 JUL 22";
        EXPECT_TRUE(titled) << hour;
    }
}

class CrossviewWindow : public xvfb::Suite<Crossview> {};

TEST_F(CrossviewWindow, DrawsOnTheWindowAndWritesPng) {
    std::string png = dir.file("section.png");
    dir.write(".vykdef", "*.output png:" + png + "\n");
    Result r =
        run({"-id", "UIL,TFX,UNR,ABR,INL,GRB,CAR", "-va", "thetaw", CVT}, {"DISPLAY=" + server->display()});
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    struct stat st {};
    ASSERT_EQ(stat(png.c_str(), &st), 0) << r.out << r.err;
    EXPECT_GT(st.st_size, 1000);
}

// The skew-T example finds a station by its WMO number as soundlist does, and a station the
// file lacks is a failure with its reason, not a blank page and exit 0.
TEST_F(CrossviewWindow, SkewTExampleTakesWmoNumbers) {
    struct {
        char const* station;
        int status;
    } const cases[] = {{"72712", 0}, {"CAR", 0}, {"72713", 1}};
    for (auto const& c : cases) {
        std::string png = dir.file(std::string(c.station) + ".png");
        Result r = runProgram(VYK_SKEWTPNG, {VYK_DATA_DIR, CVT, c.station, png, "-"},
                              {"DISPLAY=" + server->display()}, dir);
        EXPECT_EQ(r.status, c.status) << c.station << "\n" << r.err;
        struct stat st {};
        if (c.status == 0)
            EXPECT_EQ(stat(png.c_str(), &st), 0) << c.station;
        else
            EXPECT_NE(r.err.find("Station not found: 72713"), std::string::npos) << r.err;
    }
}

} // namespace
