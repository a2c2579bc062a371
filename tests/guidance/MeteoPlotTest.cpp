#include "guidance/MeteoPlot.h"

#include "../core/TestSupport.h"
#include "../plot/RecordSupport.h"
#include "../surface/ObsFeedTree.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/VarSpec.h"
#include "geo/Domain.h"
#include "guidance/MosUData.h"
#include "guidance/MosUFile.h"
#include "plot/Plot.h"
#include "surface/ObsFeed.h"
#include "surface/SfcData.h"
#include "surface/SfcFile.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::Date;
using VYK::MeteoPlot;
using VYK::SfcData;
using VYK::Vyk;

namespace {

constexpr float FM = static_cast<float>(VYK::Const::MISS);
std::string const GUIDANCE = VYK_TEST_DATA_DIR "/guidance/";

// One hour of KORD as the observation files hold it; FM leaves a value missing.
struct Hour {
    int hour;
    float temp, dewp, speed, vis;
    char cover;
    float base;
};

// A scratch tree of surface files (sfc_cvt under cvt/), the build tree's tables, errors only.
class Meteogram : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        Vyk::setMessageLevel("error");
        std::system(("mkdir -p " + dir.file("cvt")).c_str());
        Vyk::resrc.put("con_path", dir.file("cvt").c_str());
    }
    void TearDown() override {
        Vyk::setMessageLevel("print,error,warn,mess");
        vyktest::InstalledData::TearDown();
    }

    // The file of one hour of 6 January 2020 with KJFK and the KORD record of the hour.
    void writeHour(Hour const& h) {
        char name[64];
        std::snprintf(name, sizeof name, "cvt/200106%02d_sfc.cvt", h.hour);
        VYK::SfcFile f;
        f.setDate(Date(2020, 1, 6, h.hour, VYK::Const::MISS, FM));
        ASSERT_EQ(f.open(dir.file(name).c_str(), 1, "vyk"), 1);
        SfcData other;
        VYK::StrLib::copy(other.id, sizeof other.id, "KJFK");
        other.date = Date(2020, 1, 6, h.hour, 51, 0);
        other.temp = 30;
        f.write(other);
        SfcData obs;
        VYK::StrLib::copy(obs.id, sizeof obs.id, "KORD");
        obs.date = Date(2020, 1, 6, h.hour, 51, 0);
        obs.temp = h.temp;
        obs.dewp = h.dewp;
        obs.windDir = 270;
        obs.windSpeed = h.speed;
        obs.vis = h.vis;
        if (h.cover != ' ') {
            obs.setCldCover(0, h.cover);
            obs.setCldHeight(0, h.base);
        }
        f.write(obs);
        ASSERT_EQ(f.close(), 1);
    }

    // The series of KORD ending at the hour, `hours` back.
    void select(MeteoPlot& m, int last, char const* hours) {
        Vyk::resrc.put("num_hour", hours);
        m.init();
        m.setIdent("KORD");
        Date end(2020, 1, 6, last, 0, 0);
        m.setFilename(end);
    }

    vyktest::TempDir dir;
};

// The lines of one colour, in drawing order.
std::vector<Prim> linesOf(std::vector<Prim> const& prims, int color) {
    std::vector<Prim> out;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.color == color)
            out.push_back(p);
    return out;
}

std::vector<std::string> textsOf(std::vector<Prim> const& prims, int color) {
    std::vector<std::string> out;
    for (Prim const& p : prims)
        if (p.kind == 'T' && p.color == color)
            out.push_back(p.text);
    return out;
}

constexpr int GREEN = 0x00ff00;
constexpr int RED = 0xff0000;
constexpr int WHITE = 0xffffff;

void expectNear(VYK::Point const& want, float x, float y, char const* what) {
    EXPECT_NEAR(x, want.x, 1e-4f) << what;
    EXPECT_NEAR(y, want.y, 1e-4f) << what;
}

} // namespace

// Five hourly files, one of them absent: every sample stands at its hour, the absent one too,
// and only the records of the station are taken, with the station file's elevation.
TEST_F(Meteogram, SurfaceSeriesKeepsTheHourOfAnAbsentFile) {
    for (Hour const& h : {Hour{8, 1, -2, 10, 10, 'S', 2500}, Hour{9, 2, -2, 12, 10, 'B', 1200},
                          Hour{11, 4, -1, 15, 3, 'O', 800}, Hour{12, 5, -1, 14, 2, 'O', 400}})
        writeHour(h);
    MeteoPlot m;
    select(m, 12, "-4");
    std::vector<SfcData> rec(MeteoPlot::MAX_SAMPLES);
    int count = 5;
    testing::internal::CaptureStdout();
    Vyk::setMessageLevel("error,mess");
    ASSERT_EQ(m.getSfcStation("KORD", rec.data(), count), 1);
    Vyk::setMessageLevel("error");
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("MeteoPlot: Unable to open file: " + dir.file("cvt/20010610_sfc.cvt")),
              std::string::npos)
        << said;
    ASSERT_EQ(count, 5);
    float const temps[] = {1, 2, FM, 4, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.getSampleHour(i), 8 + i) << i;
        EXPECT_STREQ(rec[i].id, "KORD") << i;
        EXPECT_EQ(rec[i].temp, temps[i]) << i;
        EXPECT_EQ(rec[i].elev, i == 2 ? FM : 205) << i;
    }
    EXPECT_EQ(m.getStartDate().getSeconds(), Date(2020, 1, 6, 8, 0, 0).getSeconds());
    EXPECT_EQ(m.getEndDate().getSeconds(), Date(2020, 1, 6, 12, 0, 0).getSeconds());

    // In a loop each frame reads the hours up to its own date.
    Date earlier(2020, 1, 6, 11, 0, 0);
    m.setFilename(earlier);
    count = 2;
    m.getSfcStation("KORD", rec.data(), count);
    EXPECT_EQ(m.getSampleHour(0), 10);
    EXPECT_EQ(rec[0].temp, FM);
    EXPECT_EQ(rec[1].temp, 4);

    // A time zone moves the hour labels, not the stored dates.
    m.setParam("tz=EST:-5");
    count = 2;
    m.getSfcStation("KORD", rec.data(), count);
    EXPECT_EQ(m.getSampleHour(1), 6);
    EXPECT_EQ(m.getEndDate().hour, 11);
}

// A selection of more files than the series holds keeps the latest ones; a station that is in
// no file, or no station at all, gives samples of nothing but the identifier.
TEST_F(Meteogram, SurfaceSelectionBounds) {
    writeHour(Hour{12, 5, -1, 14, 2, 'O', 400});
    MeteoPlot m;
    select(m, 12, "-200");
    std::vector<SfcData> rec(MeteoPlot::MAX_SAMPLES);
    int count = 200;
    m.getSfcStation("KORD", rec.data(), count);
    ASSERT_EQ(count, MeteoPlot::MAX_SAMPLES);
    EXPECT_EQ(rec[MeteoPlot::MAX_SAMPLES - 1].temp, 5);
    EXPECT_EQ(m.getEndDate().hour, 12);
    EXPECT_EQ(m.getNumFrames(), 1);

    count = 1;
    select(m, 12, "0");
    m.getSfcStation("", rec.data(), count);
    EXPECT_STREQ(rec[0].id, "");
    EXPECT_EQ(rec[0].temp, FM);
}

// The bulletin file of a date under the guidance convention, also for a model whose grid files
// the model table names.
TEST_F(Meteogram, GuidanceFindsItsBulletinFile) {
    std::system(("mkdir -p " + dir.file("dat")).c_str());
    Vyk::resrc.put("data_path", dir.file("dat").c_str());
    dir.write("dat/14010100_mos.dat", vyktest::readAll(GUIDANCE + "mav_2014010100.txt"));
    Vyk::resrc.put("model", "gfs");
    Vyk::resrc.put("identifier", "KEPH");
    Vyk::resrc.put("variable", "temp[F,plot]");
    MeteoPlot m;
    EXPECT_EQ(m.getType(), MeteoPlot::GUIDANCE);
    Date run(2014, 1, 1, 0, 0, 0);
    m.setFilename(run);
    Recorder r("");
    EXPECT_EQ(m.draw(r.get()), 1);
    EXPECT_STREQ(m.getModelTitle(), "GFS MOS");
    EXPECT_EQ(linesOf(r.finish(), GREEN).size(), 20u);
}

// Guidance columns become surface records at their valid times, in Celsius, miles and feet.
TEST_F(Meteogram, GuidanceColumnsAsSurfaceRecords) {
    MeteoPlot m;
    m.setModel("gfs");
    m.setIdent("keph");
    m.setFilename((GUIDANCE + "mav_2014010100.txt").c_str());
    std::vector<SfcData> rec(MeteoPlot::MAX_SAMPLES);
    int count = 0;
    m.getMosStation("keph", rec.data(), count);
    ASSERT_EQ(count, 21);
    EXPECT_STREQ(m.getModelTitle(), "GFS MOS");
    EXPECT_EQ(m.getStartDate().getSeconds(), Date(2014, 1, 1, 6, 0, 0).getSeconds());
    EXPECT_EQ(m.getEndDate().getSeconds(), Date(2014, 1, 4, 0, 0, 0).getSeconds());
    // As guidelist lists KEPH: 06Z 23/21 F, 340 at 5 kt, FEW; 09Z of the 3rd -RA, 6 miles.
    EXPECT_NEAR(rec[0].temp, (23 - 32) * 5.0f / 9, 1e-4f);
    EXPECT_NEAR(rec[0].dewp, (21 - 32) * 5.0f / 9, 1e-4f);
    EXPECT_EQ(rec[0].windDir, 340);
    EXPECT_EQ(rec[0].windSpeed, 5);
    EXPECT_EQ(rec[0].getCldCover(0), 'F');
    EXPECT_EQ(rec[0].vis, 10);
    EXPECT_EQ(m.getSampleHour(0), 6);
    EXPECT_STREQ(rec[17].weather, "!-RA");
    EXPECT_EQ(rec[17].vis, 6);
    EXPECT_EQ(rec[17].date.getSeconds(), Date(2014, 1, 3, 9, 0, 0).getSeconds());

    // Cut anywhere, the bulletin gives what it holds.
    std::string mav = vyktest::readAll(GUIDANCE + "mav_2014010100.txt");
    for (size_t cut : {mav.size() / 3, mav.size() / 2, mav.size() - 7}) {
        m.setFilename(dir.write("cut.txt", mav.substr(0, cut)).c_str());
        m.getMosStation("KEPH", rec.data(), count);
        EXPECT_LE(count, 21) << cut;
    }
    m.setFilename((GUIDANCE + "mav_2014010100.txt").c_str());
    // Not in the file, or no file: no samples, no crash.
    m.getMosStation("KXXX", rec.data(), count);
    EXPECT_EQ(count, 0);
    m.setFilename(dir.file("none.txt").c_str());
    m.getMosStation("KEPH", rec.data(), count);
    EXPECT_EQ(count, 0);
    Recorder plot("");
    EXPECT_EQ(m.draw(plot.get()), 1);
}

// The FOUS pressure of the same file fills the columns of its hours, and a column between two
// of them takes their mean; a column with its own pressure keeps it.
TEST_F(Meteogram, GuidancePressureFromTheFousOutput) {
    // The MAV of KEPH (columns 6, 9, 12 ... hours) and a NAM FOUS bulletin with EPH at 6 and
    // 12 hours only (the lines of 0 and 18 hours fall outside the MOS columns or are absent).
    auto line = [](char const* first, int ps) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%-5.5s505560  -3 96 %02d2710 54-5 5 3", first, ps);
        std::string s = buf;
        s.resize(36, ' ');
        return s;
    };
    std::string fous =
        "\x01\r\r\n123 \r\r\nFOUS63 KWNO 010000\r\r\nFRH63\r\r\nOUTPUT FROM NAM 00Z JAN 01 14\r\r\n"
        "TTPTTR1R2R3 VVVLI PSDDFF HHT1T3T5\r\r\n";
    fous += line("EPH//", 13) + "\r\r\n" + line("06000", 20) + "\r\r\n" + line("12000", 30) + "\r\r\n";
    fous += "$$\r\r\n\x03";
    std::string path = dir.write("mos.txt", vyktest::readAll(GUIDANCE + "mav_2014010100.txt") + fous);

    VYK::MosUFile f;
    f.setModel("nam");
    ASSERT_EQ(f.open(path.c_str()), 1);
    VYK::MosUData u;
    ASSERT_EQ(f.read(u), 1);
    ASSERT_STREQ(u.getId(), "EPH");
    float p6 = u.getSLPres(1), p12 = u.getSLPres(2);
    ASSERT_NE(p6, FM);
    ASSERT_NE(p12, FM);

    MeteoPlot m;
    m.setModel("gfs");
    m.setIdent("KEPH");
    m.setFilename(path.c_str());
    std::vector<SfcData> rec(MeteoPlot::MAX_SAMPLES);
    int count = 0;
    m.getMosStation("KEPH", rec.data(), count);
    ASSERT_EQ(count, 21);
    EXPECT_FLOAT_EQ(rec[0].slp, p6);
    EXPECT_FLOAT_EQ(rec[1].slp, (p6 + p12) / 2);
    EXPECT_FLOAT_EQ(rec[2].slp, p12);
    EXPECT_EQ(rec[3].slp, FM);
}

// A line panel through the metafile: every segment from sample to sample at its time and
// value, an open gap around a missing hour, the stubs at the ends, value lines every interval.
TEST_F(Meteogram, LinePanelPointsGapsAndScale) {
    // 10, 12, M, 20, 16, M, 11, M: the ends' neighbours are missing on the right only.
    std::vector<SfcData> rec(8);
    float const temps[] = {10, 12, FM, 20, 16, FM, 11, FM};
    for (int i = 0; i < 8; ++i)
        rec[i].temp = temps[i];
    Vyk::resrc.put("variable", "temp[C,plot]");
    Recorder r("");
    MeteoPlot m("co=green");
    m.draw(r.get(), rec.data(), 8);
    // Range 10..20 widened by a tenth: 9..21, interval of about five steps.
    EXPECT_FLOAT_EQ(m.getValueBottom(), 9);
    EXPECT_FLOAT_EQ(m.getValueTop(), 21);
    EXPECT_FLOAT_EQ(m.getValueInterval(), 3);
    EXPECT_FLOAT_EQ(m.getPanelHeight(), 0.15f);
    auto at = [&](float i, float v) { return r.device(VYK::Point(m.getX(i), m.getY(v))); };
    // The panel state must be read before the plot closes.
    VYK::Point s01a = at(0, 10), s01b = at(1, 12), s34a = at(3, 20), s34b = at(4, 16);
    VYK::Point d6a = at(5.7f, 11), d6b = at(6.3f, 11);
    VYK::Point grid12 = at(0, 12), grid12end = at(7, 12);
    std::vector<Prim> prims = r.finish();
    std::vector<Prim> curve = linesOf(prims, GREEN);
    ASSERT_EQ(curve.size(), 3u) << Recorder::shapes(curve);
    expectNear(s01a, curve[0].x[0], curve[0].y[0], "10 at 0");
    expectNear(s01b, curve[0].x[1], curve[0].y[1], "12 at 1");
    expectNear(s34a, curve[1].x[0], curve[1].y[0], "20 at 3");
    expectNear(s34b, curve[1].x[1], curve[1].y[1], "16 at 4");
    // 11 between two gaps keeps a dash of its own.
    expectNear(d6a, curve[2].x[0], curve[2].y[0], "dash from");
    expectNear(d6b, curve[2].x[1], curve[2].y[1], "dash to");
    // Value lines at 9 to 21, labelled but on the box's edges, the element's name to the left.
    std::vector<std::string> labels = textsOf(prims, RED);
    EXPECT_EQ(labels, (std::vector<std::string>{"12", "15", "18"}));
    bool found = false;
    for (Prim const& p : linesOf(prims, RED))
        found = found || (std::fabs(p.y[0] - grid12.y) < 1e-4f && std::fabs(p.x[0] - grid12.x) < 1e-4f &&
                          std::fabs(p.x[1] - grid12end.x) < 1e-4f);
    EXPECT_TRUE(found) << "value line at 12";
    std::vector<std::string> names = textsOf(prims, GREEN);
    EXPECT_EQ(names, (std::vector<std::string>{"temp"}));
}

// The stubs of a series that is present at one end only.
TEST_F(Meteogram, StubsAtTheEnds) {
    struct Case {
        float v0, v1, v2;
        float from, to;
    } const cases[] = {{5, FM, FM, 0, 0.6f}, {FM, FM, 5, 1.6f, 2}};
    Vyk::resrc.put("variable", "temp[C,plot]");
    for (Case const& c : cases) {
        std::vector<SfcData> rec(3);
        rec[0].temp = c.v0;
        rec[1].temp = c.v1;
        rec[2].temp = c.v2;
        Recorder r("");
        MeteoPlot m;
        m.draw(r.get(), rec.data(), 3);
        VYK::Point a = r.device(VYK::Point(m.getX(c.from), m.getY(5))),
                   b = r.device(VYK::Point(m.getX(c.to), m.getY(5)));
        std::vector<Prim> curve = linesOf(r.finish(), GREEN);
        ASSERT_EQ(curve.size(), 1u) << c.from;
        expectNear(a, curve[0].x[0], curve[0].y[0], "stub from");
        expectNear(b, curve[0].x[1], curve[0].y[1], "stub to");
    }
}

// The cloud panel: a fixed logarithmic scale from 100 to 30000 feet whatever the data, the
// layers at their heights by their cover, clear sky as a "C".
TEST_F(Meteogram, CloudPanelOnTheLogScale) {
    std::vector<SfcData> rec(3);
    rec[0].setCldCover(0, 'S');
    rec[0].setCldHeight(0, 1000);
    rec[1].setCldCover(0, 'O');
    rec[1].setCldHeight(0, 300);
    rec[2].setCldCover(0, 'C');
    Vyk::resrc.put("variable", "clds[,cplot,sz=0.3]");
    Recorder r("");
    MeteoPlot m;
    m.draw(r.get(), rec.data(), 3);
    EXPECT_EQ(m.getScale(), MeteoPlot::LOG);
    EXPECT_FLOAT_EQ(m.getPanelHeight(), 0.3f);
    VYK::Rect box = m.getBox();
    // 1000 ft is ln(10)/ln(300) of the way up.
    float y1000 = box.y1 + std::log(10.0f) / std::log(300.0f) * 0.3f;
    EXPECT_NEAR(m.getY(1000), y1000, 1e-5f);
    VYK::Point scattered = r.device(VYK::Point(m.getX(-0.15f), y1000));
    VYK::Point overcast = r.device(VYK::Point(m.getX(1 - 0.4f), m.getY(300)));
    VYK::Point clear = r.device(VYK::Point(m.getX(2), m.getY(2000)));
    std::vector<Prim> prims = r.finish();
    std::vector<Prim> layers = linesOf(prims, GREEN);
    ASSERT_EQ(layers.size(), 2u) << Recorder::shapes(layers);
    expectNear(scattered, layers[0].x[0], layers[0].y[0], "scattered at 1000 ft");
    expectNear(overcast, layers[1].x[0], layers[1].y[0], "overcast at 300 ft");
    std::vector<std::string> labels = textsOf(prims, RED);
    EXPECT_EQ(labels, (std::vector<std::string>{"200", "100", "50", "20", "10", "5", "2", "1"}));
    bool c = false;
    for (Prim const& p : prims)
        c = c || (p.kind == 'T' && p.text == "C" && std::fabs(p.x[0] - clear.x) < 1e-4f &&
                  std::fabs(p.y[0] - clear.y) < 1e-4f);
    EXPECT_TRUE(c);
}

// Value rows: one datum a sample at its time, in the middle of the row, green unless the
// format names a colour; a missing value writes an empty text.
TEST_F(Meteogram, ValueRowsAndTimeLabels) {
    std::vector<SfcData> rec(4);
    float const vis[] = {10, 2.5f, FM, 0.5f};
    for (int i = 0; i < 4; ++i)
        rec[i].vis = vis[i];
    Vyk::resrc.put("variable", "temp[C,plot],vis[mi,text],fr[,text,co=cyan]");
    Recorder r("");
    MeteoPlot m;
    m.draw(r.get(), rec.data(), 4);
    std::vector<Prim> prims = r.finish();
    std::vector<std::string> values = textsOf(prims, GREEN);
    // The curve panel's name, the visibility row, its name, then the flight-rule row's name.
    EXPECT_EQ(values, (std::vector<std::string>{"temp", "10", "2.5", "", "5", "vis", "fr"}));
    // Flight rules without ceiling: by the visibility; missing visibility gives nothing.
    EXPECT_EQ(textsOf(prims, 0x00ffff), (std::vector<std::string>{"VFR", "IFR", "", "LIFR"}));
    // Below the last row, the hour of each sample (none was gathered: 00) in the label colour.
    EXPECT_EQ(textsOf(prims, WHITE), (std::vector<std::string>{"00", "00", "00", "00"}));
}

// The layout words: panel heights from "sz", the data, grid and label colours from "co",
// "cog" and "col", and the ranges that span nothing.
TEST_F(Meteogram, LayoutWordsAndDegenerateRanges) {
    MeteoPlot m("co=yellow,cog=blue,col=magenta");
    struct Case {
        char const* format;
        int row;
        float height;
    } const cases[] = {{"plot", 0, 0.15f},           {"text", 1, 0.02f},       {"plot,sz=0.3", 0, 0.3f},
                       {"sz=0.1,sz=0.25", 1, 0.25f}, {"plot,sz=-2", 0, 0.15f}, {"sz=abc", 1, 0.02f}};
    for (Case const& c : cases) {
        VYK::VarSpec spec;
        spec.setFormat(c.format);
        m.setPlotSize(spec, c.row);
        EXPECT_FLOAT_EQ(m.getPanelHeight(), c.height) << c.format;
    }
    std::vector<SfcData> rec(3);
    for (SfcData& s : rec)
        s.temp = 7;
    Vyk::resrc.put("variable", "temp[C,plot]");
    Recorder r("");
    m.draw(r.get(), rec.data(), 3);
    EXPECT_FLOAT_EQ(m.getValueBottom(), 4);
    EXPECT_FLOAT_EQ(m.getValueTop(), 10);
    std::vector<Prim> prims = r.finish();
    EXPECT_EQ(linesOf(prims, 0xffff00).size(), 2u);
    EXPECT_FALSE(linesOf(prims, 0x0000ff).empty());
    EXPECT_FALSE(linesOf(prims, 0xff00ff).empty());

    // All missing: the box and the name, no invented scale, no curve.
    for (SfcData& s : rec)
        s.temp = FM;
    Recorder empty("");
    m.draw(empty.get(), rec.data(), 3);
    prims = empty.finish();
    EXPECT_TRUE(linesOf(prims, 0xffff00).empty());
    EXPECT_TRUE(textsOf(prims, 0x0000ff).empty());
    // One sample and none at all draw without dividing by zero.
    Recorder one("");
    rec[0].temp = 3;
    EXPECT_EQ(m.draw(one.get(), rec.data(), 1), 1);
    EXPECT_EQ(m.draw(one.get(), rec.data(), 0), 1);
    one.finish();
}

// Garbled and truncated surface files in the series give what they hold, never a crash.
TEST_F(Meteogram, GarbledSurfaceFiles) {
    writeHour(Hour{11, 4, -1, 15, 3, 'O', 800});
    std::string good = vyktest::readAll(dir.file("cvt/20010611_sfc.cvt"));
    dir.write("cvt/20010612_sfc.cvt", good.substr(0, good.size() / 2));
    dir.write("cvt/20010610_sfc.cvt", std::string("VYKSFC\n\x01\xff garbage ###\n", 22));
    MeteoPlot m;
    select(m, 12, "-2");
    Vyk::resrc.put("variable", "metsfc");
    Recorder r("");
    EXPECT_EQ(m.draw(r.get()), 1);
    r.finish();
}

// The bundled METAR hour decoded as obsfeed decodes it: the last sample of the 24 hours is the
// report obslist lists for KORD (4.4 / -0.6 C, 260 at 17 gusting 30 kt, 1013.0 mb, 10 miles).
class MeteogramOfDecodedHours : public vyktest::ObsFeedTree {};

TEST_F(MeteogramOfDecodedHours, LastHourAsObslistListsIt) {
    bulletin(vyktest::readAll(VYK_DATA_DIR "/demo/surface/20010600_sfc.dat"), "20010600_sfc.dat");
    VYK::ObsFeed feed;
    ASSERT_EQ(feed.decode(), 1);
    Vyk::resrc.put("filename", "");
    MeteoPlot m;
    m.setIdent("KORD");
    m.setFilename(dir.file("cvt/20010600_sfc.cvt").c_str());
    std::vector<SfcData> rec(MeteoPlot::MAX_SAMPLES);
    int count = 25;
    m.getSfcStation("KORD", rec.data(), count);
    ASSERT_EQ(count, 25);
    SfcData const& last = rec[24];
    EXPECT_NEAR(last.temp, 4.4f, 0.05f);
    EXPECT_NEAR(last.dewp, -0.6f, 0.05f);
    EXPECT_EQ(last.windDir, 260);
    EXPECT_EQ(last.windSpeed, 17);
    EXPECT_EQ(last.windGust, 30);
    EXPECT_NEAR(last.slp, 1013.0f, 0.05f);
    EXPECT_EQ(last.vis, 10);
    EXPECT_EQ(rec[0].temp, FM);
    EXPECT_EQ(m.getSampleHour(0), 0);
    EXPECT_EQ(m.getStartDate().getSeconds(), Date(2020, 1, 5, 0, 0, 0).getSeconds());
}
