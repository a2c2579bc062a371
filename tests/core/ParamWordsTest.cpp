/*
 * Runs the matching rules of ParamWords over single items, then reads a whole comma-separated text
 * through a small word table. The table's callbacks write into a Target, so the test can see which
 * entry took which item and what remains for the warning.
 */
#include "core/ParamWords.h"

#include <gtest/gtest.h>

#include <string>

using namespace VYK;

namespace {

struct Target {
    std::string last;
    int hits = 0;
};

// "cof" stands before "co" because two compared letters of "co" also fit "cof=3", and the first
// fitting entry takes the item.
ParamWord<Target> const WORDS[] = {
    {"cof", 3, WordCase::EXACT,
     [](Target& t, char const* i) { t.last = std::string("cof:") + ParamWords::value(i); }},
    {"co", 2, WordCase::EXACT,
     [](Target& t, char const* i) { t.last = std::string("co:") + ParamWords::from(i, 3); }},
    {"sync", 0, WordCase::ANY, [](Target& t, char const*) { ++t.hits; }},
};

} // namespace

// A length of 0 compares the whole word, so "syncs" fails; "nbits" fails because the sixth
// character, '=', is missing.
TEST(ParamWords, MatchesByLengthAndCase) {
    struct Case {
        char const* item;
        char const* word;
        int length;
        WordCase rule;
        bool match;
    } const cases[] = {
        {"ct=a.clr", "ct", 2, WordCase::EXACT, true}, {"c", "ct", 2, WordCase::EXACT, false},
        {"CT=a", "ct", 2, WordCase::EXACT, false},    {"CT=a", "ct", 2, WordCase::ANY, true},
        {"sync", "sync", 0, WordCase::ANY, true},     {"SYNC", "sync", 0, WordCase::ANY, true},
        {"syncs", "sync", 0, WordCase::ANY, false},   {"syn", "sync", 0, WordCase::EXACT, false},
        {"nbits", "nbits=", 6, WordCase::ANY, false}, {"", "co", 2, WordCase::EXACT, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(ParamWords::matches(c.item, c.word, c.length, c.rule), c.match)
            << c.item << " ~ " << c.word;
}

TEST(ParamWords, FirstEntryWinsAndUnknownWordsAreWarnedOnce) {
    Target t;
    ParamWords words("cof=3,co=red,Sync,,bogus");
    words.read(WORDS, t);
    EXPECT_EQ(t.last, "co:red") << "the later item sets last";
    EXPECT_EQ(t.hits, 1);
    EXPECT_TRUE(words.isTaken(0));
    EXPECT_FALSE(words.isTaken(4));
    testing::internal::CaptureStderr();
    EXPECT_EQ(words.warnUnknown(), 1) << "the empty item is no word";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unknown parameter word: bogus (ignored)"),
              std::string::npos);
    EXPECT_EQ(ParamWords(nullptr).getText(), nullptr);
    EXPECT_STREQ(ParamWords::value("co"), "");
    // Offset 3 lies beyond the two letters of "co", and the result is an empty text.
    EXPECT_STREQ(ParamWords::from("co", 3), "");
}
