/*
 * Checks the fixed table of program settings and the list that collects them. Single settings are
 * fetched by exact name or by id, ids above them stand for groups that add one or more settings to
 * a list at once, and the list is then read by index or through its own cursor.
 */
#include "core/VykResrc.h"
#include "core/ResrcDBItem.h"
#include "core/ResrcDBList.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::ResrcDBItem;
using VYK::ResrcDBList;
using VYK::VykResrc;

TEST(VykResrc, StandardSettings) {
    ResrcDBItem item;
    ASSERT_EQ(VykResrc::get("vect_mag", item), 1);
    EXPECT_STREQ(item.switchName, "vm");
    EXPECT_STREQ(item.env, "vykmag");
    ResrcDBItem byId;
    VykResrc::get(72, byId);
    EXPECT_STREQ(byId.name, "vect_mag");
    EXPECT_EQ(VykResrc::get("Vect_mag", item), 0) << "exact names";
    EXPECT_EQ(VykResrc::get(73, item), 0);
    EXPECT_EQ(VykResrc::get(-1, item), 0);
    VykResrc::get(26, item);
    EXPECT_STREQ(item.name, "filename");
    // Without a switch the setting is given by position, so the pointer is null and the loop below
    // has to skip it.
    EXPECT_EQ(item.switchName, nullptr);

    // Every help line shows its switch first and keeps switch and argument in 13 columns.
    for (int id = 0; id < VykResrc::NUM_SETTINGS; id++) {
        VykResrc::get(id, item);
        std::string help = item.help;
        if (!item.switchName)
            continue;
        // rfind with start 0 can match at the very beginning only, so this is a prefix test: the
        // help of vect_mag must begin with -vm and a blank.
        EXPECT_EQ(help.rfind(std::string("-") + item.switchName + " ", 0), 0u) << help;
        EXPECT_GE(help.size(), 13u) << help;
        EXPECT_EQ(std::string(item.env).rfind("vyk", 0), 0u) << item.env;
    }
}

TEST(VykResrc, Groups) {
    struct Case {
        int id;
        int count;
        char const* first;
        char const* last;
    } cases[] = {
        {73, 2, "help", "message"},          {74, 9, "file_path", "sat_path"},
        {75, 3, "name_conv", "out_file"},    {76, 4, "current", "timezone"},
        {77, 2, "city_file", "stat_prior"},  {78, 2, "input", "output"},
        {79, 2, "grid_num", "grid_type"},    {80, 3, "plot_domain", "stat_prior"},
        {81, 2, "city_file", "map_file"},    {82, 6, "plot_type", "label"},
        {83, 8, "font_list", "color_label"}, {84, 5, "color_cont", "color_fgrid"},
        {85, 1, "identifier", "identifier"}, {86, 1, "object_param", "object_param"},
        {87, 3, "con_interval", "vect_mag"}, {88, 7, "device", "logo"},
    };
    for (auto const& c : cases) {
        ResrcDBList list;
        EXPECT_EQ(VykResrc::add(list, c.id), 1);
        EXPECT_EQ(list.getNum(), c.count) << c.id;
        ASSERT_NE(list.first(), nullptr);
        EXPECT_STREQ(list.first()->name, c.first) << c.id;
        EXPECT_STREQ(list.get(c.count - 1)->name, c.last) << c.id;
    }
    ResrcDBList none;
    // Unknown ids also return 1; it takes getNum to see that nothing was added.
    EXPECT_EQ(VykResrc::add(none, 89), 1);
    EXPECT_EQ(VykResrc::add(none, -3), 1);
    EXPECT_EQ(none.getNum(), 0);
}

TEST(ResrcDBList, IterationAndOwnCopies) {
    ResrcDBList list;
    {
        // The string is gone when the list is read, so a list that kept the pointer would read
        // freed memory.
        std::string temporary = "own_setting";
        list.add(temporary.c_str(), "vykown", "ow", "-ow x        Own");
    }
    VykResrc::add(list, 73);
    ASSERT_EQ(list.getNum(), 3);
    EXPECT_STREQ(list.get(0)->name, "own_setting") << "the list keeps its own copy of the texts";
    // An index below zero gives the first item, one past the end gives null.
    EXPECT_STREQ(list.get(-5)->name, "own_setting");
    EXPECT_EQ(list.get(3), nullptr);

    std::string names;
    list.rewind();
    for (ResrcDBItem const* d; (d = list.next());)
        names += std::string(d->name) + " ";
    EXPECT_EQ(names, "own_setting help message ");
    EXPECT_EQ(list.next(), nullptr) << "stays at the end until rewound";
    EXPECT_STREQ(list.first()->name, "own_setting");
    // After first() the following next() returns the same item again, while first(copy) below does
    // advance, so the two loop forms cannot be mixed.
    EXPECT_STREQ(list.next()->name, "own_setting") << "first() does not advance";

    ResrcDBItem copy;
    names.clear();
    for (int ok = list.first(copy); ok; ok = list.next(copy))
        names += std::string(copy.name) + " ";
    EXPECT_EQ(names, "own_setting help message ");
    EXPECT_EQ(list.get(2, copy), 1);
    EXPECT_STREQ(copy.name, "message");
    EXPECT_EQ(list.get(3, copy), 0);

    ResrcDBList positional;
    VykResrc::add(positional, 26);
    testing::internal::CaptureStdout();
    positional.print();
    // Name, variable, switch and help in that order; the absent switch prints as (null).
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "filename vykfilenm (null) filenames... Filenames\n");
}
