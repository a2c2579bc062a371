#include "surface/WmoParse.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/Filename.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "surface/WmoProduct.h"

#include "../core/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Date;
using VYK::Filename;
using VYK::String;
using VYK::Vyk;
using VYK::WmoParse;
using VYK::WmoProduct;
using vyktest::TempDir;

namespace {

// One filed product: its first line (a start-of-heading line or an ingest separator, with its
// line end) and the lines after it, written with the feed's CR CR LF endings; a product that
// starts with SOH is closed by ETX.
struct Product {
    std::string first;
    std::vector<std::string> lines;
    std::string heading, awip; // as the header index lists them
};

char const SOH[] = "\x01\r\r\n";

// Two hours of filed forecasts and observations. Products start right after the ETX of the one
// before ("\x03\x01\r\r"), and one comes behind an ingest separator line.
std::vector<Product> const HOUR15 = {
    {SOH,
     {"101 ", "FPUS53 KLOT 251530", "ZFPLOT", "ILZ012>014-019-251530-", "...TODAY...",
      "/O.NEW.KLOT.WW.Y.0001.251025T1530Z-251026T0000Z/", "ILZ012-251530-", "Mostly sunny.", "&&", "$$",
      "after the dollar"},
     "FPUS53 KLOT 251530",
     "ZFPLOT"},
    {SOH,
     {"102 ", "SAUS70 KLOT 251500", "MTRLOT", "KORD 251451Z 18010KT 10SM CLR 12/06 A2992=", "$$"},
     "SAUS70 KLOT 251500",
     "MTRLOT"},
    {SOH,
     {"103 ", "FPCA52 CWTO 251200", "FPCWTO", "Ontario forecast.", "$$"},
     "FPCA52 CWTO 251200",
     "FPCWTO"},
};
std::vector<Product> const HOUR16 = {
    {"** WWUS83 KLOT 251640 **\r\n", {"SPSLOT", "Special statement.", "$$"}, "WWUS83 KLOT 251640", "SPSLOT"},
    {SOH,
     {"201 ", "FPUS53 KLOT 251630", "ZFPLOT", "Preamble line.", "ILZ012>014-019-251630-", "Zone 13 forecast.",
      "$$", "INZ001-251630-", "Indiana forecast.", "$$"},
     "FPUS53 KLOT 251630",
     "ZFPLOT"},
};

// Writes a data file and its header index; returns the byte offset of each product.
std::vector<int> writeFiles(TempDir const& dir, std::string const& name, std::string const& header,
                            std::vector<Product> const& products) {
    std::string data, index;
    std::vector<int> offsets;
    for (Product const& p : products) {
        // A product after an ETX begins on the line that holds it.
        bool afterEtx = !data.empty() && data.back() == '\x03';
        offsets.push_back(static_cast<int>(afterEtx ? data.size() - 1 : data.size()));
        data += p.first;
        for (std::string const& line : p.lines)
            data += line + "\r\r\n";
        if (p.first == SOH)
            data += "\x03";
        index += std::to_string(offsets.back()) + " " + p.heading + " / " + p.awip + "\n";
    }
    dir.write(name, data);
    if (!header.empty())
        dir.write(header, index);
    return offsets;
}

class WmoParseTest : public testing::Test {
protected:
    void SetUp() override {
        reset();
        conv.write("name.cnv", "wmo %D/%y%m%d%h_wmo.dat %D/%y%m%d%h_wmo.hdr 1,wmo min=30\n");
        Vyk::resrc.set("file_path", conv.path().c_str());
        Vyk::resrc.set("data_path", data.path().c_str());
        Vyk::init_time = Date(2025, 10, 25, 16, 40, 0.0f).getSeconds();
        offsets15 = writeFiles(data, "25102515_wmo.dat", "25102515_wmo.hdr", HOUR15);
        offsets16 = writeFiles(data, "25102516_wmo.dat", "25102516_wmo.hdr", HOUR16);
    }
    void TearDown() override { reset(); }
    static void reset() {
        Vyk::resrc.clear();
        Vyk::init_time = Const::MISS;
    }

    // The two hours as one request of the naming convention: with their header indexes.
    Filename request() const {
        Filename f;
        f.setNameConv("wmo");
        f.setFile("la,nh=-1");
        return f;
    }
    // The same two files named one by one: a request without index names.
    Filename list() const {
        Filename f;
        f.setFile((data.file("25102515_wmo.dat") + "," + data.file("25102516_wmo.dat")).c_str());
        return f;
    }

    TempDir conv, data;
    std::vector<int> offsets15, offsets16;
};

// What a reader hands out: a "== heading / awip" line at each new product, then "kind line" for
// each returned line (its end of line removed).
std::vector<std::string> readAll(WmoParse& p) {
    std::vector<std::string> out;
    char buf[256];
    int kind;
    int guard = 0;
    while ((kind = p.getLine(buf, sizeof buf)) != 0 && ++guard < 1000) {
        if (p.isNewProd())
            out.push_back(std::string("== ") + p.getHeader() + " / " + p.getAwip());
        EXPECT_TRUE(p.isData());
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        out.push_back(std::to_string(kind) + " " + line);
    }
    EXPECT_LT(guard, 1000);
    return out;
}

std::vector<std::string> headings(std::vector<std::string> const& lines) {
    std::vector<std::string> out;
    for (std::string const& l : lines)
        if (l.compare(0, 3, "== ") == 0)
            out.push_back(l.substr(3));
    return out;
}

} // namespace

TEST_F(WmoParseTest, RequestHasBothFilesAndTheirIndexes) {
    Filename f = request();
    ASSERT_EQ(f.getNumFiles(), 2);
    ASSERT_TRUE(f.setFile(0));
    EXPECT_EQ(std::string(f.getName()), data.file("25102515_wmo.dat"));
    EXPECT_EQ(std::string(f.getHeader()), data.file("25102515_wmo.hdr"));
    EXPECT_EQ(std::string(list().getHeader()), "");
}

TEST_F(WmoParseTest, HeadingPatternsSelectTheSameProductsWithAndWithoutTheIndex) {
    struct Case {
        char const* pattern;
        std::vector<std::string> headings;
    } const cases[] = {
        {"FPUS5", {"FPUS53 KLOT 251530 / ZFPLOT", "FPUS53 KLOT 251630 / ZFPLOT"}},
        {"FPUS54", {}},
        {"FP(US|CA)5.",
         {"FPUS53 KLOT 251530 / ZFPLOT", "FPCA52 CWTO 251200 / FPCWTO", "FPUS53 KLOT 251630 / ZFPLOT"}},
        {"SA*_KLOT", {"SAUS70 KLOT 251500 / MTRLOT"}},
        {"/ZFPLOT", {"FPUS53 KLOT 251530 / ZFPLOT", "FPUS53 KLOT 251630 / ZFPLOT"}},
        {"WWUS8", {"WWUS83 KLOT 251640 / SPSLOT"}}, // behind an ingest separator
        {"",
         {"FPUS53 KLOT 251530 / ZFPLOT", "SAUS70 KLOT 251500 / MTRLOT", "FPCA52 CWTO 251200 / FPCWTO",
          "WWUS83 KLOT 251640 / SPSLOT", "FPUS53 KLOT 251630 / ZFPLOT"}},
    };
    for (auto const& c : cases) {
        std::vector<std::string> runs[3];
        for (int mode = 0; mode < 3; ++mode) {
            // 0: the indexes; 1: the same request told to read without them; 2: no index names.
            WmoParse p(mode == 1 ? "nohdr" : "");
            Filename f = mode == 2 ? list() : request();
            ASSERT_EQ(p.open(f), 1);
            p.setHeader(c.pattern);
            runs[mode] = readAll(p);
            EXPECT_EQ(headings(runs[mode]), c.headings) << c.pattern << " mode " << mode;
        }
        EXPECT_EQ(runs[0], runs[1]) << c.pattern;
        EXPECT_EQ(runs[0], runs[2]) << c.pattern;
    }
}

TEST_F(WmoParseTest, LineKindsAndTheDollarSetting) {
    std::vector<std::string> const withoutDollar = {
        "== FPUS53 KLOT 251530 / ZFPLOT",
        "19 ILZ012>014-019-251530-",
        "22 ...TODAY...",
        "20 /O.NEW.KLOT.WW.Y.0001.251025T1530Z-251026T0000Z/",
        "19 ILZ012-251530-",
        "16 Mostly sunny.",
        "17 &&",
        "18 $$",
        "16 after the dollar",
        "== FPUS53 KLOT 251630 / ZFPLOT",
        "16 Preamble line.",
        "19 ILZ012>014-019-251630-",
        "16 Zone 13 forecast.",
        "18 $$",
        "19 INZ001-251630-",
        "16 Indiana forecast.",
        "18 $$",
        "17 \x03", // the file's last line, after the last product's "$$"
    };
    // With "dollar" a product's selection ends at its first "$$": the line after it in the first
    // product and the second part of the last one are held back.
    std::vector<std::string> withDollar = withoutDollar;
    withDollar.erase(withDollar.begin() + 8);
    withDollar.resize(withDollar.size() - 4);
    ASSERT_EQ(withDollar[8], "== FPUS53 KLOT 251630 / ZFPLOT");
    ASSERT_EQ(withDollar.back(), "18 $$");
    for (char const* param : {"", "nohdr"}) {
        WmoParse p(param);
        Filename f = request();
        ASSERT_EQ(p.open(f), 1);
        p.setHeader("FPUS53");
        EXPECT_EQ(readAll(p), withoutDollar) << param;

        WmoParse d((std::string(param) + ",dollar").c_str());
        ASSERT_EQ(d.open(f), 1);
        d.setHeader("FPUS53");
        EXPECT_EQ(readAll(d), withDollar) << param;
    }
}

TEST_F(WmoParseTest, ZoneAndTextIdentifiers) {
    struct Case {
        char const* id;
        std::vector<std::string> lines;
    } const cases[] = {
        // Lines before the product's first matching line are held back; from it on all come.
        {"zn:ILZ013",
         {"== FPUS53 KLOT 251530 / ZFPLOT", "19 ILZ012>014-019-251530-", "22 ...TODAY...",
          "20 /O.NEW.KLOT.WW.Y.0001.251025T1530Z-251026T0000Z/", "19 ILZ012-251530-", "16 Mostly sunny.",
          "17 &&", "18 $$", "16 after the dollar", "== FPUS53 KLOT 251630 / ZFPLOT",
          "19 ILZ012>014-019-251630-", "16 Zone 13 forecast.", "18 $$", "19 INZ001-251630-",
          "16 Indiana forecast.", "18 $$", "17 \x03"}},
        {"zn:inz001",
         {"== FPUS53 KLOT 251630 / ZFPLOT", "19 INZ001-251630-", "16 Indiana forecast.", "18 $$", "17 \x03"}},
        {"zn:ILZ015", {}},
        {"Indiana", {"== FPUS53 KLOT 251630 / ZFPLOT", "16 Indiana forecast.", "18 $$", "17 \x03"}},
    };
    for (auto const& c : cases) {
        for (char const* param : {"", "nohdr"}) {
            WmoParse p(param);
            Filename f = request();
            ASSERT_EQ(p.open(f), 1);
            p.setHeader("FPUS53");
            p.setId(c.id);
            std::vector<std::string> got = readAll(p);
            // A product whose lines are all held back still passes its heading; only products
            // with lines handed out show one.
            EXPECT_EQ(got, c.lines) << c.id << " " << param;
        }
    }
}

// Products kept as archives keep them, one after the other: each a bare sequence line and
// heading. The sequence lines are framing, a line of digits in a product's text is text.
TEST(WmoParse, ProductsOfArchivesOneAfterTheOther) {
    TempDir dir;
    std::string path = dir.write("arch.txt", "351 \nWWUS81 KBOX 011200\nSPSBOX\n12345\ntext one\n$$\n\n"
                                             "352 \nWWUS82 KALY 011210 CCA\nSPSALY\ntext two\n$$\n");
    WmoParse p;
    ASSERT_EQ(p.open(path.c_str()), 1);
    std::vector<std::string> const want = {
        "== WWUS81 KBOX 011200 / SPSBOX",     "16 12345",    "16 text one", "18 $$", "17 ",
        "== WWUS82 KALY 011210 CCA / SPSALY", "16 text two", "18 $$"};
    EXPECT_EQ(readAll(p), want);
    WmoParse q;
    ASSERT_EQ(q.open(path.c_str()), 1);
    q.setHeader("WWUS82");
    EXPECT_EQ(headings(readAll(q)), std::vector<std::string>{"WWUS82 KALY 011210 CCA / SPSALY"});
}

TEST(WmoParse, CheckZone) {
    struct Case {
        char const* line;
        char const* zone;
        int expected;
    } const cases[] = {
        {"ILZ012>014-019-251530-", "ilz013", 1},
        {"ILZ012>014-019-251530-", "ILZ012", 1},
        {"ILZ012>014-019-251530-", "ILZ014", 1},
        {"ILZ012>014-019-251530-", "ILZ019", 1},
        {"ILZ012>014-019-251530-", "ILZ015", 0},
        {"ILZ012>014-019-251530-", "ILZ251", 0}, // the purge time is no zone
        {"ILZALL-251530-", "ILZ001", 1},
        {"INZ001-251530-", "ILZ001", 0},
        {"ILC031-043-INC089-251530-", "INC089", 1}, // a second state's key
        {"ILC031-043-INC089-251530-", "ILC089", 0},
        {"ILC031-043-INC089-251530-", "ILZ031", 0}, // counties are no forecast zones
        {"ILZ012-251530-", "", 0},
        {"ILZ012-251530-", "IL", 0},
        {"", "ILZ012", 0},
        {"ILZ", "ILZ012", 0},
        {"ILZ012>", "ILZ012", 0},
        {"ILZ012>>>>>>>>>>>>>", "ILZ012", 1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(WmoParse::checkZone(c.line, c.zone), c.expected) << c.line << " " << c.zone;
    EXPECT_EQ(WmoParse::checkZone(nullptr, "ILZ012"), 0);
    EXPECT_EQ(WmoParse::checkZone("ILZ012-251530-", nullptr), 0);
}

TEST(WmoParse, CompareHeadings) {
    struct Case {
        char const* heading;
        char const* awip;
        char const* pattern;
        int expected;
    } const cases[] = {
        {"FPUS53 KLOT 251530", "ZFPLOT", "FPUS5", 1},
        {"FPUS53 KLOT 251530", "ZFPLOT", "FPUS54", 0},
        {"FPCA52 CWTO 251200", "", "FP(US|CA)5.", 1},
        {"FPMX52 MMMX 251200", "", "FP(US|CA)5.", 0},
        {"SAUS70 KLOT 251500", "", "SA*_KLOT", 1},
        {"SAUS70 KDVN 251500", "", "SA*_KLOT", 0},
        {"SAUS70 KLOT 251500", "", "SAUS?0_K", 1},
        {"SAUS70 KLOT 251500", "", "SA[CU][^X]", 1},
        {"SAUX70 KLOT 251500", "", "SA[CU][^X]", 0},
        {"SA", "", "SA[^X]", 0}, // a negated set needs a character
        {"SAUS", "", "SA*X", 0}, // the text ends before the next pattern character
        {"SAUS", "", "SA*", 1},
        {"SA", "", "SAUS", 0},
        {"FPUS53 KLOT 251530", " ZFPLOT", "/ZFPLOT", 1}, // leading blanks of the identifier skipped
        {"FPUS53 KLOT 251530", "ZFPDVN", "/ZFPLOT", 0},
        {"FPUS53 KLOT 251530", "ZFPLOT", "FPUS/ZFP", 1},
        {"** FPUS53 KLOT", "", "FPUS", 1}, // a separator heading is compared from its fourth character
        {"anything", "", "", 1},
        // Keyed numbers of GRIB identifiers: every key of the pattern must agree.
        {"HTNA50 KWBC", "GRIB 7 S12 M96 G211 T7 L100", "HT/GRIB M96 G211", 1},
        {"HTNA50 KWBC", "GRIB 7 S12 M96 G211 T7 L100", "HT/GRIB M96 G212", 0},
        {"HTNA50 KWBC", "GRIB 7 S12 M96 G211", "HT/GRIB H5", 0}, // a key absent from the identifier
        {"HTNA50 KWBC", "GRIB 7 S12 M96", "HT/GRIB", 1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(WmoParse::compare(c.heading, c.awip, c.pattern), c.expected)
            << c.heading << " / " << c.awip << " ~ " << c.pattern;
    EXPECT_EQ(WmoParse::compare(nullptr, nullptr, "FP"), 0);
    EXPECT_EQ(WmoParse::compare(nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(WmoParse::isStart("\x01\r\r\n"));
    EXPECT_TRUE(WmoParse::isStart("\x03\x01\r\r\n"));
    EXPECT_TRUE(WmoParse::isStart("** FPUS53"));
    EXPECT_FALSE(WmoParse::isStart("FPUS53"));
    EXPECT_FALSE(WmoParse::isStart(nullptr));
}

TEST_F(WmoParseTest, PeekListsTheSameProductsWithAndWithoutTheIndex) {
    struct Case {
        char const* pattern;
        std::vector<std::string> products; // file, offset, heading / awip
    } const cases[] = {
        {"FPUS5",
         {"0 " + std::to_string(offsets15[0]) + " FPUS53 KLOT 251530 / ZFPLOT",
          "1 " + std::to_string(offsets16[1]) + " FPUS53 KLOT 251630 / ZFPLOT"}},
        {"",
         {"0 " + std::to_string(offsets15[0]) + " FPUS53 KLOT 251530 / ZFPLOT",
          "0 " + std::to_string(offsets15[1]) + " SAUS70 KLOT 251500 / MTRLOT",
          "0 " + std::to_string(offsets15[2]) + " FPCA52 CWTO 251200 / FPCWTO",
          "1 " + std::to_string(offsets16[0]) + " WWUS83 KLOT 251640 / SPSLOT",
          "1 " + std::to_string(offsets16[1]) + " FPUS53 KLOT 251630 / ZFPLOT"}},
        // Nothing fits: the end of the request, not an endless look at the same heading.
        {"XXXX", {}},
    };
    for (auto const& c : cases) {
        for (char const* param : {"", "nohdr"}) {
            WmoParse p(param);
            Filename f = request();
            ASSERT_EQ(p.open(f), 1);
            p.setHeader(c.pattern);
            std::vector<std::string> got;
            WmoProduct product;
            for (int guard = 0; guard < 20 && p.peek(product); ++guard)
                got.push_back(std::to_string(product.fileInd) + " " + std::to_string(product.offset) + " " +
                              product.heading + " / " + product.identifier);
            EXPECT_EQ(got, c.products) << c.pattern << " " << param;
            EXPECT_EQ(p.peek(product), 0) << "after the end " << c.pattern << " " << param;
            EXPECT_STREQ(product.heading, "");
        }
    }
    WmoParse closed;
    WmoProduct product;
    EXPECT_EQ(closed.peek(product), 0);
}

TEST_F(WmoParseTest, SetLocReadsAProductFoundBefore) {
    for (char const* param : {"", "nohdr"}) {
        WmoParse p(param);
        Filename f = request();
        ASSERT_EQ(p.open(f), 1);
        p.setHeader("SAUS70");
        WmoProduct product;
        ASSERT_EQ(p.peek(product), 1) << param;
        EXPECT_EQ(product.offset, offsets15[1]);

        // Back to the product, from anywhere: its text comes whole and then the request ends.
        p.setHeader("");
        ASSERT_EQ(p.setLoc(product.fileInd, product.offset), 1) << param;
        if (!param[0]) {
            EXPECT_EQ(p.getHeaderLoc(), offsets15[1]); // the product's start, from the index
            EXPECT_STREQ(p.getHeader(), "SAUS70 KLOT 251500");
        }
        char buf[200];
        ASSERT_EQ(p.getLine(buf, sizeof buf), WmoParse::TEXT) << param;
        EXPECT_STREQ(buf, "KORD 251451Z 18010KT 10SM CLR 12/06 A2992=\r\r\n");
        EXPECT_STREQ(p.getHeader(), "SAUS70 KLOT 251500") << param;
        EXPECT_STREQ(p.getAwip(), "MTRLOT") << param;

        // Into the second file.
        ASSERT_EQ(p.setLoc(1, offsets16[0]), 1) << param;
        EXPECT_EQ(p.getFileInd(), 1);
        ASSERT_EQ(p.getLine(buf, sizeof buf), WmoParse::TEXT) << param;
        EXPECT_STREQ(buf, "Special statement.\r\r\n");
        EXPECT_STREQ(p.getHeader(), "WWUS83 KLOT 251640") << param;
        EXPECT_EQ(p.setLoc(2, 0), 0);
        EXPECT_EQ(p.setLoc(-1, 0), 0);
    }
}

TEST_F(WmoParseTest, BadFilesEndTheReadingCleanly) {
    WmoParse p;
    char buf[64];
    EXPECT_EQ(p.getLine(buf, sizeof buf), 0);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(p.open(data.file("nosuch.dat").c_str()), 0);
    Filename missing(data.file("nosuch.dat").c_str());
    EXPECT_EQ(p.open(missing), 0);

    // An index of junk, of offsets past the end of the file and of headings the data does not
    // hold, beside a data file cut in the middle of a product.
    data.write("cut.dat",
               "\x01\r\r\n101 \r\r\nFPUS53 KLOT 251530\r\r\nZFPLOT\r\r\nFirst line.\r\r\nSecond li");
    data.write("cut.hdr", "junk\n\n-5 FPUS53 KLOT / X\n999999 FPUS53 KLOT / ZFPLOT\n" +
                              std::string(500, '7') + "\n0 FPUS53 KLOT 251530 / ZFPLOT\n");
    for (char const* param : {"", "nohdr"}) {
        Filename f(data.file("cut.dat").c_str());
        f.setHeader(data.file("cut.hdr").c_str());
        WmoParse q(param);
        ASSERT_EQ(q.open(f), 1);
        std::vector<std::string> lines = readAll(q);
        ASSERT_FALSE(lines.empty()) << param;
        EXPECT_EQ(lines.back(), "16 Second li") << param;
        EXPECT_EQ(q.getLine(buf, sizeof buf), 0);
        WmoProduct product;
        q.rewind();
        int found = 0;
        for (int guard = 0; guard < 10 && q.peek(product); ++guard)
            ++found;
        EXPECT_LT(found, 10) << param;
    }

    // A buffer too small for the lines hands them out in pieces, never past its end.
    WmoParse s("nohdr");
    Filename f = request();
    ASSERT_EQ(s.open(f), 1);
    char tiny[8];
    int pieces = 0;
    while (s.getLine(tiny, sizeof tiny) && pieces < 1000) {
        EXPECT_LT(std::strlen(tiny), sizeof tiny);
        ++pieces;
    }
    EXPECT_GT(pieces, 20);
    EXPECT_LT(pieces, 1000);
    EXPECT_EQ(s.getLine(tiny, 1), 0);
    EXPECT_EQ(s.getLine(nullptr, 10), 0);

    String line(100);
    WmoParse t("nohdr");
    ASSERT_EQ(t.open(f), 1);
    EXPECT_EQ(t.getLine(line), WmoParse::ZONE);
    EXPECT_STREQ(line.get(), "ILZ012>014-019-251530-\r\r\n");
}
