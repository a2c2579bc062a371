/*
 * Tests how MetarFile splits a text file into METAR and SPECI reports. readAll() writes the
 * content to a temporary file and collects each report with its kind until getLine returns 0; the
 * block tests compare that whole list with an expected one. checkType is also tested line by line,
 * since the kind it remembers from one line can decide how a later one is taken. The last test
 * sends broken content down the same path and checks only length and kind.
 */
#include "surface/MetarFile.h"

#include "../core/TestSupport.h"
#include "core/String.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

using VYK::MetarFile;
using VYK::String;

namespace {

// Every report of a text file as (kind, text).
std::vector<std::pair<int, std::string>> readAll(std::string const& content, std::string* header = nullptr) {
    // Declared before the file, so the directory is destroyed after the reader.
    vyktest::TempDir dir;
    std::string name = dir.write("metar.txt", content);
    MetarFile file;
    EXPECT_EQ(file.open(name.c_str()), 1);
    std::vector<std::pair<int, std::string>> reports;
    String report;
    // getKind belongs to the report just read, so it is asked before the next getLine. The bound
    // of 1000 ends the loop should the reader never return 0.
    while (file.getLine(report) && reports.size() < 1000)
        reports.emplace_back(file.getKind(), report.get());
    if (header)
        *header = file.getHeader();
    return reports;
}

using Reports = std::vector<std::pair<int, std::string>>;

TEST(MetarFile, LineClasses) {
    // 0 is a line that starts no report, 1 starts a METAR and 2 a SPECI; blank lines, ** headers
    // and an overlong station after METAR give -1. Without a kind word the line needs a
    // four-character station followed by a full time or by wind such as VRB05: KMYJ 05Z gives 0,
    // yet SPECI KMYJ 05Z gives 2. A word in the line wins over the remembered kind.
    struct {
        char const* line;
        int kind; // remembered kind before the line
        int expected;
    } const cases[] = {
        {"", 0, -1},
        {"   ", 0, -1},
        {"** SAUS70 KWBC 060000", 0, -1},
        {"METAR", 0, 0},
        {"KMYJ 052355Z AUTO 30009KT", 0, 1},
        {"KMYJ 052355Z AUTO 30009KT", 2, 2},
        {"METAR KMYJ 052355Z AUTO", 2, 1},
        {"SPECI KMYJ 052355Z AUTO", 0, 2},
        {"SPECI LWIS KMYJ 052355Z", 0, 1},
        {"LWIS KMYJ 052355Z", 2, 1},
        {"METAR KMYJABC 052355Z", 0, -1},
        {"METAR KMY 052355Z", 0, 1},
        {"METAR 060000", 0, 1},
        {"SPECI KMYJ 05Z", 0, 2},
        {"KMY 052355Z", 0, 0},
        {"KMYJ 05Z", 0, 0},
        {"PCPN 1234 5678", 0, 0},
        {"KMYJ VRB05KT 10SM", 0, 1},
        {"KMYJ E123 10SM", 0, 1},
        {"KMYJ VRBX5KT", 0, 0},
        {"KMYJ ABCD", 0, 0},
        {"1MYJ 052355Z", 0, 0},
        {"KMYJ METAR", 0, 1},
        {"     PWINO=", 0, 0},
        {"10155 20094=", 0, 0},
    };
    for (auto const& c : cases) {
        // A fresh object for each case, as checkType changes the remembered kind.
        MetarFile file;
        // The remembered kind comes from a line holding only the word.
        if (c.kind)
            file.checkType(c.kind == 1 ? "METAR" : "SPECI");
        EXPECT_EQ(file.checkType(c.line), c.expected) << "'" << c.line << "' after kind " << c.kind;
    }
}

TEST(MetarFile, Blocks) {
    std::string header;
    // KCCC and KDDD take kind 2 from the SPECI line above them. Continuation lines are joined with
    // one blank and keep their own: one plus the five before 1SM makes the six in the KDDD text.
    // PCPN 1234 5678 begins like a station but is added to KFFF.
    Reports got = readAll("METAR\n"
                          "KAAA 121753Z 00000KT 10SM CLR 10/05 A3000\n"
                          "KBBB 121753Z VRB03KT 10SM CLR 10/05 A3000\n"
                          "\n"
                          "SPECI\n"
                          "KCCC 121801Z 27010KT 1SM BR OVC004\n"
                          "KDDD 121802Z 27010KT\n"
                          "     1SM BR\n"
                          "OVC004 09/09\n"
                          "** SAUS70 KWBC 121800\n"
                          "KEEE 121800Z 00000KT 10SM CLR\n"
                          "SPECI KFFF 121805Z 00000KT\n"
                          "PCPN 1234 5678\n"
                          "METAR KGGG 121753Z 00000KT\n",
                          &header);
    Reports const expected = {
        {1, "KAAA 121753Z 00000KT 10SM CLR 10/05 A3000"},
        {1, "KBBB 121753Z VRB03KT 10SM CLR 10/05 A3000"},
        {2, "KCCC 121801Z 27010KT 1SM BR OVC004"},
        {2, "KDDD 121802Z 27010KT      1SM BR OVC004 09/09"},
        // The header line right behind a report ends the SPECI block.
        {1, "KEEE 121800Z 00000KT 10SM CLR"},
        {2, "SPECI KFFF 121805Z 00000KT PCPN 1234 5678"},
        {1, "METAR KGGG 121753Z 00000KT"},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(header, "SAUS70 KWBC 121800");
}

TEST(MetarFile, KindLineIsNoPartOfTheReportBeforeIt) {
    Reports got = readAll("KAAA 121753Z 00000KT\nSPECI\nKBBB 121801Z 27010KT\n");
    Reports const expected = {{1, "KAAA 121753Z 00000KT"}, {2, "KBBB 121801Z 27010KT"}};
    EXPECT_EQ(got, expected);
}

TEST(MetarFile, AtMostFourContinuationLines) {
    // B to E are the four lines added; F and G are dropped, and reading goes on with the next
    // report, which here ends without a newline.
    Reports got = readAll("KAAA 121753Z A\nB\nC\nD\nE\nF\nG\nKBBB 121753Z X");
    Reports const expected = {{1, "KAAA 121753Z A B C D E"}, {1, "KBBB 121753Z X"}};
    EXPECT_EQ(got, expected);
}

TEST(MetarFile, OpenAndClose) {
    MetarFile file;
    String report;
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getLine(report), 0);
    EXPECT_EQ(file.open("/nonexistent/dir/metar.txt"), 0);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getLine(report), 0);

    vyktest::TempDir dir;
    std::string name = dir.write("m.txt", "KAAA 121753Z 00000KT\nKBBB 121753Z 00000KT\n");
    ASSERT_EQ(file.open(name.c_str()), 1);
    EXPECT_TRUE(file.isOpen());
    ASSERT_EQ(file.getLine(report), 1);
    EXPECT_STREQ(report.get(), "KAAA 121753Z 00000KT");
    file.rewind();
    ASSERT_EQ(file.getLine(report), 1);
    EXPECT_STREQ(report.get(), "KAAA 121753Z 00000KT");
    EXPECT_EQ(file.close(), 1);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getLine(report), 0);
}

// Empty, binary and overlong input: reports stay within the joined line room and the reader
// always comes to an end.
TEST(MetarFile, GarbledFiles) {
    EXPECT_TRUE(readAll("").empty());
    EXPECT_TRUE(readAll("\n\n\n").empty());
    std::mt19937 rng(7);
    // The second entry below needs its length given, because a string built from the bare literal
    // would stop at the first NUL.
    std::vector<std::string> contents = {std::string(1000, 'K'), "KAAA 121753Z " + std::string(300, 'X'),
                                         std::string("KAAA 121753Z\0\0\0 X\n", 19)};
    for (int k = 0; k < 50; ++k) {
        std::string s;
        for (int n = rng() % 3000; n > 0; --n)
            s += static_cast<char>(rng() % 256);
        contents.push_back(s);
    }
    for (std::string const& c : contents)
        for (auto const& r : readAll(c)) {
            // A report is its first line and up to four more, hence five times the line room plus
            // one for the joining blank.
            EXPECT_LE(r.second.size(), static_cast<size_t>((MetarFile::LINE_SIZE + 1) * 5));
            EXPECT_TRUE(r.first == 1 || r.first == 2);
        }
}

} // namespace
