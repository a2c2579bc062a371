#include "plot/MapPlot.h"

#include "MetaPlotSupport.h"
#include "core/Const.h"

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
        {"", 1, 0},         {"default,under", 2, 1}, {"over", 0, 2},         {"default,over", 2, 2},
        {"under,nodefault", 0, 1}, {"nodefault", 1, 0}, {"under,default", 2, 1},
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
    EXPECT_EQ(drawn(at40, "", "[20,50,-130,-60,10],a.out:co=red,[],b.out:co=red"), (List{"Map: b.out:co=red"}));

    struct Case {
        char const* entry;
        bool drawn;
    } scales[] = {
        {"s-20:a.out:co=red", true}, {"s-10:a.out:co=red", false}, {"s+10:a.out:co=red", true},
        {"s+20:a.out:co=red", false}, {">10<20:a.out:co=red", true}, {">10<12:a.out:co=red", false},
        {"<20>10:a.out:co=red", true}, {"<20>18:a.out:co=red", false}, {"s+10:s-20:a.out:co=red", true},
        {"s-x:a.out:co=red", false},
    };
    for (auto const& c : scales)
        EXPECT_EQ(drawn(at40, "", c.entry).size(), c.drawn ? 1u : 0u) << c.entry;
    // An entry that names no usable colour is not drawn.
    EXPECT_TRUE(drawn(at40, "", "a.out:none").empty());
}

// The shipped list: countries everywhere, US states on maps of North America, lat/lon lines
// over the data, finer on smaller maps.
TEST(MapPlotList, ShippedList) {
    char const* na = "ps:90:-105,52,-100,49,41,2,2";
    char const* eu = "ps:90:10,52,12,49,41,1,1";
    char const* globe = "ll,0,0,73,37,5,5";
    EXPECT_EQ(drawn(na, ""), (List{"Map: countries.out", "Map: us_states.out:co=lgray"}));
    EXPECT_EQ(drawn(eu, ""), (List{"Map: countries.out"}));
    EXPECT_EQ(drawn(na, "default,under"), (List{"Map: countries.out", "Map: us_states.out:co=lgray"}));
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
