// The coded-message plot: its parameter items and domains, what it draws of a site and of a
// summary (as the metafile records it), and the reviewed pictures of a site image, a summary
// mosaic and a contoured summary grid.

#include "radar/RcmPlot.h"
#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "RcmWriter.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "graphics/Image.h"
#include "plot/Plot.h"
#include "radar/RcmData.h"
#include "radar/RcmDomain.h"
#include "radar/RcmFile.h"
#include "radar/RcmImage.h"
#include "radar/RcmVykFile.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;

namespace {


std::string sample(char const* name) { return std::string(VYK_RADAR_SAMPLES_DIR) + "/" + name; }

// An empty store: an empty "identifier" setting would filter every radar out of the site list.
void resetSettings() {
    // Vyk::resrc is static and so shared by all tests of the process: an identifier or output
    // device left there by one test would act on the next. The database path is set after the
    // clearing, because the site lookups by identifier depend on it.
    Vyk::resrc.clear();
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

// The settings are reset both before and after each test, so a test neither inherits entries from
// an earlier one nor leaves its own behind, even when an assertion ends it early.
class RcmPlotTest : public testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
    vyktest::TempDir dir;
};

// An echo area of a site: code peak at local box (x, y), one code less every `step` boxes out.
struct Blob {
    // The code falls by one for each whole `step` of distance: with peak 6 and step 3, a box 7
    // away gets 6 - int(7 / 3) = 4, and at 18 boxes the code reaches zero.
    float x, y, step;
    int peak;
};

// The order of the blobs matters: the first one carries the maximum top, and storm k sits on blob
// k with tops[k] and hail[k]. Positions are local boxes, as in a freshly decoded message.
struct SiteHour {
    char const* id;
    float lat, lon;
    int mode;
    std::vector<Blob> blobs;
    int maxTop;            // at the first blob
    std::vector<int> tops; // one storm at each blob, with these tops
    std::vector<int> hail;
};

// Fills a record directly, without going through the decoder. Positions stay in local boxes, which
// RcmImage needs for painting; writeSummary() turns them into latitude and longitude later.
RcmData record(SiteHour const& s) {
    RcmData r;
    r.setId(s.id);
    r.num = 300;
    r.setLoc(s.lat, s.lon);
    r.mode = s.mode;
    r.status = RcmData::VALID;
    r.date = Date(2015, 1, 2, 2, 40, 0);
    for (int x = 0; x < RcmData::NBOX; ++x)
        for (int y = 0; y < RcmData::NBOX; ++y) {
            // Starting below zero lets the strongest blob win where several overlap. At BMX box
            // (47, 52) the first blob gives 6 - 1 = 5 and the second, about 12 boxes away, 5 - 4 =
            // 1, so the box holds 5.
            int code = -1;
            for (Blob const& b : s.blobs)
                code = std::max(code, b.peak - static_cast<int>(std::hypot(x - b.x, y - b.y) / b.step));
            // Zero and negative codes, which every box far enough from the blobs gets, become
            // NO_ECHO rather than wrapping round to a large unsigned char.
            r.echo[x][y] = code > 0 ? static_cast<unsigned char>(code) : RcmData::NO_ECHO;
        }
    if (!s.blobs.empty()) {
        r.maxTop = s.maxTop;
        r.maxTopX = s.blobs[0].x;
        r.maxTopY = s.blobs[0].y;
    }
    // Tops beyond the number of blobs are dropped, since a storm takes its position from its blob.
    // The identifiers come out as A0, B1, C2, so they are distinct within a site but repeat from
    // site to site.
    for (size_t k = 0; k < s.tops.size() && k < s.blobs.size(); ++k) {
        RcmData::Storm& st = r.storm[r.numStorms++];
        std::snprintf(st.id, sizeof st.id, "%c%d", static_cast<char>('A' + k), static_cast<int>(k));
        st.x = s.blobs[k].x;
        st.y = s.blobs[k].y;
        st.top = s.tops[k];
        st.dir = 240;
        st.spd = 35;
        // A hail list shorter than the list of tops is allowed: JAX, with one storm and an empty
        // list, gets HAIL_NONE.
        st.hail = k < s.hail.size() ? s.hail[k] : RcmData::HAIL_NONE;
    }
    return r;
}

// A squall line through the south-east, supercells in Oklahoma, showers and stratiform rain
// further north and west, as codedfeed would have filed them for 02Z. Local boxes run east
// and south; each site reports its strongest storms.
std::vector<SiteHour> hour() {
    // Several tests count on this table: BMX comes first, there are eight sites and ten storms in
    // all, and LOT is the one clear-air site and has no storm. Changing an entry means checking
    // the expected counts and the reference pictures.
    return {
        {"BMX",
         33.172f,
         -86.770f,
         RcmData::PRECIP,
         {{44, 52, 3, 6}, {38, 60, 3, 5}, {50, 44, 3, 5}, {56, 36, 3, 4}},
         450,
         {450, 320, 180},
         {2, 1, 0}},
        {"FFC",
         33.363f,
         -84.566f,
         RcmData::PRECIP,
         {{56, 44, 3, 5}, {36, 48, 3, 5}, {30, 56, 3, 5}},
         380,
         {380},
         {0}},
        {"JAX", 30.485f, -81.702f, RcmData::PRECIP, {{30, 34, 4, 3}, {56, 60, 4, 3}}, 290, {290}, {}},
        {"LVX", 37.975f, -85.944f, RcmData::PRECIP, {{48, 50, 7, 2}, {60, 40, 6, 2}}, 200, {200}, {}},
        {"ILX", 40.150f, -89.337f, RcmData::PRECIP, {{40, 60, 5, 3}}, 250, {250}, {1}},
        {"LOT", 41.604f, -88.085f, RcmData::CLEAR_AIR, {{56, 40, 8, 2}}, 120, {}, {}},
        {"TLX",
         35.333f,
         -97.278f,
         RcmData::PRECIP,
         {{60, 46, 3, 6}, {54, 54, 3, 6}, {66, 38, 3, 5}},
         520,
         {520, 480},
         {2, 2}},
        {"FTG", 39.786f, -104.545f, RcmData::PRECIP, {{40, 50, 7, 2}}, 140, {140}, {}},
    };
}

// The summary of the hour: the mosaic painted by RcmImage, the records with earth positions.
std::string writeSummary(vyktest::TempDir& dir, std::vector<SiteHour> const& sites) {
    // Painting and writing are two passes over the same records. The mosaic needs local boxes and
    // comes first in the file; the records that follow it need earth positions, so they are
    // converted only after all the sites have been painted.
    std::string path = dir.file("15010202_rcm.cvt");
    RcmVykFile out;
    Date d(2015, 1, 2, 2, 40, 0);
    out.setDate(d);
    EXPECT_EQ(out.open(path.c_str(), 1), 1);
    Image mosaic;
    RcmImage painter;
    std::vector<RcmData> records;
    for (SiteHour const& s : sites) {
        records.push_back(record(s));
        painter.addSite(mosaic, records.back());
    }
    out.write(mosaic);
    for (RcmData& r : records) {
        // Each record gets a domain of its own set to its radar, because local boxes mean nothing
        // without the site they are counted from.
        RcmDomain dom;
        dom.setSite(r.lat, r.lon);
        // Afterwards x holds the latitude and y the longitude, the order of the position columns
        // in the summary file. The point goes through `e`, so both inputs are still boxes when the
        // transformation reads them.
        auto toEarth = [&dom](float& x, float& y) {
            EarthPoint e;
            dom.tranSite(x, y, e);
            x = e.lat;
            y = e.lon;
        };
        toEarth(r.maxTopX, r.maxTopY);
        for (int k = 0; k < r.numStorms; ++k)
            toEarth(r.storm[k].x, r.storm[k].y);
        // Marks the positions as latitude and longitude. Without it the record would still claim
        // local boxes, and a reader of the record would place 33.2, -86.8 as a box.
        r.earthPos = 1;
        out.write(r);
    }
    EXPECT_EQ(out.close(), 1);
    return path;
}

// Sorted, so that a comparison does not depend on the drawing order. Duplicates are kept on
// purpose: a storm top and the maximum top of the same height give two equal entries.
std::vector<std::string> texts(std::vector<record::Prim> const& prims) {
    std::vector<std::string> out;
    for (record::Prim const& p : prims)
        if (p.kind == 'T')
            out.push_back(p.text);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// "distm" counts in nautical miles and is stored in km: 100 becomes 185.2 and 50 becomes 92.6. The
// ramp list runs clear value, clear radius, precipitation value, precipitation radius, so
// "40:0:35:80" sets 40 and 35 and the precipitation radius 80, while the zero clear radius leaves
// the default 150.
TEST_F(RcmPlotTest, ParameterItems) {
    struct {
        char const* text;
        float d0, d1;
        int clutter, minHgt, pv, pr, cv, cr;
    } const cases[] = {
        {"distm", 185.2f, 0, 0, 0, Const::MISS, 150, Const::MISS, 150},
        {"dist=50:100", 50, 100, 0, 0, Const::MISS, 150, Const::MISS, 150},
        {"DISTM=100:50", 185.2f, 92.6f, 0, 0, Const::MISS, 150, Const::MISS, 150},
        {"dist,clutter,min_hgt", 100, 0, 25, 150, Const::MISS, 150, Const::MISS, 150},
        {"clutter=10,min_hgt=200", 0, 0, 10, 200, Const::MISS, 150, Const::MISS, 150},
        {"ramp", 0, 0, 0, 0, 30, 150, 45, 150},
        {"RAMP=40:0:35:80", 0, 0, 0, 0, 35, 80, 40, 150},
        {"ramp=40:90:35:0", 0, 0, 0, 0, 35, 150, 40, 90}, // no ramp over zero km
    };
    for (auto const& c : cases) {
        RcmPlot r(c.text);
        EXPECT_FLOAT_EQ(r.dist[0], c.d0) << c.text;
        EXPECT_FLOAT_EQ(r.dist[1], c.d1) << c.text;
        EXPECT_EQ(r.clutter, c.clutter) << c.text;
        EXPECT_EQ(r.minHgt, c.minHgt) << c.text;
        EXPECT_EQ(r.precipRampValue, c.pv) << c.text;
        EXPECT_EQ(r.precipRampRadius, c.pr) << c.text;
        EXPECT_EQ(r.clearRampValue, c.cv) << c.text;
        EXPECT_EQ(r.clearRampRadius, c.cr) << c.text;
    }
    // One string with many items shows that they do not disturb each other. The identifier keeps
    // four characters, BMXX1 becoming BMXX, and "plot" switches drawPlot on and drawDat off
    // together.
    RcmPlot r(
        "in=site,id=BMXX1,co=yellow,cof=my.cfl,ct=rad.clr,va=cid,noclar,filter,num_plt=5,plot,fill=3,sync");
    EXPECT_EQ(r.input, RcmPlot::SITE);
    EXPECT_STREQ(r.id, "BMXX");
    EXPECT_STREQ(r.colorData.get(), "yellow");
    EXPECT_STREQ(r.colorFill.get(), "my.cfl");
    EXPECT_STREQ(r.colorTable.get(), "rad.clr");
    EXPECT_STREQ(r.variable.get(), "cid");
    EXPECT_EQ(r.noClear, 1);
    EXPECT_EQ(r.filter, 1);
    EXPECT_EQ(r.numPlt, 5);
    EXPECT_TRUE(r.drawPlot);
    EXPECT_FALSE(r.drawDat);
    EXPECT_EQ(r.fill, 3);
    EXPECT_EQ(r.getSync(), 1);
    EXPECT_EQ(RcmPlot("in=mosg").input, RcmPlot::GRID);
    EXPECT_EQ(RcmPlot("in=other").input, RcmPlot::MOSAIC) << "the summary convention's type stays";
    EXPECT_EQ(RcmPlot("nc=rcm_dat").input, RcmPlot::SITE) << "bulletin files are read a site at a time";

    // The numbers are those of the input types: 0 a site, 1 the mosaic, 2 the grid. An empty name
    // and "vyk" both count as the mosaic.
    struct {
        char const* text;
        int type;
    } const types[] = {{"site", 0}, {"wmo", 0}, {"mos", 1}, {"mosg", 2}, {"vyk", 1}, {"", 1}};
    for (auto const& t : types)
        EXPECT_EQ(RcmPlot::getType(t.text), t.type) << t.text;
    EXPECT_STREQ(RcmPlot::getUnits("etop"), "100ft");
    EXPECT_STREQ(RcmPlot::getUnits("cmvmt"), "knt");
    EXPECT_STREQ(RcmPlot::getUnits("cid"), "");
}

// A site plot gets a domain centred on its radar, found in the site list by identifier; p1 and p2
// hold that latitude and longitude. An identifier that is not in the list still returns 1, with
// the centre at 40, -90, so the return value alone does not tell whether the site was found.
TEST_F(RcmPlotTest, DomainsByInput) {
    Domain d;
    RcmPlot bmx("in=site,id=BMX");
    ASSERT_EQ(bmx.getDomain(d), 1);
    EXPECT_EQ(d.proj, 1);
    EXPECT_EQ(d.nx, 90);
    EXPECT_EQ(d.ny, 60);
    EXPECT_FLOAT_EQ(d.dx, 0.11899f);
    EXPECT_NEAR(d.clat, 33.172f, 1e-3);
    EXPECT_NEAR(d.p1, 33.172f, 1e-3);
    EXPECT_NEAR(d.p2, -86.770f, 1e-3);
    RcmPlot unknown("in=site,id=ZZZ");
    ASSERT_EQ(unknown.getDomain(d), 1);
    EXPECT_FLOAT_EQ(d.clat, 40.0f);
    EXPECT_FLOAT_EQ(d.clon, -90.0f);
    // Both national inputs, drawn as image or as contours, must give exactly the domain that
    // DomainTool knows as "us".
    Domain us;
    DomainTool::set(us, "us");
    for (char const* in : {"in=mos", "in=mosg"}) {
        RcmPlot national(in);
        ASSERT_EQ(national.getDomain(d), 1);
        EXPECT_TRUE(Domain::compare(d, us)) << in;
    }
}

// The site image of the real Birmingham message: boxes 0 to 99 on a 100 by 100 image about the
// radar; codes above 6 and boxes under the clutter radius or a ramp are cleared.
TEST_F(RcmPlotTest, SiteImage) {
    RcmFile f(sample("l3_p74_rcm_kbmx_20150102_0217_wmo.nids").c_str());
    RcmData r;
    ASSERT_EQ(f.read(r), 1);
    // The text form of the message carries no location, and toImage() refuses a record without
    // one, so the radar's place is filled in by hand.
    r.setLoc(33.172f, -86.770f);
    RcmPlot plain;
    Image img;
    ASSERT_EQ(plain.toImage(r, img), 1);
    EXPECT_EQ(img.width, 100);
    EXPECT_EQ(img.height, 100);
    EXPECT_STREQ(img.getInfo(), "Site: BMX RCM reflectvity [dBZ]");
    // Image pixels use the same indices as the echo array, column first: the message has code 1 at
    // column 51, row 29, and nothing one column to the left.
    EXPECT_EQ(img.getVal(51, 29), 1);
    EXPECT_EQ(img.getVal(50, 29), 0);
    EXPECT_EQ(img.getVal(55, 39), 2);
    EXPECT_EQ(img.getVal(62, 84), 0) << "a winter class is not shown";
    EXPECT_EQ(img.getValue(6), 55.0f);
    // Pixel (x, y) lies where local box (x, y) does on the national grid.
    RcmDomain dom;
    // The box is taken to the earth twice, through the site's national grid and through the
    // image's own domain. Agreement within a thousandth of a degree shows that the picture is not
    // shifted or stretched against the mosaic.
    dom.setSite(r.lat, r.lon);
    EarthPoint box, pixel;
    dom.tranSite(55, 39, box);
    Domain id = img.getDomain();
    id.tran(GridPoint(55, 39), pixel);
    EXPECT_NEAR(pixel.lat, box.lat, 1e-3);
    EXPECT_NEAR(pixel.lon, box.lon, 1e-3);

    // The radar lies at local box (48, 48) and a box is about 12 km wide. Box (51, 29) is about 19
    // boxes away, some 230 km; box (55, 39) is about 11.4 boxes away, some 137 km, and falls
    // inside the radius.
    RcmPlot cleared("clutter=150");
    ASSERT_EQ(cleared.toImage(r, img), 1);
    EXPECT_EQ(img.getVal(51, 29), 1) << "some 230 km out, beyond the clutter radius: kept";
    EXPECT_EQ(img.getVal(55, 39), 0) << "within 150 km: cleared";
    RcmData none;
    EXPECT_EQ(plain.toImage(none, img), 0) << "a site without a place has no image";
}

// Type 0 draws the one message of its site, or nothing when no message carries the identifier.
TEST_F(RcmPlotTest, SiteMessageOrNothing) {
    // The file holds a single message, from BMX, with one storm. Asking for LOT from the same file
    // therefore tests the search by identifier and not a missing file.
    vyktest::RcmMessage bmx{"BMX",     320,
                            2,         1,
                            2015,      2,
                            17,        "PCPN",
                            "",        {"AAA1", "NJK12B3", "MMM6"},
                            "330:NJK", {{"M4", "NJK", 260, 51, 250, 'H'}},
                            {}};
    std::string path = dir.write("15010202_rcm.dat", vyktest::rcmText(bmx));
    for (char const* id : {"BMX", "LOT"}) {
        // Both runs ask for the site marker, a ring and the storm identifiers, so an empty
        // recording for LOT means that even the items needing no echo or storm data were held
        // back.
        RcmPlot r((std::string("in=site,site,dist,va=cid,id=") + id).c_str());
        r.setFilename(path.c_str());
        record::Recorder rec("ps:90:-86.77,33.17,-86.77,90,60,.11899,.11899");
        testing::internal::CaptureStderr();
        // An absent message is not a failure: draw() returns 1 and reports the site on stderr.
        // Only a file that cannot be opened gives 0, as the last part of the test shows.
        EXPECT_EQ(r.draw(rec.get()), 1);
        std::string err = testing::internal::GetCapturedStderr();
        // The label count is read from the plot before finish() hands over the recording.
        int labels = rec.get().getNumLabels();
        std::vector<record::Prim> prims = rec.finish();
        if (std::string(id) == "BMX") {
            EXPECT_EQ(texts(prims), std::vector<std::string>{"M4"});
            EXPECT_GT(prims.size(), 2u) << "the marker and the ring";
            EXPECT_GT(labels, 0);
        } else {
            EXPECT_TRUE(prims.empty()) << record::Recorder::shapes(prims);
            EXPECT_EQ(labels, 0);
            EXPECT_NE(err.find("no message of site LOT"), std::string::npos) << err;
        }
    }
    RcmPlot missing("in=site");
    missing.setFilename(dir.file("absent.dat").c_str());
    record::Recorder rec;
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.draw(rec.get()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("RcmPlot: Unable to open RCM site file"),
              std::string::npos);
}

// Rings, "noclar" and "min_hgt" on one site's data; the labels come once in a frame.
TEST_F(RcmPlotTest, SiteData) {
    std::vector<SiteHour> sites = hour();
    std::string path = writeSummary(dir, sites);
    RcmVykFile in(path.c_str());
    RcmData bmx, lot;
    // The records follow the mosaic in the file, so it is passed over first. The first record is
    // BMX, the first entry of hour().
    in.skipMosaic();
    ASSERT_EQ(in.read(bmx), 1);
    // The loop also stops at the end of the file, which is why the identifier is asserted
    // afterwards.
    while (in.read(lot) && std::string(lot.id) != "LOT") {
    }
    ASSERT_STREQ(lot.id, "LOT");
    // A record of the summary holds the identifier, number and status word of its site but no
    // latitude and longitude. The rings and the marker need them, so they are set here.
    bmx.setLoc(33.172f, -86.770f);
    lot.setLoc(41.604f, -88.085f);

    // Rings: their extent north to south on the lat/lon plane is twice the radius.
    struct {
        char const* text;
        std::vector<float> km;
    } const rings[] = {{"distm", {185.2f}}, {"dist=50:100", {50, 100}}};
    for (auto const& c : rings) {
        RcmPlot r(c.text);
        record::Recorder rec("ll,33,-87,21,11,1,1");
        EXPECT_EQ(r.drawData(rec.get(), bmx), 1);
        std::vector<float> extents;
        // Outlines of more than 60 points are taken to be rings; shorter lines are left out. The
        // rings are compared in the order in which they were drawn, which is that of the parameter
        // list.
        for (record::Prim const& p : rec.finish())
            if (p.kind == 'L' && p.y.size() > 60)
                extents.push_back(*std::max_element(p.y.begin(), p.y.end()) -
                                  *std::min_element(p.y.begin(), p.y.end()));
        record::Recorder ref("ll,33,-87,21,11,1,1");
        ASSERT_EQ(extents.size(), c.km.size()) << c.text;
        for (size_t k = 0; k < c.km.size(); ++k) {
            // One degree of latitude is about 111.195 km, so 185.2 km is 1.666 degrees to each
            // side of the radar. A second recorder on the same domain turns the two latitudes into
            // device units, and the ring may differ by one per cent.
            float dLat = c.km[k] / 111.195f;
            float want =
                std::fabs(ref.device(Point(0, 33.172f + dLat)).y - ref.device(Point(0, 33.172f - dLat)).y);
            EXPECT_NEAR(extents[k], want, 0.01f * want) << c.text << " ring " << k;
        }
    }

    // "noclar": the clear-air site draws nothing at all; a precipitation site is untouched.
    RcmPlot noclar("noclar,site,dist,va=cstat");
    record::Recorder rec("ll,37,-88,21,11,1,1");
    // The return value 0 says that the site was skipped. The marker, the ring and the status were
    // all asked for, yet neither a primitive nor a label may appear; the same plot object then
    // draws BMX and returns 1.
    EXPECT_EQ(noclar.drawData(rec.get(), lot), 0);
    int labels = rec.get().getNumLabels();
    EXPECT_TRUE(rec.finish().empty());
    EXPECT_EQ(labels, 0);
    record::Recorder rec2("ll,37,-88,21,11,1,1");
    EXPECT_EQ(noclar.drawData(rec2.get(), bmx), 1);
    EXPECT_FALSE(rec2.finish().empty());

    // "min_hgt": tops under 15,000 ft go, storms and the maximum top alike.
    struct {
        char const* text;
        std::vector<std::string> shown;
    } const tops[] = {
        {"", {"180", "320", "450", "450"}},
        {"min_hgt", {"180", "320", "450", "450"}},
        {"min_hgt=200", {"320", "450", "450"}},
        {"min_hgt=460", {}},
    };
    // "ctop" writes the tops of the three storms and "etop" the maximum top, hence 450 twice. A
    // bare "min_hgt" means 150 and keeps all four, 200 removes the 180, and 460 leaves nothing.
    for (auto const& c : tops) {
        RcmPlot r(c.text);
        r.setVariable("ctop,etop"); // a parameter list would split the list at its comma
        record::Recorder rec3("ll,33,-87,21,11,1,1");
        r.drawData(rec3.get(), bmx);
        EXPECT_EQ(texts(rec3.finish()), c.shown) << c.text;
    }
    // A copy with its maximum top at 120, under the default minimum of 150, shows the rule for
    // "etop" alone, without storm tops beside it.
    RcmData low = bmx;
    low.maxTop = 120;
    RcmPlot hidden("va=etop,min_hgt");
    record::Recorder rec4("ll,33,-87,21,11,1,1");
    hidden.drawData(rec4.get(), low);
    EXPECT_TRUE(texts(rec4.finish()).empty()) << "a maximum top below the minimum";

    // Motion vectors: one arrow a storm.
    RcmPlot moving;
    moving.setVariable("cmvmt");
    record::Recorder rec6("ll,33,-87,21,11,1,1");
    moving.drawData(rec6.get(), bmx);
    std::vector<record::Prim> arrows = rec6.finish();
    EXPECT_EQ(
        std::count_if(arrows.begin(), arrows.end(), [](record::Prim const& p) { return p.kind == 'L'; }), 9)
        << "a shaft and two barbs for each of the three storms";

    // The labels of the list come with the first site of a frame only.
    RcmPlot labelled;
    labelled.setVariable("ctop,cid");
    record::Recorder rec5("ll,33,-87,21,11,1,1");
    // drawData() is called directly here and not through draw(), so the count of sites drawn in
    // the frame is put to zero by hand. The second call must then find the frame already labelled.
    labelled.sitesDrawn = 0;
    labelled.drawData(rec5.get(), bmx);
    int first = rec5.get().getNumLabels();
    labelled.drawData(rec5.get(), bmx);
    EXPECT_EQ(first, 4) << "each variable's description and the date";
    EXPECT_EQ(rec5.get().getNumLabels(), first);
}

// A whole frame of the summary: every site's data, the clear-air site kept out by "noclar" but
// its echoes still in the mosaic; the frame's date by its half hour.
TEST_F(RcmPlotTest, SummaryFrame) {
    std::string path = writeSummary(dir, hour());
    RcmPlot r("va=cid,noclar");
    r.setFilename(path.c_str());
    record::Recorder rec("ps:90:-105,38,-92,60,40,1,1");
    EXPECT_EQ(r.draw(rec.get()), 1);
    // Skipped sites are not counted. LOT has no storm, so leaving it out takes none of the ten
    // identifiers away.
    EXPECT_EQ(r.sitesDrawn, 7) << "eight sites, the clear-air one skipped";
    std::vector<std::string> ids = texts(rec.finish());
    EXPECT_EQ(ids.size(), 10u) << "every storm's identifier";
    Date d;
    r.getDate(d);
    // The records are from 02:40, which lies in the half hour from 02:30 to 03:00; 02:45 is the
    // middle of it.
    EXPECT_EQ(d.get().minute, 45);
    // The file is opened again to look at the mosaic itself: "noclar" filters the site records
    // while drawing and has no say over echoes already painted. Box (56, 40) is the centre of
    // LOT's only echo area, with peak code 2.
    RcmVykFile in(path.c_str());
    Image mosaic;
    ASSERT_EQ(in.read(mosaic), 1);
    RcmDomain dom;
    dom.setSite(41.604f, -88.085f);
    GridPoint g;
    dom.tranSite(56, 40, g);
    EXPECT_EQ(mosaic.getVal(static_cast<int>(g.x), static_cast<int>(g.y)), 2) << "LOT's echoes stay";

    RcmPlot missing;
    missing.setFilename(dir.file("absent.cvt").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.draw(rec.get()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("RcmPlot: Unable to open RCM file"),
              std::string::npos);
}

namespace {

// These tests draw on a real image device and compare the result with stored pictures, whereas the
// tests above look at recorded primitives.
class RcmPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        resetSettings();
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/radar", out);
    }
    void TearDown() override { resetSettings(); }
    char const* skipped() const override { return "radar picture tests"; }

    // One frame of the plot on a domain into a PNG; the plot draws the map ("map").
    int drawFrame(RcmPlot& r, Domain& d, std::string const& path, int width) {
        // The output device is chosen through the shared settings, so the entry has to be there
        // before the Plot is constructed. TearDown() clears it again.
        Vyk::resrc.set("output", ("png:" + path).c_str());
        // The height follows the shape of the domain plus 40 pixels: the 90 by 60 site domain at
        // width 720 gives 480 + 40 = 520. The cast to float avoids an integer division.
        int height = static_cast<int>(width * static_cast<float>(d.ny) / d.nx) + 40;
        Plot p(("ge=" + std::to_string(width) + "x" + std::to_string(height)).c_str());
        // -1 keeps a device that did not open apart from the 0 with which draw() reports a file it
        // could not open.
        if (!p.getGraph().isOpen())
            return -1;
        p.setPanel(d);
        int result = r.draw(p);
        // Drawing the data only collects the labels, so they are put on the picture after draw()
        // and before the frame is finished. What manage() prints is swallowed to keep the test log
        // readable.
        p.drawLabels();
        testing::internal::CaptureStdout();
        p.manage();
        testing::internal::GetCapturedStdout();
        return result;
    }
    vyktest::TempDir dir;
};

} // namespace

TEST_F(RcmPicture, SiteImageOfBirmingham) {
    RcmPlot r("in=site,id=BMX,site,dist=100:200,map");
    // The variables go in through setVariable() because their list contains a comma, at which the
    // parameter string would be split.
    r.setVariable("cstat,etop");
    r.setFilename(sample("l3_p74_rcm_kbmx_20150102_0217_wmo.nids").c_str());
    Domain d;
    ASSERT_EQ(r.getDomain(d), 1);
    std::string path = dir.file("rcm_site.png");
    ASSERT_EQ(drawFrame(r, d, path, 720), 1);
    filedev::expectPicture(path, "../radar/picture_rcm_site_kbmx.png", 8, 300);
}

TEST_F(RcmPicture, SummaryMosaic) {
    RcmPlot r("map");
    // The comma inside the brackets belongs to the options of this one variable, so it too must
    // stay out of the parameter string.
    r.setVariable("storm[,sh=2]");
    r.setFilename(writeSummary(dir, hour()).c_str());
    Domain d;
    d.set("ps:90:-95,36,-89,600,400,.05,.05");
    std::string path = dir.file("rcm_mosaic.png");
    ASSERT_EQ(drawFrame(r, d, path, 760), 1);
    filedev::expectPicture(path, "../radar/picture_rcm_mosaic.png", 8, 300);
}

TEST_F(RcmPicture, SummaryContouredGrid) {
    // The same summary file as for the mosaic, but read as a grid of values and contoured. A
    // single variable name has no comma and can stand in the parameter string.
    RcmPlot r("in=mosg,va=cstat,map");
    r.setFilename(writeSummary(dir, hour()).c_str());
    Domain d;
    d.set("ps:90:-95,37,-93,700,460,.06,.06");
    std::string path = dir.file("rcm_grid.png");
    ASSERT_EQ(drawFrame(r, d, path, 760), 1);
    filedev::expectPicture(path, "../radar/picture_rcm_grid.png", 8, 300);
}

// Cut summaries and bulletins of noise draw what they hold and nothing past it.
TEST_F(RcmPlotTest, DamagedFilesDrawWhatTheyHold) {
    std::string whole = vyktest::readAll(writeSummary(dir, hour()));
    // About 23 cuts, beginning with the empty file; the + 1 keeps the step from being zero. The
    // longest cut still lacks roughly the last twenty-third of the file, so the eighth site cannot
    // be complete and at most seven are drawn.
    for (size_t n = 0; n < whole.size(); n += whole.size() / 23 + 1) {
        RcmPlot r("va=cid,site");
        r.setFilename(dir.write("cut.cvt", whole.substr(0, n)).c_str());
        record::Recorder rec("ps:90:-105,38,-92,60,40,1,1");
        testing::internal::CaptureStderr();
        // The result is not checked, because it depends on the cut: a file without its header
        // lines cannot be opened, while a longer one can.
        r.draw(rec.get());
        testing::internal::GetCapturedStderr();
        EXPECT_LE(r.sitesDrawn, 7) << n;
        rec.finish();
    }
    std::string noise = "RCMBMX\n";
    // The text has 27 characters and 7919 leaves 8 on division by 27, so the index runs 0, 8, 16,
    // 24, 5 and so on through all of them. The noise looks random but is the same in every run,
    // with line ends and control bytes mixed in.
    for (int k = 0; k < 3000; ++k)
        noise += static_cast<char>("0123456789ABCDEFGHIJ/:, \n\x01\xff"[(k * 7919) % 27]);
    RcmPlot site("in=site,id=BMX,va=cid");
    site.setFilename(dir.write("noise.dat", noise).c_str());
    record::Recorder rec;
    testing::internal::CaptureStderr();
    // The file opens and its first line names BMX, so the result is 1 however little of the noise
    // can be decoded.
    EXPECT_EQ(site.draw(rec.get()), 1);
    testing::internal::GetCapturedStderr();
    rec.finish();
}
