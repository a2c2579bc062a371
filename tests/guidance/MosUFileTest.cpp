/*
 * Builds bulletins in memory from known numbers, writes them to a temporary directory and checks
 * what MosUFile decodes from them into MosUData. The text grows in steps: half formats one station
 * column, station derives its values from the station and line numbers, and bulletin sets two
 * stations side by side and stacks two such pairs. Reading back goes through setModel, open and
 * then read until it fails, because a reader only picks up bulletins of its own model. The last
 * test splices hand-damaged lines between generated ones to see how far decoding gets.
 */
#include "guidance/MosUFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "guidance/MosUData.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::MosUData;
using VYK::MosUFile;

namespace {

constexpr float FM = static_cast<float>(VYK::Const::MISS);

// One station half of a FOUS line: the identifier (first line) or hour and precipitation,
// then R1R2R3 VVVLI PSDDFF HHT1T3T5, padded to the 36 characters of a half.
std::string half(std::string const& first, int r1, int r2, int r3, int vvv, int li, int ps, int dd, int ff,
                 int hh, int t1, int t3, int t5) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-5.5s%02d%02d%02d %3d%02d %02d%02d%02d %02d%2d%2d%2d", first.c_str(), r1,
                  r2, r3, vvv, li, ps, dd, ff, hh, t1, t3, t5);
    std::string s = buf;
    // The right-hand station starts directly after this half, so a left half of another length
    // would shift all of its columns.
    s.resize(36, ' ');
    return s;
}

// Station s of the bulletin at line i: every value tells where it came from.
std::string station(int s, int i, char const* id) {
    char first[32];
    if (i == 0)
        std::snprintf(first, sizeof first, "%s//", id);
    else
        std::snprintf(first, sizeof first, "%02d%03d", 6 * i, i);
    // Stations 0 and 1 take codes on both sides of the wrap-around: LI 96 stands for -4 while 6
    // stays 6, and PS 13 stands for 1013 while 98 stands for 998.
    int li = s == 0 ? 96 : 5 + s;
    int ps = s == 0 ? 13 : s == 1 ? 98 : 10 + i;
    int dd = s == 0 ? 27 : 30 + s;
    return half(first, 50 + s, 60 + i, 70, -3 + s, li, ps, dd, 10 + i, 54, 2 * s - 5, 5, 3);
}

// Stations 0 and 1 share the first block of lines and 2 and 3 the second, so the reader has to go
// through a block twice, once for each half. The lines argument is 11 for the NAM case (hours 0 to
// 60) and 9 for the NGM case (hours 0 to 48).
std::string bulletin(char const* heading, char const* runLine, int lines) {
    std::string b = std::string("\x01\r\r\n123 \r\r\n") + heading + "\r\r\nFRH63\r\r\n" + runLine +
                    "\r\r\nTTPTTR1R2R3 VVVLI PSDDFF HHT1T3T5    TTPTTR1R2R3 VVVLI PSDDFF HHT1T3T5\r\r\n";
    char const* ids[] = {"BOS", "ORD", "DEN", "FSD"};
    for (int pair = 0; pair < 2; pair++)
        for (int i = 0; i < lines; i++)
            b += station(2 * pair, i, ids[2 * pair]) + station(2 * pair + 1, i, ids[2 * pair + 1]) + "\r\r\n";
    return b + "$$\r\r\n\x03";
}

std::vector<MosUData> readAll(std::string const& path, char const* model) {
    MosUFile f;
    f.setModel(model);
    std::vector<MosUData> out;
    if (!f.open(path.c_str()))
        return out;
    MosUData d;
    // The limit of 100 ends the loop even if read were to keep succeeding on the same text. An
    // empty result means that the file did not open or held no bulletin for the model.
    while (f.read(d) && out.size() < 100)
        out.push_back(d);
    return out;
}

} // namespace

TEST(MosUFile, StationsLeftRightLeftRightWithConversions) {
    vyktest::TempDir dir;
    std::string path =
        dir.write("fous.txt", bulletin("FOUS63 KWNO 011200", "OUTPUT FROM NAM 12Z NOV 01 04", 11));
    std::vector<MosUData> st = readAll(path, "NAM");
    ASSERT_EQ(st.size(), 4u);
    char const* ids[] = {"BOS", "ORD", "DEN", "FSD"};
    for (int s = 0; s < 4; s++) {
        MosUData const& d = st[static_cast<size_t>(s)];
        EXPECT_STREQ(d.id, ids[s]);
        EXPECT_EQ(d.model, MosUData::NAM);
        ASSERT_EQ(d.num, 11);
        EXPECT_EQ(d.date.year, 2004);
        EXPECT_EQ(d.date.month, 11);
        EXPECT_EQ(d.date.day, 1);
        EXPECT_EQ(d.date.hour, 12);
        for (int i = 0; i < 11; i++) {
            EXPECT_EQ(d.hour[i], 6 * i) << s << " " << i;
            EXPECT_FLOAT_EQ(d.rhum[i][1], 50.0f + s);
            EXPECT_FLOAT_EQ(d.rhum[i][2], 60.0f + i);
            EXPECT_FLOAT_EQ(d.rhum[i][3], 70);
            EXPECT_FLOAT_EQ(d.rhum[i][0], FM);
            EXPECT_FLOAT_EQ(d.vert[i], -3.0f + s);
            EXPECT_FLOAT_EQ(d.spd[i], 10.0f + i);
            EXPECT_FLOAT_EQ(d.thick[i], 5540); // HH 54, T1 not below -10
            EXPECT_FLOAT_EQ(d.t[i][1], 2.0f * s - 5);
            EXPECT_FLOAT_EQ(d.t[i][2], 5);
            EXPECT_FLOAT_EQ(d.t[i][3], 3);
        }
        EXPECT_FLOAT_EQ(d.prec[0], FM);
        EXPECT_FLOAT_EQ(d.prec[10], 10);
    }
    EXPECT_FLOAT_EQ(st[0].lift[3], -4); // LI 96
    EXPECT_FLOAT_EQ(st[1].lift[3], 6);
    EXPECT_FLOAT_EQ(st[0].slPres[5], 1013); // PS 13
    EXPECT_FLOAT_EQ(st[1].slPres[5], 998);  // PS 98
    EXPECT_FLOAT_EQ(st[0].dir[2], 270);     // DD 27
    EXPECT_FLOAT_EQ(st[3].dir[2], 330);
    // Hour 7 lies between two lines and gives index 1, the line of hour 6. Hours 61 and -1 lie
    // outside the range 0 to 60 and give -1.
    EXPECT_EQ(st[0].getInd(7), 1);
    EXPECT_EQ(st[0].getInd(60), 10);
    EXPECT_EQ(st[0].getInd(61), -1);
    EXPECT_EQ(st[0].getInd(-1), -1);
}

TEST(MosUFile, ModelsAndTheirBulletins) {
    MosUFile f;
    EXPECT_STREQ(f.getModel(), "NAM MOS");
    f.setModel("eta");
    EXPECT_STREQ(f.getModel(), "ETA MOS");
    // An unknown model name leaves the earlier choice in force, so the name is still that of ETA.
    // Case does not matter in the names that are known.
    f.setModel("gfs");
    EXPECT_STREQ(f.getModel(), "ETA MOS");
    EXPECT_STREQ(MosUFile::getModel(4), "");
    // The NGM layout is not known: the records carry model, line count and hours only.
    vyktest::TempDir dir;
    std::string path =
        dir.write("ngm.txt", bulletin("FOUE6 KWBC 011200", "OUTPUT FROM NGM 00Z NOV 01 04", 9));
    std::vector<MosUData> st = readAll(path, "ngm");
    ASSERT_FALSE(st.empty());
    EXPECT_STREQ(st[0].id, "");
    EXPECT_EQ(st[0].model, MosUData::NGM);
    EXPECT_EQ(st[0].num, 9);
    EXPECT_EQ(st[0].hour[8], 48);
    EXPECT_FLOAT_EQ(st[0].rhum[0][1], FM);
    // A NAM reader passes the NGM bulletin over.
    EXPECT_TRUE(readAll(path, "nam").empty());
    EXPECT_EQ(f.open(path.c_str(), 0), 0);
    MosUData d;
    EXPECT_EQ(f.read(d), 0);
}

// A short bulletin: stations end early at a short line, a right half without a station gives
// an empty identifier, slashes and letters read as missing.
TEST(MosUFile, GarbledBulletinsDecodeAsFarAsTheyGo) {
    // After a normal first line come a line with slashes and letters in some fields, a line of
    // only two characters and one of 400 digits. The month "XXX" cannot be read either, yet the
    // station is still returned, with the month missing.
    std::string b = std::string("\x01\r\r\n123 \r\r\nFOUS63 KWNO 011200\r\r\n") +
                    "OUTPUT FROM NAM 12Z XXX 99 \r\r\nTITLES\r\r\n" + station(0, 0, "BOS") + "\r\r\n" +
                    "06000//6070  XX96 13//10 54-5 5 3\r\r\n" + "12\r\r\n" + station(0, 3, "BOS") + "\r\r\n" +
                    std::string(400, '9') + "\r\r\n";
    vyktest::TempDir dir;
    // A second bulletin breaks off right after its heading, so the reader also meets the end of
    // the file inside a bulletin.
    std::string path =
        dir.write("bad.txt", b + "\x03" + std::string("\x01\r\r\n5 \r\r\nFOUS63 KWNO 011200\r\r\n"));
    std::vector<MosUData> st = readAll(path, "nam");
    // Only a lower bound is checked, as the damaged text fixes just the first two records.
    ASSERT_GE(st.size(), 2u);
    MosUData const& d = st[0];
    EXPECT_STREQ(d.id, "BOS");
    EXPECT_EQ(d.date.month, VYK::Const::MISS);
    EXPECT_FLOAT_EQ(d.rhum[1][1], FM); // "//"
    EXPECT_FLOAT_EQ(d.rhum[1][2], 60);
    EXPECT_FLOAT_EQ(d.vert[1], FM); // " XX"
    EXPECT_FLOAT_EQ(d.lift[1], -4);
    EXPECT_FLOAT_EQ(d.dir[1], FM);
    EXPECT_FLOAT_EQ(d.thick[1], 5540);
    EXPECT_FLOAT_EQ(d.spd[2], FM); // the station ended at the short line
    EXPECT_STREQ(st[1].id, "");    // no right-hand station
    MosUFile f;
    MosUData u;
    // The line count is set before the decoders are called directly. They answer 0 for a text that
    // is too short and for a null pointer, and decodeNGM does so even for a well-formed station
    // half.
    u.setNum(11);
    EXPECT_EQ(f.decodeETA("short", u), 0);
    EXPECT_EQ(f.decodeETA(nullptr, u), 0);
    EXPECT_EQ(f.decodeNGM(station(0, 0, "BOS").c_str(), u), 0);
}
