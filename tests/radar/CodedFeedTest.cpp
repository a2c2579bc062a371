/*
 * Tests how radar coded messages are merged: overlapping storms and TVS entries are filtered
 * between sites, and each site's echo boxes are painted into a national image. Small builders
 * place a site at a chosen grid point and append storms or spots to its message. The filter tests
 * put one message in the feed's table, pass a second to filterOverlap, then read the table again,
 * since either side may lose an entry. A lost entry stays in its array with x set to the missing
 * value. Site list lookups, ramp and clutter settings, and the winter mask are checked against
 * small tables of cases.
 */
#include "radar/CodedFeed.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "graphics/Image.h"
#include "radar/Lev2File.h"
#include "radar/Lev2Info.h"
#include "radar/RadMask.h"
#include "radar/RcmData.h"
#include "radar/RcmDomain.h"
#include "radar/RcmFile.h"
#include "radar/RcmImage.h"

#include "../core/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

using namespace VYK;

namespace {

// Entries are compared with this exactly, not within a tolerance, so the missing value must go
// through the same conversion to float on both sides.
float const FMISS = static_cast<float>(Const::MISS);

// A site whose snapped national position is the grid point (x, y).
RcmData siteAt(char const* id, float x, float y) {
    RcmData r;
    r.setId(id);
    r.status = RcmData::VALID;
    RcmDomain d;
    EarthPoint e;
    // With a grid point first and an earth point second, tran goes from grid to latitude and
    // longitude, so tests can give positions in grid units while setLoc still gets degrees.
    d.tran(GridPoint(x, y), e);
    r.setLoc(e.lat, e.lon);
    return r;
}

// Takes the next free slot and raises the count with it, so storms are numbered in the order
// added: the first is storm[0], the index the checks use.
void addStorm(RcmData& r, char const* id, float x, float y, int top, int hail) {
    RcmData::Storm& s = r.storm[r.numStorms++];
    std::strcpy(s.id, id);
    s.x = x;
    s.y = y;
    s.top = top;
    s.hail = hail;
}

// Same as addStorm but for the tvs array and its own count; a spot has no top or hail to rank it
// by.
void addTvs(RcmData& r, char const* id, float x, float y) {
    RcmData::Spot& t = r.tvs[r.numTvs++];
    std::strcpy(t.id, id);
    t.x = x;
    t.y = y;
}

// The driver reads its settings and the naming conventions of the source tree's data.
class CodedFeedTable : public vyktest::InstalledData {};

} // namespace

// The installed site list places every radar, not only those of the sample products: a volume
// or message of Slidell or Upton finds its site, and a site without a known source id has none.
TEST_F(CodedFeedTable, SiteListHoldsEveryRadar) {
    // An empty wmo goes with num 0, but the reverse does not hold: ORD has the source id 03034 and
    // still num 0. For BMX the id 00320 and the number 320 agree.
    struct Case {
        char const* id;
        float lat, lon;
        char const* wmo;
        int num, prior;
    } const cases[] = {
        {"LIX", 30.337f, -89.825f, "", 0, 1},        {"OKX", 40.866f, -72.864f, "", 0, 1},
        {"JUA", 18.117f, -66.079f, "", 0, 1},        {"SJU", 18.431f, -66.172f, "", 0, 4},
        {"BMX", 33.172f, -86.770f, "00320", 320, 1}, {"ORD", 41.797f, -87.858f, "03034", 0, 4},
    };
    for (Case const& c : cases) {
        CityData d;
        ASSERT_EQ(CityTool::search("rad.cty", c.id, d), 1) << c.id;
        EXPECT_NEAR(d.lat, c.lat, 1e-3) << c.id;
        EXPECT_NEAR(d.lon, c.lon, 1e-3) << c.id;
        EXPECT_STREQ(d.wmo, c.wmo) << c.id;
        EXPECT_EQ(d.num, c.num) << c.id;
        EXPECT_EQ(d.prior, c.prior) << c.id;
    }
    CityData d;
    ASSERT_EQ(CityTool::search("rad.cty", "LWX", d), 1);
    EXPECT_EQ(d.elev, FMISS); // the source table has no elevation for it
}

// A volume of the older layout names no radar: one given the identifier of a site that no
// sample product names is placed by the site list.
TEST_F(CodedFeedTable, VolumeOfAnyListedRadarIsPlaced) {
    vyktest::TempDir dir;
    gzFile z = gzopen(
        (std::string(VYK_RADAR_SAMPLES_DIR) + "/l2_msg1_ktlx_19910720_1605_archive2.gz").c_str(), "rb");
    ASSERT_NE(z, nullptr);
    std::string bytes;
    char buf[65536];
    // gzread returns 0 at the end of the data and a negative value on an error; both end the loop,
    // and only bytes really read are appended.
    for (int n; (n = gzread(z, buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<size_t>(n));
    gzclose(z);
    Lev2File f(dir.write("v.raw", bytes).c_str(), 1);
    // The identifier has to be set before getHeader, which fills in the position looked up for it.
    f.setId("LIX");
    Lev2Info info;
    ASSERT_EQ(f.getHeader(info), 1);
    EXPECT_NEAR(info.latitude, 30.337, 1e-3);
    EXPECT_NEAR(info.longitude, -89.825, 1e-3);
}

// Hail decides first and the storm top only when hail is equal. In the first case the new storm
// wins with hail 1 against 0 although its top is 100 against 300; in the third, hail -1 ranks as
// 0, so the top of 300 beats 100.
TEST_F(CodedFeedTable, OverlapBetweenRadars) {
    struct Case {
        char const* name;
        int rHail, oHail, rTop, oTop;
        bool rKept, oKept;
    } const cases[] = {
        {"hail 1 beats hail 0", 1, 0, 100, 300, true, false},
        {"hail 0 loses to hail 1", 0, 1, 300, 100, false, true},
        {"unknown hail counts as none", -1, 0, 300, 100, true, false},
        {"equal hail: the higher top", 0, 0, 100, 300, false, true},
        {"a tie: the one in the table", 2, 2, 200, 200, false, true},
    };
    for (Case const& c : cases) {
        // A new feed for each case, so no site stored by an earlier case takes part in the
        // comparison.
        CodedFeed feed;
        RcmData o = siteAt("FFC", 120, 100);
        addStorm(o, "A1", 110, 100, c.oTop, c.oHail);
        feed.table().put(o.id, o);
        RcmData r = siteAt("BMX", 100, 100);
        addStorm(r, "B1", 107, 100, c.rTop, c.rHail); // 3 grid units apart
        feed.filterOverlap(r);
        RcmData stored;
        // The stored message is fetched again because the filter works on the table's entry, while
        // r is changed in place.
        ASSERT_EQ(feed.table().get("FFC", stored), 1);
        EXPECT_EQ(r.storm[0].x != FMISS, c.rKept) << c.name;
        EXPECT_EQ(stored.storm[0].x != FMISS, c.oKept) << c.name;
    }
}

// For TVS entries the distance to the own radar decides, here 100 for the new site and 120 for the
// stored one. Spots 3 grid units apart overlap and spots 8 apart do not, so the limit lies
// between.
TEST_F(CodedFeedTable, TvsOverlapKeepsTheOneNearerItsRadar) {
    struct Case {
        float rx, ox;
        bool rKept, oKept;
    } const cases[] = {
        {108.0f, 111.0f, true, false}, // 8 from its radar against 9
        {108.5f, 111.5f, false, true}, // 8.5 each: the one already in the table
        {109.0f, 112.0f, false, true}, // 9 against 8
        {104.0f, 112.0f, true, true},  // 8 apart: no overlap
    };
    for (Case const& c : cases) {
        CodedFeed feed;
        RcmData o = siteAt("FFC", 120, 100);
        addTvs(o, "T1", c.ox, 100);
        feed.table().put(o.id, o);
        RcmData r = siteAt("BMX", 100, 100);
        addTvs(r, "T2", c.rx, 100);
        feed.filterOverlap(r);
        RcmData stored;
        feed.table().get("FFC", stored);
        EXPECT_EQ(r.tvs[0].x != FMISS, c.rKept) << c.rx;
        EXPECT_EQ(stored.tvs[0].x != FMISS, c.oKept) << c.rx;
    }
}

TEST_F(CodedFeedTable, OwnEarlierMessageAndOverlapWithinOneMessage) {
    CodedFeed feed;
    RcmData earlier = siteAt("BMX", 100, 100);
    // Hail 2 and top 400 would beat both B1 and B2 if a site's own stored message were compared.
    // B2 staying shows that it is not.
    addStorm(earlier, "A1", 107, 100, 400, 2);
    addTvs(earlier, "T1", 107, 100);
    feed.table().put(earlier.id, earlier);
    RcmData r = siteAt("BMX", 100, 100);
    addStorm(r, "B1", 107, 100, 100, 0);
    addStorm(r, "B2", 108, 100, 100, 0); // equal: the later one of the pair stays
    // 12 grid units from B2, too far to overlap, so it must survive.
    addStorm(r, "B3", 120, 100, 100, 0);
    addTvs(r, "T2", 107, 100);
    // 1.5 grid units from T2 and 8.5 from the radar against 7 for T2, so this one goes. Unlike the
    // equal storms above, position in the message does not matter here.
    addTvs(r, "T3", 108.5f, 100);
    feed.filterOverlap(r);
    EXPECT_EQ(r.storm[0].x, FMISS);
    EXPECT_NE(r.storm[1].x, FMISS);
    EXPECT_NE(r.storm[2].x, FMISS);
    EXPECT_NE(r.tvs[0].x, FMISS); // not removed by the site's own earlier message
    EXPECT_EQ(r.tvs[1].x, FMISS);
}

TEST_F(CodedFeedTable, ClearingEntriesOfTheTable) {
    RcmHash h;
    RcmData r = siteAt("BMX", 100, 100);
    addTvs(r, "T1", 1, 1);
    r.maxTopX = 33;
    h.put(r.id, r);
    // The message holds one TVS and no storm, so index 1, index -1 and storm 0 are out of range,
    // and XXX is not in the table. Each such call returns 0.
    EXPECT_EQ(h.clearTVSLoc("BMX", 1), 0);
    EXPECT_EQ(h.clearTVSLoc("BMX", -1), 0);
    EXPECT_EQ(h.clearStormLoc("BMX", 0), 0);
    EXPECT_EQ(h.clearTVSLoc("XXX", 0), 0);
    EXPECT_EQ(h.clearTVSLoc("BMX", 0), 1);
    EXPECT_EQ(h.clearTopsLoc("BMX"), 1);
    RcmData back;
    ASSERT_EQ(h.get("BMX", back), 1);
    // Clearing marks the position as missing, in the same way as the overlap filter.
    EXPECT_EQ(back.tvs[0].x, FMISS);
    EXPECT_EQ(back.maxTopX, FMISS);
}

TEST(RcmImage, SitePositionAndPainting) {
    RcmDomain d;
    // gx is the site's exact grid column and sx its column in the local box. Both sites snap to
    // column 100, which is local 48, so the one at 101.6 lies 1.6 boxes further on, at 49.6.
    struct Case {
        float gx;
        float sx;
    } const cases[] = {{100.0f, 48.0f}, {101.6f, 49.6f}};
    for (Case const& c : cases) {
        EarthPoint e;
        d.tran(GridPoint(c.gx, 200.0f), e);
        RcmData r;
        r.setId("XXX");
        r.setLoc(e.lat, e.lon);
        // The first echo index is the column and the second the row. Local box 0 lands 48 before
        // the snapped site, so echo[0][0] goes to pixel (52, 152) and echo[102][5] to (154, 157).
        r.echo[0][0] = 1;
        r.echo[101][101] = 2;
        r.echo[102][5] = 6; // the last local columns and rows are painted too
        r.echo[5][103] = 4;
        r.echo[10][10] = 9; // not an intensity level
        Image img;
        RcmImage painter("");
        ASSERT_EQ(painter.addSite(img, r), 1);
        EXPECT_EQ(img.width, RcmDomain::NX);
        EXPECT_EQ(img.getVal(100 - 48, 200 - 48), 1);
        EXPECT_EQ(img.getVal(100 - 48 + 101, 200 - 48 + 101), 2);
        EXPECT_EQ(img.getVal(100 - 48 + 102, 200 - 48 + 5), 6);
        EXPECT_EQ(img.getVal(100 - 48 + 5, 200 - 48 + 103), 4);
        EXPECT_EQ(img.getVal(100 - 48 + 10, 200 - 48 + 10), 0);
        EXPECT_FLOAT_EQ(img.getValue(1), 20.0f);
        // The clutter radius is measured from the exact site: local box 48 + (s - 48).
        RcmImage clutter("clutter");
        RcmData near = r;
        // For the site at 49.6 this is box 49, only 0.6 of a box from the radar and well inside
        // the clutter radius. The corner box, 48 boxes off in both directions, must stay.
        near.echo[static_cast<int>(c.sx)][48] = 5;
        Image img2;
        clutter.addSite(img2, near);
        EXPECT_EQ(img2.getVal(100 - 48 + static_cast<int>(c.sx), 200), 0);
        EXPECT_EQ(img2.getVal(100 - 48, 200 - 48), 1);
    }
}

// A message whose only echo lies in local column 103 (box FZM: row 20) paints it.
TEST(RcmImage, EchoOfTheLastColumnAlone) {
    vyktest::TempDir dir;
    RcmFile f(dir.write("fzm.txt",
                        "RCMXXX\n1234 ROBUU 0999\n/NEXRAA 0999 1201151207 /MDPCPN /SC /NI1: FZM3,\n"
                        "/ENDAA\n")
                  .c_str());
    RcmData r;
    ASSERT_EQ(f.read(r), 1);
    ASSERT_EQ(r.echo[103][20], 3);
    RcmData site = siteAt("XXX", 100.0f, 200.0f);
    // Only the echoes come from the file; the position comes from siteAt, which makes the expected
    // pixel (155, 172) predictable.
    std::memcpy(site.echo, r.echo, sizeof r.echo);
    Image img;
    RcmImage painter("");
    ASSERT_EQ(painter.addSite(img, site), 1);
    // Counting over the whole image shows that the echo is painted once and that nothing else is.
    int painted = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            painted += img.getVal(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(img.getVal(100 - 48 + 103, 200 - 48 + 20), 3);
}

TEST(RcmImage, RampsAndClutter) {
    // Default ramp of a precipitation site: 30 dBZ at the radar down to 20 at 200 km.
    EXPECT_EQ(RcmImage::rampLevel(30, 200, 0.0f), 2);
    // The ramp has dropped to 29.95 at 1 km, just below the 30 where code 2 begins. At 200 km it
    // is exactly 20, still code 1, and beyond the radius there is no ramp, hence 0.
    EXPECT_EQ(RcmImage::rampLevel(30, 200, 1.0f), 1);
    EXPECT_EQ(RcmImage::rampLevel(30, 200, 200.0f), 1);
    EXPECT_EQ(RcmImage::rampLevel(30, 200, 201.0f), 0);
    EXPECT_EQ(RcmImage::rampLevel(55, 100, 0.0f), 6);

    RcmImage p("ramp");
    EXPECT_EQ(p.precipRampValue, 30);
    EXPECT_EQ(p.precipRampRadius, 200);
    EXPECT_EQ(p.clearRampValue, 45);
    EXPECT_EQ(p.clearRampRadius, 250);
    // The order is clear-air value and radius, then precipitation value and radius. A radius of 0
    // gives 200, not the clear-air default of 250, and the setting's name may be in capitals.
    RcmImage q("RAMP=40:0:35:120,clutter=10");
    EXPECT_EQ(q.clearRampValue, 40);
    EXPECT_EQ(q.clearRampRadius, 200);
    EXPECT_EQ(q.precipRampValue, 35);
    EXPECT_EQ(q.precipRampRadius, 120);
    EXPECT_EQ(q.clutter, 10);
    EXPECT_EQ(RcmImage("clutter").clutter, 25);

    // Painted: a level-1 box at the radar is removed, one 17 boxes (202 km) away is kept; the
    // clutter radius also clears boxes without echo to 0.
    RcmDomain d;
    EarthPoint e;
    d.tran(GridPoint(200.0f, 200.0f), e);
    RcmData r;
    r.setLoc(e.lat, e.lon);
    // The mode picks the ramp: a precipitation site uses 30 dBZ over 200 km, not the clear-air
    // pair of 45 over 250.
    r.mode = RcmData::PRECIP;
    r.echo[48][48] = 1;
    r.echo[48][48 + 17] = 1;
    // One box is about 12 km, where the ramp is near 29.4 and so at level 1; code 2 lies above it
    // and is kept.
    r.echo[48][49] = 2;
    Image img;
    p.addSite(img, r);
    EXPECT_EQ(img.getVal(200, 200), 0);
    EXPECT_EQ(img.getVal(200, 200 + 17), 1);
    EXPECT_EQ(img.getVal(200, 201), 2);

    // Two sites: every pixel keeps the larger code.
    RcmData s = r;
    s.mode = Const::MISS;
    s.echo[48][48 + 17] = 4;
    s.echo[48][49] = 1;
    // Painted into the image that already holds the first site, so 4 replaces 1 in one box while 1
    // must not replace 2 in the other.
    p.addSite(img, s);
    EXPECT_EQ(img.getVal(200, 200 + 17), 4);
    EXPECT_EQ(img.getVal(200, 201), 2);
}

// Neighbouring cases differ in few inputs to bracket a limit. With -1 and -4 aloft, ts 2.0 gives
// class 2 and 3.5 gives 0; with t150 raised to -1, ts 2.0 already gives 0 and only 1.0 still gives
// 2. A ts of -150 counts as missing.
TEST(RadMask, WinterClasses) {
    struct Case {
        float ts, t60, t150;
        int want;
    } const cases[] = {
        {2.0f, -1.0f, -4.0f, 2}, {3.5f, -1.0f, -4.0f, 0},      {1.0f, -1.0f, -1.0f, 2},
        {2.0f, -1.0f, -1.0f, 0}, {-1.0f, 1.0f, -1.0f, 1},      {-1.0f, 5.0f, 0.5f, 1},
        {-1.0f, -5.0f, 0.5f, 1}, {1.0f, 5.0f, 0.5f, 0},        {2.5f, 1.0f, -4.0f, 2},
        {0.5f, 1.0f, -2.0f, 0},  {-150.0f, 0, 0, Const::MISS},
    };
    for (Case const& c : cases)
        EXPECT_EQ(RadMask::getWinterFlag(c.ts, c.t60, c.t150), c.want)
            << c.ts << " " << c.t60 << " " << c.t150;
}

// A forecast hour that is given wins over the offset. Without one, offsets 0 to 3 are used as they
// are, and those outside that range, such as 4 or -2, fall back to 1.
TEST(RadMask, ForecastHourFromTheAgeOfTheRun) {
    struct Case {
        int fhour, offset, want;
    } const cases[] = {{Const::MISS, 0, 0}, {Const::MISS, 2, 2}, {Const::MISS, 3, 3},  {Const::MISS, 1, 1},
                       {Const::MISS, 4, 1}, {Const::MISS, 5, 1}, {Const::MISS, -2, 1}, {6, 2, 6}};
    for (Case const& c : cases)
        EXPECT_EQ(RadMask::chooseForecastHour(c.fhour, c.offset), c.want) << c.offset;
}

TEST(RcmImage, WinterMaskShiftsTheCodes) {
    Image img;
    RcmImage::setMosaic(img, "RCM radar mosaic [dBZ]");
    img.setPixel(10, 10, 3);
    img.setPixel(200, 200, 2);
    img.setPixel(400, 300, 6);
    Grid mask;
    RcmDomain national;
    mask.setDomain(national);
    ASSERT_EQ(mask.allocData(), 1);
    for (int j = 0; j < mask.getNy(); ++j)
        for (int i = 0; i < mask.getNx(); ++i)
            mask.setValue(i, j, i < 100 ? 1.0f : j < 250 ? 2.0f : 0.0f);
    // Mask 1 adds 6 to a code and mask 2 adds 12, so 3 becomes 9 and 2 becomes 14; mask 0 leaves 6
    // alone. A pixel without echo stays 0 even under mask 1, as (11, 10) shows.
    RcmImage().applyMask(img, mask);
    EXPECT_EQ(img.getVal(10, 10), 9);
    EXPECT_EQ(img.getVal(200, 200), 14);
    EXPECT_EQ(img.getVal(400, 300), 6);
    EXPECT_EQ(img.getVal(11, 10), 0);
}
