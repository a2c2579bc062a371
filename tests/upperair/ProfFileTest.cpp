/*
 * Checks the reading of wind-profiler BUFR messages into ProfData, one subset per read call.
 * Messages come from reference files under SAMPLES, whose decoded values stand in a .ref file
 * beside them, or are packed bit by bit by incrementProfile and saved through the fixture. A test
 * opens a ProfFile, expects 1 from read for each subset and 0 after the last, and compares
 * heights, wind components and identifiers. The tests also cover levels beyond the table's size
 * and files that must not open.
 */
#include "../core/TestSupport.h"
#include "BufrBuild.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "upperair/ProfData.h"
#include "upperair/ProfFile.h"

#include <cmath>
#include <fstream>

using namespace VYK;
using vyktest::Bits;
using vyktest::bufrMessage;
using vyktest::TempDir;

namespace {

std::string const SAMPLES = VYK_TEST_DATA_DIR "/upperair/";
float const M = Const::MISS;

// The values of one element code in a reference file, in order ("MISS" as Const::MISS).
std::vector<float> referenceValues(std::string const& name, std::string const& code) {
    // Stays empty when the file cannot be opened or lacks the code, so callers compare the size
    // with a known count.
    std::vector<float> out;
    std::ifstream in(SAMPLES + name + ".ref");
    // A line is a six-digit code, a bar and the value, so the key is seven characters and the
    // value starts at index 7.
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 7, code + "|") == 0)
            out.push_back(line.substr(7) == "MISS" ? M : std::stof(line.substr(7)));
    return out;
}

class ProfFileTest : public vyktest::InstalledData {
protected:
    // Uses one file name for every message, so open the returned path before writing the next one.
    std::string write(std::string const& bytes) { return dir.write("p.bufr", bytes); }
    TempDir dir;
};

// Levels as the US network codes them: increments, u, v and w, with a delayed replication.
std::string incrementProfile(int block, int station, std::vector<std::array<float, 4>> const& levels,
                             int subsets = 1) {
    // Each level holds the height increment in metres, then u, v and w in m/s. Widths, offsets and
    // order here must match the descriptor list at the end, since the bits carry no field marks.
    Bits b;
    for (int s = 0; s < subsets; s++) {
        b.put(static_cast<uint64_t>(block), 7).put(static_cast<uint64_t>(station), 10);
        // The replication count has 8 bits, so a subset holds at most 255 levels.
        b.put(levels.size(), 8);
        for (auto const& l : levels) {
            // Stored as value + 400 in 12 bits: 250 m becomes 650. The cast truncates, so pass
            // whole metres from -400 up.
            b.put(static_cast<uint64_t>(l[0] + 400), 12);
            // Tenths offset by 4096: 1.5 becomes 4111 and -2 becomes 4076. All 13 bits set, 8191,
            // means missing.
            for (int k = 1; k <= 2; k++)
                b.put(l[k] == M ? 8191 : static_cast<uint64_t>(std::lround(l[k] * 10 + 4096)), 13);
            // The same offset, but in hundredths, so the range is smaller: 40.9 becomes 8186, just
            // below the missing code.
            b.put(l[3] == M ? 8191 : static_cast<uint64_t>(std::lround(l[3] * 100 + 4096)), 13);
        }
    }
    // 104000 repeats the four descriptors after the count 31001, so the identifiers appear once
    // per subset and the other four once per level.
    return bufrMessage(3, {1001, 1002, 104000, 31001, 7005, 11003, 11004, 11006}, b, subsets);
}

} // namespace

TEST_F(ProfFileTest, EuropeanProfilerGivesWindsFromHeightsDirectionsAndSpeeds) {
    std::string name = "bufr3_windprofiler_eu_ecmf_08059_201412312159";
    ProfFile f;
    ASSERT_EQ(f.open((SAMPLES + name + ".bufr").c_str()), 1);
    ProfData p;
    ASSERT_EQ(f.read(p), 1);
    // Block 8 and station 59 are padded to two digits each, which gives four characters here and
    // not five.
    EXPECT_STREQ(p.id, "0859");
    EXPECT_FLOAT_EQ(p.location.lat, 43.38f);
    EXPECT_FLOAT_EQ(p.location.lon, -3.04f);
    EXPECT_FLOAT_EQ(p.elevation, 62);
    std::vector<float> heights = referenceValues(name, "007007"), dirs = referenceValues(name, "011001"),
                       speeds = referenceValues(name, "011002"), ws = referenceValues(name, "011006");
    ASSERT_EQ(heights.size(), 32u);
    ASSERT_EQ(p.numLevels, 32) << "every level has a w, missing or not";
    for (int i = 0; i < p.numLevels; i++) {
        ProfData::Level const& l = p.levels[i];
        EXPECT_FLOAT_EQ(l.height, heights[i]) << i;
        // A direction without a speed, or the reverse, gives no vector, so u must be missing.
        if (dirs[i] == M || speeds[i] == M) {
            EXPECT_EQ(l.u, M) << i;
            continue;
        }
        // The direction is where the wind comes from, hence the minus signs: 270 degrees at 10 m/s
        // gives u = 10 and v near 0.
        float rad = dirs[i] * 0.017453292519943295f;
        EXPECT_NEAR(l.u, -speeds[i] * std::sin(rad), 1e-4) << i;
        EXPECT_NEAR(l.v, -speeds[i] * std::cos(rad), 1e-4) << i;
        EXPECT_NEAR(l.w, ws[i], 1e-4) << i;
    }
    EXPECT_EQ(f.read(p), 0) << "no subset left";
}

TEST_F(ProfFileTest, UsProfilerGivesHeightsAboveTheStationAndComponents) {
    std::string name = "bufr3_windprofiler_us_ecmf_74533_201210310000";
    ProfFile f;
    ASSERT_EQ(f.open((SAMPLES + name + ".bufr").c_str()), 1);
    ProfData p;
    ASSERT_EQ(f.read(p), 1);
    EXPECT_STREQ(p.id, "74533");
    EXPECT_FLOAT_EQ(p.elevation, 1524);
    std::vector<float> above = referenceValues(name, "007006"), us = referenceValues(name, "011003"),
                       ws = referenceValues(name, "011006");
    // Must hold before the loop, which uses the level number as an index into the reference
    // values.
    ASSERT_EQ(p.numLevels, static_cast<int>(above.size()));
    for (int i = 0; i < p.numLevels; i++) {
        // This message codes heights above the station, so the elevation of 1524 m is added to
        // each.
        EXPECT_FLOAT_EQ(p.levels[i].height, 1524 + above[i]) << i;
        // Zero tolerance for a missing value demands exactly the MISS constant.
        EXPECT_NEAR(p.levels[i].u, us[i], us[i] == M ? 0 : 1e-4) << i;
        EXPECT_NEAR(p.levels[i].w, ws[i], ws[i] == M ? 0 : 1e-4) << i;
    }
    EXPECT_EQ(f.read(p), 0);
}

// Reading lists every decoded item and the end of each subset on standard output.
TEST_F(ProfFileTest, ReadingListsTheDecodedItems) {
    std::string path = write(incrementProfile(12, 345, {{100, 1.5f, -2, 0.1f}, {150, 3, 4, 0.2f}}, 2));
    ProfFile f;
    ASSERT_EQ(f.open(path.c_str()), 1);
    ProfData p;
    // One capture spans both reads, so the text holds the items of two subsets.
    testing::internal::CaptureStdout();
    ASSERT_EQ(f.read(p), 1);
    ASSERT_EQ(f.read(p), 1);
    std::string out = testing::internal::GetCapturedStdout();
    size_t first = out.find("bufr next dataset\n");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("bufr next dataset\n", first + 1), std::string::npos) << "one line a subset";
    // Items are listed by class and element: 1/1 is the block number 001001, 11/6 the vertical
    // wind 011006.
    EXPECT_NE(out.find("[  1/  1]"), std::string::npos) << out;
    EXPECT_NE(out.find("[ 11/  6]"), std::string::npos) << out;
    EXPECT_LT(out.find("[ 11/  6]"), first) << "the items of a subset come before its end";
}

TEST_F(ProfFileTest, IncrementsIdentifiersAndWindLimits) {
    // The station number is padded to two digits, not three: 12 and 5 give "1205".
    struct Case {
        int block, station;
        char const* id;
    } const ids[] = {{12, 345, "12345"}, {12, 5, "1205"}};
    for (Case const& c : ids) {
        ProfFile f;
        ASSERT_EQ(f.open(write(incrementProfile(c.block, c.station,
                                                {{250, 1, 2, 0.5f}, {250, M, 200, 0.1f}, {250, 3, 4, 40.9f}}))
                             .c_str()),
                  1);
        ProfData p;
        ASSERT_EQ(f.read(p), 1);
        EXPECT_STREQ(p.id, c.id);
        ASSERT_EQ(p.numLevels, 3);
        // Each increment counts twice: 0 + 250 = 250, then 500 after the level; 500 + 250 = 750,
        // then 1000; 1000 + 250 = 1250.
        float const heights[] = {250, 750, 1250};
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(p.levels[i].height, heights[i])
                << "increment added when read and after each level";
        // The two components are judged separately: here u is coded missing, while v is a readable
        // 200 that the limit rejects.
        EXPECT_EQ(p.levels[1].u, M) << "missing stays missing";
        EXPECT_EQ(p.levels[1].v, M) << "200 m/s or more is not a wind";
        EXPECT_NEAR(p.levels[2].w, 40.9f, 1e-4);
        EXPECT_EQ(f.read(p), 0);
    }
}

TEST_F(ProfFileTest, TooManyLevelsAreCountedNotStored) {
    // Five more than MAX_LEVELS. The second subset can decode properly only if the items of the
    // surplus levels are still consumed.
    std::vector<std::array<float, 4>> levels(105, {100, 1, 1, 0.1f});
    ProfFile f;
    ASSERT_EQ(f.open(write(incrementProfile(12, 345, levels, 2)).c_str()), 1);
    EXPECT_EQ(f.getNumSubsets(), 2);
    ProfData p;
    for (int s = 0; s < 2; s++) {
        testing::internal::CaptureStderr();
        ASSERT_EQ(f.read(p), 1) << s;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(p.numLevels, ProfData::MAX_LEVELS);
        // Still 5 after the second subset, so the count starts afresh with each read.
        EXPECT_EQ(f.getDropped(), 5);
        EXPECT_NE(said.find("5 levels beyond 100"), std::string::npos) << said;
        // Level i lies at 100 * (2i + 1), so the last one stored, i = 99, is at 19900 m.
        EXPECT_FLOAT_EQ(p.levels[99].height, 100 * 199) << "heights run on past the dropped levels";
    }
    EXPECT_EQ(f.read(p), 0) << "the end of the subsets";
}

TEST_F(ProfFileTest, FilesThatAreNotProfilersFailToOpen) {
    EXPECT_EQ(ProfFile::checkType("/nonexistent"), -1);
    // The octal escape ends after three digits, so the bytes are the netCDF signature followed by
    // "rest".
    EXPECT_EQ(ProfFile::checkType(dir.write("c.nc", "CDF\001rest").c_str()), 1);
    EXPECT_EQ(ProfFile::checkType(dir.write("b.bufr", "BUFR....").c_str()), 0);
    // One object goes through every open below, so a failed open must leave it able to take the
    // next file.
    ProfFile f;
    EXPECT_EQ(f.open(dir.write("x.txt", "not a message at all\n").c_str()), 0);
    EXPECT_FALSE(f.isOpen());
    ProfData p;
    EXPECT_EQ(f.read(p), 0);
    std::string whole = incrementProfile(12, 345, {{250, 1, 2, 0.5f}});
    EXPECT_EQ(f.open(write(whole.substr(0, 40)).c_str()), 0) << "cut in section 3";
    // A message cut in its data has no "7777" where its length says: nothing of it is read.
    EXPECT_EQ(f.open(write(whole.substr(0, whole.size() - 10)).c_str()), 0) << "cut in the data";
    ASSERT_EQ(f.open(write(whole).c_str()), 1);
    ASSERT_EQ(f.read(p), 1);
    EXPECT_EQ(f.read(p), 0);
}

TEST_F(ProfFileTest, IncrementsOfAMessageMadeWithTheReferenceEncoder) {
    ProfFile f;
    ASSERT_EQ(f.open((SAMPLES + "prof_increments.bufr").c_str()), 1);
    ProfData p;
    ASSERT_EQ(f.read(p), 1);
    EXPECT_STREQ(p.id, "12345");
    EXPECT_FLOAT_EQ(p.elevation, 1524);
    ASSERT_EQ(p.numLevels, 3);
    // Increments of 250, 250 and 500 give these heights: 1000 is reached after the second level,
    // and 500 more makes 1500. The elevation of 1524 is not added, unlike the heights above the
    // station in the US message.
    float const heights[] = {250, 750, 1500}, us[] = {1.5f, 3, -4.2f}, vs[] = {-2.5f, M, 6.1f};
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(p.levels[i].height, heights[i]) << i;
        EXPECT_NEAR(p.levels[i].u, us[i], 1e-4) << i;
        EXPECT_NEAR(p.levels[i].v, vs[i], vs[i] == M ? 0 : 1e-4) << i;
    }
    EXPECT_EQ(f.read(p), 0);
}
