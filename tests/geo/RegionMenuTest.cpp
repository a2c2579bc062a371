/*
 * Checks how a region menu gets its regions and how it answers a prompt, in one long run over a
 * table that the menus share. The built-in regions are tested first, then a region file in a
 * temporary directory replaces them, and last the prompts read their answers from a file put in
 * place of stdin. The order matters: once the file has been read, even the first menu shows the
 * file's regions.
 */
#include "geo/RegionMenu.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/Domain.h"

#include "../core/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using vyktest::TempDir;

namespace {

class RegionMenuTest : public testing::Test {
protected:
    void SetUp() override { Vyk::resrc.clear(); }
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(nullptr);
    }
    TempDir dir;
};

std::string abbrs(Menu const& m) {
    std::string s;
    for (int i = 0; i < m.getNumItems(); i++)
        s += std::string(m.getAbbr(i) ? m.getAbbr(i) : "-") + " ";
    return s;
}

} // namespace

// One test, because all menus share one table: the built-in one must be seen before any file.
TEST_F(RegionMenuTest, BuiltInRegionsThenTheRegionFile) {
    Vyk::setDatabasePath(dir.path().c_str());
    RegionMenu builtIn;
    EXPECT_EQ(abbrs(builtIn), "us ne at se mw sp nw sw ");
    String out;
    EXPECT_EQ(builtIn.prompt(out), 1);
    EXPECT_STREQ(out.get(), "us") << "the default region";
    EXPECT_EQ(builtIn.prompt(out), 0) << "asked once";
    builtIn.resetPrompt();
    Vyk::resrc.set("plot_domain", "eu");
    EXPECT_EQ(builtIn.prompt(out), 1);
    EXPECT_STREQ(out.get(), "eu");
    Vyk::resrc.clear();

    std::string lines = "# name label number domain\n"
                        "first     First_Region  1  40,-100\n"
                        "hidden    Hidden        0  10,10\n"
                        "longername12 A_label_longer_than_twenty-four 2 20,20\n"
                        "third     Third         1  ps:90:10,52,12,49,41,1,1\n";
    // Together with first, longernam and third these make 48 regions that can be shown, enough to
    // reach the limit of MAX_SLOTS - 1. The region hidden has the number 0 and does not appear
    // among the items.
    for (int i = 0; i < 45; i++)
        lines += "r" + std::to_string(i) + " R 1 1,1\n";
    lines += "us\n"; // the one-word fallback line is no item
    dir.write("vyk.reg", lines);
    RegionMenu menu;
    EXPECT_EQ(menu.getNumItems(), RegionMenu::MAX_SLOTS - 1);
    EXPECT_EQ(abbrs(menu).substr(0, 31), "first longernam third r0 r1 r2 ");
    EXPECT_EQ(abbrs(builtIn).substr(0, 12), "first longer") << "the table is shared";
    EXPECT_EQ(menu.readMenu("missing.reg"), 0);
    EXPECT_EQ(menu.getNumItems(), RegionMenu::MAX_SLOTS - 1) << "a missing file changes nothing";

    // Interactive: the menu shows the labels and the answer is a region name.
    Vyk::resrc.set("inter", "yes");
    // Position 3 is the region third, as hidden takes no place in the menu. The second answer must
    // use the name as the table holds it, cut to nine characters.
    std::string answers = dir.write("answers", "3\nlongernam\n");
    ASSERT_NE(std::freopen(answers.c_str(), "r", stdin), nullptr);
    // The results are kept in variables and checked after the capture ends, because a failure
    // message printed in between would land in the captured text.
    testing::internal::CaptureStdout();
    Domain d;
    int first = menu.prompt(d);
    int second = menu.prompt(out);
    int third = menu.prompt(out);
    std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(d.proj, 1);
    EXPECT_EQ(d.clon, 12) << "the third region decoded";
    EXPECT_EQ(second, 1);
    EXPECT_STREQ(out.get(), "longernam");
    EXPECT_EQ(third, 0) << "the input has ended";
    EXPECT_EQ(menu.prompt(out), 0) << "a failed answer asks no more";
    EXPECT_NE(shown.find("Region Menu"), std::string::npos) << shown;
    EXPECT_NE(shown.find("A label longer than twen "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Enter the region: "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Hidden"), std::string::npos) << shown;
}
