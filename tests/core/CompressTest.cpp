/*
 * Drives the Zlib and BZlib stream classes in small steps and checks the bytes, status codes and
 * leftover counts they report. Generated text goes through a reference program or through
 * compressAll, and the result through decompressAll or back through the program, so a matching
 * error in both directions of a class cannot hide. Both helpers are templates over the stream
 * class and take the end status as an argument, because the two libraries use different numbers
 * for it. A stream object built without an argument decompresses, one built with 0 compresses, and
 * a call in the wrong direction returns -1.
 */
#include "core/BZlib.h"
#include "core/Buffer.h"
#include "core/Zlib.h"

#include "TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

using VYK::Buffer;
using VYK::BZlib;
using VYK::Zlib;
using vyktest::TempDir;

// Long texts are compared with EXPECT_TRUE so that a failure does not print them. zlib-format
// streams are checked against python3's zlib module and bzip2 streams against the
// bzip2 tool, in both directions.
namespace {

// These equal zlib's Z_STREAM_END, Z_DATA_ERROR and Z_BUF_ERROR. A status of 0 means that a step
// went well and the stream goes on.
constexpr int Z_END = 1, Z_DATA_ERR = -3, Z_BUF_ERR = -5;
// BZ_FINISH is an action handed to comp, the others are statuses. The numbers must not be mixed
// between the libraries: -5 is a lack of progress in zlib but a wrong file header in bzip2.
constexpr int BZ_END = 4, BZ_FINISH = 2, BZ_DATA_ERR = -4, BZ_MAGIC_ERR = -5, BZ_CUT = -7;
constexpr int ROOM = 4096; // small against the samples, so that every stream takes many steps

// Text that compresses like a bulletin file: repeated words in a varying order.
std::string sample(unsigned seed, int bytes) {
    static char const* const words[] = {"METAR",   "KORD",  "301751Z", "27015G25KT", "10SM",   "BKN050",
                                        "M02/M09", "A3012", "RMK",     "AO2",        "SLP205", "T10221089"};
    std::string s;
    // Whole words are appended until the size is reached, so the text can be a few bytes longer
    // than asked. Callers must use size() of the result, not the number they passed.
    while (static_cast<int>(s.size()) < bytes) {
        // A linear congruential step in unsigned arithmetic, which wraps instead of overflowing,
        // so one seed gives the same text on every run. Word and separator are taken from higher
        // bits because the lowest bits of such a generator repeat after very few steps.
        seed = seed * 1103515245u + 12345u;
        s += words[(seed >> 16) % 12];
        s += (seed >> 8) % 9 == 0 ? "=\n" : " ";
    }
    return s;
}

// The command is inserted as it stands and can carry its own options and quotes, while the two
// paths are quoted here. The exit code is checked with EXPECT because ASSERT cannot be used in a
// function that returns a value. A later call with the same directory reuses both file names, so
// the output is read into memory before returning.
std::string runTool(TempDir const& t, std::string const& command, std::string const& input) {
    std::string in = t.write("tool.in", input), out = t.file("tool.out");
    int rc = std::system((command + " < '" + in + "' > '" + out + "'").c_str());
    EXPECT_EQ(rc, 0) << command;
    return vyktest::readAll(out);
}

// The Python text stands between single quotes for the shell, so it must not contain a single
// quote itself.
std::string const PY_COMPRESS = "/usr/bin/python3 -c 'import sys, zlib; "
                                "sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read()))'";
// Inflates every stream of the input, one after the other.
std::string const PY_DECOMPRESS = "/usr/bin/python3 -c 'import sys, zlib\n"
                                  "d = sys.stdin.buffer.read()\n"
                                  "while d:\n"
                                  "    o = zlib.decompressobj()\n"
                                  "    sys.stdout.buffer.write(o.decompress(d))\n"
                                  "    d = o.unused_data\n'";

// One byte more than the text is asked for, so the size is not zero even for an empty string.
Buffer bufferOf(std::string const& s) {
    Buffer b(static_cast<int>(s.size()) + 1);
    b.add(reinterpret_cast<unsigned char const*>(s.data()), static_cast<int>(s.size()));
    return b;
}

// Decompresses all of data through an output buffer of ROOM bytes, draining it after every step,
// until the input is used up or a step fails. ends counts the stream ends seen, last is the last
// status.
template <class Stream>
std::string decompressAll(Stream& z, std::string const& data, int endStatus, int& ends, int& last) {
    Buffer in = bufferOf(data);
    Buffer out(ROOM);
    std::string result;
    ends = 0;
    // The bound stops a decoder that neither ends nor fails. It still allows 100000 steps of 4096
    // bytes, about 400 million bytes.
    for (int step = 0; step < 100000; step++) {
        last = z.decomp(in, out);
        result.append(reinterpret_cast<char const*>(out.getBuf()), out.getNum());
        // These bytes are already in result; left in out, they would be appended a second time and
        // take room from the next step.
        out.clear();
        if (last == endStatus)
            ends++;
        else if (last != 0)
            break;
        // An end with input left over goes on, since another stream may follow. An end without any
        // must stop, or one more step could replace the end status in last. A status of 0 goes on
        // even when the input is used up, which is how a cut stream gets to report its failure.
        if (last == endStatus && in.getUnread() == 0)
            break;
    }
    return result;
}

// Compresses data with `action` (finish) through a ROOM-byte output area.
template <class Stream>
std::string compressAll(Stream& z, std::string const& data, int action, int endStatus) {
    std::string out;
    unsigned char room[ROOM];
    // The stream classes take the input through a non-const pointer, so the const of data has to
    // be cast away.
    auto* src = reinterpret_cast<unsigned char*>(const_cast<char*>(data.data()));
    int left = static_cast<int>(data.size());
    for (int step = 0; step < 100000; step++) {
        // Zlib takes both areas in one call, BZlib in two. With if constexpr the other branch is
        // not instantiated, so a class needs just the calls of its own branch.
        if constexpr (std::is_same<Stream, Zlib>::value) {
            z.set(src, left, room, ROOM);
        } else {
            z.setIn(src, left);
            z.setOut(room, ROOM);
        }
        int status = z.comp(action);
        // The step began with the whole area free, so what it wrote is ROOM less what is left:
        // with 1000 left, 3096 bytes are appended.
        out.append(reinterpret_cast<char*>(room), ROOM - z.getOutLeft());
        if (status == endStatus)
            return out;
        // zlib's lack of progress is not fatal, as the next step offers a fresh output area.
        // Positive statuses other than the end, such as bzip2's 3 for a finish still under way,
        // also lead to another step.
        if (status < 0 && status != Z_BUF_ERR) {
            ADD_FAILURE() << "compression failed with " << status;
            return out;
        }
        // src must move before left is overwritten, or the difference would be zero. With 5000
        // bytes offered and 1200 unread, it moves on by 3800.
        src += left - z.getInLeft();
        left = z.getInLeft();
    }
    ADD_FAILURE() << "compression did not finish";
    return out;
}

} // namespace

TEST(Zlib, InflatesTwoConcatenatedStreamsOfTheReference) {
    TempDir t;
    std::string a = sample(1, 200000), b = sample(2, 50000);
    std::string za = runTool(t, PY_COMPRESS, a), zb = runTool(t, PY_COMPRESS, b);
    ASSERT_FALSE(za.empty());
    Zlib z;
    int ends, last;
    EXPECT_TRUE(decompressAll(z, za + zb, Z_END, ends, last) == a + b);
    EXPECT_EQ(ends, 2) << "the inflater starts again after the first stream";
    EXPECT_EQ(last, Z_END);

    // The same through the caller's own areas.
    Zlib p;
    std::string out(a.size() + 10, '\0');
    p.set(reinterpret_cast<unsigned char*>(&za[0]), static_cast<int>(za.size()),
          reinterpret_cast<unsigned char*>(&out[0]), static_cast<int>(out.size()));
    // Both areas hold the complete stream and text, so a single step has to reach the end.
    EXPECT_EQ(p.decomp(), Z_END);
    EXPECT_EQ(p.getInLeft(), 0);
    EXPECT_TRUE(out.substr(0, out.size() - p.getOutLeft()) == a);
}

TEST(Zlib, DeflatesWhatTheReferenceInflates) {
    TempDir t;
    std::string a = sample(3, 120000), b = sample(4, 3000);
    Zlib ca(0), cb(0);
    std::string za = compressAll(ca, a, 4, Z_END);
    std::string zb = compressAll(cb, b, 4, Z_END);
    // Data that was stored without being compressed would survive the round trip too, so the size
    // is checked separately.
    EXPECT_LT(za.size(), a.size() / 3);
    EXPECT_TRUE(runTool(t, PY_DECOMPRESS, za + zb) == a + b);
    Zlib again;
    int ends, last;
    EXPECT_TRUE(decompressAll(again, za + zb, Z_END, ends, last) == a + b);
    EXPECT_EQ(ends, 2);
}

TEST(Zlib, CutOrGarbledStreamsEndWithAFailureStatus) {
    TempDir t;
    std::string a = sample(5, 80000);
    std::string za = runTool(t, PY_COMPRESS, a);
    int ends, last;

    Zlib cut;
    std::string part = decompressAll(cut, za.substr(0, za.size() / 2), Z_END, ends, last);
    EXPECT_EQ(last, Z_BUF_ERR);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(part == a.substr(0, part.size())) << "what was decoded is right";

    std::string garbled = za;
    // The two header bytes, read as one big-endian number, must be divisible by 31. With 0x78
    // first and 0 second the number is 30720, which leaves 30.
    garbled[1] = 0; // the header check fails
    Zlib bad;
    EXPECT_EQ(decompressAll(bad, garbled, Z_END, ends, last).size(), 0u);
    EXPECT_EQ(last, Z_DATA_ERR);

    // The genuine header passes its check, so this failure has to come from the data behind it.
    std::string noise = za.substr(0, 2) + std::string(500, '\xa5');
    Zlib junk;
    decompressAll(junk, noise, Z_END, ends, last);
    EXPECT_EQ(last, Z_DATA_ERR);

    Zlib empty;
    Buffer none, room(10);
    EXPECT_EQ(empty.decomp(none, room), Z_BUF_ERR);
}

TEST(Zlib, ModesRefuseTheOtherDirectionAndPrintTheirState) {
    Zlib inflater, deflater(0);
    EXPECT_EQ(inflater.comp(4), -1);
    EXPECT_EQ(deflater.decomp(), -1);
    Buffer in, out;
    EXPECT_EQ(deflater.decomp(in, out), -1);
    testing::internal::CaptureStdout();
    inflater.print();
    deflater.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Decomp OK = 0 0 = 0 0\nComp OK = 0 0 = 0 0\n");
    // After finish, decomp gives zlib's stream error until init sets the stream up again.
    inflater.finish();
    EXPECT_EQ(inflater.decomp(), -2) << "an ended stream takes no step";
    EXPECT_EQ(inflater.init(), 0);
}

TEST(BZlib, DecompressesTwoConcatenatedStreamsOfTheTool) {
    TempDir t;
    std::string a = sample(6, 150000), b = sample(7, 20000);
    std::string za = runTool(t, "bzip2 -c", a), zb = runTool(t, "bzip2 -c", b);
    ASSERT_FALSE(za.empty());
    BZlib z;
    int ends, last;
    EXPECT_TRUE(decompressAll(z, za + zb, BZ_END, ends, last) == a + b);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(last, BZ_END);

    // Through the caller's own areas the second stream follows in the same input.
    BZlib p;
    std::string both = za + zb;
    std::string out(a.size() + b.size(), '\0');
    p.setIn(reinterpret_cast<unsigned char*>(&both[0]), static_cast<int>(both.size()));
    p.setOut(reinterpret_cast<unsigned char*>(&out[0]), static_cast<int>(out.size()));
    EXPECT_EQ(p.decomp(), BZ_END);
    // The first end leaves the input position at the start of the second stream. The next decomp
    // has to begin a new stream there without another setIn or setOut.
    EXPECT_EQ(p.getInLeft(), static_cast<int>(zb.size()));
    EXPECT_EQ(p.decomp(), BZ_END);
    EXPECT_EQ(p.getOutLeft(), 0);
    EXPECT_TRUE(out == a + b);
}

TEST(BZlib, CompressesWhatTheToolDecompresses) {
    TempDir t;
    std::string a = sample(8, 100000), b = sample(9, 5000);
    BZlib ca(0), cb(0);
    std::string za = compressAll(ca, a, BZ_FINISH, BZ_END);
    std::string zb = compressAll(cb, b, BZ_FINISH, BZ_END);
    EXPECT_EQ(za.substr(0, 3), "BZh");
    EXPECT_TRUE(runTool(t, "bzip2 -dc", za + zb) == a + b);
    EXPECT_EQ(ca.finish(), 0);
    EXPECT_EQ(ca.finish(), 0) << "nothing runs any more";
}

TEST(BZlib, CutOrGarbledStreamsEndWithAFailureStatus) {
    TempDir t;
    std::string a = sample(10, 150000);
    std::string za = runTool(t, "bzip2 -c", a);
    int ends, last;

    BZlib cut;
    // bzip2 decodes a block once it is complete, and at the tool's default block size this sample
    // is a single block. The decoded part is therefore expected to be empty, and the prefix
    // comparison below holds for that too.
    std::string part = decompressAll(cut, za.substr(0, za.size() * 2 / 3), BZ_END, ends, last);
    EXPECT_EQ(last, BZ_CUT) << "the input ran out inside the stream";
    EXPECT_TRUE(part == a.substr(0, part.size()));

    std::string magic = za;
    magic[0] = 'C';
    BZlib bad;
    EXPECT_EQ(decompressAll(bad, magic, BZ_END, ends, last).size(), 0u);
    EXPECT_EQ(last, BZ_MAGIC_ERR);

    std::string flipped = za;
    // The changed bytes lie behind the file header, so the header is accepted and the failure
    // comes from inside the block.
    for (size_t i = 40; i < 60; i++)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    BZlib broken;
    decompressAll(broken, flipped, BZ_END, ends, last);
    EXPECT_EQ(last, BZ_DATA_ERR);
    // Valid input does not revive a failed stream: the status repeats and the read index stays at
    // 0, so nothing is consumed before init.
    Buffer in = bufferOf(za), out(ROOM);
    EXPECT_EQ(broken.decomp(in, out), BZ_DATA_ERR) << "a failure stays until the stream starts again";
    EXPECT_EQ(in.getIndex(), 0);
    EXPECT_EQ(broken.init(), 0);
    EXPECT_TRUE(decompressAll(broken, za, BZ_END, ends, last) == a);

    // Without room the first steps still take input; then nothing can move.
    BZlib full;
    Buffer data = bufferOf(za), noRoom;
    int status = 0;
    for (int step = 0; step < 10 && status == 0; step++)
        status = full.decomp(data, noRoom);
    // This is bzip2's BZ_OUTBUFF_FULL.
    EXPECT_EQ(status, -8);
}

TEST(BZlib, ModesRefuseTheOtherDirectionAndPrintTheirState) {
    BZlib decompressor, compressor(0);
    EXPECT_EQ(decompressor.comp(BZ_FINISH), -1);
    EXPECT_EQ(compressor.decomp(), -1);
    testing::internal::CaptureStdout();
    decompressor.print();
    compressor.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Decomp: OK 0 0 - 0 0\nComp: OK 0 0 - 0 0\n");
}
