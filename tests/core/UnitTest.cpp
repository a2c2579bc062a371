/*
 * Checks unit conversion, first against the installed rule table and then against small units.lup
 * files in temporary directories, so that table rules, number prefixes and the cache can be tested
 * apart. The table is found through the process-wide database path, which a test sets before it
 * converts. The remaining tests cover the static helpers that build, split and rewrite unit texts.
 */
#include "core/Unit.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

#include "TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::String;
using VYK::Unit;
using VYK::Vyk;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

class UnitTest : public vyktest::InstalledData {};

} // namespace

TEST_F(UnitTest, ConvertsByTheRulesOfTheTable) {
    // Tolerances are absolute and set per row because float spacing grows with the value: near
    // 100000 neighbouring floats are about 0.0078 apart, so the mb to Pa row allows 1e-2. The dC
    // to dF row is a difference, so the factor 1.8 applies without the 32 and 10 gives 18, not 50.
    struct Case {
        float value;
        char const* from;
        char const* to;
        float expect;
        float tolerance;
    } cases[] = {
        {273.15f, "K", "C", 0.0f, 1e-4f},
        {0.0f, "C", "K", 273.15f, 1e-4f},
        {100.0f, "C", "F", 212.0f, 1e-4f},
        {212.0f, "F", "C", 100.0f, 1e-3f},
        {-40.0f, "F", "C", -40.0f, 1e-3f},
        {273.15f, "K", "F", 32.0f, 1e-3f},
        {32.0f, "F", "K", 273.15f, 1e-3f},
        {10.0f, "dC", "dF", 18.0f, 1e-4f},
        {10.0f, "m/s", "kt", 19.438445f, 1e-4f},
        {10.0f, "kt", "m/s", 5.144444f, 1e-4f},
        {10.0f, "m/s", "knt", 19.438445f, 1e-4f},
        {10.0f, "knt", "m/s", 5.144444f, 1e-4f},
        {100.0f, "m", "ft", 328.08399f, 1e-3f},
        {100.0f, "ft", "m", 30.48f, 1e-4f},
        {101325.0f, "Pa", "hPa", 1013.25f, 1e-3f},
        {1013.25f, "hPa", "mb", 1013.25f, 1e-3f},
        {1000.0f, "mb", "Pa", 100000.0f, 1e-2f},
        {1013.25f, "mb", "inHg", 29.9213f, 1e-3f},
        {25.4f, "mm", "in", 1.0f, 1e-5f},
        {2.0f, "in", "mm", 50.8f, 1e-4f},
        {5500.0f, "gpm", "m", 5500.0f, 1e-3f},
        {12.5f, "kg/m^2", "mm", 12.5f, 1e-5f},
        {10.0f, "100ft", "m", 304.8f, 1e-3f}, // hundreds of feet, as echo tops are given
        {304.8f, "m", "100ft", 10.0f, 1e-4f},
        {5.0f, "10^3 m", "km", 5.0f, 1e-5f},
        {5.0f, "10^3_m", "km", 5.0f, 1e-5f}, // '_' stands for the blank
        {2.0f, "-m", "m", -2.0f, 0.0f},
        {7.0f, "KT", "M/S", 3.601111f, 1e-4f}, // the table is read ignoring case
    };
    // One converter serves all rows. They hold more pairs than the ten cache entries counted in
    // the eviction test below, so late rows run after earlier entries were replaced.
    Unit unit;
    for (auto const& c : cases) {
        float got = unit.convert(c.value, c.from, c.to);
        EXPECT_NEAR(got, c.expect, c.tolerance) << c.value << " " << c.from << " -> " << c.to;
    }
}

TEST_F(UnitTest, SameUnitsAndMissingValues) {
    Unit unit;
    // The missing marker must come back untouched; run through the K to C rule it would lose
    // 273.15 and look like an ordinary value.
    EXPECT_EQ(unit.convert(FM, "K", "C"), FM);
    EXPECT_EQ(unit.convert(3.5f, "", ""), 3.5f);
    EXPECT_EQ(unit.convert(3.5f, nullptr, nullptr), 3.5f);
    EXPECT_EQ(unit.convert(3.5f, "K", "k"), 3.5f);
    EXPECT_EQ(unit.convert(3.5f, "10^-5_/s", "10^-5 /s"), 3.5f);
    EXPECT_EQ(unit.convert(3.5f, "", "m"), FM);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(unit.convert(3.5f, "furlong", "m"), FM);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // no rule is no error
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Sampled after the first furlong query, so the check below shows that a failed lookup keeps a
    // cache entry and is not added twice.
    int used = unit.num;
    EXPECT_EQ(unit.convert(3.5f, "furlong", "m"), FM); // answered by the cached miss
    EXPECT_EQ(unit.num, used);
    EXPECT_EQ(unit.convert(3.5f, "m", "0m"), FM); // a zero prefix has nothing to divide by
    EXPECT_TRUE(unit.valid("K", "C"));
    EXPECT_TRUE(unit.valid("m", "M"));
    EXPECT_FALSE(unit.valid("K", "m"));
    // convert passes a value through for two empty units, yet valid says no, so valid does not
    // tell whether convert returns a number.
    EXPECT_FALSE(unit.valid("", ""));
}

TEST_F(UnitTest, PrefixesNeedNoTable) {
    vyktest::TempDir empty;
    // The directory holds no units.lup, so what converts here comes from the number in front of
    // the unit: 250 m in units of 10^2m is 250 / 100 = 2.5.
    Vyk::setDatabasePath(empty.path().c_str());
    Unit unit;
    EXPECT_FLOAT_EQ(unit.convert(5.0f, "10^3 m", "m"), 5000.0f);
    EXPECT_FLOAT_EQ(unit.convert(5.0f, "100ft", "ft"), 500.0f);
    EXPECT_FLOAT_EQ(unit.convert(250.0f, "m", "10^2m"), 2.5f);
    EXPECT_TRUE(unit.valid("10^-5 /s", "/s"));
    EXPECT_EQ(unit.convert(1.0f, "K", "C"), FM);
    // Asked again and again, a prefix-only pair keeps its one entry.
    for (int i = 0; i < 20; i++)
        EXPECT_FLOAT_EQ(unit.convert(2.0f, "10^3 m", "m"), 2000.0f);
    // Four prefix pairs and the failed K to C make five; the valid call took an entry too.
    EXPECT_EQ(unit.num, 5);
}

TEST_F(UnitTest, CacheAnswersWithoutTheTableAndEvictsTheOldestSlot) {
    vyktest::TempDir dir;
    std::string rules;
    for (int i = 1; i <= 11; i++)
        rules += "u" + std::to_string(i) + " v" + std::to_string(i) + " *" + std::to_string(i) + "\n";
    std::string table = dir.write("units.lup", rules);
    Vyk::setDatabasePath(dir.path().c_str());

    Unit unit;
    auto pair = [&unit](int i, float v) {
        return unit.convert(v, ("u" + std::to_string(i)).c_str(), ("v" + std::to_string(i)).c_str());
    };
    for (int i = 1; i <= 10; i++)
        EXPECT_FLOAT_EQ(pair(i, 2.0f), 2.0f * i);
    EXPECT_EQ(unit.num, 10);
    // The eleventh pair takes the first slot, the one stamped oldest.
    EXPECT_FLOAT_EQ(pair(11, 1.0f), 11.0f);
    EXPECT_STREQ(unit.cache[0].from, "u11");
    EXPECT_EQ(unit.num, 10);

    // From here an answer can come from the cache alone: u2 still gives 3 * 2 = 6, and U11 finds
    // the u11 entry because the lookup ignores case.
    std::remove(table.c_str());
    EXPECT_FLOAT_EQ(pair(2, 3.0f), 6.0f);
    EXPECT_FLOAT_EQ(unit.convert(3.0f, "U11", "V11"), 33.0f);
    EXPECT_EQ(pair(1, 3.0f), FM); // evicted, so asked from the (now missing) table again
}

TEST_F(UnitTest, GarbledRules) {
    vyktest::TempDir dir;
    // The first rule gives 2 * 2 + 1 = 5, scale before offset; -3e1 is an offset alone, 2 - 30 =
    // -28. The final word has no partner, so the reader meets the end of the file inside a rule.
    dir.write("units.lup", "# words may run over lines\na b\n*2+1 # a rule, then a comment\n"
                           "c d *x\ne f -3e1\ng h *1e400\nlast");
    Vyk::setDatabasePath(dir.path().c_str());
    Unit unit;
    EXPECT_FLOAT_EQ(unit.convert(2.0f, "a", "b"), 5.0f);
    EXPECT_FLOAT_EQ(unit.convert(2.0f, "c", "d"), 2.0f); // an unreadable scale stays 1
    EXPECT_FLOAT_EQ(unit.convert(2.0f, "e", "f"), -28.0f);
    EXPECT_FLOAT_EQ(unit.convert(2.0f, "g", "h"), 2.0f); // an overflowing scale is not taken
    EXPECT_EQ(unit.convert(2.0f, "last", "x"), FM);
}

TEST(UnitText, ScaleLabels) {
    // An exact power of ten is written 10^n, other values with one rounded digit, so 1500 becomes
    // 2e+03. A number in front of the unit is multiplied in first: 10 times 100ft is 1000 ft,
    // hence 10^3 ft/s.
    struct Case {
        char const* unit;
        float value;
        char const* suffix;
        char const* expect;
    } cases[] = {
        {"m", 1000.0f, "", "10^3 m"},        {"m", 1500.0f, "", "2e+03 m"},
        {"100ft", 10.0f, "/s", "10^3 ft/s"}, {"/s", 1e-5f, nullptr, "10^-5 /s"},
        {"K", 0.0f, "", "0e+00 K"},
    };
    for (auto const& c : cases) {
        String out;
        Unit::scale(c.unit, c.value, c.suffix, out);
        EXPECT_STREQ(out.get(), c.expect) << c.unit << " " << c.value;
    }
}

TEST(UnitText, ParseChangeSimplify) {
    String name("x"), unit("y");
    EXPECT_EQ(Unit::parse("  Temperature [C] ", name, unit), 1);
    EXPECT_STREQ(name.get(), "Temperature");
    EXPECT_STREQ(unit.get(), "C");
    Unit::parse("Wind speed (kt)", name, unit);
    EXPECT_STREQ(name.get(), "Wind speed");
    EXPECT_STREQ(unit.get(), "kt");
    // Both strings still hold the wind label here, so the empty results show that parse clears
    // them when it finds no unit.
    EXPECT_EQ(Unit::parse("Plain label", name, unit), 0);
    EXPECT_STREQ(name.get(), "");
    EXPECT_STREQ(unit.get(), "");
    Unit::parse("Long [abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz]", name, unit);
    EXPECT_EQ(unit.length(), 50);

    String label("Temperature [C]");
    Unit::change(label, "F");
    EXPECT_STREQ(label.get(), "Temperature [F]");
    String bare("Height");
    Unit::change(bare, "m"); // a label without a unit keeps its text
    EXPECT_STREQ(bare.get(), "Height [m]");

    EXPECT_TRUE(Unit::equal("K", "K"));
    // Unlike convert, which takes K and k as the same unit, equal minds the case.
    EXPECT_FALSE(Unit::equal("K", "k"));

    struct Case {
        char const* in;
        char const* out;
    } cases[] = {
        {"g/kg/kg", "g/"}, {"m/s/s", "m/s^2"}, {"kg/kg", ""}, {"g/g/s/s/s", "/s^2"}, {"m", "m"},
    };
    for (auto const& c : cases) {
        char buf[32];
        // simplify edits its argument in place, so the literal is copied to a writable buffer
        // first.
        snprintf(buf, sizeof buf, "%s", c.in);
        Unit::simplify(buf);
        EXPECT_STREQ(buf, c.out) << c.in;
        String s(c.in);
        Unit::simplify(s);
        EXPECT_STREQ(s.get(), c.out) << c.in;
    }
    String longText(std::string(60, 'x').append("/s/s").c_str());
    Unit::simplify(longText);
    EXPECT_EQ(std::string(longText.get()), std::string(60, 'x') + "/s^2");
}
