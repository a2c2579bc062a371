// Run-length rows of 16-level products expanded into the value grid, and the skip from the
// symbology to the graphic block.
#include "../core/TestSupport.h"
#include "ProductBuilder.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/NidsText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::ProductSpec;
using vyktest::TempDir;

namespace {

// The bins of a row written run by run, the way the format describes it: what a row does not
// reach is kept.
void expand(std::vector<int> const& runs, NidsFile const& f, std::vector<float>& row) {
    size_t bin = 0;
    for (int b : runs)
        for (int k = 0; k < (b >> 4) && bin < row.size(); k++)
            row[bin++] = f.getThres(b & 15);
}

} // namespace

// Rows that end exactly at the last bin, short of it, beyond it, with runs of no bins between
// and after the others, long runs of one level and many short ones: every bin holds its run's
// level and the bins a row does not reach keep what they held (no radial, or the values of an
// earlier radial at the same azimuth).
TEST(NidsRuns, RowsExpandToTheirBins) {
    TempDir dir;
    ProductSpec spec;
    const int bins = 70;
    std::vector<int> whole, shortRow = {0x3A, 0x15, 0x22}, beyond,
                            zeros = {0x0F, 0x31, 0x03, 0x24, 0x00, 0x05}, mixed;
    for (int k = 0; k < 70 / 14; k++)
        whole.push_back(0xE0 | (k + 1)); // 5 x 14 = 70
    for (int k = 0; k < 8; k++)
        beyond.push_back(0xF0 | (k % 16)); // 120 bins of 70
    for (int k = 0; k < 40; k++)
        mixed.push_back(((k % 3) << 4) | (k % 16));
    std::vector<std::vector<int>> rows = {whole, shortRow, beyond, zeros, mixed};
    std::vector<vyktest::Radial> radials;
    for (size_t r = 0; r < rows.size(); r++)
        radials.push_back({static_cast<float>(2 * r), 1, rows[r]});
    // The same azimuth twice: a long row, then a short one over it.
    radials.push_back({2.0f * rows.size(), 1, beyond});
    radials.push_back({2.0f * rows.size(), 1, shortRow});
    NidsFile f(dir.write("p", vyktest::buildProduct(spec, vyktest::radialPacket(bins, radials))).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    NidsData d;
    ASSERT_EQ(f.readData(d), 1);
    ASSERT_EQ(d.ny, bins);
    for (size_t r = 0; r <= rows.size(); r++) {
        std::vector<float> want(bins, NidsData::NO_RADIAL);
        if (r < rows.size()) {
            expand(rows[r], f, want);
        } else {
            expand(beyond, f, want);
            expand(shortRow, f, want);
        }
        int azimuth = static_cast<int>(2 * r);
        for (int b = 0; b < bins; b++)
            ASSERT_EQ(d.getValue(azimuth, b), want[static_cast<size_t>(b)]) << "row " << r << ", bin " << b;
    }
    // An azimuth far from the rows got no radial at all.
    EXPECT_EQ(d.getValue(100, 0), NidsData::NO_RADIAL);
}

// A graphic block behind a symbology of many kilobytes is found by its offset and read page by
// page; in a product cut short before it, the skip ends at the end of the bytes and no block
// is read.
TEST(NidsRuns, GraphicBlockBehindALargeSymbology) {
    TempDir dir;
    ProductSpec spec;
    std::vector<vyktest::Radial> radials;
    for (int a = 0; a < 360; a++)
        radials.push_back({static_cast<float>(a), 1, std::vector<int>(40, 0x51)});
    std::string packets = vyktest::radialPacket(230, radials);
    std::string plain = vyktest::buildProduct(spec, packets);
    ASSERT_GT(plain.size(), 10000u);
    std::string text = "PAGE ONE";
    vyktest::Bytes lines;
    lines.h(1).h(4 + static_cast<int>(text.size())).h(5).h(7).s(text);
    vyktest::Bytes body;
    body.h(1).h(static_cast<int>(lines.b.size())).s(lines.b);
    vyktest::Bytes block;
    block.h(-1).h(2).l(10 + static_cast<int>(body.b.size())).h(1).s(body.b);
    spec.offGraph = static_cast<int>(plain.size() / 2);
    spec.lengthAdjust = static_cast<int>(block.b.size());
    std::string product = vyktest::buildProduct(spec, packets) + block.b;

    NidsFile f(dir.write("g", product).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    ASSERT_EQ(f.gotoGraphic(), 1);
    ASSERT_EQ(f.graphic(), 1);
    ASSERT_EQ(f.graphicLayer(), 1);
    ASSERT_EQ(f.readPacket(), 1);
    NidsText t;
    ASSERT_EQ(f.readText(t), 1);
    EXPECT_EQ(std::string(t.text), text);
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 7);

    NidsFile cut(dir.write("c", product.substr(0, plain.size() - 3000)).c_str());
    ASSERT_EQ(cut.readHeader(info), 1);
    EXPECT_EQ(cut.gotoGraphic(), 1);
    EXPECT_EQ(cut.graphic(), 0);
}
