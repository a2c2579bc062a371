// Map outline files: the own format's round trips, shapefiles compared with shapelib's shpdump
// (Debian package shapelib) and the written file read by GDAL's ogrinfo, and KML outlines.

#include "../core/TestSupport.h"

#include "core/Const.h"
#include "geo/EarthPoint.h"
#include "geo/EarthPoints.h"
#include "geo/KmlData.h"
#include "geo/KmlFile.h"
#include "geo/MapFile.h"
#include "geo/MapFileHeader.h"
#include "geo/MapVykFile.h"
#include "geo/ShapeData.h"
#include "geo/ShapeFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace VYK;

namespace {

// One outline as read from a file, kept so that a test can look at the outlines in any order after
// the reader has moved on.
struct Outline {
    std::string name;
    int attr = 0;
    std::vector<EarthPoint> pts;
};

// Shows the order of calls the reader needs: one header, then points until readData gives 0, then
// the next header. A file that can't be opened gives an empty list, so callers check the size
// before they index it.
std::vector<Outline> readAllOutlines(char const* path) {
    std::vector<Outline> out;
    MapFile f;
    if (!f.open(path))
        return out;
    MapFileHeader h;
    while (f.readHeader(h)) {
        Outline o;
        o.name = h.name;
        o.attr = h.attr;
        EarthPoint p;
        while (f.readData(p))
            o.pts.push_back(p);
        // The header promises a number of points, and the reader must deliver just that many
        // before it stops.
        EXPECT_EQ(static_cast<int>(o.pts.size()), h.num);
        out.push_back(o);
    }
    return out;
}

// Writes n points that stay inside the box of the header: the latitude rises by at most 0.99 and
// the longitude by at most 0.98. The function returns void because ASSERT needs that; a failure
// leaves only this function, and the calling test goes on.
void writeOutline(MapVykFile& f, int n, int attr, float lat0) {
    MapFileHeader h;
    h.num = n;
    h.minlat = lat0;
    h.maxlat = lat0 + 1;
    h.minlon = -97;
    h.maxlon = -96;
    h.attr = attr;
    ASSERT_EQ(f.writeHeader(h), 1);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(f.writeData(EarthPoint(lat0 + (i % 100) * 0.01f, -97 + (i % 50) * 0.02f)), 1);
    // The header fixed the number of points, so one more has to be refused.
    EXPECT_EQ(f.writeData(EarthPoint(0, 0)), 0);
}

// Asks the shell whether the tool is on the path, so the tests that need it can be skipped where
// it is not installed.
bool haveShapelib() { return std::system("command -v shpdump >/dev/null 2>&1") == 0; }

// shpdump's shapes: per shape its parts, each a list of (x, y).
using Parts = std::vector<std::vector<std::pair<double, double>>>;
// Runs shpdump and picks the coordinates out of its printed lines. It returns an empty list if the
// command can't be started, which the caller must check.
std::vector<Parts> shpdump(std::string const& path) {
    std::vector<Parts> shapes;
    std::string cmd = "shpdump -precision 9 '" + path + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return shapes;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        // rfind with position 0 matches only at the start of the line, which makes this a test for
        // a prefix.
        if (s.rfind("Shape:", 0) == 0) {
            shapes.emplace_back();
            continue;
        }
        size_t open = s.find('(');
        // Point lines only: not the shape's or the file's bounds.
        if (shapes.empty() || open == std::string::npos || s.find("Bounds") != std::string::npos ||
            s.find("to ") != std::string::npos)
            continue;
        double x, y;
        if (std::sscanf(s.c_str() + open + 1, "%lf,%lf", &x, &y) != 2)
            continue;
        // A line with "Ring" opens a new part. The first point line of a shape has to be such a
        // line, since the next statement needs a part to add to.
        if (s.find("Ring") != std::string::npos)
            shapes.back().emplace_back();
        shapes.back().back().push_back({x, y});
    }
    // A stream from popen must be closed with pclose, which also waits for the command to end.
    pclose(p);
    return shapes;
}

bool haveOgrinfo() { return std::system("command -v ogrinfo >/dev/null 2>&1") == 0; }

// The line strings ogrinfo (gdal-bin) reads from a main geometry file alone: it rebuilds the
// index file that shapelib's tools would need.
std::vector<std::vector<std::pair<double, double>>> ogrLines(std::string const& path) {
    std::vector<std::vector<std::pair<double, double>>> lines;
    std::string cmd = "SHAPE_RESTORE_SHX=YES ogrinfo -q -al '" + path + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return lines;
    // A line has to fit in this buffer, as the rest of a longer one would arrive as a separate
    // piece without its "LINESTRING (" mark. The few points written by the test are far below
    // that.
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        char const* s = std::strstr(buf, "LINESTRING (");
        if (!s)
            continue;
        lines.emplace_back();
        // Steps over the 12 characters of "LINESTRING (" to the first number.
        s += 12;
        double x, y;
        int used;
        // %n stores how many characters were read and does not count as a converted value, so a
        // full pair still gives 2. The pointer moves on by that number and past the comma; the
        // closing bracket ends the loop.
        while (std::sscanf(s, "%lf %lf%n", &x, &y, &used) == 2) {
            lines.back().push_back({x, y});
            s += used;
            if (*s == ',')
                ++s;
        }
    }
    pclose(p);
    return lines;
}

// On failure the result holds the command, so the comparison with "ok" prints what went wrong.
std::string run(std::string const& cmd) { return std::system(cmd.c_str()) == 0 ? "ok" : "failed: " + cmd; }

} // namespace

TEST(MapVykFile, BinaryRoundTripWithLongCountAndNames) {
    vyktest::TempDir dir;
    std::string path = dir.file("world.map");
    {
        MapVykFile f;
        // The second argument opens the file for writing and the third picks the form, 1 for
        // binary and 2 for text.
        ASSERT_EQ(f.open(path.c_str(), 1, 1), 1);
        writeOutline(f, 3, 7, 10);
        writeOutline(f, 70000, 2, 40);
        writeOutline(f, 2, 1, -60);
        f.close();
    }
    // The 70000-point count is stored as 65535 followed by 4465.
    std::string bytes = vyktest::readAll(dir.file("world.map"));
    // An outline takes 2 bytes for the count, 20 for the rest of the header and 8 for each point.
    // The second one therefore starts at 2 + 20 + 24 = 46.
    size_t second = 2 + 20 + 3 * 8;
    ASSERT_GT(bytes.size(), second + 4);
    // Two bytes hold at most 65535. That value announces a second count to be added: 65535 + 4465
    // = 70000, with the high byte first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[second]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[second + 1]), 0xFF);
    EXPECT_EQ((static_cast<unsigned char>(bytes[second + 2]) << 8) |
                  static_cast<unsigned char>(bytes[second + 3]),
              4465);
    // The names stand in a file of their own beside the map, with the same base name. It must
    // exist before the map is read, as the headers get their names from it.
    dir.write("world.mdb", "index attr name\n1 7 Iceland\n2 2 Long_coast\n3 1 South\n");

    auto all = readAllOutlines(path.c_str());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].pts.size(), 70000u);
    EXPECT_EQ(all[0].name, "Iceland");
    EXPECT_EQ(all[1].name, "Long_coast");
    EXPECT_EQ(all[2].attr, 1);
    // Point 12345 has 12345 % 100 = 45 and 12345 % 50 = 45, which gives both expected values. A
    // slip of one point in the long outline would show here.
    EXPECT_FLOAT_EQ(all[1].pts[12345].lat, 40 + 45 * 0.01f);
    EXPECT_FLOAT_EQ(all[1].pts[12345].lon, -97 + 45 * 0.02f);

    // Skipping the long outline lands on the next one.
    MapFile f(path.c_str());
    MapFileHeader h;
    ASSERT_EQ(f.readHeader(h), 1);
    f.skipData();
    ASSERT_EQ(f.readHeader(h), 1);
    EXPECT_EQ(h.num, 70000);
    // The skip has to use the full count of 70000; with only one of its two stored parts the next
    // header would be read from the middle of the points.
    f.skipData();
    ASSERT_EQ(f.readHeader(h), 1);
    EXPECT_EQ(h.num, 2);
    EXPECT_FLOAT_EQ(h.minlat, -60);
}

TEST(MapVykFile, TextFormDetectedAndRoundTrips) {
    vyktest::TempDir dir;
    // A header line in text form, with the count first and each maximum before its minimum.
    std::string given = dir.write("given.txt", "  12   49.0000   48.0000  -96.0000  -97.0000     3\n");
    EXPECT_EQ(MapVykFile::checkType(given.c_str()), 2);
    // A missing file has its own result, -1, apart from the numbers of the known forms.
    EXPECT_EQ(MapVykFile::checkType(dir.file("none").c_str()), -1);

    std::string path = dir.file("south.txt");
    {
        MapVykFile f;
        ASSERT_EQ(f.open(path.c_str(), 1, 2), 1);
        MapFileHeader h;
        h.num = 5;
        h.minlat = -45.5f;
        h.maxlat = -40;
        h.minlon = -170;
        h.maxlon = -160;
        h.attr = 4;
        ASSERT_EQ(f.writeHeader(h), 1);
        // Negative latitudes with a long longitude before them must stay apart.
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(f.writeData(EarthPoint(-40.1234f - i, -169.9876f + i)), 1);
    }
    EXPECT_EQ(MapVykFile::checkType(path.c_str()), 2);
    auto all = readAllOutlines(path.c_str());
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].pts.size(), 5u);
    EXPECT_EQ(all[0].attr, 4);
    // The last point is -40.1234 - 4 and -169.9876 + 4. The tolerance allows for the rounding of
    // decimal text.
    EXPECT_NEAR(all[0].pts[4].lat, -44.1234, 1e-4);
    EXPECT_NEAR(all[0].pts[4].lon, -165.9876, 1e-4);
}

TEST(MapVykFile, TruncatedFilesEndCleanly) {
    vyktest::TempDir dir;
    std::string path = dir.file("cut.map");
    {
        MapVykFile f;
        ASSERT_EQ(f.open(path.c_str(), 1, 1), 1);
        writeOutline(f, 10, 1, 0);
    }
    std::string bytes = vyktest::readAll(path);
    // The cuts fall inside the two-byte count, inside the box of the header, and in the middle of
    // the last 8-byte point. In none of them may ten points come out.
    for (size_t cut : {size_t(1), size_t(10), bytes.size() - 4}) {
        std::string p = dir.write("c.map", bytes.substr(0, cut));
        MapFile f(p.c_str());
        MapFileHeader h;
        EarthPoint e;
        int n = 0;
        while (f.readHeader(h))
            while (f.readData(e))
                ++n;
        EXPECT_LT(n, 10) << cut;
    }
    // Small as the islands are kept, the files stay small.
    for (char const* file : {"countries.out", "us_states.out"}) {
        std::string path = std::string(VYK_DATA_DIR) + "/" + file;
        EXPECT_LT(vyktest::readAll(path).size(), 600000u) << file;
    }
}

// Noise and damaged headers are refused, not drawn as outlines: a count the file cannot hold,
// a box or a point off the earth ends the reading.
TEST(MapVykFile, NoiseAndDamagedHeadersAreRefused) {
    vyktest::TempDir dir;
    std::string path = dir.file("good.map");
    {
        MapVykFile f;
        ASSERT_EQ(f.open(path.c_str(), 1, 1), 1);
        writeOutline(f, 10, 1, 0);
        writeOutline(f, 5, 2, 10);
    }
    std::string good = vyktest::readAll(path);
    // Overwrites bytes in a copy without changing its length, so the offsets of the cases hold and
    // good stays as it was.
    auto patched = [&](size_t at, std::string const& bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    // The literal is taken up to its first zero byte, so two bytes are patched and the low two
    // stay. That is enough: a float that begins with 7f c0 is NaN whatever follows.
    std::string nan = "\x7f\xc0\0\0";
    // The first outline takes 2 + 20 + 10 * 8 = 102 bytes, so the second starts at 102. Its count
    // is patched in the high byte only: 5 becomes 256 + 5 = 261 points, far more than the file
    // holds. The offsets count on in the same way, 2 + 20 + 24 being the fourth point of the first
    // outline.
    struct Case {
        char const* name;
        std::string bytes;
        size_t outlines; // read whole before the damage
    } cases[] = {
        {"count beyond the file", patched(0, "\x7f\xff"), 0},
        {"second count beyond the file", patched(2 + 20 + 80, "\x01\x00"), 1},
        {"latitude 1e30 in the box", patched(2, "\x71\x49\xf2\xca"), 0},
        {"NaN longitude in the box", patched(2 + 8, nan), 0},
        {"point latitude 200", patched(2 + 20 + 8 * 3, "\x43\x48\0\0"), 0},
        {"point longitude NaN", patched(2 + 20 + 80 + 2 + 20 + 4, nan), 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string p = dir.write("bad.map", c.bytes);
        testing::internal::CaptureStderr();
        size_t whole = 0;
        MapFile f(p.c_str());
        MapFileHeader h;
        EarthPoint e;
        while (f.readHeader(h)) {
            int n = 0;
            while (f.readData(e))
                ++n;
            // Counts an outline only if all its promised points came, so one that breaks off half
            // way adds nothing.
            whole += n == h.num;
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(whole, c.outlines);
        // Refusal must not be silent: each case has to leave a warning with this prefix.
        EXPECT_NE(said.find("MapVykFile: "), std::string::npos) << said;
    }
    // Random bytes give no outline at all.
    std::mt19937 rng(41);
    int outlines = 0;
    testing::internal::CaptureStderr();
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 50 to 2049 bytes. The generator has a fixed seed, so a failing round
        // comes back on the next run.
        std::string b(50 + rng() % 2000, '\0');
        for (char& c : b)
            c = static_cast<char>(rng());
        MapFile f(dir.write("noise.map", b).c_str());
        MapFileHeader h;
        EarthPoint e;
        while (f.readHeader(h)) {
            int n = 0;
            while (f.readData(e))
                ++n;
            // A header with a count of zero would match without any data, hence the second
            // condition.
            outlines += n == h.num && n > 0;
        }
    }
    // Ends the capture and drops the text, since the warnings about noise are expected.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(outlines, 0);
}

TEST(ShapeFile, ReadsAsShpdumpReports) {
    if (!haveShapelib())
        GTEST_SKIP() << "shapelib's shpdump is not installed";
    vyktest::TempDir dir;
    std::string line = dir.file("line"), poly = dir.file("poly");
    // Two shapes of one part each, given as pairs of x and y.
    ASSERT_EQ(run("cd " + dir.path() +
                  " && shpcreate line arc && shpadd line -105.5 40.25 -104 41 -103 39.5 && "
                  "shpadd line 5.125 45 6 46.5"),
              "ok");
    // The plus sign starts a second ring, so the first polygon has two parts and the second has
    // one. With -z a vertex is written as x, y and z.
    ASSERT_EQ(run("cd " + dir.path() +
                  " && shpcreate poly polygonz && shpadd poly -z 10 50 1 12 50 2 12 52 3 10 50 1 "
                  "+ 11 50.5 0 11.5 50.5 0 11 51 0 11 50.5 0 && shpadd poly -z 1 2 0 3 4 0 1 2 0"),
              "ok");
    for (std::string const& base : {line, poly}) {
        SCOPED_TRACE(base);
        std::string file = base + ".shp";
        EXPECT_EQ(MapFile().checkType(file.c_str()), 0);
        auto ref = shpdump(file);
        ASSERT_FALSE(ref.empty());
        ShapeFile f(file.c_str());
        ShapeData d;
        // ShapeFile gives one part per read while the reference is grouped by shape, so the two
        // indices follow the position in the reference.
        size_t shape = 0, part = 0;
        int parts = 0;
        while (f.read(d)) {
            ++parts;
            ASSERT_LT(shape, ref.size());
            // Record numbers start at 1, and the parts of one shape share their number.
            EXPECT_EQ(d.record, static_cast<int>(shape) + 1);
            auto const& want = ref[shape][part];
            // Must stop the test on a mismatch, as the loop below uses the same index for both
            // lists.
            ASSERT_EQ(d.points.num, static_cast<int>(want.size()));
            for (int i = 0; i < d.points.num; ++i) {
                // x in the file is the longitude and y the latitude.
                EXPECT_FLOAT_EQ(d.points.lon[i], static_cast<float>(want[i].first));
                EXPECT_FLOAT_EQ(d.points.lat[i], static_cast<float>(want[i].second));
            }
            // After the last part of a shape the next read belongs to the next shape.
            if (++part == ref[shape].size()) {
                part = 0;
                ++shape;
            }
        }
        EXPECT_EQ(shape, ref.size());
        EXPECT_EQ(parts, base == poly ? 3 : 2);
    }
}

TEST(ShapeFile, WrittenFileReadByOgrinfo) {
    if (!haveOgrinfo())
        GTEST_SKIP() << "gdal-bin's ogrinfo is not installed";
    vyktest::TempDir dir;
    std::string path = dir.file("out.shp");
    {
        // The inner block ends the life of the writer before ogrinfo opens the file, so nothing is
        // left waiting in a buffer.
        ShapeFile f(path.c_str(), 1);
        ASSERT_TRUE(f.isOpen());
        for (int r = 1; r <= 2; ++r) {
            ShapeData d;
            d.record = r;
            for (int i = 0; i < 3 + r; ++i)
                d.points.add(50.5f + i * r, -3.25f - i);
            // The range is not filled from the points here, yet the maximum latitude read back
            // below is 58.5.
            d.range.init();
            ASSERT_EQ(f.write(d), 1);
        }
    }
    auto ref = ogrLines(path);
    ASSERT_EQ(ref.size(), 2u);
    ASSERT_EQ(ref[0].size(), 4u);
    ASSERT_EQ(ref[1].size(), 5u);
    // The last point of record 2 has i = 4: longitude -3.25 - 4 = -7.25 and latitude 50.5 + 4 * 2
    // = 58.5. These values are exact in binary, so they can be compared without tolerance.
    EXPECT_DOUBLE_EQ(ref[1][4].first, -7.25);
    EXPECT_DOUBLE_EQ(ref[1][4].second, 58.5);
    // And back through our reader.
    ShapeFile back(path.c_str());
    ShapeData d;
    ASSERT_EQ(back.read(d), 1);
    ASSERT_EQ(back.read(d), 1);
    EXPECT_EQ(d.record, 2);
    EXPECT_FLOAT_EQ(d.range.maxlat, 58.5f);
    EXPECT_EQ(back.read(d), 0);
}

// A record whose part count cannot fit in its length is refused with a warning; a cut file ends.
TEST(ShapeFile, GarbledRecordsAreRefused) {
    if (!haveShapelib())
        GTEST_SKIP() << "shapelib's shpcreate is not installed";
    vyktest::TempDir dir;
    ASSERT_EQ(
        run("cd " + dir.path() + " && shpcreate p arc && shpadd p 1 2 3 4 + 5 6 7 8 && shpadd p 9 10 11 12"),
        "ok");
    std::string bytes = vyktest::readAll(dir.file("p.shp"));
    std::string bad = bytes;
    // First record's part count (little-endian) at 100 + 8 + 4 + 32.
    bad[144] = '\x40';
    // With the bytes before and after it, the count reads 0x000f4240, which is 1000000 parts in a
    // record made for two.
    bad[145] = '\x42';
    bad[146] = '\x0f';
    std::string path = dir.write("bad.shp", bad);
    ShapeFile f(path.c_str());
    ShapeData d;
    ASSERT_EQ(f.read(d), 1);
    // The refused record is passed over, not taken as the end of the file, so the first successful
    // read already gives record 2.
    EXPECT_EQ(d.record, 2);
    EXPECT_EQ(f.read(d), 0);
    // The cuts leave part of the file header, the header alone, half of the first record, and a
    // last record short of 8 bytes. A complete file gives three parts, so a cut one must give
    // fewer.
    for (size_t cut : {size_t(3), size_t(100), size_t(150), bytes.size() - 8}) {
        std::string p = dir.write("cut.shp", bytes.substr(0, cut));
        ShapeFile g(p.c_str());
        int n = 0;
        // The limit of ten keeps the test from hanging if a reader went on without end.
        while (g.read(d) && n < 10)
            ++n;
        EXPECT_LT(n, 3) << cut;
    }
}

TEST(KmlFile, IndentedAndCompactGiveTheSameOutlines) {
    vyktest::TempDir dir;
    std::string indented = dir.write("a.kml", R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
  <Document>
    <Placemark>
      <name>Coast</name>
      <LineString>
        <coordinates>
          -105.5,40.25,0 -104,41,0
          -103,39.5,0
        </coordinates>
      </LineString>
    </Placemark>
    <Placemark>
      <name>Border</name>
      <LineString><coordinates>5,45 6,46.5</coordinates></LineString>
    </Placemark>
  </Document>
</kml>
)");
    std::string compact = dir.write(
        "b.kml",
        "<?xml version=\"1.0\"?><kml><Document><Placemark><name>Coast</name><LineString><coordinates>"
        "-105.5,40.25,0 -104,41,0 -103,39.5,0</coordinates></LineString></Placemark><Placemark><name>"
        "Border</name><LineString><coordinates>5,45 6,46.5</coordinates></LineString></Placemark>"
        "</Document></kml>");
    // One list per file, in the order of the loop below, so both go through the same checks.
    std::vector<std::vector<KmlData>> both(2);
    int k = 0;
    for (std::string const& p : {indented, compact}) {
        KmlFile f(p.c_str());
        ASSERT_TRUE(f.isOpen()) << p;
        KmlData d;
        while (f.read(d))
            both[k].push_back(d);
        ++k;
    }
    for (auto const& list : both) {
        ASSERT_EQ(list.size(), 2u);
        EXPECT_STREQ(list[0].name, "Coast");
        EXPECT_STREQ(list[1].name, "Border");
        EXPECT_EQ(list[0].type, 1);
        ASSERT_EQ(list[0].points.num, 3);
        EXPECT_FLOAT_EQ(list[0].points.lat[2], 39.5f);
        // A tuple is longitude, latitude and an optional height, so the first number goes to lon.
        EXPECT_FLOAT_EQ(list[0].points.lon[2], -103);
        ASSERT_EQ(list[1].points.num, 2);
        EXPECT_FLOAT_EQ(list[1].points.lat[1], 46.5f);
    }
    // Through MapFile: detection, headers from the points, and no writing.
    MapFile m(compact.c_str());
    EXPECT_EQ(m.getFormat(), MapFile::KML);
    MapFileHeader h;
    ASSERT_EQ(m.readHeader(h), 1);
    // KML has no header of this kind, so count and box are worked out from the points: three of
    // them, from longitude -105.5 and up to latitude 41.
    EXPECT_EQ(h.num, 3);
    EXPECT_FLOAT_EQ(h.minlon, -105.5f);
    EXPECT_FLOAT_EQ(h.maxlat, 41);
    EXPECT_STREQ(h.name, "Coast");
    EXPECT_EQ(m.writeHeader(h), 0);
}

TEST(KmlFile, RefusesEntitiesAndBrokenDocuments) {
    vyktest::TempDir dir;
    // The content would pass as two coordinate pairs, so if the entity were filled in, the file
    // would read like a proper outline and the test would notice.
    std::string secret = dir.write("secret.txt", "1,2 3,4");
    std::string entity =
        dir.write("e.kml", "<?xml version=\"1.0\"?><!DOCTYPE kml [<!ENTITY x SYSTEM \"file://" + secret +
                               "\">]><kml><Placemark><coordinates>&x;</coordinates>"
                               "</Placemark></kml>");
    // The text ends inside an element. A document that is not complete counts as not opened, even
    // though a readable pair comes before the break.
    std::string broken = dir.write("b.kml", "<?xml version=\"1.0\"?><kml><Placemark><coordinates>1,2");
    // Well formed, but the root element is not kml, and that alone is a reason to refuse it.
    std::string other =
        dir.write("o.kml", "<?xml version=\"1.0\"?><gpx><coordinates>1,2</coordinates></gpx>");
    std::string garbled =
        dir.write("g.kml", "<?xml version=\"1.0\"?><kml><coordinates>1,x 3,4</coordinates></kml>");
    for (std::string const& p : {entity, broken, other}) {
        KmlFile f(p.c_str());
        EXPECT_FALSE(f.isOpen()) << p;
        KmlData d;
        // Reading after a failed open has to give 0 and nothing worse.
        EXPECT_EQ(f.read(d), 0);
    }
    KmlFile g(garbled.c_str());
    KmlData d;
    ASSERT_EQ(g.read(d), 1);
    EXPECT_EQ(d.points.num, 0); // reading stops at the first tuple that is not one
}

// The shipped outlines: every point on the earth, a city inside its country and state, and the
// small islands by which storms are located inside theirs.
TEST(MapFile, ShippedOutlinesHoldTheirPlaces) {
    struct {
        char const* file;
        char const* name;
        // A place on land that one outline of the given name must enclose.
        EarthPoint city;
    } const cases[] = {{"countries.out", "DE", EarthPoint(52.5f, 13.4f)},
                       {"countries.out", "BR", EarthPoint(-15.8f, -47.9f)},
                       {"us_states.out", "USCO", EarthPoint(39.7f, -105.0f)},
                       {"countries.out", "BM", EarthPoint(32.32f, -64.76f)},    // Bermuda
                       {"countries.out", "CV", EarthPoint(15.08f, -23.63f)},    // Santiago, Cabo Verde
                       {"countries.out", "PT", EarthPoint(38.72f, -27.22f)},    // Terceira, Azores
                       {"countries.out", "BB", EarthPoint(13.17f, -59.55f)},    // Barbados
                       {"countries.out", "GD", EarthPoint(12.12f, -61.68f)},    // Grenada
                       {"countries.out", "KN", EarthPoint(17.33f, -62.75f)},    // St Kitts
                       {"us_states.out", "USHI", EarthPoint(22.06f, -159.5f)}}; // Kauai
    for (auto const& c : cases) {
        std::string path = std::string(VYK_DATA_DIR) + "/" + c.file;
        MapFile f(path.c_str());
        ASSERT_TRUE(f.isOpen()) << path;
        MapFileHeader h;
        bool found = false;
        int outlines = 0;
        while (f.readHeader(h)) {
            ++outlines;
            EarthPoints pts;
            EarthPoint p;
            while (f.readData(p)) {
                // A NaN fails this check too, since comparisons with it are false.
                ASSERT_TRUE(p.lat >= -90 && p.lat <= 90 && p.lon >= -180 && p.lon <= 180);
                pts.add(p);
            }
            // A name can have many outlines, such as a mainland and its islands, and it is enough
            // that one of them holds the place.
            found = found || (std::string(h.name) == c.name && pts.within(c.city));
        }
        EXPECT_TRUE(found) << c.name;
        EXPECT_GT(outlines, 50);
    }
}
