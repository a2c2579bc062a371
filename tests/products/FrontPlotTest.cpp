/*
 * Checks what FrontPlot draws and which file and bulletin it chooses. Most tests write a bulletin
 * to a temporary directory, draw it on a Recorder in place of a real device and count or read the
 * recorded primitives by kind: texts, lines and filled shapes. The tests of file choice set the
 * data path and the hour in the shared settings before the plot looks for its file. The last test
 * draws the stored WPC analysis to a PNG and compares it with a reference picture.
 */
#include "products/FrontPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "geo/Domain.h"
#include "plot/Plot.h"
#include "products/FrontData.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::FrontData;
using VYK::FrontPlot;

namespace {

// The fixture gives each test its own temporary directory and the helpers that draw a bulletin and
// sum up its primitives.
class FrontPlotRun : public vyktest::InstalledData {
protected:
    // The primitives drawn for a bulletin text under the parameter words.
    std::vector<Prim> drawBulletin(std::string const& text, char const* params) {
        std::string path = dir.write("fronts.txt", text);
        // The recorder is finished only after the draw has returned, and its list is what the
        // tests examine.
        Recorder rec("ll,40,-95,31,21,1,1");
        FrontPlot fp(params);
        fp.setFilename(path.c_str());
        EXPECT_EQ(fp.draw(rec.get()), 1);
        return rec.finish();
    }
    // A space follows each text, so an expected string ends in one too: "H 1030 ".
    static std::string texts(std::vector<Prim> const& prims) {
        std::string s;
        for (Prim const& p : prims)
            if (p.kind == 'T')
                s += p.text + " ";
        return s;
    }
    static int count(std::vector<Prim> const& prims, char kind) {
        int n = 0;
        for (Prim const& p : prims)
            n += p.kind == kind;
        return n;
    }
    vyktest::TempDir dir;
};

// Of two highs closer than the radius, the weaker goes; 4 degrees apart both stay.
TEST_F(FrontPlotRun, FilterMergesNearbyCentres) {
    // 4290 and 4092 lie 2 degrees apart in latitude and in longitude and are merged; 4290 and 3894
    // lie 4 apart and are not. The second row swaps the order to show that the higher pressure
    // wins, not the first read. prrad=1.5 shrinks the radius below the distance. In the last row a
    // high and a low equally close both stay, and noprlab removes their numbers.
    struct {
        char const* highs;
        char const* params;
        std::string drawn;
    } cases[] = {{"HIGHS 1030 4290 1026 4092", "filter", "H 1030 "},
                 {"HIGHS 1026 4092 1030 4290", "filter", "H 1030 "},
                 {"HIGHS 1030 4290 1026 3894", "filter", "H 1030 H 1026 "},
                 {"HIGHS 1030 4290 1026 4092", "", "H 1030 H 1026 "},
                 {"HIGHS 1030 4290 1026 4092", "filter,prrad=1.5", "H 1030 H 1026 "},
                 {"HIGHS 1030 4290\nLOWS 1002 4092", "filter,noprlab", "H L "}};
    for (auto const& c : cases) {
        std::vector<Prim> prims = drawBulletin(std::string("VALID 062818Z\n") + c.highs + "\n$$\n", c.params);
        EXPECT_EQ(texts(prims), c.drawn) << c.highs << " " << c.params;
    }
}

// The triangles of a cold front lie on one side of a front running west to east, and on the
// other south of the equator.
TEST_F(FrontPlotRun, TriangleSideByHemisphere) {
    // Returns 1 if the filled shapes reach only to larger device y than the front, -1 if only to
    // smaller, and 0 if they reach to both sides or there are none.
    auto apexSide = [](float lat) {
        Recorder rec("ll,0,-95,81,81,1,1");
        FrontPlot fp("nospline");
        FrontData cold;
        cold.type = FrontData::COLD;
        // A front along one latitude, in points one degree apart, so a single y can stand for the
        // whole line.
        for (float lon = -110; lon <= -80; lon += 1)
            cold.addPoint(lat, lon);
        fp.draw(rec.get(), cold);
        // The same map as the recorder's, used to find the device y of the front at longitude -95.
        VYK::Domain d("ll,0,-95,81,81,1,1");
        VYK::EarthPoint e(lat, -95);
        VYK::Point w;
        d.tran(e, w);
        float lineY = rec.device(w).y;
        std::vector<Prim> prims = rec.finish();
        int above = 0, below = 0;
        for (Prim const& p : prims)
            if (p.kind == 'F')
                for (float y : p.y) {
                    // The tolerance keeps shape points that lie on the front itself from counting
                    // for either side.
                    above += y > lineY + 1e-4f;
                    below += y < lineY - 1e-4f;
                }
        return above > 0 && below == 0 ? 1 : below > 0 && above == 0 ? -1 : 0;
    };
    int north = apexSide(30), south = apexSide(-30);
    // Must be checked on its own: if both calls returned 0, the comparison of south with -north
    // would still hold.
    EXPECT_EQ(north, 1) << "further down the device page (its y runs down): to the south";
    EXPECT_EQ(south, -north);
}

TEST_F(FrontPlotRun, SymbolsAndShadowPasses) {
    std::string text = "VALID 062818Z\nCOLD WK 4090 4080 4070\n$$\n";
    std::vector<Prim> plain = drawBulletin(text, "");
    std::vector<Prim> bare = drawBulletin(text, "nobarb");
    std::vector<Prim> shadowed = drawBulletin(text, "shadow=2");
    // nobarb removes the filled symbols and leaves the line. shadow=2 adds two passes before the
    // coloured one, so lines and symbols alike are drawn three times.
    EXPECT_GT(count(plain, 'F'), 2);
    EXPECT_EQ(count(bare, 'F'), 0);
    EXPECT_EQ(count(bare, 'L'), 1);
    EXPECT_EQ(count(shadowed, 'L'), 3) << "twice in black, then in its colour";
    EXPECT_EQ(count(shadowed, 'F'), 3 * count(plain, 'F'));
}

TEST_F(FrontPlotRun, ForecastInputLoopsByForecastHour) {
    // Setting a forecast hour through the input also switches the loop type from 1 to 2.
    FrontPlot fp;
    EXPECT_EQ(fp.getLoopType(), 1);
    fp.setInput("fore=24");
    EXPECT_EQ(fp.hour, 24);
    EXPECT_EQ(fp.getLoopType(), 2);
    // The second bulletin is valid 24 hours after the first, so both share a base and only the
    // requested hour tells them apart.
    std::string path = dir.write("f.txt", "VALID 062818Z\nTROF 4090 4080\n$$\n24HR PROG VALID 062918Z\n"
                                          "WARM WK 3090 3080\n$$\n");
    Recorder rec("ll,40,-95,31,21,1,1");
    fp.setFilename(path.c_str());
    EXPECT_EQ(fp.draw(rec.get()), 1);
    std::vector<Prim> prims = rec.finish();
    EXPECT_GT(count(prims, 'F'), 0) << "the warm front's half circles, not the analysis trough";
    FrontPlot missing;
    // A file that does not exist makes draw return 0.
    missing.setFilename(dir.file("none.txt").c_str());
    Recorder rec2;
    EXPECT_EQ(missing.draw(rec2.get()), 0);
}

// Files of the convention are dated by their names: a bulletin based more than 6 hours before
// its file's date, or after it, belongs to another file and is left out.
TEST_F(FrontPlotRun, BulletinsOutsideTheirFilesHoursAreLeftOut) {
    // The bulletin is based on the 28th at 18 UTC in each row. The file of the 29th at 00 is 6
    // hours later, which is still accepted; the one at 06 is 12 hours later, and its bulletin is
    // not drawn. draw returns 1 even then.
    mkdir(dir.file("dat").c_str(), 0755);
    VYK::Vyk::resrc.put("data_path", dir.file("dat").c_str());
    std::string text = "VALID 062818Z\nTROF 4090 4080\n$$\n";
    struct {
        char const* file;
        int hour;
        bool drawn;
    } cases[] = {
        {"21062818_frt.dat", 18, true}, {"21062900_frt.dat", 0, true}, {"21062906_frt.dat", 6, false}};
    for (auto const& c : cases) {
        dir.write(std::string("dat/") + c.file, text);
        // Only the 18 UTC file belongs to the 28th; the other two hours fall on the 29th.
        VYK::Date when(2021, 6, c.hour == 18 ? 28 : 29, c.hour, 0, 0);
        Recorder rec("ll,40,-95,31,21,1,1");
        FrontPlot fp;
        fp.setFilename(when);
        EXPECT_EQ(fp.draw(rec.get()), 1) << c.file;
        EXPECT_EQ(count(rec.finish(), 'L') > 0, c.drawn) << c.file;
    }
}

// An archived hour (-ho, the setting "hour") selects the analysis of that hour, not the latest.
TEST_F(FrontPlotRun, ArchivedHourSelectsItsAnalysis) {
    mkdir(dir.file("dat").c_str(), 0755);
    VYK::Vyk::resrc.put("data_path", dir.file("dat").c_str());
    dir.write("dat/21062818_frt.dat", "VALID 062818Z\nTROF 4090 4080\n$$\n");
    dir.write("dat/21062900_frt.dat", "VALID 062900Z\nTROF 4090 4080\n$$\n");
    // The file of 00 UTC on the 29th is newer, so picking the latest would give the wrong date.
    // The setting has to be in place before setFilename looks for a file.
    VYK::Vyk::resrc.put("hour", "#2021062818");
    FrontPlot fp;
    fp.setFilename();
    VYK::Date d;
    fp.getDate(d);
    EXPECT_EQ(d.getSeconds(), VYK::Date(2021, 6, 28, 18, 0, 0).getSeconds()) << fp.files()->file().getName();
}

class FrontPlotPicture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    char const* skipped() const override { return "picture test"; }
    void prepare() override { filedev::makeOutputDirs(); }
};

// The WPC analysis of 28 June 2021 18 UTC over North America.
TEST_F(FrontPlotPicture, WpcAnalysis) {
    vyktest::TempDir dir;
    // The directory and the output name are set before the Plot is built, which is checked to be
    // open right after.
    VYK::Vyk::resrc.put("image_path", dir.path().c_str());
    VYK::Vyk::resrc.put("output", "png:fronts.png");
    VYK::Plot plot("ge=800x600");
    ASSERT_TRUE(plot.getGraph().isOpen());
    VYK::Domain d("ps:90:-97,41,-95,57,40,1.1,1.1");
    plot.setPanel(d);
    // The bulletin gives month, day and hour; the year comes from the file's time.
    std::string path =
        dir.write("fronts.txt", vyktest::readAll(VYK_TEST_DATA_DIR
                                                 "/products/fronts_codsus_asus02_kwbc_20210628_1800.txt"));
    struct timeval when[2] = {{1624903200, 0}, {1624903200, 0}}; // 2021-06-28 18 UTC
    // The file's time must be set before drawing: the copy was written just now and would
    // otherwise give the wrong year.
    ASSERT_EQ(utimes(path.c_str(), when), 0);
    FrontPlot fp("map,filter");
    fp.setFilename(path.c_str());
    EXPECT_EQ(fp.draw(plot), 1);
    // Captured and dropped so that what end prints stays out of the test's output. The picture is
    // compared after end has returned.
    testing::internal::CaptureStdout();
    EXPECT_EQ(plot.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(dir.file("fronts.png"), "../plot/frontplot-wpc.png", 8, 300);
}

} // namespace
