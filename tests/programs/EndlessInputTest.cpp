// Programs given an endless input (/dev/zero) stop at a bound with a message instead of
// reading it forever.
#include "RunProgram.h"

#include <gtest/gtest.h>
#include <string>

using vyktest::Result;
using vyktest::runProgram;

TEST(EndlessInput, ProgramsStopAtABoundWithAMessage) {
    struct Case {
        char const* name;
        char const* path;
        bool fails; // the program answers failure: nothing was decoded or gridded
    } const cases[] = {
        {"guidelist", VYK_GUIDELIST, false},
        {"obslist", VYK_OBSLIST, false},
        {"pointmesh", VYK_POINTMESH, true},
        {"soundfeed", VYK_SOUNDFEED, true},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = runProgram(c.path, {"-fp", VYK_DATA_DIR, "/dev/zero"}, {}, dir);
        EXPECT_NE(r.err.find("NUL bytes in a row are no text, reading stopped"), std::string::npos) << r.err;
        if (c.fails)
            EXPECT_NE(r.status, 0);
        else
            EXPECT_EQ(r.status, 0) << r.err;
    }
}
