/*
 * Builds hourly files of warnings, draws them with WarnPlot on a recorder and checks the labels,
 * colours and outlines that were recorded. seg() and vtec() make the text, hour() files it,
 * drawAt() selects by valid time, draws and turns the recorded primitives back into one Area per
 * label, and labels() joins these into a string to compare. Some tests call readFile() directly
 * and look at the list of warnings, or check only the settings. The resource store is shared by
 * all plots: the fixture puts the data path there, and the settings test clears it.
 */
#include "products/WarnPlot.h"

#include "../plot/RecordSupport.h"
#include "ProductsSupport.h"
#include "plot/Plot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using prodtest::product;
using prodtest::utc;
using record::Prim;
using record::Recorder;
using VYK::WarnPlot;

namespace {

// Polygons inside the recorder's panel (35 to 45 N, 110 to 90 W).
char const* const P1 = "4010 9610 4110 9610 4110 9710";
char const* const P2 = "3810 9810 3910 9810 3910 9910";
// P3 alone has four vertices, so its closed outline has five points where the others have four.
// The point count thus tells whether a warning was drawn over P3 or over another area.
char const* const P3 = "3610 10010 3710 10010 3710 10110 3610 10110";
char const* const P4 = "4210 9210 4310 9210 4310 9310";

// One segment: its VTEC line and polygon.
std::string seg(std::string const& vtec, char const* polygon) {
    return "ABC001-\n" + vtec + "\n\nLAT...LON " + polygon +
           "\nTIME...MOT...LOC 2000Z 227DEG 17KT 4000 9600\n$$\n";
}

// The office KABC and the significance W are fixed, so phenomenon and track number decide which
// event a line belongs to. Track 5 is written 0005.
std::string vtec(char const* cls, char const* action, char const* phenom, int track, char const* begin,
                 char const* end) {
    // A line with three-letter action and full times takes 48 characters, and snprintf cuts
    // whatever would not fit.
    char line[80];
    std::snprintf(line, sizeof line, "/%s.%s.KABC.%s.W.%04d.%s-%s/", cls, action, phenom, track, begin, end);
    return line;
}

// What a frame drew: for each label, the label, the end text under it, its colour, and the
// point count of the outline drawn in the same place of the order (the outlines come first,
// the labels over them).
struct Area {
    std::string label, until;
    // -1 and a point count of 0 remain where no outline was found to go with the label.
    int color = -1;
    int outlineColor = -1;
    size_t points = 0;
};

class WarnPlotRun : public prodtest::Products {
protected:
    void SetUp() override {
        prodtest::Products::SetUp();
        // Must be set before a plot looks for its files, so that it searches the directory that
        // hour() writes to. The store is not tied to this fixture, and the entry stays until it is
        // replaced or cleared.
        VYK::Vyk::resrc.put("data_path", dir.path().c_str());
    }
    void hour(char const* name, std::string const& text) { dir.write(name, text); }

    // Draws the plot at the valid time with the file of that hour selected.
    std::vector<Area> drawAt(WarnPlot& wp, VYK::Date valid, Recorder& rec) {
        wp.setFilename(valid);
        EXPECT_EQ(wp.draw(rec.get()), 1);
        std::vector<Prim> prims = rec.finish();
        std::vector<Area> out;
        std::vector<Prim> outlines;
        // Text starting with "to " belongs to the label before it. Other text counts as a label if
        // it is shorter than 8 characters, and anything longer is passed over.
        for (Prim const& p : prims) {
            if (p.kind == 'L')
                outlines.push_back(p);
            else if (p.kind == 'T' && p.text.rfind("to ", 0) == 0 && !out.empty())
                out.back().until = p.text;
            else if (p.kind == 'T' && p.text.size() < 8)
                out.push_back({p.text, "", p.color, -1, 0});
        }
        // Labels and outlines are paired by position alone, which holds as long as both are drawn
        // in the same order of warnings. The loop stops at the shorter list.
        for (size_t i = 0; i < out.size() && i < outlines.size(); ++i) {
            out[i].points = outlines[i].x.size();
            out[i].outlineColor = outlines[i].color;
        }
        return out;
    }
    // Makes a new plot and recorder for each call, so no warnings are carried from one valid time
    // to the next.
    std::vector<Area> drawAt(char const* params, VYK::Date valid) {
        Recorder rec;
        WarnPlot wp(params);
        return drawAt(wp, valid, rec);
    }
};

std::string labels(std::vector<Area> const& areas) {
    std::string s;
    for (Area const& a : areas)
        s += (s.empty() ? "" : " ") + a.label + (a.until.empty() ? "" : "(" + a.until + ")");
    return s;
}

// Three hours of warnings and their statements, judged at three valid times.
TEST_F(WarnPlotRun, ADayOfWarningsAtThreeValidTimes) {
    hour("24051220_sev.txt", product("WFUS53 KABC 122005", "TORABC",
                                     seg(vtec("O", "NEW", "TO", 5, "240512T2005Z", "240512T2045Z"), P1)) +
                                 product("WUUS53 KABC 122010", "SVRABC",
                                         seg(vtec("O", "NEW", "SV", 3, "240512T2010Z", "240512T2130Z"), P2)) +
                                 product("WUUS53 KABC 122050", "SVRABC",
                                         seg(vtec("O", "NEW", "SV", 6, "240512T2050Z", "240512T2200Z"), P3)));
    hour("24051221_sev.txt",
         // Warning 3 extended to 2230 over a new area.
         product("WWUS53 KABC 122110", "SVSABC",
                 seg(vtec("O", "EXT", "SV", 3, "000000T0000Z", "240512T2230Z"), P4)) +
             // Warning 6 cancelled over part of its area and going on over the rest.
             product("WWUS53 KABC 122120", "SVSABC",
                     seg(vtec("O", "CAN", "SV", 6, "000000T0000Z", "240512T2200Z"), P3) +
                         seg(vtec("O", "CON", "SV", 6, "000000T0000Z", "240512T2200Z"), P2)) +
             product("WFUS53 KABC 122125", "TORABC",
                     seg(vtec("T", "NEW", "TO", 1, "240512T2125Z", "240512T2200Z"), P1)) +
             // Issued ahead of its beginning.
             product("WUUS53 KABC 122125", "SVRABC",
                     seg(vtec("O", "NEW", "SV", 7, "240512T2140Z", "240512T2300Z"), P1)) +
             product("WWUS53 KABC 122145", "SVSABC",
                     seg(vtec("O", "CAN", "SV", 3, "000000T0000Z", "240512T2230Z"), P4)));
    hour("24051222_sev.txt", product("WGUS53 KABC 122210", "FFWABC",
                                     seg(vtec("O", "NEW", "FF", 2, "240512T2210Z", "240512T2350Z"), P3)) +
                                 product("WWUS53 KABC 122215", "SVSABC",
                                         seg(vtec("O", "CAN", "SV", 6, "000000T0000Z", "240512T2200Z"), P2)));

    // The ending time is written as day and hour, without the minutes: warning 5 ends at 2045 and
    // reads "to 1220Z". Warning 6 is in the same file but was issued at 2050, after this valid
    // time.
    EXPECT_EQ(labels(drawAt("", utc(2024, 5, 12, 20, 30))), "T5(to 1220Z) S3(to 1221Z)");
    auto at2130 = drawAt("", utc(2024, 5, 12, 21, 30));
    EXPECT_EQ(labels(at2130), "S3(to 1222Z) S6(to 1222Z)")
        << "tornado 5 expired, the test warning and the warning not begun are not drawn, the cancellation of "
           "3 comes later";
    ASSERT_EQ(at2130.size(), 2u);
    EXPECT_EQ(at2130[0].points, 4u)
        << "warning 3 over its extended area (three vertices and the closing one)";
    EXPECT_EQ(at2130[1].points, 4u) << "warning 6 over the part that went on";
    EXPECT_EQ(labels(drawAt("", utc(2024, 5, 12, 22, 30))), "S7(to 1223Z)");
    // Warning 7 stands in the file of hour 21 and flood warning 2 in that of hour 22, so a plot
    // reads earlier files besides the selected one.
    EXPECT_EQ(labels(drawAt("ty=all", utc(2024, 5, 12, 22, 30))), "S7(to 1223Z) F2(to 1223Z)");
}

TEST_F(WarnPlotRun, KindsColoursAndLabels) {
    hour("24051221_sev.txt",
         product("WUUS53 KABC 122105", "SVRABC",
                 seg(vtec("O", "NEW", "SV", 3, "240512T2105Z", "240512T2200Z"), P1)) +
             product("WFUS53 KABC 122105", "TORABC",
                     seg(vtec("O", "NEW", "TO", 12, "240512T2105Z", "240512T2145Z"), P2)) +
             product("WGUS53 KABC 122105", "FFWABC",
                     seg(vtec("O", "NEW", "FF", 146, "240512T2105Z", "240513T0130Z"), P3)) +
             product("WHUS53 KABC 122105", "SMWABC",
                     seg(vtec("O", "NEW", "MA", 7, "240512T2105Z", "240512T2200Z"), P4)) +
             product("WWUS83 KABC 122105", "SPSABC",
                     "ABC001-122200-\nLAT...LON 4210 9410 4310 9410 4310 9510\n$$\n"));
    VYK::Date valid = utc(2024, 5, 12, 21, 20);
    // A label is a letter for the kind and the track number. Marine warnings have "-" for the
    // letter, and the statement, which has no track number, is left with "-" alone.
    EXPECT_EQ(labels(drawAt("", valid)), "S3(to 1222Z) T12(to 1221Z) -7(to 1222Z) -(to 1222Z)")
        << "flood warnings only when asked for; marine warnings and statements always";
    EXPECT_EQ(labels(drawAt("ty=to", valid)), "T12(to 1221Z) -7(to 1222Z) -(to 1222Z)");
    // The recorder is made here and not inside drawAt(), because its plot is needed afterwards to
    // turn the colour names into values.
    Recorder rec;
    WarnPlot all("ty=all");
    auto areas = drawAt(all, valid, rec);
    ASSERT_EQ(areas.size(), 5u);
    VYK::Plot& plot = rec.get();
    // In the order of the bulletins in the file: severe thunderstorm, tornado, flood, marine,
    // statement.
    char const* const colours[] = {"yellow", "lred", "green", "lgray", "lgray"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(areas[i].color, plot.getColorValue(colours[i])) << areas[i].label;
        EXPECT_EQ(areas[i].outlineColor, plot.getColorValue(colours[i])) << areas[i].label;
    }
    EXPECT_EQ(areas[2].label, "F146");
    EXPECT_EQ(labels(drawAt("ty=sv,co=red:wi=1", valid)), "S3(to 1222Z) -7(to 1222Z) -(to 1222Z)");
    EXPECT_EQ(labels(drawAt("slabel", valid)), "S3 T12 -7 -");
    // Areas are made from label texts, so an empty result means that no label was drawn and says
    // nothing about the outlines.
    EXPECT_TRUE(drawAt("nolabel", valid).empty());
    // The valid time given explicitly holds whatever file is selected.
    EXPECT_EQ(labels(drawAt("vdate=2024-05-12T22:10", valid)), "");
}

TEST_F(WarnPlotRun, OneEntryPerEvent) {
    // 2130 lies within all three periods below, so no bulletin can drop out for being out of
    // force, and the issue time alone decides.
    WarnPlot wp("vdate=2024-05-12T21:30");
    // Issued at 2105, 2106 and 2104 in the order of reading, all for KABC.TO.12. The second
    // replaces the first, and the third, though read last, does not replace the second.
    std::string path = dir.write(
        "one.txt", product("WFUS53 KABC 122105", "TORABC",
                           seg(vtec("O", "NEW", "TO", 12, "240512T2105Z", "240512T2145Z"), P1)) +
                       product("WFUS53 KABC 122106", "TORABC",
                               seg(vtec("O", "COR", "TO", 12, "240512T2105Z", "240512T2150Z"), P2)) +
                       product("WFUS53 KABC 122104", "TORABC",
                               seg(vtec("O", "NEW", "TO", 12, "240512T2104Z", "240512T2140Z"), P3)));
    ASSERT_EQ(wp.readFile(path.c_str()), 1);
    ASSERT_EQ(wp.count, 1);
    EXPECT_EQ(prodtest::secs(wp.warnings[0].endDate), prodtest::secs(utc(2024, 5, 12, 21, 50)))
        << "the latest bulletin holds; an older copy read after it does not";
    EXPECT_EQ(wp.readFile(dir.file("none.txt").c_str()), 0);
}

TEST_F(WarnPlotRun, TooManyWarningsStopAtTheList) {
    std::string text;
    // Each track number is an event of its own, so no bulletin replaces another and the list has
    // to fill up.
    for (int i = 1; i <= WarnPlot::MAX_WARNINGS + 5; ++i)
        text += product("WUUS53 KABC 122105", "SVRABC",
                        seg(vtec("O", "NEW", "SV", i, "240512T2105Z", "240512T2200Z"), P1));
    WarnPlot wp("vdate=2024-05-12T21:30");
    // Both streams are captured, as the test accepts the message on either.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    wp.readFile(dir.write("many.txt", text).c_str());
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(wp.count, WarnPlot::MAX_WARNINGS);
    // The message names the first warning that found no room. The 801 is written out, so it has to
    // change along with MAX_WARNINGS.
    EXPECT_NE(said.find("Too many warnings: KABC.SV.801"), std::string::npos) << said;
}

TEST(WarnPlot, SettingsAndParameterWords) {
    // Entries left by tests that ran before would otherwise act as defaults for the plot made
    // next.
    VYK::Vyk::resrc.clear();
    WarnPlot wp("min=30,shadow=2,sc=1.5,fill=st,map");
    // The parameter is in minutes and the offset in seconds: 30 gives 1800. Without it the offset
    // is 900, a quarter of an hour.
    EXPECT_EQ(wp.getDateOffset(), 1800);
    EXPECT_EQ(wp.shadow, 2);
    EXPECT_FLOAT_EQ(wp.scale, 1.5f);
    EXPECT_EQ(wp.fillStyle, 1);
    EXPECT_TRUE(wp.drawMap);
    EXPECT_EQ(wp.getLoopType(), 1);
    EXPECT_STREQ(wp.types, "sv,to");
    // Must come before the plot is made, whose types are checked right after construction. The
    // value is turned into small letters.
    VYK::Vyk::resrc.put("type", "ALL");
    WarnPlot typed;
    EXPECT_STREQ(typed.types, "all");
    // A type left in the store would change which warnings later plots draw by default.
    VYK::Vyk::resrc.clear();
    EXPECT_EQ(WarnPlot().getDateOffset(), 900);
}

} // namespace

namespace {

// A tornado warning inside a severe thunderstorm warning: both labels readable, none over
// the other.
TEST_F(WarnPlotRun, NestedWarningsKeepTheirLabelsApart) {
    // Both warnings have the same polygon, the hardest case: labels placed by the area alone would
    // fall on the same spot.
    hour("24051221_sev.txt",
         product("WUUS53 KABC 122105", "SVRABC",
                 seg(vtec("O", "NEW", "SV", 3, "240512T2105Z", "240512T2200Z"), P1)) +
             product("WFUS53 KABC 122110", "TORABC",
                     seg(vtec("O", "NEW", "TO", 12, "240512T2110Z", "240512T2145Z"), P1)));
    Recorder rec;
    WarnPlot wp;
    VYK::Date valid = utc(2024, 5, 12, 21, 20);
    wp.setFilename(valid);
    ASSERT_EQ(wp.draw(rec.get()), 1);
    std::vector<float> ys;
    // The limit of 10 lets through the ending times, which have 8 characters, along with the
    // labels.
    for (Prim const& p : rec.finish())
        if (p.kind == 'T' && p.text.size() < 10)
            ys.push_back(p.y[0]);
    ASSERT_EQ(ys.size(), 4u) << "two labels, two ending times";
    // Rows of S3, its time, T12, its time: four lines at least a line apart.
    float line = std::fabs(ys[0] - ys[1]);
    // The gap between a label and its ending time is the measure of a line, so no font size is
    // assumed. With a gap of zero the comparisons below would hold even for texts on top of each
    // other.
    ASSERT_GT(line, 0.0f);
    // Compares all six pairs of the four rows by height alone, so labels set side by side would
    // fail too. The factor 0.9 leaves room for rounding.
    for (size_t i = 0; i < ys.size(); ++i)
        for (size_t j = i + 1; j < ys.size(); ++j)
            EXPECT_GE(std::fabs(ys[i] - ys[j]), 0.9f * line) << i << " " << j;
}

} // namespace
