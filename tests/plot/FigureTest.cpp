#include "plot/Figure.h"

#include "MetaPlotSupport.h"
#include "core/Const.h"
#include "core/ParamWords.h"
#include "plot/CityPlot.h"
#include "plot/Drawing.h"
#include "plot/MapPlot.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Date;
using VYK::Figure;
using VYK::Vyk;

namespace {

// A drawing that writes down what the figure asks of it. Its data come every `step` seconds
// (the newest at or before the asked date is selected); dates in `missing` have none.
struct Recorder : VYK::Drawing {
    std::string name;
    std::vector<std::string>* log;
    int loop = 1, sync = 0, frames = 1, offset = 3600, step = 3600;
    Date newest;
    std::set<int64_t> missing;
    Date selected;
    std::string fcst;

    Recorder(char const* n, std::vector<std::string>& l) : name(n), log(&l) {}
    static std::string hhmm(Date const& d) {
        char buf[8];
        VYK::DateVal v = d.get();
        std::snprintf(buf, sizeof buf, "%02d", v.hour);
        return buf;
    }
    int init() override { return 1; }
    int getSync() override { return sync; }
    int getLoopType() override { return loop; }
    int getNumFrames() override { return frames; }
    int getDateOffset() override { return offset; }
    int getInitDate(Date& d) override { return d = newest, 1; }
    int setFilename() override { return log->push_back(name + " select"), 1; }
    int setFilename(char const* spec) override { return log->push_back(name + " select " + spec), 1; }
    int setFilename(Date& d, char const*) override {
        int64_t s = d.getSeconds() / step * step;
        selected = Date(s);
        return missing.count(d.getSeconds()) ? 0 : 1;
    }
    int getDate(Date& d) override { return d = selected, 1; }
    int setForeTime(char const* item) override { return fcst = item, 1; }
    int draw(VYK::Plot&) override {
        log->push_back(name + " " + (loop == 2 || !fcst.empty() ? "f" + fcst : hhmm(selected)));
        return 1;
    }
};

Date at(int hour) { return Date(2024, 3, 5, hour, 0, 0); }

class FigureLoop : public testing::Test {
protected:
    vyktest::TempDir dir;
    std::vector<std::string> log;
    void SetUp() override {
        metaplot::resetSettings();
        Vyk::resrc.set("device", metaplot::metaDevice(dir).c_str());
    }
    void TearDown() override { metaplot::resetSettings(); }
};

TEST(FigureSetup, ParameterItems) {
    metaplot::resetSettings();
    struct Case {
        char const* params;
        int refresh, frames, border, increment;
        char const* fileSpec;
    } cases[] = {
        {"ref", 1, -1, 1, -1, ""},
        {"ref=0", 0, -1, 1, -1, ""},
        {"ref=900,norefresh", 0, -1, 1, -1, ""},
        {"nf=12,nobord", 0, 12, 0, -1, ""},
        {"nf=x", 0, Const::MISS, 1, -1, ""},
        {"linc=30", 0, -1, 1, 1800, ""},
        {"fi=sfc,nh=6,bogus", 0, -1, 1, -1, "sfc"},
    };
    for (auto const& c : cases) {
        Figure f;
        f.setParam(c.params);
        EXPECT_EQ(f.refresh, c.refresh) << c.params;
        EXPECT_EQ(f.numFrames, c.frames) << c.params;
        EXPECT_EQ(f.border, c.border) << c.params;
        EXPECT_EQ(f.increment, c.increment) << c.params;
        EXPECT_STREQ(f.fileSpec.get(), c.fileSpec) << c.params;
    }
}

// The setting "parameter" is one text for the figure, its plot and its drawings: each takes
// its own items, and only an item none of them knows is left over to be warned of.
TEST(FigureSetup, SharedParameterTextIsReadByEveryReader) {
    metaplot::resetSettings();
    Figure f;
    VYK::MapPlot map;
    VYK::CityPlot city;
    VYK::ParamWords words("fi=sfc,nobord,full,fc,lalo=10,wmo,mark=circle,bogus,ref");
    EXPECT_EQ(f.readParam(words), 1);
    EXPECT_EQ(f.plot.readParam(words), 1);
    EXPECT_EQ(map.readParam(words), 1);
    EXPECT_EQ(city.readParam(words), 1);
    for (int i = 0; i < words.getNum(); ++i)
        EXPECT_EQ(words.isTaken(i), std::strcmp(words.getItem(i), "bogus") != 0) << words.getItem(i);
    EXPECT_EQ(words.warnUnknown(), 1);
    EXPECT_STREQ(f.fileSpec.get(), "sfc");
    EXPECT_EQ(f.border, 0);
    EXPECT_EQ(f.refresh, 1);
    EXPECT_EQ(f.plot.getFull(), 1);
    EXPECT_EQ(map.fillCont, 1);
    EXPECT_EQ(map.latSpacing, 10.0f);
    EXPECT_EQ(map.lonSpacing, 10.0f);
    EXPECT_EQ(city.getLabel(), VYK::CityPlot::WMO);
    EXPECT_NE(city.getMarker(), 0);
}

// A map's or a contour's words in the shared text are theirs alone: "fill=" names no file for
// the figure, "coll=" and "coln=" colour no label of the plot.
TEST(FigureSetup, WordsThatOnlyBeginAlikeAreNotTaken) {
    metaplot::resetSettings();
    Figure f;
    VYK::ParamWords words("fill=3,coll=blue,coln=red");
    f.readParam(words);
    f.plot.readParam(words);
    for (int i = 0; i < words.getNum(); ++i)
        EXPECT_FALSE(words.isTaken(i)) << words.getItem(i);
    EXPECT_EQ(f.fileSpec.length(), 0);
}

TEST(FigureSetup, ForecastRanges) {
    metaplot::resetSettings();
    struct Case {
        char const* text;
        int result;
        char const* list;
    } cases[] = {
        {"0-12/6", 1, "0,6,12"},    {"0-10/4", 1, "0,4,8"},     {"12-0/6", 1, ""},
        {"-12-0/6", 1, "-12,-6,0"}, {"0,3,9", 1, "0,3,9"},      {"0-12/0", 0, "previous"},
        {"0-12/-6", 0, "previous"}, {"12-0/-6", 0, "previous"},
    };
    for (auto const& c : cases) {
        Figure f;
        f.foreTimes.set(c.result ? "" : "previous");
        EXPECT_EQ(f.setForeTime(c.text), c.result) << c.text;
        EXPECT_STREQ(f.foreTimes.get(), c.list) << c.text;
    }
    // The setting goes through the same expansion, and a refused range gives no loop.
    Vyk::resrc.set("time", "0-12/0");
    Figure refused;
    EXPECT_STREQ(refused.foreTimes.get(), "");
    Vyk::resrc.set("time", "0-12/6");
    Figure fromSetting;
    EXPECT_STREQ(fromSetting.foreTimes.get(), "0,6,12");
    metaplot::resetSettings();
}

TEST(FigureSetup, NegativeIncrementCountsBack) {
    metaplot::resetSettings();
    Figure f;
    Date d = at(12);
    f.setDate(d, -3600, 3);
    EXPECT_EQ(f.increment, 3600);
    EXPECT_EQ(f.startDate.getSeconds(), at(9).getSeconds());
    EXPECT_EQ(f.state, 0);
}

TEST_F(FigureLoop, CurrentSettingPlacesTheLastFrame) {
    struct Case {
        char const* current;
        int64_t back; // seconds before now; -1 absolute
    } cases[] = {{"6", 6 * 3600},
                 {"1d6:30", 86400 + 6 * 3600 + 1800},
                 {"2:15", 2 * 3600 + 900},
                 {"#20240305_1200", -1},
                 {"20240305_1200", -1}};
    for (auto const& c : cases) {
        Vyk::resrc.set("current", c.current);
        Figure f;
        f.open();
        int64_t now = Date::getCurrentSeconds();
        f.endPlot();
        int64_t want = c.back < 0 ? at(12).getSeconds() : now - c.back;
        EXPECT_NEAR(static_cast<double>(f.startDate.getSeconds()), static_cast<double>(want), 5) << c.current;
    }
    // "la" leaves the date to the drawings: the newest data of the leading one.
    Vyk::resrc.set("current", "la");
    Figure f;
    f.open();
    Recorder r("a", log);
    r.newest = at(7);
    f.addDrawing(r);
    f.endPlot();
    EXPECT_EQ(f.startDate.getSeconds(), at(7).getSeconds());
}

TEST_F(FigureLoop, TimeLoopEndsOnTheStartDateAndSkipsRepeats) {
    Figure f;
    f.open();
    Recorder r("a", log);
    Date d = at(12);
    f.setDate(d, 3600, 4);
    f.addDrawing(r);
    f.endPlot();
    EXPECT_EQ(log, (std::vector<std::string>{"a 09", "a 10", "a 11", "a 12"}));
    EXPECT_EQ(f.state, 1);

    // Data only every two hours: the 11:00 frame would repeat the 10:00 data.
    log.clear();
    Figure g;
    g.open();
    Recorder two("b", log);
    two.step = 7200;
    g.setDate(d, 3600, 4);
    g.addDrawing(two);
    g.endPlot();
    EXPECT_EQ(log, (std::vector<std::string>{"b 08", "b 10", "b 12"}));
}

TEST_F(FigureLoop, LoopSetUpComesFromTheSyncDrawing) {
    Figure f;
    f.open();
    Recorder map("map", log), lead("lead", log), other("other", log);
    map.loop = 0;
    lead.sync = 1;
    lead.frames = 3;
    lead.offset = 1800;
    lead.newest = at(12);
    lead.step = 1800;
    other.frames = 9;
    other.missing.insert(at(11).getSeconds() + 1800);
    lead.missing.insert(at(11).getSeconds());
    f.addPanel("2x1+0+0");
    f.addDrawing(map);
    f.addDrawing(other);
    f.addDrawing(lead);
    f.setParam("fi=sfc");
    f.endPlot();
    EXPECT_EQ(f.numFrames, 3);
    EXPECT_EQ(f.increment, 1800);
    EXPECT_EQ(f.loopDrawings, 2);
    EXPECT_EQ(f.plot.labelDate.getSeconds(), at(12).getSeconds());
    // The leader was told the file specification; frames are 11:00, 11:30 and 12:00, and the
    // 11:00 frame, which the leader has no data for, is skipped. The other drawing has no data
    // at 11:30 but is still asked to draw there.
    EXPECT_EQ(log, (std::vector<std::string>{"lead select sfc", "map 11", "other 11", "lead 11", "map 12",
                                             "other 12", "lead 12"}));
}

TEST_F(FigureLoop, StaticOverlaysDrawOneFrame) {
    Figure f;
    f.open();
    Recorder a("a", log), b("b", log);
    a.loop = b.loop = 0;
    a.frames = b.frames = 5;
    f.addDrawing(a);
    f.addDrawing(b);
    f.endPlot();
    EXPECT_EQ(f.numFrames, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FigureLoop, ForecastLoopHandsOutTheItems) {
    Vyk::resrc.set("time", "0-12/6");
    Figure f;
    f.open();
    Recorder a("a", log);
    a.loop = 2;
    f.addDrawing(a);
    f.endPlot();
    EXPECT_EQ(f.loopType, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a select", "a f0", "a f6", "a f12"}));
}

TEST_F(FigureLoop, RedrawAndRefreshEvents) {
    Figure f;
    f.open();
    Recorder a("a", log);
    Date d = at(12);
    f.setDate(d, 3600, 2);
    f.addDrawing(a);
    f.endPlot();
    ASSERT_EQ(log.size(), 2u);
    f.callback("KeyPress", "r-Alt", nullptr);
    EXPECT_EQ(f.redrawCount, 1);
    EXPECT_EQ(log.size(), 4u);
    f.callback("Redraw", "640:480", nullptr);
    EXPECT_EQ(f.redrawCount, 2);
    // A refresh check is made only once its period has passed; the new frame is drawn for now.
    f.refresh = 600;
    f.lastRefresh = Date::getCurrentSeconds();
    f.callback("Idle", "", nullptr);
    EXPECT_EQ(log.size(), 6u);
    f.lastRefresh -= 600;
    f.callback("Idle", "", nullptr);
    ASSERT_EQ(log.size(), 7u);
    EXPECT_NEAR(static_cast<double>(f.startDate.getSeconds()), static_cast<double>(Date::getCurrentSeconds()),
                5);
}

} // namespace

namespace {

// Zoom, pan and unzoom keys change the domain of the first panel and redraw; unzoom goes back
// to the figure's own domain.
TEST_F(FigureLoop, ZoomPanAndUnzoomKeys) {
    Vyk::resrc.set("device", (metaplot::metaDevice(dir) + ",sz=480x400").c_str());
    Figure f;
    f.open();
    VYK::Domain d("ll,0,0,73,37,5,5");
    f.startPlot(d);
    Recorder a("a", log);
    a.loop = 0;
    f.addDrawing(a);
    f.endPlot();
    auto panel = [&] {
        VYK::Domain p;
        f.plot.getPanelDomain(0, p);
        return p;
    };
    f.callback("KeyPress", "z-Alt:240:200", nullptr);
    EXPECT_FLOAT_EQ(panel().dx, 2.5f);
    f.callback("KeyPress", "Z-Alt-Shft:240:200", nullptr);
    EXPECT_FLOAT_EQ(panel().dx, 5.0f);
    f.callback("KeyPress", "z-Alt:240:200", nullptr);
    f.callback("KeyPress", "p-Alt:300:200", nullptr);
    EXPECT_FLOAT_EQ(panel().dx, 2.5f);
    EXPECT_GT(panel().clon, 10.0f);
    f.callback("KeyPress", "u-Alt", nullptr);
    EXPECT_FLOAT_EQ(panel().dx, 5.0f);
    EXPECT_FLOAT_EQ(panel().clon, 0.0f);
    EXPECT_EQ(f.redrawCount, 5);
    EXPECT_EQ(log.size(), 6u);
    // A key without its position changes nothing.
    f.callback("KeyPress", "z-Alt", nullptr);
    EXPECT_EQ(f.redrawCount, 5);
}

} // namespace
