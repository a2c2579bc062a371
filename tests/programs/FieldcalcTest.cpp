/*
 * Runs the built fieldcalc on GRIB and grid files and compares what it prints or writes with
 * values worked out in the test process by the library. The fixture adds the data path to each
 * command and runs it with a temporary folder; body then cuts the banner off the output and
 * numbers turns the rest into floats. Written grids are read back with GridFile from that folder.
 * Failing commands are judged by exit status, message and, where a file was named, its absence.
 */
#include "RunProgram.h"

#include "fields/FieldCalc.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/EarthPoint.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// The macro must be a string literal, as it is joined to the path by standing next to it. The
// field has 16 columns and 31 rows, which the expected sizes and indices below rely on.
std::string const SAMPLE = VYK_TEST_DATA_DIR "/grib/g1_regular_ll_simple_2t.grib1";

class FieldcalcProgram : public vyktest::InstalledData {
protected:
    // Output names without a folder, such as "tgrad.grd", end up in dir, where the tests look for
    // them.
    Result fieldcalc(std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_FIELDCALC, all, {}, dir);
    }
    // Reads the file anew on each call, so a test may overwrite the values of its grid without
    // touching another's.
    static VYK::Grid sample() {
        VYK::Grid g;
        VYK::GribFile(SAMPLE.c_str()).read(g);
        return g;
    }
    vyktest::TempDir dir;
};

std::vector<float> numbers(std::string const& text) {
    std::vector<float> out;
    char const* p = text.c_str();
    char* end = nullptr;
    for (;;) {
        float v = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number; this is the only way out of the loop,
        // for the end of the text as well.
        if (end == p)
            break;
        out.push_back(v);
        p = end;
        // strtof skips leading white space but not a comma, so without this step a list would stop
        // after its first number.
        while (*p == '\n' || *p == ',')
            p++;
    }
    return out;
}

// The banner ends in a blank line; what follows is the command's output.
std::string body(std::string const& out) {
    // Only the first blank line counts, so later ones stay in the result. Output without one is
    // returned whole.
    size_t at = out.find("\n\n");
    return at == std::string::npos ? out : out.substr(at + 2);
}

} // namespace

TEST_F(FieldcalcProgram, ReportsOnAGribField) {
    Result info = fieldcalc({"info", SAMPLE});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Variable: temp [K] Size: 16 x 31"), std::string::npos) << info.out;

    VYK::Grid g = sample();
    float lo, hi;
    g.getRange(lo, hi);
    Result max = fieldcalc({"max", SAMPLE});
    ASSERT_EQ(numbers(body(max.out)).size(), 1u) << max.out;
    EXPECT_NEAR(numbers(body(max.out))[0], hi, 1e-3);
    Result valid = fieldcalc({"valid", SAMPLE});
    // 16 x 31 = 496: every point of the sample counts as valid.
    EXPECT_EQ(body(valid.out), "496\n");

    // A station, a latitude/longitude pair and a grid index, each one value.
    Result val = fieldcalc({"val", SAMPLE, "id", "LFPG", "ll", "45.5,10.25", "xy=3,4"});
    EXPECT_EQ(val.status, 0) << val.err;
    std::vector<float> v = numbers(body(val.out));
    // The values come in the order of the places on the command line. A place may be given as two
    // arguments (id LFPG) or as one with an equals sign (xy=3,4).
    ASSERT_EQ(v.size(), 3u) << val.out;
    EXPECT_NEAR(v[0], g.getValue(VYK::EarthPoint(49.010f, 2.548f)), 1e-3);
    EXPECT_NEAR(v[1], g.getValue(VYK::EarthPoint(45.5f, 10.25f)), 1e-3);
    EXPECT_NEAR(v[2], g.getValue(3, 4), 1e-3);

    // The answer is column, then row, with fractions: 15 degrees east falls midway between columns
    // 7 and 8, and 30 degrees north on row 15, the middle of the 31.
    Result loc = fieldcalc({"loc", SAMPLE, "ll=30,15"});
    EXPECT_EQ(body(loc.out), "7.500000,15.000000\n");
    // Without a place there is nothing to locate, which is no error: status 0 and an empty body.
    Result none = fieldcalc({"loc", SAMPLE});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(body(none.out), "");
}

TEST_F(FieldcalcProgram, WritesADerivedFieldInTheOwnFormat) {
    Result r = fieldcalc({"dx-tgrad", SAMPLE, "=", "tgrad.grd", "Temperature gradient"});
    ASSERT_EQ(r.status, 0) << r.err;
    VYK::Grid back;
    ASSERT_EQ(VYK::GridFile().read(dir.file("tgrad.grd").c_str(), back), 1);
    // The expected field comes from the library's own dx on the same sample, so this checks the
    // command, the writing and the reading back, not the derivative's formula.
    VYK::Grid in = sample(), want;
    VYK::FieldCalc::dx(want, in);
    // The words after the output name are stored as the grid's info text.
    EXPECT_STREQ(back.getInfo(), "Temperature gradient");
    ASSERT_EQ(back.getNx(), 16);
    // First, middle and last rows and columns, so that the borders are compared as well as the
    // inside.
    for (int j : {0, 15, 30})
        for (int i : {0, 7, 15})
            EXPECT_NEAR(back.getValue(i, j), want.getValue(i, j), 1e-4) << i << "," << j;

    // The infix form and a list function, max over two grids (not the one-grid report).
    Result sum = fieldcalc({SAMPLE, "add", SAMPLE, "=", "twice.grd"});
    ASSERT_EQ(sum.status, 0) << sum.err;
    ASSERT_EQ(VYK::GridFile().read(dir.file("twice.grd").c_str(), back), 1);
    EXPECT_NEAR(back.getValue(3, 3), 2 * in.getValue(3, 3), 1e-3);
    // Two tiles side by side sharing a column (the same field twice, so each half is the tile).
    Result piece = fieldcalc({"piece", "2x1", SAMPLE, SAMPLE, "=", "mosaic.grd"});
    ASSERT_EQ(piece.status, 0) << piece.err;
    ASSERT_EQ(VYK::GridFile().read(dir.file("mosaic.grd").c_str(), back), 1);
    // 16 + 16 - 1 = 31 columns, as the shared one is stored once.
    ASSERT_EQ(back.getNx(), 31);
    EXPECT_EQ(back.getValue(2, 5), in.getValue(2, 5));
    // The second tile starts at column 15, so its column 2 is column 17 of the mosaic.
    EXPECT_EQ(back.getValue(17, 5), in.getValue(2, 5));
    Result max = fieldcalc({"max", SAMPLE, SAMPLE, "=", "max.grd"});
    ASSERT_EQ(max.status, 0) << max.err;
    EXPECT_TRUE(vyktest::pathExists(dir.file("max.grd")));
}

// A field of tiny values (a mixing ratio, an aerosol density) lists its significant digits,
// not 0.000000; everyday values keep six decimals.
TEST_F(FieldcalcProgram, ValuesKeepTheirDigitsAtAnyMagnitude) {
    VYK::Grid g = sample();
    // The values are 1e-11 times n squared, with n running from 1 to 496, so they go from 1e-11 to
    // about 2.46e-6. With six fixed decimals the smallest would read as zero.
    for (int j = 0; j < g.getNy(); j++)
        for (int i = 0; i < g.getNx(); i++)
            g.setValue(i, j, 1e-11f * (1 + i + 16 * j) * (1 + i + 16 * j));
    std::string tiny = dir.file("tiny.grd");
    ASSERT_EQ(VYK::GridFile().write(tiny.c_str(), VYK::GridFile::VYK_BINARY, g), 1);
    for (char const* word : {"max", "min", "avg"}) {
        Result r = fieldcalc({word, tiny});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<float> v = numbers(body(r.out));
        ASSERT_EQ(v.size(), 1u) << r.out;
        EXPECT_GT(v[0], 0) << word << ": " << r.out;
    }
    Result max = fieldcalc({"max", tiny});
    float lo, hi;
    g.getRange(lo, hi);
    // The tolerance is relative to the value; a fixed 1e-3 would accept even 0 here.
    EXPECT_NEAR(numbers(body(max.out))[0], hi, hi * 1e-6) << max.out;
    Result val = fieldcalc({"val", tiny, "xy=3,4"});
    ASSERT_EQ(val.status, 0) << val.err;
    // n is 1 + 3 + 16 * 4 = 68 at this point, so the value is about 4.624e-8.
    EXPECT_NEAR(numbers(body(val.out))[0], g.getValue(3, 4), g.getValue(3, 4) * 1e-6) << val.out;
    Result stats = fieldcalc({"stats", tiny});
    EXPECT_NE(stats.out.find("Min: 1.000000e-11 "), std::string::npos) << stats.out;
    Result plain = fieldcalc({"max", SAMPLE});
    EXPECT_NE(body(plain.out).find('.'), std::string::npos);
    // Only the body is searched, since an "e" in the banner's words would look like an exponent.
    EXPECT_EQ(body(plain.out).find('e'), std::string::npos) << plain.out;
}

TEST_F(FieldcalcProgram, FailuresEndWithTheirExitCodes) {
    // Several kinds of failure have their own status: 6 for an unreadable input, 11 for an unknown
    // function, 2 for no command and 7 for a result without an output file.
    Result unreadable = fieldcalc({"info", dir.file("absent.grb")});
    EXPECT_EQ(unreadable.status, 6);
    EXPECT_NE(unreadable.err.find("Unable to read: " + dir.file("absent.grb")), std::string::npos);

    Result unknown = fieldcalc({"nosuch", SAMPLE, "=", "x.grd"});
    EXPECT_EQ(unknown.status, 11);
    EXPECT_NE(unknown.err.find("Invalid function: nosuch"), std::string::npos);
    EXPECT_FALSE(vyktest::pathExists(dir.file("x.grd")));

    // An operation that cannot be done writes nothing and does not pass for success.
    Result failed = fieldcalc({"sub", SAMPLE, "=", "y.grd"});
    EXPECT_NE(failed.status, 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("y.grd")));

    // No command, and a result with nowhere to go: each says what is missing.
    Result none = fieldcalc({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("No command given: fieldcalc COMMAND FILE... (info, "), std::string::npos)
        << none.err;
    Result nowhere = fieldcalc({"dx", SAMPLE});
    EXPECT_EQ(nowhere.status, 7);
    EXPECT_NE(nowhere.err.find("No output file: dx computed but not written (end the command with = FILE)"),
              std::string::npos)
        << nowhere.err;

    Result remap = fieldcalc({"remap", SAMPLE, "conus"});
    EXPECT_EQ(remap.status, 0);
    EXPECT_NE(remap.err.find("Improper parameters\nremap {grid} {domain} = {file|-}\n"), std::string::npos)
        << remap.err;
}

// Places on the outer rows and columns of a grid come back from the projection a few millionths
// of a cell outside; they are read as the edge's values, not as missing.
TEST_F(FieldcalcProgram, PlacesOnTheGridEdgeHaveValues) {
    // The target has 49 columns and 65 rows, 0.1 degrees apart, centred on 40,-100. Its edges are
    // thus 24 * 0.1 = 2.4 degrees of longitude and 32 * 0.1 = 3.2 degrees of latitude from the
    // centre.
    std::string gfs = VYK_TEST_DATA_DIR "/grib/g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2";
    ASSERT_EQ(
        fieldcalc({"-me", "error", "remap", gfs, "ll,40,-100,49,65,0.1,0.1", "=", dir.file("r.grd")}).status,
        0);
    Result loc = fieldcalc({"-me", "error", "loc", dir.file("r.grd"), "ll", "36.8,-100", "ll", "40,-102.4"});
    std::vector<float> at = numbers(body(loc.out));
    ASSERT_EQ(at.size(), 4u) << loc.out;
    // Two places give four numbers, column and row for each: at[1] is the row of 36.8 north, the
    // last one, and at[2] the column of 102.4 west, the first one.
    EXPECT_NEAR(at[1], 64, 1e-3);
    EXPECT_NEAR(at[2], 0, 1e-3);
    // Each edge point is asked for twice, by latitude and longitude and then by its index, so
    // neighbouring values must agree.
    Result val =
        fieldcalc({"-me", "error", "val", dir.file("r.grd"), "ll", "36.8,-100", "xy=24,64", "ll", "40,-97.6",
                   "xy=48,32", "ll", "40,-102.4", "xy=0,32", "ll", "43.2,-100", "xy=24,0"});
    std::vector<float> v = numbers(body(val.out));
    ASSERT_EQ(v.size(), 8u) << val.out;
    for (size_t k = 0; k < v.size(); k += 2) {
        // Needed beside the comparison below, which two missing values of -9999 would also pass.
        EXPECT_NE(v[k], -9999.0f) << k;
        EXPECT_NEAR(v[k], v[k + 1], 1e-3) << k;
    }
    // Beyond the edge stays missing.
    Result off = fieldcalc({"-me", "error", "val", dir.file("r.grd"), "ll", "36.7,-100"});
    // 36.7 north would be row 65, a whole cell past the last row 64, far more than rounding
    // explains.
    EXPECT_EQ(numbers(body(off.out)), std::vector<float>{-9999.0f}) << off.out;
}
