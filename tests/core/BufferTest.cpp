/*
 * Checks the byte buffer, which holds a count of bytes and a read position that must not pass that
 * count. Reading, skipping and seeking move the position; adding, inserting and truncating change
 * the count. Within a test the steps build on one another, since a read starts where the previous
 * call left the position.
 */
#include "core/Buffer.h"
#include "core/Vyk.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::Buffer;

namespace {

Buffer make(char const* text) {
    Buffer b;
    b.add(reinterpret_cast<unsigned char const*>(text), static_cast<int>(strlen(text)));
    return b;
}

// Built from pointer and length, because the buffer's bytes need not end in a zero.
std::string unread(Buffer const& b) {
    return std::string(reinterpret_cast<char const*>(b.getBuf()) + b.getIndex(), b.getUnread());
}

} // namespace

TEST(Buffer, ReadLineCountsTheTerminatorSlot) {
    Buffer b = make("ab\ncd");
    unsigned char line[16];
    // The limit is one below the array size because the result can be limit + 1: further down, a
    // limit of 4 gives 5.
    EXPECT_EQ(b.readLine(line, sizeof line - 1), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line), 3), "ab\n");
    // The last line has no newline: one more than the bytes copied, position at the end.
    EXPECT_EQ(b.readLine(line, sizeof line - 1), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line), 2), "cd");
    EXPECT_EQ(b.getIndex(), b.getNum());
    EXPECT_EQ(b.readLine(line, sizeof line - 1), 0);

    // A line cut at n leaves the rest for the next call.
    Buffer c = make("abcdef\n");
    EXPECT_EQ(c.readLine(line, 4), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line), 4), "abcd");
    EXPECT_EQ(c.readLine(line, 4), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line), 3), "ef\n");
}

TEST(Buffer, ReadGetSkipAndClearUsed) {
    Buffer b = make("one\ntwo\nthree");
    EXPECT_EQ(b.get(0), 'o');
    EXPECT_EQ(b.get(-1), 0) << "before the read position";
    EXPECT_EQ(b.get(100), 0);
    EXPECT_EQ(b.skipLine(), 1);
    EXPECT_EQ(b.get(0), 't');
    unsigned char out[8];
    EXPECT_EQ(b.read(out, 3), 3);
    EXPECT_EQ(b.get(0), '\n');
    // Seven bytes are used by now, "one\n" and "two"; dropping them moves the rest to the front
    // and the position to 0.
    b.clearUsed();
    EXPECT_EQ(b.getIndex(), 0);
    EXPECT_EQ(unread(b), "\nthree");
    EXPECT_EQ(b.skipLine(), 1);
    // Without a newline the result is 0, yet the position still goes to the end.
    EXPECT_EQ(b.skipLine(), 0);
    EXPECT_EQ(b.getUnread(), 0);
    EXPECT_EQ(b.read(out, 3), 0);
}

TEST(Buffer, PositionsAndTruncationStayInRange) {
    Buffer b = make("0123456789");
    // The position just after the last byte is valid and means that all is read.
    EXPECT_EQ(b.seek(10), 1);
    EXPECT_EQ(b.seek(11), 0);
    EXPECT_EQ(b.seek(-1), 0);
    EXPECT_EQ(b.seek(4), 1);
    EXPECT_EQ(b.inc(-5), 0);
    // Reaching 10 from 4 shows that the refused step of -5 left the position alone.
    EXPECT_EQ(b.inc(6), 1);
    EXPECT_EQ(b.inc(1), 0);
    EXPECT_EQ(b.getIndex(), 10);

    // The cases run in order on one buffer: 11 and -11 are refused, 8 keeps eight bytes, -3 drops
    // three from the end (8 - 3 = 5), and 0 empties it. The position starts at 9 and must be
    // pulled back with the data.
    struct Case {
        int n;
        int result;
        int num;
    } cases[] = {{11, 0, 10}, {-11, 0, 10}, {8, 1, 8}, {-3, 1, 5}, {0, 1, 0}};
    Buffer t = make("0123456789");
    t.seek(9);
    for (auto const& c : cases) {
        EXPECT_EQ(t.trunc(c.n), c.result) << c.n;
        EXPECT_EQ(t.getNum(), c.num) << c.n;
        EXPECT_LE(t.getIndex(), t.getNum() > 0 ? t.getNum() - 1 : 0) << c.n;
    }
}

TEST(Buffer, EqualNeverLooksPastTheData) {
    Buffer b = make("GRIB....7777");
    EXPECT_TRUE(b.equal(0, "GRIB"));
    // A negative offset counts from the end, so -4 is byte 8 of 12; -3 leaves only three bytes for
    // four characters.
    EXPECT_TRUE(b.equal(-4, "7777"));
    EXPECT_FALSE(b.equal(-3, "7777"));
    EXPECT_FALSE(b.equal(10, "7777"));
    EXPECT_FALSE(b.equal(-13, "G"));
    EXPECT_FALSE(b.equal(0, nullptr));
}

TEST(Buffer, InsertCopyAndGrowth) {
    Buffer b = make("ad");
    unsigned char bc[] = {'b', 'c'};
    EXPECT_EQ(b.insert(1, bc, 2), 1);
    EXPECT_EQ(unread(b), "abcd");
    EXPECT_EQ(b.insert(5, bc, 2), 0);
    Buffer x = make("XY");
    b.insert(4, x);
    // The source is the buffer itself, so its bytes must survive the shifting and growing of the
    // insertion.
    b.insert(0, b);
    EXPECT_EQ(unread(b), "abcdXYabcdXY");

    b.seek(3);
    // A copy takes all the bytes, including the three already passed, and starts reading at 0.
    Buffer copy(b);
    EXPECT_EQ(copy.getIndex(), 0);
    EXPECT_EQ(unread(copy), "abcdXYabcdXY");
    Buffer assigned;
    assigned = b;
    EXPECT_EQ(unread(assigned), "abcdXYabcdXY");
    Buffer empty;
    assigned = empty;
    EXPECT_EQ(assigned.getNum(), 0);

    Buffer small(4);
    EXPECT_EQ(small.check(4), 1);
    EXPECT_EQ(small.getMax(), 4);
    // A request that does not fit grows to the size asked plus 2000; one that fits changes
    // nothing.
    small.check(5);
    EXPECT_EQ(small.getMax(), 2005);
    Buffer none(0);
    EXPECT_EQ(none.getMax(), 0);
    EXPECT_EQ(none.getBuf(), nullptr);
}

TEST(Buffer, MoveIntoAnotherBufferIsQuiet) {
    Buffer from = make("abcdefgh");
    from.seek(2);
    Buffer to(4);
    testing::internal::CaptureStdout();
    // Six bytes are unread but the destination has room for four, so the position goes from 2 to
    // 6.
    EXPECT_EQ(from.read(to), 4) << "bounded by the free room of the destination";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "programs write their data to standard output";
    EXPECT_EQ(unread(to), "cdef");
    EXPECT_EQ(from.getIndex(), 6);
    to.check(100);
    EXPECT_EQ(from.read(to, 1), 1);
    EXPECT_EQ(from.read(to, 10), 1);
    EXPECT_EQ(from.read(to, 10), 0);
    EXPECT_EQ(unread(to), "cdefgh");

    // Filling from outside: write into the free room, then claim it.
    Buffer fill(3);
    memcpy(fill.getBuf(), "xyz", 3);
    EXPECT_EQ(fill.addNum(4), 0);
    EXPECT_EQ(fill.addNum(3), 1);
    EXPECT_EQ(unread(fill), "xyz");
}

TEST(Buffer, DumpStaysInsideTheData) {
    Buffer b = make("abc");
    testing::internal::CaptureStdout();
    b.dump(-10, 100);
    // This start lies past the data and must print nothing, not even a newline, or the check below
    // fails.
    b.dump(5, 2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("61 62 63"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "only the three bytes there are";
}
