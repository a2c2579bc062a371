#include "plot/MapPlot.h"

#include "MetaPlotSupport.h"
#include "RecordSupport.h"
#include "core/Const.h"
#include "geo/MapFile.h"
#include "geo/MapFileHeader.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Const;
using VYK::MapPlot;
using VYK::Vyk;

namespace {

// The plot's messages of one map draw, in order ("Map: countries.out", "Map-lalo: 30.0,30.0").
std::vector<std::string> messages(std::string const& meta) {
    std::vector<std::string> out;
    for (std::string const& l : metaplot::lines(meta, "#Map"))
        out.push_back(l.substr(1));
    return out;
}

std::vector<std::string> drawn(char const* domain, char const* params, char const* list = nullptr) {
    metaplot::MetaPlot m(domain);
    MapPlot map(params);
    if (list)
        map.setMapFiles(list);
    map.draw(m.plot);
    return messages(m.text());
}

using List = std::vector<std::string>;

TEST(MapPlotSetup, ParameterItems) {
    metaplot::resetSettings();
    struct Case {
        char const* params;
        int def, type;
    } layers[] = {
        {"", 1, 0},
        {"default,under", 2, 1},
        {"over", 0, 2},
        {"default,over", 2, 2},
        {"under,nodefault", 0, 1},
        {"nodefault", 1, 0},
        {"under,default", 2, 1},
    };
    for (auto const& c : layers) {
        MapPlot m(c.params);
        EXPECT_EQ(m.def, c.def) << c.params;
        EXPECT_EQ(m.type, c.type) << c.params;
    }
    MapPlot m("co=red:wi=2,coll=gray,colnblack=x,mf=a.out,fill,fc,map_in,index,lalo=10:20");
    EXPECT_STREQ(m.color.get(), "red:wi=2");
    EXPECT_STREQ(m.colorLatLon.get(), "gray");
    EXPECT_STREQ(m.colorLine.get(), "x");
    EXPECT_STREQ(m.mapFiles.get(), "a.out");
    EXPECT_EQ(m.fill + m.fillCont + m.mapIn + m.index, 4);
    EXPECT_FLOAT_EQ(m.latSpacing, 10);
    EXPECT_FLOAT_EQ(m.lonSpacing, 20);
    MapPlot five("lalo");
    EXPECT_FLOAT_EQ(five.latSpacing, 5);
    EXPECT_FLOAT_EQ(five.lonSpacing, 5);
    EXPECT_EQ(MapPlot().latSpacing, Const::MISS);
}

// The layer signs, the sections and the scale conditions of a list, on a 40N 100W map whose
// vertical extent is 16 (100 km units).
TEST(MapPlotList, LayersSectionsAndScales) {
    char const* at40 = "ps:90:-100,40,-100,17,17,1,1";
    char const* at10 = "ps:90:-100,10,-100,17,17,1,1";
    char const* list = "a.out:co=red,-b.out:co=red,+c.out:co=red";
    EXPECT_EQ(drawn(at40, "", list), (List{"Map: a.out:co=red"}));
    EXPECT_EQ(drawn(at40, "default,under", list), (List{"Map: a.out:co=red", "Map: b.out:co=red"}));
    EXPECT_EQ(drawn(at40, "over", list), (List{"Map: c.out:co=red"}));
    EXPECT_EQ(drawn(at40, "under,nodefault", list), (List{"Map: b.out:co=red"}));

    char const* sections = "[20,50,-130,-60],a.out:co=red,[],b.out:co=red";
    EXPECT_EQ(drawn(at40, "", sections), (List{"Map: a.out:co=red"}));
    EXPECT_EQ(drawn(at10, "", sections), (List{"Map: b.out:co=red"}));
    // A section's maximum scale: 16 is beyond 10.
    EXPECT_EQ(drawn(at40, "", "[20,50,-130,-60,10],a.out:co=red,[],b.out:co=red"),
              (List{"Map: b.out:co=red"}));

    struct Case {
        char const* entry;
        bool drawn;
    } scales[] = {
        {"s-20:a.out:co=red", true},   {"s-10:a.out:co=red", false},   {"s+10:a.out:co=red", true},
        {"s+20:a.out:co=red", false},  {">10<20:a.out:co=red", true},  {">10<12:a.out:co=red", false},
        {"<20>10:a.out:co=red", true}, {"<20>18:a.out:co=red", false}, {"s+10:s-20:a.out:co=red", true},
        {"s-x:a.out:co=red", false},
    };
    for (auto const& c : scales)
        EXPECT_EQ(drawn(at40, "", c.entry).size(), c.drawn ? 1u : 0u) << c.entry;
    // An entry that names no usable colour is not drawn.
    EXPECT_TRUE(drawn(at40, "", "a.out:none").empty());
}

// The shipped list: countries and the large lakes everywhere, US states on maps of North
// America, lat/lon lines over the data, finer on smaller maps.
TEST(MapPlotList, ShippedList) {
    char const* na = "ps:90:-105,52,-100,49,41,2,2";
    char const* eu = "ps:90:10,52,12,49,41,1,1";
    char const* globe = "ll,0,0,73,37,5,5";
    EXPECT_EQ(drawn(na, ""), (List{"Map: countries.out", "Map: lakes.out", "Map: us_states.out:co=lgray"}));
    EXPECT_EQ(drawn(eu, ""), (List{"Map: countries.out", "Map: lakes.out"}));
    EXPECT_EQ(drawn(na, "default,under"),
              (List{"Map: countries.out", "Map: lakes.out", "Map: us_states.out:co=lgray"}));
    EXPECT_EQ(drawn(eu, "", "lakes.mpl"), (List{"Map: lakes.out"}));
    EXPECT_EQ(drawn(na, "over"), (List{"Map-lalo: 10.0,10.0"}));
    EXPECT_EQ(drawn(globe, "over"), (List{"Map-lalo: 30.0,30.0"}));
    // The lists one layer at a time.
    EXPECT_EQ(drawn(eu, "over", "countries.mpl,+latlon.mpl"), (List{"Map-lalo: 10.0,10.0"}));
    EXPECT_EQ(drawn(eu, "", "countries.mpl,+latlon.mpl"), (List{"Map: countries.out"}));
    EXPECT_EQ(drawn(eu, "", "us_states.mpl"), List{});
    EXPECT_EQ(drawn(na, "", "us_states.mpl"), (List{"Map: us_states.out:co=lgray"}));
    // A map list file that is not there: a warning, and the rest of the list is drawn.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    List l = drawn(eu, "", "missing.mpl,countries.out");
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(l, (List{"Map: countries.out"}));
    EXPECT_NE(said.find("Unable to open map list file"), std::string::npos) << said;
}

} // namespace

namespace {

// Names read from a map list are plain files or http URLs: a '|' never runs a command, other
// schemes are refused, and http sources are fetched (also with a port in the URL).
TEST(MapPlotList, SourcesArePlainFilesOrHttp) {
    vyktest::TempDir dir;
    std::string vect = "VYKVECT LINE CO=red 40,-105 41,-104";
    vyktest::LoopbackHttp server(
        {{"/v.vect", 200, vect}, {"/us.out", 200, vyktest::readAll(VYK_DATA_DIR "/us_states.out")}});
    ASSERT_TRUE(server.ok());
    std::string pwned = dir.file("pwned");
    char const* na = "ps:90:-105,52,-100,49,41,2,2";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (std::string entry : {"|touch " + pwned, "mf:|touch " + pwned, "im:|touch " + pwned + ".png"}) {
        metaplot::MetaPlot m(na);
        MapPlot map;
        map.process(m.plot, entry.c_str(), 0);
        m.text();
    }
    EXPECT_FALSE(vyktest::pathExists(pwned));
    EXPECT_FALSE(vyktest::pathExists(pwned + ".png"));

    metaplot::MetaPlot m(na);
    MapPlot map;
    EXPECT_EQ(map.process(m.plot, ("mf:" + server.url("/v.vect")).c_str(), 0), 1);
    EXPECT_EQ(map.process(m.plot, (server.url("/us.out") + ":co=yellow").c_str(), 0), 1);
    EXPECT_EQ(map.process(m.plot, "ftp://127.0.0.1/us.out:co=yellow", 0), 0);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    std::string meta = m.text();
    EXPECT_NE(said.find("only http URLs"), std::string::npos) << said;
    EXPECT_FALSE(metaplot::lines(meta, "LCLR 16711680").empty()); // the red earth vectors
    EXPECT_GT(metaplot::lines(meta, "L ").size(), 50u);           // and the states
    EXPECT_FALSE(metaplot::lines(meta, ("#Map: " + server.url("/us.out") + ":co=yellow").c_str()).empty());
}

// Raw point-data files of a list draw one column at their stations, named the way outlines and
// metafiles are: under "file_path", as plain files or http URLs, never as commands.
TEST(MapPlotList, RawFilesDrawTheirColumn) {
    vyktest::TempDir dir;
    std::string raw = vyktest::readAll(VYK_TEST_DATA_DIR "/fields/tmax_day1.raw");
    vyktest::LoopbackHttp server({{"/t.raw", 200, raw}});
    ASSERT_TRUE(server.ok());
    std::string pwned = dir.file("pwned");
    struct Case {
        std::string entry;
        char const* drawn; // the device texts in file order; KDEN has no value
    } cases[] = {
        {"rf:tmax_day1.raw-TMAX[%.1f]", "5.0|-2.5|21.0|27.5|8.0"},
        {"tmax_day1.raw[%.1f]", "5.0|-2.5|21.0|27.5|8.0"}, // a ".raw" name, its first column
        {"rf:tmax_day1.raw-TMAX[fm=%-5.1f]", "5.0  |-2.5 |21.0 |27.5 |8.0  "},
        {"rf:" + server.url("/t.raw") + "-TMAX[%.1f]", "5.0|-2.5|21.0|27.5|8.0"},
        {"rf:tmax_day1.raw-NOSUCH", ""},
        {"rf:|touch " + pwned + "-TMAX", ""},
        {"rf:ftp://127.0.0.1/t.raw-TMAX", ""},
        {"rf:", ""},
    };
    for (Case const& c : cases) {
        metaplot::resetSettings();
        Vyk::resrc.set("file_path", VYK_TEST_DATA_DIR "/fields");
        record::Recorder rec("ll,38,-97,61,31,1,1");
        MapPlot map;
        map.setMapFiles(c.entry.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        map.draw(rec.get());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        std::string texts;
        for (record::Prim const& p : rec.finish())
            if (p.kind == 'T')
                texts += (texts.empty() ? "" : "|") + p.text;
        EXPECT_EQ(texts, c.drawn) << c.entry;
    }
    // Without any path a list's name is opened as it stands: still as a file name.
    metaplot::resetSettings();
    Vyk::setDatabasePath("");
    {
        record::Recorder rec;
        MapPlot map;
        testing::internal::CaptureStderr();
        map.process(rec.get(), ("rf:|touch " + pwned + "-TMAX").c_str(), 0);
        testing::internal::GetCapturedStderr();
        rec.finish();
    }
    EXPECT_FALSE(vyktest::pathExists(pwned));
    std::vector<std::string> said = drawn("ll,38,-97,61,31,1,1", "", "rf:" VYK_DATA_DIR "/none.raw-TMAX");
    EXPECT_EQ(said, List{"Map-rawfile: " VYK_DATA_DIR "/none.raw"});
    metaplot::resetSettings();
}

// Markers, domain grids (at least so many lines), background fills, images and metafiles named in a list.
TEST(MapPlotList, OtherEntries) {
    vyktest::TempDir dir;
    VYK::Image img;
    img.set(8, 6, 8);
    img.allocData();
    img.allocColors(2);
    img.setColor(1, 1, 1, 0);
    VYK::ImageFile f;
    ASSERT_TRUE(f.write(dir.file("pic.png").c_str(), 5, img));
    char const* na = "ps:90:-105,52,-100,49,41,2,2";
    struct Case {
        char const* entry;
        char const* record;
        size_t count;
    } cases[] = {
        {"mk:40:-105:co=red", "MCLR 16711680", 1},
        {"grid:us:co=red", "LCLR 16711680", 1},
        {"grid:us:co=red", "L 2 ", 40},
        {"grid", "L 2 ", 40},
        {"bg:co=red", "F ", 1},
        {"bg[co=red]", "FCLR 16711680", 1},
        {"bg:", "F ", 0},
        {"im:pic.png", "I", 1},
        {"if:pic.png:red:0.1:0.9", "I", 1},
        {"pic.png", "#Map-image", 1},
        {"mf:front_range.vect", "LCLR", 2},
        {"rf:obs.raw-1", "L ", 0},
        {"lalo:10:20[co=red]", "#Map-lalo: 10.0,20.0", 1},
    };
    for (auto const& c : cases) {
        metaplot::resetSettings();
        metaplot::MetaPlot m(na);
        Vyk::resrc.set("image_path", dir.path().c_str());
        Vyk::resrc.set("file_path", VYK_DATA_DIR "/demo/map");
        MapPlot map;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        map.process(m.plot, c.entry, 0);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        size_t n = metaplot::lines(m.text(), c.record).size();
        if (c.count == 0)
            EXPECT_EQ(n, 0u) << c.entry;
        else
            EXPECT_GE(n, c.count) << c.entry;
    }
    metaplot::resetSettings();
}

} // namespace

namespace {

// Outlines are drawn unless their bounding box lies wholly on one side of the map; "map_in"
// draws them all. The outlines here lie at 40N 100W, whatever their boxes say.
TEST(MapPlotOutlines, BoundingBoxesAndMapIn) {
    vyktest::TempDir dir;
    std::string path = dir.file("boxes.out");
    {
        VYK::MapFile f;
        ASSERT_EQ(f.open(path.c_str(), 1, 1), 1);
        struct Box {
            float minlat, maxlat, minlon, maxlon;
        } boxes[] = {{60, 61, -101, -99},   {39, 41, -101, -99}, {0, 0, 0, 0},
                     {-50, -40, -101, -99}, {39, 41, -40, -30},  {-89, 89, -180, 180}};
        for (Box const& b : boxes) {
            VYK::MapFileHeader h;
            h.num = 3;
            h.minlat = b.minlat;
            h.maxlat = b.maxlat;
            h.minlon = b.minlon;
            h.maxlon = b.maxlon;
            h.attr = 1;
            ASSERT_EQ(f.writeHeader(h), 1);
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(f.writeData(VYK::EarthPoint(40 + i * 0.5f, -100 + i * 0.3f)), 1);
        }
        f.close();
    }
    metaplot::resetSettings();
    Vyk::resrc.set("file_path", dir.path().c_str());
    // Above, inside, no box, below, right of the map, and a box all round the earth (as of
    // Russia), whose corners all fall on the date line and so say nothing about the outline.
    for (auto const& [params, lines] : {std::pair<char const*, size_t>{"", 3}, {"map_in", 6}}) {
        metaplot::MetaPlot m("ps:90:-100,40,-100,17,17,1,1");
        Vyk::resrc.set("file_path", dir.path().c_str());
        MapPlot map(params);
        map.setMapFiles("boxes.out:co=red");
        map.draw(m.plot);
        EXPECT_EQ(metaplot::lines(m.text(), "L 3 ").size(), lines) << params;
    }
    metaplot::resetSettings();
}

} // namespace
