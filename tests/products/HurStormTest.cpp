/*
 * Checks how advisories are collected into storm tracks. HurStorms picks the track an advisory
 * belongs to, by name and basin or, for a renamed storm, by closeness to a track's latest
 * advisory, and starts a new track when none fits. HurStorm then adds the advisory or corrects the
 * one already held under that number. A storm can also come from a season summary line, which has
 * no advisories but answers the same queries. update() and add() return 1 when they accept their
 * input and 0 when they refuse it.
 */
#include "products/HurStorm.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "products/HurData.h"
#include "products/HurStorms.h"

#include <gtest/gtest.h>
#include <string>

using VYK::HurData;
using VYK::HurStorm;
using VYK::HurStorms;

namespace {

// One advisory: storm, basin, number, hours after 2022-09-01 00 UTC, position and wind.
HurData advisory(char const* name, int basin, char const* num, int hours, float lat, float lon, float wind,
                 int type = 0) {
    // The level is derived from the wind here, as the tests read it back from the track. Hours may
    // run past a day: 30 becomes 2 September, 06 UTC.
    HurData d;
    d.setName(name);
    d.pos.basin = basin;
    VYK::StrLib::copy(d.pos.num, sizeof d.pos.num, num);
    d.pos.date.set(2022, 9, 1, 0, 0, 0);
    d.pos.date.addHours(hours);
    d.pos.lat = lat;
    d.pos.lon = lon;
    d.pos.wind = wind;
    d.pos.pres = 1000;
    d.pos.level = VYK::HurPos::getLevel(wind);
    d.pos.type = type;
    return d;
}

std::string numbers(HurStorm const& s) {
    std::string out;
    for (int i = 0; i < s.numAdv; ++i)
        out += std::string(i ? "," : "") + s.adv[i].num;
    return out;
}

// A numbered depression that becomes a named storm continues its track under the new name.
TEST(HurStorms, RenamedDepressionContinuesItsTrack) {
    HurStorms list;
    for (int k = 1; k <= 4; ++k) {
        HurData d = advisory("FOUR", 1, std::to_string(k).c_str(), 6 * k, 20 + 0.2f * k, -40 - 0.5f * k, 30);
        EXPECT_EQ(list.update(d), 1) << k;
    }
    // Against advisory 4 of FOUR, at 24 h and 20.8, -42.0, this one is one number, 6 hours and 0.4
    // degrees each way further on, so it continues that track. The old name must then no longer be
    // found.
    HurData d = advisory("DANIELLE", 1, "5", 30, 21.2f, -42.4f, 40);
    EXPECT_EQ(list.update(d), 1);
    ASSERT_EQ(list.count, 1);
    HurStorm s = list.get(0);
    EXPECT_STREQ(s.name, "DANIELLE");
    EXPECT_EQ(s.numAdv, 5);
    EXPECT_EQ(numbers(s), "1,2,3,4,5");
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(list.getInd("FOUR", 1), -1);
    // The next advisory files into the renamed track by its name.
    d = advisory("DANIELLE", 1, "6", 36, 21.4f, -42.9f, 45);
    EXPECT_EQ(list.update(d), 1);
    EXPECT_EQ(list.count, 1);
    // An index of -1 counts from the end and gives the last storm.
    EXPECT_EQ(list.get(-1).numAdv, 6);
}

// What does not continue a track starts one: too far in number (3), in time (over 12 hours),
// in place (over 5 degrees), or in another basin; a first advisory always starts a storm.
TEST(HurStorms, NewTracks) {
    struct Case {
        char const* why;
        // Each case changes one thing in an advisory that would otherwise continue TWO, whose
        // latest is number 2 at 6 h. Number 5 is 3 away, and hour 19 is 13 hours later. Number 1
        // is only 1 away and would pass the number limit, so being first is what starts its storm.
        HurData next;
    } const cases[] = {
        {"number difference 3", advisory("BONNIE", 1, "5", 12, 20.5f, -40.5f, 40)},
        {"13 hours later", advisory("BONNIE", 1, "3", 19, 20.5f, -40.5f, 40)},
        {"5.1 degrees away", advisory("BONNIE", 1, "3", 12, 25.6f, -40.5f, 40)},
        {"another basin", advisory("BONNIE", 2, "3", 12, 20.5f, -40.5f, 40)},
        {"a first advisory", advisory("BONNIE", 1, "1", 12, 20.5f, -40.5f, 40)},
    };
    for (auto const& c : cases) {
        HurStorms list;
        HurData one = advisory("TWO", 1, "1", 0, 20.2f, -40.2f, 30);
        HurData two = advisory("TWO", 1, "2", 6, 20.4f, -40.4f, 30);
        list.update(one);
        list.update(two);
        HurData next = c.next;
        EXPECT_EQ(list.update(next), 1) << c.why;
        ASSERT_EQ(list.count, 2) << c.why;
        EXPECT_STREQ(list.get(0).name, "TWO") << c.why;
        EXPECT_EQ(list.get(0).numAdv, 2) << c.why;
        EXPECT_EQ(list.get(1).numAdv, 1) << c.why;
    }
    // The same name in another basin is another storm.
    HurStorms list;
    HurData a = advisory("ALEX", 1, "1", 0, 20, -40, 30), b = advisory("ALEX", 2, "1", 0, 15, -110, 30);
    list.update(a);
    list.update(b);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.getInd("ALEX", 2), 1);
    EXPECT_TRUE(list.checkLocation(2));
    EXPECT_FALSE(list.checkLocation(4));
}

// A repeated advisory number corrects the held position with the values it has.
TEST(HurStorm, RepeatedAdvisoryUpdatesValues) {
    HurStorm s;
    HurData first = advisory("IAN", 1, "23", 0, 26.1f, -82.9f, 120);
    first.numFore = 1;
    first.fore[0] = first.pos;
    EXPECT_EQ(s.update(first), 1);
    // The text after the digits does not make this a new advisory: it still repeats 23. Wind is
    // given as missing while position and pressure are real, so the test can tell kept values from
    // replaced ones. The hour differs too, to show that the held date stays.
    HurData again = advisory("IAN", 1, "23...CORRECTED", 3, 26.2f, -82.8f, -9999);
    again.pos.pres = 935;
    EXPECT_EQ(s.update(again), 1);
    EXPECT_EQ(s.numAdv, 1);
    EXPECT_FLOAT_EQ(s.adv[0].wind, 120) << "a wind missing in the repeat keeps the held one";
    EXPECT_FLOAT_EQ(s.adv[0].lat, 26.2f);
    EXPECT_FLOAT_EQ(s.adv[0].pres, 935);
    EXPECT_EQ(s.adv[0].date.hour, 0) << "date and number stay";
    EXPECT_EQ(s.numFore, 1) << "a repeat without forecasts keeps the held ones";
    HurData next = advisory("IAN", 1, "24", 6, 26.5f, -82.5f, 110);
    EXPECT_EQ(s.update(next), 1);
    EXPECT_EQ(s.numAdv, 2);
    EXPECT_EQ(s.numFore, 0) << "a new advisory replaces the forecasts";
    // A single track checks name and basin itself and refuses either mismatch without changing.
    HurData other = advisory("JULIA", 1, "25", 6, 26.5f, -82.5f, 110);
    EXPECT_EQ(s.update(other), 0);
    HurData basin = advisory("IAN", 2, "25", 6, 26.5f, -82.5f, 110);
    EXPECT_EQ(s.update(basin), 0);
    EXPECT_EQ(s.numAdv, 2);
}

TEST(HurStorm, SortsByAdvisoryNumber) {
    // A letter makes a separate advisory, so 2 and 2A are both held. Sorting compares the number
    // first, then the letter; plain text order would put 10 before 2. All share one time, so the
    // date cannot decide the order.
    HurStorm s;
    for (char const* n : {"3", "1", "2A", "2", "10", "23A", "23"}) {
        HurData d = advisory("IAN", 1, n, 0, 26, -82, 100);
        s.update(d);
    }
    s.sort();
    EXPECT_EQ(numbers(s), "1,2,2A,3,10,23,23A");
}

// A full track refuses the 201st advisory and says so; the list passes the refusal on, and a
// renaming that the renamed track would refuse changes nothing.
TEST(HurStorms, FullTrackRefuses) {
    HurStorms list;
    for (int k = 1; k <= 200; ++k) {
        HurData d = advisory("LONG", 1, std::to_string(k).c_str(), k, 20, -40, 50);
        ASSERT_EQ(list.update(d), 1);
    }
    // Warnings must be switched on for the refusal to be seen. Both output streams are captured,
    // so the test does not depend on which one carries the message.
    VYK::Vyk::setMessageLevel("print,error,warn");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    HurData more = advisory("LONG", 1, "201", 201, 20, -40, 50);
    EXPECT_EQ(list.update(more), 0);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("HurStorm: too many advisories"), std::string::npos) << said;
    EXPECT_EQ(list.get(0).numAdv, 200);
    // A storm found under another name whose old track is full: nothing renamed or cleared.
    HurData early = advisory("LATER", 1, "4", 200, 20.2f, -40.2f, 40);
    list.update(early); // starts a track at advisory 4
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Number 202 is 2 past LONG's last, an hour later and at the same place, so it would rename
    // LONG to LATER. LONG is full, so the update has to be refused before either track is touched.
    HurData next = advisory("LATER", 1, "202", 201, 20, -40, 50);
    EXPECT_EQ(list.update(next), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(list.get(0).name, "LONG");
    EXPECT_EQ(list.get(0).numAdv, 200);
    EXPECT_EQ(list.get(1).numAdv, 1);
    EXPECT_STREQ(list.get(1).name, "LATER");
    // The message level is shared by the whole process, so later tests run with this list.
    VYK::Vyk::setMessageLevel("print,error,warn,mess,out1");
}

// A storm of a season summary line: only the markers, which the queries answer from.
TEST(HurStorms, SummaryLineTracks) {
    HurStorms list;
    // The columns are name, first and last date, highest wind, lowest pressure and highest type,
    // then the last wind, pressure and type. A dash is an unknown value and reads back as -9999.
    EXPECT_EQ(list.add(1, "IAN                  20220923 20221001 140  937 HU  35  990  E\n"), 1);
    EXPECT_EQ(list.add(1, "LISA                 20221031 20221105  75    - HU   -    -  R\n"), 1);
    EXPECT_EQ(list.add(1, "IAN                  20220924 20221002 100  950 HU\n"), 1);
    ASSERT_EQ(list.count, 2) << "a storm already held is kept as it is";
    HurStorm ian = list.get(0);
    EXPECT_EQ(ian.numAdv, 0);
    EXPECT_TRUE(ian.isSummary());
    EXPECT_STREQ(ian.getStartDate(), "20220923");
    EXPECT_STREQ(ian.getEndDate(), "20221001");
    EXPECT_FLOAT_EQ(ian.getMaxWind(), 140);
    EXPECT_FLOAT_EQ(ian.getMinPres(), 937);
    EXPECT_FLOAT_EQ(ian.getLastWind(), 35);
    EXPECT_FLOAT_EQ(ian.getLastPres(), 990);
    EXPECT_STREQ(ian.getMaxType(), "HU");
    EXPECT_STREQ(ian.getLastType(), "E") << "the summary's own type letters are kept";
    // The level follows the highest wind, 140 kt, which is category 5; the last wind of 35 kt
    // would give 3.
    EXPECT_EQ(ian.level, 9);
    HurStorm lisa = list.get(1);
    EXPECT_FLOAT_EQ(lisa.getMinPres(), -9999);
    EXPECT_FLOAT_EQ(lisa.getLastWind(), -9999);
    EXPECT_STREQ(lisa.getLastType(), "R");
    testing::internal::CaptureStdout();
    ian.printTable();
    std::string table = testing::internal::GetCapturedStdout();
    EXPECT_NE(table.find("BEG"), std::string::npos) << table;
    EXPECT_NE(table.find("END"), std::string::npos) << table;
    EXPECT_EQ(list.add(1, ""), 0);
    EXPECT_EQ(list.add(1, nullptr), 0);
}

TEST(HurStorms, ListGrowsCopiesAndSorts) {
    HurStorms list(2);
    for (int k = 0; k < 25; ++k) {
        // Number 1 always starts a storm, so 25 advisories make 25 tracks and the list must grow
        // past its first size. Later names get earlier times, S24 at 76 h and S0 at 100 h, so
        // sorting by date reverses the order.
        HurData d = advisory(("S" + std::to_string(k)).c_str(), 1, "1", 100 - k, 10, -40 - 6 * k, 30);
        list.update(d);
    }
    EXPECT_EQ(list.count, 25);
    EXPECT_GE(list.capacity, 25);
    HurStorms copy = list;
    copy.sortDate();
    EXPECT_STREQ(copy.get(0).name, "S24");
    EXPECT_STREQ(copy.get(-1).name, "S0");
    EXPECT_STREQ(list.get(0).name, "S0") << "the copy is deep";
    EXPECT_STREQ(list.get(25).name, "");
    EXPECT_EQ(list.getLocation(-1), 1);
    EXPECT_EQ(list.getLocation(30), 0);
    HurStorm s;
    // With 25 storms the valid indexes run from -25 to 24; -26 and 25 are the first ones outside.
    EXPECT_EQ(list.get(-26, s), 0);
    EXPECT_EQ(list.set(25, s), 0);
    list.init();
    EXPECT_EQ(list.count, 0);
}

TEST(HurStorm, Queries) {
    HurStorm s;
    // An empty track answers with empty text, -9999 or 0 instead of failing.
    EXPECT_STREQ(s.getStartDate(), "");
    EXPECT_FLOAT_EQ(s.getMaxWind(), -9999);
    EXPECT_STREQ(s.getMaxType(), "");
    VYK::EarthPoint p;
    EXPECT_EQ(s.getPosition(0, p), 0);
    float winds[] = {30, 65, 120, 90};
    for (int k = 0; k < 4; ++k) {
        // The advisories are 24 hours apart and are still accepted: the 12-hour limit belongs to
        // the list's search for a renamed storm, not to the track. Pressure falls to 940 in the
        // last one while the wind peaks at 120 kt in the third, so the two extremes must be
        // searched for separately.
        HurData d = advisory("IAN", 1, std::to_string(k + 1).c_str(), 24 * k, 20 + k, -80, winds[k]);
        d.pos.pres = 1000 - 20 * k;
        s.update(d);
    }
    EXPECT_STREQ(s.getStartDate(), "20220901");
    EXPECT_STREQ(s.getEndDate(), "20220904");
    EXPECT_FLOAT_EQ(s.getMaxWind(), 120);
    EXPECT_FLOAT_EQ(s.getMinPres(), 940);
    EXPECT_FLOAT_EQ(s.getLastWind(), 90);
    EXPECT_STREQ(s.getMaxType(), "HU");
    EXPECT_STREQ(s.getType(0), "TD");
    EXPECT_STREQ(s.getType(4), "");
    // 120 kt lies between 113 and 130, hence level 7. An index past the track gives 0.
    EXPECT_EQ(s.getLevel(2), 7);
    EXPECT_EQ(s.getLevel(9), 0);
    EXPECT_EQ(s.getPosition(3, p), 1);
    EXPECT_FLOAT_EQ(p.lat, 23);
    char span[60];
    s.formatSpan(span, sizeof span);
    // Both dates fall in one month, so the month and year are written once.
    EXPECT_STREQ(span, "Date: 01-04 SEP 2022\n");
}

} // namespace
