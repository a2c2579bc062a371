/*
 * Drives the interactive side of a program: prompts, set and exit commands, help, menus and
 * leveled messages. Input comes from a pipe put in place of standard input, and output is captured
 * and compared character by character. Settings, message mask, current time and database path are
 * static members of Vyk, shared by every test in the process, so the fixture resets them on both
 * sides of each case. A pipe must be set up before the prompt that reads it, and a capture must be
 * ended before the next one starts.
 */
#include "core/Prog.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/Menu.h"
#include "core/Message.h"
#include "core/ResrcDBList.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "core/VykResrc.h"

#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using VYK::Const;
using VYK::Menu;
using VYK::MenuItem;
using VYK::Message;
using VYK::Prog;
using VYK::Resrc;
using VYK::ResrcDBList;
using VYK::String;
using VYK::Vyk;
using VYK::VykResrc;

namespace {

// Feeds standard input from a pipe holding the given text (closed after it, so the reader
// sees the end of the input) and puts the real standard input back afterwards.
class StdinPipe {
public:
    explicit StdinPipe(std::string const& text) {
        saved = dup(0);
        int fds[2];
        if (pipe(fds) != 0)
            return;
        // Small texts fit the pipe buffer, so writing before reading cannot block.
        ssize_t n = write(fds[1], text.data(), text.size());
        (void)n;
        close(fds[1]);
        // Descriptor 0 now refers to the pipe, so stdin reads from it without being reopened; the
        // extra descriptor is then no longer needed.
        dup2(fds[0], 0);
        close(fds[0]);
        // The end-of-file flag of stdin is sticky. Left over from an earlier test, it could make
        // the first read fail although the pipe holds text.
        clearerr(stdin);
    }
    ~StdinPipe() {
        dup2(saved, 0);
        close(saved);
        clearerr(stdin);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StdinPipe(StdinPipe const&) = delete;
    StdinPipe& operator=(StdinPipe const&) = delete;

private:
    int saved = -1;
};

// Fixture that resets before a test as well as after it, so neither leftovers from elsewhere nor a
// test that stops early affect the next one.
class ProgTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Vyk::resrc.clear();
        Vyk::message_mask = 63;
        Vyk::init_time = Const::MISS;
        Vyk::setDatabasePath(nullptr);
    }
};

// Also ends the capture: each call needs its own CaptureStdout before it, even where the text is
// thrown away.
std::string captured() { return testing::internal::GetCapturedStdout(); }

// Fourteen entries, one hidden: thirteen shown in seven rows, the last row with one entry.
MenuItem const longItems[] = {
    {"Alabama", "al", 1},     {"Alaska", "ak", 1},     {"Arizona", "az", 1},
    {"Arkansas", "ar", 1},    {"California", "ca", 1}, {"Colorado", "co", 1},
    {"Connecticut", "ct", 0}, {"Delaware", "de", 1},   {"Florida", "fl", 1},
    {"Georgia", "ga", 1},     {"-", "-", 1},           {"Hawaii", "hi", 1},
    {"Idaho", "id", 1},       {"Illinois", "il", 1},   {nullptr, nullptr, 0},
};

// Third field 0 hides an entry, so "500 mb" has index 3 in the table and is also shown as number
// 3, since numbers start at 1 and skip "Hidden". Its keyword "99" looks like a number on purpose
// of the choice tests. The null entry ends the table.
MenuItem const shortItems[] = {
    {"Surface", "sfc", 1}, {"Upper air", "upa", 1}, {"Hidden", "hid", 0},
    {"500 mb", "99", 1},   {nullptr, nullptr, 0},
};

} // namespace

TEST_F(ProgTest, SetCommandsAtThePrompt) {
    // The order matters: "Set region=eu" is refused for its capital letter, and the value expected
    // afterwards is the "us" stored by the first line. A run of blanks and '=' counts as one
    // separator, as in "device= = ps", while blanks inside the value stay.
    struct Case {
        char const* line;
        int result;
        char const* name;
        char const* value;
    } cases[] = {
        {"set region=us", 1, "region", "us"},
        {"set  title   Surface map  of today", 1, "title", "Surface map  of today"},
        {"set device= = ps", 1, "device", "ps"},
        {"set alone", 1, "alone", ""},
        {"settle x", 0, "settle", nullptr},
        {"Set region=eu", 0, "region", "us"},
        {"", 0, nullptr, nullptr},
        {"exit now", 0, nullptr, nullptr},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Prog::setCommand(c.line), c.result) << c.line;
        if (!c.name)
            continue;
        char const* v = Vyk::resrc.get(c.name);
        EXPECT_STREQ(v, c.value) << c.line;
        // The source is checked only where this line stored the value; a refused line may show one
        // from an earlier case.
        if (c.value && c.result) {
            EXPECT_EQ(Vyk::resrc.getType(c.name), Resrc::SRC_PROG) << c.line;
        }
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(Prog::setCommand("set"), 1);
    std::string out = captured();
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // listing.
    EXPECT_EQ(out.rfind("Set resources\n", 0), 0u) << out;
    EXPECT_NE(out.find("region"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 2), "\n\n");

    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test run.
    // "exit now" above returned 0 because something follows the word.
    EXPECT_EXIT(Prog::setCommand("exit"), testing::ExitedWithCode(0), "");
}

TEST_F(ProgTest, PromptSkipsCommandsAndTrimsTheAnswer) {
    StdinPipe in("set region=us\n  answer with blanks \t \n");
    char buf[40] = "";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Prog::prompt("Choice (100%%)? ", buf, sizeof buf), 1);
    // The question appears twice because the set line is carried out and then the prompt asks
    // again. This overload treats its text as a printf format, hence "%%" for one percent sign.
    EXPECT_EQ(captured(), "Choice (100%)? Choice (100%)? ");
    EXPECT_STREQ(buf, "  answer with blanks");
    EXPECT_STREQ(Vyk::resrc.get("region"), "us");

    // At the end of the input: 0, and the buffer keeps what it held.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Prog::prompt("Again? ", buf, sizeof buf), 0);
    captured();
    EXPECT_STREQ(buf, "  answer with blanks");
}

TEST_F(ProgTest, PromptCutsLongLinesAndDropsTheirRest) {
    StdinPipe in("abcdefghij\nnext\n%s%n\n");
    char buf[6];
    testing::internal::CaptureStdout();
    EXPECT_EQ(Prog::prompt("", buf, sizeof buf), 1);
    // Six bytes of buffer keep four characters here. The remainder of the line is discarded,
    // otherwise the next prompt would answer "efghij" or part of it instead of "next".
    EXPECT_STREQ(buf, "abcd");
    String answer;
    EXPECT_EQ(Prog::prompt("", answer), 1);
    EXPECT_STREQ(answer.get(), "next");
    // With the question as the only argument the text is printed as it stands, so "%s%n" is
    // harmless both in the question and in the typed answer.
    String last = Prog::prompt("%s%n: ");
    EXPECT_STREQ(last.get(), "%s%n");
    EXPECT_EQ(captured(), "%s%n: ");
}

TEST_F(ProgTest, PromptExitEndsTheProcess) {
    EXPECT_EXIT(
        {
            StdinPipe in("exit\n");
            char buf[20];
            Prog::prompt("? ", buf, sizeof buf);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ProgTest, HelpOnlyWhenAskedAndBannerAtItsLevel) {
    ResrcDBList keyed, positional;
    VykResrc::add(keyed, 73);
    VykResrc::add(positional, 26);
    Vyk::resrc.set("prog", "obsfeed");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Prog::printHelp(keyed, positional, "This program decodes raw surface observations"), 0);
    EXPECT_EQ(captured(), "");

    // An empty value is enough to ask for help: what counts is that the setting exists.
    Vyk::resrc.set("help", "", Resrc::SRC_CMD);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Prog::printHelp(keyed, positional, "This program decodes raw surface observations"), 1);
    std::string version = Vyk::getVersion();
    EXPECT_EQ(captured(), "obsfeed: This program decodes raw surface observations\n"
                          "obsfeed syntax (version:" +
                              version +
                              ")\n"
                              "   obsfeed [options...]\n"
                              "Keyed options...\n"
                              " -df file...  Resource/defaults file name\n"
                              " -na name     Program name\n"
                              " -h           Print help\n"
                              " -me level    Message level\n"
                              "Positional options...\n"
                              " filenames... Filenames\n");

    testing::internal::CaptureStdout();
    Prog::printProg("SURFACE DATA DECODER");
    // The level "error" silences the plain banner, while the banner given level 2 still appears.
    Vyk::setMessageLevel("error");
    Prog::printProg("HIDDEN");
    Prog::printProg(2, "SHOWN");
    EXPECT_EQ(captured(),
              "      SURFACE DATA DECODER (Ver " + version + ")\n\n      SHOWN (Ver " + version + ")\n\n");
}

TEST_F(ProgTest, OlderSettingFileLoader) {
    vyktest::TempDir dir;
    dir.write("vyk.cfg", "*.message: error\n"
                         "*.file_path: /tables\n"
                         "IF LOCAL\n"
                         "*.cur_time: #202401051340\n"
                         "END\n"
                         "tool.region: us\n"
                         "other.region: eu\n");
    // Lines starting with "*." apply to any program, "tool." lines only to this one, and
    // "other.region" is passed over, so region stays "us". The tag LOCAL opens the IF section.
    // Some settings also act at once: file_path, message and cur_time reach the database path, the
    // message mask and init_time.
    Prog::readResrcFile("tool", "tool", "LOCAL", dir.path().c_str());
    EXPECT_STREQ(Vyk::resrc.get("region"), "us");
    EXPECT_EQ(Vyk::resrc.getType("region"), Resrc::SRC_PROG);
    EXPECT_STREQ(Vyk::getDatabasePath(), "/tables");
    EXPECT_FALSE(Vyk::checkMessage(Vyk::WARN));
    EXPECT_EQ(Vyk::init_time, VYK::Date(2024, 1, 5, 13, 40, 0.0f).getSeconds());

    // Without the tag the conditional section is passed over.
    reset();
    // The reset comes first because init_time from the first load would otherwise still be set and
    // hide whether the section was skipped.
    Prog::readResrcFile("tool", dir.path().c_str());
    EXPECT_EQ(Vyk::init_time, Const::MISS);
}

TEST_F(ProgTest, LongMenuShowsTwoColumns) {
    // Entries run down the columns: 13 shown entries need (13 + 1) / 2 = 7 rows, so 8 stands
    // beside 1. The separator uses up number 10 without showing it, and hidden Connecticut uses
    // none, which makes Delaware 7. The "%s" of the title is printed as is.
    Menu menu("States of %s", longItems, Menu::EXIT | Menu::RETURN);
    EXPECT_EQ(menu.getNumItems(), 14);
    EXPECT_EQ(menu.getNumVisible(), 13);
    EXPECT_EQ(menu.getLowest(), -1);
    testing::internal::CaptureStdout();
    menu.display();
    EXPECT_EQ(captured(), "States of %s\n"
                          "  1: Alabama                          8: Florida                       \n"
                          "  2: Alaska                           9: Georgia                       \n"
                          "  3: Arizona                         --------------------               \n"
                          "  4: Arkansas                        11: Hawaii                        \n"
                          "  5: California                      12: Idaho                         \n"
                          "  6: Colorado                        13: Illinois                      \n"
                          "  7: Delaware                      \n"
                          "  0: Return to previous menu       \n"
                          " -1: Exit program                  \n"
                          "\n");
}

TEST_F(ProgTest, ShortMenuAndFooters) {
    struct Case {
        int flags;
        char const* footer;
        int lowest;
    } cases[] = {
        {0, "", 1},
        {Menu::EXIT, "  0: Exit program                  \n", -1},
        {Menu::RETURN, "  0: Return to previous menu       \n", 0},
    };
    // A lone footer is shown as 0, whichever it is, yet with EXIT alone getLowest still gives -1.
    for (auto const& c : cases) {
        Menu menu("Data", shortItems, c.flags);
        EXPECT_EQ(menu.getLowest(), c.lowest);
        testing::internal::CaptureStdout();
        menu.display();
        EXPECT_EQ(captured(), std::string("Data\n"
                                          "  1: Surface                       \n"
                                          "  2: Upper air                     \n"
                                          "  3: 500 mb                        \n") +
                                  c.footer + "\n")
            << c.flags;
    }
    Menu menu("Data", shortItems, 0);
    EXPECT_EQ(menu.search("UPPER AIR"), 1);
    // search returns the zero-based table index and finds hidden entries too; getAbbr and check
    // then refuse that index.
    EXPECT_EQ(menu.search("hid"), 2);
    EXPECT_EQ(menu.search("nothing"), Const::MISS);
    EXPECT_STREQ(menu.getAbbr(0), "sfc");
    EXPECT_EQ(menu.getAbbr(2), nullptr);
    EXPECT_FALSE(menu.check(2));
    EXPECT_FALSE(menu.check(9));
}

// The result is 1 for a chosen item, with its keyword in the answer, 0 or -1 for a footer line,
// and MISS for anything else. Footer words give the number shown beside them: "Exit program" is -1
// when both footers are present and 0 when it stands alone.
TEST_F(ProgTest, MenuChoicesByNumberKeywordLabelAndFooterWords) {
    struct Case {
        int flags;
        char const* typed;
        int result;
        char const* answer;
    } cases[] = {
        {Menu::EXIT | Menu::RETURN, "-1", -1, nullptr},
        {Menu::EXIT | Menu::RETURN, "0", 0, nullptr},
        {Menu::EXIT | Menu::RETURN, "2", 1, "upa"},
        {Menu::EXIT | Menu::RETURN, "4", Const::MISS, nullptr},
        {Menu::EXIT | Menu::RETURN, "99", 1, "99"}, // no item 99, but a keyword
        {Menu::EXIT | Menu::RETURN, "Exit program", -1, nullptr},
        {Menu::EXIT | Menu::RETURN, "main", 0, nullptr},
        {Menu::EXIT, "Exit program", 0, nullptr},
        {Menu::EXIT, "main", Const::MISS, nullptr},
        {Menu::RETURN, "Return to main menu", 0, nullptr},
        {Menu::RETURN, "-1", Const::MISS, nullptr},
        {0, "0", Const::MISS, nullptr},
        {0, "SFC", 1, "sfc"},
        {0, "upper AIR", 1, "upa"},
        {0, "hid", Const::MISS, nullptr}, // hidden items cannot be chosen
        {0, "2x", Const::MISS, nullptr},
        {0, "set region=us\n1", 1, "sfc"},
    };
    for (auto const& c : cases) {
        Menu menu("Data", shortItems, c.flags);
        StdinPipe in(std::string(c.typed) + "\n");
        String answer;
        testing::internal::CaptureStdout();
        int result = menu.prompt("Choice? ", answer);
        captured();
        EXPECT_EQ(result, c.result) << c.typed;
        // The answer is compared only when an item was chosen; for footers and misses just the
        // result counts.
        if (c.answer) {
            EXPECT_STREQ(answer.get(), c.answer) << c.typed;
        }
    }
}

TEST_F(ProgTest, MenuQuestionMarkListsKeywordsAndAsksAgain) {
    Menu menu("States", longItems, 0);
    StdinPipe in("?\nga\n");
    String answer;
    testing::internal::CaptureStdout();
    EXPECT_EQ(menu.prompt("? ", answer), 1);
    std::string out = captured();
    EXPECT_STREQ(answer.get(), "ga");
    // Hidden "ct" and the separator "-" are left out of the keyword list.
    EXPECT_NE(out.find("? al,ak,az,ar,ca,co,de,fl,ga,hi,id,il\n\n? "), std::string::npos) << out;
    // The menu is shown once.
    EXPECT_EQ(out.find("States"), out.rfind("States"));

    // This pipe is nested in the first one and saves that pipe's descriptor as its own.
    // Destruction in reverse order puts back first the outer pipe and then the real input.
    StdinPipe empty("");
    testing::internal::CaptureStdout();
    EXPECT_EQ(menu.prompt("? ", answer), Const::MISS);
    captured();
}

TEST_F(ProgTest, MessageMasksFromWords) {
    struct Case {
        char const* spec;
        unsigned long mask;
    } cases[] = {
        {"print", 0xF},           {"out1", 0xFFFF},
        {"out1a", 0x1FFF},        {"messages", 0xFFF},
        {"debug", 0xFFFFFFFF},    {"warn,+debug", 0xF00000FF},
        {"out2,-error", 0xFFFCF}, {"errorb", 0x3F},
        {"nonsense", 0},          {"out4,-out1c", 0xFFFBFFF},
    };
    for (auto const& c : cases) {
        // A bare word gives its level and everything below it, so "warn" is 0xFF. A signed word
        // touches only its own bits: "+debug" adds 0xF0000000 and "-error" removes 0x30. A letter
        // stops within a level: "out1a" ends at 0x1000, and "-out1c" clears 0x4000.
        Message m(c.spec);
        EXPECT_EQ(m.get(), c.mask) << c.spec;
    }
    Message m;
    EXPECT_EQ(m.get(), 0xfffffUL);
    EXPECT_FALSE(m.set(static_cast<char const*>(nullptr)));
    m.set("out1");
    // No level word is given here, so the mask of "out1" survives: 0x8000 is its highest bit and
    // 0x10000 lies just above. A line count of 0 gives a page length of 22.
    m.set("page,line=0");
    EXPECT_EQ(m.getNum(), 2);
    EXPECT_EQ(m.getPaging(), 2);
    EXPECT_EQ(m.getPageLength(), 22);
    EXPECT_TRUE(m.check(0x8000));
    EXPECT_FALSE(m.check(0x10000));
    EXPECT_FALSE(m.setPageLength(-1));
    EXPECT_TRUE(m.setPageLength(5));
    EXPECT_EQ(m.getPaging(), 5);
}

TEST_F(ProgTest, MessageLogFilesAndModes) {
    vyktest::TempDir dir;
    std::string log = dir.file("run.log");
    {
        // "-fi=" writes to the screen and the log. The block ends the Message before the log is
        // read, so the check does not depend on when its output reaches the file.
        Message m(("-fi=" + log).c_str());
        testing::internal::CaptureStdout();
        EXPECT_EQ(m.print(0xF00, "decoded %d reports\n", 12), 1);
        EXPECT_EQ(m.print(0xF0000000, "hidden by the mask\n"), 0);
        EXPECT_EQ(captured(), "decoded 12 reports\n");
        m.set(static_cast<unsigned long>(0xF));
        EXPECT_EQ(m.print(0xF00, "not now\n"), 0);
    }
    EXPECT_EQ(vyktest::readAll(log), "decoded 12 reports\n");
    {
        Message m(("fi=" + log).c_str()); // the log alone, appended to
        testing::internal::CaptureStdout();
        // The return value tells whether the screen got the message, so it is 0 here although the
        // line goes to the log.
        EXPECT_EQ(m.print(0xF, "quiet\n"), 0);
        EXPECT_EQ(captured(), "");
        EXPECT_EQ(m.hold(0xF, "never\n"), 0);
    }
    EXPECT_EQ(vyktest::readAll(log), "decoded 12 reports\nquiet\n");
    {
        Message m(("@fi=" + dir.file("dated.log")).c_str());
        testing::internal::CaptureStdout();
        m.print(0xF, "stamped\n");
        captured();
    }
    std::string dated = vyktest::readAll(dir.file("dated.log"));
    EXPECT_NE(dated.find(" -- stamped\n"), std::string::npos) << dated;
    // A position above 0 means that a stamp stands before the dashes; its text changes with the
    // time and is not compared.
    EXPECT_GT(dated.find(" -- "), 0u);
    {
        Message m(("dfi=" + dir.file("each.log")).c_str());
        testing::internal::CaptureStdout();
        m.print(0xF, "one\n");
        // Closed between messages: another writer's lines land in order.
        FILE* fp = fopen(dir.file("each.log").c_str(), "a");
        fputs("between\n", fp);
        fclose(fp);
        m.print(0xF, "two\n");
        captured();
    }
    EXPECT_EQ(vyktest::readAll(dir.file("each.log")), "one\nbetween\ntwo\n");
}

TEST_F(ProgTest, MessagePagingWaitsForReturn) {
    StdinPipe in("\n");
    Message m("page,line=2");
    testing::internal::CaptureStdout();
    m.print(0xF, "a\nb\n");
    m.print(0xF, "c\n");
    m.print(0xF, "d\n");
    // With a length of 2 the pause falls between "c" and "d"; the first message, two lines by
    // itself, is not broken up.
    EXPECT_EQ(captured(), "a\nb\nc\nPress return to continue\nd\n");
    EXPECT_EQ(std::getchar(), EOF); // the one line typed was taken by the pause

    Message banner;
    testing::internal::CaptureStdout();
    EXPECT_EQ(banner.printProgramInfo("TOOL"), 1);
    banner.set(static_cast<unsigned long>(0xF));
    // The banner obeys the mask: it passes the default 0xfffff but not 0xF, so the captured text
    // holds it once.
    EXPECT_EQ(banner.printProgramInfo("TOOL"), 0);
    EXPECT_EQ(captured(), std::string("      TOOL (Ver ") + Vyk::getVersion() + ")\n\n");
}
