/*
 * Looks up tilings by name through ModelSpec and checks the pieces it lays out, first with the
 * installed database and then with a model.lup written for the test. The database path is static
 * state that outlives a test, so both tests set it before the first lookup and again at the end.
 */
#include "fields/ModelSpec.h"
#include "core/Const.h"
#include "core/Vyk.h"

#include "../core/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::ModelSpec;
using VYK::Vyk;

TEST(ModelSpec, InstalledModels) {
    Vyk::setDatabasePath(VYK_DATA_DIR);
    ModelSpec one("gfs");
    EXPECT_STREQ(one.name, "gfs");
    EXPECT_EQ(one.numPieces, 1);
    EXPECT_STREQ(one.pieces[0].nameConv, "gfs");
    ModelSpec tiled;
    ASSERT_EQ(tiled.set("namtile"), 1);
    EXPECT_EQ(tiled.nx, 2);
    EXPECT_EQ(tiled.ny, 1);
    EXPECT_EQ(tiled.numPieces, 2);
    EXPECT_STREQ(tiled.pieces[1].nameConv, "nam_east");
    EXPECT_EQ(tiled.pieces[1].gridNum, 2);
    EXPECT_EQ(tiled.pieces[0].gridNum, Const::MISS);
    EXPECT_EQ(tiled.pieces[1].col, 1);
    EXPECT_EQ(tiled.set("NAMTILE"), 0); // names compare with case
    // A failed lookup also clears the two pieces left by the successful one.
    EXPECT_EQ(tiled.numPieces, 0);
    Vyk::setDatabasePath("");
}

TEST(ModelSpec, TilingRowByRow) {
    vyktest::TempDir dir;
    dir.write("model.lup", "# tilings\nzero 0x2 a,b\nsix 3x2 a,b,c,d,e,f,g#4\nrow 3 p,q,r\n"
                           "many 4x3 a,b,c,d,e,f,g,h,i,j,k,l,m,n\n"
                           "long 1 " +
                               std::string(40, 'c') + "\n");
    Vyk::setDatabasePath(dir.path().c_str());
    ModelSpec m;
    ASSERT_EQ(m.set("six"), 1);
    EXPECT_EQ(m.numPieces, 7);
    // Piece i lies at column i % 3 and row i / 3, so the seventh name goes to 0,2, below the two
    // declared rows.
    int expect[7][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(m.pieces[i].col, expect[i][0]) << i;
        EXPECT_EQ(m.pieces[i].row, expect[i][1]) << i;
    }
    EXPECT_STREQ(m.pieces[6].nameConv, "g");
    EXPECT_EQ(m.pieces[6].gridNum, 4);
    ASSERT_EQ(m.set("row"), 1);
    EXPECT_EQ(m.nx, 3);
    EXPECT_EQ(m.ny, 1);
    EXPECT_EQ(m.pieces[2].col, 2);
    ASSERT_EQ(m.set("many"), 1);
    // The line lists 14 names; the count stops at MAX_PIECES and set still succeeds.
    EXPECT_EQ(m.numPieces, ModelSpec::MAX_PIECES);
    ASSERT_EQ(m.set("long"), 1);
    EXPECT_EQ(std::string(m.pieces[0].nameConv), std::string(19, 'c'));
    EXPECT_EQ(m.set("zero"), 0); // no pieces across: not a model line
    EXPECT_EQ(m.set("absent"), 0);

    m.set("six");
    testing::internal::CaptureStdout();
    m.print();
    std::string printed = testing::internal::GetCapturedStdout();
    // rfind from position 0 matches only at the start, so later lines stay unchecked.
    EXPECT_EQ(printed.rfind("Name: six\nSize: 3x2\n  a -9999 - 0,0\n", 0), 0u) << printed;

    vyktest::TempDir empty;
    Vyk::setDatabasePath(empty.path().c_str());
    // The name found earlier must not survive the change of directory.
    EXPECT_EQ(m.set("six"), 0);
    Vyk::setDatabasePath("");
}
