#include "guidance/MosFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "guidance/MosData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::MosData;
using VYK::MosFile;

namespace {

constexpr int M = VYK::Const::MISS;
std::string const DIR = VYK_TEST_DATA_DIR "/guidance/";

std::vector<MosData> readAll(std::string const& path, char const* model) {
    MosFile f;
    f.setModel(model);
    std::vector<MosData> out;
    if (!f.open(path.c_str()))
        return out;
    MosData d;
    while (f.read(d) && out.size() < 100)
        out.push_back(d);
    return out;
}

std::vector<int> row(int const* a, int n) { return std::vector<int>(a, a + n); }
std::string letters(char const* a, int n) { return std::string(a, static_cast<size_t>(n)); }

// One filed product as the ingest writes it: start-of-heading line, sequence, heading, text.
std::string filed(char const* heading, std::vector<std::string> const& lines) {
    std::string s = "\x01\r\r\n123 \r\r\n";
    s += heading;
    s += "\r\r\n";
    for (auto const& l : lines)
        s += l + "\r\r\n";
    return s + "\x03";
}

} // namespace

TEST(MosFile, GfsBulletinColumnByColumn) {
    std::vector<MosData> st = readAll(DIR + "mav_2014010100.txt", "gfs");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_STREQ(st[0].id, "KEED");
    EXPECT_STREQ(st[1].id, "KELN");
    EXPECT_STREQ(st[2].id, "KEPH");
    MosData const& d = st[0];
    EXPECT_EQ(d.model, MosData::GFS);
    ASSERT_EQ(d.num, 21);
    EXPECT_EQ(d.date.year, 2014);
    EXPECT_EQ(d.date.month, 1);
    EXPECT_EQ(d.date.day, 1);
    EXPECT_EQ(d.date.hour, 0);
    EXPECT_EQ(row(d.hour, 21), (std::vector<int>{6,  9,  12, 15, 18, 21, 24, 27, 30, 33, 36,
                                                 39, 42, 45, 48, 51, 54, 57, 60, 66, 72}));
    EXPECT_EQ(row(d.t, 21), (std::vector<int>{48, 46, 45, 44, 56, 65, 67, 59, 56, 53, 51,
                                              48, 57, 65, 67, 58, 54, 49, 47, 55, 66}));
    EXPECT_EQ(d.td[20], 24);
    // A 00 UTC run starts with a maximum: 68 max, 48 min, 68 max, 42 min, 67 max at 72 hours.
    EXPECT_EQ(d.tmax[6], 68);
    EXPECT_EQ(d.tmin[10], 48);
    EXPECT_EQ(d.tmax[14], 68);
    EXPECT_EQ(d.tmin[18], 42);
    EXPECT_EQ(d.tmax[20], 67);
    EXPECT_EQ(d.tmin[6], M);
    EXPECT_EQ(letters(d.cover, 21), "CCCCCCCCCCCCCCFSFCFFB");
    EXPECT_EQ(d.wdir[0], 300);
    EXPECT_EQ(d.wdir[5], 20);
    EXPECT_EQ(d.wspd[5], 14);
    EXPECT_EQ(row(d.pop6, 21),
              (std::vector<int>{M, M, 0, M, 2, M, 0, M, 1, M, 0, M, 1, M, 2, M, 1, M, 1, 2, 1}));
    EXPECT_EQ(d.pop12[6], 2);
    EXPECT_EQ(d.pop12[20], 2);
    EXPECT_EQ(d.pot6[2], 0);
    EXPECT_EQ(d.post6[2], 3);
    EXPECT_EQ(d.post6[16], 2);
    EXPECT_EQ(d.post6[20], 0);
    EXPECT_EQ(d.post12[4], 4);
    EXPECT_EQ(d.post12[19], 6);
    EXPECT_EQ(d.posn[0], 21);
    EXPECT_EQ(d.pozp[0], 0);
    EXPECT_EQ(d.ptype[20], 'R');
    EXPECT_EQ(d.qsf24[10], M); // the GFS layout reads no snowfall row
    EXPECT_EQ(d.ceiling[0], 8);
    EXPECT_EQ(d.vis[20], 7);
    EXPECT_STREQ(d.obvis[0], "N");
}

TEST(MosFile, NamBulletinOfA12UtcRun) {
    std::vector<MosData> st = readAll(DIR + "met_2017081212.txt", "nam");
    ASSERT_EQ(st.size(), 4u);
    EXPECT_STREQ(st[3].id, "KFSD");
    MosData const& d = st[0];
    EXPECT_STREQ(d.id, "KFOZ");
    EXPECT_EQ(d.model, MosData::NAM);
    EXPECT_EQ(d.date.hour, 12);
    // "N/X" of a 12 UTC run: 47 min, 68 max, 47 min, 71 max, 47 min at 72 hours.
    EXPECT_EQ(d.tmin[6], 47);
    EXPECT_EQ(d.tmax[10], 68);
    EXPECT_EQ(d.tmin[14], 47);
    EXPECT_EQ(d.tmax[18], 71);
    EXPECT_EQ(d.tmin[20], 47);
    EXPECT_EQ(d.t[0], 75);
    EXPECT_EQ(d.pop6[10], 39);
    EXPECT_EQ(d.pot6[10], 14);
    EXPECT_EQ(d.pot12[12], 16);
    EXPECT_EQ(d.ceiling[13], 1);
    EXPECT_EQ(d.vis[14], 1);
    EXPECT_STREQ(d.obvis[13], "FG");
    EXPECT_STREQ(d.obvis[15], "BR");
    EXPECT_STREQ(d.obvis[20], "FG");
    EXPECT_EQ(d.ptype[0], ' '); // no TYP row in summer
}

TEST(MosFile, ExtendedBulletinWithNormalsAndRecordSeparators) {
    std::vector<MosData> st = readAll(DIR + "mex_2020071012.txt", "gfsx");
    ASSERT_EQ(st.size(), 4u);
    EXPECT_STREQ(st[0].id, "KY63");
    EXPECT_STREQ(st[3].id, "KYKN");
    MosData const& d = st[0];
    EXPECT_EQ(d.model, MosData::GFSX);
    ASSERT_EQ(d.num, 15);
    EXPECT_EQ(d.hour[0], 24);
    EXPECT_EQ(d.hour[14], 192);
    EXPECT_EQ(d.date.month, 7);
    EXPECT_EQ(d.date.hour, 12);
    // N/X  62  73| 61  78| ... | 60 59 82: minimum first after 12 UTC, then the normals.
    EXPECT_EQ(d.tmin[0], 62);
    EXPECT_EQ(d.tmax[1], 73);
    EXPECT_EQ(d.tmin[14], 60);
    EXPECT_EQ(d.normMin, 59);
    EXPECT_EQ(d.normMax, 82);
    EXPECT_EQ(d.t[14], 62);
    // OV PC | CL CL: partly cloudy is stored as scattered.
    EXPECT_EQ(letters(d.cover, 4), "OSCC");
    EXPECT_EQ(d.wspd[5], 23);
    EXPECT_EQ(d.pop12[14], 21);
    EXPECT_EQ(d.normPop24, M); // "999"
    EXPECT_EQ(d.pop24[1], 76);
    EXPECT_EQ(d.qpf24[7], 3);
    EXPECT_EQ(d.qpf12[12], M); // blank
    EXPECT_EQ(d.pot24[2], 53);
    EXPECT_EQ(d.pot24[14], 22);
}

// A 00 UTC run puts its 24-hour values under other half-days than a 12 UTC run: each is read
// under the column it stands in. The file is laid out as public archives keep bulletins: no
// start-of-heading line, the WMO heading first, bare line feeds.
TEST(MosFile, ExtendedBulletinOfA00UtcRun) {
    vyktest::TempDir dir;
    std::string text = "FEUS21 KWNO 110000\n"
                       "MEXNE1\n"
                       " KABE   GFSX MOS GUIDANCE   7/11/2020  0000 UTC\n"
                       "FHR  24| 36  48| 60  72| 84  96|108 120|132 144|156 168|180 192\n"
                       "     SAT| SUN 12| MON 13| TUE 14| WED 15| THU 16| FRI 17|SAT CLIMO\n"
                       "X/N  89| 71  90| 70  88| 68  85| 65  84| 64  84| 64  85| 66 66 86\n"
                       "TMP  81| 74  85| 73  82| 70  79| 68  79| 67  79| 68  79| 69\n"
                       "P12   6| 15  29| 18  40| 25  23| 11  14| 12  15| 14  19| 15 17 20\n"
                       "P24    |     36|     49|     33|     18|     19|     23|     24\n"
                       "Q12   0|  0   1|  0   2|  0   0|  0   0|       |       |\n"
                       "Q24    |      1|      2|      0|      0|       |       |\n"
                       "T12   1|  4  37|  9  47| 11  23|  2   9|  1  14|  3  18|  3\n"
                       "T24    |  4    | 53    | 35    | 23    | 16    | 15    | 21\n"
                       "SNW    |      0|      0|      1|       |       |       |\n";
    std::vector<MosData> st = readAll(dir.write("mex00.txt", text), "gfsx");
    ASSERT_EQ(st.size(), 1u);
    MosData const& d = st[0];
    EXPECT_STREQ(d.id, "KABE");
    EXPECT_EQ(d.date.hour, 0);
    EXPECT_EQ(d.tmax[0], 89);
    EXPECT_EQ(d.tmin[1], 71);
    // P24, Q24 and SNW end with the 48, 72 ... hour columns, T24 with the 36, 60 ... ones.
    EXPECT_EQ(row(d.pop24, 15), (std::vector<int>{M, M, 36, M, 49, M, 33, M, 18, M, 19, M, 23, M, 24}));
    EXPECT_EQ(row(d.qpf24, 15), (std::vector<int>{M, M, 1, M, 2, M, 0, M, 0, M, M, M, M, M, M}));
    EXPECT_EQ(row(d.pot24, 15), (std::vector<int>{M, 4, M, 53, M, 35, M, 23, M, 16, M, 15, M, 21, M}));
    EXPECT_EQ(d.qsf24[6], 1);
    EXPECT_EQ(d.qsf24[1], M);
}

// The start-of-heading line with a bare line feed (as a LAMP product of the archives has it)
// starts a product like the filed one.
TEST(MosFile, StartOfHeadingWithABareLineFeed) {
    std::string lav = vyktest::readAll(DIR + "lav_2020071012.txt");
    std::string bare;
    for (char c : lav)
        if (c != '\r' && c != '\x03')
            bare += c;
    ASSERT_EQ(bare.compare(0, 2, "\x01\n"), 0);
    vyktest::TempDir dir;
    std::vector<MosData> st = readAll(dir.write("lav.txt", bare), "lamp");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_STREQ(st[1].id, "PHHI");
    EXPECT_EQ(st[1].t[5], 74);
}

TEST(MosFile, LampBulletinWithMissingRunsOfNines) {
    std::vector<MosData> st = readAll(DIR + "lav_2020071012.txt", "lamp");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_STREQ(st[0].id, "PHBK");
    EXPECT_EQ(st[0].t[5], M); // PHBK gives clouds only
    EXPECT_EQ(st[0].cover[0], 'B');
    MosData const& d = st[1];
    EXPECT_STREQ(d.id, "PHHI");
    EXPECT_EQ(d.model, MosData::LAMP);
    ASSERT_EQ(d.num, 25);
    EXPECT_EQ(d.hour[24], 25);
    EXPECT_EQ(d.t[0], M);
    EXPECT_EQ(d.t[4], M);
    EXPECT_EQ(d.t[5], 74);
    EXPECT_EQ(d.t[17], 74);
    EXPECT_EQ(d.t[18], M);
    EXPECT_EQ(d.t[19], M);
    EXPECT_EQ(d.wdir[0], M); // 99 gives 990
    EXPECT_EQ(d.wdir[8], 90);
    EXPECT_EQ(d.wspd[11], 16);
    EXPECT_EQ(d.pop6[5], 0);
    EXPECT_EQ(d.pop6[11], 5);
    EXPECT_EQ(d.ceiling[1], 7);
    EXPECT_EQ(d.vis[0], 7);
}

TEST(MosFile, ModelNamesAndTitles) {
    struct Case {
        char const* name;
        char const* title;
    } const cases[] = {{"ngm", "NGM MOS"},       {"ETA", "ETA MOS"},   {"mos_nam", "NAM MOS"},
                       {"AvN", "AVN MOS"},       {"GFS", "GFS MOS"},   {"mrf", "MRF MOS"},
                       {"mos_gfsx", "GFSX MOS"}, {"LAMP", "LAMP MOS"}, {"nonsense", "LAMP MOS"}};
    MosFile f;
    EXPECT_STREQ(f.getModel(), "NAM MOS");
    for (Case const& c : cases) {
        f.setModel(c.name);
        EXPECT_STREQ(f.getModel(), c.title) << c.name;
    }
    EXPECT_STREQ(MosFile::getModel(0), "");
    EXPECT_STREQ(MosFile::getModel(9), "");
    EXPECT_EQ(f.open((DIR + "met_2017081212.txt").c_str(), 2), 0);
    MosData d;
    EXPECT_EQ(f.read(d), 0);
    EXPECT_EQ(f.open("/nonexistent/file"), 0);
    EXPECT_EQ(f.read(d), 0);
}

// The NGM layout, of which no real bulletin is at hand, from lines written with known values.
TEST(MosFile, NgmRowsFromKnownValues) {
    std::string hours = "HOUR   06 09 12 15 18 21 00 03 06 09 12 15 18 21 00 03 06 09 12";
    std::vector<std::string> lines = {
        "KBOS   NGM MOS GUIDANCE   11/01/2004  1200 UTC",
        "DAY /NOV  1          /NOV  2                /NOV  3          ",
        hours,
        " MN/MX                   41          55          39          52",
        " TEMP  50 48 46 44 43 42 45 52 54 50 47 45 42 41 44 50 52 49 45",
        " DEWPT 40 40 39 38 37 36 36 38 39 40 40 38 36 35 35 36 37 37 36",
        " CLDS  BK BK SC SC CL CL CL SC BK OV OV XX SC CL CL SC SC BK OV",
        " WDIR  27 27 28 29 30 31 32 30 28 99 25 24 23 22 21 20 19 18 17",
        " WSPD  12 10 09 08 07 06 05 06 08 10 12 14 16 99 12 10 08 06 04",
        " POP06       10    20    30    40    50    60    70    80    90",
        " POP12                   21          41          61          81",
        " QPF        0 1   1 2   2 3   3 4   4     5     6 3   0     9 9",
        " TSV06     1/ 2  3/ 4  5/ 6  7/ 8  9/10 11/12 13/14 15/16 99/99",
        " TSV12          21/22       23/24       25/26       27/28",
        " PTYPE  R  R  S  S  Z  Z  R  R  R  R  R  R  R  R  R  R  R  R  R",
        " CIG    4  5  6  7  8  9  1  2  3  4  5  6  7  8  9  1  2  3  4",
        " VIS    1  2  3  4  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5",
        " OBVIS  F  H  N  <  @  N  N  N  N  N  N  N  N  N  N  N  N  N  N",
    };
    vyktest::TempDir dir;
    std::string path = dir.write("ngm.txt", filed("FOUS14 KWBC 011200", lines));
    std::vector<MosData> st = readAll(path, "ngm");
    ASSERT_EQ(st.size(), 1u);
    MosData const& d = st[0];
    EXPECT_STREQ(d.id, "KBOS");
    EXPECT_EQ(d.model, MosData::NGM);
    ASSERT_EQ(d.num, 19);
    EXPECT_EQ(d.hour[18], 60);
    EXPECT_EQ(d.date.year, 2004);
    EXPECT_EQ(d.date.month, 11);
    EXPECT_EQ(d.date.hour, 12);
    EXPECT_EQ(d.tmin[6], 41);
    EXPECT_EQ(d.tmax[10], 55);
    EXPECT_EQ(d.tmin[14], 39);
    EXPECT_EQ(d.tmax[18], 52);
    EXPECT_EQ(d.t[0], 50);
    EXPECT_EQ(d.t[18], 45);
    EXPECT_EQ(d.td[18], 36);
    EXPECT_EQ(letters(d.cover, 19), "BBSSCCCSBOO SCCSSBO");
    EXPECT_EQ(d.wdir[0], 270);
    EXPECT_EQ(d.wdir[9], M);
    EXPECT_EQ(d.wspd[13], 99); // two figures never exceed the limit of 100
    EXPECT_EQ(d.pop6[2], 10);
    EXPECT_EQ(d.pop6[18], 90);
    EXPECT_EQ(d.pop12[6], 21);
    EXPECT_EQ(d.pop12[18], 81);
    EXPECT_EQ(row(d.qpf6, 19), (std::vector<int>{M, M, 0, M, 1, M, 2, M, 3, M, 4, M, 5, M, 6, M, 0, M, M}));
    EXPECT_EQ(row(d.qpf12, 19), (std::vector<int>{M, M, 1, M, 2, M, 3, M, 4, M, M, M, M, M, 3, M, M, M, M}));
    EXPECT_EQ(d.pot6[2], 1);
    EXPECT_EQ(d.post6[2], 2);
    EXPECT_EQ(d.pot6[16], 15);
    EXPECT_EQ(d.pot6[18], M);
    EXPECT_EQ(d.pot12[4], 21);
    EXPECT_EQ(d.post12[16], 28);
    EXPECT_EQ(letters(d.ptype, 6), "RRSSZZ");
    EXPECT_EQ(d.ceiling[5], M); // 9
    EXPECT_EQ(d.ceiling[6], 1);
    EXPECT_EQ(d.vis[0], 1);
    EXPECT_STREQ(d.obvis[0], "F");
    EXPECT_STREQ(d.obvis[1], "H");
    EXPECT_STREQ(d.obvis[3], "");
    EXPECT_STREQ(d.obvis[4], "");
}

TEST(MosFile, NgmIdentifierFromTheHourRow) {
    MosData d;
    d.setNum(19);
    EXPECT_EQ(MosFile::decodeNGM("   NGM MOS GUIDANCE   11/01/2004  0000 UTC", d), 1);
    EXPECT_STREQ(d.id, "");
    EXPECT_EQ(d.date.month, 11);
    EXPECT_EQ(MosFile::decodeNGM("KALB  06 09 12 15 18 21 00 03 06 09 12 15", d), 1);
    EXPECT_STREQ(d.id, "KALB");
    EXPECT_EQ(MosFile::decodeNGM("HOUR  06 09 12 15 18 21 00 03 06 09 12 15", d), 1);
    EXPECT_STREQ(d.id, "KALB");
}

TEST(MosFile, HeaderIdentifiers) {
    struct Case {
        char const* line;
        char const* id;
    } const cases[] = {
        {"KFOZ   NAM MOS GUIDANCE    8/12/2017  1200 UTC", "KFOZ"},
        {"\x1eKFOZ   NAM MOS GUIDANCE    8/12/2017  1200 UTC", "KFOZ"},
        // Feeds that show the record separator as "^^".
        {"^^PHSF   NAM MOS GUIDANCE    8/12/2017  1200 UTC", "PHSF"},
        {"ABCDEFGHIJ NAM MOS GUIDANCE    8/12/2017  1200 UTC", "ABCDEF"},
        {"KFOZ   ETA MOS GUIDANCE    8/12/2017  1200 UTC", "KFOZ"},
    };
    for (Case const& c : cases) {
        MosData d;
        EXPECT_EQ(MosFile::decodeNAM(c.line, d), 1);
        EXPECT_STREQ(d.id, c.id) << c.line;
        EXPECT_EQ(d.date.day, 12) << c.line;
    }
}

TEST(MosFile, InitialHourDecidesMaximaAndMinima) {
    char const* line = "X/N                    47          68          47          71    49";
    struct Case {
        char const* header;
        bool maxFirst, allMin;
    } const cases[] = {{"KFOZ   NAM MOS GUIDANCE    8/12/2017  0000 UTC", true, false},
                       {"KFOZ   NAM MOS GUIDANCE    8/12/2017  1200 UTC", false, false},
                       {"KFOZ   NAM MOS GUIDANCE    8/12/2017  0600 UTC", false, true}};
    for (Case const& c : cases) {
        MosData d;
        d.setNum(21);
        MosFile::decodeNAM(c.header, d);
        MosFile::decodeNAM(line, d);
        int const cols[] = {6, 10, 14, 18, 20};
        int const vals[] = {47, 68, 47, 71, 49};
        for (int k = 0; k < 5; k++) {
            bool isMax = !c.allMin && ((k % 2 == 0) == c.maxFirst);
            EXPECT_EQ(isMax ? d.tmax[cols[k]] : d.tmin[cols[k]], vals[k]) << c.header << " k=" << k;
            EXPECT_EQ(isMax ? d.tmin[cols[k]] : d.tmax[cols[k]], M) << c.header << " k=" << k;
        }
    }
}

// A block without its closing row runs into the next station for at most 25 rows; the next
// header replaces the identifier and the date.
TEST(MosFile, BlockWithoutClosingRowEndsAfter25Rows) {
    std::vector<std::string> lines = {"KAAA   NAM MOS GUIDANCE    8/12/2017  1200 UTC",
                                      "TMP  75 78 74 58 52 49 50 65 67 64 60 53 50 49 49 58 66 71 68 52 49"};
    for (int i = 0; i < 10; i++)
        lines.push_back("DPT  46 46 49 48 46 45 47 53 52 53 53 49 48 47 47 53 54 54 56 52 49");
    lines.push_back("KBBB   NAM MOS GUIDANCE    8/13/2017  0000 UTC");
    for (int i = 0; i < 20; i++)
        lines.push_back("TMP  11 78 74 58 52 49 50 65 67 64 60 53 50 49 49 58 66 71 68 52 49");
    lines.push_back("KCCC   NAM MOS GUIDANCE    8/14/2017  0000 UTC");
    lines.push_back("OBV   N  N  N  N  N  N  N  N  N  N  N  N  N FG FG BR  N  N  N  N FG");
    vyktest::TempDir dir;
    std::string path = dir.write("nam.txt", filed("FOUS44 KWNO 121200", lines));
    std::vector<MosData> st = readAll(path, "nam");
    ASSERT_EQ(st.size(), 2u);
    EXPECT_STREQ(st[0].id, "KBBB");
    EXPECT_EQ(st[0].date.day, 13);
    EXPECT_EQ(st[0].t[0], 11);
    EXPECT_STREQ(st[1].id, "KCCC");
    EXPECT_STREQ(st[1].obvis[13], "FG");
}

// Garbled input decodes as far as it goes: a bad header, a bad time, short and unknown lines,
// an empty product, and lines of nothing but noise.
TEST(MosFile, GarbledLinesDecodeAsFarAsTheyGo) {
    std::vector<std::string> lines = {
        "KAAA   NAM MOS GUIDANCE    xx/yy/zzzz  ..00 UTC",
        "TMP  75 78 74 58 52 49 50 65 67 64 60 53 50 49 49 58 66 71 68 52 49",
        "ZZZ  unknown row of the bulletin with many characters",
        "WDR  2",
        "WSP  04 03 01",
        "KBBB   NAM MOS GUIDANCE    8/12/2017  1200 UTC",
        "TMP  75 78 7",
        "X/N  @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
        "CLD  CL CL CL CL FW SC SC SC OV OV OV OV OV OV OV OV SC SC FW SC BKXXXXXXXXXXXXXXXXXXXXXXXXXX",
        "TYP   R  R  R  R  R  R  R  R  R  R  R  R  R  R  R  R",
        "OBV   N  N",
        "KCCC   NAM MOS GUIDANCE 99999999999999/99999999999/-5  9999 UTC",
        "CIG   8  8  8  8  8  8  8  8  7  6  6  6  3  1  1  3  8  8  8  8  3",
    };
    vyktest::TempDir dir;
    std::string text = filed("FOUS44 KWNO 121200", lines) + filed("FOUS44 KWNO 121200", {}) +
                       std::string(300, '\x1e') + "\n" + std::string(5000, 'N') + "\n";
    std::string path = dir.write("bad.txt", text);
    std::vector<MosData> st = readAll(path, "nam");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_STREQ(st[0].id, "KAAA");
    EXPECT_EQ(st[0].date.month, M);
    EXPECT_EQ(st[0].t[20], 49);
    EXPECT_EQ(st[0].wdir[0], M); // a line shorter than 30 characters ends the block
    EXPECT_STREQ(st[1].id, "KBBB");
    EXPECT_EQ(st[1].t[0], M);
    EXPECT_EQ(st[2].id, std::string("KCCC"));
    EXPECT_EQ(st[2].ceiling[13], 1);
    for (char const* l : {"", "short", "TMP", "OBV   N  N  N  N  N  N  N  N  N  N"}) {
        MosData d;
        d.setNum(21);
        EXPECT_EQ(MosFile::decodeGFS(l, d), VYK::StrLib::length(l) >= 30 ? 1 : 0) << l;
        EXPECT_EQ(MosFile::decodeGFSX(l, d), VYK::StrLib::length(l) >= 30 ? 1 : 0) << l;
        EXPECT_EQ(MosFile::decodeLAMP(l, d), VYK::StrLib::length(l) >= 30 ? 1 : 0) << l;
        EXPECT_EQ(MosFile::decodeNGM(l, d), VYK::StrLib::length(l) >= 30 ? 1 : 0) << l;
    }
    MosData d;
    EXPECT_EQ(MosFile::decodeNAM(nullptr, d), 0);
}
