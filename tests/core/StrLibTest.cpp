/*
 * Pins down the StrLib text helpers, mostly by running tables of inputs and expected results
 * through them, so a new case is usually one new row. Copies and prints are given a destination
 * size and must end within it, edits change the text in place, and number readers give Const::MISS
 * where there is nothing to read. Null is passed to many of them and must yield a plain result
 * such as 0, -1 or false. The tests share no changing state and can run in any order.
 */
#include "core/StrLib.h"

#include "core/Const.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using VYK::Const;
using VYK::StrLib;

namespace {
// The integer marker as a float, which is what getFloat and toFloat return for a missing value.
float const FMISS = static_cast<float>(Const::MISS);
}

TEST(StrLib, BoundedCopies) {
    char d[8];
    // The fill makes stray writes visible: with size 4 the copy may touch d[0] to d[3], three
    // characters and the terminator.
    std::memset(d, 'x', sizeof d);
    EXPECT_EQ(StrLib::copy(d, 4, "abcdef"), 1);
    EXPECT_STREQ(d, "abc");
    EXPECT_EQ(d[4], 'x'); // nothing written past the given size

    // A null source empties the destination and returns 0; it does not leave the old text.
    EXPECT_EQ(StrLib::copy(d, 8, static_cast<char const*>(nullptr)), 0);
    EXPECT_STREQ(d, "");
    StrLib::copy(d, 8, "abc");
    // Size 1 has room for the terminator only, so nothing is copied and the result is 0.
    EXPECT_EQ(StrLib::copy(d, 1, "abc"), 0);
    EXPECT_STREQ(d, "");
    EXPECT_EQ(StrLib::copy(d, 8, 'z'), 1);
    EXPECT_STREQ(d, "z");
    EXPECT_EQ(StrLib::copy(d, 1, 'z'), 0);

    // A negative n counts from the end, with -1 meaning the whole text: length + n + 1 characters
    // are kept. For "abcdef" and -3 that is 6 - 3 + 1 = 4, and for "abc" and -9 it falls below
    // zero and gives the empty text.
    struct Case {
        char const* src;
        int n;
        char const* want;
    } cases[] = {
        {"abcdef", 3, "abc"}, {"abcdef", -1, "abcdef"},      {"abcdef", -3, "abcd"},
        {"abc", -9, ""},      {"abcdefghij", -1, "abcdefg"}, // cut at the destination
        {"ab", 5, "ab"},
    };
    for (auto const& c : cases) {
        StrLib::copy(d, 8, c.src, c.n);
        EXPECT_STREQ(d, c.want) << c.src << " n=" << c.n;
    }

    // A fixed-width source field need not be terminated when n bounds it.
    char const field[3] = {'K', 'N', 'H'};
    StrLib::copy(d, 8, field, 3);
    EXPECT_STREQ(d, "KNH");
}

TEST(StrLib, AppendKeepsWithinSize) {
    char d[6] = "ab";
    EXPECT_EQ(StrLib::append(d, 6, "cdefgh"), 1);
    EXPECT_STREQ(d, "abcde");
    // Appending to a full text still returns 1, so the result does not tell whether anything was
    // added.
    EXPECT_EQ(StrLib::append(d, 6, "x"), 1);
    EXPECT_STREQ(d, "abcde");
    char e[10] = "ab";
    StrLib::append(e, 10, "cdefgh", 2);
    EXPECT_STREQ(e, "abcd");
    // Unlike copy, append leaves the destination as it was when the source is null.
    EXPECT_EQ(StrLib::append(e, 10, nullptr), 0);
    EXPECT_STREQ(e, "abcd");
}

TEST(StrLib, BcopyAndAcopy) {
    unsigned char d[4] = {0, 0, 0, 0};
    unsigned char const s[6] = {1, 2, 3, 4, 5, 6};
    // Bytes carry no terminator, so all 4 places are filled and the source is cut to them.
    EXPECT_EQ(StrLib::bcopy(d, 4, s, 6), 1);
    EXPECT_EQ(d[3], 4);
    EXPECT_EQ(StrLib::bcopy(d, 4, nullptr, 2), 0);
    d[0] = 9;
    // A negative count copies nothing here, whereas for text it counts from the end. d[0] would be
    // 1 if anything had been copied.
    StrLib::bcopy(d, 4, s, -1);
    EXPECT_EQ(d[0], 9);

    // The caller owns the array that acopy returns and must free it with delete[], which
    // unique_ptr<char[]> does.
    std::unique_ptr<char[]> a(StrLib::acopy("hello"));
    EXPECT_STREQ(a.get(), "hello");
    std::unique_ptr<char[]> b(StrLib::acopy("hello", -2));
    EXPECT_STREQ(b.get(), "hell");
    std::unique_ptr<char[]> c(StrLib::acopy("hello", 2));
    EXPECT_STREQ(c.get(), "he");
    EXPECT_EQ(StrLib::acopy(nullptr), nullptr);
}

TEST(StrLib, PrintfCutsAndReportsFullLength) {
    char d[8];
    // The result is the length the full text would have, 10 for "abcdef-123", so a caller sees the
    // cut by comparing it with the size.
    EXPECT_EQ(StrLib::printf(d, 8, "%s-%d", "abcdef", 123), 10);
    EXPECT_STREQ(d, "abcdef-");
    EXPECT_EQ(StrLib::aprintf(d, 8, "%d", 5), 1); // full, nothing appended
    EXPECT_STREQ(d, "abcdef-");
    StrLib::printf(d, 8, "ab");
    // aprintf counts only its own piece: 6 for "cdefgh", although just five of those characters
    // fit after "ab".
    EXPECT_EQ(StrLib::aprintf(d, 8, "%s", "cdefgh"), 6);
    EXPECT_STREQ(d, "abcdefg");
    // Size 0 with a null destination only measures.
    EXPECT_EQ(StrLib::printf(nullptr, 0, "%d", 1234), 4);
}

TEST(StrLib, SubStringSpliceAndCharacters) {
    char d[8];
    // The last argument counts characters without the terminator, so d needs 8 bytes for a limit
    // of 7. copy, in contrast, takes the full size of the array.
    EXPECT_EQ(StrLib::subString("abcdef", 2, 3, d, 7), 1);
    EXPECT_STREQ(d, "cde");
    StrLib::subString("abcdef", 4, 10, d, 7);
    EXPECT_STREQ(d, "ef");
    StrLib::subString("abcdefghijk", 0, 10, d, 7);
    EXPECT_STREQ(d, "abcdefg");
    EXPECT_EQ(StrLib::subString("abc", 4, 1, d, 7), 0);

    char s[12] = "abcdef";
    // Two characters are removed at offset 1 and "XYZ" is put in their place: a + XYZ + def.
    EXPECT_EQ(StrLib::splice(s, 12, 1, 2, "XYZ"), 1);
    EXPECT_STREQ(s, "aXYZdef");
    EXPECT_EQ(StrLib::splice(s, 12, 0, 7, ""), 1);
    EXPECT_STREQ(s, "");
    char small[6] = "abc";
    // The result would need 3 + 5 + 1 = 9 bytes in an array of 6. splice refuses as a whole where
    // copy and append would cut.
    EXPECT_EQ(StrLib::splice(small, 6, 1, 0, "12345"), 0); // would not fit: untouched
    EXPECT_STREQ(small, "abc");

    // Negative indexes count back from the end, -1 being the last character. Anything outside the
    // text gives 0.
    EXPECT_EQ(StrLib::getChar("abc", -1), 'c');
    EXPECT_EQ(StrLib::getChar("abc", -3), 'a');
    EXPECT_EQ(StrLib::getChar("abc", 3), 0);
    EXPECT_EQ(StrLib::getChar("abc", -4), 0);
    EXPECT_EQ(StrLib::getChar(nullptr, 0), 0);
    char t[4] = "abc";
    EXPECT_EQ(StrLib::setChar(t, -1, 'z'), 1);
    EXPECT_STREQ(t, "abz");
    // Index 3 is the place of the terminator; refusing it keeps the text terminated.
    EXPECT_EQ(StrLib::setChar(t, 3, 'q'), 0);
}

TEST(StrLib, EditingInPlace) {
    // trimWS works on the end only, and upCase leaves bytes above ASCII alone. upCaseFirst starts
    // a word after a blank but not after a hyphen. clean turns control and high bytes into blanks
    // and drops them at the end, yet keeps 0x7f. The literal with hexadecimal escapes is split
    // because a following a or b would be read as part of the escape.
    struct Case {
        char const* in;
        int (*op)(char*);
        char const* out;
        char const* name;
    } cases[] = {
        {"  ab c \t\n", StrLib::trimWS, "  ab c", "trimWS"},
        {" a b\tc\n", StrLib::stripWS, "abc", "stripWS"},
        {"abc", StrLib::chop, "ab", "chop"},
        {"", StrLib::chop, "", "chop empty"},
        {"aB1\xe9z", StrLib::upCase, "AB1\xe9Z", "upCase"},
        {"AbC", StrLib::lowCase, "abc", "lowCase"},
        {"SAN ANTONIO", StrLib::upCaseFirst, "San Antonio", "upCaseFirst"},
        {"NEW  YORK-CITY", StrLib::upCaseFirst, "New  York-city", "upCaseFirst two blanks"},
        {"ab\tc\r\n", StrLib::clean, "ab c", "clean"},
        {"\x01"
         "a\xff"
         "b\x7f\x80",
         StrLib::clean, " a b\x7f", "clean high bytes"},
        {"\r\n", StrLib::clean, "", "clean only controls"},
    };
    for (auto const& c : cases) {
        char buf[32];
        // The edits need writable memory, which a literal is not. An input must stay below 32
        // bytes with its terminator.
        std::strcpy(buf, c.in);
        c.op(buf);
        EXPECT_STREQ(buf, c.out) << c.name;
    }
    char r[] = "a,b,,c";
    StrLib::replace(r, ',', ';');
    EXPECT_STREQ(r, "a;b;;c");
    EXPECT_EQ(StrLib::upCase(nullptr), 0);
    char e[1] = "";
    EXPECT_EQ(StrLib::clean(e), 0);
}

TEST(StrLib, Searching) {
    EXPECT_EQ(StrLib::length(nullptr), 0);
    EXPECT_EQ(StrLib::index("a,b,c", ','), 1);
    // The third argument selects the occurrence and is not a start position. The second comma is
    // at index 3; asking for the third gives -1, although a comma does stand at index 3.
    EXPECT_EQ(StrLib::index("a,b,c", ',', 2), 3);
    EXPECT_EQ(StrLib::index("a,b,c", ',', 3), -1);
    EXPECT_EQ(StrLib::lastIndex("a,b,c", ','), 3);
    EXPECT_EQ(StrLib::index(nullptr, ','), -1);
    EXPECT_EQ(StrLib::occurs("a,b,c", ','), 2);
    EXPECT_EQ(StrLib::where("KNHC 25", "HC"), 2);
    EXPECT_EQ(StrLib::where("KNHC", "X"), -1);
    EXPECT_TRUE(StrLib::contains("KNHC", "NH"));
    EXPECT_FALSE(StrLib::contains(nullptr, "NH"));

    // The result points into the given text and runs on to its end, not just to the end of the
    // field. Fields count from 0, and a run of separators counts as one, also at the front.
    EXPECT_STREQ(StrLib::getField("  a  b c", ' ', 1), "b c");
    EXPECT_STREQ(StrLib::getField("  a  b c", ' ', 0), "a  b c");
    EXPECT_STREQ(StrLib::getField("  a  b c", ' ', 2), "c");
    EXPECT_EQ(StrLib::getField("  a  b c", ' ', 3), nullptr);
    // Separators at the end do not open an empty field.
    EXPECT_EQ(StrLib::getField("a b  ", ' ', 2), nullptr);

    EXPECT_TRUE(StrLib::hasToken("ab,cd,ef", ',', "cd"));
    EXPECT_TRUE(StrLib::hasToken("ab,cd,ef", ',', "ef"));
    // Only a whole token counts; "cd" as the start of "cde" does not.
    EXPECT_FALSE(StrLib::hasToken("ab,cde,ef", ',', "cd"));
    EXPECT_FALSE(StrLib::hasToken(nullptr, ',', "cd"));
}

TEST(StrLib, ComparisonsWithCounts) {
    // A positive n compares at most that many characters, and texts that both end sooner are
    // equal. A negative n compares the last -n characters of a with all of b, so "abc" and "bc"
    // agree for -2, while a text shorter than that fails. With 0 only an empty b is equal.
    struct Case {
        char const* a;
        char const* b;
        int n;
        bool equal;
        bool iequal;
    } cases[] = {
        {"abc", "abd", 2, true, true},   {"abc", "abd", 3, false, false}, {"ab", "ab", 5, true, true},
        {"ab", "abc", 5, false, false},  {"abc", "aXX", 1, true, true},   {"abc", "Abc", 3, false, true},
        {"abc", "bc", -2, true, true},   {"abc", "BC", -2, false, true},  {"abc", "c", -2, false, false},
        {"abc", "", 0, true, true},      {"abc", "x", 0, false, false},   {"a", "ab", -2, false, false},
        {nullptr, "a", 1, false, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(StrLib::equal(c.a, c.b, c.n), c.equal) << (c.a ? c.a : "null") << "/" << c.b << " " << c.n;
        EXPECT_EQ(StrLib::iequal(c.a, c.b, c.n), c.iequal)
            << (c.a ? c.a : "null") << "/" << c.b << " " << c.n;
    }
    EXPECT_TRUE(StrLib::equal("abc", "abc"));
    EXPECT_FALSE(StrLib::equal("abc", nullptr));
    EXPECT_TRUE(StrLib::iequal("KnHc", "kNhC"));
    EXPECT_EQ(StrLib::icmp("abc", "ABD"), 'c' - 'd');
    EXPECT_EQ(StrLib::icmp("abc", "ABD", 2), 0);
    // Null gives 0 as well, so 0 alone does not prove that two equal texts were compared.
    EXPECT_EQ(StrLib::icmp(nullptr, "x"), 0);
    // Here the count belongs to the first text: its first 3 characters must be the whole second
    // text. With 2, "ab" falls short of "abc".
    EXPECT_TRUE(StrLib::equal("abcdef", 3, "abc"));
    EXPECT_FALSE(StrLib::equal("abcdef", 2, "abc"));
    EXPECT_FALSE(StrLib::equal("ab", 3, "abc"));
}

TEST(StrLib, Tests) {
    EXPECT_TRUE(StrLib::valid("a"));
    EXPECT_FALSE(StrLib::valid(""));
    EXPECT_STREQ(StrLib::valid("", "def"), "def");
    EXPECT_STREQ(StrLib::valid("x", "def"), "x");
    EXPECT_TRUE(StrLib::validData("  x "));
    EXPECT_FALSE(StrLib::validData("    "));
    // A single letter or digit anywhere is enough.
    EXPECT_TRUE(StrLib::isAlphaNum("--5--"));
    EXPECT_FALSE(StrLib::isAlphaNum("-/-"));

    // Digits with an optional leading minus pass, and so does a lone minus. A plus sign, a point
    // or the empty text do not.
    struct Case {
        char const* s;
        bool num;
    } nums[] = {{"-12", true}, {"-", true}, {"1.5", false}, {"", false}, {"12a", false}, {"+1", false}};
    for (auto const& c : nums)
        EXPECT_EQ(StrLib::isNum(c.s), c.num) << c.s;
    EXPECT_TRUE(StrLib::isNum("123ab", 3));
    // With a count the text must really have that many characters, but a count of 0 passes
    // whatever the text is.
    EXPECT_FALSE(StrLib::isNum("12", 3));
    EXPECT_TRUE(StrLib::isNum("x", 0));
}

TEST(StrLib, NumbersAndMissingValues) {
    // The number must begin at the first character, so a leading blank means missing, while text
    // after the number is ignored. getInt reads "1e3" as 1 because it stops at the e; getFloat
    // takes the exponent. An integer too large is held at 2147483647.
    struct Case {
        char const* s;
        int i;
        float f;
    } cases[] = {
        {"-5", -5, -5.0f},
        {"42abc", 42, 42.0f},
        {"x5", Const::MISS, FMISS},
        {".5", Const::MISS, 0.5f},
        {"-.5", Const::MISS, -0.5f},
        {" 5", Const::MISS, FMISS},
        {"", Const::MISS, FMISS},
        {nullptr, Const::MISS, FMISS},
        {"1e3", 1, 1000.0f},
        {"0x1A", 0, 0.0f}, // reports are decimal: no hexadecimal reading
        {"99999999999", 2147483647, 1e11f},
    };
    for (auto const& c : cases) {
        char const* name = c.s ? c.s : "null";
        EXPECT_EQ(StrLib::getInt(c.s), c.i) << name;
        EXPECT_FLOAT_EQ(StrLib::getFloat(c.s), c.f) << name;
    }

    EXPECT_EQ(StrLib::toInt(" 12"), 12);
    // toInt is more lenient than getInt: it skips leading blanks and gives 0 for text without
    // digits. Null still gives the missing value.
    EXPECT_EQ(StrLib::toInt("abc"), 0);
    EXPECT_EQ(StrLib::toInt(nullptr), Const::MISS);
    EXPECT_FLOAT_EQ(StrLib::toFloat(" 1.5x"), 1.5f);
    // The second argument is the start offset, and a start beyond the end is missing.
    EXPECT_EQ(StrLib::toInt("ab12", 2), 12);
    EXPECT_EQ(StrLib::toInt("ab", 3), Const::MISS);

    // Fixed-column fields.
    struct Column {
        // start and n cut out a column: from "0123456", 2 and 3 give 234. A column that runs past
        // the end is read as far as the text goes, and one that is blank, empty or starts at or
        // after the end is missing.
        char const* s;
        int start;
        int n;
        int want;
    } cols[] = {
        {"  12  ", 0, 6, 12},      {"ab   ", 2, 3, Const::MISS}, {"0123456", 2, 3, 234},
        {"0123456", 5, 9, 56},     {"0123", 4, 2, Const::MISS},  {"0123", 9, 2, Const::MISS},
        {"12", 0, 0, Const::MISS},
    };
    for (auto const& c : cols)
        EXPECT_EQ(StrLib::toInt(c.s, c.start, c.n), c.want) << c.s << " " << c.start << " " << c.n;
    EXPECT_FLOAT_EQ(StrLib::toFloat("xx 2.5 yy", 2, 5), 2.5f);
    EXPECT_FLOAT_EQ(StrLib::toFloat("xx     ", 2, 5), FMISS);
    std::string wide(100, '7');
    EXPECT_EQ(StrLib::toInt(wide.c_str(), 0, 100), 2147483647); // 55 digits read, clamped
}

TEST(StrLib, CheckCharacterClasses) {
    // Each pattern letter stands for a class and takes one character: u an upper case letter, d a
    // digit, l a lower case letter, b a blank or tab but not a line feed, which s does take. A
    // bracketed set takes one of its members, an empty set takes nothing, and a character such as
    // / stands for itself. Text shorter than the pattern fails.
    struct Case {
        char const* s;
        char const* pattern;
        bool want;
    } cases[] = {
        {"KNHC", "uuuu", true}, {"KNHC 25", "uuuu", true}, // text after the pattern is not examined
        {"KNH", "uuuu", false}, {"K1", "ud", true},        {"k1", "ud", false},
        {"a b", "abl", true},   {"a\tb", "abl", true},     {"a\nb", "asl", true},
        {"a\nb", "abl", false}, {"x.", "Ap", true},        {"9", "A", true},
        {"\x01", "c", true},    {"!", "g", true},          {" ", "g", false},
        {"W1", "[WX]d", true},  {"Y1", "[WX]d", false},    {"a", "[]", false},
        {"25/", "dd/", true},   {"25-", "dd/", false},     {"", "", true},
        {"abc", "", true},      {nullptr, "a", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(StrLib::check(c.s, c.pattern), c.want) << (c.s ? c.s : "null") << " ~ " << c.pattern;
}

// A pattern has to match from the start of the text but need not reach its end, so the empty
// pattern fits anything. '.' and '?' take exactly one character, '*' and '-' take a run that may
// be empty, and '_' takes a blank or an underscore.
TEST(StrLib, MatchHeaderPatterns) {
    // Groups try their alternatives in order, and the outcome of the last one tried decides when
    // the text ends inside a group. Ranges do not work in a set within a group: [0-9] rejects the
    // 1 that [0123] accepts. A set always needs a character, so "S" fails against S[AB].
    struct Case {
        char const* s;
        char const* pattern;
        bool want;
    } cases[] = {
        {"WTNT21 KNHC 251500", "WTNT2. KNHC", true},
        {"WTNT31 KNHC 251500", "WTNT2. KNHC", false},
        {"WTNT2", "WTNT2.", false}, // '.' needs a character
        {"WTNT21 KNHC", "WTNT2?_KNHC", true},
        {"WTNT21_KNHC", "WTNT2?_KNHC", true},
        {"KNHC", "K(NH|XY)C", true},
        {"KXYC", "K(NH|XY)C", true},
        {"KABC", "K(NH|XY)C", false},
        {"KN", "K(NHC)", true}, // the text ended inside the alternative
        {"KN", "K(XY|NHC)", true},
        {"KN", "K(NHC|XY)", false}, // it ended inside one, but not inside the last tried
        {"K1C", "K([0-9]|X)C", false},
        {"K1C", "K([0123]|X)C", true},
        {"KN1", "K(N.)", true},
        {"FPUS51 KOKX", "FP*KOKX", true},
        {"FPUS51 KOKX", "FP-KOKX", true},
        {"FPUS51 KOKX", "FP*KBOX", false},
        {"FPUS51", "FP*", true},
        {"FP", "FP*", true},
        {"FPUS51 KOKX", "FP*_KOKX", true},
        {"ABC", "A*Z", false},
        {"SXUS", "S[ABX]US", true},
        {"SCUS", "S[ABX]US", false},
        {"SCUS", "S[^ABX]US", true},
        {"SAUS", "S[^ABX]US", false},
        {"S", "S[AB]", false},
        {"anything", "", true},
        {"AB", "ABC", false},
        {"ABCD", "ABC", true},
    };
    for (auto const& c : cases)
        EXPECT_EQ(StrLib::match(c.s, c.pattern), c.want) << c.s << " ~ " << c.pattern;
    EXPECT_FALSE(StrLib::match(nullptr, "A"));
}

// Formats from files and settings reach printf with one float argument only.
TEST(StrLibFormat, OneFloatConversionOnly) {
    // Flags, width and precision are allowed and %% does not count as a conversion. "%*f" is
    // refused because the star would take an extra int argument, and plain text because it would
    // never show the value.
    struct {
        char const* f;
        bool want;
    } cases[] = {
        {"%4.1f", true},   {"%.0e", true}, {"T=%+06.2g C", true}, {"%.1f%%", true}, {"%s", false},
        {"%n", false},     {"%d", false},  {"%f%f", false},       {"%", false},     {"text", false},
        {"%4.1lf", false}, {"%*f", false}, {"", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(StrLib::isFloatFormat(c.f), c.want) << c.f;
    EXPECT_FALSE(StrLib::isFloatFormat(nullptr));
}
