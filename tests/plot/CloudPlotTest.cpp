/*
 * Checks the cloud cover symbol by the primitives it leaves in a Recorder: first the sequence of
 * shapes for each code, then the geometry of the filled parts and of the missing mark. Circle
 * recovers centre and radius from the recorded outline, so the geometry tests work in fractions of
 * the radius and do not depend on the device scale. The picture test at the end draws the digit
 * codes and the city labels through a real Plot and compares the image with a stored one.
 */
#include "plot/CloudPlot.h"

#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "RecordSupport.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "plot/CityPlot.h"
#include "plot/DatumPlot.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using record::Prim;
using record::Recorder;
using VYK::CloudPlot;
using VYK::Point;
using VYK::Vyk;

namespace {

class CloudPlotTest : public vyktest::InstalledData {};

// The Recorder belongs to the caller because its device conversion is still needed after the
// primitives have been taken out.
std::vector<Prim> drawCover(char code, Recorder& rec) {
    CloudPlot::draw(rec.get(), Point(0, 40), 2, code);
    return rec.finish();
}

// What each cover code draws after its outline (13 points, always first).
TEST_F(CloudPlotTest, SequencePerCoverCode) {
    // Each item is a primitive kind with its number of points: "L13 F8 L2" is the outline, a
    // filled shape of 8 points and a line of 2. Letters share the drawing of a digit, as 'F' does
    // with '1' and 'B' with '6'. The blank, the null character and an unknown letter such as 'Z'
    // all end in the same five-point line as '/'.
    struct {
        char code;
        char const* shapes;
    } cases[] = {
        {'0', "L13"},       {'C', "L13"},     {'b', "L13"},       {'o', "L13"},       {'s', "L13"},
        {'x', "L13"},       {'1', "L13 L2"},  {'F', "L13 L2"},    {'2', "L13 F6"},    {'S', "L13 F6"},
        {'3', "L13 F6 L2"}, {'4', "L13 F8"},  {'5', "L13 F8 L2"}, {'6', "L13 F12"},   {'B', "L13 F12"},
        {'7', "L13 F8 F8"}, {'8', "L13 F13"}, {'O', "L13 F13"},   {'9', "L13 L2 L2"}, {'X', "L13 L2 L2"},
        {'/', "L13 L5"},    {' ', "L13 L5"},  {'\0', "L13 L5"},   {'Z', "L13 L5"},
    };
    for (auto const& c : cases) {
        Recorder rec;
        EXPECT_EQ(Recorder::shapes(drawCover(c.code, rec)), c.shapes) << "code '" << c.code << "'";
    }
}

// The circle in device coordinates: centre and radius from the outline.
struct Circle {
    float cx, cy, r;
    explicit Circle(Prim const& outline) {
        // minmax_element returns iterators, hence the dereferencing below. The midpoint of the
        // extremes is used and not the mean of the points, because a closing point that repeats
        // the first one would pull the mean to one side.
        auto [x0, x1] = std::minmax_element(outline.x.begin(), outline.x.end());
        auto [y0, y1] = std::minmax_element(outline.y.begin(), outline.y.end());
        cx = (*x0 + *x1) / 2, cy = (*y0 + *y1) / 2, r = (*x1 - *x0) / 2;
    }
};

TEST_F(CloudPlotTest, HalfAndThreeQuartersFillTheRightParts) {
    Recorder half;
    std::vector<Prim> four = drawCover('4', half);
    ASSERT_EQ(four.size(), 2u);
    Circle c(four[0]);
    ASSERT_GT(c.r, 0.0f);
    float top = half.device(Point(0, 42)).y; // which way up the device counts
    // Multiplying a device y difference by this sign makes positive mean up, whichever way the
    // device counts.
    float up = top > c.cy ? 1.0f : -1.0f;
    for (size_t i = 0; i < four[1].x.size(); ++i)
        EXPECT_GE(four[1].x[i], c.cx - 0.01f * c.r) << "point " << i << " of the half lies left";
    // The loop alone would also accept a shape squeezed onto the centre line; this shows that the
    // half reaches the right edge.
    EXPECT_NEAR(*std::max_element(four[1].x.begin(), four[1].x.end()), c.cx + c.r, 0.01f * c.r);

    Recorder quarters;
    // The circle and the sign found above are used again here, which works because both recorders
    // have the same map and symbol size.
    std::vector<Prim> six = drawCover('6', quarters);
    ASSERT_EQ(six.size(), 2u);
    bool leftSeen = false, bottomSeen = false;
    for (size_t i = 0; i < six[1].x.size(); ++i) {
        float dx = six[1].x[i] - c.cx, dy = (six[1].y[i] - c.cy) * up;
        // Points on the two axes border the empty quarter and are allowed, so a point fails only
        // when it is more than 5% of the radius inside it.
        EXPECT_FALSE(dx < -0.05f * c.r && dy > 0.05f * c.r) << "point " << i << " in the upper-left quarter";
        // These two flags prove that the fill extends to the left and to the bottom. Without them
        // a fill of the right half alone would pass.
        leftSeen |= dx < -0.9f * c.r;
        bottomSeen |= dy < -0.9f * c.r;
    }
    EXPECT_TRUE(leftSeen && bottomSeen);
}

TEST_F(CloudPlotTest, UnknownCodeDrawsTheMissingMark) {
    Recorder rec;
    std::vector<Prim> m = drawCover('/', rec);
    ASSERT_EQ(m.size(), 2u);
    Circle c(m[0]);
    float top = rec.device(Point(0, 42)).y;
    float up = top > c.cy ? 1.0f : -1.0f;
    // Down-left corner, up-left, the centre, up-right, down-right: an "M" at 0.7 of the radius.
    float want[5][2] = {{-0.7f, -0.7f}, {-0.7f, 0.7f}, {0, 0}, {0.7f, 0.7f}, {0.7f, -0.7f}};
    for (int i = 0; i < 5; ++i) {
        // Dividing by the radius turns device positions into fractions, so a corner at 0.7 of the
        // radius compares directly with the table.
        EXPECT_NEAR((m[1].x[i] - c.cx) / c.r, want[i][0], 0.01f) << i;
        EXPECT_NEAR((m[1].y[i] - c.cy) * up / c.r, want[i][1], 0.01f) << i;
    }
}

} // namespace

// ---- A reviewed picture: the cover codes and city labels on a private X server -------------

namespace {

class StationPiecesPicture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    const char* skipped() const override { return "picture test"; }
};

TEST_F(StationPiecesPicture, CoversAndCityLabels) {
    vyktest::TempDir dir;
    Vyk::resrc.set("image_path", dir.path().c_str());
    Vyk::resrc.set("output", "png:pieces.png");
    VYK::Plot p("ge=480x300");
    ASSERT_TRUE(p.getGraph().isOpen());
    VYK::Domain d("ll,40,-100,21,11,1,1");
    p.setPanel(d);
    VYK::DatumPlot dp;
    char const* codes = "0123456789/";
    // The loop ends at the string's terminating null. Eleven codes at steps of 1.7 degrees run
    // from -108.5 to -91.5, and each is written in yellow below its symbol.
    for (int i = 0; codes[i]; ++i) {
        float lon = -108.5f + 1.7f * static_cast<float>(i);
        // The drawing call takes text, so the single code needs a terminating null of its own.
        char code[2] = {codes[i], 0};
        dp.draw(p, 43.5f, lon, VYK::Datum::CLOUD, code, "sc=3.5,co=white");
        dp.draw(p, 43.5f, lon, VYK::Datum::TEXT, code, "xy=0 -3,co=yellow");
    }
    VYK::CityPlot city;
    city.setFilename(VYK_TEST_DATA_DIR "/plot/cities.cty");
    // Limit 9 lets all four test stations through, and like the scale it has to be set before the
    // city drawing.
    Vyk::resrc.set("stat_prior", "9");
    Vyk::resrc.set("plot_scale", "2.5");
    EXPECT_EQ(city.draw(p), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.manage(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(dir.file("pieces.png"), "../plot/station-pieces.png", 8, 200);
}

} // namespace
