/*
 * Puts a record holding an id, a location, a type, an index, a format, a text and five float
 * values through its setters and its printed dump. The tests start from a new, unset record,
 * change it by calls and read the public fields back, so they check what is stored as well as the
 * return codes. The texts have fixed sizes, so long input is expected to be cut. set() starts a
 * new element on the same record and keeps id and index, while init() clears those too.
 */
#include "fields/Datum.h"
#include "core/Const.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::Datum;
using VYK::EarthPoint;

namespace {

// The float form of the missing mark, for the float members; type and index are ints and are
// compared with Const::MISS itself.
constexpr float FM = static_cast<float>(Const::MISS);

std::string dump(Datum const& d) {
    testing::internal::CaptureStdout();
    d.print();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Datum, StartsUnset) {
    Datum d;
    EXPECT_STREQ(d.id, "");
    EXPECT_EQ(d.loc.lat, FM);
    EXPECT_EQ(d.type, Const::MISS);
    EXPECT_EQ(d.index, Const::MISS);
    EXPECT_STREQ(d.format, "");
    EXPECT_STREQ(d.data, "");
    for (int i = 0; i < Datum::NUM_VALUES; ++i)
        EXPECT_EQ(d.getValue(i), FM) << i;
}

TEST(Datum, ValueIndexesOutsideTheFiveAreRefused) {
    Datum d;
    // Float literals pick the overload that fills value[0] and value[1]; an int first argument
    // would be an index.
    d.setValue(1.0f, 2.0f);
    for (int i : {-1, 5, 1000}) {
        EXPECT_EQ(d.setValue(i, 7.0f), 0) << i;
        EXPECT_EQ(d.offsetValue(i, 1.0f), 0) << i;
        EXPECT_EQ(d.scaleValue(i, 2.0f), 0) << i;
        EXPECT_EQ(d.getValue(i), FM) << i;
    }
    EXPECT_EQ(d.value[0], 1.0f);
    EXPECT_EQ(d.value[1], 2.0f);
    for (int i = 2; i < Datum::NUM_VALUES; ++i)
        EXPECT_EQ(d.value[i], FM);

    // Index 4 is the last valid one: 3 is stored, 0.5 added and the sum doubled, which gives 7.
    EXPECT_EQ(d.setValue(4, 3.0f), 1);
    EXPECT_EQ(d.offsetValue(4, 0.5f), 1);
    EXPECT_EQ(d.scaleValue(4, 2.0f), 1);
    EXPECT_EQ(d.getValue(4), 7.0f);
}

TEST(Datum, AddFormatJoinsItemsWithCommas) {
    Datum d;
    EXPECT_EQ(d.addFormat("wi=2"), 1);
    EXPECT_STREQ(d.format, "wi=2"); // no leading comma
    d.setFormat("co=red");
    EXPECT_EQ(d.addFormat(""), 0);
    EXPECT_EQ(d.addFormat(nullptr), 0);
    EXPECT_STREQ(d.format, "co=red");
    d.addFormat("wi=2");
    EXPECT_STREQ(d.format, "co=red,wi=2");

    // Growing past the field is cut at 79 characters, never written beyond.
    for (int i = 0; i < 30; ++i)
        d.addFormat("st=dsh");
    // Thirty more items of seven characters, comma included, on top of the eleven already there
    // would need 221.
    EXPECT_EQ(std::strlen(d.format), 79u);
}

TEST(Datum, TextsAreCutToTheirFields) {
    std::string longText(120, 'x');
    Datum d;
    d.setId("KORDKORDKORDKORDKORDKORDKORDKO"); // 30 characters
    EXPECT_STREQ(d.id, "KORDKORDKORDKORDKOR");
    d.setFormat(longText.c_str());
    EXPECT_EQ(std::strlen(d.format), 79u);
    d.setData(longText.c_str());
    EXPECT_EQ(std::strlen(d.data), 39u);
    // The 120 characters of the first argument fill the field alone, so the "-5" after them is
    // lost.
    d.formatData("%s-%d", longText.c_str(), 5);
    EXPECT_EQ(std::string(d.data), std::string(39, 'x'));
    d.formatData("%03d/%c", 7, 'B');
    EXPECT_STREQ(d.data, "007/B");
    d.setData('O');
    EXPECT_STREQ(d.data, "O");
    d.setData(static_cast<char const*>(nullptr));
    EXPECT_STREQ(d.data, "");
    d.setId(nullptr);
    EXPECT_STREQ(d.id, "");
}

TEST(Datum, SetStartsAFreshElementOfTheSameStation) {
    Datum d;
    d.setId("KABC");
    d.index = 12;
    d.set(41.9f, -87.9f, Datum::TEXT, "OVC", "co=red");
    // Fills a slot that the next set() does not mention, so a leftover 9 would show in the loop
    // over the unused values.
    d.setValue(3, 9.0f);
    EXPECT_EQ(d.type, Datum::TEXT);
    EXPECT_STREQ(d.data, "OVC");

    d.set(42.0f, -88.0f, Datum::WBARB, 270.0f, 15.0f, "");
    EXPECT_STREQ(d.id, "KABC");
    EXPECT_EQ(d.index, 12);
    EXPECT_EQ(d.loc.lat, 42.0f);
    EXPECT_EQ(d.loc.lon, -88.0f);
    EXPECT_EQ(d.type, Datum::WBARB);
    EXPECT_STREQ(d.data, "");
    EXPECT_STREQ(d.format, "");
    EXPECT_EQ(d.value[0], 270.0f);
    EXPECT_EQ(d.value[1], 15.0f);
    for (int i = 2; i < Datum::NUM_VALUES; ++i)
        EXPECT_EQ(d.value[i], FM) << i;

    // The earth-point forms take the elevation too; the latitude/longitude forms keep it.
    d.set(EarthPoint(10.0f, 20.0f, 300.0f), Datum::VALUE, 5.0f, "fm=%.1f");
    EXPECT_EQ(d.loc.elev, 300.0f);
    EXPECT_EQ(d.value[0], 5.0f);
    EXPECT_EQ(d.value[1], FM);
    // A null format ends up as an empty text, just as "" does.
    d.set(11.0f, 21.0f, Datum::SYMB, "wx", nullptr);
    EXPECT_EQ(d.loc.elev, 300.0f);
    EXPECT_EQ(d.loc.lat, 11.0f);
    EXPECT_STREQ(d.format, "");

    d.init();
    EXPECT_STREQ(d.id, "");
    EXPECT_EQ(d.index, Const::MISS);
    EXPECT_EQ(d.loc.elev, FM);
}

TEST(Datum, DumpNamesTheType) {
    struct Case {
        int type;
        char const* name;
    } const cases[] = {{1, "data"},  {2, "value"}, {6, "cloud"}, {7, "wbarb"}, {12, "track"},
                       {13, "symb"}, {14, "line"}, {0, "none"},  {20, "none"}, {Const::MISS, "none"}};
    for (auto const& c : cases) {
        Datum d;
        // The newline in the searched text pins the end of the name; types without a name of their
        // own print "none".
        d.setType(c.type);
        EXPECT_NE(dump(d).find(std::string("Type: ") + c.name + "\n"), std::string::npos) << c.type;
    }
}

TEST(Datum, DumpLayout) {
    Datum d;
    d.set(41.5f, -87.25f, Datum::WBARB, 270.0f, 15.0f, "co=red");
    d.setData("x");
    EXPECT_EQ(dump(d), "Location: 41.500000,-87.250000\n"
                       "Index:-9999\n"
                       "Type: wbarb\n"
                       "Data: x\n"
                       "Value: 270.000000,15.000000\n"
                       "Format: co=red\n");
    d.setId("KABC");
    // With the second value missing, the Value line ends after the first, without a comma.
    d.setValue(1, FM);
    std::string text = dump(d);
    // rfind from position 0 matches at the very start or not at all, so this tests that the Id
    // line comes first; the dump above, with an empty id, has no such line.
    EXPECT_EQ(text.rfind("Id: KABC\n", 0), 0u);
    EXPECT_NE(text.find("Value: 270.000000\n"), std::string::npos);
}
