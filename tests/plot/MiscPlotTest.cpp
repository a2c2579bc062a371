/*
 * Draws the items of a MiscPlot (circles, marks and texts) into a metafile and checks which
 * polylines and colours arrive there. draw() does one complete run and sorts the records into a
 * Drawn, which the tests compare by count or, where two spellings must agree, by the record text
 * itself. Each run resets the shared settings when its plot is built, so a setting made earlier
 * does not last into it.
 */
#include "plot/MiscPlot.h"

#include "MetaPlotSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::MiscPlot;
using VYK::Vyk;

namespace {

struct Drawn {
    std::vector<std::string> circles; // polylines of 73 points
    std::vector<std::string> strokes; // every other polyline: marker and text strokes
    bool red = false;
};

// Runs one MiscPlot on a new plot. The file name is handed over before drawing, and the records
// are read only after text() has closed the plot.
Drawn draw(char const* params, int* result = nullptr, char const* file = nullptr) {
    metaplot::MetaPlot m("ps:90:-105,52,-100,49,41,2,2");
    MiscPlot misc(params);
    if (file)
        misc.setFilename(file);
    int r = misc.draw(m.plot);
    if (result)
        *result = r;
    std::string meta = m.text();
    Drawn d;
    for (std::string const& l : metaplot::lines(meta, "L ")) {
        // The space after 73 keeps longer counts that begin with the same digits out of the
        // circles.
        if (l.compare(0, 5, "L 73 ") == 0)
            d.circles.push_back(l);
        else
            d.strokes.push_back(l);
    }
    d.red = !metaplot::lines(meta, "LCLR 16711680").empty();
    return d;
}

TEST(MiscPlotItems, CirclesMarksAndWords) {
    // One circle is expected per radius, so "50 100" gives 2, and none without a radius, for an
    // unknown station or for "Circle" with a capital. A mark needs no name to be drawn, but a text
    // without words draws nothing.
    struct Case {
        char const* params;
        size_t circles;
        bool strokes;
    } cases[] = {
        {"circle 40.0 -105.3 50 100", 2, false},
        {"circle:40:-105.3:10:20:30", 3, false},
        {"circle:KDEN:25", 1, false},
        {"circle:NOWHERE:25", 0, false},
        {"circle 40.0 -105.3", 0, false},
        {"Circle 40 -105 10", 0, false},
        {"mark:40.0:-105.3:square", 0, true},
        {"mark:KDEN", 0, true},
        {"mark 40.0 -105.3", 0, true},
        {"text 40.0 -105.3 Home", 0, true},
        {"text 40.0 -105.3", 0, false},
        {"text:KDEN", 0, false},
        {"text:40:-105:Here,mark:40:-100:square,circle:40:-95:50", 1, true},
        {"fi=,circle", 0, false},
    };
    for (auto const& c : cases) {
        Drawn d = draw(c.params);
        EXPECT_EQ(d.circles.size(), c.circles) << c.params;
        EXPECT_EQ(!d.strokes.empty(), c.strokes) << c.params;
    }
}

// The three forms of an item put the same thing at the same place; a station item goes where
// the station file has the station (KDEN 39.856 -104.674); the marker name picks the marker.
TEST(MiscPlotItems, FormsAndStationsAgree) {
    struct Case {
        char const* a;
        char const* b;
        bool same;
    } cases[] = {
        {"mark 40 -105.3 square", "mark:40:-105.3:square", true},
        {"mark:KDEN:square", "mark:39.856:-104.674:square", true},
        {"mark:40:-105.3:square", "mark:40:-105.3:x", false},
        {"text 40 -105.3 Home", "text:40:-105.3:Home", true},
        {"text:KDEN:DEN", "text 39.856 -104.674 DEN", true},
        {"text:KDEN:DEN", "text:KDEN:BOU", false},
    };
    // Whole records are compared, so equal strokes mean the same shape at the same place.
    for (auto const& c : cases)
        EXPECT_EQ(draw(c.a).strokes == draw(c.b).strokes, c.same) << c.a << " / " << c.b;
    EXPECT_EQ(draw("circle:KDEN:25").circles, draw("circle 39.856 -104.674 25").circles);
    EXPECT_EQ(draw("circle 40 -105 25").circles, draw("circle:40:-105:25").circles);
}

TEST(MiscPlotItems, ColourFromParametersUnlessSet) {
    EXPECT_TRUE(draw("co=red,text:40:-105:Here").red);
    EXPECT_FALSE(draw("text:40:-105:Here").red);
    metaplot::resetSettings();
    Vyk::resrc.set("color_data", "yellow");
    metaplot::MetaPlot m("ps:90:-105,52,-100,49,41,2,2");
    // Building the plot has just cleared color_data through resetSettings(), so this is the value
    // that misc finds.
    Vyk::resrc.set("color_data", "yellow");
    MiscPlot misc("co=red,text:40:-105:Here");
    misc.draw(m.plot);
    std::string meta = m.text();
    // The setting wins over co=red: no red, but 16776960, which is 255 * 65536 + 255 * 256,
    // yellow.
    EXPECT_TRUE(metaplot::lines(meta, "LCLR 16711680").empty());
    EXPECT_FALSE(metaplot::lines(meta, "LCLR 16776960").empty());
    metaplot::resetSettings();
}

TEST(MiscPlotFile, AnnotationFileAndMissingFile) {
    int r = 0;
    Drawn d = draw("circle:KDEN:25", &r, VYK_DATA_DIR "/demo/map/front_range.ann");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(d.circles.size(), 3u); // two from the file, one from the parameters
    // Only the number of strokes is compared with the same marks and texts given as parameters,
    // not their positions.
    EXPECT_EQ(d.strokes.size(), draw("mark:KDEN:square,mark 38.83 -104.82 circle,text 40.59 -105.08 "
                                     "Fort_Collins,text:KDEN:DEN")
                                    .strokes.size());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    d = draw("circle:KDEN:25", &r, "/nonexistent/misc.ann");
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, 0);
    // With a missing file even the circle from the parameters is not drawn.
    EXPECT_EQ(d.circles.size(), 0u);
    EXPECT_NE(said.find("MiscPlot: Unable to open file: /nonexistent/misc.ann"), std::string::npos) << said;
}

} // namespace
