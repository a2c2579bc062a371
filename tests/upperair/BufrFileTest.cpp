/*
 * Tests BufrFile from finding a message to reading its values. A file is opened, readHeader finds
 * a message, readPDB and readDS prepare it, readData hands out items until it returns 0, and
 * nextDataset moves to the next subset. Some tests compare real files with reference listings;
 * others build small messages and read them with the table that the BufrTable fixture writes. The
 * database path and the resources are static state of Vyk, so tests that set the path reset it at
 * their end. The rest covers damaged, random and compressed input.
 */
#include "../core/TestSupport.h"
#include "BufrBuild.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "upperair/BufrData.h"
#include "upperair/BufrFile.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

using namespace VYK;
using vyktest::Bits;
using vyktest::bufrMessage;
using vyktest::TempDir;

namespace {

std::string const SAMPLES = VYK_TEST_DATA_DIR "/upperair/";

// An element as the reference lists it: "FXXYYY|value", then "assoc|value" for its associated
// field (0-31-021 itself is left out on both sides).
std::vector<std::vector<std::string>> decodeAll(BufrFile& f) {
    std::vector<std::vector<std::string>> subsets;
    BufrData item;
    // readDS has already made the first subset current, so nextDataset is asked only after a pass.
    // The result therefore has at least one list, even when no element was read.
    do {
        std::vector<std::string> lines;
        while (f.readData(item)) {
            // readData also hands out items that are not elements, such as sequences, which carry
            // no value to compare.
            if (item.kind != BufrCode::ELEMENT || (item.x == 31 && item.y == 21))
                continue;
            char code[8];
            // Both parts are padded to three digits, so X 12 and Y 1 become "012001" as in the
            // reference.
            std::snprintf(code, sizeof code, "%03d%03d", item.x, item.y);
            // Which member holds the value depends on the type: text for characters, value for
            // numbers, ivalue for the rest. "MISS" is written for numbers and integers; other
            // types print ivalue as it is, even when it equals Const::MISS.
            std::ostringstream v;
            if (item.dataType == BufrCode::CHARACTER)
                v << item.text;
            else if (item.dataType == BufrCode::NUMBER)
                v << (item.value == Const::MISS ? std::string("MISS") : std::to_string(item.value));
            else if (item.dataType == BufrCode::INTEGER && item.ivalue == Const::MISS)
                v << "MISS";
            else
                v << item.ivalue;
            lines.push_back(std::string(code) + "|" + v.str());
            if (item.associated != Const::MISS)
                lines.push_back("assoc|" + std::to_string(item.associated));
        }
        subsets.push_back(lines);
    } while (f.nextDataset());
    return subsets;
}

std::vector<std::vector<std::string>> readReference(std::string const& path) {
    // Each "--" closes a subset and opens the next, which leaves an empty one at the end for
    // pop_back to remove. The file must therefore end with "--", or its last subset is lost. A
    // file that cannot be read gives no subsets and fails the later comparison of counts.
    std::vector<std::vector<std::string>> subsets(1);
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line == "--")
            subsets.emplace_back();
        else
            subsets.back().push_back(line);
    }
    subsets.pop_back();
    return subsets;
}

// Values agree when both are numbers within a float's precision, or as texts.
bool same(std::string const& a, std::string const& b) {
    // Equal texts are settled here, "MISS" among them, before anything is read as a number.
    if (a == b)
        return true;
    char* ea;
    char* eb;
    double x = std::strtod(a.c_str(), &ea), y = std::strtod(b.c_str(), &eb);
    // Both texts must be numbers to their last character. The size checks are needed because
    // strtod stops at the end of an empty text too, which would make it equal to "0". The
    // tolerance is relative to b but never below 1e-5: for 50000 it is 0.5.
    return !*ea && !*eb && a.size() && b.size() && std::fabs(x - y) <= 1e-5 * std::max(1.0, std::fabs(y));
}

// Gives each test a small table of its own in a temporary directory. The resources are cleared
// before and after a test, so that entries read from one table are not used with another.
class BufrTable : public testing::Test {
protected:
    void SetUp() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(db.path().c_str());
        // An element line holds master version, code, name, unit, type, width in bits, scale and
        // reference value. For TEMP, raw 600 becomes (600 - 100) * 0.1 = 50. Version 0 serves
        // where no line has the message's own version. A code starting with 9 gives the meaning of
        // one value: 920003005 is value 5 of element 020003. BROKEN has no scale and reference,
        // and MissingTableEntriesFailTheDescription expects it to count as not found.
        db.write("bufr.lup", "# test table\n"
                             "0 1001 BLOCK Numeric 1 7 0 0\n"
                             "0 1002 STATION Numeric 1 10 0 0\n"
                             "0 1015 NAME CCITT_IA5 0 32 0 0\n"
                             "7 12001 TEMP_V7 K 2 12 1 -100\n"
                             "0 12001 TEMP K 2 10 1 -100\n"
                             "0 12002 BROKEN K 2 10\n"
                             "0 20003 WEATHER CODE_TABLE 3 4 0 0\n"
                             "0 20004 BITS CODE_TABLE 3 4 1 0\n"
                             "0 25034 QC FLAG_TABLE 4 4 0 0\n"
                             "0 31001 FACTOR Numeric 1 8 0 0\n"
                             "0 31021 SIGNIFICANCE CODE_TABLE 3 6 0 0\n"
                             "0 301001 BLOCK_STATION 001001 001002\n"
                             "0 301002 NESTED 301001 012001\n"
                             "0 301003 WITH_OPERATORS 201130 012001 201000 202129 012001 202000\n"
                             "0 920003005 MIST\n"
                             "0 925034004 QC_FOUR\n"
                             "0 925034001 QC_ONE\n");
    }
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(nullptr);
    }

    // Opens a message written to a file and reads it up to its data.
    int open(BufrFile& f, std::string const& bytes, std::string const& name = "m.bufr") {
        // The steps must run in this order, as each continues where the one before stopped. The
        // result is 0 at the first step that fails, without telling which one it was.
        std::string path = dir.write(name, bytes);
        if (!f.open(path.c_str()) || !f.readHeader() || !f.readPDB())
            return 0;
        return f.readDS();
    }
    std::vector<BufrData> items(BufrFile& f) {
        std::vector<BufrData> out;
        BufrData d;
        // Reads the current subset only, with sequences and operators among the items. The limit
        // ends the loop if readData should never return 0.
        while (out.size() < 10000 && f.readData(d))
            out.push_back(d);
        return out;
    }

    TempDir db, dir;
};

} // namespace

// Decodes a real message and compares every element with the reference decoding.
void compareWithReference(std::string const& bufr, std::string const& ref) {
    BufrFile f;
    // A failed ASSERT leaves this function but not its caller, which goes on with the next file
    // and still resets the database path.
    ASSERT_EQ(f.open(bufr.c_str()), 1) << bufr;
    ASSERT_EQ(f.readHeader(), 1) << bufr;
    ASSERT_EQ(f.readPDB(), 1) << bufr;
    ASSERT_EQ(f.readDS(), 1) << bufr;
    auto got = decodeAll(f);
    auto want = readReference(ref);
    ASSERT_EQ(got.size(), want.size()) << bufr;
    for (size_t s = 0; s < want.size(); s++) {
        ASSERT_EQ(got[s].size(), want[s].size()) << bufr << " subset " << s;
        // At most five differences are reported per subset, since one slip in the bit position can
        // spoil everything behind it.
        int shown = 0;
        for (size_t i = 0; i < want[s].size() && shown < 5; i++) {
            // The part up to the bar must match exactly; only the value behind it may differ by
            // rounding. An element of the wrong code thus fails even when its value agrees.
            size_t bar = want[s][i].find('|');
            bool ok = got[s][i].compare(0, bar + 1, want[s][i], 0, bar + 1) == 0 &&
                      same(got[s][i].substr(bar + 1), want[s][i].substr(bar + 1));
            EXPECT_TRUE(ok) << bufr << " subset " << s << " item " << i << ": " << got[s][i] << " want "
                            << want[s][i];
            shown += ok ? 0 : 1;
        }
    }
    // Also shows that bytes left after the message are not taken for another one.
    EXPECT_EQ(f.readHeader(), 0) << bufr << ": one message";
}

TEST(BufrFileTest, RealMessagesDecodeAsTheReferenceShowsThem) {
    Vyk::setDatabasePath(VYK_DATA_DIR);
    for (char const* name :
         {"bufr3_windprofiler_eu_ecmf_08059_201412312159", "bufr3_windprofiler_us_ecmf_74533_201210310000",
          "bufr4_temp_hires_iusk73_ammc_94461_201602182300",
          "bufr4_climat_iscd01_opkc_noaaport_framed_202403", "prof_increments", "ops_ed4"})
        compareWithReference(SAMPLES + name + ".bufr", SAMPLES + name + ".ref");
    Vyk::setDatabasePath(nullptr);
}

// PILOT and TEMP samples under a licence that keeps them out of the tree, read where they lie.
TEST(BufrFileTest, SharedSamplesDecodeAsTheReferenceShowsThem) {
    // Without the directory the test is reported as skipped, not failed. The messages come from
    // there, the reference listings from the test data.
    std::string dir = VYK_BUFR_SAMPLES_DIR;
    if (dir.empty() || !vyktest::pathExists(dir))
        GTEST_SKIP() << "no shared BUFR sample directory";
    Vyk::setDatabasePath(VYK_DATA_DIR);
    for (char const* name : {"bufr3_pilot_ecmf_15614_201305271200", "bufr3_temp_ecmf_06181_200411301200",
                             "bufr3_temp_6subsets_uncompressed_centre91_200912030000"})
        compareWithReference(dir + "/" + name + ".bufr", SAMPLES + name + ".ref");
    Vyk::setDatabasePath(nullptr);
}

TEST(BufrFileTest, CompressedMessagesAreRefused) {
    Vyk::setDatabasePath(VYK_DATA_DIR);
    struct Case {
        char const* name;
        int messages;
    } const cases[] = {
        {"bufr3_sat_compressed_ecmf_op207003_2subsets_201211020000", 1},
        {"bufr4_synop_compressed_ismd01_okpr_4msgs_7subsets_20071121", 4},
    };
    for (Case const& c : cases) {
        BufrFile f;
        ASSERT_EQ(f.open((SAMPLES + c.name + ".bufr").c_str()), 1);
        int found = 0;
        // Captures the warnings of all messages in the file, to be searched once after the loop.
        testing::internal::CaptureStderr();
        // The loop goes on after each refusal: readHeader has to find the next message although
        // the data of the last one was never read. The limit of 10 keeps a search that finds the
        // same message again from running forever.
        while (found < 10 && f.readHeader()) {
            found++;
            EXPECT_EQ(f.readPDB(), 0) << c.name;
            EXPECT_TRUE(f.isCompressed());
            BufrData d;
            // Reading on in spite of the refusal must yield nothing.
            EXPECT_EQ(f.readData(d), 0);
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(found, c.messages) << c.name;
        EXPECT_NE(said.find("compressed data section not decoded"), std::string::npos) << said;
    }
    Vyk::setDatabasePath(nullptr);
}

TEST_F(BufrTable, FileKindsAndTheSearchForTheMessage) {
    std::string msg = bufrMessage(3, {1001}, Bits().put(12, 7));
    struct Case {
        std::string prefix;
        int kind;
    } const cases[] = {
        {"", BufrFile::BARE},
        {"** SAUS70 KWBC 011200 ***\n", BufrFile::STARS},
        {"\x01\r\r\n123\r\r\nIUSK73 AMMC 011200\r\r\n", BufrFile::STREAM},
        {"****0123456789****\nline\n", BufrFile::FOUR_STARS},
    };
    // The bytes before the message decide the kind of file, but not what is decoded: each framing
    // must lead to the single element with the value 12.
    for (Case const& c : cases) {
        std::string path = dir.write("k.bufr", c.prefix + msg);
        EXPECT_EQ(BufrFile::checkType(path.c_str()), c.kind) << c.prefix;
        BufrFile f;
        ASSERT_EQ(open(f, c.prefix + msg, "k.bufr"), 1) << c.prefix;
        auto got = items(f);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].ivalue, 12);
    }
    EXPECT_EQ(BufrFile::checkType("/nonexistent"), BufrFile::NONE);
    // "BUFR" five bytes into the first twenty: the bytes before it are dropped.
    BufrFile f;
    // searchBUFR is called here in place of readHeader; it also has to leave the file where
    // readPDB can continue.
    ASSERT_EQ(f.open(dir.write("o.bufr", "12345" + msg).c_str()), 1);
    ASSERT_EQ(f.searchBUFR(), 1);
    EXPECT_EQ(f.getEdition(), 3);
    EXPECT_EQ(f.readPDB(), 1);
    BufrFile g;
    ASSERT_EQ(g.open(dir.write("none.bufr", std::string(30, 'x')).c_str()), 1);
    EXPECT_EQ(g.searchBUFR(), 0);
}

// A length off by one or bytes before the first message lose no later message: the counts
// are what bufr_ls of ecCodes gives for the same files.
TEST(BufrFileTest, NoMessageLostAfterDamageOrLeadingBytes) {
    std::string four =
        vyktest::readAll(SAMPLES + "bufr4_synop_compressed_ismd01_okpr_4msgs_7subsets_20071121.bufr");
    size_t at = four.find("BUFR");
    ASSERT_NE(at, std::string::npos);
    // The length is three bytes, most significant first. The casts matter where char is signed: a
    // byte above 0x7f would turn negative and spoil the sum of the parts.
    int first = (static_cast<unsigned char>(four[at + 4]) << 16) |
                (static_cast<unsigned char>(four[at + 5]) << 8) | static_cast<unsigned char>(four[at + 6]);
    // Works on a copy, so each case starts from the undamaged file and changes only the first
    // message's length.
    auto firstLength = [&](int n) {
        std::string s = four;
        s[at + 4] = static_cast<char>(n >> 16);
        s[at + 5] = static_cast<char>(n >> 8);
        s[at + 6] = static_cast<char>(n);
        return s;
    };
    // Drops whatever stands before the first "BUFR"; the later messages keep their surroundings.
    std::string bare = four.substr(at);
    // A wrong length costs the message that carries it and no other, so three of four remain.
    // Bytes in front of the first message cost none.
    struct Case {
        char const* name;
        std::string bytes;
        int messages;
    } cases[] = {
        {"as sent", four, 4},
        {"first length one more", firstLength(first + 1), 3},
        {"first length one less", firstLength(first - 1), 3},
        {"100 bytes of padding", std::string(100, ' ') + bare, 4},
        {"a leading NUL", std::string(1, '\0') + bare, 4},
        {"a leading text line", "not a heading\n" + bare, 4},
        {"padding before the first heading", std::string(100, '\0') + four, 4},
    };
    TempDir dir;
    testing::internal::CaptureStderr();
    for (Case const& c : cases) {
        BufrFile f;
        ASSERT_EQ(f.open(dir.write("four.bufr", c.bytes).c_str()), 1);
        int found = 0;
        // Counts headers without reading any section, so readHeader must get past a message by
        // itself.
        while (found < 10 && f.readHeader())
            found++;
        EXPECT_EQ(found, c.messages) << c.name;
    }
    testing::internal::GetCapturedStderr();
}

// Noise holds no message: none is reported found whole.
TEST_F(BufrTable, NoiseIsNeverAMessage) {
    std::mt19937 rng(41);
    int found = 0, decoded = 0;
    testing::internal::CaptureStderr();
    for (int round = 0; round < 300; round++) {
        // Sizes run from 40 to 3039 bytes.
        std::string b(40 + rng() % 3000, '\0');
        for (char& c : b)
            c = static_cast<char>(rng());
        // A third of the rounds stays pure noise, a third starts with "BUFR" and a third with the
        // opening of a bulletin. The marked ones get past the first comparison, so that the checks
        // behind it meet random lengths and editions.
        if (round % 3 == 1)
            b.replace(0, 4, "BUFR");
        else if (round % 3 == 2)
            b.replace(0, 4, "\x01\r\r\n");
        BufrFile f;
        ASSERT_EQ(f.open(dir.write("noise.bufr", b).c_str()), 1);
        for (int n = 0; n < 100 && f.readHeader(); n++) {
            found++;
            decoded += f.readPDB() && f.readDS();
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, 0);
    EXPECT_EQ(decoded, 0);
    // An endless input ends the search at a bound, with a warning.
    BufrFile zero;
    // This device supplies zero bytes without end, so the search cannot rely on reaching the end
    // of the file.
    ASSERT_EQ(zero.open("/dev/zero"), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zero.readHeader(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("search stopped"), std::string::npos) << said;
}

// "BUFR" before an edition other than 2, 3 or 4 is no message: it is not counted, and a
// message after it is found.
TEST_F(BufrTable, OnlyEditionsTwoToFourAreMessages) {
    std::string msg = bufrMessage(3, {1001}, Bits().put(12, 7));
    for (int edition : {0, 1, 5, 255}) {
        // The size is given because the text contains zero bytes and would otherwise end at the
        // first. The length field 0x40 is true to the whole: 7 bytes, the edition and 56 fillers
        // make 64.
        std::string bogus =
            std::string("BUFR\0\0\x40", 7) + static_cast<char>(edition) + std::string(56, 'x');
        BufrFile f;
        ASSERT_EQ(f.open(dir.write("e.bufr", bogus).c_str()), 1);
        EXPECT_EQ(f.readHeader(), 0) << edition;
        BufrFile g;
        // With a real message directly behind it, the search must pass over the bogus start and
        // count one message, of edition 3.
        ASSERT_EQ(g.open(dir.write("e.bufr", bogus + msg).c_str()), 1);
        int found = 0;
        while (found < 5 && g.readHeader()) {
            found++;
            EXPECT_EQ(g.getEdition(), 3) << edition;
        }
        EXPECT_EQ(found, 1) << edition;
    }
}

TEST_F(BufrTable, SequencesExpandPassByPassWithTheirLevelsAndSpans) {
    BufrFile f;
    // 301002 expands to 301001 and 012001, and 301001 in turn to 001001 and 001002. The sequences
    // stay in the list in front of what they inserted but take no bits from the data, so four
    // values are enough for six codes.
    ASSERT_EQ(open(f, bufrMessage(4, {301002, 1001}, Bits().put(1, 7).put(2, 10).put(600, 10).put(3, 7))), 1);
    struct Want {
        int kind, x, y, level;
    } const want[] = {{3, 1, 2, 1}, {3, 1, 1, 2}, {0, 1, 1, 3}, {0, 1, 2, 3}, {0, 12, 1, 2}, {0, 1, 1, 1}};
    // Must hold before the loop, which asks for six codes by index.
    ASSERT_EQ(f.getNumCodes(), 6);
    for (int i = 0; i < 6; i++) {
        BufrCode const& c = f.getCode(i);
        EXPECT_EQ(c.kind, want[i].kind) << i;
        EXPECT_EQ(c.x, want[i].x) << i;
        EXPECT_EQ(c.y, want[i].y) << i;
        EXPECT_EQ(c.level, want[i].level) << i;
    }
    // Counts the entries at every depth below: 301002 covers 301001, its two elements and 012001,
    // which makes 4.
    EXPECT_EQ(f.getCode(0).width, 4) << "a sequence spans what it inserted";
    EXPECT_EQ(f.getCode(1).width, 2);
    EXPECT_STREQ(f.getCode(0).name, "NESTED");
    std::vector<int> values;
    for (BufrData const& d : items(f))
        if (d.kind == BufrCode::ELEMENT)
            values.push_back(d.dataType == BufrCode::NUMBER ? static_cast<int>(std::lround(d.value))
                                                            : d.ivalue);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 50, 3}));
}

TEST_F(BufrTable, DelayedReplicationRepeatsOrSkips) {
    // 102000 repeats the next two descriptors as often as the 8-bit factor 031001 says. With 0
    // they take no data at all, and 012001 behind them must still be read from the right bit,
    // which its value of 50 proves.
    for (int n : {0, 1, 3}) {
        Bits b;
        b.put(static_cast<uint64_t>(n), 8);
        for (int i = 0; i < n; i++)
            b.put(static_cast<uint64_t>(10 + i), 7).put(static_cast<uint64_t>(100 + i), 10);
        b.put(600, 10);
        BufrFile f;
        ASSERT_EQ(open(f, bufrMessage(3, {102000, 31001, 1001, 1002, 12001}, b)), 1);
        std::vector<std::string> got;
        for (BufrData const& d : items(f))
            if (d.kind == BufrCode::ELEMENT)
                got.push_back(
                    std::to_string(d.x * 1000 + d.y) + "=" +
                    std::to_string(d.dataType == BufrCode::NUMBER ? std::lround(d.value) : d.ivalue));
        std::vector<std::string> want = {"31001=" + std::to_string(n)};
        // Each repetition has its own values, 10 and 100 for the first, 11 and 101 for the second,
        // so a repetition read twice or out of order shows up.
        for (int i = 0; i < n; i++) {
            want.push_back("1001=" + std::to_string(10 + i));
            want.push_back("1002=" + std::to_string(100 + i));
        }
        want.push_back("12001=50");
        EXPECT_EQ(got, want) << n;
        // The message has one subset, so there is no next one.
        EXPECT_EQ(f.nextDataset(), 0);
    }
}

TEST_F(BufrTable, ElementValuesMissingValuesCodesAndFlags) {
    BufrFile f;
    Bits b;
    // The puts follow the descriptors one by one. 1023 and 127 fill their 10 and 7 bits with ones,
    // which marks a missing value. 9 is 1001 in four bits: flag 1 is the most significant bit and
    // flag 4 the least, so both are set, and the text names flag 4 first.
    b.put(1023, 10).put(600, 10).put(5, 4).put(5, 4).put(9, 4).put(127, 7).text("ABC ");
    ASSERT_EQ(open(f, bufrMessage(3, {12001, 12001, 20003, 20004, 25034, 1001, 1015}, b)), 1);
    auto got = items(f);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].value, Const::MISS) << "all ones over the width";
    EXPECT_FLOAT_EQ(got[1].value, 50.0f);
    EXPECT_EQ(got[2].ivalue, 5);
    EXPECT_STREQ(got[2].text, "MIST");
    EXPECT_STREQ(got[3].text, "BITS") << "scale 1: no meaning looked up";
    EXPECT_EQ(got[4].ivalue, 9);
    EXPECT_STREQ(got[4].text, "QC_FOUR,QC_ONE") << "flag 4 is the least significant of four bits";
    EXPECT_EQ(got[5].ivalue, Const::MISS);
    // The blank that fills up the 32 bits is not part of the text.
    EXPECT_STREQ(got[6].text, "ABC");
}

TEST_F(BufrTable, OperatorsChangeWidthScaleAndAddFieldsAlsoInsideSequences) {
    BufrFile f;
    // The operators take no bits; only elements and associated fields do. Operands of 2-01 and
    // 2-02 count from 128, so 130 widens by 2 bits and 129 adds 1 to the scale. One field read
    // with a wrong width would shift all those behind it, so the later values check the earlier
    // widths too.
    Bits c;
    c.put(1600, 12);          // 012001 under 2-01-130: 12 bits, (1600 - 100) * 0.1
    c.put(600, 10);           // 012001 under 2-02-129: (600 - 100) * 0.01
    c.put(0xABCD, 16);        // a local element announced by 2-06-016
    c.put(600, 10);           // 012001 back to its own width
    c.put(21, 6);             // 0-31-021 after 2-04-003: no associated field of its own
    c.put(5, 3).put(600, 10); // associated field 5, then 012001
    c.put(600, 10);           // after 2-04-000
    ASSERT_EQ(open(f, bufrMessage(3, {301003, 206016, 48001, 12001, 204003, 31021, 12001, 204000, 12001}, c)),
              1);
    std::vector<BufrData> got;
    for (BufrData const& d : items(f))
        if (d.kind == BufrCode::ELEMENT)
            got.push_back(d);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_FLOAT_EQ(got[0].value, 150.0f);
    EXPECT_FLOAT_EQ(got[1].value, 5.0f) << "2-02 is applied";
    EXPECT_EQ(got[2].ivalue, 0xABCD) << "2-06 gives the width of an element the table lacks";
    EXPECT_FLOAT_EQ(got[3].value, 50.0f);
    EXPECT_EQ(got[4].ivalue, 21);
    EXPECT_EQ(got[4].associated, Const::MISS);
    EXPECT_EQ(got[5].associated, 5);
    EXPECT_FLOAT_EQ(got[5].value, 50.0f) << "the associated field is read before the value";
    EXPECT_EQ(got[6].associated, Const::MISS);
    EXPECT_FLOAT_EQ(got[6].value, 50.0f);
}

TEST_F(BufrTable, TableLinesAreChosenByMasterVersion) {
    for (int version : {7, 13}) {
        BufrFile f;
        Bits b;
        // The two lines for 012001 differ in width, so the wrong one shows in the value as well:
        // the first 10 bits of a 12-bit 600 are 150, which would give 5 instead of 50.
        b.put(600, version == 7 ? 12 : 10);
        ASSERT_EQ(open(f, bufrMessage(3, {12001}, b, 1, 0x80, version)), 1) << version;
        auto got = items(f);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_STREQ(got[0].name, version == 7 ? "TEMP_V7" : "TEMP");
        EXPECT_FLOAT_EQ(got[0].value, 50.0f);
    }
}

TEST_F(BufrTable, MissingTableEntriesFailTheDescription) {
    // The cases are an element without a line, one with an incomplete line, a sequence without a
    // line, and a replication of three descriptors with none behind its factor. The message for
    // the sequence joins X and Y into one number, 9 and 255 into 9255.
    struct Case {
        std::vector<int> descriptors;
        char const* said;
    } const cases[] = {
        {{13011}, "Code not found: 13 11"},
        {{12002}, "Code not found: 12 2"},
        {{309255}, "Sequence code not found 0 9255"},
        {{103000, 31001}, "runs past the descriptors"},
    };
    for (Case const& c : cases) {
        BufrFile f;
        testing::internal::CaptureStderr();
        // The failure comes from the descriptors, before any data is read, so the 16 zero bits are
        // mere filling.
        EXPECT_EQ(open(f, bufrMessage(3, c.descriptors, Bits().put(0, 16))), 0) << c.said;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST_F(BufrTable, DamagedMessagesFailCleanly) {
    // Real messages need the full tables, so the fixture's small one is replaced for this test.
    Vyk::setDatabasePath(VYK_DATA_DIR);
    std::mt19937 rng(106);
    char const* const files[] = {"bufr3_windprofiler_eu_ecmf_08059_201412312159",
                                 "bufr3_windprofiler_us_ecmf_74533_201210310000",
                                 "bufr4_climat_iscd01_opkc_noaaport_framed_202403"};
    int const savedLevel = Vyk::message_mask;
    Vyk::setMessageLevel(1);
    for (char const* name : files) {
        std::string whole = vyktest::readAll(SAMPLES + name + ".bufr");
        ASSERT_FALSE(whole.empty());
        std::vector<std::string> damaged;
        // The step grows with the file and gives at most 60 cuts per file, the first of them
        // empty.
        for (size_t cut = 0; cut < whole.size(); cut += 1 + whole.size() / 60)
            damaged.push_back(whole.substr(0, cut));
        for (int round = 0; round < 60; round++) {
            std::string s = whole;
            for (int k = 0; k < 4; k++)
                s[std::uniform_int_distribution<size_t>(0, s.size() - 1)(rng)] = static_cast<char>(rng());
            damaged.push_back(s);
        }
        for (std::string const& s : damaged) {
            BufrFile f;
            ASSERT_EQ(f.open(dir.write("d.bufr", s).c_str()), 1);
            int messages = 0;
            // A message whose sections are refused is left, and the search goes on for a later
            // one, up to five per file.
            while (messages++ < 5 && f.readHeader()) {
                if (!f.readPDB() || !f.readDS())
                    continue;
                BufrData d;
                long n = 0;
                // Damaged data may still decode to some values, and these are not judged. What
                // counts is that reading comes to an end; the limit on n stops the walk through
                // the subsets of a message that does not.
                do {
                    while (f.readData(d))
                        n++;
                } while (f.nextDataset() && n < 10000000);
                EXPECT_LT(n, 10000000);
            }
        }
    }
    Vyk::message_mask = static_cast<uint32_t>(savedLevel);
    Vyk::setDatabasePath(nullptr);
}
