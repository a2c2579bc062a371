/*
 * Reads whole volumes through Lev2File and compares what comes out with known values. readAll
 * drives the reader as a client would, header first and then message by message, and gathers
 * everything in a Volume that the tests inspect. Two tests pin figures of real sample files,
 * others build small volumes with Lev2Builder so that each gate value can be worked out by hand,
 * and one compares a whole sample with the output of a separate reader. The order of calls
 * matters: an id is set before getHeader, and a moment is selected before its gates are counted or
 * read.
 */
#include "radar/Lev2File.h"
#include "../core/TestSupport.h"
#include "Lev2Builder.h"
#include "core/Const.h"
#include "radar/Lev2Data.h"
#include "radar/Lev2Info.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

using namespace VYK;
using lev2::Bytes;
using vyktest::TempDir;

class Lev2Read : public vyktest::InstalledData {};

namespace {

std::string sample(char const* name) { return std::string(VYK_RADAR_SAMPLES_DIR) + "/" + name; }

// Building the string from iterators keeps zero bytes, which a C string would end at.
std::string writeBytes(TempDir const& dir, std::string const& name, Bytes const& b) {
    return dir.write(name, std::string(b.begin(), b.end()));
}

// The 1991 volume is kept gzip-wrapped as found; the reader takes the archive itself.
std::string gunzipped(TempDir const& dir, char const* name) {
    gzFile z = gzopen(sample(name).c_str(), "rb");
    std::string text;
    char buf[65536];
    // gzread gives 0 at the end and a negative number on error, and both stop the loop. If the
    // sample cannot be opened, text stays empty and an empty file is written.
    for (int n; z && (n = gzread(z, buf, sizeof buf)) > 0;)
        text.append(buf, n);
    if (z)
        gzclose(z);
    return dir.write("plain.raw", text);
}

// Index 0 is reflectivity, 1 velocity and 2 spectrum width, as in setDataType. gates[m] stays
// empty when has[m] is false.
struct Radial {
    Lev2Data d;
    std::vector<float> gates[3];
    bool has[3];
};

// Everything a client reads of a volume, message by message. The loop cap is only a guard: a
// reader that stops making progress is the fault the damage tests look for.
struct Volume {
    // What getHeader returned; when it is 0, readAll stops there and no types or radials are
    // collected.
    int header = 0;
    Lev2Info info;
    std::map<int, int> types;
    std::vector<Radial> radials;
    int bulkDiffers = 0; // radials whose whole-radial read differs from the gate-by-gate one
};

Volume readAll(std::string const& path, char const* id = nullptr) {
    Volume v;
    VYK::Lev2File f(path.c_str(), 1);
    // Given before getHeader, which fills in the position, so that an archive naming no radar can
    // still be placed.
    if (id)
        f.setId(id);
    v.header = f.getHeader(v.info);
    if (!v.header)
        return v;
    Lev2Data d;
    // The sample with the most messages here has 4096, so a sound read ends through getBlock or
    // nextBlock long before the cap.
    for (int k = 0; k < 200000 && f.getBlock(d); k++) {
        v.types[d.messType]++;
        if (d.messType == 1 || d.messType == 31) {
            Radial r;
            r.d = d;
            // Each moment read twice, gate by gate and as a whole radial: the two must agree.
            for (int m = 0; m < 3; m++) {
                // The moment is selected before getNumData is asked, since the count can differ
                // between moments of one radial.
                r.has[m] = f.setDataType(m) == 1;
                for (int g = 0, n = f.getNumData(); r.has[m] && g < n; g++)
                    r.gates[m].push_back(f.getData());
                if (r.has[m]) {
                    // The loop above has used up the gates, so the moment is selected again to
                    // start the second read from the first gate.
                    f.setDataType(m);
                    // Two spare slots let a read that runs past the last gate show: for 100 gates
                    // there is room for 102, and a returned count of 101 or 102 makes the vectors
                    // differ.
                    std::vector<float> whole(r.gates[m].size() + 2, 1234.0f);
                    int got = f.getData(whole.data(), static_cast<int>(whole.size()));
                    // A negative count is taken as 0, as it would otherwise turn into a huge size.
                    whole.resize(static_cast<size_t>(std::max(got, 0)));
                    // Compared exactly, since both reads should decode the same codes in the same
                    // way. The count goes up once per moment, so one radial can add up to three.
                    if (whole != r.gates[m])
                        v.bulkDiffers++;
                }
            }
            v.radials.push_back(r);
        }
        if (!f.nextBlock())
            break;
    }
    return v;
}

std::map<int, int> perElevation(Volume const& v) {
    std::map<int, int> n;
    for (Radial const& r : v.radials)
        n[r.d.elevNum]++;
    return n;
}

TEST_F(Lev2Read, ReadsAGenericMessageVolume) {
    Volume v = readAll(sample("l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v"));
    ASSERT_EQ(v.header, 1);
    // The volume info holds the three-letter name without the leading K, while each radial keeps
    // the full four letters, as checked below.
    EXPECT_STREQ(v.info.identifier, "TLX");
    EXPECT_NEAR(v.info.latitude, 35.333, 0.001);
    EXPECT_NEAR(v.info.longitude, -97.278, 0.001);
    EXPECT_EQ(v.info.date.getSeconds(), 1483239627); // 2017-01-01 03:00:27
    // Type 0 are the empty slots of the metadata record.
    EXPECT_EQ(v.types,
              (std::map<int, int>{{0, 73}, {2, 3}, {3, 1}, {5, 1}, {13, 49}, {15, 5}, {18, 4}, {31, 3960}}));
    // Four cuts of 720 and three of 360 make the 3960 messages of type 31 counted above. At half a
    // degree each, 720 radials are one full turn.
    EXPECT_EQ(perElevation(v),
              (std::map<int, int>{{1, 720}, {2, 720}, {3, 720}, {4, 720}, {5, 360}, {6, 360}, {7, 360}}));
    Radial const& first = v.radials.front();
    EXPECT_STREQ(first.d.identifier, "KTLX");
    EXPECT_NEAR(first.d.azimuth, 111.24, 0.01);
    EXPECT_NEAR(first.d.elevation, 0.30, 0.01);
    EXPECT_NEAR(first.d.latitude, 35.3334, 0.0001);
    EXPECT_NEAR(first.d.longitude, -97.2778, 0.0001);
    EXPECT_EQ(first.d.height, 370);
    EXPECT_EQ(first.d.vcp, 32);
    EXPECT_FLOAT_EQ(first.d.azRes, 0.5f);
    // The lowest cut carries reflectivity and dual-polarisation moments only: ZDR and PHI
    // stand where velocity and width would be, and must not be read as them.
    EXPECT_EQ(first.d.refGates, 1832);
    // Distances come out in kilometres although the messages store metres, so 2125 reads as 2.125
    // and 250 as 0.25.
    EXPECT_FLOAT_EQ(first.d.refRange, 2.125f);
    EXPECT_FLOAT_EQ(first.d.refSize, 0.25f);
    EXPECT_TRUE(first.has[0]);
    EXPECT_FALSE(first.has[1]);
    EXPECT_FALSE(first.has[2]);
    EXPECT_EQ(first.gates[0].size(), 1832u);
    // The first cut has 720 radials, so index 720 is the first radial of the second cut.
    Radial const& second = v.radials[720];
    EXPECT_EQ(second.d.elevNum, 2);
    EXPECT_TRUE(second.has[1]);
    EXPECT_TRUE(second.has[2]);
    EXPECT_EQ(second.d.dopGates, 1192);
    EXPECT_EQ(second.gates[1].size(), 1192u);
    EXPECT_EQ(second.gates[2].size(), 1192u);
    Radial const& last = v.radials.back();
    EXPECT_NEAR(last.d.azimuth, 138.47, 0.01);
    EXPECT_NEAR(last.d.elevation, 4.51, 0.01);
    // Values stay in the moments' physical ranges.
    for (Radial const& r : v.radials)
        for (int m = 0; m < 3; m++)
            for (float g : r.gates[m]) {
                // The lower bound lets the two special values -100 and -90 through. For the upper
                // ones, code 255 gives (255 - 66) / 2 = 94.5 with the usual reflectivity scaling
                // and (255 - 129) / 2 = 63 for half-metre velocity. ASSERT stops at the first bad
                // gate instead of reporting millions.
                ASSERT_GE(g, -100.0f);
                ASSERT_LE(g, m == 0 ? 95.0f : 70.0f);
            }
}

TEST_F(Lev2Read, ReadsAnUncompressedFixedMessageVolume) {
    TempDir dir;
    std::string path = gunzipped(dir, "l2_msg1_ktlx_19910720_1605_archive2.gz");
    Volume v = readAll(path);
    ASSERT_EQ(v.header, 1);
    EXPECT_EQ(v.types, (std::map<int, int>{{1, 620}, {2, 1}}));
    EXPECT_EQ(perElevation(v), (std::map<int, int>{{1, 366}, {2, 254}}));
    EXPECT_EQ(v.info.date.getSeconds(), 680025918); // 1991-07-20 16:05:18
    EXPECT_NEAR(v.radials.front().d.azimuth, 318.43, 0.01);
    EXPECT_NEAR(v.radials.front().d.elevation, 0.44, 0.01);
    EXPECT_NEAR(v.radials.back().d.azimuth, 215.51, 0.01);
    EXPECT_EQ(v.radials.back().d.elevNum, 2);
    // The header of this archive names no radar and its messages carry no position.
    EXPECT_EQ(v.info.latitude, Const::MISS);
    // The same file read again with the radar named: the position is now found, and the radial
    // count shows that naming it changes nothing in the reading.
    Volume named = readAll(path, "TLX");
    EXPECT_NEAR(named.info.latitude, 35.333, 0.001);
    EXPECT_EQ(named.radials.size(), 620u);
}

lev2::Moment1 gates1(int n, int first, int interval, std::vector<unsigned char> values) {
    // Pads with code 0 or trims to n, so that the vector agrees with the gate count from which
    // message1 computes its pointers.
    values.resize(n, 0);
    return {n, first, interval, values};
}

TEST_F(Lev2Read, DecodesFixedMessages) {
    // Gate codes 0 and 1 are below threshold and range folded whatever the moment's scale;
    // velocity has half-metre steps with resolution code 2 and whole metres with code 4.
    struct Case {
        // Velocity code 130 is one step above the zero at 129, so it gives 0.5 or 1.0 depending on
        // this resolution code.
        int velRes;
        float vel130;
    } cases[] = {{2, 0.5f}, {4, 1.0f}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.velRes);
        // Code 106 decodes to (106 - 66) / 2 = 20, and 255 is the top of the range at 94.5.
        lev2::Moment1 ref = gates1(4, 1000, 1000, {0, 1, 66 + 40, 255});
        lev2::Moment1 dop = gates1(3, 250, 250, {0, 1, 130});
        Bytes file =
            lev2::volume({{lev2::fixedMessage(2), lev2::message1(90, 0.5f, 1, c.velRes, 21, ref, dop),
                           lev2::message1(91, 0.5f, 1, c.velRes, 21, ref, dop)}});
        TempDir dir;
        Volume v = readAll(writeBytes(dir, "v.ar2v", file));
        ASSERT_EQ(v.radials.size(), 2u);
        EXPECT_EQ(v.types[2], 1);
        Radial const& r = v.radials[0];
        // The angle is stored in steps of about 0.0055 degrees, hence a tolerance and not
        // equality.
        EXPECT_NEAR(r.d.azimuth, 90, 0.01);
        EXPECT_FLOAT_EQ(r.d.refRange, 1.0f);
        EXPECT_FLOAT_EQ(r.d.dopSize, 0.25f);
        EXPECT_EQ(r.d.vcp, 21);
        EXPECT_EQ(r.gates[0], (std::vector<float>{-100, -90, 20, (255 - 66) / 2.0f}));
        EXPECT_EQ(r.gates[1], (std::vector<float>{-100, -90, c.vel130}));
        // The builder stores the Doppler bytes again as width. Code 130 gives 0.5 here in both
        // cases, so the velocity resolution must not affect width.
        EXPECT_EQ(r.gates[2], (std::vector<float>{-100, -90, 0.5f}));
    }
}

// Every byte of the data is fill, so 8-bit gates all decode to (fill - offset) / scale. A 16-bit
// moment takes two bytes per gate: 6 gates make 12 bytes, with fill in both halves of each word.
lev2::Moment31 moment(char const* name, int gates, float scale, float offset, int fill, int bits = 8) {
    std::vector<unsigned char> values(static_cast<size_t>(gates * bits / 8),
                                      static_cast<unsigned char>(fill));
    return {name, gates, 2125, 250, bits, scale, offset, values};
}

TEST_F(Lev2Read, TellsGenericMomentsByName) {
    // A dual-polarisation cut whose blocks come in an order other than REF, VEL, SW; width has
    // a header of its own; a cut without velocity answers 0 for it.
    Bytes m1 = lev2::message31(10, 0.5f, 1,
                               {moment("REF", 6, 2, 66, 106), moment("ZDR", 6, 16, 128, 200),
                                moment("PHI", 6, 2.8f, 2, 300 % 256, 16)});
    // Expected values are (16 - 8) / 4 = 2 for SW and (139 - 129) / 2 = 5 for VEL. The differing
    // gate counts, 5 and 7, would expose a mix-up of the two headers.
    Bytes m2 = lev2::message31(
        11, 0.9f, 2,
        {moment("SW ", 5, 4, 8, 16), moment("RHO", 5, 300, -60, 250), moment("VEL", 7, 2, 129, 139)}, false);
    TempDir dir;
    Volume v = readAll(writeBytes(dir, "v.ar2v", lev2::volume({{m1}, {m2}})));
    ASSERT_EQ(v.radials.size(), 2u);
    Radial const& a = v.radials[0];
    EXPECT_TRUE(a.has[0]);
    EXPECT_FALSE(a.has[1]);
    EXPECT_FALSE(a.has[2]);
    EXPECT_EQ(a.gates[0], std::vector<float>(6, 20.0f));
    EXPECT_EQ(a.d.vcp, 32);
    Radial const& b = v.radials[1];
    EXPECT_FALSE(b.has[0]);
    EXPECT_EQ(b.gates[1], std::vector<float>(7, 5.0f));
    EXPECT_EQ(b.gates[2], std::vector<float>(5, 2.0f));
    // The Doppler gate count is that of velocity, although the width block comes first and has 5
    // gates.
    EXPECT_EQ(b.d.dopGates, 7);
    // This radial was built without a volume block, and the position from the radial before it is
    // not carried over.
    EXPECT_EQ(b.d.latitude, Const::MISS);
}

TEST_F(Lev2Read, FramesRecords) {
    Bytes m = lev2::message31(10, 0.5f, 1, {moment("REF", 100, 2, 66, 106)});
    // Many equal radials compress far more than five times.
    std::vector<Bytes> big(400, m);
    // radials counts only the radar data messages, so the status messages in some of the files are
    // left out of it. Each m is 280 bytes long, which makes the big record 112000 bytes once
    // unpacked.
    struct Case {
        char const* name;
        Bytes file;
        size_t radials;
    } cases[] = {
        {"negative last length", lev2::volume({{m, m}, {m}}, true), 3},
        {"positive last length", lev2::volume({{m, m}, {m}}, false), 3},
        {"output over five times the record", lev2::volume({big}), 400},
        {"uncompressed archive", lev2::plainVolume({lev2::fixedMessage(2), m, m}), 2},
        {"no volume header", lev2::plainVolume({m, m}, {}), 2},
        {"records of uncompressed messages", lev2::plainRecords({{lev2::fixedMessage(2), m}, {m, m}}), 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Volume v = readAll(writeBytes(dir, "v.ar2v", c.file));
        // ASSERT and not EXPECT, because back() on an empty vector is undefined. Checking the last
        // radial shows that the final record was decoded too.
        ASSERT_EQ(v.radials.size(), c.radials);
        EXPECT_EQ(v.radials.back().gates[0], std::vector<float>(100, 20.0f));
    }
}

TEST_F(Lev2Read, PlacesARadarMissingFromTheStationList) {
    Bytes m = lev2::message31(10, 0.5f, 1, {moment("REF", 10, 2, 66, 106)}, true, 40.5f, -90.25f);
    TempDir dir;
    Volume v = readAll(writeBytes(
        dir, "v.ar2v",
        lev2::volume({{lev2::fixedMessage(2), m, m}}, true, lev2::volumeHeader("AR2V0006.", "KZZZ"))));
    // The name comes from the volume header: the messages themselves carry KTLX, which message31
    // always writes.
    EXPECT_STREQ(v.info.identifier, "ZZZ");
    EXPECT_FLOAT_EQ(v.info.latitude, 40.5f);
    EXPECT_FLOAT_EQ(v.info.longitude, -90.25f);
    // The look-ahead does not lose the first messages.
    EXPECT_EQ(v.types[2], 1);
    EXPECT_EQ(v.radials.size(), 2u);
    // With no volume block in the message and no known station, there is nothing to take a
    // position from.
    Bytes bare = lev2::message31(10, 0.5f, 1, {moment("REF", 10, 2, 66, 106)}, false);
    Volume none = readAll(
        writeBytes(dir, "w.ar2v", lev2::volume({{bare}}, true, lev2::volumeHeader("AR2V0006.", "KZZZ"))));
    EXPECT_EQ(none.info.latitude, Const::MISS);
}

// Returns what the command prints. A shell that cannot be started gives an empty string and the
// exit status is dropped, so callers judge by the output alone.
std::string run(std::string const& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

// Every radial of the sample volume, in elevation order, against the independent reader:
// position, geometry, scaling and every gate value of the three base moments (it gives no
// value where ours gives -100 or -90).
TEST_F(Lev2Read, AgreesWithTheNpmReader) {
    std::string ref = std::string(VYK_SOURCE_TESTS_DIR) + "/reference";
    struct stat st;
    // Skips when either the package directory is absent or node prints no version.
    if (stat((ref + "/node_modules/nexrad-level-2-data").c_str(), &st) != 0 ||
        run("node --version 2>/dev/null").empty())
        GTEST_SKIP() << "the npm reference is not installed (scripts/install-deps --test)";
    std::string path = sample("l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v");
    // Single quotes keep paths with spaces whole, and error output is dropped so that only data
    // lines are parsed.
    std::istringstream theirs(run("cd '" + ref + "' && node dump2.js '" + path + "' 2>/dev/null"));
    Volume v = readAll(path);
    // The sort must be stable: radials of one cut compare equal and have to keep the order in
    // which they were read, since the two lists are matched by position.
    std::stable_sort(v.radials.begin(), v.radials.end(),
                     [](Radial const& a, Radial const& b) { return a.d.elevNum < b.d.elevNum; });
    std::string line;
    int r = -1, moments = 0;
    long gates = 0;
    while (std::getline(theirs, line)) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        ASSERT_NE(kind, "E") << line;
        if (kind == "R") {
            // r starts at -1 and is raised here, within the bounds check, so the first R line
            // selects radial 0. The moment lines that follow belong to that radial until the next
            // R line.
            ASSERT_LT(++r, static_cast<int>(v.radials.size()));
            int elevNum;
            float az, el;
            f >> elevNum >> az >> el;
            Lev2Data const& d = v.radials[r].d;
            ASSERT_EQ(d.elevNum, elevNum) << r;
            ASSERT_NEAR(d.azimuth, az, 1e-4) << r;
            ASSERT_NEAR(d.elevation, el, 1e-4) << r;
            continue;
        }
        std::string name;
        int count;
        float first, size, scale, offset;
        f >> name >> count >> first >> size >> scale >> offset;
        int m = name == "REF" ? 0 : name == "VEL" ? 1 : 2;
        Radial const& ours = v.radials[r];
        ASSERT_TRUE(ours.has[m]) << r << " " << name;
        ASSERT_EQ(static_cast<int>(ours.gates[m].size()), count) << r << " " << name;
        // Width has no range or size fields of its own in this comparison, so only its gates are
        // checked.
        if (m == 0) {
            ASSERT_FLOAT_EQ(ours.d.refRange, first);
            ASSERT_FLOAT_EQ(ours.d.refSize, size);
        } else if (m == 1) {
            ASSERT_FLOAT_EQ(ours.d.dopRange, first);
            ASSERT_FLOAT_EQ(ours.d.dopSize, size);
        }
        moments++;
        for (int g = 0; g < count; g++, gates++) {
            std::string value;
            f >> value;
            float mine = ours.gates[m][g];
            if (value == "n")
                ASSERT_TRUE(mine == -100.0f || mine == -90.0f) << r << " " << name << " " << g;
            else
                ASSERT_NEAR(mine, std::stof(value), 1e-4) << r << " " << name << " " << g;
        }
    }
    // Without these totals, a script that printed nothing would skip the loop and the test would
    // pass having compared nothing.
    EXPECT_EQ(r + 1, 3960);
    EXPECT_EQ(v.bulkDiffers, 0) << "whole-radial reads differ from gate-by-gate ones";
    EXPECT_GT(moments, 3960);
    EXPECT_GT(gates, 5000000);
}

// A failed open is not reported by the constructor but through isOpen, and later calls on the
// object must return 0.
TEST_F(Lev2Read, RefusesWhatItCannotOpen) {
    VYK::Lev2File f("/nonexistent/volume", 1);
    Lev2Info info;
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.getHeader(info), 0);
    Lev2Data d;
    EXPECT_EQ(f.getBlock(d), 0);
}

} // namespace
