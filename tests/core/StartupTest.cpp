/*
 * Checks the tables that declare the programs' options and positional items, and how a command
 * line fills Vyk::resrc through them. Startup::set selects a program and its two lists, create
 * stores the words under the items' names, and begin runs the whole start, ending in the help exit
 * or the banner. The store and the message mask are static in Vyk, so a test that starts more than
 * one program resets them in between.
 */
#include "core/Startup.h"
#include "core/ResrcDBItem.h"
#include "core/ResrcDBList.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::ResrcDBItem;
using VYK::ResrcDBList;
using VYK::Startup;
using VYK::Vyk;

namespace {

class StartupTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Vyk::resrc.clear();
        // The mask is put back with the store, so a message level chosen by one start cannot
        // silence the banner of the next.
        Vyk::message_mask = 63;
    }

    // Runs steps 1-4 for a program on a command line; the setting files are none.
    static void create(Startup& s, char const* program, std::vector<char const*> words) {
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
        // that returns void.
        ASSERT_TRUE(s.set(program));
        // Unlike the argv of main, this vector has no closing null pointer, so the count passed on
        // is the only bound.
        std::vector<char const*> argv = {program, "-df", "/nonexistent"};
        argv.insert(argv.end(), words.begin(), words.end());
        s.create(static_cast<int>(argv.size()), argv.data());
    }

    // next moves a position kept in the list itself, hence the rewind first. A null name is
    // replaced because a std::string must not be built from a null pointer.
    static std::vector<std::string> names(ResrcDBList& list) {
        std::vector<std::string> out;
        list.rewind();
        for (ResrcDBItem const* d; (d = list.next());)
            out.emplace_back(d->name ? d->name : "(null)");
        return out;
    }
};

} // namespace

TEST_F(StartupTest, EveryProgramIsDeclared) {
    char const* const all[] = {"fieldcalc", "solartimes", "volmosaic", "prodmosaic", "stormtrack",
                               "pointcalc", "obslist",    "soundlist", "pointmesh",  "guidelist",
                               "soundmesh", "guidemesh",  "crossview", "obsmesh",    "optquery",
                               "codedfeed", "digitfeed",  "soundfeed", "obsfeed"};
    // The count guards the list above: a program added to the table but not to the 19 names fails
    // here.
    EXPECT_EQ(Startup::getNumPrograms(), 19);
    for (char const* name : all) {
        Startup s;
        ASSERT_TRUE(s.set(name)) << name;
        Startup::Program const* p = s.getProgram();
        EXPECT_TRUE(VYK::StrLib::valid(p->help)) << name;
        // Every declaration is complete: a name and a help line; options have switches.
        for (ResrcDBList* list : {&s.getOptions(), &s.getPositional()}) {
            ASSERT_GT(list->getNum(), 0) << name;
            list->rewind();
            for (ResrcDBItem const* d; (d = list->next());) {
                EXPECT_TRUE(VYK::StrLib::valid(d->name)) << name;
                EXPECT_TRUE(VYK::StrLib::valid(d->help)) << name;
                // One comparison covers both lists: an option must have a switch, a positional
                // item must have none.
                EXPECT_EQ(d->switchName != nullptr, list == &s.getOptions()) << name << " " << d->name;
            }
        }
        EXPECT_EQ(names(s.getOptions()).front(), "help") << name;
    }
    Startup s;
    EXPECT_FALSE(s.set("nosuchprogram"));
    // A null banner is allowed, and it is why soundlist starts silently in the last test.
    EXPECT_EQ(Startup::findProgram("soundlist")->banner, nullptr);
}

TEST_F(StartupTest, OwnSettingsAndListsInTableOrder) {
    Startup s;
    s.set("optquery");
    std::vector<std::string> got = names(s.getOptions());
    // The order is part of the check. color_fill stands twice, after color_data and after
    // color_label, because an item that belongs to two groups is kept in both places.
    std::vector<std::string> want = {
        "help",       "message",    "file_path",    "data_path",   "con_path",    "grid_path",
        "raw_path",   "image_path", "text_path",    "model_path",  "sat_path",    "city_file",
        "map_file",   "input",      "output",       "name_conv",   "in_file",     "out_file",
        "current",    "hour",       "num_hour",     "timezone",    "plot_domain", "grid_domain",
        "stat_prior", "variable",   "plot_type",    "plot_scale",  "format",      "parameter",
        "draw",       "label",      "font_list",    "color_table", "color_data",  "color_fill",
        "color_map",  "color_grid", "color_latlon", "color_label", "color_fill",  "device",
        "geometry",   "title",      "icon",         "background",  "inverse",     "logo"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(names(s.getPositional()), std::vector<std::string>{"resource"});
    ResrcDBItem const* r = s.getPositional().get(0);
    // The env of this item is the program's name, not the item's own.
    EXPECT_STREQ(r->env, "optquery");
    EXPECT_STREQ(r->help, "resource     Resrouce to query");

    // set is called again on the same object; the new program's lists replace the old ones and are
    // not added to them.
    s.set("prodmosaic");
    std::vector<std::string> mosaic = names(s.getOptions());
    auto at = std::find(mosaic.begin(), mosaic.end(), "nids_file");
    // The neighbours may be read only after this check, since an end iterator cannot be
    // dereferenced. The program's own settings follow city_file.
    ASSERT_NE(at, mosaic.end());
    EXPECT_EQ(*(at - 1), "city_file");
    EXPECT_EQ(*(at + 1), "threshold");
    EXPECT_EQ(*(at + 2), "prec_mask");
    // names keeps the list order, so the offset in the vector is also the index in the list.
    EXPECT_STREQ(s.getOptions().get(static_cast<int>(at - mosaic.begin()))->switchName, "nf");

    s.set("solartimes");
    EXPECT_EQ(names(s.getPositional()), (std::vector<std::string>{"locate", "date"}));
    s.set("fieldcalc");
    EXPECT_STREQ(s.getPositional().get(0)->help, "command [com...] Commands to apply to grid data");
    s.set("obsfeed");
    EXPECT_EQ(names(s.getPositional()), std::vector<std::string>{"filename"});
}

TEST_F(StartupTest, SurplusWordsJoinTheLastPositionalItem) {
    Startup s;
    // obsfeed has a single positional item, so a, b and c all go to filename, joined by line
    // feeds. The option and its value are taken out first.
    create(s, "obsfeed", {"-me", "out3", "a", "b", "c"});
    EXPECT_STREQ(Vyk::resrc.get("filename"), "a\nb\nc");
    EXPECT_STREQ(Vyk::resrc.get("message"), "out3");
    EXPECT_STREQ(Vyk::resrc.get("prog"), "obsfeed");

    reset();
    Startup t;
    // With two positional items the first takes one word and the last takes the rest: denver goes
    // to locate, the other two words to date.
    create(t, "solartimes", {"denver", "20240105", "extra"});
    EXPECT_STREQ(Vyk::resrc.get("locate"), "denver");
    EXPECT_STREQ(Vyk::resrc.get("date"), "20240105\nextra");
}

TEST_F(StartupTest, HelpListsASettingOfTwoGroupsTwice) {
    Startup s;
    create(s, "codedfeed", {"-h"});
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.help(), 1);
    std::string out = testing::internal::GetCapturedStdout();
    // rfind with start 0 can only match at the very beginning, so this tests a prefix.
    EXPECT_EQ(out.rfind("codedfeed: This program decodes radar coded messages\n", 0), 0u) << out;
    std::string line = " -pr prior    Station priority\n";
    size_t first = out.find(line);
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first hit finds a second copy of the line, one for each group
    // that holds the setting.
    EXPECT_NE(out.find(line, first + 1), std::string::npos);
}

TEST_F(StartupTest, BeginEndsOnHelpAndOtherwisePrintsTheBanner) {
    char const* helpArgs[] = {"obsfeed", "-df", "/nonexistent", "-help"};
    // The statement runs in a child process, so its exit and its changes to the store do not reach
    // this test. The empty pattern accepts whatever goes to standard error.
    EXPECT_EXIT(
        {
            Startup s;
            s.begin("obsfeed", 4, helpArgs);
        },
        testing::ExitedWithCode(0), "");

    char const* args[] = {"obsfeed", "-df", "/nonexistent"};
    Startup s;
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.begin("obsfeed", 3, args), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("      SURFACE DATA DECODER (Ver ") + Vyk::getVersion() + ")\n\n");

    // No banner for soundlist, and none below the banner level.
    reset();
    char const* quiet[] = {"obsfeed", "-df", "/nonexistent", "-me", "warn"};
    char const* sound[] = {"soundlist", "-df", "/nonexistent"};
    // One capture spans both starts, so the empty result proves both silent. The reset between
    // them matters: without it the warn level of the first could be what hides a soundlist banner.
    testing::internal::CaptureStdout();
    Startup q;
    q.begin("obsfeed", 5, quiet);
    reset();
    Startup l;
    l.begin("soundlist", 3, sound);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
