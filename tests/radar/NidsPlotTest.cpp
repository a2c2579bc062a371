// The Level III product plot: its parameter items and domains, what it draws of real products
// and of small products written for a case, and the reviewed pictures of a reflectivity, a
// velocity and a storm-structure product and of a mosaic over the map.

#include "radar/NidsPlot.h"
#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "ProductBuilder.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "radar/NidsImage.h"
#include "radar/StormAttr.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace VYK;

namespace {

std::string sample(char const* name) { return std::string(VYK_RADAR_SAMPLES_DIR) + "/" + name; }

void resetSettings() {
    for (char const* k : {"device",     "geometry",   "output",     "title",     "name",         "parameter",
                          "logo",       "draw",       "map_file",   "color_map", "color_latlon", "image_path",
                          "color_fill", "color_data", "identifier", "type",      "variable",     "timezone",
                          "threshold",  "in_file",    "num_hour",   "hour",      "input"})
        Vyk::resrc.set(k, "");
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

class NidsPlotSettings : public testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
};

} // namespace

TEST_F(NidsPlotSettings, ParameterItems) {
    struct {
        char const* text;
        float d0, d1;
        int table, clutter, cut, length, site, shadow;
        bool plot, data;
    } cases[] = {
        {"dist=50:100,table,clutter", 50, 100, 1, 25, Const::MISS, 0, 0, 0, true, true},
        {"distm", 185.2f, 0, 0, 0, Const::MISS, 0, 0, 0, true, true},
        {"distm=100:50", 185.2f, 92.6f, 0, 0, Const::MISS, 0, 0, 0, true, true},
        {"dist,nodist", 0, 0, 0, 0, Const::MISS, 0, 0, 0, true, true},
        {"ramp=20", 0, 0, 0, 0, 20, 200, 0, 0, true, true},
        {"RAMP=20:80,clutter=10,site", 0, 0, 0, 10, 20, 80, 1, 0, true, true},
        {"table,notable,clutter,noclutter,shadow=2", 0, 0, 0, 0, Const::MISS, 0, 0, 2, true, true},
        {"SHADOW=2,plot", 0, 0, 0, 0, Const::MISS, 0, 0, 0, true, false},
        {"data", 0, 0, 0, 0, Const::MISS, 0, 0, 0, false, true},
    };
    for (auto const& c : cases) {
        NidsPlot n(c.text);
        EXPECT_FLOAT_EQ(n.dist[0], c.d0) << c.text;
        EXPECT_FLOAT_EQ(n.dist[1], c.d1) << c.text;
        EXPECT_EQ(n.table, c.table) << c.text;
        EXPECT_EQ(n.clutter, c.clutter) << c.text;
        EXPECT_EQ(n.rampCut, c.cut) << c.text;
        EXPECT_EQ(n.rampLength, c.length) << c.text;
        EXPECT_EQ(n.site, c.site) << c.text;
        EXPECT_EQ(n.shadow, c.shadow) << c.text;
        EXPECT_EQ(n.drawPlot, c.plot) << c.text;
        EXPECT_EQ(n.drawDat, c.data) << c.text;
    }
    NidsPlot n("id=BMXTOOLONG,ty=N0R,ct=rad.clr,co=miss,va=cstat,cid");
    EXPECT_STREQ(n.id, "BMXTO");
    EXPECT_STREQ(n.type, "N0R");
    EXPECT_STREQ(n.colorTable.get(), "rad.clr");
    EXPECT_STREQ(n.colorFill.get(), "miss");
    EXPECT_STREQ(n.variable.get(), "cstat"); // items split at commas: "cid" is an item of its own
    EXPECT_STREQ(NidsPlot::getUnits("HSIZE"), "in");
    EXPECT_STREQ(NidsPlot::getUnits("cmvmt"), "knt");
    EXPECT_STREQ(NidsPlot::getUnits("other"), "");
}

TEST_F(NidsPlotSettings, Domains) {
    NidsPlot n;
    n.setFilename(sample("l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids").c_str());
    Domain d;
    ASSERT_EQ(n.getDomain(d), 1);
    EXPECT_EQ(d.ny, 921);
    EXPECT_EQ(d.nx, 921 * 3 / 2 + 1);
    n.setFilename(sample("l3_p19_n0r_kbmx_20150102_0205_wmo.nids").c_str());
    ASSERT_EQ(n.getDomain(d), 1);
    EXPECT_EQ(d.ny, 461);
    EXPECT_EQ(d.nx, 692);
    // No file: the radar from the site list, or an unset centre for an unknown one.
    NidsPlot byId("id=BMX");
    ASSERT_EQ(byId.getDomain(d), 1);
    EXPECT_EQ(d.nx, 90);
    EXPECT_EQ(d.ny, 60);
    EXPECT_NEAR(d.clat, 33.172f, 0.01f);
    NidsPlot unknown("id=ZZZ");
    ASSERT_EQ(unknown.getDomain(d), 1);
    EXPECT_EQ(d.nx, 90);
    EXPECT_EQ(d.clat, static_cast<float>(Const::MISS));
    NidsPlot none;
    EXPECT_EQ(none.getDomain(d), 0);
}

namespace {

class NidsPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        resetSettings();
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/radar", out);
    }
    void TearDown() override { resetSettings(); }
    char const* skipped() const override { return "radar picture tests"; }
    vyktest::TempDir dir;
};

// One frame of the plot on the product's own domain into a PNG of the size given.
int drawFrame(NidsPlot& n, std::string const& path, Domain const* domain = nullptr, int width = 820) {
    Vyk::resrc.set("output", ("png:" + path).c_str());
    Domain d;
    if (domain)
        d = *domain;
    else if (n.getDomain(d)) {
        // Room beside the radar for the bar and the product line below it.
        DomainVal v = d.get();
        v.nx = 2 * v.ny + 1;
        d.set(v);
    }
    float aspect = static_cast<float>(d.ny) / d.nx;
    std::string geometry =
        "ge=" + std::to_string(width) + "x" + std::to_string(static_cast<int>(width * aspect + 40));
    Plot p(geometry.c_str());
    if (!p.getGraph().isOpen())
        return -1;
    p.setPanel(d);
    // The plot's own map layers: the outlines go over the image.
    n.map = 1;
    int result = n.draw(p);
    p.drawLabels();
    testing::internal::CaptureStdout();
    p.manage();
    testing::internal::GetCapturedStdout();
    return result;
}

} // namespace

TEST_F(NidsPicture, ReflectivityOverTheMap) {
    NidsPlot n("dist=50:100:150:200,site");
    n.setFilename(sample("l3_p19_n0r_kbmx_20150102_0205_wmo.nids").c_str());
    std::string path = dir.file("n0r.png");
    ASSERT_EQ(drawFrame(n, path), 1);
    filedev::expectPicture(path, "../radar/picture_n0r_kbmx.png", 8, 300);
}

TEST_F(NidsPicture, VelocityOverTheMap) {
    NidsPlot n("dist=100:200");
    n.setFilename(sample("l3_p27_n0v_kbmx_20150102_0205_wmo.nids").c_str());
    std::string path = dir.file("n0v.png");
    ASSERT_EQ(drawFrame(n, path), 1);
    filedev::expectPicture(path, "../radar/picture_n0v_kbmx.png", 8, 300);
}

TEST_F(NidsPicture, CompositeRasterWithStormSymbols) {
    NidsPlot n("va=storms,site,shadow=2");
    n.setFilename(sample("l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids").c_str());
    Domain d;
    d.set("ps,25.45,-80.45,600,450,.0032,.0032");
    std::string path = dir.file("ncr.png");
    ASSERT_EQ(drawFrame(n, path, &d, 1000), 1);
    filedev::expectPicture(path, "../radar/picture_ncr_storms_tmia.png", 8, 300);
}

// The mosaic of the sample products as prodmosaic writes it, read back and drawn over the map.
TEST_F(NidsPicture, MosaicOverTheMap) {
    Image img;
    Domain d;
    d.set("ps,38.5,-98,700,500,.08,.08");
    img.set(d, 8);
    img.allocData();
    NidsImage b;
    b.setup(img);
    // The reflectivity products of the samples: base and composite, of five radars.
    for (char const* f :
         {"l3_p19_n0r_kbmx_20150102_0205_wmo.nids", "l3_p37_ncr_kjax_20121127_1413_soh_zlib.nids",
          "l3_p19_n0r_kftg_20041119_2147_soh_zlib.nids", "l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids",
          "l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids"}) {
        Filename name;
        name.set(sample(f).c_str());
        b.addSite(name, img);
    }
    std::string own = dir.file("mosaic.img");
    ASSERT_EQ(ImageFile().write(own.c_str(), img), 1);
    Image back;
    ASSERT_EQ(ImageFile().read(own.c_str(), back), 1);
    // Index 1 (covered, no echo) dark grey; the reflectivity classes as the plot colours them.
    float const colours[][3] = {
        {0, 0, 0},     {.25f, .25f, .25f}, {.3f, .3f, 1},   {.4f, .6f, 1},   {0, .8f, .8f}, {.5f, 1, 1},
        {0, .7f, 0},   {.5f, 1, .5f},      {.7f, .5f, .2f}, {1, 1, 0},       {1, 0, 0},     {1, .5f, .5f},
        {.8f, 0, .8f}, {1, .5f, 1},        {.5f, .5f, .5f}, {.8f, .8f, .8f}, {1, 1, 1},     {1, 1, 1}};
    back.allocColors(256);
    for (int k = 0; k < 256; k++) {
        int c = k < 18 ? k : 17;
        back.setColor(k, colours[c][0], colours[c][1], colours[c][2]);
    }
    back.setColorType(1);
    back.setTransColor(0);
    std::string path = dir.file("mosaic.png");
    Vyk::resrc.set("output", ("png:" + path).c_str());
    Plot p("ge=700x540");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain bd = back.getDomain();
    p.setPanel(bd);
    MapPlot under("default,under"), over("over");
    under.draw(p);
    EXPECT_EQ(p.drawImage(back), 1);
    over.draw(p);
    p.addLabel("ul", "Level III mosaic");
    p.addLabel("ur", back.getDatim());
    p.drawLabels();
    testing::internal::CaptureStdout();
    p.manage();
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(path, "../radar/picture_mosaic.png", 8, 300);
}

// What the plot draws, as the metafile device records it.
namespace {

class NidsPlotDrawing : public NidsPlotSettings {
protected:
    vyktest::TempDir dir;

    // A product of 230 bins on 360 radials, every bin of level 10 (50 dBZ of a base
    // reflectivity product, the default).
    std::string uniform(int code = 19) {
        std::vector<vyktest::Radial> radials;
        for (int k = 0; k < 360; k++) {
            std::vector<int> runs(15, 0xFA);
            runs.push_back(0x5A);
            radials.push_back({static_cast<float>(k), 1.0f, runs});
        }
        vyktest::ProductSpec spec;
        spec.code = code;
        return dir.write("p" + std::to_string(code),
                         vyktest::buildProduct(spec, vyktest::radialPacket(230, radials)));
    }
    static int count(std::vector<record::Prim> const& prims, char kind) {
        int n = 0;
        for (auto const& p : prims)
            n += p.kind == kind;
        return n;
    }
};

} // namespace

// The clear radius and the ramp are kilometres whatever the gate spacing: 1 km (code 19),
// 0.25 km (code 25) and 0.15 km (code 181).
TEST_F(NidsPlotDrawing, ClutterLeavesTheFirstKilometresEmpty) {
    struct {
        int code;
        char const* param;
        int cleared; // bins of every radial
    } cases[] = {
        {19, "", 0},
        {19, "clutter", 25},
        {19, "clutter=100", 100},
        {19, "co=miss", 0},
        {19, "clutter=0", 0},
        {25, "clutter", 100},
        {181, "clutter", 167},
        {19, "ramp=60:100", 17},
        {25, "ramp=60:100", 67},
        {181, "ramp=60:100", 112},
    };
    for (auto const& c : cases) {
        std::string path = uniform(c.code);
        record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
        NidsPlot n(c.param);
        n.setFilename(path.c_str());
        ASSERT_EQ(n.draw(rec.get()), 1);
        EXPECT_EQ(count(rec.finish(), 'F'), 360 * (230 - c.cleared)) << c.code << " " << c.param;
    }
}

// The map drawn with the product lies over its echoes on a casing: every outline drawn after
// the image comes twice, the second time in another colour over the first.
TEST_F(NidsPlotDrawing, MapOutlinesCasedOverTheImage) {
    std::string path = uniform();
    record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
    NidsPlot n("map");
    n.setFilename(path.c_str());
    ASSERT_EQ(n.draw(rec.get()), 1);
    auto prims = rec.finish();
    size_t last = 0;
    for (size_t k = 0; k < prims.size(); k++)
        if (prims[k].kind == 'F')
            last = k;
    int lines = 0, cased = 0;
    for (size_t k = last + 1; k < prims.size(); k++) {
        // The grey dotted latitude and longitude lines are a grid, not outlines.
        if (prims[k].kind != 'L' || prims[k].color == 0x7F7F7F)
            continue;
        lines++;
        record::Prim const& before = prims[k - 1];
        cased += before.kind == 'L' && before.x == prims[k].x && before.y == prims[k].y &&
                 before.color != prims[k].color;
    }
    EXPECT_GT(lines, 20);
    EXPECT_EQ(2 * cased, lines);
}

TEST_F(NidsPlotDrawing, DefaultFillByProductKind) {
    struct {
        int code;
        int entries;
    } cases[] = {{19, 16}, {27, 15}, {56, 14}, {57, 16}, {78, 16}, {134, 16}, {165, 13}, {32, 16}};
    for (auto const& c : cases) {
        vyktest::ProductSpec spec;
        spec.code = c.code;
        std::string path = dir.write(
            "k", vyktest::buildProduct(spec, vyktest::radialPacket(10, vyktest::evenRadials(360, 0x3A))));
        record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
        NidsPlot n;
        n.setFilename(path.c_str());
        ASSERT_EQ(n.draw(rec.get()), 1) << c.code;
        EXPECT_EQ(n.fill.getNum(), c.entries) << c.code;
    }
}

TEST_F(NidsPlotDrawing, RasterOfSquareCells) {
    record::Recorder rec("ps,25.758,-80.491,101,101,.05,.05");
    NidsPlot n;
    n.setFilename(sample("l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids").c_str());
    ASSERT_EQ(n.draw(rec.get()), 1);
    NidsInfo info;
    n.getInfo(info);
    EXPECT_EQ(info.nx, 464);
    EXPECT_EQ(info.ny, 464);
    auto prims = rec.finish();
    int fills = 0;
    float side = -1;
    for (auto const& p : prims) {
        if (p.kind != 'F')
            continue;
        ASSERT_EQ(p.x.size(), 5u);
        float w = std::fabs(p.x[1] - p.x[0]), h = std::fabs(p.y[2] - p.y[1]);
        if (side < 0)
            side = w;
        EXPECT_NEAR(w, side, 1.0f);
        EXPECT_NEAR(h, side, 1.0f);
        fills++;
    }
    EXPECT_GT(fills, 1000);
    EXPECT_LT(fills, 464 * 464);
}

TEST_F(NidsPlotDrawing, StormSymbolsByAttributes) {
    struct {
        int shail, hail, meso, tvs;
        std::set<int> colours; // as the device records them, 0xRRGGBB
    } cases[] = {
        {60, 0, 0, 1, {0x7FFF7F, 0xFF0000}}, // light-green triangle, red inverted triangle
        {0, 55, 2, 0, {0x00FF00, 0xFFFF00}}, // green triangle, yellow circle
        {0, 0, 0, 0, {-1}},                  // the plus in the device's own white
    };
    // The radar of the storms is that of the product drawn last.
    NidsPlot n("va=cstat");
    n.setFilename(sample("l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids").c_str());
    {
        record::Recorder first;
        ASSERT_EQ(n.draw(first.get()), 1);
    }
    for (auto const& c : cases) {
        record::Recorder rec("ps,25.758,-80.491,101,101,.02,.02");
        StormAttr s;
        s.ang = 90;
        s.rad = 60;
        s.shail = c.shail;
        s.hail = c.hail;
        s.meso = c.meso;
        s.tvs = c.tvs;
        ASSERT_EQ(n.drawStorm(rec.get(), s), 1);
        std::set<int> seen;
        for (auto const& p : rec.finish())
            if (p.kind == 'L')
                seen.insert(p.color);
        EXPECT_EQ(seen, c.colours) << c.shail << " " << c.hail << " " << c.meso << " " << c.tvs;
    }
}

TEST_F(NidsPlotDrawing, UnreadableFileDrawsNothing) {
    record::Recorder rec;
    NidsPlot n;
    n.setFilename(dir.file("missing.nids").c_str());
    EXPECT_EQ(n.draw(rec.get()), 0);
    dir.write("garbage.nids", std::string(500, '\x55'));
    n.setFilename(dir.file("garbage.nids").c_str());
    n.draw(rec.get());
    EXPECT_EQ(count(rec.finish(), 'F'), 0);
}

namespace {

// A product of a few radials followed by a graphic block whose pages hold the text lines given
// (each at its own position).
struct Line {
    int x, y;
    std::string text;
};
std::string pagedProduct(std::vector<std::vector<Line>> const& pages) {
    vyktest::ProductSpec spec;
    std::string packets = vyktest::radialPacket(10, vyktest::evenRadials(360, 0x3A));
    std::string plain = vyktest::buildProduct(spec, packets);
    vyktest::Bytes body;
    int number = 1;
    for (auto const& page : pages) {
        vyktest::Bytes lines;
        for (auto const& l : page)
            lines.h(1).h(4 + static_cast<int>(l.text.size())).h(l.x).h(l.y).s(l.text);
        body.h(number++).h(static_cast<int>(lines.b.size())).s(lines.b);
    }
    vyktest::Bytes block;
    block.h(-1).h(2).l(10 + static_cast<int>(body.b.size())).h(static_cast<int>(pages.size())).s(body.b);
    spec.offGraph = static_cast<int>(plain.size() / 2);
    spec.lengthAdjust = static_cast<int>(block.b.size());
    return vyktest::buildProduct(spec, packets) + block.b;
}

} // namespace

TEST_F(NidsPlotDrawing, GraphicPagesOffsetByFifty) {
    auto texts = [this](std::string const& product) {
        record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
        NidsPlot n("table");
        n.setFilename(dir.write("g", product).c_str());
        n.draw(rec.get());
        std::vector<record::Prim> out;
        for (auto const& p : rec.finish())
            if (p.kind == 'T')
                out.push_back(p);
        return out;
    };
    auto twoPages = texts(pagedProduct({{{10, 10, "ONE"}}, {{10, 10, "TWO"}}}));
    auto onePage = texts(pagedProduct({{{10, 10, "ONE"}, {10, 60, "TWO"}}}));
    ASSERT_EQ(twoPages.size(), 2u);
    ASSERT_EQ(onePage.size(), 2u);
    EXPECT_EQ(twoPages[1].text, "TWO");
    EXPECT_NE(twoPages[0].y[0], twoPages[1].y[0]);
    EXPECT_NEAR(twoPages[1].y[0] - twoPages[0].y[0], onePage[1].y[0] - onePage[0].y[0], 0.01f);
    EXPECT_FLOAT_EQ(twoPages[1].x[0], twoPages[0].x[0]);
    // Without "table" the pages are read (their storms drawn) but not written out.
    record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
    NidsPlot quiet;
    quiet.setFilename(dir.file("g").c_str());
    quiet.draw(rec.get());
    for (auto const& p : rec.finish())
        EXPECT_NE(p.text, "TWO");
}

// Storm tracking and hail products hold packets without a length before their pages: the
// pages are still reached, and their storms drawn.
TEST_F(NidsPlotDrawing, PagesOfProductsWithUnsizedPackets) {
    for (char const* f :
         {"l3_p58_nst_kbmx_20150102_0205_wmo.nids", "l3_p59_nhi_kbmx_20150102_0205_wmo.nids"}) {
        record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
        NidsPlot n("table");
        n.setFilename(sample(f).c_str());
        testing::internal::CaptureStdout();
        ASSERT_EQ(n.draw(rec.get()), 1) << f;
        testing::internal::GetCapturedStdout();
        int texts = 0;
        for (auto const& p : rec.finish())
            texts += p.kind == 'T';
        EXPECT_GT(texts, 10) << f;
    }
}

namespace {

// A storm of a composite table: the W8 line of the Miami sample, with a strong mesocyclone and
// probable severe hail added.
StormAttr strongStorm() {
    StormAttr s;
    StrLib::copy(s.id, sizeof s.id, "W8");
    s.ang = 178;
    s.rad = 23;
    s.tvs = 10;
    s.meso = 6;
    s.hail = 60;
    s.shail = 55;
    s.hsize = 0.25f;
    s.vil = 26;
    s.dbzm = 56;
    s.dbzht = 4.9f;
    s.tops = 21.8f;
    s.dir = 263;
    s.spd = 13;
    return s;
}

struct StormDrawing {
    std::vector<std::string> texts;
    int lines = 0;
    std::set<int> colours;
};

} // namespace

class NidsStormVariables : public NidsPlotDrawing {
protected:
    // What one storm draws for the variable text, on a plot of the variables loaded by a draw.
    StormDrawing drawOne(char const* variable, StormAttr s = strongStorm()) {
        if (product.empty())
            product = uniform();
        NidsPlot n;
        n.setVariable(variable);
        n.setFilename(product.c_str());
        {
            record::Recorder first("ps,33.172,-86.770,101,101,.07,.07");
            n.draw(first.get());
        }
        record::Recorder rec("ps,33.172,-86.770,101,101,.02,.02");
        n.drawStorm(rec.get(), s);
        StormDrawing out;
        for (auto const& p : rec.finish()) {
            // Each label is written twice: over a black copy of itself, then in its colour.
            if (p.kind == 'T' && p.color != 0)
                out.texts.push_back(p.text);
            else if (p.kind == 'L') {
                out.lines++;
                out.colours.insert(p.color);
            }
        }
        return out;
    }
    std::string product;
};

TEST_F(NidsStormVariables, EveryVariableThroughTheList) {
    using Texts = std::vector<std::string>;
    struct {
        char const* variable;
        Texts texts;
        bool lines; // a symbol, a vector or a track
    } cases[] = {
        {"cid", {"W8"}, false},
        {"tvs", {"TVS"}, false},
        {"meso", {"MESO"}, false},
        {"meso5", {"MESO"}, false},
        {"poh", {"60"}, false},
        {"poh5", {"X"}, false},
        {"posh", {"55"}, false},
        {"hsize", {"0.25"}, false},
        {"hsize[mm]", {"6.35"}, false},
        {"vil", {"26"}, false},
        {"dbzm", {"56"}, false},
        {"dbzht", {"5"}, false},
        {"ctop", {"22"}, false},
        {"ctop[ft]", {"21800"}, false},
        {"ctop[km,fm=%.1f]", {"6.6"}, false},
        {"cdir", {"263"}, false},
        {"cspd", {"13"}, false},
        {"cspd[m/s]", {"7"}, false},
        {"cmvmt", {}, true},
        {"track", {}, true},
        {"cstat", {}, true},
        // The summary: motion barb, id upper left, top upper right, status symbols.
        {"comp", {"W8", "22"}, true},
        {"cid,dbzm", {"W8", "56"}, false},
    };
    for (auto const& c : cases) {
        StormDrawing d = drawOne(c.variable);
        EXPECT_EQ(d.texts, c.texts) << c.variable;
        EXPECT_EQ(d.lines > 0, c.lines) << c.variable;
    }
    // The variables that draw only for a storm that has what they show.
    StormAttr weak = strongStorm();
    weak.tvs = weak.hail = weak.shail = 0;
    weak.meso = 3;
    for (char const* v : {"tvs", "meso5", "poh", "poh5", "posh"})
        EXPECT_TRUE(drawOne(v, weak).texts.empty()) << v;
    EXPECT_EQ(drawOne("meso", weak).texts, Texts{"MESO"});
    // A storm without motion draws no vector or track.
    weak.dir = weak.spd = Const::MISS;
    EXPECT_EQ(drawOne("cmvmt", weak).lines, 0);
    EXPECT_EQ(drawOne("track", weak).lines, 0);
}

TEST_F(NidsStormVariables, LabelsOfTheVariables) {
    std::string path = uniform();
    NidsPlot n;
    n.setVariable("cid,ctop[km],hail");
    n.setFilename(path.c_str());
    record::Recorder rec("ps,33.172,-86.770,101,101,.07,.07");
    ASSERT_EQ(n.draw(rec.get()), 1);
    Plot& p = rec.get();
    std::vector<std::string> upperLeft;
    int dates = 0;
    for (int i = 0; i < p.getNumLabels(); i++) {
        std::string pos = p.getLabel(i).pos;
        if (pos == "ul")
            upperLeft.push_back(p.getLabel(i).text);
        dates += pos == "ur";
    }
    // The product's own label, then one for each variable of the list's top layer, with the
    // label of the variable file and the units of the list or of the variable.
    ASSERT_EQ(upperLeft.size(), 4u);
    EXPECT_EQ(upperLeft[1], "Storm id");
    EXPECT_EQ(upperLeft[2], "Storm top [km]");
    EXPECT_EQ(upperLeft[3], "Hail");
    EXPECT_EQ(dates, 4);
}

// The labels of the storms of a real table, every variable drawn, as the metafile receives them:
// no two of them share any ground. Each text's box is its anchor, its alignment and its length
// in characters of the size one label of the same plot measures in the stroke font.
TEST_F(NidsStormVariables, StormLabelsDoNotOverprint) {
    char const* domain = "ps,25.5,-80.4,600,450,.004,.004";
    std::string tmia = sample("l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids");
    NidsPlot n;
    n.setVariable("storms");
    n.setFilename(tmia.c_str());
    // One label in strokes: the size of a character.
    float charWidth = 0, height = 0;
    {
        record::Recorder first(domain);
        n.draw(first.get());
        // A product without storms of its own, and a plot of the same size about its radar.
        char const* there = "ps,33.172,-86.770,600,450,.004,.004";
        NidsPlot one;
        one.setVariable("cid");
        one.setFilename(uniform().c_str());
        record::Recorder load(there);
        one.draw(load.get());
        record::Recorder strokes(there, false);
        StormAttr s = strongStorm();
        StrLib::copy(s.id, sizeof s.id, "88");
        one.drawStorm(strokes.get(), s);
        float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
        for (auto const& p : strokes.finish())
            for (size_t k = 0; k < p.x.size(); k++) {
                x1 = std::min(x1, p.x[k]), x2 = std::max(x2, p.x[k]);
                y1 = std::min(y1, p.y[k]), y2 = std::max(y2, p.y[k]);
            }
        ASSERT_LT(x1, x2);
        charWidth = (x2 - x1) / 2;
        height = y2 - y1;
    }
    record::Recorder rec(domain);
    ASSERT_EQ(n.draw(rec.get()), 1);
    struct Box {
        float x1, y1, x2, y2;
        std::string text;
    };
    std::vector<Box> boxes;
    for (auto const& p : rec.finish()) {
        // The black copy under each label lies exactly beneath it.
        if (p.kind != 'T' || p.text.empty() || p.color == 0)
            continue;
        float w = charWidth * static_cast<float>(p.text.size());
        float x = p.x[0], y = p.y[0];
        float x1 = p.halign == 3 ? x - w : p.halign == 2 ? x - w / 2 : x;
        // Every storm label is centred on its row.
        EXPECT_EQ(p.valign, 2) << p.text;
        boxes.push_back({x1, y - height / 2, x1 + w, y + height / 2, p.text});
    }
    EXPECT_GT(boxes.size(), 40u); // the labels of many storms are written
    for (size_t i = 0; i < boxes.size(); i++)
        for (size_t j = i + 1; j < boxes.size(); j++) {
            Box const &a = boxes[i], &b = boxes[j];
            bool overlap = a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
            EXPECT_FALSE(overlap) << a.text << " at " << a.x1 << "," << a.y1 << " and " << b.text << " at "
                                  << b.x1 << "," << b.y1;
        }
}

// The title names the radar by the table even when the table holds no source number for it:
// the product's radar position finds it. A product whose radials are refused draws no image.
TEST_F(NidsPlotDrawing, SiteByPositionAndRefusedDataDrawnNot) {
    vyktest::ProductSpec spec;
    spec.source = 999;
    spec.lat = 40.866f;
    spec.lon = -72.864f;
    std::string okx = dir.write("okx.nids", vyktest::buildProduct(spec, vyktest::radialPacket(
                                                                           230, vyktest::evenRadials(360, 0x5A))));
    NidsPlot n;
    n.setFilename(okx.c_str());
    record::Recorder rec("ps,40.866,-72.864,101,101,.07,.07");
    ASSERT_EQ(n.draw(rec.get()), 1);
    std::string title = rec.get().getLabel(0).text;
    EXPECT_EQ(title.rfind("Site: OKX ", 0), 0u) << title;

    // The 101st radial of the real base reflectivity claims more halfwords than the layer holds.
    std::string n0r = vyktest::readAll(sample("l3_p19_n0r_kbmx_20150102_0205_wmo.nids"));
    auto get16 = [&n0r](size_t at) {
        return (static_cast<unsigned char>(n0r[at]) << 8) | static_cast<unsigned char>(n0r[at + 1]);
    };
    size_t at = 30 + 136 + 14; // the first radial behind the heading, the blocks and the packet header
    for (int k = 0; k < 100; k++)
        at += 6 + 2 * get16(at);
    n0r[at] = 0x70;
    n0r[at + 1] = 0;
    n.setFilename(dir.write("bad.nids", n0r).c_str());
    record::Recorder bad("ps,33.172,-86.770,101,101,.07,.07");
    testing::internal::CaptureStderr();
    int drawn = n.draw(bad.get());
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(drawn, 0) << warnings;
    EXPECT_NE(warnings.find("refused; nothing drawn"), std::string::npos) << warnings;
    EXPECT_EQ(count(bad.finish(), 'F'), 0);
}
