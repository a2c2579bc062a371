/*
 * Checks how ResrcCL reads a command line. The scan helper turns a whole line into one trace
 * string, so a table of lines can pin down which words become switches and which stay positional.
 * Two further tests cover reading by position with rewind, and the matching of abbreviated switch
 * names.
 */
#include "core/ResrcCL.h"
#include "core/String.h"
#include "core/Strings.h"

#include <gtest/gtest.h>
#include <string>

using VYK::ResrcCL;
using VYK::String;
using VYK::Strings;

namespace {

// Scans a command line (words separated by blanks, the program name first) into a trace of
// "key=value" for switches and "#p:word" for positional words.
std::string scan(char const* line) {
    Strings args(line);
    ResrcCL cl(args);
    String key, value;
    std::string trace;
    for (int kind; (kind = cl.getKeyed(key, value)) >= 0;) {
        if (kind == 1) {
            trace += std::string(key.get()) + "=" + value.get() + " ";
        } else {
            // getKeyed leaves a positional word in place, so this call both numbers it and moves
            // past it.
            int p = cl.getPosition(value);
            trace += "#" + std::to_string(p) + ":" + value.get() + " ";
        }
    }
    return trace;
}

} // namespace

// A switch followed by another dash word gets an empty value, and a dash before a digit or point
// is positional. "--long=a=b" splits at the first equals sign.
TEST(ResrcCL, SwitchesAndPositionals) {
    struct Case {
        char const* line;
        char const* trace;
    } cases[] = {
        {"prog -me debug file1", "me=debug #0:file1 "},
        {"prog -me=debug file1", "me=debug #0:file1 "},
        {"prog -h -me x", "h= me=x "},
        {"prog -5 -me", "#0:-5 me= "},
        {"prog - -.5 a", "#0:- #1:-.5 #2:a "},
        {"prog --long=a=b --x y", "long=a=b x=y "},
        {"prog --5", "#0:--5 "},
        {"prog -h -- f", "h= = #0:f "},
        {"prog", ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(scan(c.line), c.trace) << c.line;
}

TEST(ResrcCL, RewindAndPositionsOnly) {
    Strings args("prog a -x 1 b");
    ResrcCL cl(args);
    String v;
    EXPECT_EQ(cl.getPosition(v), 0);
    EXPECT_STREQ(v.get(), "a");
    EXPECT_EQ(cl.getPosition(v), 1) << "getPosition takes whatever comes";
    EXPECT_STREQ(v.get(), "-x");
    cl.rewind();
    EXPECT_EQ(cl.getPosition(v), 0);
    EXPECT_STREQ(v.get(), "a");
    cl.getPosition(v);
    cl.getPosition(v);
    cl.getPosition(v);
    EXPECT_EQ(cl.getPosition(v), -1);
}

// The short name gives 2 and a leading part of the long name gives 1; "messages" runs past the
// long name and gives 0.
TEST(ResrcCL, Compare) {
    struct Case {
        char const* key;
        int result;
    } cases[] = {{"me", 2}, {"mess", 1}, {"message", 1}, {"messages", 0}, {"Me", 0}, {"", 0}, {"x", 0}};
    for (auto const& c : cases)
        EXPECT_EQ(ResrcCL::compare(c.key, "message", "me"), c.result) << c.key;
    EXPECT_EQ(ResrcCL::compare(nullptr, "message", "me"), 0);
    EXPECT_EQ(ResrcCL::compare("filename", "filename", nullptr), 1);
}
