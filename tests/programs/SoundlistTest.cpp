#include "../fields/GridTools.h"
#include "RunProgram.h"

#include "core/Vyk.h"
#include "fields/GridFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

std::string const DATA = VYK_TEST_DATA_DIR "/upperair/";

class SoundlistProgram : public testing::Test {
protected:
    Result soundlist(std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR, "-df", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_SOUNDLIST, all, {}, dir);
    }
    vyktest::TempDir dir;
};

} // namespace

// A sounding whose 0-6 km mean wind is 240 degrees at 20 knots, so the storm moves from 270
// degrees at 15 knots: every table, the indices, the parcel, the winds and the storm table.
TEST_F(SoundlistProgram, ListsOneSoundingAsTheReviewedText) {
    Result r = soundlist({"-id", "TST", DATA + "soundlist_tst.upa"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, vyktest::readAll(DATA + "soundlist_tst.txt"));
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
    EXPECT_NE(r.out.find("   Storm motion: 270 at  15 knt\n"), std::string::npos);
}

TEST_F(SoundlistProgram, RealSoundingsAndAnUnknownStation) {
    // A real sounding whose station is in the upper-air station list.
    Result oak = soundlist({"-id", "OAK", DATA + "22071300_upa.cvt"});
    EXPECT_EQ(oak.status, 0) << oak.err;
    EXPECT_NE(oak.out.find("Station: OAK\n"), std::string::npos) << oak.out;
    EXPECT_NE(oak.out.find("\nStorm Parameters\n"), std::string::npos);
    EXPECT_EQ(oak.out.find("nan"), std::string::npos);

    // The same station by its WMO number.
    Result wmo = soundlist({"-id", "72493", DATA + "22071300_upa.cvt"});
    EXPECT_EQ(wmo.status, 0) << wmo.err;
    EXPECT_EQ(wmo.out, oak.out);

    Result none = soundlist({"-id", "XYZ", DATA + "22071300_upa.cvt"});
    EXPECT_EQ(none.status, 10);
    EXPECT_NE((none.out + none.err).find("Unable to read station: XYZ"), std::string::npos)
        << none.out << none.err;
    Result absent = soundlist({"-id", "OAK", dir.file("absent.cvt")});
    EXPECT_EQ(absent.status, 10);
}

namespace {

// An own-format model file of constant 3 x 3 fields around 40N 100W: heights, temperatures
// (K), humidities and winds (m/s) at the levels given, and the surface pressure.
std::string modelFile(vyktest::TempDir const& dir, std::vector<float> const& levels) {
    // The grids take their variable indices from the variable table of the installed data.
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    std::string name = dir.file("model.grd");
    VYK::GridFile out(name.c_str(), 1, 2);
    auto put = [&out](char const* level, char const* var, char const* units, float value) {
        vyktest::writeConstantField(out, level, var, units, value);
    };
    for (float p : levels) {
        std::string level = std::to_string(static_cast<int>(p)) + "mb";
        float z = 8000 * std::log(1013.0f / p), t = 300 - 0.0065f * z;
        put(level.c_str(), "hght", "m", z);
        put(level.c_str(), "temp", "K", t);
        put(level.c_str(), "rhum", "%", 60);
        put(level.c_str(), "uwnd", "m/s", 10);
        put(level.c_str(), "vwnd", "m/s", 5);
    }
    put("sfc", "pres", "Pa", 99000);
    put("2m_ag", "temp", "K", 302);
    out.close();
    VYK::Vyk::setDatabasePath(nullptr);
    return name;
}

} // namespace

TEST_F(SoundlistProgram, ModelSoundingAtALatitudeAndLongitude) {
    std::string file =
        modelFile(dir, {1000, 950, 900, 850, 800, 700, 600, 500, 400, 300, 250, 200, 150, 100});
    Result r = soundlist({"-mo", "eta", "-id", "40,-100", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Station: 40,-100\n"), std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("SFC  990 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nParcel Indices\n"), std::string::npos);
    EXPECT_EQ(r.out.find("nan"), std::string::npos);

    // Too few fields for a sounding: nothing listed, and no error exit.
    std::string few = modelFile(dir, {});
    Result none = soundlist({"-mo", "eta", "-id", "40,-100", few});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out.find("Station:"), std::string::npos) << none.out;
}
