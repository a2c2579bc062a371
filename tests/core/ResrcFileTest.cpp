/*
 * Checks the setting file reader, mostly by turning what it returns into one string and comparing
 * that. The get method gives the key and value of lines in live sections whichever program they
 * name, while getValid keeps those that apply to the reader's program and shortens their keys.
 * Tags decide which conditional sections are live, and they stay with the reader after a file is
 * closed. The last tests cover key patterns, directories and loading a file into a Resrc store.
 */
#include "core/ResrcFile.h"
#include "core/Resrc.h"
#include "core/String.h"
#include "core/Vyk.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Resrc;
using VYK::ResrcFile;
using VYK::String;
using VYK::Vyk;

namespace {

std::string fixture(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/core/resrc/" + name; }

// Every pair get() returns from the file, as "key=value;".
std::string pairs(ResrcFile& reader, std::string const& path) {
    std::string all;
    if (!reader.open(path.c_str()))
        return "(not open)";
    String key, value;
    // The comparison with 1 matters: the end of the file gives -1, which would count as true in a
    // plain condition and keep the loop running.
    while (reader.get(key, value) == 1)
        all += std::string(key.get()) + "=" + value.get() + ";";
    reader.close();
    return all;
}

// Keys come back without their program part, so "*.title" appears as "title". Unlike pairs, this
// helper does not report a failed open.
std::string validPairs(ResrcFile& reader, std::string const& path) {
    std::string all;
    reader.open(path.c_str());
    String key, value;
    while (reader.getValid(key, value) == 1)
        all += std::string(key.get()) + "=" + value.get() + ";";
    reader.close();
    return all;
}

} // namespace

// The value tells which branch was read. Without FOO the file gives 2; reading def_foo.cfg defines
// FOO, and the same file then gives 1. The def line is also returned as a pair.
TEST(ResrcFile, IfElseFollowsTheTags) {
    ResrcFile reader;
    reader.set("obsfeed", "obsfeed");
    EXPECT_EQ(pairs(reader, fixture("if_else.cfg")), "*.a=2;");
    // Tags defined in one file hold for the files read after it through the same reader.
    EXPECT_EQ(pairs(reader, fixture("def_foo.cfg")), "def=FOO;");
    EXPECT_EQ(pairs(reader, fixture("if_else.cfg")), "*.a=1;");

    ResrcFile tagged;
    tagged.setTag("foo");
    EXPECT_EQ(pairs(tagged, fixture("if_else.cfg")), "*.a=1;") << "tags compare ignoring case";
}

TEST(ResrcFile, V6IsImpliedOnlyByIf) {
    ResrcFile reader;
    EXPECT_EQ(pairs(reader, fixture("v6.cfg")), "*.b=always;*.c=else;undef=X;");
    ResrcFile withV6;
    // Setting the tag moves *.c from the else branch to the elif branch, while *.b comes out the
    // same either way.
    withV6.setTag("V6");
    EXPECT_EQ(pairs(withV6, fixture("v6.cfg")), "*.b=always;*.c=elif;undef=X;");
}

TEST(ResrcFile, NestedSectionsAndTagsInDeadSections) {
    ResrcFile reader;
    // The def of C sits in a skipped section, so no def=C pair is returned, yet the tag takes
    // effect: *.w is read and hasTag("C") holds. A is defined and later undefined, so it is gone
    // at the end.
    EXPECT_EQ(pairs(reader, fixture("nested.cfg")),
              "def=A;*.x=elif;*.w=c-defined-in-dead-section;undef=A;*.v=undefined;*.t=after;");
    EXPECT_FALSE(reader.hasTag("A"));
    EXPECT_TRUE(reader.hasTag("C"));
}

TEST(ResrcFile, MisplacedKeywordsWarn) {
    uint32_t saved = Vyk::message_mask;
    // The message mask is global. The level must admit warnings before the read starts, and the
    // saved mask is put back before the checks so that later tests are not affected.
    Vyk::setMessageLevel("warn");
    ResrcFile reader;
    testing::internal::CaptureStderr();
    std::string got = pairs(reader, fixture("misplaced.cfg"));
    std::string err = testing::internal::GetCapturedStderr();
    Vyk::message_mask = saved;
    // Misplaced keywords produce warnings but do not stop the read, so the setting in the file
    // still arrives.
    EXPECT_EQ(got, "*.z=1;");
    EXPECT_EQ(err, "ResrcFile::get: else without an if\nResrcFile::get: elif without an if\n"
                   "ResrcFile::get: end without an if\n");
}

TEST(ResrcFile, DeepNestingStaysBalanced) {
    vyktest::TempDir t;
    std::string text;
    // Fourteen sections are opened and fourteen closed. The setting inside the innermost is not
    // returned, but the one after the last END is, so the reader must keep counting sections even
    // at this depth.
    for (int i = 0; i < 14; i++)
        text += "IF V6\n";
    text += "*.deep 1\n";
    for (int i = 0; i < 14; i++)
        text += "END\n";
    text += "*.after 1\n";
    std::string path = t.write("deep.cfg", text);
    ResrcFile reader;
    uint32_t saved = Vyk::message_mask;
    Vyk::setMessageLevel("none");
    EXPECT_EQ(pairs(reader, path), "*.after=1;");
    Vyk::message_mask = saved;
}

TEST(ResrcFile, LineSyntax) {
    ResrcFile reader;
    reader.set("obsfeed", "obsfeed");
    EXPECT_EQ(pairs(reader, fixture("lines.cfg")),
              "*.title=A B C;*.plain=A;*.unclosed=open text;obsfeed.only=yes;other.only=no;*.*_path=/data;"
              "key.upper=Value;nodot=value;def=TAG;");
    // The same file read through getValid loses other.only, key.upper, nodot and the def line,
    // because none of them applies to obsfeed. The pattern "*.*_path" is shortened to "_path".
    EXPECT_EQ(validPairs(reader, fixture("lines.cfg")),
              "title=A B C;plain=A;unclosed=open text;only=yes;_path=/data;");

    // A line longer than 249 characters: its first piece is a line, the rest another.
    vyktest::TempDir t;
    // "*.long " takes 7 characters, so the line has 307 and its first piece holds 242 letters of
    // value. The other 58 form a line with one word and no value, which gives no pair, so the next
    // read returns *.next.
    std::string path = t.write("long.cfg", "*.long " + std::string(300, 'a') + "\n*.next 1\n");
    String key, value;
    ASSERT_EQ(reader.open(path.c_str()), 1);
    ASSERT_EQ(reader.get(key, value), 1);
    EXPECT_EQ(value.length(), 249 - 7);
    ASSERT_EQ(reader.get(key, value), 1);
    EXPECT_STREQ(key.get(), "*.next");
    EXPECT_EQ(reader.get(key, value), -1);
    reader.close();
    EXPECT_EQ(reader.get(key, value), -1) << "not open";
}

// A line that names no setting (only a colon, or a program and no setting) is skipped with a
// warning instead of giving a setting without a name.
TEST(ResrcFile, LinesWithoutANameAreSkippedWithAWarning) {
    vyktest::TempDir t;
    std::string path = t.write("noname.cfg", ": one\nobsfeed.: two\n*.: three\n*: four\n*.kept yes\n");
    ResrcFile reader;
    reader.set("obsfeed", "obsfeed");
    uint32_t saved = Vyk::message_mask;
    Vyk::setMessageLevel("warn");
    testing::internal::CaptureStderr();
    // Four nameless lines give four warnings, and reading goes on to the fifth, which gives
    // kept=yes.
    std::string got = validPairs(reader, path);
    std::string err = testing::internal::GetCapturedStderr();
    Vyk::message_mask = saved;
    EXPECT_EQ(got, "kept=yes;");
    EXPECT_EQ(err, "ResrcFile: a setting line without a name is skipped: one\n"
                   "ResrcFile: a setting line without a name is skipped: obsfeed.\n"
                   "ResrcFile: a setting line without a name is skipped: *.\n"
                   "ResrcFile: a setting line without a name is skipped: *\n");
}

// A plain qualifier takes the place of the program name, one with a plus is added after it, and an
// empty one falls back to the program name. So obsfeed with +test looks for obsfeed.test.setting.
TEST(ResrcFile, KeyPatterns) {
    struct Case {
        char const* prog;
        char const* qual;
        char const* setting;
        char const* pattern;
        bool applies;
    } cases[] = {
        {"obsfeed", "obsfeed", "message", "*.message", true},
        {"obsfeed", "obsfeed", "message", "obsfeed.message", true},
        {"obslist", "obslist", "message", "obsfeed.message", false},
        {"obsfeed", "test", "message", "test.message", true},
        {"obsfeed", "test", "message", "obsfeed.message", false},
        {"obsfeed", "+test", "setting", "obsfeed.test.setting", true},
        {"obsfeed", "+test", "setting", "*.test.*", false},
        {"obsfeed", "+test", "setting", "*.setting", true},
        {"obsfeed", "obsfeed", "data_path", "*.*_path", true},
        {"obsfeed", "obsfeed", "path_file", "*.*_path", false},
        {"obsfeed", "obsfeed", "message", "*", false},
        {"obsfeed", "obsfeed", "message", "message", false},
        {"obsfeed", "obsfeed", "message", "*message", true},
        {"obsfeed", "obsfeed", "message", "*.mess", false},
        // No backtracking: the first "_path" is taken and the text does not end there.
        {"obsfeed", "obsfeed", "a_path_path", "*_path", false},
        {"obsfeed", "", "message", "obsfeed.message", true},
        {"a_very_long_program_name", "a_very_long_program_name", "an_even_longer_setting_name_here",
         "a_very_long_program_name.an_even_longer_setting_name_here", true},
    };
    // A star stands for any run of text, dots included, but the pattern must reach the end of the
    // key: "*.mess" fails on message. A pattern ending in a star, such as "*" or "*.test.*", does
    // not match.
    for (auto const& c : cases) {
        ResrcFile reader;
        reader.set(c.prog, c.qual);
        EXPECT_EQ(reader.compare(c.setting, c.pattern), c.applies)
            << c.qual << " " << c.setting << " " << c.pattern;
    }
    String shortName;
    // The short name is what follows the last dot or star; a key with neither is kept whole.
    ResrcFile::parseName("obsfeed.title", shortName);
    EXPECT_STREQ(shortName.get(), "title");
    ResrcFile::parseName("*title", shortName);
    EXPECT_STREQ(shortName.get(), "title");
    ResrcFile::parseName("plain", shortName);
    EXPECT_STREQ(shortName.get(), "plain");
}

TEST(ResrcFile, DirectoriesAndReadFile) {
    ResrcFile reader;
    reader.set("p", "p");
    // A directory may be opened in place of a file. The value names the file that was read, so
    // with both kinds present the cfg one is used.
    EXPECT_EQ(validPairs(reader, fixture("dirs/both")), "which=cfg;");
    EXPECT_EQ(validPairs(reader, fixture("dirs/res")), "which=res;");
    vyktest::TempDir empty;
    EXPECT_EQ(reader.open(empty.path().c_str()), 0);
    EXPECT_EQ(reader.open(fixture("nothing.cfg").c_str()), 0);

    Resrc r;
    r.put("prog", "obsfeed");
    r.put("name", "obsfeed");
    // The reader takes its program and qualifier from the store, so prog and name must be put
    // there first. They decide that title is loaded and key.upper is not.
    ResrcFile fromStore(r);
    EXPECT_EQ(fromStore.readFile(r, fixture("lines.cfg").c_str()), 1);
    EXPECT_STREQ(r.get("title"), "A B C");
    // Values loaded through readFile are marked SRC_PROG, the same source that put gives, not
    // SRC_FILE.
    EXPECT_EQ(r.getType("title"), Resrc::SRC_PROG);
    EXPECT_EQ(r.get("upper"), nullptr);
    EXPECT_EQ(fromStore.readFile(r, fixture("nothing.cfg").c_str()), 0);

    ResrcFile tags;
    // The tag table is filled to its limit, after which one more tag is refused with 0. A null tag
    // leaves the existing ones in place.
    for (int i = 0; i < ResrcFile::MAX_TAGS; i++)
        EXPECT_EQ(tags.setTag(("T" + std::to_string(i)).c_str()), 1);
    EXPECT_EQ(tags.setTag("more"), 0);
    tags.setTag(nullptr);
    EXPECT_TRUE(tags.hasTag("t9"));
}
