#include "upperair/XSectionPlot.h"

#include "../plot/RecordSupport.h"
#include "../plot/TextBoxes.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/Rect.h"
#include "graphics/Graph.h"
#include "plot/Plot.h"
#include "upperair/ProfPlot.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaSection.h"
#include "upperair/UpaXSectCont.h"
#include "upperair/UpaXSectPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::Vyk;
using VYK::XSectionPlot;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// Two stations on the 100 W meridian 300 km apart (111.195 km a degree); a third, CCC, 500 km
// further north, is only in the test's station file.
struct Station {
    char const* id;
    float lat;
};
Station const A = {"AAA", 40.0f}, B = {"BBB", 42.698f};

// A stable sounding of mandatory levels from a 1010 mb surface: temperature falling 6.5 C a
// kilometre, so potential temperature rises with height; winds up to 300 mb only.
VYK::UpaRawinData sounding(Station const& s, float warmer) {
    VYK::UpaRawinData r;
    r.setId(s.id, "99999", s.lat, -100.0f);
    struct Row {
        float pres, hght, temp;
    } const rows[] = {{1010, 100, 25},      {1000, 190, 24.4f},   {850, 1500, 15.9f},  {700, 3100, 5.5f},
                      {500, 5800, -12.0f},  {400, 7500, -23.0f},  {300, 9600, -36.6f}, {250, 10900, -45.0f},
                      {200, 12400, -54.8f}, {150, 14200, -56.0f}, {100, 16600, -56.0f}};
    for (Row const& row : rows) {
        bool wind = row.pres >= 300;
        VYK::UpaLevel l(row.pres, row.hght, row.temp + warmer, row.temp + warmer - 5.0f, wind ? 270.0f : MISS,
                        wind ? 20.0f + row.hght / 500.0f : MISS);
        if (row.pres == 1010)
            l.kind = VYK::UpaLevel::SURFACE;
        int i = r.addMan(l);
        if (row.pres == 1010)
            r.setSfc(i);
    }
    return r;
}

class Section : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        Vyk::setMessageLevel("error");
        Vyk::resrc.put("con_path", dir.path().c_str());
        // C has no report; the station file places it.
        dir.write("test.cty", "CEE XX US CCC 1 47.195 -100.000 500 99999 0\n");
        Vyk::resrc.put("city_file", dir.file("test.cty").c_str());
    }
    void TearDown() override {
        Vyk::setMessageLevel("print,error,warn,mess");
        vyktest::InstalledData::TearDown();
    }
    // An upper-air file of the convention at a date with the given reports.
    std::string file(int day, int hour, std::vector<VYK::UpaRawinData> reports) {
        char name[40];
        std::snprintf(name, sizeof name, "2207%02d%02d_upa.cvt", day, hour);
        std::string path = dir.file(name);
        VYK::UpaFile f;
        VYK::Date d(2022, 7, day, hour, 0, 0);
        f.setDate(d);
        EXPECT_EQ(f.open(path.c_str(), 1, VYK::UpaFile::VYK), 1);
        for (auto& r : reports)
            EXPECT_EQ(f.write(r), 1);
        EXPECT_EQ(f.close(), 1);
        return path;
    }
    std::string spatialFile() { return file(13, 0, {sounding(A, 0), sounding(B, 2)}); }

    // The section's panel: the page rectangle of crossview, window equal to viewport.
    static VYK::Rect panel(Recorder& rec) {
        VYK::Rect r(0.06f, 0.05f, 0.95f, 0.95f);
        rec.get().setPanel(r, 1.25f);
        return rec.get().getGraph().getViewport();
    }
    template <class Layer>
    std::vector<Prim> drawn(Layer& layer, char const* path, VYK::Rect* frame = nullptr) {
        Recorder rec;
        VYK::Rect r = panel(rec);
        if (frame)
            *frame = r;
        layer.setFilename(path);
        testing::internal::CaptureStdout();
        layer.draw(rec.get());
        testing::internal::GetCapturedStdout();
        VYK::Point lo = rec.device(VYK::Point(r.x1, r.y1)), hi = rec.device(VYK::Point(r.x2, r.y2));
        // The device's y may run downwards: the corners are kept as they map, not ordered.
        dev.x1 = lo.x;
        dev.y1 = lo.y;
        dev.x2 = hi.x;
        dev.y2 = hi.y;
        frameRect = r;
        return rec.finish();
    }
    // Device x of a page x of the last drawing's frame.
    float devX(float x) const {
        return dev.x1 + (x - frameRect.x1) / (frameRect.x2 - frameRect.x1) * (dev.x2 - dev.x1);
    }
    float devY(float y) const {
        return dev.y1 + (y - frameRect.y1) / (frameRect.y2 - frameRect.y1) * (dev.y2 - dev.y1);
    }

    VYK::Rect dev, frameRect;
    vyktest::TempDir dir;
};

std::vector<Prim> texts(std::vector<Prim> const& prims, std::set<std::string> const& wanted) {
    std::vector<Prim> out;
    for (Prim const& p : prims)
        if (p.kind == 'T' && wanted.count(p.text))
            out.push_back(p);
    return out;
}

// Vertical lines across the whole frame: the column lines.
std::vector<float> columnLines(std::vector<Prim> const& prims, VYK::Rect const& dev) {
    std::vector<float> xs;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.x.size() == 2 && std::fabs(p.x[0] - p.x[1]) < 0.01f &&
            std::fabs(std::fabs(p.y[1] - p.y[0]) - std::fabs(dev.y2 - dev.y1)) < 1e-3f &&
            std::fabs(p.x[0] - dev.x1) > 1e-3f && std::fabs(p.x[0] - dev.x2) > 1e-3f)
            xs.push_back(p.x[0]);
    return xs;
}

TEST(XSectionFrame, AxesInLogPressureAndDistance) {
    XSectionPlot f;
    f.rect = VYK::Rect(0.1f, 0.2f, 0.9f, 0.8f);
    f.setVertAxis(100, 1050, 50);
    f.setHorAxis(-80, 880);
    struct {
        float pres, y;
    } const ys[] = {{1050, 0.2f},
                    {100, 0.8f},
                    {std::sqrt(100.0f * 1050.0f), 0.5f},
                    {0, 0.2f + 0.6f * std::log(1050.0f) / (std::log(1050.0f) - std::log(100.0f))}};
    for (auto const& c : ys)
        EXPECT_NEAR(f.getY(c.pres), c.y, 1e-4f) << c.pres;
    EXPECT_FLOAT_EQ(f.getX(-80.0f), 0.1f);
    EXPECT_FLOAT_EQ(f.getX(880.0f), 0.9f);
    EXPECT_GT(f.getX(1000.0f), 0.9f) << "a distance beyond the range lies outside the frame";
    EXPECT_EQ(f.setHorDist(49, 300), 1);
    EXPECT_FLOAT_EQ(f.getX(49), f.getX(300.0f));
    EXPECT_EQ(f.setHorDist(50, 1), 0);
    EXPECT_EQ(f.setHorDist(-1, 1), 0);
    // An empty range divides by nothing: its middle.
    f.setHorAxis(5, 5);
    EXPECT_FLOAT_EQ(f.getX(5.0f), 0.5f);
}

// Stations a few kilometres apart along a section: their labels never run together
// ("MM225MM256"): one that would touch another goes a line lower or is left out.
TEST_F(Section, ColumnLabelsNeverTouch) {
    Recorder rec;
    VYK::Rect r(0.06f, 0.05f, 0.95f, 0.95f);
    rec.get().setPanel(r, 1.25f);
    XSectionPlot f;
    rec.get().getGraph().getViewport(f.rect);
    f.setVertAxis(100, 1050, 50);
    f.setHorAxis(0, 1000);
    VYK::Strings labels;
    char const* const ids[] = {"MM225", "MM256", "MM405", "MM458", "MMZH", "MMAN", "MMMX"};
    float const km[] = {0, 8, 16, 24, 500, 505, 1000};
    for (int i = 0; i < 7; ++i) {
        labels.add(ids[i]);
        f.setHorDist(i, km[i]);
    }
    f.setLabels(labels);
    ASSERT_EQ(f.draw(rec.get()), 1);
    VYK::Graph& g = rec.get().getGraph();
    g.activateTran(0);
    float h = std::fabs(g.plotY(0.015f) - g.plotY(0)), up = g.plotY(1) > g.plotY(0) ? 1.0f : -1.0f;
    float bottom = g.plotY(f.rect.y1);
    std::vector<Prim> below;
    for (Prim const& p : rec.finish())
        if (p.kind == 'T' && (p.y[0] - bottom) * up < 0 && p.text != "mb")
            below.push_back(p);
    std::set<std::string> written;
    for (Prim const& p : below)
        written.insert(p.text);
    EXPECT_EQ(record::overprinted(below, h, up), std::vector<std::string>());
    for (char const* id : {"MM225", "MM256", "MMZH", "MMAN", "MMMX"})
        EXPECT_TRUE(written.count(id)) << id << " has room on its own line";
    EXPECT_LT(below.size(), 7u) << "the four stations within 24 km cannot all be named";
}

TEST_F(Section, FramePressureLinesLabelsAndOutline) {
    struct Case {
        float bottom, step;
        std::vector<std::string> labels;
        int lines;
    } const cases[] = {
        {1050, 50, {"1050", "950", "850", "750", "650", "550", "450", "350", "250", "150"}, 20},
        {1000, 100, {"1000", "900", "800", "700", "600", "500", "400", "300", "200", "100"}, 10},
    };
    for (Case const& c : cases) {
        Recorder rec;
        VYK::Rect r(0.06f, 0.05f, 0.95f, 0.95f);
        rec.get().setPanel(r, 1.25f);
        XSectionPlot f;
        rec.get().getGraph().getViewport(f.rect);
        f.setVertAxis(100, c.bottom, c.step);
        f.setHorAxis(0, 10);
        int before = rec.get().getGraph().getTran();
        EXPECT_EQ(f.draw(rec.get()), 1);
        EXPECT_EQ(rec.get().getGraph().getTran(), before) << "the owner's transform is current again";
        std::vector<Prim> prims = rec.finish();
        std::vector<std::string> got;
        int horizontal = 0, vertical = 0, mb = 0, rects = 0;
        for (Prim const& p : prims) {
            if (p.kind == 'T' && p.text == "mb")
                ++mb;
            else if (p.kind == 'T')
                got.push_back(p.text);
            else if (p.kind == 'L' && p.x.size() == 2)
                (std::fabs(p.y[0] - p.y[1]) < 0.01f ? horizontal : vertical)++;
            else if (p.kind == 'L' && p.x.size() == 5)
                ++rects;
        }
        EXPECT_EQ(got, c.labels) << c.bottom;
        EXPECT_EQ(horizontal, c.lines) << c.bottom;
        EXPECT_EQ(vertical, 0) << "no labels, no column lines";
        EXPECT_EQ(mb, 1);
        EXPECT_EQ(rects, 1) << "the outline";
    }
}

TEST_F(Section, SpatialColumnsAtTheirGreatCircleDistances) {
    std::string path = spatialFile();
    Vyk::resrc.put("identifier", "aaa,BBB,Ccc");
    Vyk::resrc.put("variable", "temp");
    VYK::UpaXSectPlot plot;
    VYK::Rect r;
    std::vector<Prim> prims = drawn(plot, path.c_str(), &r);
    EXPECT_EQ(plot.getSectionType(), 0);
    EXPECT_EQ(plot.getFailures(), 0) << "C is placed by the station file";
    // 0, 300 and 800 km: the axis runs from -80 to 880.
    std::vector<float> xs = columnLines(prims, dev);
    ASSERT_EQ(xs.size(), 3u);
    float const dist[] = {0, 300, 800};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(xs[i], devX(r.x1 + (dist[i] + 80) / 960 * (r.x2 - r.x1)), 2e-3f) << i;
    // The column labels are the identifiers as given, under their lines.
    std::vector<Prim> labels = texts(prims, {"aaa", "BBB", "Ccc"});
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2].text, "Ccc");
    // Values every 50 mb: A has -12.1 at 500 mb, B (2 C warmer) -10.1; C has no data.
    std::vector<Prim> at500;
    for (Prim const& p : prims)
        if (p.kind == 'T' && (p.text == "-12.1" || p.text == "-10.1"))
            at500.push_back(p);
    ASSERT_EQ(at500.size(), 2u);
    EXPECT_NEAR(at500[0].x[0], xs[0], 2e-3f);
    EXPECT_NEAR(at500[1].x[0], xs[1], 2e-3f);
    // The ground line joins A and B only (C has no surface).
    int ground = 0;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.color == 0x00ffff) {
            ++ground;
            EXPECT_NEAR(p.x[0], xs[0], 1e-3f);
            EXPECT_NEAR(p.x[1], xs[1], 1e-3f);
        }
    EXPECT_EQ(ground, 1);
}

TEST_F(Section, RefusedAndFaultySections) {
    std::string path = spatialFile();
    std::string junk = dir.write("junk.cvt", "TTAA 63001 72493 99012=\n");
    std::string none = dir.file("none.cvt");
    struct Case {
        char const* ids;
        char const* file;
        int failures; // reported problems
        size_t columns;
    } const cases[] = {
        {"", path.c_str(), 1, 0},            // no identifier
        {"AAA,AAA", path.c_str(), 1, 0},     // all at one place
        {"AAA,ZZZ", path.c_str(), 2, 0},     // unknown, and so all at one place
        {"AAA,ZZZ,BBB", path.c_str(), 1, 3}, // unknown station among known ones
        {"AAA,BBB", junk.c_str(), 4, 0},     // a file that is not an upper-air file
        {"AAA,BBB", none.c_str(), 4, 0},     // no file at all
    };
    Vyk::resrc.put("variable", "tempv");
    for (Case const& c : cases) {
        Vyk::resrc.put("identifier", c.ids);
        VYK::UpaXSectPlot plot;
        std::vector<Prim> prims = drawn(plot, c.file);
        EXPECT_EQ(plot.getFailures(), c.failures) << c.ids << " " << c.file;
        EXPECT_EQ(columnLines(prims, dev).size(), c.columns) << c.ids << " " << c.file;
    }
    // More than 50 columns: the first 50 are drawn.
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += i % 2 ? ",BBB" : (i ? ",AAA" : "AAA");
    Vyk::resrc.put("identifier", many.c_str());
    VYK::ProfPlot prof;
    std::vector<Prim> prims = drawn(prof, path.c_str());
    EXPECT_EQ(prof.getFailures(), 0);
    EXPECT_EQ(columnLines(prims, dev).size(), 50u);
}

// A real file cut anywhere, or with a garbled group, still gives a section of what it holds.
TEST_F(Section, TruncatedAndGarbledFilesDrawWhatTheyHold) {
    std::string whole = vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt");
    ASSERT_GT(whole.size(), 1000u);
    Vyk::resrc.put("identifier", "UIL,TFX,UNR,ABR,INL,GRB,CAR");
    Vyk::resrc.put("variable", "thetaw");
    for (size_t cut : {size_t(12), size_t(40), whole.size() / 3, whole.size() / 2, whole.size() - 7}) {
        std::string path = dir.write("cut.cvt", whole.substr(0, cut));
        VYK::UpaXSectPlot plot;
        drawn(plot, path.c_str());
        EXPECT_EQ(plot.getSectionType(), 0) << cut;
    }
    std::string garbled = whole;
    for (size_t i = 200; i < garbled.size(); i += 97)
        garbled[i] = i % 2 ? '/' : 'Z';
    std::string path = dir.write("garbled.cvt", garbled);
    VYK::UpaXSectPlot plot;
    drawn(plot, path.c_str());
    EXPECT_EQ(plot.getSectionType(), 0);
}

TEST_F(Section, ContouredPotentialTemperatureRisesWithHeight) {
    std::string path = spatialFile();
    Vyk::resrc.put("identifier", "AAA,BBB,CCC");
    VYK::Filename fn;
    fn.setFile(path.c_str());
    VYK::UpaSection s;
    ASSERT_EQ(s.gather(fn, "test", false), 1);
    Recorder rec;
    panel(rec);
    XSectionPlot frame;
    testing::internal::CaptureStdout();
    s.setFrame(rec.get(), frame, false);
    testing::internal::GetCapturedStdout();
    VYK::Grid grid;
    s.fillGrid(rec.get(), frame, "theta", grid);
    ASSERT_EQ(grid.getNx(), 3);
    ASSERT_EQ(grid.getNy(), 21);
    for (int i = 0; i < 2; ++i) {
        for (int j = 20; j > 0; --j)
            EXPECT_GT(grid.getValue(i, j - 1), grid.getValue(i, j)) << "column " << i << " row " << j;
        // Rows evenly spaced in pressure from the 1010 mb surface (row 20) to 100 mb (row 0).
        for (int j : {20, 10, 0}) {
            float p = 100.0f + (1010.0f - 100.0f) * j / 20.0f;
            EXPECT_NEAR(grid.getLocate(i, j).y, frame.getY(p), 1e-5f) << j;
            EXPECT_NEAR(grid.getLocate(i, j).x, frame.getX(i), 1e-5f);
        }
    }
    // The column without data stays missing, with a place for every node all the same.
    for (int j = 0; j < 21; ++j) {
        EXPECT_EQ(grid.getValue(2, j), MISS);
        EXPECT_NE(grid.getLocate(2, j).y, MISS);
    }
    rec.finish();

    // The contoured section draws its lines inside the frame, first to last column edge to edge.
    Vyk::resrc.put("variable", "theta");
    Vyk::resrc.put("plot_type", "ln");
    Vyk::resrc.put("con_interval", "10");
    VYK::UpaXSectCont cont;
    std::vector<Prim> prims = drawn(cont, path.c_str());
    EXPECT_EQ(cont.getFailures(), 0);
    int contours = 0;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.x.size() == 2 && std::fabs(p.y[0] - p.y[1]) > 0.01f &&
            std::fabs(p.x[0] - p.x[1]) > 0.01f) {
            ++contours;
            EXPECT_GE(std::min(p.x[0], p.x[1]), dev.x1 - 1e-3f);
            EXPECT_LE(std::max(p.x[0], p.x[1]),
                      devX(frameRect.x1 + (frameRect.x2 - frameRect.x1) * 300 / 800) + 1e-3f)
                << "between A and B only";
        }
    EXPECT_GT(contours, 5);
    EXPECT_TRUE(std::isfinite(devY(0)));
}

TEST_F(Section, BarbsAtTheLevelsOfTheData) {
    std::string path = spatialFile();
    Vyk::resrc.put("identifier", "AAA,BBB");
    Vyk::resrc.put("variable", "wbarb");
    VYK::ProfPlot prof;
    VYK::Rect r;
    std::vector<Prim> prims = drawn(prof, path.c_str(), &r);
    EXPECT_EQ(prof.getMode(), 0);
    XSectionPlot f;
    f.rect = r;
    f.setVertAxis(100, 1050, 50);
    // Shafts begin on the column at the 50 mb levels where the sounding has wind: 1000 to 300.
    std::vector<float> xs = columnLines(prims, dev);
    ASSERT_EQ(xs.size(), 2u);
    for (float x : xs) {
        std::set<int> levels;
        for (Prim const& p : prims)
            if (p.kind == 'L' &&
                std::fabs(std::fabs(p.y.back() - p.y[0]) - std::fabs(dev.y2 - dev.y1)) > 1e-3f)
                for (size_t v = 0; v < p.x.size(); ++v)
                    for (int k = 0; k < 19; ++k) {
                        float pres = 1000.0f - 50.0f * k;
                        if (std::fabs(p.x[v] - x) < 1e-3f && std::fabs(p.y[v] - devY(f.getY(pres))) < 1e-3f)
                            levels.insert(static_cast<int>(pres));
                    }
        std::set<int> want;
        for (int pres = 300; pres <= 1000; pres += 50)
            want.insert(pres);
        EXPECT_EQ(levels, want);
    }
}

TEST_F(Section, TimeSectionOfOneStation) {
    file(13, 0, {sounding(A, 0)});
    // The 12 UTC file is missing: its column is empty but keeps its hour.
    std::string last = file(14, 0, {sounding(A, 3), sounding(B, 0)});
    Vyk::resrc.put("identifier", "aaa");
    Vyk::resrc.put("num_hour", "-24");
    Vyk::resrc.put("variable", "temp");
    VYK::UpaXSectPlot plot;
    VYK::Rect r;
    std::vector<Prim> prims = drawn(plot, last.c_str(), &r);
    EXPECT_EQ(plot.getSectionType(), 1);
    EXPECT_EQ(plot.getFailures(), 0);
    // 0, 20, 40 on an axis from -4 to 44.
    std::vector<Prim> labels = texts(prims, {"13/00", "13/12", "14/00"});
    ASSERT_EQ(labels.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(labels[k].text, std::vector<std::string>({"13/00", "13/12", "14/00"})[k]);
        float x = r.x1 + (20.0f * k + 4) / 48 * (r.x2 - r.x1) + 0.01f;
        EXPECT_NEAR(labels[k].x[0], devX(x), 2e-3f) << k;
    }
    // A's values at 500 mb: -12.1 on the 13th, -9.1 on the 14th (3 C warmer, odd tenths are
    // below zero in the coded file); none at 12 UTC.
    EXPECT_EQ(texts(prims, {"-12.1"}).size(), 1u);
    EXPECT_EQ(texts(prims, {"-9.1"}).size(), 1u);
    // The title names the station and the first hour.
    Recorder rec;
    panel(rec);
    plot.setFilename(last.c_str());
    testing::internal::CaptureStdout();
    plot.draw(rec.get());
    testing::internal::GetCapturedStdout();
    bool titled = false;
    for (int i = 0; i < rec.get().getNumLabels(); ++i)
        titled = titled || std::string(rec.get().getLabel(i).text) == "ID: aaa starting 00Z 13 JUL 22";
    EXPECT_TRUE(titled);
    rec.finish();
}

TEST(XSectionDrawings, SyncWordInAnyCase) {
    VYK::Vyk::resrc.clear();
    VYK::UpaXSectPlot a;
    EXPECT_EQ(a.getSync(), 0);
    a.setParam("x,SyNc");
    EXPECT_EQ(a.getSync(), 1);
    VYK::ProfPlot b;
    b.setParam("sync");
    EXPECT_EQ(b.getSync(), 1);
}

} // namespace

namespace {

// The station choice lists a file's 30 stations 13 to a line and takes the answer from the
// terminal as the identifiers.
TEST_F(Section, PromptListsTheStationsAndTakesTheAnswer) {
    std::vector<VYK::UpaRawinData> reports;
    for (int i = 0; i < 30; ++i) {
        std::string id = "S" + std::to_string(10 + i);
        Station s = {id.c_str(), 30.0f + i * 0.5f};
        reports.push_back(sounding(s, 0));
    }
    std::string path = file(13, 0, reports);
    std::string answer = dir.write("answer.txt", "S10,S39\n");
    VYK::UpaXSectCont cont;
    cont.setFilename(path.c_str());
    Vyk::resrc.put("identifier", "AAA");
    testing::internal::CaptureStdout();
    EXPECT_EQ(cont.promptId(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    Vyk::resrc.clear();
    Vyk::setDatabasePath(VYK_DATA_DIR);
    ASSERT_TRUE(std::freopen(answer.c_str(), "r", stdin));
    testing::internal::CaptureStdout();
    EXPECT_EQ(cont.promptId(), 1);
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<size_t> perLine;
    size_t start = 0;
    for (size_t nl = out.find('\n'); nl != std::string::npos; start = nl + 1, nl = out.find('\n', start))
        perLine.push_back(std::count(out.begin() + start, out.begin() + nl, '-'));
    EXPECT_EQ(perLine, (std::vector<size_t>{13, 13, 4})) << out;
    EXPECT_NE(out.find("  S10-"), std::string::npos);
    EXPECT_NE(out.find("Enter the sites: "), std::string::npos);
    EXPECT_STREQ(Vyk::resrc.get("identifier", ""), "S10,S39");
}

} // namespace
