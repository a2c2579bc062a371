/*
 * Checks that bytes are reversed just when the data order differs from that of a little-endian
 * host, first in place on arrays, then through files. Orders 0 and 1 and the default reverse, 2
 * and -1 do not. The file tests compare the raw bytes as well as the values read back, so a
 * mistake made alike in writing and reading would still show.
 */
#include "core/Swap.h"
#include "core/File.h"

#include "TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::File;
using VYK::Swap;
using vyktest::TempDir;

TEST(Swap, ReversesOnlyWhenTheDataOrderDiffersFromTheHost) {
    struct Case {
        int order;
        bool reversed;
    } const cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}};
    for (Case const& c : cases) {
        Swap s(c.order);
        unsigned char four[] = {1, 2, 3, 4};
        unsigned char two[] = {1, 2, 3, 4};
        unsigned char eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(s.swap4(four), c.reversed ? 1 : 0) << c.order;
        // The count is in values, not bytes: two values cover all four bytes, and each pair turns
        // on its own, giving 2 1 4 3.
        EXPECT_EQ(s.swap2(two, 2), c.reversed ? 1 : 0) << c.order;
        EXPECT_EQ(s.swap8(eight), c.reversed ? 1 : 0) << c.order;
        unsigned char const four1[] = {4, 3, 2, 1}, four0[] = {1, 2, 3, 4};
        unsigned char const two1[] = {2, 1, 4, 3};
        unsigned char const eight1[] = {8, 7, 6, 5, 4, 3, 2, 1};
        EXPECT_EQ(std::memcmp(four, c.reversed ? four1 : four0, 4), 0) << c.order;
        EXPECT_EQ(std::memcmp(two, c.reversed ? two1 : four0, 4), 0) << c.order;
        if (c.reversed) {
            EXPECT_EQ(std::memcmp(eight, eight1, 8), 0);
        }
    }
    Swap def;
    unsigned char p[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(def.swap4(p, 2), 1);
    unsigned char const both[] = {4, 3, 2, 1, 8, 7, 6, 5};
    EXPECT_EQ(std::memcmp(p, both, 8), 0);
    EXPECT_EQ(def.swap4(nullptr), 0);
    EXPECT_EQ(def.swap4(p, 0), 0);
}

TEST(Swap, WritesAndReadsValuesInTheDataOrder) {
    TempDir t;
    std::string name = t.file("big.bin");
    {
        // The block ends the life of out before the file is read back below.
        File out(name.c_str(), "w");
        Swap big(1);
        EXPECT_EQ(big.writeInt2(out, static_cast<short>(0x0102)), 2);
        EXPECT_EQ(big.writeInt4(out, 0x01020304), 4);
        EXPECT_EQ(big.writeFloat(out, 1.0f), 4);
        Swap little(2);
        EXPECT_EQ(little.writeInt2(out, static_cast<short>(-2)), 2);
    }
    // The length is given because the text holds zero bytes, where a plain C string would end. It
    // is 2 + 4 + 4 + 2 = 12, and -2 is stored low byte first as fe ff.
    std::string const expected("\x01\x02\x01\x02\x03\x04\x3f\x80\x00\x00\xfe\xff", 12);
    EXPECT_EQ(vyktest::readAll(name), expected);

    File in(name.c_str(), "r");
    Swap big(1);
    short s = 0;
    int i = 0;
    float f = 0;
    EXPECT_EQ(big.readInt2(in, s), 1);
    EXPECT_EQ(s, 0x0102);
    EXPECT_EQ(big.readInt4(in, i), 1);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(big.readFloat(in, f), 1);
    EXPECT_EQ(f, 1.0f);
    unsigned short u = 0;
    // The position belongs to the file, so another Swap can take over for the last two bytes; -2
    // read unsigned is 0xfffe.
    EXPECT_EQ(Swap(2).readUInt2(in, u), 1);
    EXPECT_EQ(u, 0xfffe);
    EXPECT_EQ(big.readUInt2(in, u), 0) << "end of the data";
    EXPECT_EQ(u, 0xfffe) << "left alone";
}

TEST(Swap, ValueCutByTheEndOfTheFileIsNotRead) {
    TempDir t;
    // Eleven bytes hold one whole 4-byte value and 7 of the 8 that a double needs.
    std::string name = t.write("cut.bin", std::string("\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 11));
    File in(name.c_str(), "r");
    Swap big(1);
    unsigned int u = 0;
    EXPECT_EQ(big.readUInt4(in, u), 1);
    EXPECT_EQ(u, 1u);
    double d = 7;
    // A failed read returns 0 and must leave the caller's variable as it was.
    EXPECT_EQ(big.readDouble(in, d), 0) << "seven bytes left";
    EXPECT_EQ(d, 7);
    File none;
    int i = 3;
    EXPECT_EQ(big.readInt4(none, i), 0);
    EXPECT_EQ(i, 3);
}
