/*
 * Checks Resrc, a store that keeps named text values in order together with the source that set
 * them. Values go in through set, add, put, append or prepend, and come out as text, numbers,
 * booleans or scanned fields. Every test builds its own stores, so nothing carries over between
 * them.
 */
#include "core/Resrc.h"
#include "core/String.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Resrc;

TEST(Resrc, NullValueUnknownNameAndTypes) {
    Resrc r;
    // A null value is stored as empty text, so get can still tell this name from an unknown one,
    // which gives null.
    r.add("flag", nullptr, Resrc::SRC_CMD);
    ASSERT_NE(r.get("flag"), nullptr);
    EXPECT_STREQ(r.get("flag"), "");
    EXPECT_EQ(r.getType("flag"), Resrc::SRC_CMD);
    EXPECT_EQ(r.get("nothing"), nullptr);
    EXPECT_STREQ(r.get("nothing", "def"), "def");
    EXPECT_EQ(r.getType("nothing"), 0);
}

TEST(Resrc, LastWriterWinsKeepingOrder) {
    Resrc r;
    r.set("a", "1", Resrc::SRC_FILE);
    r.set("b", "2", Resrc::SRC_ENV);
    // Writing a again replaces its value and source but keeps its place before b. The source has
    // no rank here: put also overrides the environment's value.
    r.set("a", "3", Resrc::SRC_CMD);
    EXPECT_STREQ(r.get("a"), "3");
    EXPECT_EQ(r.getType("a"), Resrc::SRC_CMD);
    r.put("b", "4");
    EXPECT_EQ(r.getType("b"), Resrc::SRC_PROG);

    r.rewind();
    EXPECT_STREQ(r.getNext(), "a");
    EXPECT_STREQ(r.getNext(), "b");
    EXPECT_EQ(r.getNext(), nullptr);

    VYK::String name, value;
    std::string seen;
    // A zero in next starts from the first entry; the following calls pass 1 to go on from there.
    for (int next = 0; r.getValues(name, value, next); next = 1)
        seen += std::string(name.get()) + "=" + value.get() + ";";
    EXPECT_EQ(seen, "a=3;b=4;");
    EXPECT_TRUE(r.get("A") == nullptr) << "names are case-sensitive";
}

// A sign or a leading point is enough to fall back to the default, so "-3" and ".5" both give 5.
// Text after the digits is ignored.
TEST(Resrc, NumbersOnlyWhenTheValueStartsWithADigit) {
    struct Case {
        char const* value;
        int asInt;
        float asFloat;
    } cases[] = {
        {"-3", 5, 5.0f}, {"12abc", 12, 12.0f}, {"2.5", 2, 2.5f}, {".5", 5, 5.0f}, {"abc", 5, 5.0f}, {"", 5, 5.0f},
    };
    for (auto const& c : cases) {
        Resrc r;
        r.put("x", c.value);
        EXPECT_EQ(r.get("x", 5), c.asInt) << c.value;
        EXPECT_FLOAT_EQ(r.get("x", 5.0f), c.asFloat) << c.value;
    }
    Resrc empty;
    EXPECT_EQ(empty.get("x", 7), 7);
}

// Off, no and false count as false in any case, but "0" is true. An unset name is false, while one
// set without a value is true.
TEST(Resrc, BooleanWords) {
    struct Case {
        char const* value;
        bool expected;
    } cases[] = {{"OFF", false}, {"no", false}, {"False", false}, {"0", true}, {"yes", true}, {"", true}};
    for (auto const& c : cases) {
        Resrc r;
        r.put("b", c.value);
        EXPECT_EQ(r.getBool("b"), c.expected) << c.value;
    }
    Resrc r;
    EXPECT_FALSE(r.getBool("b"));
    r.add("b", nullptr, Resrc::SRC_CMD);
    EXPECT_TRUE(r.getBool("b"));
}

TEST(Resrc, AppendAndPrepend) {
    Resrc r;
    r.add("list", "b", Resrc::SRC_CMD);
    r.append("list", "c", ',');
    r.prepend("list", "a", ',');
    EXPECT_STREQ(r.get("list"), "a,b,c");
    // A zero separator means a newline, and appending null changes nothing.
    r.append("list", "d", 0);
    EXPECT_STREQ(r.get("list"), "a,b,c\nd");
    EXPECT_EQ(r.getType("list"), Resrc::SRC_CMD);
    r.append("list", nullptr, ',');
    EXPECT_STREQ(r.get("list"), "a,b,c\nd");

    r.add("empty", nullptr, Resrc::SRC_CMD);
    // No separator is added when the old value is empty or the name is new.
    r.append("empty", "x", ',');
    EXPECT_STREQ(r.get("empty"), "x");
    r.prepend("new", "y", ',');
    EXPECT_STREQ(r.get("new"), "y");
}

TEST(Resrc, ScanfAndPrinting) {
    Resrc r;
    r.set("size", "640x480", Resrc::SRC_BASE);
    r.set("file", "f.dat", Resrc::SRC_FILE);
    r.set("env", "e", Resrc::SRC_ENV);
    r.set("cmd", nullptr, Resrc::SRC_CMD);
    int w = 0, h = 0;
    EXPECT_EQ(r.scanf("size", "%dx%d", &w, &h), 2);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(r.scanf("none", "%d", &w), 0);

    testing::internal::CaptureStdout();
    // printAll adds the source in brackets, except for SRC_BASE, while print leaves it out.
    r.printAll();
    r.print("file");
    r.print("none");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "size: 640x480\nfile (file): f.dat\nenv (env): e\ncmd (cmd): \nfile: f.dat\nnone: not set\n");
}
