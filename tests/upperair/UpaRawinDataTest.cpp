/*
 * Checks how a single level and the three level lists of a sounding report behave. Mandatory and
 * significant levels are keyed by pressure and wind levels by height; adding an existing key
 * merges into that entry and fills its gaps. Sorting then reorders the lists and has to carry
 * along the stored surface index, which points into the mandatory list. The remaining tests cover
 * the fixed capacities, the answers for bad indices and the printed table.
 */
#include "upperair/UpaRawinData.h"
#include "core/Const.h"
#include "upperair/UpaLevel.h"

#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

UpaLevel level(float p, float h = MISS, float t = MISS) { return UpaLevel(p, h, t, MISS, MISS, MISS); }

} // namespace

// The lookup wants an exact pressure: 925 has index 1, yet 925.5 has none. In the merge, 700 mb
// gains the height 3000 and the speed 20 it lacked but keeps its own temperature 5.
TEST(UpaLevel, MandatoryIndexAndUpdate) {
    struct Case {
        float pres;
        int index;
    } const cases[] = {{1000, 0}, {925, 1},     {850, 2}, {10, 15},  {7, 16},
                       {1, 20},   {925.5f, -1}, {0, -1},  {MISS, -1}};
    for (Case const& c : cases) {
        EXPECT_EQ(UpaLevel::getMandatoryIndex(c.pres), c.index) << c.pres;
        EXPECT_EQ(UpaLevel::isMandatory(c.pres), c.index >= 0) << c.pres;
    }

    UpaLevel sig = level(700, MISS, 5);
    sig.kind = UpaLevel::SIGNIFICANT;
    UpaLevel other(700, 3000, 9, 1, 270, 20);
    other.kind = UpaLevel::SURFACE;
    sig.update(other);
    EXPECT_EQ(sig.kind, UpaLevel::SIGNIFICANT) << "a set kind stays";
    EXPECT_EQ(sig.hght, 3000);
    EXPECT_EQ(sig.temp, 5) << "present values stay";
    EXPECT_EQ(sig.spd, 20);
    UpaLevel blank;
    blank.update(other);
    EXPECT_EQ(blank.kind, UpaLevel::SURFACE);
}

TEST(UpaRawinData, AddsMergeByKeyAndRefuseWhenFull) {
    UpaRawinData r;
    int a = r.addMan(level(850, 1457));
    int b = r.addMan(level(850, MISS, 12.5f));
    EXPECT_EQ(a, b);
    EXPECT_EQ(r.numMan, 1);
    EXPECT_EQ(r.getMan(0).hght, 1457);
    EXPECT_EQ(r.getMan(0).temp, 12.5f);
    // A level without its key is answered with Const::MISS, whereas a full list answers -1, so a
    // caller can tell the two apart.
    EXPECT_EQ(r.addMan(level(MISS, 100)), Const::MISS);

    // Capacities: 25 mandatory, 250 significant, 150 wind levels.
    for (int i = 1; i < UpaRawinData::MAX_MAN; ++i)
        EXPECT_EQ(r.addMan(level(900.0f - i)), i);
    // Index 0 holds 850 mb and the loop fills 1 to 24 in order of arrival, so this new key is the
    // 26th.
    EXPECT_EQ(r.addMan(level(1.5f)), -1);
    EXPECT_EQ(r.numMan, 25);
    for (int i = 0; i < UpaRawinData::MAX_SIG; ++i)
        r.addSig(level(1000.0f - i));
    EXPECT_EQ(r.addSig(level(1.5f)), -1);
    EXPECT_EQ(r.numSig, 250);
    for (int i = 0; i < UpaRawinData::MAX_WND; ++i) {
        UpaLevel w;
        w.hght = 1000.0f * (i + 1);
        r.addWnd(w);
    }
    UpaLevel high;
    high.hght = 999999;
    EXPECT_EQ(r.addWnd(high), -1);
    EXPECT_EQ(r.numWnd, 150);
    // An entry with an equal key still merges into a full list.
    EXPECT_EQ(r.addSig(level(1000, 111)), 0);
    EXPECT_EQ(r.getSig(0).hght, 111);
}

// The surface level is stored at height 0, not at its own 2500. There it meets the calm entry: the
// direction 90 stays and the missing speed becomes 10.
TEST(UpaRawinData, SurfaceWindGoesToHeightZero) {
    UpaRawinData r;
    UpaLevel calm;
    calm.hght = 0;
    calm.dir = 90;
    r.addWnd(calm);
    UpaLevel sfc(836, 2500, 21.4f, 15.4f, 260, 10);
    sfc.kind = UpaLevel::SURFACE;
    EXPECT_EQ(r.addWnd(sfc), 0);
    EXPECT_EQ(r.numWnd, 1);
    EXPECT_EQ(r.getWnd(0).hght, 0);
    EXPECT_EQ(r.getWnd(0).dir, 90);
    EXPECT_EQ(r.getWnd(0).spd, 10);
}

TEST(UpaRawinData, SettersGettersAndSort) {
    UpaRawinData r;
    // Setting the last slot of an empty list raises the count to 250 at once, though the slots
    // before it were not set.
    EXPECT_EQ(r.setSig(249, level(500)), 1);
    EXPECT_EQ(r.numSig, 250);
    EXPECT_EQ(r.setSig(250, level(500)), 0);
    EXPECT_EQ(r.setMan(-1, level(500)), 0);
    EXPECT_EQ(r.getSig(250).pres, MISS);
    EXPECT_EQ(r.getManPr(0), MISS);
    EXPECT_EQ(r.getWndHt(-1), MISS);
    EXPECT_EQ(r.getTime(), Const::MISS);
    r.date.set(2022, 7, 13, 23, 30, 0);
    EXPECT_EQ(r.getTime(), 2330);

    UpaRawinData s;
    for (float p : {500.0f, 850.0f, MISS, 1000.0f})
        s.addMan(level(p));
    for (float h : {3000.0f, 0.0f, 1000.0f}) {
        UpaLevel w;
        w.hght = h;
        s.addWnd(w);
    }
    // The level without pressure was refused, so 1000 mb sits at index 2. Sorting puts the highest
    // pressure first and moves it to 0, while the winds go from the lowest height up.
    s.setSfc(2);
    s.sort();
    EXPECT_EQ(s.getManPr(0), 1000);
    EXPECT_EQ(s.getManPr(2), 500);
    EXPECT_EQ(s.numMan, 3) << "a level without pressure is no mandatory level";
    EXPECT_EQ(s.getWndHt(0), 0);
    EXPECT_EQ(s.getWndHt(2), 3000);
    EXPECT_EQ(s.getSfc(), 0) << "the surface index moves with its level";
}

TEST(UpaRawinData, PrintsSignificantLevelsInTwoColumns) {
    UpaRawinData r;
    r.setId("OAX");
    for (int i = 0; i < 5; ++i)
        r.addSig(level(900.0f - 100 * i, MISS, 10.0f - i));
    // Five levels need three rows, so the second column starts at level 3 and the last row has one
    // entry.
    testing::internal::CaptureStdout();
    r.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Station: OAX\n"), std::string::npos);
    // Rows (0, 3), (1, 4), then level 2 alone.
    EXPECT_NE(out.find(" 900.0     10.0 -9999.0     600.0      7.0 -9999.0\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 800.0      9.0 -9999.0     500.0      6.0 -9999.0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n 700.0      8.0 -9999.0\nHeight"), std::string::npos) << out;
}
