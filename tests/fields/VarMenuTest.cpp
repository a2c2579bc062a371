/*
 * Follows VarMenu::prompt through its sources: the "variable" setting first, then either the first
 * shown menu item or, when "inter" is yes, an answer from standard input. A chosen value is
 * written back to the setting. The settings live in the shared Vyk::resrc, so each test holds a
 * Settings object for its whole length.
 */
#include "fields/VarMenu.h"
#include "core/String.h"
#include "core/Vyk.h"

#include "../core/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

using VYK::MenuItem;
using VYK::String;
using VYK::VarMenu;
using VYK::Vyk;

namespace {

// A 0 in the last field keeps an item from being shown, and the row of null pointers ends the
// table.
const MenuItem ITEMS[] = {
    {"Hidden", "hidden", 0},
    {"Temperature", "temp", 1},
    {"Dew point", "dewp", 1},
    {nullptr, nullptr, 0},
};

// The destructor also runs when an ASSERT leaves the test early, so no setting leaks into the next
// test. It sets fixed values and does not restore the earlier ones.
struct Settings {
    Settings(char const* variable, char const* inter) {
        Vyk::resrc.put("variable", variable);
        Vyk::resrc.put("inter", inter);
    }
    ~Settings() {
        Vyk::resrc.put("variable", "");
        Vyk::resrc.put("inter", "no");
    }
};

} // namespace

TEST(VarMenu, SettingFirstThenNothingUntilReset) {
    Settings s("hght", "no");
    VarMenu menu(ITEMS);
    String out;
    EXPECT_EQ(menu.prompt(out), 1);
    EXPECT_STREQ(out.get(), "hght");
    EXPECT_EQ(menu.prompt(out), 0);
    menu.resetPrompt();
    EXPECT_EQ(menu.prompt(out), 1);
    EXPECT_STREQ(out.get(), "hght");
}

TEST(VarMenu, FirstItemWithoutSettingOrQuestions) {
    Settings s("", "no");
    VarMenu menu(ITEMS);
    String out;
    EXPECT_EQ(menu.prompt(out), 1);
    EXPECT_STREQ(out.get(), "temp"); // the first item that is shown
    EXPECT_STREQ(Vyk::resrc.get("variable"), "temp");
}

TEST(VarMenu, AsksWhenInteractive) {
    Settings s("", "yes");
    vyktest::TempDir dir;
    std::string answers = dir.write("answers", "dewp\n");
    // The file holds a single line, so the first prompt gets dewp and the second meets the end of
    // input.
    ASSERT_NE(std::freopen(answers.c_str(), "r", stdin), nullptr);
    VarMenu menu(ITEMS);
    String out;
    testing::internal::CaptureStdout();
    int first = menu.prompt(out);
    int second = menu.prompt(out); // asks again: the input has ended
    std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, 1);
    EXPECT_STREQ(out.get(), "dewp");
    EXPECT_STREQ(Vyk::resrc.get("variable"), "dewp");
    EXPECT_EQ(second, 0);
    EXPECT_EQ(menu.prompt(out), 0); // a failed answer asks no more
    EXPECT_NE(shown.find("Variable Menu"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Enter the variable: "), std::string::npos) << shown;
}
