/*
 * Checks String, which keeps its text, length, room and a scan position that have to stay in step.
 * Assigning, copying and appending grow the array when the text needs it, while printf and aprintf
 * cut at the present room. Edits through the class must leave the length right, but after a direct
 * write through get the caller has to call reset. scanp goes on from where the previous call
 * stopped, until rewind or a new copy sends it back to the start.
 */
#include "core/String.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::String;

TEST(String, ConstructionAndCapacity) {
    String a;
    // The room includes the terminator: 80 holds 79 characters, and "hello" takes 6.
    EXPECT_EQ(a.maxLength(), 80);
    EXPECT_EQ(a.length(), 0);
    EXPECT_STREQ(a.get(), "");
    EXPECT_FALSE(a.valid());

    String b(10);
    EXPECT_EQ(b.maxLength(), 10);
    String c("hello");
    EXPECT_EQ(c.maxLength(), 6);
    EXPECT_EQ(c.length(), 5);
    String d(static_cast<char const*>(nullptr));
    EXPECT_STREQ(d.get(), "");

    // A copy keeps its source's room, so printing into it is not cut to the copied text.
    String e(b);
    EXPECT_EQ(e.maxLength(), 10);
    EXPECT_EQ(e.printf("%s", "123456"), 6);
    EXPECT_STREQ(e.get(), "123456");

    // f has room for 3 characters, so the assignment must enlarge it to hold "hello".
    String f(4);
    f = c;
    EXPECT_STREQ(f.get(), "hello");
    String& self = f; // assigned to itself through another name, as a caller might
    f = self;
    EXPECT_STREQ(f.get(), "hello");
}

TEST(String, IndexRule) {
    String s("abc");
    // An index equal to the length reaches the terminator, but one beyond it falls back to the
    // last character, so 3 gives 0 and 10 gives 'c'. Negative indexes count from the end and stop
    // at the first character.
    struct Case {
        int i;
        char want;
    } cases[] = {{0, 'a'}, {2, 'c'}, {3, 0}, {10, 'c'}, {-1, 'c'}, {-3, 'a'}, {-10, 'a'}};
    for (auto const& c : cases) {
        EXPECT_EQ(s.getChar(c.i), c.want) << c.i;
        EXPECT_EQ(*s.get(c.i), c.want) << c.i;
    }
    String empty;
    // With no characters to fall back on, an index on either side gives the terminator.
    EXPECT_EQ(empty.getChar(5), 0);
    EXPECT_EQ(empty.getChar(-1), 0);
}

TEST(String, CopyForms) {
    String s;
    EXPECT_EQ(s.copy("abc"), 1);
    EXPECT_EQ(s.copy(static_cast<char const*>(nullptr)), 0);
    EXPECT_STREQ(s.get(), "");
    EXPECT_EQ(s.length(), 0);

    String small(3);
    small.copy("abcdef");
    EXPECT_STREQ(small.get(), "abcdef");
    EXPECT_EQ(small.maxLength(), 7); // grown to exactly length+1

    // -1 means the whole text and each step below it drops one more character: -2 keeps 6 - 2 + 1
    // = 5, and from -7 on nothing is left. The starting room of 2 makes the longer rows grow the
    // array as well.
    struct Case {
        int n;
        char const* want;
    } cases[] = {{3, "abc"}, {-1, "abcdef"}, {-2, "abcde"}, {-7, ""}, {-20, ""}, {0, ""}, {50, "abcdef"}};
    for (auto const& c : cases) {
        String t(2);
        t.copy("abcdef", c.n);
        EXPECT_STREQ(t.get(), c.want) << c.n;
        EXPECT_EQ(t.length(), static_cast<int>(std::strlen(c.want))) << c.n;
    }

    // Copying from inside its own text.
    String self("abcdef");
    // The source lies in the array being written, so the text must survive until it has been read.
    self.copy(self.get() + 2);
    EXPECT_STREQ(self.get(), "cdef");
}

TEST(String, AppendGrowsExactly) {
    String s(4);
    s.append("ab");
    s.append('c');
    // Three characters and the terminator fill the room of 4 exactly, so nothing has grown yet.
    // Two more need 5 + 1 = 6.
    EXPECT_EQ(s.maxLength(), 4);
    s.append("defg", 2);
    EXPECT_STREQ(s.get(), "abcde");
    EXPECT_EQ(s.maxLength(), 6);
    String t("XY");
    s.append(t);
    EXPECT_STREQ(s.get(), "abcdeXY");
    // Null and the zero character return 0 and leave the text as it is, whereas copy of null
    // empties it.
    EXPECT_EQ(s.append(static_cast<char const*>(nullptr)), 0);
    EXPECT_EQ(s.append('\0'), 0);
    s.append(s); // appending itself while the array moves
    EXPECT_STREQ(s.get(), "abcdeXYabcdeXY");
    EXPECT_EQ(s.length(), 14);
}

TEST(String, PrintfCutsAtCapacity) {
    String s;
    std::string longText(100, 'x');
    // The result is the full length of 101, while length() tells what was kept: 79 characters.
    EXPECT_EQ(s.printf("%s!", longText.c_str()), 101);
    EXPECT_EQ(s.length(), 79);
    EXPECT_EQ(s.maxLength(), 80); // never grows
    EXPECT_EQ(std::string(s.get()), std::string(79, 'x'));

    String t(8);
    EXPECT_EQ(t.printf("%d", 12), 2);
    // Nine characters are reported, but only five fit after "12" in a room of 8.
    EXPECT_EQ(t.aprintf("-%s", "abcdefgh"), 9);
    EXPECT_STREQ(t.get(), "12-abcd");
    EXPECT_EQ(t.length(), 7);
    EXPECT_EQ(t.aprintf("zz"), 2);
    EXPECT_STREQ(t.get(), "12-abcd");
}

TEST(String, EditingAndLength) {
    String s("  Ab c \t ");
    s.trimWS();
    EXPECT_STREQ(s.get(), "  Ab c");
    EXPECT_EQ(s.length(), 6);
    s.stripWS();
    EXPECT_STREQ(s.get(), "Abc");
    EXPECT_EQ(s.length(), 3);
    s.upCase();
    EXPECT_STREQ(s.get(), "ABC");
    s.lowCase();
    EXPECT_STREQ(s.get(), "abc");
    s.replace('b', 'x');
    EXPECT_STREQ(s.get(), "axc");
    EXPECT_EQ(s.chop(), 1);
    EXPECT_STREQ(s.get(), "ax");
    s.clear();
    EXPECT_EQ(s.chop(), 0);

    // A negative count drops that many characters, so -2 leaves 4 of 6. This differs from copy,
    // where -2 leaves 5.
    struct Case {
        int n;
        char const* want;
    } cases[] = {{10, "abcdef"}, {6, "abcdef"}, {2, "ab"}, {0, ""}, {-2, "abcd"}, {-9, ""}};
    for (auto const& c : cases) {
        String t("abcdef");
        t.trunc(c.n);
        EXPECT_STREQ(t.get(), c.want) << c.n;
        EXPECT_EQ(t.length(), static_cast<int>(std::strlen(c.want))) << c.n;
    }

    // Direct writes into the array, then reset().
    String w(10);
    // The write bypasses the class, so the length is right only after reset has counted again.
    std::strcpy(w.get(), "abc");
    w.reset();
    EXPECT_EQ(w.length(), 3);
    std::memset(w.get(), 'z', 10); // no terminator at all
    // Without a terminator in the array, reset puts one in the last place, which leaves 9 of the
    // 10 characters.
    w.reset();
    EXPECT_EQ(w.length(), 9);
    EXPECT_EQ(w.getChar(9), 0);
}

TEST(String, Resize) {
    String s("abcdef");
    // Shrinking cuts the text to leave a place for the terminator: room 4 keeps "abc".
    s.resize(4);
    EXPECT_EQ(s.maxLength(), 4);
    EXPECT_STREQ(s.get(), "abc");
    // Without an argument the room doubles, here from 4 to 8.
    s.resize();
    EXPECT_EQ(s.maxLength(), 8);
    EXPECT_STREQ(s.get(), "abc");
}

TEST(String, SearchAndCompare) {
    String s("KNHC 251500");
    EXPECT_EQ(s.index('H'), 2);
    EXPECT_EQ(s.index('Z'), -1);
    EXPECT_EQ(s.occurs('5'), 2);
    EXPECT_TRUE(s.contains("251"));
    EXPECT_FALSE(s.contains(nullptr));
    EXPECT_TRUE(s.isAlphaNum());
    EXPECT_FALSE(String("-- /").isAlphaNum());

    EXPECT_TRUE(s.equal("KNHC 251500"));
    EXPECT_FALSE(s.equal("knhc 251500"));
    EXPECT_TRUE(s.iequal("knhc 251500"));
    EXPECT_FALSE(s.equal(nullptr));

    // A count below 1 still compares one character: "KZZZ" with 0 is equal through its K, and
    // "kZZZ" with -5 only when case is ignored. A count past the end compares whole texts, so
    // "KNHC 2515" fails against the longer one.
    struct Case {
        char const* s;
        int n;
        bool eq;
        bool ieq;
    } cases[] = {
        {"KNHX", 3, true, true},         {"KNHX", 4, false, false}, {"knh", 3, false, true},
        {"KZZZ", 0, true, true},         {"kZZZ", -5, false, true}, {"KNHC 251500", 50, true, true},
        {"KNHC 2515", 50, false, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(s.equal(c.s, c.n), c.eq) << c.s << " " << c.n;
        EXPECT_EQ(s.iequal(c.s, c.n), c.ieq) << c.s << " " << c.n;
    }
}

TEST(String, Scanf) {
    String s("12 3.5 abc");
    int i = 0;
    float f = 0;
    char w[8];
    // The width of 7 leaves the last place of w for the terminator.
    EXPECT_EQ(s.scanf("%d %f %7s", &i, &f, w), 3);
    EXPECT_EQ(i, 12);
    EXPECT_FLOAT_EQ(f, 3.5f);
    EXPECT_STREQ(w, "abc");
}

TEST(String, ScanpPartialMatches) {
    char buf[16];
    float x = 0;

    String s("abcdef 12.5");
    // %3s takes "abc", then %f meets the d and stores nothing, so the count is 1. The position
    // stays after "abc" for the next call.
    EXPECT_EQ(s.scanp("%3s%f", buf, &x), 1);
    EXPECT_STREQ(buf, "abc");

    // The scan continues where it stopped.
    EXPECT_EQ(s.scanp("%s%f", buf, &x), 2);
    EXPECT_STREQ(buf, "def");
    EXPECT_FLOAT_EQ(x, 12.5f);
    EXPECT_EQ(s.scanp("%s", buf), 0); // at the end
    s.rewind();
    EXPECT_EQ(s.scanp("%2s", buf), 1);
    EXPECT_STREQ(buf, "ab");

    struct Case {
        char const* text;
        char const* format;
        int stored;
        float value;
    } cases[] = {
        {"T-12.5/", "T%f/", 1, -12.5f}, {"T.25", "T%f", 1, 0.25f},
        {"12345", "%3f", 1, 123.0f},    {"12.345", "%4f", 1, 12.3f}, // the point counts toward the width
        {"1.5e3", "%f", 1, 1.5f},                                    // no exponent is read
        {"  7", "%f", 1, 7.0f},                                      // white space skipped before a number
        {"X7", "%f", 0, -1.0f},                                      // not a number: nothing stored
        {"A 7", "A%f", 1, 7.0f},        {"B7", "A%f", 0, -1.0f},     // literal mismatch ends the scan
        {"Q7", "%Q%f", 1, 7.0f}, // a letter that is no conversion is a literal
        {"", "%f", 0, -1.0f},
    };
    for (auto const& c : cases) {
        String t(c.text);
        // The preset -1 shows that a row with nothing stored leaves the variable untouched.
        float v = -1.0f;
        EXPECT_EQ(t.scanp(c.format, &v), c.stored) << c.text << " " << c.format;
        EXPECT_FLOAT_EQ(v, c.value) << c.text << " " << c.format;
    }

    // Literal characters are not preceded by a skip of white space.
    String g("12 /34");
    float a = 0, b = 0;
    EXPECT_EQ(g.scanp("%f/%f", &a, &b), 1);
    EXPECT_FLOAT_EQ(a, 12.0f);

    String e("abc");
    EXPECT_EQ(e.scanp(""), 0);
    String many("x y z");
    char p[4], q[4], r[4];
    // White space is skipped before each word, and a width of 3 fits the arrays of 4.
    EXPECT_EQ(many.scanp("%3s%3s%3s", p, q, r), 3);
    EXPECT_STREQ(r, "z");
}

TEST(String, ScanPositionSurvivesGrowth) {
    String s(4);
    s.copy("ab");
    char buf[8];
    // A literal moves the position past the a although no value is stored, hence the 0.
    EXPECT_EQ(s.scanp("a"), 0);
    // The append outgrows the room of 4. The position has to hold in the enlarged array, so the
    // next scan reads "b" and stops at the blank.
    s.append(" cdefghij");
    EXPECT_EQ(s.scanp("%s", buf), 1);
    EXPECT_STREQ(buf, "b");
    // copy must restart the scan: from the old position 2 the next read would give only "w".
    s.copy("new");
    EXPECT_EQ(s.scanp("%s", buf), 1);
    EXPECT_STREQ(buf, "new");
}

TEST(String, Print) {
    String s("abc");
    testing::internal::CaptureStdout();
    s.print();
    // The buffered text has to reach the redirected stream before it is read back. The length
    // comes first in the output, then the text.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "3 abc\n");
}
