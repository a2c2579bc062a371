/*
 * Draws made-up hurricane bulletins with HurPlot and checks what comes out. Lists of fixes become
 * bulletin text, the fixture writes that text to a file in a temporary directory, and HurPlot
 * reads it back by file name. The first tests draw into a Recorder and examine the primitives it
 * returns: segments by colour, names by text. The picture tests draw PNG files through a Plot of
 * their own and compare them with reference images. Settings travel through the static Vyk::resrc,
 * so the fixture clears it around each test.
 */
#include "products/HurPlot.h"

#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "Advisories.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using advisories::Fix;
using record::Prim;
using record::Recorder;
using VYK::HurPlot;
using VYK::Vyk;

namespace {

// GoogleTest builds a new fixture object for each test, so each has its own directory and can
// reuse the one bulletin file name. The directory object exists before SetUp runs and is destroyed
// after TearDown, so data_path names it for the whole test body.
class HurPlotRun : public testing::Test {
protected:
    void SetUp() override {
        // resrc is static and outlives a test, so values left by another suite are cleared here
        // too. The clear has to come before the put, or it would wipe data_path.
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
        Vyk::resrc.put("data_path", dir.path().c_str());
    }
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(nullptr);
    }
    // A plot of the bulletins of one file, valid at the given date text.
    std::string bulletins(std::string const& text) { return dir.write("22092812_trp.dat", text); }
    vyktest::TempDir dir;
};

// Line segments of a colour index, in drawing order.
std::vector<int> segmentColors(std::vector<Prim> const& prims) {
    // Only lines of exactly two points count as track segments. The order of the primitives is
    // kept because the tests compare colours by position.
    std::vector<int> out;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.x.size() == 2)
            out.push_back(p.color);
    return out;
}

// Depression to category 3 and back: each segment has the colour of the level at its end,
// and a segment ending at tropical storm strength keeps the colour before it.
TEST_F(HurPlotRun, SegmentsColouredByTheLevelAtTheirEnd) {
    // Each fix is day, hour, latitude, longitude, wind in knots and pressure.
    std::vector<Fix> up = {{27, 0, 20, -60, 25, 1008}, {27, 6, 20.5f, -61, 30, 1006},
                           {27, 12, 21, -62, 70, 985}, {27, 18, 21.5f, -63, 90, 970},
                           {28, 0, 22, -64, 100, 960}, {28, 6, 22.5f, -65, 45, 995},
                           {28, 12, 23, -66, 70, 985}, {28, 18, 23.5f, -67, 30, 1006}};
    std::string path = bulletins(advisories::series(up, "FOUR", "FOUR"));
    Recorder rec("merc,22,-63,40,30,0.5,0.5");
    HurPlot hp("vdate=20220928_1800,nolabel");
    hp.setFilename(path.c_str());
    ASSERT_EQ(hp.draw(rec.get()), 1);
    ASSERT_EQ(hp.getStorms().count, 1);
    ASSERT_EQ(hp.getStorms().get(0).numAdv, 8);
    VYK::Plot& plot = rec.get();
    int green = plot.getColorValue("green"), red = plot.getColorValue("red"),
        lred = plot.getColorValue("lred"), magenta = plot.getColorValue("magenta");
    std::vector<Prim> prims = rec.finish();
    // Eight fixes give seven segments, so the first wind, 25 kt, colours nothing. The ends are 30,
    // 70, 90, 100, 45, 70 and 30 kt: green for a depression, red, lred and magenta for categories
    // 1 to 3. The 45 kt end repeats the magenta set by 100 kt.
    std::vector<int> expected = {green, red, lred, magenta, magenta, red, green};
    EXPECT_EQ(segmentColors(prims), expected);
    for (Prim const& p : prims)
        EXPECT_FALSE(p.kind == 'T' && p.text == "FOUR") << "nolabel draws no names";
}

// The 18 hours of bulletins a frame reads are its own: the loop's frame count stays the
// selection's.
TEST_F(HurPlotRun, DrawingKeepsTheLoopsFrameCount) {
    std::string path = bulletins(advisories::series({{28, 0, 22, -64, 100, 960}}, "FOUR", "FOUR"));
    Recorder rec("merc,22,-63,40,30,0.5,0.5");
    HurPlot hp("vdate=20220928_1800");
    hp.setFilename(path.c_str());
    // The count is taken before draw() as the reference. The single fix, 28/00 UTC, lies 18 hours
    // before the valid time.
    int frames = hp.getNumFrames();
    ASSERT_EQ(hp.draw(rec.get()), 1);
    EXPECT_EQ(hp.getNumFrames(), frames);
}

// A track that begins at tropical storm strength starts with the plot's own line; names are
// drawn beside the latest position.
TEST_F(HurPlotRun, TrackStartingAsAStormAndTheLabels) {
    // Two segments follow from these three fixes. The first ends at 45 kt with no earlier level
    // colour to keep, so it must be neither red nor green; the second ends at 65 kt, just past the
    // 64 kt hurricane threshold, and turns red.
    std::vector<Fix> fixes = {
        {28, 0, 15, -50, 40, 1000}, {28, 6, 15.5f, -51, 45, 998}, {28, 12, 16, -52, 65, 990}};
    std::string path = bulletins(advisories::series(fixes, "BONNIE", "BONNIE"));
    Recorder rec("merc,16,-51,40,30,0.2,0.2");
    VYK::Plot& plot = rec.get();
    HurPlot hp("vdate=20220928_1200");
    hp.setFilename(path.c_str());
    ASSERT_EQ(hp.draw(plot), 1);
    int red = plot.getColorValue("red");
    std::vector<Prim> prims = rec.finish();
    std::vector<int> colors = segmentColors(prims);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_NE(colors[0], red);
    EXPECT_NE(colors[0], plot.getColorValue("green"));
    EXPECT_EQ(colors[1], red);
    // The semicolon after each text means the search needs a text that ends in the name;
    // neighbouring texts cannot run together into a match.
    std::string texts;
    for (Prim const& p : prims)
        if (p.kind == 'T')
            texts += p.text + ";";
    EXPECT_NE(texts.find("BONNIE;"), std::string::npos) << texts;
}

TEST_F(HurPlotRun, ParametersAndEmptyFrames) {
    HurPlot plain;
    // Date offsets are in seconds: 6 hours by default is 21600, and hour=3 gives 3 * 3600 = 10800.
    EXPECT_EQ(plain.getDateOffset(), 21600);
    EXPECT_EQ(plain.getLoopType(), 1);
    HurPlot three("hour=3");
    EXPECT_EQ(three.getDateOffset(), 10800);
    Recorder rec;
    HurPlot none("vdate=20220928_1200");
    // Nothing was written under this name. A missing bulletin file is an empty frame, not a
    // failure: draw() still returns 1 and sets the title and the valid time.
    none.setFilename(dir.file("missing_trp.dat").c_str());
    EXPECT_EQ(none.draw(rec.get()), 1);
    VYK::Plot& plot = rec.get();
    std::string labels;
    // Position and text are joined as "ul:text;" so that one search checks both what a label says
    // and which corner holds it.
    for (int k = 0; k < plot.getNumLabels(); ++k)
        labels += std::string(plot.getLabel(k).pos) + ":" + plot.getLabel(k).text + ";";
    EXPECT_NE(labels.find("ul:Tropical storm locations;"), std::string::npos) << labels;
    EXPECT_NE(labels.find("ur:Valid"), std::string::npos) << labels;
    std::vector<Prim> prims = rec.finish();
    EXPECT_TRUE(segmentColors(prims).empty()) << "no storms, no segments";
    testing::internal::CaptureStdout();
    none.print();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("HurPlot"), std::string::npos);
}

// ---- Reviewed pictures: a season of made-up Atlantic storms, one storm with its forecast ----

// The storms of an Atlantic season as their advisories would come, all in one bulletin file.
std::string season() {
    std::string out;
    std::vector<Fix> four;
    // Fixes are 6 hours apart: k / 4 counts days and k % 4 picks hour 0, 6, 12 or 18. The wind
    // climbs from 30 kt to 140 kt at k = 14 and then falls by 12 kt a step, so the track passes
    // through every level colour on the way up.
    for (int k = 0; k < 22; ++k) {
        float w = k < 4 ? 30 : k < 9 ? 40 + 8 * (k - 4) : k < 14 ? 80 + 12 * (k - 9) : 140 - 12 * (k - 14);
        // The squared terms bend the track. Longitude moves west by less each step, reaches about
        // -57.07 at k = 19 and then turns back east, the usual recurving path.
        four.push_back({1 + k / 4, (k % 4) * 6, 14 + 0.5f * k + 0.02f * k * k,
                        -45 - 1.3f * k + 0.035f * k * k, w < 25 ? 25 : w, 1010 - w});
    }
    out += advisories::series(four, "FOUR", "DANIELLE");
    std::vector<Fix> earl;
    for (int k = 0; k < 16; ++k) {
        float w = k < 3 ? 30 : k < 8 ? 45 + 6 * (k - 3) : k < 11 ? 70 + 10 * (k - 8) : 100 - 15 * (k - 11);
        earl.push_back({3 + k / 4, (k % 4) * 6, 22 + 0.9f * k, -70 + 0.9f * k + 0.05f * k * k,
                        w < 25 ? 25 : w, 1010 - w});
    }
    out += advisories::series(earl, "SIX", "EARL");
    std::vector<Fix> fiona;
    // Days 6 to 8, a steady westward track that strengthens by 4 kt a step from 30 to 74 kt, so it
    // only just reaches hurricane strength.
    for (int k = 0; k < 12; ++k)
        fiona.push_back(
            {6 + k / 4, (k % 4) * 6, 12 + 0.2f * k, -30 - 1.8f * k, 30.0f + 4 * k, 1008 - 2.0f * k});
    out += advisories::series(fiona, "SEVEN", "FIONA");
    return out;
}

class HurPlotPicture : public xvfb::Suite<HurPlotRun> {
protected:
    const char* skipped() const override { return "picture test"; }
    void prepare() override {
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/products", out);
    }
    // Draws one frame to a PNG in the temporary directory; the caller looks for it there under the
    // same name. A failed ASSERT_TRUE returns from this helper only, and the calling test still
    // goes on to its comparison.
    void drawPicture(std::string const& path, char const* params, char const* domain, char const* name) {
        Vyk::resrc.put("image_path", dir.path().c_str());
        Vyk::resrc.put("output", (std::string("png:") + name).c_str());
        VYK::Plot plot("ge=800x560");
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d(domain);
        plot.setPanel(d);
        HurPlot hp(params);
        hp.setFilename(path.c_str());
        EXPECT_EQ(hp.draw(plot), 1);
        // What end() prints is captured and dropped to keep the test log quiet.
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(HurPlotPicture, SeasonTracks) {
    std::string path = bulletins(season());
    drawPicture(path, "map,vdate=20220911_0000", "merc,26,-55,57,36,1.3,1.3", "season.png");
    filedev::expectPicture(dir.file("season.png"), "../products/hurplot-season.png", 8, 300);
}

TEST_F(HurPlotPicture, StormWithItsForecast) {
    std::vector<Fix> ian = {{26, 12, 19.5f, -82.0f, 70, 985},  {26, 18, 20.4f, -82.5f, 75, 983},
                            {27, 0, 21.3f, -83.2f, 90, 970},   {27, 6, 22.2f, -83.5f, 110, 955},
                            {27, 12, 23.1f, -83.3f, 105, 958}, {27, 18, 24.0f, -83.2f, 105, 955},
                            {28, 0, 25.0f, -83.0f, 120, 945},  {28, 6, 25.9f, -82.8f, 135, 937}};
    std::string text = advisories::series(ian, "IAN", "IAN", 17);
    // The forecast comes as a separate discussion bulletin after the advisories, in the same file.
    // Its INIT time, 28/0900Z, equals the valid time of the plot. The forecast lines give only day
    // and hour, and at 72H the day goes from 30 to 01, so the reader has to carry the month into
    // October.
    text += "\001\r\r\n456 \r\r\nWTNT44 KNHC 280900\r\r\nTCDAT4\r\r\n\r\r\n"
            "Hurricane Ian Discussion Number  25\r\r\n\r\r\nFORECAST POSITIONS AND MAX WINDS\r\r\n\r\r\n"
            "INIT  28/0900Z 26.1N  82.9W  135 KT 155 MPH\r\r\n"
            " 12H  28/1800Z 26.9N  82.1W  110 KT 125 MPH...INLAND\r\r\n"
            " 24H  29/0600Z 27.8N  81.3W   65 KT  75 MPH...INLAND\r\r\n"
            " 36H  29/1800Z 28.9N  80.5W   50 KT  60 MPH...INLAND\r\r\n"
            " 48H  30/0600Z 30.4N  79.9W   50 KT  60 MPH...OVER WATER\r\r\n"
            " 60H  30/1800Z 32.0N  80.1W   50 KT  60 MPH\r\r\n"
            " 72H  01/0600Z 34.3N  80.4W   35 KT  40 MPH...INLAND\r\r\n"
            " 96H  02/0600Z 36.9N  80.5W   25 KT  30 MPH...POST-TROP/REMNT LOW\r\r\n\r\r\n$$\r\r\n\003";
    std::string path = bulletins(text);
    drawPicture(path, "map,vdate=20220928_0900", "merc,27,-81,47,35,0.55,0.55", "ian.png");
    filedev::expectPicture(dir.file("ian.png"), "../products/hurplot-ian.png", 8, 300);
}

} // namespace
