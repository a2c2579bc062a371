/*
 * Runs WMO text bulletins through SfcWmoFile and compares the reports that come back, whole texts
 * included. Most tests hand a text to splitText, which writes it to a temporary file that split
 * then reads until read gives no more. A table pairs bulletins with the reports they must give;
 * the later tests take the heading indicator, read blocks, a real data file, opening and dating,
 * and garbled input. Where the line checks are called directly, checkHeader comes before
 * checkStart, because the heading sets the type by which the next line is judged.
 */
#include "surface/SfcWmoFile.h"

#include "../core/TestSupport.h"
#include "core/Filename.h"
#include "core/StrLib.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using VYK::SfcWmoData;
using VYK::SfcWmoFile;
using vyktest::TempDir;

namespace {

// Expected values of one report. The day and time default to those of the heading 251800, so table
// rows give the last three only when their heading has another time. In the table format 1 is
// METAR, 2 SPECI, 3 and 4 the SA and SP reports, 5 SYNOP, 6 a ship and 7 a buoy.
struct Report {
    std::string id;
    int format;
    int region;
    std::string text;
    int day = 25, hour = 18, minute = 0;
};

// One record is reused for every read and copied into the vector. A file that is not open also
// ends the loop at once, so a caller sees an empty vector and must check the count.
std::vector<SfcWmoData> split(std::string const& path) {
    std::vector<SfcWmoData> out;
    SfcWmoFile f(path.c_str());
    SfcWmoData r;
    while (f.read(r))
        out.push_back(r);
    return out;
}

// The directory object lives until the return value is built, so the file is read to its end
// before t is destroyed.
std::vector<SfcWmoData> splitText(std::string const& text) {
    TempDir t;
    return split(t.write("bulletin.txt", text));
}

// One table row. The name goes into the failure trace, the reports stand in reading order, and an
// empty list demands that the text gives no report at all.
struct Bulletin {
    char const* name;
    std::string text;
    std::vector<Report> reports;
};

// Bulletins with the reports they must give; every text is compared whole.
std::vector<Bulletin> const bulletins = {
    {"METAR type line",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT 10SM CLR 22/12 A2992=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT 10SM CLR 22/12 A2992 "}}},
    {"METAR on the report line, correction",
     "SAUS70 KXYZ 251800\nMETAR KABC 251753Z 18010KT=\nMETAR COR KDEF 251755Z 18012KT=\n"
     "SPECI COR KGHI 251759Z 18015KT=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT "},
      {"KDEF", 1, 1, "METAR COR KDEF 251755Z 18012KT "},
      {"KGHI", 2, 1, "SPECI COR KGHI 251759Z 18015KT "}}},
    {"SYNOP with its day group",
     "SMUS01 KXYZ 251800\nAAXX 25184\n72201 32966 11010 10250=\n",
     {{"72201", 5, 4, "AAXX 25184 72201 32966 11010 10250 "}}},
    {"SYNOP laid out with an empty line after every line, and one of two groups",
     "SMRO01 YRBK 171200\n\nAAXX 17121\n\n"
     "15108 01/92 92514 11028 21028 37901 48315 50001 69941 77174 333 48013\n\n55300\n\n"
     "0//// 20270 3//// 69947 91020 911// 92727 92913 96047=\n\n15120 32966=\n\n",
     {{"15108", 5, 4,
       "AAXX 17121 15108 01/92 92514 11028 21028 37901 48315 50001 69941 77174 333 48013 55300 "
       "0//// 20270 3//// 69947 91020 911// 92727 92913 96047 ",
       17, 12, 0},
      {"15120", 5, 4, "AAXX 17121 15120 32966 ", 17, 12, 0}}},
    {"ships: call signs and buoy numbers",
     "SNXX01 KXYZ 251800\nBBXX\nWLGT 25184 99123 70456 41598=\nBBXX 41001 25184 99345 70678=\n",
     {{"WLGT", 6, 4, "BBXX WLGT 25184 99123 70456 41598 "},
      {"41001", 7, 4, "BBXX 41001 25184 99345 70678 "}}},
    {"an unterminated report ends at the next report",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT\nKDEF 251753Z 18012KT=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT"}, {"KDEF", 1, 1, "METAR KDEF 251753Z 18012KT "}}},
    {"continuation lines, at most four",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT RMK\n     AO2\n     SLP132\n     T02220122\n"
     "     10250\n     20194=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT RMK      AO2      SLP132      T02220122      10250"}}},
    {"a blank line ends a report",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT\n\n     AO2=\nKDEF 251753Z 18012KT=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT "}, {"KDEF", 1, 1, "METAR KDEF 251753Z 18012KT "}}},
    {"remark words that look like stations stay in their report",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT RMK AO2\nPCPN 0012\nTSNO 1234=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT RMK AO2 PCPN 0012 TSNO 1234 "}}},
    {"SAO reports",
     "SAUS80 KXYZ 251800\nABC SA 1750 CLR 15 193/72/56/1810/992=\nDEF SP 1755 -X M5 OVC=\n",
     {{"ABC", 3, 1, "ABC SA 1750 CLR 15 193/72/56/1810/992 "}, {"DEF", 4, 1, "DEF SP 1755 -X M5 OVC "}}},
    {"a marked heading",
     "** SAUS70 KXYZ 251800\nMETAR KABC 251753Z 18010KT=\n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT "}}},
    {"region by station in a bulletin of other origin, kept for the bulletin",
     "SAEW31 KAWN 251800\nMETAR MMMX 251753Z 18010KT=\nMETAR CYYZ 251753Z 18010KT=\n"
     "METAR MMUN 251753Z 18010KT=\nSAEW31 KAWN 251800\nMETAR KABC 251753Z 18010KT=\n",
     {{"MMMX", 1, 4, "METAR MMMX 251753Z 18010KT "},
      {"CYYZ", 1, 2, "METAR CYYZ 251753Z 18010KT "},
      {"MMUN", 1, 2, "METAR MMUN 251753Z 18010KT "},
      {"KABC", 1, 1, "METAR KABC 251753Z 18010KT "}}},
    {"regions of the headings",
     "SACN31 CWAO 251800\nMETAR CYYZ 251753Z 18010KT=\nSAMX10 MMMX 251800\nMETAR MMMX 251753Z 18010KT=\n"
     "SAXX60 KWBC 251800\nMETAR CYUL 251753Z 18010KT=\n",
     {{"CYYZ", 1, 2, "METAR CYYZ 251753Z 18010KT "},
      {"MMMX", 1, 3, "METAR MMMX 251753Z 18010KT "},
      {"CYUL", 1, 1, "METAR CYUL 251753Z 18010KT "}}},
    {"heading day, hour and minute",
     "SAUS70 KXYZ 061345 RRA\nMETAR KABC 061345Z 18010KT=\n",
     {{"KABC", 1, 1, "METAR KABC 061345Z 18010KT ", 6, 13, 45}}},
    {"last report ended by '=' without a final line feed",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT=\nKDEF 251753Z 18012KT=",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT "}, {"KDEF", 1, 1, "METAR KDEF 251753Z 18012KT "}}},
    {"last report without '=' may still be arriving",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT=\nKDEF 251753Z 18012KT",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT "}}},
    {"last report without '=' cut after its first line",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT=\nKDEF 251753Z 18012KT RMK\n     AO2",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT "}}},
    {"trailing blanks and several '=' are no part of the report",
     "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z 18010KT NOSIG= = \n",
     {{"KABC", 1, 1, "METAR KABC 251753Z 18010KT NOSIG   "}}},
    {"nothing before the first heading that names a type", "KABC 251753Z 18010KT=\n\n", {}},
};

TEST(SfcWmoFile, BulletinsGiveTheirReports) {
    for (Bulletin const& b : bulletins) {
        SCOPED_TRACE(b.name);
        std::vector<SfcWmoData> got = splitText(b.text);
        // Guards the indexing of b.reports below. ASSERT leaves the whole test function, so after
        // a wrong count the remaining bulletins are not looked at.
        ASSERT_EQ(got.size(), b.reports.size());
        for (size_t k = 0; k < got.size(); ++k) {
            Report const& want = b.reports[k];
            SCOPED_TRACE(want.id);
            EXPECT_STREQ(got[k].id, want.id.c_str());
            EXPECT_EQ(got[k].format, want.format);
            // The region is carried along within a bulletin: under the KAWN heading MMMX gives 4,
            // CYYZ then gives 2, and MMUN after it stays at 2 although it begins like MMMX. The
            // next heading starts afresh, and KABC gives 1.
            EXPECT_EQ(got[k].region, want.region);
            // Each '=' comes back as a blank and lines are joined by one blank. "NOSIG= = "
            // therefore loses its trailing blank and ends as NOSIG and three blanks, and a
            // continuation indented by five stands six blanks after the word before it. A report
            // cut off by the next one has no blank at its end.
            EXPECT_STREQ(got[k].data, want.text.c_str());
            // Day and time are the heading's, not the report's own: KABC 251753Z under 251800 must
            // give 18:00, not 17:53.
            EXPECT_EQ(got[k].day, want.day);
            EXPECT_EQ(got[k].hour, want.hour);
            EXPECT_EQ(got[k].minute, want.minute);
        }
    }
}

// The indicator after the heading's time (retard, correction, amendment) goes with each
// report: a SYNOP correction is known by it alone.
TEST(SfcWmoFile, HeadingIndicator) {
    struct Case {
        char const* heading;
        // Only a group of exactly three letters counts, so CCAX and C1A give an empty indicator,
        // while the second blank before AAB does no harm.
        char const* bbb;
    } const cases[] = {
        {"SMRO01 YRBK 171200 CCA", "CCA"},  {"SMRO01 YRBK 171200 RRB", "RRB"},
        {"SMRO01 YRBK 171200", ""},         {"** SMRO01 YRBK 171200 CCB", "CCB"},
        {"SMRO01 YRBK 171200 CCAX", ""},    {"SMRO01 YRBK 171200 C1A", ""},
        {"SMRO01 YRBK 171200  AAB", "AAB"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.heading);
        std::vector<SfcWmoData> got =
            splitText(std::string(c.heading) + "\nAAXX 17121\n15108 32966 20503 10111=\n");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_STREQ(got[0].bbb, c.bbb);
        // The hour is checked in each case because a rejected indicator must not cost the heading
        // its time.
        EXPECT_EQ(got[0].hour, 12);
    }
    // A heading without an indicator after one with it leaves none behind.
    std::vector<SfcWmoData> got = splitText("SMRO01 YRBK 171200 CCA\nAAXX 17121\n15108 32966 20503 10111=\n"
                                            "SMRO01 YRBK 171200\nAAXX 17121\n15108 32966 20503 10111=\n");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_STREQ(got[0].bbb, "CCA");
    EXPECT_STREQ(got[1].bbb, "");
}

// A file of many blocks: lines cut by the blocks the file is read in come out whole, long
// lines as the line buffer cuts them, and every report once.
TEST(SfcWmoFile, LinesAcrossReadBlocks) {
    // The 4000 lines have 29 to 65 bytes each, about 188,000 in all. The changing length moves the
    // line starts about, so that block limits fall at different places within a line.
    std::string text = "SAUS70 KXYZ 251800\nMETAR\n";
    std::vector<std::string> want;
    for (int k = 0; k < 4000; ++k) {
        char id[8];
        // Station names repeat after a thousand, k = 1234 giving K234, but the run of X does not
        // repeat in step with them. All 4000 texts differ, so a lost or doubled report shows in
        // the comparison.
        std::snprintf(id, sizeof id, "K%03d", k % 1000);
        std::string report = std::string(id) + " 251753Z 18010KT " + std::string(k % 37, 'X') + " A2992";
        text += report + "=\n";
        // The lone METAR line gives its word to every report after it, and the closing '=' turns
        // into the last blank.
        want.push_back("METAR " + report + " ");
    }
    std::vector<SfcWmoData> got = splitText(text);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k)
        ASSERT_EQ(got[k].data, want[k]) << k;
}

TEST(SfcWmoFile, HeadingAndStartLines) {
    // No file is opened: both checks work on the line they are given and on the state left in the
    // object.
    SfcWmoFile f;
    EXPECT_EQ(f.checkHeader(""), 0);
    // Five digits make no time group, whereas a heading without a number after its four letters,
    // as in SAUS KWBC 060000, is accepted further down.
    EXPECT_EQ(f.checkHeader("SAUS70 KWBC 06000"), 0);
    EXPECT_EQ(f.checkHeader("METAR KABC 251753Z"), 0);
    EXPECT_EQ(f.checkHeader("SAUS KWBC 060000"), 1);
    EXPECT_EQ(f.checkHeader("SMRO01 YRBK 211200"), 1);

    // A positive result is the format of the report that starts on the line. 0 means that no
    // report starts there, as with a type line or a continuation, and -1 stands for blank, marked
    // or otherwise rejected lines.
    struct Start {
        char const* line;
        int result;
    } const starts[] = {
        {"", -1},
        {"   ", -1},
        {"METAR", 0},             // type line
        {"METAR 060000", 0},      // a stray time after the type word
        {"AAXX 21121", 0},        // SYNOP type line with its day group
        {"*** KABC 251753Z", -1}, // marked line
        {"15015 02999 02501", 5}, // within the SYNOP bulletin above
        {"1501 02999 02501", 0},  // a station of four characters is no land station
        {"0////", 0},             // continuation
        {"BBXX 41001 25184", 7},  // a numbered ship is a buoy
        {"ZZYY 12345 25184", 8},
        {"CMAN 25184 KXYZ 32966", 10},
        {"ABC SA 1750 CLR", 3},
        {"ABC USP 1750 CLR", 4},
        {"ABC COR 1750 CLR", 3},
        {"LWIS KABC 251753Z", 1},
    };
    // A type line changes the default type: every line is tested right after the heading.
    for (Start const& s : starts) {
        SCOPED_TRACE(s.line);
        f.checkHeader("SMRO01 YRBK 211200");
        EXPECT_EQ(f.checkStart(s.line), s.result);
    }

    // Under the SAUS70 heading a line without a type word is taken as METAR, so KABC 052355Z gives
    // 1. The SMRO01 heading of the first table is what lets 15015 give 5 without an AAXX line.
    struct Start const metars[] = {
        {"KABC 052355Z AUTO", 1}, {"KABC RMK AO2", 1}, {"KABC0 052355Z", 0}, // not a station word
        {"KABCDEF 052355Z", -1},                                             // seven characters
        {"  KABC 0523", 0},                                                  // indented: a continuation
        {"PCPN 0012", 0},         {"TSNO 1234", 0},    {"9ABC 1234", 0},
        {"KABC 12Z", 0},  // too short for a time group
        {"KABC NIL=", 3}, // an SAO-style NIL
        {"KABC SPECI", 0},
    };
    for (Start const& s : metars) {
        SCOPED_TRACE(s.line);
        f.checkHeader("SAUS70 KWBC 060000");
        EXPECT_EQ(f.checkStart(s.line), s.result);
    }

    // A line ends a report when it is blank or when its last character other than blanks is '='.
    // Text after the '=', as in the last case, keeps the report going.
    EXPECT_EQ(SfcWmoFile::checkEnd(""), 1);
    EXPECT_EQ(SfcWmoFile::checkEnd("  \t"), 1);
    EXPECT_EQ(SfcWmoFile::checkEnd("A2992=  "), 1);
    EXPECT_EQ(SfcWmoFile::checkEnd("A2992 = x"), 0);
}

// The feed's own framing: SOH, CR CR LF line ends and ETX around every product.
std::string framed(std::string const& text) {
    std::string out;
    size_t at = 0;
    bool first = true;
    // An empty line marks a product boundary, so the text should begin with one. For example,
    // empty, A, empty, B becomes SOH, A, ETX SOH, B, ETX, each line closed by CR CR LF.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A last line without a line feed has no position to step past: npos + 1 wraps to 0 and
        // would start the text over without end.
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.empty()) {
            out += first ? "\x01\r\r\n" : "\x03\x01\r\r\n";
            first = false;
        } else {
            out += line + "\r\r\n";
        }
    }
    return out + "\x03";
}

TEST(SfcWmoFile, RealBulletins) {
    std::string path = std::string(VYK_TEST_DATA_DIR) + "/surface/metar_2020010600.txt";
    std::vector<SfcWmoData> reports = split(path);
    // 708 reports end with '='; three more are ended by the report after them.
    ASSERT_EQ(reports.size(), 711u);
    int nil = 0;
    for (SfcWmoData const& r : reports) {
        SCOPED_TRACE(r.data);
        EXPECT_EQ(r.format, 1);
        EXPECT_TRUE(VYK::StrLib::check(r.id, "AAAA")) << r.id;
        EXPECT_EQ(std::strncmp(r.data, "METAR ", 6), 0);
        EXPECT_EQ(std::strchr(r.data, '='), nullptr);
        // The headings run across midnight: those of hour 0 belong to the 6th, the later hours to
        // the evening before.
        EXPECT_EQ(r.day, r.hour == 0 ? 6 : 5);
        nil += std::strstr(r.data, " NIL") != nullptr;
    }
    EXPECT_EQ(nil, 4);

    // The same text in feed framing must give equal reports and headings, which shows that control
    // characters and doubled carriage returns leave no trace in either.
    std::string text = vyktest::readAll(path);
    std::vector<SfcWmoData> again = splitText(framed(text));
    ASSERT_EQ(again.size(), reports.size());
    for (size_t k = 0; k < reports.size(); ++k) {
        EXPECT_STREQ(again[k].data, reports[k].data);
        EXPECT_STREQ(again[k].header, reports[k].header);
    }
}

TEST(SfcWmoFile, OpenAndClose) {
    TempDir t;
    std::string path = t.write("b.txt", "SAUS70 KXYZ 251800\nMETAR KABC 251753Z 18010KT=\n");
    EXPECT_EQ(SfcWmoFile::checkType(path.c_str()), 0);
    EXPECT_EQ(SfcWmoFile::checkType(t.file("missing").c_str()), -1);

    SfcWmoFile f;
    SfcWmoData r;
    EXPECT_EQ(f.read(r), 0);
    EXPECT_EQ(f.open(t.file("missing").c_str()), 0);
    EXPECT_FALSE(f.isOpen());
    ASSERT_EQ(f.open(path.c_str()), 1);
    // The heading holds no month or year, so the full date has to come from outside. This one
    // agrees with the heading in day and hour.
    VYK::Date d(2026, 12, 25, 18, 0, 0);
    f.setDate(d);
    ASSERT_EQ(f.read(r), 1);
    EXPECT_EQ(r.date.getSeconds(), d.getSeconds());
    EXPECT_EQ(f.read(r), 0);
    f.rewind();
    ASSERT_EQ(f.read(r), 1);
    EXPECT_STREQ(r.id, "KABC");
    f.close();
    EXPECT_EQ(f.read(r), 0);

    // Through a name object the file takes its date.
    VYK::Filename name(path.c_str());
    // Lies 36 hours before the heading's 251800, and the report must still carry it: r.date
    // follows the date given to the file, not the heading.
    VYK::Date named(2026, 12, 24, 6, 0, 0);
    name.setDate(named);
    ASSERT_EQ(f.open(name), 1);
    ASSERT_EQ(f.read(r), 1);
    EXPECT_EQ(r.date.getSeconds(), named.getSeconds());
}

// Lines beyond the line buffer, reports beyond the report buffer, binary noise: every report
// stays terminated within its fields and the reading ends.
TEST(SfcWmoFile, GarbledFiles) {
    // One line of over 500 characters and four continuations of 155 are together more than the
    // report field holds, as the last check of this test confirms.
    std::string longLine = "SAUS70 KXYZ 251800\nMETAR\nKABC 251753Z " + std::string(500, 'X') + "\n";
    for (int k = 0; k < 4; ++k)
        longLine += "     " + std::string(150, '1' + k) + "\n";
    longLine += "=\n";
    // The fixed seed repeats the same noise on each run with one standard library; the
    // distribution's output may differ between libraries.
    std::mt19937 rng(7);
    std::string noise = "SAUS70 KXYZ 251800\nMETAR\n";
    std::uniform_int_distribution<int> byte(0, 255);
    for (int k = 0; k < 20000; ++k) {
        int c = byte(rng);
        // Multiples of 5 become line feeds and other multiples of 7 become '=', so 35 gives a line
        // feed and 14 a '='. This makes many short lines and report ends. As 0 is a multiple of 5,
        // the noise holds no null byte.
        noise += static_cast<char>(c % 5 == 0 ? '\n' : c % 7 == 0 ? '=' : c);
    }
    for (std::string const& text : {longLine, noise}) {
        std::vector<SfcWmoData> got = splitText(text);
        for (SfcWmoData const& r : got) {
            EXPECT_LT(std::strlen(r.data), sizeof r.data);
            EXPECT_LT(std::strlen(r.id), sizeof r.id);
            EXPECT_LT(std::strlen(r.header), sizeof r.header);
        }
    }
    std::vector<SfcWmoData> got = splitText(longLine);
    ASSERT_FALSE(got.empty());
    // An oversized report is cut, not dropped: it fills the field up to the place of the
    // terminator.
    EXPECT_EQ(std::strlen(got[0].data), sizeof got[0].data - 1);
}

} // namespace
