// The digitized radar plot: its words, the site image, the data it draws and its pictures.
#include "radar/MdrPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "MdrWriter.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "plot/Plot.h"
#include "radar/DigitFeed.h"
#include "radar/MdrData.h"
#include "radar/MdrDomain.h"
#include "radar/MdrFile.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using record::Prim;
using record::Recorder;

namespace {

// An int, for use in the tables of whole numbers; setLoc takes floats and needs the cast.
constexpr int M = Const::MISS;

class MdrPlotTest : public vyktest::InstalledData {};

// A dated report with precipitation status and a position but no regions or echoes; each test adds
// just what it needs.
MdrData bmxReport() {
    MdrData r;
    StrLib::copy(r.id, MdrData::ID_SIZE, "BMX");
    r.setLoc(33.172f, -86.770f);
    r.status = MdrData::PREC;
    r.date = Date(2015, 1, 2, 12, 35, 0);
    return r;
}

// The grid is stored column by column, so the column is multiplied: with 26 boxes a side, row 2 of
// column 13 is element 340. Swapping the two would mirror the echoes across the diagonal.
void setEcho(MdrData& r, int row, int col, int level) {
    r.echoes[MdrData::GRID * col + row] = static_cast<unsigned char>(level);
}

// Half the width of the widest line drawn, in device units.
float widestHalfWidth(std::vector<Prim> const& prims) {
    // Lines of eight points or fewer are passed over, as a ring is drawn with many points. The
    // result is 0 when no line qualifies, so callers must check it before dividing.
    float best = 0;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.x.size() > 8) {
            auto mm = std::minmax_element(p.x.begin(), p.x.end());
            best = std::max(best, (*mm.second - *mm.first) / 2);
        }
    return best;
}

} // namespace

TEST_F(MdrPlotTest, ParameterWordsAndInputs) {
    // Rings are kept in kilometres whichever word sets them: distm=50:100 is in nautical miles and
    // gives 92.6 and 185.2. A ring of 0 is one not asked for. A ramp without a radius, or with a
    // radius of 0, gets 200.
    struct Case {
        char const* param;
        float ring0, ring1;
        int rampValue, rampRadius;
    } const cases[] = {
        {"distm", 185.2f, 0, M, M},     {"dist", 100, 0, M, M},     {"DISTM=50:100", 92.6f, 185.2f, M, M},
        {"dist=20:40", 20, 40, M, M},   {"ramp=50", 0, 0, 50, 200}, {"ramp=45:0", 0, 0, 45, 200},
        {"Ramp=40:150", 0, 0, 40, 150},
    };
    for (Case const& c : cases) {
        MdrPlot p(c.param);
        EXPECT_NEAR(p.rings[0], c.ring0, 1e-3) << c.param;
        EXPECT_NEAR(p.rings[1], c.ring1, 1e-3) << c.param;
        EXPECT_EQ(p.rampValue, c.rampValue) << c.param;
        EXPECT_EQ(p.rampRadius, c.rampRadius) << c.param;
    }
    // The station is cut to four characters, BMXX1 to BMXX. The word plot turns on the image only
    // and leaves plotData off.
    MdrPlot words("site,echo,sync,fill=3,plot,id=BMXX1");
    EXPECT_TRUE(words.siteMark);
    EXPECT_TRUE(words.echoValues);
    EXPECT_EQ(words.getSync(), 1);
    EXPECT_EQ(words.fill, 3);
    EXPECT_TRUE(words.plotImage);
    EXPECT_FALSE(words.plotData);
    EXPECT_STREQ(words.id, "BMXX");
    EXPECT_FALSE(MdrPlot("SITE,Echo").siteMark) << "compared with their case";

    struct Input {
        char const* word;
        int mode;
    } const inputs[] = {{"site", 0}, {"mos", 1}, {"mosg", 2}, {"other", 1}};
    // A word that is not known selects the same mode as mos.
    for (Input const& in : inputs) {
        MdrPlot p((std::string("in=") + in.word).c_str());
        EXPECT_EQ(p.mode, in.mode) << in.word;
    }
    EXPECT_EQ(MdrPlot::getType("wmo"), 0);
    EXPECT_EQ(MdrPlot::getType("vyk"), 1);

    // The position comes from looking up the station name, as no file is given. The unknown ZZZ
    // ends up at latitude 40 instead; only the domain is checked there, not the return value.
    MdrPlot site("in=site,id=BMX");
    Domain d;
    ASSERT_EQ(site.getDomain(d), 1);
    EXPECT_EQ(d.nx, 90);
    EXPECT_NEAR(d.clat, 33.172f, 1e-3);
    MdrPlot nowhere("in=site,id=ZZZ");
    nowhere.getDomain(d);
    EXPECT_NEAR(d.clat, 40, 1e-3);
}

// Levels 7 to 9 show as 0; a ramp of 50 dBZ over 200 km clears near the radar all but level 6 and
// further out less.
TEST_F(MdrPlotTest, SiteImageLevelsAndRamp) {
    MdrData r = bmxReport();
    // The threshold falls evenly with distance: 50 at the radar, 50 x (1 - 110/200) = 22.5 at 110
    // km, and 50 x (1 - 132/200) = 17 at 132 km. That is why level 1 vanishes ten boxes north of
    // the radar but survives twelve boxes west.
    struct Box {
        int row, col, level, plain, ramped;
    } const boxes[] = {
        {12, 12, 5, 5, 0}, {12, 11, 6, 6, 6}, // at the radar the threshold is 50: level 5
        {2, 12, 1, 1, 0},  {2, 13, 2, 2, 2},  // 110 km: 22.5 dBZ, level 1
        {12, 0, 1, 1, 1},  {0, 0, 1, 1, 1},   // 132 km and beyond: below 20 dBZ, nothing cleared
        {5, 5, 7, 0, 0},   {6, 6, 8, 0, 0},   {7, 7, 9, 0, 0},
    };
    // All echoes go into one report, so the two images can differ only through the ramp.
    for (Box const& b : boxes)
        setEcho(r, b.row, b.col, b.level);
    MdrPlot plain, ramped("ramp=50:200");
    Image a, b;
    ASSERT_EQ(plain.toImage(r, a), 1);
    ASSERT_EQ(ramped.toImage(r, b), 1);
    EXPECT_EQ(a.width, 26);
    EXPECT_STREQ(a.getInfo(), "Site: BMX MDR reflectvity [dBZ]");
    // The image stores levels, and getValue translates a level to dBZ: level 6 stands for 55.
    EXPECT_FLOAT_EQ(a.getValue(6), 55.0f);
    for (Box const& x : boxes) {
        // The image takes the column first, while the table and setEcho take the row first.
        EXPECT_EQ(a.getVal(x.col, x.row), x.plain) << x.row << "," << x.col;
        EXPECT_EQ(b.getVal(x.col, x.row), x.ramped) << x.row << "," << x.col;
    }
    // The image's box (12, 12) is the site's box of the national grid.
    MdrDomain national;
    // The national grid has to be told the site before tranSite can place one of the site's boxes.
    national.setSite(r.loc.lat, r.loc.lon);
    EarthPoint want, got;
    national.tranSite(12, 12, want);
    a.getDomain().tran(GridPoint(12, 12), got);
    EXPECT_NEAR(got.lat, want.lat, 1e-3);
    EXPECT_NEAR(got.lon, want.lon, 1e-3);

    // The copy keeps its echoes, so the refusal is due to the missing position alone.
    MdrData lost = r;
    lost.setLoc(static_cast<float>(M), static_cast<float>(M));
    EXPECT_EQ(plain.toImage(lost, a), 0);
}

// "distm" alone draws a ring of 100 nautical miles, "dist" one of 100 km; a report without a
// position draws nothing.
TEST_F(MdrPlotTest, RingsAroundTheSite) {
    float width[2] = {};
    char const* words[] = {"distm", "dist"};
    for (int k = 0; k < 2; ++k) {
        // Both rings are drawn in the same domain, so the ratio of their device widths equals the
        // ratio of their radii, 185.2 to 100.
        Recorder rec("ps,33,-87,90,60,0.118991,0.118991,33,-87");
        MdrPlot p(words[k]);
        MdrData r = bmxReport();
        ASSERT_EQ(p.drawData(rec.get(), r), 1);
        width[k] = widestHalfWidth(rec.finish());
    }
    // Guards the division below in case no ring was found.
    ASSERT_GT(width[1], 0);
    EXPECT_NEAR(width[0] / width[1], 1.852, 0.02);

    Recorder rec;
    MdrPlot p("distm");
    // A fresh report has no position, so even a plot that asks for a ring must leave the recorder
    // empty.
    MdrData r;
    EXPECT_EQ(p.drawData(rec.get(), r), 0);
    EXPECT_TRUE(rec.finish().empty());
}

TEST_F(MdrPlotTest, RegionDataAtTheirPlaces) {
    MdrData r = bmxReport();
    r.numRegions = 2;
    MdrRegion& a = r.regions[0];
    a.numPrec = 1;
    a.prec[0] = {6, "TRW", 4};
    StrLib::copy(a.trend, MdrRegion::TREND_SIZE, "NC");
    a.numLocs = 2;
    // 60 miles north and 60 miles east: the mean lies to the north-east, where the region's text
    // is expected.
    a.locs[0] = {0, 60};
    a.locs[1] = {90, 60};
    a.tops = 450;
    a.topsAz = 180;
    a.topsRange = 50;
    MdrRegion& b = r.regions[1];
    b.numPrec = 1;
    b.prec[0] = {10, "RW", 1};
    b.numLocs = 2;
    b.locs[0] = {270, 40};
    b.locs[1] = {M, 20}; // a diameter
    Recorder rec("ps,33,-87,90,60,0.118991,0.118991,33,-87");
    MdrPlot p;
    // Selects what is drawn from the report; each of the texts searched for below depends on it.
    p.setVariable("pr_typ,pr_tnd,etop,area,city");
    ASSERT_EQ(p.drawData(rec.get(), r), 1);
    std::vector<Prim> prims = rec.finish();
    // Finds the first text containing the wanted piece and hands back its place. The coordinates
    // stay unset when nothing matches, so each call is wrapped in an ASSERT before they are
    // compared.
    auto textAt = [&prims](char const* text, float& x, float& y) {
        for (Prim const& q : prims)
            if (q.kind == 'T' && q.text.find(text) != std::string::npos) {
                x = q.x[0];
                y = q.y[0];
                return true;
            }
        return false;
    };
    float sx, sy, tx, ty, nx, ny, ex, ey, wx, wy;
    ASSERT_TRUE(textAt("BMX", sx, sy));
    ASSERT_TRUE(textAt("TRW++", tx, ty));
    ASSERT_TRUE(textAt("NC", nx, ny));
    ASSERT_TRUE(textAt("450", ex, ey));
    ASSERT_TRUE(textAt("RW-", wx, wy));
    // The first region between its points north and east of the radar, its trend with it, the
    // tops south, the second region at its only point west (device rows grow downwards).
    EXPECT_GT(tx, sx);
    EXPECT_LT(ty, sy);
    EXPECT_FLOAT_EQ(nx, tx);
    EXPECT_FLOAT_EQ(ny, ty);
    EXPECT_GT(ey, sy);
    EXPECT_LT(wx, sx);
    // Only a lower bound is checked, so further strokes do no harm.
    int lines = 0;
    for (Prim const& q : prims)
        lines += q.kind == 'L' ? 1 : 0;
    EXPECT_GE(lines, 2); // the first region's line, the second's circle
}

// Every frame of a loop gets the labels of its variables: the count starts again each frame.
TEST_F(MdrPlotTest, LabelsOnEveryFrame) {
    vyktest::TempDir dir;
    using vyktest::MdrReport;
    // One station with echoes and one reporting none; both end up as station lines in the summary.
    vyktest::MdrBulletin b{"SDUS54 KBMX", 2, 12, 35, {}};
    b.reports = {MdrReport{"BMX", 1235, "AREA 6TRW+ 45/100 90/50", {{12, 12, "4"}}},
                 MdrReport{"FFC", 1235, "PPINE", {}}};
    std::string dat = dir.file("15010212_mdr.dat");
    std::ofstream(dat) << vyktest::mdrText({b});
    // The feed must be set up before it decodes. It then holds both the national mosaic and the
    // table of station reports, which are written out below.
    DigitFeed feed;
    feed.setup();
    ASSERT_EQ(feed.decode(dat.c_str()), 1);
    // A summary of the hour, through the driver's own writer.
    std::string cvt = dir.file("15010212_mdr.cvt");
    {
        // The writer lives only inside this block and is gone before the plot opens the file. The
        // mosaic is written first and the station reports after it.
        MdrFile out;
        Date d(2015, 1, 2, 12, 35, 0);
        out.setDate(d);
        ASSERT_EQ(out.open(cvt.c_str(), 1, 2), 1);
        out.write(feed.mosaic());
        MdrData r;
        // Goes back to the start of the table, so that next returns every report in turn until it
        // fails.
        feed.table().first();
        while (feed.table().next(r))
            out.write(r);
    }
    MdrPlot p(("fi=" + cvt).c_str());
    Domain us;
    ASSERT_EQ(p.getDomain(us), 1);
    Recorder rec;
    rec.get().setPanel(us);
    p.setVariable("stat");
    // Counts the labels on the panel that mention the variable, so a missing label and a repeated
    // one both show.
    auto statLabels = [&rec]() {
        int n = 0;
        for (int k = 0; k < rec.get().getNumLabels(); ++k)
            n += std::string(rec.get().getLabel(k).text).find("stat") != std::string::npos;
        return n;
    };
    for (int frame = 0; frame < 2; ++frame) {
        // The labels of the previous frame are removed first, as a loop does; one found after draw
        // was therefore added by that draw.
        rec.get().clearLabels();
        ASSERT_EQ(p.draw(rec.get()), 1);
        EXPECT_EQ(statLabels(), 1) << "frame " << frame;
        EXPECT_GT(p.labelsDone, 1); // every station line was drawn, labelled once
    }

    // The grid form: filled contours of the same summary.
    Recorder grid;
    // A recorder of its own, so that the fills counted come from the grid form alone.
    grid.get().setPanel(us);
    MdrPlot mosg(("in=mosg,fi=" + cvt).c_str());
    EXPECT_EQ(mosg.mode, 2);
    ASSERT_EQ(mosg.draw(grid.get()), 1);
    int fills = 0;
    for (Prim const& q : grid.finish())
        fills += q.kind == 'F' ? 1 : 0;
    EXPECT_GT(fills, 0);

    struct Missing {
        char const* param;
        char const* said;
    } const missing[] = {
        {"fi=none.cvt", "MdrPlot: Unable to open MDR file: none.cvt"},
        {"in=site,fi=none.dat", "MdrPlot: Unable to open MDR site file: none.dat"},
    };
    for (Missing const& m : missing) {
        MdrPlot p2((m.param + std::string()).c_str());
        // Both streams are captured and joined, so the check does not depend on which of them
        // carries the message.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(p2.draw(rec.get()), 0) << m.param;
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(m.said), std::string::npos) << said;
    }
    // A bulletin file is no summary.
    MdrPlot wrong(("fi=" + dat).c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(wrong.draw(rec.get()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to open MDR file"), std::string::npos);
    rec.finish();
}

namespace {

// Reviewed pictures: one site's report over the map about its radar, and the summary mosaic of
// an hour of several sites over the national map.
class MdrPicture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    const char* skipped() const override { return "picture tests"; }
    void prepare() override {
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/radar", out);
        // Only errors and warnings are let through while drawing; TearDown restores the wider set
        // so that later tests see their messages.
        Vyk::setMessageLevel("error,warn");
    }
    void TearDown() override {
        Vyk::setMessageLevel("print,error,warn,mess");
        xvfb::Suite<vyktest::InstalledData>::TearDown();
    }
    // The output name must be set before the Plot is constructed, since that opens the graph. The
    // plot's own domain becomes the panel, so the plot object has to be fully configured by the
    // caller. A failed ASSERT ends this helper but not the test calling it.
    void render(MdrPlot& mdr, char const* name) {
        Vyk::resrc.put("output", (std::string("png:") + dir.file(name)).c_str());
        Plot plot("ge=800x560");
        ASSERT_TRUE(plot.getGraph().isOpen());
        Domain d;
        ASSERT_EQ(mdr.getDomain(d), 1);
        plot.setPanel(d);
        EXPECT_EQ(mdr.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
    vyktest::TempDir dir;
};

// A squall line across Alabama with a cell behind it, rain near Jacksonville, snow near Chicago
// and a cell near Oklahoma City, as one hour's bulletins.
std::string squallHour() {
    using vyktest::MdrBox;
    using vyktest::MdrReport;
    vyktest::MdrBulletin b{"SDUS54 KBMX", 2, 12, 35, {}};
    MdrReport bmx{"BMX", 1235, "LINE 8TRW+ 300/150 20/40 C2525 MT 480 AT 60/30 CELL TRW+ 235/150", {}};
    // Both numbers rise together, from 3, 2 to 10, 9, so the eight strings of levels form a
    // slanting band with its strongest values in the middle.
    for (int k = 0; k < 8; ++k)
        bmx.grid.push_back(MdrBox{3 + k, 2 + k, "1245421"});
    bmx.grid.push_back(MdrBox{16, 9, "112"});
    bmx.grid.push_back(MdrBox{17, 8, "1231"});
    MdrReport jax{"JAX", 1235, "AREA 4RW- 180/60 200/80 A2320 MT 250", {}};
    // Only the first number rises here, from 13 to 16, so the four strings line up as a block.
    for (int k = 0; k < 4; ++k)
        jax.grid.push_back(MdrBox{13 + k, 9, "1122211"});
    MdrReport lot{
        "LOT", 1235, "AREA 2S- 270/40 300/50 A2715", {{10, 8, "111"}, {11, 7, "11211"}, {12, 8, "11"}}};
    MdrReport tlx{"TLX", 1235, "CELL TRW 90/60 MT 350", {{12, 15, "13"}, {13, 15, "2"}}};
    // The last two stations have no boxes: one reports no echoes and the other is out of service,
    // so the summary shows these states as well.
    b.reports = {
        bmx, jax, lot, tlx, MdrReport{"ILX", 1235, "PPINE", {}}, MdrReport{"LVX", 1235, "PPIOM", {}}};
    return vyktest::mdrText({b});
}

} // namespace

TEST_F(MdrPicture, SiteReport) {
    std::string dat = dir.file("15010212_mdr.dat");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // plot reads it.
    std::ofstream(dat) << squallHour();
    // Reads the bulletins directly and picks out one station by its id. The rings are given in
    // nautical miles, so they lie at 185.2 and 370.4 km.
    MdrPlot site(("in=site,fi=" + dat + ",id=BMX,map,site,distm=100:200").c_str());
    site.setVariable("pr_typ,etop");
    render(site, "site.png");
    filedev::expectPicture(dir.file("site.png"), "../radar/mdr-site-bmx.png", 8, 300);
}

TEST_F(MdrPicture, SummaryMosaic) {
    std::string dat = dir.file("15010212_mdr.dat");
    std::ofstream(dat) << squallHour();
    // The mosaic cannot be drawn from the bulletins themselves: the feed combines them, and the
    // block below saves the result as the summary that the plot reads.
    DigitFeed feed;
    feed.setup();
    ASSERT_EQ(feed.decode(dat.c_str()), 1);
    std::string cvt = dir.file("15010212_mdr.cvt");
    {
        MdrFile out;
        Date d(2015, 1, 2, 12, 35, 0);
        out.setDate(d);
        ASSERT_EQ(out.open(cvt.c_str(), 1, 2), 1);
        out.write(feed.mosaic());
        MdrData r;
        feed.table().first();
        while (feed.table().next(r))
            out.write(r);
    }
    MdrPlot mosaic(("fi=" + cvt + ",map").c_str());
    mosaic.setVariable("stat,pr_typ");
    render(mosaic, "mosaic.png");
    filedev::expectPicture(dir.file("mosaic.png"), "../radar/mdr-summary.png", 8, 300);
}
