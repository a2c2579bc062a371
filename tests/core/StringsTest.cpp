/*
 * Builds string lists from text, templates, argument vectors, single adds and indexed sets, then
 * reads the fields back as strings, numbers and comparison results. Most cases are table rows that
 * pair an input with the expected fields. A helper turns a list into a vector, so one comparison
 * covers both the count and the texts. It writes a null slot as "<null>", which keeps that apart
 * from an empty field.
 */
#include "core/Strings.h"

#include "core/Const.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Strings;

namespace {

// The float getters need the missing value as a float, since EXPECT_FLOAT_EQ compares two floats.
float const FMISS = static_cast<float>(Const::MISS);

// The fields of a list, with "<null>" for an empty slot.
std::vector<std::string> fields(Strings const& s) {
    std::vector<std::string> out;
    // A std::string cannot be built from a null pointer, so getString is tested before its result
    // is stored.
    for (int i = 0; i < s.getNum(); i++)
        out.push_back(s.getString(i) ? s.getString(i) : "<null>");
    return out;
}

using Fields = std::vector<std::string>;

} // namespace

// A run of blanks, tabs or newlines is one separator and makes no field at either end, so white
// space alone gives an empty list. With a delimiter, two in a row enclose an empty field.
TEST(Strings, SplitAtWhiteSpace) {
    struct Case {
        char const* text;
        Fields want;
    } cases[] = {
        {"METAR KJFK  061251Z\t31012KT\n", {"METAR", "KJFK", "061251Z", "31012KT"}},
        {"  a", {"a"}},
        {" \t\n ", {}},
        {"", {}},
    };
    for (auto const& c : cases)
        EXPECT_EQ(fields(Strings(c.text)), c.want) << c.text;
    // The cast selects the constructor that takes text; a null text gives an empty list.
    EXPECT_EQ(Strings(static_cast<char const*>(nullptr)).getNum(), 0);
}

TEST(Strings, SplitAtDelimiter) {
    // max limits the number of fields: -1 sets no limit, 0 gives no fields, and the last field
    // allowed takes the rest with its delimiters. "a,b,c,d" with 2 gives "a" and "b,c,d".
    struct Case {
        char const* text;
        int max;
        Fields want;
    } cases[] = {
        {"a,b,c", -1, {"a", "b", "c"}},
        {"a,,b", -1, {"a", "", "b"}},
        {"a,", -1, {"a", ""}},
        {",", -1, {"", ""}},
        {"a,\"b,c\",d", -1, {"a", "b,c", "d"}},
        {"\"a,b\"", -1, {"a,b"}},
        {"\"a,b", -1, {"\"a,b"}},          // no closing quote: the field runs to the end
        {"\"a\"b,c", -1, {"\"a\"b,c"}},    // a quote not before a delimiter does not close
        {"x\"a,b\"", -1, {"x\"a", "b\""}}, // a quote inside a field does not group
        {"\"\"", -1, {""}},
        {"\"", -1, {"\""}},
        {"a,b,c,d", 2, {"a", "b,c,d"}},
        {"a,b,c,d", 1, {"a,b,c,d"}},
        {"a,b", 5, {"a", "b"}},
        {"a,\"b,c\"", 2, {"a", "b,c"}},
        {"a,b", 0, {}},
        {"", -1, {}},
    };
    for (auto const& c : cases) {
        Strings s(c.text, ',', c.max);
        EXPECT_EQ(fields(s), c.want) << c.text << " max " << c.max;
    }
    Strings two("a;b", ';');
    EXPECT_EQ(fields(two), (Fields{"a", "b"}));
    // A null text still replaces the list: the fields a and b are gone afterwards.
    EXPECT_EQ(two.set(nullptr, ';'), 0);
    EXPECT_EQ(two.getNum(), 0);
}

TEST(Strings, SplitWithBracketPairs) {
    // Each character in pairs opens a group in which the delimiter does not split. Brackets and
    // single quotes stay in the field, so f(1,2) comes back whole. Double quotes are dropped when
    // they enclose the whole field, but x"a,b" keeps them.
    struct Case {
        char const* text;
        char const* pairs;
        Fields want;
    } cases[] = {
        {"f(1,2),g", "(", {"f(1,2)", "g"}},
        {"temp[C,cf],hght", "\"[", {"temp[C,cf]", "hght"}},
        {"a,\"b,c\",d", "\"[", {"a", "b,c", "d"}},
        {"x\"a,b\",c", "\"", {"x\"a,b\"", "c"}}, // groups open anywhere in a field
        {"a,{b,c},d", "{", {"a", "{b,c}", "d"}},
        {"f(1,2", "(", {"f(1,2"}},               // unclosed group: to the end
        {"a,\"b,c\"", "(", {"a", "\"b", "c\""}}, // quotes group only when listed
        {"'a,b',c", "'", {"'a,b'", "c"}},        // an unlisted partner closes itself
    };
    for (auto const& c : cases)
        EXPECT_EQ(fields(Strings(c.text, ',', -1, c.pairs)), c.want) << c.text << " pairs " << c.pairs;
    // The comma inside the group does not count towards the limit of 2, so the second field is
    // "c,d".
    EXPECT_EQ(fields(Strings("(a,b),c,d", ',', 2, "(")), (Fields{"(a,b)", "c,d"}));
}

TEST(Strings, SplitByTemplate) {
    Strings s;
    // The list gets one slot for each % in the template plus a last one that stays null, so three
    // conversions return 4.
    EXPECT_EQ(s.set("T12/-5 x", "T%d/%d %c"), 4);
    EXPECT_EQ(fields(s), (Fields{"12", "-5", "x", "<null>"}));

    // Slots that the match does not reach stay null. %D keeps the blanks before a number and %d
    // drops them. %s takes a slot in the count but stores nothing, so in "%s%c" the character
    // lands in slot 0.
    struct Case {
        char const* text;
        char const* templ;
        Fields want;
    } cases[] = {
        {"A  12", "A%D", {"  12", "<null>"}},
        {"A  12", "A%d", {"12", "<null>"}},
        {"3.25,-.5", "%f,%f", {"3.25", "-.5", "<null>"}},
        {"12345", "%2d%2d", {"12345", "<null>", "<null>"}}, // widths have no effect
        {"X12", "Y%d", {"<null>", "<null>"}},               // literal mismatch stops at once
        {"12 ab", "%d %d", {"12", "<null>", "<null>"}},     // no integer: stops
        {"ab", "%s%c", {"a", "<null>", "<null>"}},          // other letters make no field
        {"a", "%c%c", {"a", "<null>", "<null>"}},
    };
    for (auto const& c : cases) {
        Strings t;
        t.set(c.text, c.templ);
        EXPECT_EQ(fields(t), c.want) << c.text << " ~ " << c.templ;
    }
}

TEST(Strings, ListBuilding) {
    Strings s;
    // Empty and null texts are refused and take no slot, so the 27 calls to add leave 25 fields.
    EXPECT_EQ(s.add(""), 0);
    EXPECT_EQ(s.add(nullptr), 0);
    for (int i = 0; i < 25; i++)
        EXPECT_EQ(s.add(std::to_string(i).c_str()), 1);
    EXPECT_EQ(s.getNum(), 25);
    EXPECT_STREQ(s.getString(24), "24");

    // Replacing fields; an empty text leaves an empty slot.
    EXPECT_EQ(s.set(3, "three"), 1);
    EXPECT_STREQ(s.getString(3), "three");
    // The slot stays when its text goes, so later fields keep their indexes. It reads as null,
    // unlike the empty field from splitting "a,,b", which reads as "".
    EXPECT_EQ(s.set(3, ""), 0);
    EXPECT_EQ(s.getString(3), nullptr);
    EXPECT_FALSE(s.valid(3));
    EXPECT_EQ(s.getNum(), 25);

    // A list made with room, then filled by index.
    Strings r(3);
    // Room is not count: the list starts at 0 fields. Setting 0 and 2 brings it to 3, with a null
    // slot between them.
    EXPECT_EQ(r.getNum(), 0);
    r.set(0, "a");
    r.set(2, "c");
    EXPECT_EQ(fields(r), (Fields{"a", "<null>", "c"}));
    EXPECT_EQ(r.set(-1, "x"), 0);

    r.clear();
    EXPECT_EQ(r.getNum(), 0);
    r.add("z");
    EXPECT_EQ(fields(r), (Fields{"z"}));

    // Room for one keeps the one field; room for none empties the list.
    r.expand(1);
    EXPECT_EQ(fields(r), (Fields{"z"}));
    r.expand(0);
    EXPECT_EQ(r.getNum(), 0);

    // A null argument becomes a null slot, so the arguments after it keep their positions.
    char const* argv[] = {"prog", "-v", nullptr, "x"};
    Strings a(4, argv);
    EXPECT_EQ(fields(a), (Fields{"prog", "-v", "<null>", "x"}));

    Strings copy(a);
    // The copy holds its own texts, so a change in the source must not show in it.
    a.set(0, "changed");
    EXPECT_STREQ(copy.getString(0), "prog");
    Strings assigned;
    assigned = copy;
    EXPECT_EQ(fields(assigned), fields(copy));
    Strings& self = assigned; // assigned to itself through another name
    // An assignment that freed the old texts before copying would lose them here.
    assigned = self;
    EXPECT_EQ(fields(assigned), fields(copy));
    Strings viaSet;
    EXPECT_EQ(viaSet.set(copy), 4);
    EXPECT_EQ(fields(viaSet), fields(copy));
}

// The indexes run from 0 to 2, so -1, 3 and 100 lie below, just past and far past the list. Each
// getter answers with its own "nothing": null, 0, false, -1 or the missing value.
TEST(Strings, GettersOutOfRange) {
    Strings s("ab,,x=12", ',');
    for (int i : {-1, 3, 100}) {
        EXPECT_EQ(s.getString(i), nullptr) << i;
        // The type of the second argument picks the overload: a char is searched for, an int is an
        // offset into the field.
        EXPECT_EQ(s.getString(i, 'a'), nullptr) << i;
        EXPECT_EQ(s.getString(i, 0), nullptr) << i;
        EXPECT_EQ(s.getStringAfter(i, '='), nullptr) << i;
        EXPECT_EQ(s.getChar(i, 0), 0) << i;
        EXPECT_FALSE(s.valid(i)) << i;
        EXPECT_EQ(s.getLength(i), 0) << i;
        EXPECT_FALSE(s.equal(i, "ab")) << i;
        EXPECT_FALSE(s.iequal(i, 0, "ab")) << i;
        EXPECT_FALSE(s.check(i, "")) << i;
        EXPECT_EQ(s.index(i, 'a'), -1) << i;
        EXPECT_EQ(s.getInt(i), Const::MISS) << i;
        EXPECT_EQ(s.getLong(i), Const::MISS) << i;
        EXPECT_FLOAT_EQ(s.getFloat(i), FMISS) << i;
        int v;
        EXPECT_EQ(s.scanf(i, "%d", &v), 0) << i;
    }
    // An empty field is a real string equal to "", yet valid is false for it as for a null slot.
    EXPECT_STREQ(s.getString(1), "");
    EXPECT_FALSE(s.valid(1));
    EXPECT_TRUE(s.equal(1, ""));
    EXPECT_STREQ(s.getString(0, 1), "b");
    // "ab" has offsets 0 and 1; offset 2 is its end, where getString gives null and getChar 0.
    EXPECT_EQ(s.getString(0, 2), nullptr);
    EXPECT_EQ(s.getChar(0, 1), 'b');
    EXPECT_EQ(s.getChar(0, 2), 0);
    // getString starts at the character found, getStringAfter one past it.
    EXPECT_STREQ(s.getString(2, '='), "=12");
    EXPECT_STREQ(s.getStringAfter(2, '='), "12");
    EXPECT_EQ(s.getStringAfter(0, '='), nullptr);
    EXPECT_EQ(s.getLength(2), 4);
}

TEST(Strings, Comparisons) {
    Strings s("KNHC,knhc,TEMP500", ',');
    EXPECT_TRUE(s.equal(0, "KNHC"));
    EXPECT_FALSE(s.equal(1, "KNHC"));
    EXPECT_TRUE(s.iequal(1, "KNHC"));
    EXPECT_TRUE(s.equal(2, 4, "500"));
    EXPECT_TRUE(s.iequal(2, 4, "500"));
    // TEMP500 has 7 characters, so the rest at offset 7 is empty and equals "", while 8 is past
    // the end.
    EXPECT_TRUE(s.equal(2, 7, ""));
    EXPECT_FALSE(s.equal(2, 8, ""));
    // A positive n compares the first n characters, so TEMX matches on TEM. A negative n compares
    // the last ones, so -3 picks out 500.
    EXPECT_TRUE(s.equal(2, "TEMX", 3));
    EXPECT_TRUE(s.iequal(2, "temx", 3));
    EXPECT_TRUE(s.equal(2, "500", -3));
    EXPECT_FALSE(s.equal(2, "TEMP", 5)); // n one longer than the text demands the whole field
    // find matches whole fields and respects case, so it passes over KNHC at 0, and the partial
    // KNH gives -1.
    EXPECT_EQ(s.find("knhc"), 1);
    EXPECT_EQ(s.find("KNH"), -1);
    EXPECT_EQ(s.index(2, 'P'), 3);
    EXPECT_TRUE(s.contains(2, "MP5"));
    EXPECT_EQ(s.occurs(2, '0'), 2);
    // The pattern has one letter for each character of the field; KNHC has four, so five fail.
    EXPECT_TRUE(s.check(2, "uuuuddd"));
    EXPECT_FALSE(s.check(0, "uuuuu"));
}

TEST(Strings, Numbers) {
    Strings s("-5,x5,.5,-.5,T12,h=850.5,1e2,12345678901", ',');
    // An integer is read as far as its digits go, so 1e2 gives 1 as an integer and 100 as a float.
    // A field that does not begin with a number of the wanted kind gives the missing value, not 0:
    // .5 has no integer but is 0.5 as a float.
    struct Case {
        int i;
        int asInt;
        float asFloat;
    } cases[] = {
        {0, -5, -5.0f},          {1, Const::MISS, FMISS}, {2, Const::MISS, 0.5f},
        {3, Const::MISS, -0.5f}, {4, Const::MISS, FMISS}, {6, 1, 100.0f},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(s.getInt(c.i), c.asInt) << s.getString(c.i);
        EXPECT_FLOAT_EQ(s.getFloat(c.i), c.asFloat) << s.getString(c.i);
    }
    EXPECT_EQ(s.getInt(4, 1), 12);
    EXPECT_FLOAT_EQ(s.getFloat(4, 1), 12.0f);
    EXPECT_EQ(s.getInt(4, 3), Const::MISS); // from the end of the field
    EXPECT_EQ(s.getIntAfter(5, '='), 850);
    EXPECT_FLOAT_EQ(s.getFloatAfter(5, '='), 850.5f);
    EXPECT_EQ(s.getIntAfter(5, ':'), Const::MISS);
    // This value is above 2147483647, the largest 32-bit int, so it needs the long getter.
    EXPECT_EQ(s.getLong(7), 12345678901LL);
    EXPECT_EQ(s.getLong(4, 1), 12);
    EXPECT_EQ(s.getLongAfter(5, '='), 850);
    EXPECT_EQ(s.getLong(1), Const::MISS);

    int a = 0;
    EXPECT_EQ(s.scanf(4, "T%d", &a), 1);
    EXPECT_EQ(a, 12);
    float f = 0;
    // Offset 2 skips "h=", so the format sees 850.5; offset 20 is past the field and converts
    // nothing.
    EXPECT_EQ(s.scanf(5, 2, "%f", &f), 1);
    EXPECT_FLOAT_EQ(f, 850.5f);
    EXPECT_EQ(s.scanf(5, 20, "%f", &f), 0);
}

TEST(Strings, Print) {
    Strings s("a,,c", ',');
    testing::internal::CaptureStdout();
    s.print();
    // Pushes buffered text into the capture before it is read back.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0=a\n1=\n2=c\n");
}
