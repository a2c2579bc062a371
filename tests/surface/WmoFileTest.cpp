/*
 * Checks how WmoFile cuts a byte stream into WmoData records, from a file and from a TCP
 * connection. readText writes a stream to a temporary file, opens it and lets readAll gather the
 * records as Rec copies, which the tests compare by kind, line, length, terminator and bytes.
 * Further tests cover lines longer than a record, random bytes, raw block reads mixed with record
 * reads, and the printed form. In the socket tests a second thread plays the peer, so the order of
 * listening, connecting, closing and joining matters there.
 */
#include "../core/TestSupport.h"
#include "WmoStreamText.h"

#include "core/Vyk.h"
#include "surface/WmoData.h"
#include "surface/WmoFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

namespace {

using vyktest::NL;
using vyktest::SOH;
auto const product = vyktest::wmoProduct;

// A copy of one record. readAll reads into a single WmoData again and again, so the bytes have to
// be taken out before the next read.
struct Rec {
    int kind, line, length, terminator;
    std::string bytes;
};

std::vector<Rec> readAll(WmoFile& f, int limit = 1000) {
    std::vector<Rec> out;
    std::unique_ptr<WmoData> r(new WmoData);
    // The limit is tested before the read. On a connection that stays open one read too many could
    // wait for data that does not come.
    while (limit-- > 0 && f.read(*r)) {
        EXPECT_LE(r->length, WmoData::DATA_SIZE);
        out.push_back({r->kind, r->line, r->length, r->terminator,
                       std::string(reinterpret_cast<char*>(r->data), static_cast<size_t>(r->length))});
    }
    return out;
}

std::vector<Rec> readText(std::string const& text) {
    TempDir dir;
    std::string path = dir.write("stream.wmo", text);
    WmoFile f;
    EXPECT_EQ(f.open(path.c_str()), 1);
    return readAll(f);
}

} // namespace

// Line numbers start again at 0 with each start record, and the kind follows from them: 1 is the
// sequence number, 2 the heading, 3 the identifier. Text before the first start record has line
// -1.
TEST(WmoFileTest, RecordsAreClassifiedByTheirPlaceInTheProduct) {
    // Two products in one buffer: the first ETX is not the buffer's last byte, so it opens the
    // next start record; the last one is, and stands alone.
    std::string text = "junk before" + NL + product(1, "SAUS70 KWBC 011200", "METAR", "KORD 011156Z") +
                       product(2, "SXUS20 KWBC 011200", "RR1", "line");
    std::vector<Rec> recs = readText(text);
    struct Want {
        int kind, line;
        std::string bytes;
    };
    std::vector<Want> const want = {
        {WmoData::DATA, -1, "junk before" + NL},
        {WmoData::START, 0, SOH},
        {WmoData::SEQUENCE, 1, "001" + NL},
        {WmoData::HEADING, 2, "SAUS70 KWBC 011200" + NL},
        {WmoData::IDENT, 3, "METAR" + NL},
        {WmoData::DATA, 4, "KORD 011156Z" + NL},
        {WmoData::START, 0, "\x03" + SOH},
        {WmoData::SEQUENCE, 1, "002" + NL},
        {WmoData::HEADING, 2, "SXUS20 KWBC 011200" + NL},
        {WmoData::IDENT, 3, "RR1" + NL},
        {WmoData::DATA, 4, "line" + NL},
        {WmoData::END, 5, "\x03"},
    };
    // Stops here when the counts differ, because the loop indexes both lists.
    ASSERT_EQ(recs.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(recs[i].kind, want[i].kind) << i;
        EXPECT_EQ(recs[i].line, want[i].line) << i;
        EXPECT_EQ(recs[i].bytes, want[i].bytes) << i;
        EXPECT_EQ(recs[i].terminator, want[i].kind == WmoData::END ? WmoData::ETX : WmoData::NEWLINE) << i;
    }
}

// NL is three bytes, CR CR LF, and a record holds at most 10000. So 25000 characters make 25003
// bytes: 10000, 10000 and 5003. Only the last piece carries the newline terminator; the others say
// NONE, which tells a reader that the line goes on.
TEST(WmoFileTest, LongLinesComeInPiecesAndASplitNewlineStillEndsThem) {
    struct Case {
        int lineBytes;
        std::vector<int> lengths; // of the records the line gives
    };
    std::vector<Case> const cases = {
        {25000, {10000, 10000, 5003}},
        {9999, {10000, 2}}, // CR in the first piece, CR LF after the cut
        {9998, {10000, 1}}, // CR CR in the first piece, LF alone after the cut
        {9997, {10000}},    // the terminator fits
    };
    for (Case const& c : cases) {
        std::vector<Rec> recs =
            readText(std::string(static_cast<size_t>(c.lineBytes), 'x') + NL + "next" + NL);
        // One more than the pieces, for the "next" line. It shows that reading is back in step
        // after the cut.
        ASSERT_EQ(recs.size(), c.lengths.size() + 1) << c.lineBytes;
        for (size_t i = 0; i < c.lengths.size(); i++) {
            EXPECT_EQ(recs[i].length, c.lengths[i]) << c.lineBytes << " piece " << i;
            bool last = i + 1 == c.lengths.size();
            EXPECT_EQ(recs[i].terminator, last ? WmoData::NEWLINE : WmoData::NONE) << c.lineBytes << " " << i;
        }
        EXPECT_EQ(recs.back().bytes, "next" + NL) << c.lineBytes;
    }
}

// A stream cut inside a line still hands on what it read: a product's last record.
TEST(WmoFileTest, BytesAfterTheLastNewlineOfAFileAreTheLastRecord) {
    std::vector<Rec> recs = readText("one" + NL + "two without end");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].bytes, "one" + NL);
    EXPECT_EQ(recs[1].bytes, "two without end");
    EXPECT_EQ(recs[1].terminator, WmoData::NONE);
}

TEST(WmoFileTest, GarbledStreamsNeverOverrunARecord) {
    std::mt19937 rng(36);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
    for (int round = 0; round < 20; round++) {
        std::string text;
        for (int i = 0; i < 30000; i++) {
            // Three draws in ten give a start mark, a newline or an ETX, so that the stream
            // changes state often; the rest are arbitrary bytes, zero included.
            int k = pick(rng);
            text += k == 0   ? SOH
                    : k == 1 ? NL
                    : k == 2 ? std::string("\x03")
                             : std::string(1, char(byte(rng)));
        }
        std::vector<Rec> recs = readText(text);
        size_t total = 0;
        for (Rec const& r : recs) {
            EXPECT_GE(r.kind, WmoData::START);
            EXPECT_LE(r.kind, WmoData::END);
            total += r.bytes.size();
        }
        // Records may leave bytes out but must not hand any on twice.
        EXPECT_LE(total, text.size());
    }
}

TEST(WmoFileTest, OpenAndCloseReportTheirState) {
    WmoFile f;
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(f.open("/nonexistent/stream"), 0);
    // A read after a failed open returns 0 and sets the length to 0, so a caller that looks at the
    // record finds it empty.
    WmoData r;
    EXPECT_EQ(f.read(r), 0);
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(f.open(""), 0);
}

namespace {

// The local address a TCP port listens on, from the kernel's socket table ("" when none).
std::string listenAddress(int port) {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    // A colon, four hex digits and the terminator take six bytes; port 8080 gives ":1F90".
    char want[8];
    std::snprintf(want, sizeof want, ":%04X", port);
    while (std::getline(in, line)) {
        char local[64] = "", remote[64] = "", state[8] = "";
        int slot;
        // The heading line of the table has no slot number, so it fails the scan and is skipped.
        if (std::sscanf(line.c_str(), "%d: %63s %63s %7s", &slot, local, remote, state) != 4)
            continue;
        std::string l(local);
        // State 0A marks a listening socket in this table. Without that test a connected socket on
        // the same port could match.
        if (std::string(state) == "0A" && l.size() > 5 && l.substr(l.size() - 5) == want)
            return l.substr(0, l.size() - 5);
    }
    return "";
}

} // namespace

TEST(WmoFileTest, FeedListenerBindsToLoopbackAndNamesItsPeer) {
    Vyk::resrc.clear();
    int port = vyktest::freeTcpPort();
    std::string listening;
    std::string text = product(7, "SAUS70 KWBC 011200", "METAR", "KORD");
    // The listen address is read while the connection stands, so the listener is known to be up.
    std::thread sender(
        [&] { vyktest::sendToLoopback(port, text, [&] { listening = listenAddress(port); }); });
    WmoFile f;
    testing::internal::CaptureStdout();
    ASSERT_EQ(f.open(("sock:" + std::to_string(port)).c_str()), 1);
    std::string said = testing::internal::GetCapturedStdout();
    // The sender's callback writes listening, so the join must come before the string is read.
    sender.join();
    EXPECT_EQ(listening, "0100007F") << "127.0.0.1 in the kernel's byte order";
    EXPECT_STREQ(f.getPeer(), "127.0.0.1");
    EXPECT_NE(said.find("feed connection from 127.0.0.1"), std::string::npos) << said;
    // One product gives six records: start, sequence, heading, identifier, one data line and end.
    std::vector<Rec> recs = readAll(f, 6);
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(recs[2].bytes, "SAUS70 KWBC 011200" + NL);
    EXPECT_EQ(recs[5].kind, WmoData::END);
    EXPECT_EQ(f.close(), 1);
}

TEST(WmoFileTest, FeedClientReadsUntilThePeerCloses) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0, so the kernel picks a free one; getsockname then stores it in the address
    // for the client to use.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Listening starts before the thread does. A client that connects early waits in the queue
    // until accept is called.
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    std::string text =
        product(1, "SAUS70 KWBC 011200", "METAR", "KORD") + product(2, "SAUS70 KWBC 011200", "METAR", "KMDW");
    std::thread server([&] {
        int c = accept(listener, nullptr, nullptr);
        send(c, text.data(), text.size(), MSG_NOSIGNAL);
        // Closing ends the stream, and that ends readAll, which has no small limit here.
        close(c);
    });
    WmoFile f;
    ASSERT_EQ(f.open(("sock:127.0.0.1:" + std::to_string(ntohs(a.sin_port))).c_str()), 1);
    std::vector<Rec> recs = readAll(f);
    server.join();
    close(listener);
    ASSERT_EQ(recs.size(), 11u); // the ETX between the products opens the second start record
    EXPECT_EQ(recs[9].bytes, "KMDW" + NL);
    EXPECT_EQ(recs[10].kind, WmoData::END);
    EXPECT_EQ(f.getNumProducts(), 2);
}

// Traces the bytes: the start record, six raw bytes "GRIB" CR CR, a lone LF as a record of length
// 1, then "next" and its newline, 7 bytes. The byte count must include the raw block as well as
// the records.
TEST(WmoFileTest, BinaryBlockReadsKeepTheCutNewlineWindow) {
    // A binary block taken past the record reader that ends in CR CR: the LF after it still
    // ends a record, as after a cut.
    TempDir dir;
    std::string path = dir.write("block.wmo", SOH + std::string("GRIB\r\r") + "\nnext" + NL);
    WmoFile f;
    ASSERT_EQ(f.open(path.c_str()), 1);
    WmoData r;
    ASSERT_EQ(f.read(r), 1);
    EXPECT_EQ(r.kind, WmoData::START);
    unsigned char block[6];
    EXPECT_EQ(f.read(block, 6), 6);
    ASSERT_EQ(f.read(r), 1);
    EXPECT_EQ(r.length, 1);
    EXPECT_EQ(r.terminator, WmoData::NEWLINE);
    ASSERT_EQ(f.read(r), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r.data), r.length), "next" + NL);
    EXPECT_EQ(f.getNumBytes(), static_cast<long long>(SOH.size() + 6 + 1 + 7));
    EXPECT_EQ(f.read(block, 6), 0) << "the end of the file";
}

// Kind 9 has no tag of its own and prints as "--". A record without a terminator prints nothing
// after the dash.
TEST(WmoFileTest, RecordsPrintTheirKindLineAndLength) {
    struct Case {
        int kind, terminator;
        std::string want;
    } const cases[] = {
        {WmoData::START, WmoData::NEWLINE, "ST:[    0]    4-NL\n"},
        {WmoData::END, WmoData::ETX, "EN:[    0]    4-ETX\n"},
        {WmoData::DATA, WmoData::NONE, "DA:[    0]    4-\n"},
        {9, WmoData::NONE, "--:[    0]    4-\n"},
    };
    for (Case const& c : cases) {
        WmoData r;
        std::memcpy(r.data, "a\x01\r\n", 4);
        r.length = 4;
        r.line = 0;
        r.kind = c.kind;
        r.terminator = c.terminator;
        testing::internal::CaptureStdout();
        r.print();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.want);
    }
    WmoData r;
    std::memcpy(r.data, "a\x01\r\n", 4);
    r.length = 4;
    r.kind = WmoData::HEADING;
    testing::internal::CaptureStdout();
    // Prints three of the four bytes: the letter as it is, 01 and CR as bracketed hex, and not the
    // LF. The line was never set, hence the -1.
    r.printData(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WM:[   -1]    4\na[01][0D]\n");
}
