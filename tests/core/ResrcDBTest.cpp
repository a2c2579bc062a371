/*
 * Exercises the start-up that fills the global store Vyk::resrc from the command line, environment
 * variables and setting files, in that order of precedence. A fixture holds the two declaration
 * lists, passes a command line through ResrcDB::create and reads back values with their sources.
 * The store, message mask, database path and environment outlive a single run, so they are reset
 * between runs. The closing tests check program names, the help text and the environment lookup
 * without that fixture.
 */
#include "core/ResrcDB.h"
#include "core/Resrc.h"
#include "core/ResrcDBList.h"
#include "core/ResrcEnv.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "core/VykResrc.h"

#include "TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using VYK::Resrc;
using VYK::ResrcDB;
using VYK::ResrcDBList;
using VYK::ResrcEnv;
using VYK::String;
using VYK::Strings;
using VYK::Vyk;
using VYK::VykResrc;

namespace {

// A variable that a fixture test sets must also be listed here, or its value leaks into later runs
// and tests.
char const* const envNames[] = {
    "vykdefault",       "vyk_obsfeed_default",   "vykmessage", "vykmess",   "vyk_obsfeed_message",
    "vyk_test_message", "vyk_obsfeed_x_message", "vykbaz",     "vykfilenm", "vykfilename",
    "vykdpath",         "vykdata_path"};

// Every case starts from an empty store, no setting variables in the environment and the
// default message mask, and leaves them so.
class ResrcDBCreate : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Vyk::resrc.clear();
        // 63 is 0x3f, which differs from the 0x1f expected after a run that applies a message
        // level, so the change can be seen.
        Vyk::message_mask = 63;
        Vyk::setDatabasePath(nullptr);
        for (char const* n : envNames)
            unsetenv(n);
    }

    // The standard declarations of a decoder: help and message by switch, file names by
    // position.
    void declare() {
        VykResrc::add(keyed, 73);
        VykResrc::add(keyed, 74);
        VykResrc::add(positional, 26);
    }

    // Runs the start-up on a command line of blank-separated words; the setting files are
    // those of the directory dir (given with -df unless the line names its own path).
    void run(std::string line) {
        // The leading blank keeps the search from matching inside a word. When the switch is added
        // it goes last; a bare switch before it, such as -h, still gets an empty value because the
        // next word starts with a dash.
        if (line.find(" -df") == std::string::npos && line.find(" -default") == std::string::npos)
            line += " -df " + dir.path();
        Strings args(line.c_str());
        ResrcDB::create(args, keyed, positional);
    }

    // Mapping null to a marker keeps a missing setting apart from one set to nothing: help given
    // by -h reads as "", not "(unset)". It also avoids building a std::string from a null pointer.
    static std::string value(char const* name) {
        char const* v = Vyk::resrc.get(name);
        return v ? v : "(unset)";
    }
    static int source(char const* name) { return Vyk::resrc.getType(name); }

    vyktest::TempDir dir;
    // These lists belong to the fixture object, which is new for each test, and reset does not
    // touch them. One declare therefore serves several runs within a test, but another test has to
    // call it again.
    ResrcDBList keyed, positional;
};

std::string fixture(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/core/resrc/" + name; }

} // namespace

// The file says warn throughout. The environment's debug replaces it, -me print replaces both, and
// -mess shows that a shortened form of message works as a switch too.
TEST_F(ResrcDBCreate, CommandLineOverEnvironmentOverFilesOverNothing) {
    declare();
    dir.write("vyk.cfg", "*.message: warn\n*.data_path /from/file\n");
    struct Case {
        char const* env;    // value of vykmessage, or null
        char const* args;   // after the program name
        char const* expect; // value of message
        int src;
    } cases[] = {
        {nullptr, "", "warn", Resrc::SRC_FILE},
        {"debug", "", "debug", Resrc::SRC_ENV},
        {"debug", "-me print", "print", Resrc::SRC_CMD},
        {nullptr, "-mess out1", "out1", Resrc::SRC_CMD},
    };
    for (auto const& c : cases) {
        // A null env leaves the variable alone, so without this reset the last case would still
        // run with the debug of the case before it.
        reset();
        if (c.env)
            setenv("vykmessage", c.env, 1);
        run(std::string("/usr/bin/obsfeed ") + c.args);
        EXPECT_EQ(value("message"), c.expect) << c.args;
        EXPECT_EQ(source("message"), c.src) << c.args;
    }
    // The loop resets before each case, so from here on the checks see the last run, "-mess out1".
    // The directory is gone from the program path, and name equals prog because no -na was given.
    EXPECT_EQ(value("data_path"), "/from/file");
    EXPECT_EQ(value("grid_path"), "(unset)") << "nothing gives it: the caller's default applies";
    EXPECT_EQ(value("prog"), "obsfeed");
    EXPECT_EQ(value("name"), "obsfeed");
    EXPECT_EQ(source("prog"), Resrc::SRC_BASE);
    EXPECT_STREQ(Vyk::getProgramName(), "obsfeed");
    EXPECT_EQ(Vyk::message_mask, 0x1fu) << "the level applied is the one of the command line";
}

// The rows drop one variable at a time from the front: the program-specific name beats vykmess,
// which beats vykmessage.
TEST_F(ResrcDBCreate, ThreeEnvironmentVariables) {
    declare();
    struct Case {
        char const* set[3]; // vyk_obsfeed_message, vykmess, vykmessage
        char const* expect;
    } cases[] = {
        {{"own", "table", "plain"}, "own"},
        {{nullptr, "table", "plain"}, "table"},
        {{nullptr, nullptr, "plain"}, "plain"},
        {{nullptr, nullptr, nullptr}, "(unset)"},
    };
    char const* vars[3] = {"vyk_obsfeed_message", "vykmess", "vykmessage"};
    for (auto const& c : cases) {
        reset();
        for (int i = 0; i < 3; i++)
            if (c.set[i])
                setenv(vars[i], c.set[i], 1);
        run("obsfeed");
        EXPECT_EQ(value("message"), c.expect);
    }

    // The qualifier picks the program-specific variable.
    reset();
    setenv("vyk_obsfeed_message", "prog", 1);
    // Both program-specific variables are set, so the result shows that -na test makes the lookup
    // use vyk_test_message instead of vyk_obsfeed_message.
    setenv("vyk_test_message", "qualified", 1);
    run("obsfeed -na test");
    EXPECT_EQ(value("message"), "qualified");
    EXPECT_EQ(value("name"), "test");
    EXPECT_EQ(source("name"), Resrc::SRC_CMD);
    reset();
    // A qualifier starting with a plus is added to the program name instead of replacing it:
    // obsfeed and +x give vyk_obsfeed_x_message.
    setenv("vyk_obsfeed_x_message", "plus", 1);
    run("obsfeed -name +x");
    EXPECT_EQ(value("message"), "plus");
}

TEST_F(ResrcDBCreate, UnknownSwitchesAndUndeclaredSettings) {
    declare();
    // The colon after a key may be left out, as in "*.bar 2", and quotes around a value are not
    // part of it.
    dir.write("vyk.cfg", "*.bar 2\nobsfeed.title \"From the file\"\n");
    setenv("vykbaz", "3", 1);
    run("obsfeed -foo 1 -h -dp /cmd/data");
    EXPECT_EQ(value("foo"), "1") << "an unknown switch becomes a setting of its own name";
    EXPECT_EQ(source("foo"), Resrc::SRC_CMD);
    EXPECT_EQ(value("help"), "");
    EXPECT_EQ(source("help"), Resrc::SRC_CMD);
    EXPECT_EQ(value("data_path"), "/cmd/data");
    EXPECT_EQ(value("bar"), "2") << "setting files give undeclared settings";
    EXPECT_EQ(value("title"), "From the file");
    EXPECT_EQ(value("baz"), "(unset)") << "the environment does not";
    // The -df that run appends is stored under the name default, so nothing appears under df.
    EXPECT_EQ(value("df"), "(unset)") << "the start-up switches are not settings of their own";
}

TEST_F(ResrcDBCreate, PositionalArgumentsJoinIntoTheLastSetting) {
    declare();
    setenv("vykfilenm", "from-env", 1);
    // With one positional setting declared, all three words go to it, joined by newlines, and they
    // replace the value from vykfilenm.
    run("obsfeed -me out3 a b c");
    EXPECT_EQ(value("message"), "out3");
    EXPECT_EQ(value("filename"), "a\nb\nc");
    EXPECT_EQ(source("filename"), Resrc::SRC_CMD);

    ResrcDBList two;
    two.add("locate", "vyklocate", nullptr, "locate       Specifies location");
    two.add("date", "vykdate", nullptr, "date         Specifies the date");
    ResrcDBList none;
    reset();
    // Two settings share three words: locate takes the first, and date, being last, takes the
    // remaining two as "2024-06-01\nextra".
    Strings args("solartimes KDEN 2024-06-01 extra");
    ResrcDB::create(args, none, two);
    EXPECT_EQ(value("locate"), "KDEN");
    EXPECT_EQ(value("date"), "2024-06-01\nextra");

    reset();
    ResrcDBList empty;
    Strings words("optquery a b");
    ResrcDB::create(words, none, empty);
    EXPECT_EQ(value("filename"), "(unset)") << "ignored without positional settings";
}

TEST_F(ResrcDBCreate, SearchPathFilesAndTags) {
    declare();
    // The last file on the path that sets a value wins.
    vyktest::TempDir second;
    dir.write("vyk.cfg", "*.message out1\n*.data_path /first\n");
    second.write("Vyk.res", "*.message out2\n");
    // Both directories are read in path order. The second replaces message with out2, while
    // data_path stays /first because the second does not mention it.
    run("obsfeed -df " + dir.path() + ":" + second.path());
    EXPECT_EQ(value("message"), "out2");
    EXPECT_EQ(value("data_path"), "/first");

    // A '+TAG' element defines the tag for the files after it.
    reset();
    run("obsfeed -df " + fixture("local"));
    EXPECT_EQ(value("message"), "(unset)");
    reset();
    // The same directory gave no message without the tag. The plus element has to precede it,
    // since a tag affects the files after it.
    run("obsfeed -df +LOCAL:" + fixture("local"));
    EXPECT_EQ(value("message"), "out2");

    // The path may also come from the environment; -df names one file.
    reset();
    std::string file = dir.write("x.res", "*.message print\n");
    setenv("vykdefault", (fixture("local") + ":+LOCAL").c_str(), 1);
    // Both the variable and the switch give a path. The switch wins, as the source of default
    // shows, and run adds no -df because the line already has -default.
    run("obsfeed -default " + file);
    EXPECT_EQ(value("message"), "print");
    EXPECT_EQ(source("default"), Resrc::SRC_CMD);
    reset();
    setenv("vyk_obsfeed_default", ("+LOCAL:" + fixture("local")).c_str(), 1);
    // create is called directly because run would append -df, and that switch would take
    // precedence over the variable under test.
    Strings args("obsfeed");
    ResrcDB::create(args, keyed, positional);
    EXPECT_EQ(value("message"), "out2");
    EXPECT_EQ(source("default"), Resrc::SRC_ENV);
}

// The same file is read twice. Without -na the key obsfeed.message applies; with -na test the key
// test.message applies in its place.
TEST_F(ResrcDBCreate, QualifierSelectsKeys) {
    declare();
    dir.write("vyk.cfg", "obsfeed.message out1\ntest.message out2\n");
    run("obsfeed");
    EXPECT_EQ(value("message"), "out1");
    reset();
    run("obsfeed -na test");
    EXPECT_EQ(value("message"), "out2");
}

TEST_F(ResrcDBCreate, FinishSetsTheDatabasePath) {
    declare();
    // SetUp passed a null path, so the value found afterwards comes from the -fp switch of this
    // run.
    run("obsfeed -fp /opt/vyk/data");
    EXPECT_STREQ(Vyk::getDatabasePath(), "/opt/vyk/data");
}

// The name is whatever follows the last slash, so "./bin/" gives an empty name and still counts as
// success. A null path returns 0.
TEST(ResrcDB, ProgramNames) {
    String out;
    struct Case {
        char const* path;
        char const* name;
    } cases[] = {{"/usr/local/bin/obsfeed", "obsfeed"}, {"obsfeed", "obsfeed"}, {"./bin/", ""}};
    for (auto const& c : cases) {
        EXPECT_EQ(ResrcDB::decodeProgramName(c.path, out), 1);
        EXPECT_STREQ(out.get(), c.name) << c.path;
    }
    EXPECT_EQ(ResrcDB::decodeProgramName(nullptr, out), 0);
}

TEST(ResrcDB, HelpLayout) {
    ResrcDBList keyed, positional;
    VykResrc::add(keyed, 73);
    VykResrc::add(keyed, 77);
    keyed.add("nids_file", "vyknids", "nf", "-nf file     Name convention for nids data");
    VykResrc::add(positional, 26);
    testing::internal::CaptureStdout();
    ResrcDB::printHelp("obsfeed", keyed, positional);
    // The comparison is exact, including blanks and the version and platform in the first line, so
    // a change to either must be made here too. Description strings are printed as given after one
    // blank, as the nids_file entry shows.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "obsfeed syntax (version:1.0.0-LINUX-X11)\n"
                                                      "   obsfeed [options...]\n"
                                                      "Keyed options...\n"
                                                      " -df file...  Resource/defaults file name\n"
                                                      " -na name     Program name\n"
                                                      " -h           Print help\n"
                                                      " -me level    Message level\n"
                                                      " -cf file     City database file\n"
                                                      " -pr prior    Station priority\n"
                                                      " -nf file     Name convention for nids data\n"
                                                      "Positional options...\n"
                                                      " filenames... Filenames\n");
}

TEST(ResrcEnv, VariableNames) {
    Resrc r;
    r.put("prog", "obsfeed");
    String out;
    // These two names are not in envNames and this test has no fixture, so it clears them itself
    // before and after.
    unsetenv("vyk_obsfeed_title");
    unsetenv("vyktitle");
    EXPECT_EQ(ResrcEnv::get(r, "title", "vyktitle", out), 0);
    setenv("vyktitle", "", 1);
    // With a null variable name the lookup still finds vyktitle, built from the setting's name.
    // The return value, not the text, tells set from unset.
    EXPECT_EQ(ResrcEnv::get(r, "title", nullptr, out), 1) << "set to nothing is still set";
    EXPECT_STREQ(out.get(), "");
    // vyktitle is still set to nothing here, so "mine" shows the program-specific variable
    // winning.
    setenv("vyk_obsfeed_title", "mine", 1);
    EXPECT_EQ(ResrcEnv::get(r, "title", "", out), 1);
    EXPECT_STREQ(out.get(), "mine");
    unsetenv("vyk_obsfeed_title");
    unsetenv("vyktitle");
}
