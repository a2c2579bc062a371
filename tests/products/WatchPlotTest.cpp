/*
 * WatchPlot is run on notices written to a temporary directory, and what it drew or stored is
 * checked. For whole drawings drawAt sets the valid time and picks the labels out of the recorded
 * primitives as one string; other tests call readFile directly and look at the watch list.
 * Settings live in the shared Vyk::resrc, so a value put by one test stays until it is changed or
 * cleared.
 */
#include "products/WatchPlot.h"

#include "../plot/RecordSupport.h"
#include "ProductsSupport.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using prodtest::utc;
using record::Prim;
using record::Recorder;
using VYK::WatchPlot;

namespace {

std::string notice(char const* ddhhmm, std::string const& lines) {
    return std::string("** WWUS30 KWNS ") + ddhhmm + " ***\nSAW1\nSPC AWW " + ddhhmm + "\n" + lines +
           "\nTHIS IS AN APPROXIMATION TO THE WATCH AREA.\n";
}

// The two boxes lie well apart: BOX1 spans 40 to 41 N and 96 to 97 W, BOX2 37 to 38 N and 99 to
// 101 W, since 0100 is 101.00 W with its hundred dropped.
char const* const BOX1 = "LAT...LON 40009600 41009600 41009700 40009700";
char const* const BOX2 = "LAT...LON 37009900 38009900 38000100 37000100";

class WatchPlotRun : public prodtest::Products {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so that is called first; the directory then
        // becomes data_path, where the hourly files are looked up by name.
        prodtest::Products::SetUp();
        VYK::Vyk::resrc.put("data_path", dir.path().c_str());
    }
    // The labels drawn at the valid time, each with the end time under it in brackets.
    std::string drawAt(char const* params, VYK::Date valid, std::vector<int>* colors = nullptr) {
        Recorder rec;
        // Each call builds a new WatchPlot, so no watch list carries over from one valid time to
        // the next.
        WatchPlot wp(params);
        wp.setFilename(valid);
        EXPECT_EQ(wp.draw(rec.get()), 1);
        VYK::Plot& plot = rec.get();
        int yellow = plot.getColorValue("yellow"), lred = plot.getColorValue("lred");
        std::vector<Prim> prims = rec.finish();
        std::string s;
        for (Prim const& p : prims) {
            // End times begin with "to " and labels such as S168 have fewer than six characters;
            // longer texts, unless they begin that way, are left out of the result.
            if (p.kind == 'T' && p.text.rfind("to ", 0) == 0)
                s += "(" + p.text + ")";
            else if (p.kind == 'T' && p.text.size() < 6) {
                s += (s.empty() ? "" : " ") + p.text;
                if (colors)
                    colors->push_back(p.color == yellow ? 1 : p.color == lred ? 2 : 0);
            }
        }
        return s;
    }
};

// Replacements, cancellations and duplicates over three hourly files.
TEST_F(WatchPlotRun, MergedNoticesAtThreeValidTimes) {
    dir.write("22050119_wat.dat",
              notice("011900", "WW 168 SEVERE TSTM KS 011900Z - 020100Z\n" + std::string(BOX1)) +
                  notice("011930", "WW 170 TORNADO OK 011930Z - 020200Z\n" + std::string(BOX2)) +
                  notice("011940", "WW 171 TEST SEVERE TSTM KS 011940Z - 020200Z\n" + std::string(BOX2)));
    dir.write(
        "22050120_wat.dat",
        notice("012045", "WW 169 SEVERE TSTM KS 012050Z - 020400Z\nREPLACES WW 168\n" + std::string(BOX1)));
    dir.write("22050121_wat.dat",
              // The same number again: the notice read first holds.
              notice("012100", "WW 168 SEVERE TSTM KS 012100Z - 020500Z\n" + std::string(BOX1)) +
                  notice("012130", "WW 170 TORNADO OK CANCELLED"));

    std::vector<int> colors;
    // The end time in a label is day and hour, not hour and minute: an end of 020100Z shows as
    // 0201Z.
    EXPECT_EQ(drawAt("", utc(2022, 5, 1, 20, 30), &colors), "S168(to 0201Z) T170(to 0202Z)")
        << "the replacement begins later and is pending; the test watch is not drawn";
    EXPECT_EQ(colors, (std::vector<int>{1, 2})) << "yellow and light red";
    EXPECT_EQ(drawAt("", utc(2022, 5, 1, 21, 0)), "T170(to 0202Z) S169(to 0204Z)")
        << "the cancellation comes after the valid time";
    // At 21:45 the cancellation of 21:30 has removed 170. The second notice of 168, valid from
    // 21:00 to 05:00, would be drawn here if it counted, but the first one holds the number and
    // 169 has replaced it.
    EXPECT_EQ(drawAt("", utc(2022, 5, 1, 21, 45)), "S169(to 0204Z)");
    EXPECT_EQ(drawAt("slabel", utc(2022, 5, 1, 21, 45)), "S169");
    EXPECT_EQ(drawAt("nolabel", utc(2022, 5, 1, 21, 45)), "");
    // The parameter text is split at commas, so the list of four comes from a setting.
    VYK::Vyk::resrc.put("color_watch", ",,,red");
    // Giving the fourth colour is what makes the test watch appear; its label T171 starts with the
    // same letter as that of tornado watch 170.
    EXPECT_EQ(drawAt("", utc(2022, 5, 1, 20, 30)), "S168(to 0201Z) T170(to 0202Z) T171(to 0202Z)")
        << "test watches shown in a colour of their own";
    VYK::Vyk::resrc.put("color_watch", "");
    EXPECT_EQ(drawAt("", utc(2022, 5, 2, 4, 30)), "") << "expired";
}

TEST_F(WatchPlotRun, TheRealSawBox) {
    std::string path =
        dir.write("saw.dat", prodtest::sample("watch_saw9_wwus30_kwns_20220501_2048_ww169_soh.txt"));
    WatchPlot wp("vdate=2022-05-01T21:00");
    VYK::Date fileDate = utc(2022, 5, 1, 21, 0);
    ASSERT_EQ(wp.readFile(path.c_str(), fileDate), 1);
    ASSERT_EQ(wp.count, 1);
    EXPECT_EQ(wp.watches[0].number, 169);
    EXPECT_EQ(wp.watches[0].status, VYK::WatchData::VALID);
    EXPECT_EQ(wp.readFile(dir.file("none.dat").c_str(), fileDate), 0);
}

TEST_F(WatchPlotRun, TooManyWatchesStopAtTheList) {
    std::string text;
    // Each notice has its own number, so the list limit and not the merging of duplicates decides
    // the count.
    for (int n = 1; n <= WatchPlot::MAX_WATCHES + 5; ++n)
        text += notice("012000", "WW " + std::to_string(n) + " SEVERE TSTM KS 012000Z - 020400Z\n" + BOX1);
    std::string path = dir.write("many.dat", text);
    WatchPlot wp("vdate=2022-05-01T21:00");
    VYK::Date fileDate = utc(2022, 5, 1, 21, 0);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    wp.readFile(path.c_str(), fileDate);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(wp.count, WatchPlot::MAX_WATCHES);
    EXPECT_NE(said.find("Too many watches: 41"), std::string::npos) << said;
}

TEST(WatchPlot, SettingsAndParameterWords) {
    VYK::Vyk::resrc.clear();
    VYK::Vyk::resrc.put("color_watch", "red");
    VYK::Vyk::resrc.put("color_data", "blue");
    WatchPlot wp("SHADOW=3,tz=EST,fill=2,ct=my.clr");
    EXPECT_STREQ(wp.colors.get(), "blue") << "color_data is read last";
    EXPECT_EQ(wp.shadow, 3);
    EXPECT_EQ(wp.fillStyle, 2);
    EXPECT_STREQ(wp.colorTable.get(), "my.clr");
    EXPECT_EQ(wp.labelMode, 2);
    EXPECT_FALSE(wp.drawMap);
    testing::internal::CaptureStdout();
    wp.print();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WatchPlot\n  Filename: "), std::string::npos);
    VYK::Vyk::resrc.clear();
}

} // namespace
