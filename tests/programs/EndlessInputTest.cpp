// Programs given an endless input (/dev/zero) stop at a bound, or refuse it before reading,
// with a message instead of reading it forever.
#include "RunProgram.h"

#include <gtest/gtest.h>
#include <string>

using vyktest::Result;
using vyktest::runProgram;

TEST(EndlessInput, ProgramsStopAtABoundWithAMessage) {
    char const* nul = "NUL bytes in a row are no text, reading stopped";
    struct Case {
        char const* name;
        char const* path;
        bool fails; // the program answers failure: nothing was decoded or gridded
        char const* said;
    } const cases[] = {
        {"guidelist", VYK_GUIDELIST, true, "Unable to read: /dev/zero"},
        {"obslist", VYK_OBSLIST, false, nul},
        {"pointmesh", VYK_POINTMESH, true, nul},
        // A decoder dates its output by the input's name, so a name without a date stops it first.
        {"soundfeed", VYK_SOUNDFEED, true, "No date in the input name /dev/zero"},
        {"digitfeed", VYK_DIGITFEED, true, "No date in the input name /dev/zero"},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = runProgram(c.path, {"-fp", VYK_DATA_DIR, "/dev/zero"}, {}, dir);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        if (c.fails)
            EXPECT_NE(r.status, 0);
        else
            EXPECT_EQ(r.status, 0) << r.err;
    }
}
