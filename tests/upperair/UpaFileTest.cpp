/*
 * Checks that UpaFile tells file kinds apart by their content, reports failure through return
 * codes, and reads back a report it wrote itself. A file is opened for reading by its path alone,
 * while writing also needs a mode of 1 and an explicit kind.
 */
#include "upperair/UpaFile.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "upperair/UpaRawinData.h"

#include <gtest/gtest.h>

using namespace VYK;
using vyktest::TempDir;

TEST(UpaFile, RecognisesKindsAndFailsOnUnreadableFiles) {
    TempDir dir;
    std::string cdf = dir.write("a.nc", std::string("CDF\x01", 4) + "rest");
    std::string other = dir.write("b.txt", "TTAA 63001\n");
    std::string missing = dir.file("none.upa");
    EXPECT_EQ(UpaFile::checkType(cdf.c_str()), UpaFile::CDF);
    EXPECT_EQ(UpaFile::checkType(other.c_str()), UpaFile::UNKNOWN);
    EXPECT_EQ(UpaFile::checkType(missing.c_str()), UpaFile::UNREADABLE);

    UpaFile f;
    UpaRawinData r;
    // A file that cannot be opened is a failure, not a file without reports.
    EXPECT_EQ(f.open(missing.c_str()), 0);
    // Reading after a failed open must return 0, and the same object must still be able to open
    // another file afterwards.
    EXPECT_EQ(f.read(r), 0);
    EXPECT_EQ(f.open(other.c_str()), 0);
    EXPECT_EQ(f.open(cdf.c_str()), 1);
    EXPECT_EQ(f.read(r), 0) << "netCDF is recognised, not read";
    EXPECT_EQ(f.open(missing.c_str(), 1, 0), 0) << "recognition is for reading and appending";
    // The parent of this path is a regular file, so creation fails whatever rights the user has.
    EXPECT_EQ(f.open((other + "/x").c_str(), 1, UpaFile::VYK), 0) << "an output that cannot be created";
}

TEST(UpaFile, WritesAndReadsTheOwnTextFile) {
    TempDir dir;
    std::string path = dir.file("out.upa");
    {
        UpaFile f;
        Date d(2022, 7, 13, 12, 0, 0);
        // The date is set before the file is opened, and the reader below has it back straight
        // after open, before any report is read.
        f.setDate(d);
        ASSERT_EQ(f.open(path.c_str(), 1, UpaFile::VYK), 1);
        UpaRawinData r;
        r.setId("OAX", "72558", 41.32f, -96.37f);
        UpaLevel l(850, 1500, 20, 10, 180, 10);
        r.addMan(l);
        EXPECT_EQ(f.write(r), 1);
        EXPECT_EQ(f.close(), 1);
    }
    EXPECT_EQ(vyktest::readAll(path).rfind("VYKUPAx\n", 0), 0u);
    UpaFile f;
    ASSERT_EQ(f.open(path.c_str()), 1);
    EXPECT_EQ(f.getKind(), UpaFile::VYK);
    EXPECT_EQ(f.getDate().hour, 12);
    UpaRawinData r;
    ASSERT_EQ(f.read(r), 1);
    EXPECT_STREQ(r.id, "OAX");
    EXPECT_EQ(f.read(r), 0);
}
