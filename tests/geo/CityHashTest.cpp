/*
 * Checks the in-memory station table: which keys find a station, and which stations are loaded
 * when a domain, a priority limit and the "identifier" resource narrow the choice. A table is
 * filled by its constructor or by setup(), which replaces what it held, and is then queried with
 * get() or walked with first() and nextKey(). The tests compare identifiers, with an empty one
 * standing for a failed lookup.
 */
#include "geo/CityHash.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityHashData.h"
#include "geo/Domain.h"

#include "../core/TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using vyktest::TempDir;

namespace {

class CityHashTest : public vyktest::InstalledData {
protected:
    TempDir dir;
};

// Turns a failed lookup into "", so that hits and misses fit in one table of cases.
std::string idOf(CityHash const& h, char const* key) {
    CityHashData c;
    return h.get(key, c) ? c.id : "";
}

} // namespace

TEST_F(CityHashTest, FindsAStationByIdentifierWmoNumberAndLocation) {
    testing::internal::CaptureStdout();
    // The mask is global, so it is saved before level 7 turns the progress message on, and put
    // back before anything is checked.
    uint32_t mask = Vyk::message_mask;
    Vyk::setMessageLevel(7);
    CityHash h("sao.cty");
    Vyk::message_mask = mask;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reading the city database file...\n");
    std::string shipped = vyktest::readAll(std::string(VYK_DATA_DIR) + "/sao.cty");
    // Here getNum() is the exact number of loaded stations, equal to the number of newlines in the
    // file, so no shipped line may be blank or dropped.
    EXPECT_EQ(h.getNum(), static_cast<int>(std::count(shipped.begin(), shipped.end(), '\n')));
    struct Case {
        char const* key;
        char const* id;
    } const cases[] = {
        {"KORD", "KORD"},  {"72530", "KORD"}, {"K2530", "KORD"}, // formed from the WMO number
        {"03772", "EGLL"}, {"EG772", "EGLL"}, {"bKDEN1", ""},    // the identifier KDEN1
        {"kord", ""},      {"", ""},          {"99999", ""},     {"72530x", ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(idOf(h, c.key), c.id) << c.key;
    CityData c;
    char key[32];
    // The key holds tenths of a degree: 41.98 becomes 420 and -87.90 becomes -879. The station at
    // 41.979, -87.905 rounds to the same pair and is therefore found.
    CityHash::locationKey(41.98f, -87.90f, key, sizeof key);
    EXPECT_STREQ(key, "  420  -879");
    ASSERT_EQ(h.get(CityHash::BY_LOCATION, key, c), 1);
    EXPECT_STREQ(c.id, "KORD");
    EXPECT_EQ(h.get(CityHash::BY_WMO, "72530", c), 1);
    CityData plain;
    ASSERT_EQ(h.get("K2530", plain), 1) << "a plain station record takes the same keys";
    EXPECT_STREQ(plain.id, "KORD");
    EXPECT_FLOAT_EQ(plain.lat, 41.979f);
    // A lookup with a stated key type does not fall back on the others, and an unknown type such
    // as 3 gives 0.
    EXPECT_EQ(h.get(CityHash::BY_ID, "72530", c), 0);
    EXPECT_EQ(h.get(3, "KORD", c), 0);

    std::string file = dir.write("b.cty", "SIX_CHARACTER_ID     IL US     KDEN1 1 40 -100 1000 99999 0\n");
    CityHash six(file.c_str());
    // A five-character identifier is looked up with a leading b, but the record and nextKey() give
    // it without the prefix.
    EXPECT_EQ(idOf(six, "bKDEN1"), "KDEN1");
    EXPECT_EQ(six.first(), 1);
    EXPECT_STREQ(six.nextKey(), "KDEN1");
    EXPECT_EQ(six.nextKey(), nullptr);
}

TEST_F(CityHashTest, DomainLimitedLoadKeepsStationsNearTheDomain) {
    // A latitude/longitude plane of 1-degree cells from -5 to 5; the margin is 3 cells.
    Domain d("ll,0,0,11,11,1,1");
    std::string file =
        dir.write("near.cty", "INSIDE               IL US      KIN1 1    0.000    0.000    10 11111     0\n"
                              "TWO_CELLS_OUT        IL US      KTWO 1    0.000    7.000    10 11112     0\n"
                              "THREE_CELLS_OUT      NY US      KTHR 1   -8.000    0.000    10 11113     0\n"
                              "FOUR_CELLS_OUT       IL US      KFOU 1    0.000   -9.000    10 11114     0\n"
                              "MINOR                IL US      KMIN 6    1.000    1.000    10 11115     0\n");
    // Three cells beyond 5 reach to 8, and the limit itself counts as near: KTHR at -8 stays while
    // KFOU at -9 goes. KMIN lies inside but exceeds priority limit 5, which leaves three.
    CityHash h(file.c_str(), d, 5);
    EXPECT_EQ(h.getNum(), 3);
    for (char const* id : {"KIN1", "KTWO", "KTHR"})
        EXPECT_EQ(idOf(h, id), id);
    EXPECT_EQ(idOf(h, "KFOU"), "");
    EXPECT_EQ(idOf(h, "KMIN"), "") << "priority 6 is less important than 5";

    Vyk::resrc.set("identifier", "ST=IL,KTHR");
    // A station needs to match only one filter of the list. KIN1, KTWO and KMIN pass by state and
    // KTHR by identifier; KFOU is in IL too, but the domain still excludes it, so four remain.
    EXPECT_EQ(h.setup(file.c_str(), d, 9), 1);
    EXPECT_EQ(h.getNum(), 4);
    EXPECT_EQ(idOf(h, "KMIN"), "KMIN");
    Vyk::resrc.set("identifier", "ST=IL");
    h.setup(file.c_str(), d, 9);
    EXPECT_EQ(idOf(h, "KTHR"), "") << "outside the filters";

    EXPECT_EQ(h.setup("missing.cty"), 0);
    // A failed setup leaves an empty table, not the stations of the load before.
    EXPECT_EQ(h.getNum(), 0);
    EXPECT_EQ(h.setup("none"), 0);
}
