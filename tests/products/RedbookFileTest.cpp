/*
 * Writes Redbook products, reads them back and checks which packets the reader accepts and what it
 * decodes from them. The bytes come from the redbookwriter functions, or are spelled out where a
 * wrong length or an exact bit pattern matters, and a Product puts them in a file and opens it.
 * Reading runs forward: readHeader where a test needs the header, then readPacket fills a
 * RedbookPacket, which the text, vector and plotParam decoders work on until the next read
 * replaces it. A decoder answers 1 for a packet it could decode and 0 for one of another kind.
 */
#include "products/RedbookFile.h"

#include "../core/TestSupport.h"
#include "RedbookWriter.h"
#include "core/Const.h"
#include "products/RedbookPacket.h"
#include "products/RedbookPlotParam.h"
#include "products/RedbookText.h"
#include "products/RedbookVector.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::RedbookFile;
using VYK::RedbookPacket;
namespace rw = redbookwriter;

namespace {

// The order of the members matters: path is initialised by dir.write, so dir must be declared
// before it. Destruction runs the other way, so file goes before the directory that holds its
// product.
struct Product {
    vyktest::TempDir dir;
    std::string path;
    RedbookFile file;
    explicit Product(std::string const& bytes) : path(dir.write("product.rb", bytes)) {
        file.open(path.c_str());
    }
};

TEST(RedbookFile, HeaderIsFoundAmongTheFirstTwentyPackets) {
    std::string filler;
    for (int i = 0; i < 19; ++i)
        filler += rw::plotParam(1);
    // 19 fillers and the header make 20 packets, the last position searched. The product named
    // late below has one more plotParam, which moves its header to position 21.
    Product twentieth(rw::transmission() + filler + rw::header(88, 6, 28, 12, 30) + rw::end());
    ASSERT_EQ(twentieth.file.readHeader(), 1);
    EXPECT_EQ(twentieth.file.getPi(), 88);
    VYK::Date d = twentieth.file.getDate();
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 28);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, 30);

    // Both streams are captured and joined, so the check holds whichever of them the message goes
    // to.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Product late(rw::transmission() + filler + rw::plotParam(1) + rw::header(88, 6, 28, 12, 30));
    EXPECT_EQ(late.file.readHeader(), 0);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Header not found, may not be a Redbook file"), std::string::npos);

    // Without the transmission's start the first line is still passed over.
    Product plain("PYMA89 KWBC 281200\n" + rw::header(7, 1, 2, 3, 4));
    ASSERT_EQ(plain.file.readHeader(), 1);
    EXPECT_EQ(plain.file.getPi(), 7);
}

TEST(RedbookFile, PacketLengthsAndTheEndOfTheProduct) {
    Product p(rw::transmission() + rw::header(1, 1, 1, 0, 0) + rw::plotParam(3) + rw::end() +
              rw::plotParam(4));
    ASSERT_EQ(p.file.readHeader(), 1);
    RedbookPacket pk;
    ASSERT_EQ(p.file.readPacket(pk), 1);
    EXPECT_EQ(pk.mode, 1);
    EXPECT_EQ(pk.submode, 4);
    // The length counts words and includes the two header words: six data bytes are 3 words, and 3
    // + 2 = 5.
    EXPECT_EQ(pk.length, 5);
    // The packet written after the end must stay unread.
    EXPECT_EQ(p.file.readPacket(pk), 0) << "the end-of-product packet";

    // The sizes are given because the bytes contain zeros, at which a plain literal would end. A
    // length below 2 cannot even cover the packet's own header. 0x0BB9 is 3001 words or 6002
    // bytes, and 6004 are supplied, so that packet is refused for its length and not for missing
    // data. The last one claims 8 words, 16 bytes, and has 5.
    struct {
        char const* name;
        std::string bytes;
    } bad[] = {{"1 word", std::string("\x00\x01\x04\x05", 4)},
               {"0 words", std::string("\x00\x00\x04\x05", 4)},
               {"3001 words", std::string("\x0B\xB9\x04\x05", 4) + std::string(6000, '\0')},
               {"cut short", std::string("\x00\x08\x04\x05\x00", 5)}};
    for (auto const& b : bad) {
        Product q(b.bytes);
        EXPECT_EQ(q.file.readPacket(pk), 0) << b.name;
    }
}

TEST(RedbookFile, LinkedVectorsLongAndShortSteps) {
    // The first four bytes are the start point, 0x0100 = 256 and 0x0050 = 80. In 0xC1 the top bit
    // marks a short step and the other seven give 0x41 = 65, less 128 is -63. Long steps are
    // 13-bit numbers: 0x1FF6 = 8182, less 8192 is -10.
    Product p(rw::packet(4, 5, {0x01, 0x00, 0x00, 0x50, 0xC1, 0x3F, 0x1F, 0xF6, 0x20, 0x05}));
    RedbookPacket pk;
    ASSERT_EQ(p.file.readPacket(pk), 1);
    VYK::RedbookVector v;
    ASSERT_EQ(p.file.vector(pk, v), 1);
    ASSERT_EQ(v.numFlags, 3);
    // The short step 0xC1 0x3F is (-63, 63) without a new line; the long step 0x1FF6 is -10,
    // 0x2005 is 5 with the new-line bit.
    EXPECT_EQ(v.points.x[0], 256);
    EXPECT_EQ(v.points.y[0], 80);
    // The start point opens a line although no bit in the packet says so.
    EXPECT_EQ(v.flags[0], 1);
    EXPECT_EQ(v.points.x[1], 256 - 63);
    EXPECT_EQ(v.points.y[1], 80 + 63);
    EXPECT_EQ(v.flags[1], 0);
    EXPECT_EQ(v.points.x[2], 256 - 63 - 10);
    EXPECT_EQ(v.points.y[2], 80 + 63 + 5);
    EXPECT_EQ(v.flags[2], 1);
    VYK::RedbookText t;
    EXPECT_EQ(p.file.text(pk, t), 0) << "a vector packet is no text";
}

TEST(RedbookFile, AbsoluteVectorsTakeThePointsThePacketHolds) {
    Product p(rw::absolute({{100, 200, 0}, {110, 1500, 1}, {2399, 1574, 0}}));
    RedbookPacket pk;
    ASSERT_EQ(p.file.readPacket(pk), 1);
    VYK::RedbookVector v;
    ASSERT_EQ(p.file.vector(pk, v), 1);
    // The packet carries no point count; it follows from the length. 10 words less 2 for the
    // header leave 16 bytes, less the 4 leading ones 12, at 4 bytes a point makes 3.
    ASSERT_EQ(v.numFlags, 3);
    EXPECT_EQ(v.points.x[1], 110);
    EXPECT_EQ(v.points.y[1], 1500) << "the new-line bit is no part of y";
    EXPECT_EQ(v.flags[1], 1);
    EXPECT_EQ(v.points.x[2], 2399);
    EXPECT_EQ(v.points.y[2], 1574);
}

TEST(RedbookFile, TextsAndPlotParameters) {
    Product p(rw::charString(300, 400, 1, "ABC") + rw::charString(10, 20, 2, "ABCD") +
              rw::plotData(50, 60, 0, {18, 1, 17, 'A'}) + rw::packet(5, 1, {0, 0, 0, 0, 0, 0}) +
              rw::plotParam(7) + rw::packet(1, 4, {0x05, 0x06}));
    RedbookPacket pk;
    VYK::RedbookText t;
    // Size codes 0, 1 and 2 come out as 8, 16 and 24. "ABCD" is the case with a pad byte: 7 bytes
    // ahead of the text and 4 characters make 11, padded to 12. The last literal is split so that
    // the A is not taken as part of the hex escape.
    struct {
        int x, y, size;
        std::string chars;
    } want[] = {{300, 400, 16, "ABC"},
                {10, 20, 24, "ABCD"},
                {50, 60, 8,
                 "\x12\x01\x11"
                 "A"}};
    for (auto const& w : want) {
        ASSERT_EQ(p.file.readPacket(pk), 1);
        ASSERT_EQ(p.file.text(pk, t), 1);
        EXPECT_EQ(t.x, w.x);
        EXPECT_EQ(t.y, w.y);
        EXPECT_EQ(pk.x, w.x);
        EXPECT_EQ(t.size, w.size);
        EXPECT_EQ(std::string(reinterpret_cast<char const*>(t.chars), t.count), w.chars) << "no pad byte";
    }
    // A character string has 7 bytes ahead of its text; this packet has 6 data bytes, which leaves
    // a count of -1.
    ASSERT_EQ(p.file.readPacket(pk), 1);
    EXPECT_EQ(p.file.text(pk, t), 0) << "a count below 0 is refused";
    VYK::RedbookPlotParam param;
    ASSERT_EQ(p.file.readPacket(pk), 1);
    ASSERT_EQ(p.file.plotParam(pk, param), 1);
    EXPECT_EQ(param.zoomFlag, 1);
    EXPECT_EQ(param.zoom1, 1);
    EXPECT_EQ(param.color1, 7);
    EXPECT_EQ(param.line1, 1);
    EXPECT_EQ(param.fill1, VYK::Const::MISS);
    // param is reused on purpose: this packet ends after its two zoom bytes, so the color 7 from
    // the packet before must be replaced by MISS, not kept.
    ASSERT_EQ(p.file.readPacket(pk), 1);
    ASSERT_EQ(p.file.plotParam(pk, param), 1);
    EXPECT_EQ(param.zoom2, 6);
    EXPECT_EQ(param.color1, VYK::Const::MISS) << "a field past the packet";
    EXPECT_EQ(p.file.text(pk, t), 0);
}

// A product cut at every length and with each byte changed: the header, the packets and their
// decoding end without a crash or a read past the packet.
TEST(RedbookFile, DamagedProductsEnd) {
    std::string bytes = rw::transmission() + rw::header(88, 6, 28, 12, 30) + rw::plotParam(2) +
                        rw::linked(100, 100, {{5, 5}, {-300, 200}}) + rw::absolute({{1, 2, 0}, {3, 4, 1}}) +
                        rw::charString(1, 2, 0, "TEXT") + rw::plotData(3, 4, 1, {18, 1, 29}) + rw::end();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // n serves twice: as the length of the cut product, starting with an empty file, and as the
    // index of the changed byte. XOR with a value other than zero makes sure that the byte really
    // differs.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string changed = bytes;
        changed[n] = static_cast<char>(changed[n] ^ 0x5A);
        for (std::string const& b : {bytes.substr(0, n), changed}) {
            Product p(b);
            p.file.readHeader();
            RedbookPacket pk;
            VYK::RedbookText t;
            VYK::RedbookVector v;
            VYK::RedbookPlotParam pp;
            // The guard bounds the loop should a damaged product keep yielding packets. All three
            // decoders get every packet, so each also meets kinds that are not its own.
            for (int guard = 0; guard < 100 && p.file.readPacket(pk); ++guard) {
                p.file.text(pk, t);
                p.file.vector(pk, v);
                p.file.plotParam(pk, pp);
                EXPECT_LE(t.count, VYK::RedbookText::MAX_CHARS);
            }
        }
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

} // namespace
