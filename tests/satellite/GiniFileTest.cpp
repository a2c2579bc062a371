/*
 * Checks that GINI satellite images, in raw, zlib and PNG storage, give the right pixels, titles,
 * dates, value tables and map positions, and that damaged ones fail as expected. Synthetic files
 * are built in memory by the gini helpers from a Header, saved in a temporary directory and read
 * back through GiniFile or the ImageFile front end; three real samples are read as well. For
 * navigation, image corners and centres are written to a text file, a Python script places them
 * with PROJ, and its errors come back as one number per image, in the order sent. That test is
 * skipped where pyproj is missing.
 */
#include "satellite/GiniFile.h"

#include "../core/TestSupport.h"
#include "GiniSupport.h"
#include "core/Const.h"
#include "core/Date.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "satellite/SatTool.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::Domain;
using VYK::EarthPoint;
using VYK::GiniFile;
using VYK::GridPoint;
using VYK::Image;
using VYK::ImageFile;

namespace {

// The probe in hasPyproj and the run in placeWithProj share this path, so the interpreter that was
// probed is the one that does the work.
char const* const PYTHON = "/usr/bin/python3";

std::string sample(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/satellite/" + name; }

std::string const HAWAII = "gini_tigh05_goes15_hi_regional_wv_20150716_1745_zlib.gini";
std::string const ALASKA = "gini_tigb02_goes10_ak_national_8km_ir_20050912_2345_zlib.gini";
std::string const RADAR = "gini_ticz99_radar_composite_ntp_20041206_2154_png.gini";

// Returns what the command printed. The exit status is dropped and a failed popen gives an empty
// string, so callers notice trouble only by missing output.
std::string run(std::string const& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

bool hasPyproj() {
    return std::system((std::string(PYTHON) + " -c 'import pyproj' 2>/dev/null").c_str()) == 0;
}

// One image's navigation as PROJ sees it: the projection, the first (lower left) grid point and
// either the spacing in metres or the last (upper right) point.
struct Nav {
    std::string what;
    std::string proj;
    // Chooses the meaning of a and b: if true they are the latitude and longitude of the last
    // point, otherwise the x and y spacing in metres.
    bool lastPoint;
    double lat1, lon1, a, b;
};

// PROJ's answer, in pixels, to where our corners and centre lie: the largest distance from the
// grid position each should have, for every navigation.
std::string const PLACE = R"(
import sys, pyproj
for line in open(sys.argv[1]):
    projstr, mode, first, size, pts = line.rstrip('\n').split('|')
    p = pyproj.Proj(projstr)
    lat1, lon1, a, b = map(float, first.split())
    nx, ny = map(int, size.split())
    x1, y1 = p(lon1, lat1)
    if mode == 'last':
        x2, y2 = p(b, a)
        dx, dy = (x2 - x1) / (nx - 1), (y2 - y1) / (ny - 1)
    else:
        dx, dy = a, b
    v = list(map(float, pts.split()))
    want = [(0, ny - 1), (nx - 1, ny - 1), (0, 0), (nx - 1, 0), ((nx - 1) / 2, (ny - 1) / 2)]
    err = 0
    for k, (i, j) in enumerate(want):
        x, y = p(v[2 * k + 1], v[2 * k])
        err = max(err, abs((x - x1) / dx - i), abs((y - y1) / dy - j))
    print('%.4f' % err)
)";

// Our corners (upper left, upper right, lower left, lower right) and centre of each image,
// placed by PROJ; the largest error in pixels of each.
std::vector<double> placeWithProj(std::vector<std::pair<Nav, Image*>> const& images) {
    vyktest::TempDir dir;
    std::ostringstream lines;
    // The default six digits would round a longitude such as -133.459 by up to 0.0005 degrees,
    // some 54 m at 12N. That is 0.011 of a 5079.4 m pixel, more than the 0.01 the test allows.
    lines.precision(10);
    for (auto const& [nav, img] : images) {
        Domain d = img->getDomain();
        // These are the last column and row, not the sizes: 1024 columns give 1023, and the centre
        // below becomes 511.5. Being floats, they keep that half.
        float nx = static_cast<float>(img->width - 1), ny = static_cast<float>(img->height - 1);
        // The order must match the list named want in PLACE. Rows count down from the top here but
        // up from the first grid point there, so row 0 here is row ny - 1 in the script.
        GridPoint at[] = {{0, 0}, {nx, 0}, {0, ny}, {nx, ny}, {nx / 2, ny / 2}};
        // Five fields parted by bars, as the script splits them; blanks may therefore stand inside
        // the projection string, but a bar may not.
        lines << nav.proj << "|" << (nav.lastPoint ? "last" : "spacing") << "|" << nav.lat1 << " " << nav.lon1
              << " " << nav.a << " " << nav.b << "|" << img->width << " " << img->height << "|";
        for (GridPoint const& g : at) {
            EarthPoint e;
            d.tran(g, e);
            lines << e.lat << " " << e.lon << " ";
        }
        lines << "\n";
    }
    std::string script = dir.write("place.py", PLACE);
    std::string input = dir.write("navs.txt", lines.str());
    // Error output is merged in, so a Python traceback lands among the numbers. The extraction
    // below stops at the first word that is no number, the list comes out short, and the caller's
    // size check prints a failure.
    std::istringstream out(run(std::string(PYTHON) + " " + script + " " + input + " 2>&1"));
    std::vector<double> errors;
    double e;
    while (out >> e)
        errors.push_back(e);
    return errors;
}

// Reads with the storage variant the caller names, whereas ImageFile is handed the path alone.
int readFile(std::string const& path, Image& img, int variant) {
    GiniFile f(path.c_str(), variant);
    return f.read(img);
}

} // namespace

// Each byte form is saved, its variant detected, and the file then read twice: by GiniFile with
// the variant given and by ImageFile without it. Both must yield the same 24 x 16 picture and the
// same facts.
TEST(GiniFileTest, EveryStorageWithAndWithoutHeading) {
    vyktest::TempDir dir;
    gini::Header h;
    using gini::Bytes;
    struct Case {
        char const* what;
        Bytes bytes;
        // Serves twice: as the answer expected of checkVariant and as the variant passed to
        // readFile.
        int variant;
    } const cases[] = {
        {"raw, WMO heading", gini::raw(h), GiniFile::RAW},
        {"raw, no heading", gini::raw(h, ""), GiniFile::RAW},
        {"raw, line feeds before the heading", gini::raw(h, "\n\nTIGE01 KNES 122240\r\r\n"), GiniFile::RAW},
        {"raw, SOH and a sequence number", gini::raw(h, "\001\r\r\n123 \r\r\nTIGE01 KNES 122240\r\r\n"),
         GiniFile::RAW},
        {"raw, starred heading", gini::raw(h, "** TIGE01 KNES\r\r\n"), GiniFile::RAW},
        // The whole compressed body of so small an image is shorter than the block.
        {"zlib", gini::zlib(h), GiniFile::ZLIB},
        {"zlib, one stream per row", gini::zlib(h, 1), GiniFile::ZLIB},
        {"png", gini::png(h), GiniFile::PNG},
    };
    for (Case const& c : cases) {
        std::string path = dir.file("t.gini");
        gini::save(path, c.bytes);
        EXPECT_EQ(GiniFile::checkVariant(path.c_str()), c.variant) << c.what;
        for (bool frontEnd : {false, true}) {
            Image img;
            ImageFile f;
            ASSERT_EQ(frontEnd ? f.read(path.c_str(), img) : readFile(path, img, c.variant), 1) << c.what;
            EXPECT_EQ(img.width, 24) << c.what;
            EXPECT_EQ(img.height, 16) << c.what;
            // One flag gathers all 384 comparisons, so a wrong picture reports one failure instead
            // of hundreds.
            bool same = true;
            for (int r = 0; r < 16; ++r)
                for (int col = 0; col < 24; ++col)
                    same = same && img.getVal(col, r) == gini::pixel(col, r);
            EXPECT_TRUE(same) << c.what << (frontEnd ? " through ImageFile" : "");
            EXPECT_STREQ(img.getInfo(), "GOES 8 Infrared 11um") << c.what;
            EXPECT_STREQ(img.getDatim(), "22:40:00Z 12 SEP 05") << c.what;
            VYK::Date d;
            img.getDate(d);
            // 12 September 2005 is day 13038 after 1 January 1970: 13038 * 86400 + 22 * 3600 + 40
            // * 60 = 1126564800.
            EXPECT_EQ(d.getSeconds(), 1126564800) << c.what;
            EXPECT_EQ(img.getDomainProj(), 1) << c.what;
            EXPECT_EQ(img.colorType, 2) << c.what;
            EXPECT_FLOAT_EQ(img.getValue(0), VYK::SatTool::toIRG7Temp(0)) << c.what;
            // Unlike count 0, which is compared with SatTool, this is a fixed number, so a mistake
            // shared by the reader and the conversion function would still show.
            EXPECT_FLOAT_EQ(img.getValue(200), -55) << c.what;
        }
    }
}

TEST(GiniFileTest, TitlesAndValueTables) {
    vyktest::TempDir dir;
    struct Case {
        // The channel alone does not settle the title: 27 is a reflectivity mosaic with entity 99
        // but a cloud top height with entity 6. Entity 42 with channel 77 yields just the channel
        // number.
        int entity, sector, channel;
        char const* title;
        float value30; // MISS without a value table
    } const cases[] = {
        {99, 1, 27, "Reflectivity mosaic (dBZ)", 0},
        {11, 1, 4, "GOES 8 Infrared 11um", 42},
        {13, 1, 3, "GOES 10 Water Vapor", 42},
        {10, 3, 1, "GOES 7 Visible", VYK::Const::MISS},
        {19, 5, 59, "GOES 16 Sounder visible", VYK::Const::MISS},
        {7, 2, 2, "DMSP Infrared 3.9um", VYK::Const::MISS},
        {8, 2, 5, "GMS Infrared 12um", VYK::Const::MISS},
        {9, 2, 6, "METEOSAT Infrared 13um", VYK::Const::MISS},
        {13, 0, 1, "GOES NH Visible", VYK::Const::MISS},
        {6, 9, 27, "GOES NC Gridded cloud top height", VYK::Const::MISS},
        {15, 10, 28, "Composite NH Gridded cloud amount", VYK::Const::MISS},
        {99, 1, 31, "CONUS Storm total precipitation mosaic", VYK::Const::MISS},
        {99, 1, 30, "CONUS 1-hour precipitation mosaic", VYK::Const::MISS},
        {42, 2, 77, "77", VYK::Const::MISS},
    };
    for (Case const& c : cases) {
        gini::Header h;
        h.entity = c.entity;
        h.sector = c.sector;
        h.channel = c.channel;
        std::string path = dir.file("t.gini");
        gini::save(path, gini::raw(h));
        Image img;
        ASSERT_EQ(readFile(path, img, GiniFile::RAW), 1) << c.title;
        EXPECT_STREQ(img.getInfo(), c.title);
        // Count 30 tells the tables apart: 0 for reflectivity, 42 for 11um infrared and water
        // vapour, MISS for the rest, among them the 3.9um, 12um and 13um infrared cases.
        EXPECT_FLOAT_EQ(img.getValue(30), c.value30) << c.title;
    }
}

// The three navigations against PROJ, at the centre and the four corners, within a hundredth
// of a pixel: a centre half a cell off (integer halves of even sizes) shows.
TEST(GiniFileTest, NavigationAgreesWithProj) {
    if (!hasPyproj())
        GTEST_SKIP() << "pyproj is not installed for " << PYTHON << " (Debian package python3-pyproj)";
    vyktest::TempDir dir;
    struct Case {
        // The same navigation is stated twice, here in PROJ's terms and below as header values.
        // Header spacings are in tenths of a metre, so 47625 m here goes with 476250 there; change
        // both together.
        Nav nav;
        gini::Header h;
        // Expected central longitude. For Mercator it is the middle of the span eastward: 160 to
        // -170 covers 30 degrees, which gives 175.
        float p2;
    };
    // In the Mercator cases (proj 1) the lov and dx arguments carry the latitude and longitude of
    // the last point, such as 10 and -170, instead of an orientation and a spacing.
    auto header = [](int proj, int nx, int ny, double lat1, double lon1, double lov, double dx, double dy,
                     double latin, int flag) {
        gini::Header h;
        h.proj = proj, h.nx = nx, h.ny = ny, h.lat1 = lat1, h.lon1 = lon1, h.lov = lov, h.dx = dx, h.dy = dy;
        h.latin = latin, h.flag = flag;
        return h;
    };
    std::vector<Case> cases = {
        {{"polar stereographic, 1024 across", "+proj=stere +lat_0=90 +lat_ts=60 +lon_0=-105 +R=6371200",
          false, 15, -125, 47625, 47625},
         header(5, 1024, 6, 15, -125, -105, 476250, 476250, 0, 0),
         -105},
        {{"south polar stereographic", "+proj=stere +lat_0=-90 +lat_ts=-60 +lon_0=140 +R=6371200", false, -50,
          110, 20000, 20000},
         header(5, 200, 150, -50, 110, 140, 200000, 200000, 0, 0x80),
         140},
        {{"lambert, 1100 across", "+proj=lcc +lat_1=25 +lat_2=25 +lat_0=25 +lon_0=-95 +R=6371200", false,
          12.19, -133.459, 5079.4, 5079.4},
         header(3, 1100, 8, 12.19, -133.459, -95, 50794, 50794, 25, 0),
         -95},
        {{"mercator across the date line", "+proj=merc +lat_ts=0 +lon_0=-180 +R=6371200", true, -10, 170, 10,
          -170},
         header(1, 400, 41, -10, 170, 10, -170, 0, 0, 0),
         -180},
        {{"mercator, off-centre date line", "+proj=merc +lat_ts=0 +lon_0=175 +R=6371200", true, 5, 160, 25,
          -170},
         header(1, 300, 200, 5, 160, 25, -170, 0, 0, 0),
         175},
    };
    // Sized once and never grown, because navs keeps pointers to the elements and a reallocation
    // would leave them dangling.
    std::vector<Image> images(cases.size());
    std::vector<std::pair<Nav, Image*>> navs;
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string path = dir.file("n.gini");
        // The image lines are not needed to navigate: the header alone is read.
        gini::Bytes head = gini::block(cases[i].h);
        gini::save(path, head);
        GiniFile f(path.c_str(), GiniFile::RAW);
        // readHeader is enough to set the domain; a full read would fail on a file that has no
        // pixels.
        ASSERT_EQ(f.readHeader(images[i]), 1) << cases[i].nav.what;
        EXPECT_FLOAT_EQ(images[i].getDomainVal().p2, cases[i].p2) << cases[i].nav.what;
        navs.push_back({cases[i].nav, &images[i]});
    }
    // Real images: Hawaii (Mercator), Alaska (polar stereographic across the date line) and
    // the radar composite (Lambert), with the facts of their headers.
    Nav real[] = {
        {"Hawaii", "+proj=merc +lat_ts=0 +lon_0=-156.5965 +R=6371200", true, 9.343, -167.315, 28.0922,
         -145.878},
        {"Alaska", "+proj=stere +lat_0=90 +lat_ts=60 +lon_0=-150 +R=6371200", false, 19.132, 174.1623, 8282.6,
         8282.6},
        {"radar", "+proj=lcc +lat_1=40 +lat_2=40 +lat_0=40 +lon_0=-100 +R=6371200", false, 23.0, -120.0,
         4067.5, 4068.7},
    };
    // Runs parallel to real and variants: index i must mean the same image in all three.
    std::string files[] = {HAWAII, ALASKA, RADAR};
    int variants[] = {GiniFile::ZLIB, GiniFile::ZLIB, GiniFile::PNG};
    Image realImages[3];
    for (int i = 0; i < 3; ++i) {
        GiniFile f(sample(files[i].c_str()).c_str(), variants[i]);
        ASSERT_EQ(f.readHeader(realImages[i]), 1) << files[i];
        navs.push_back({real[i], &realImages[i]});
    }
    std::vector<double> errors = placeWithProj(navs);
    // Must stop the test on a mismatch, since the loop below indexes errors by the position in
    // navs.
    ASSERT_EQ(errors.size(), navs.size());
    for (size_t i = 0; i < navs.size(); ++i)
        EXPECT_LT(errors[i], 0.01) << navs[i].first.what;
}

// Each real sample reads whole, with the facts read by hand from its header and pixels.
TEST(GiniFileTest, RealSamples) {
    vyktest::TempDir dir;
    // The plain form of the Hawaii image: its streams inflated one after the other (the first
    // holds the heading again).
    std::string zlib = vyktest::readAll(sample(HAWAII.c_str()));
    // Skips the uncompressed heading, up to and including the first line feed; the zlib streams
    // start after it.
    size_t body = zlib.find('\n') + 1;
    gini::Bytes plain = gini::inflateAll(gini::Bytes(zlib.begin() + body, zlib.end()));
    // The 560 x 520 pixels take 291200 of these bytes; the other 1093 include the heading and the
    // 512-byte block.
    EXPECT_EQ(plain.size(), 292293u);
    std::string rawPath = dir.file("hawaii-raw.gini");
    gini::save(rawPath, plain);

    struct Case {
        std::string path;
        char const* title;
        char const* datim;
        int width, height, proj, min, max;
        // A negative mean, as for the radar composite, turns off both the mean and the centre
        // pixel check.
        double mean;
        int centre;
    } const cases[] = {
        {sample(HAWAII.c_str()), "GOES 15 Water Vapor", "17:45:19Z 16 JUL 15", 560, 520, 3, 0, 198, 121.071,
         153},
        {rawPath, "GOES 15 Water Vapor", "17:45:19Z 16 JUL 15", 560, 520, 3, 0, 198, 121.071, 153},
        {sample(ALASKA.c_str()), "GOES 10 Infrared 11um", "23:45:00Z 12 SEP 05", 1012, 874, 1, 0, 208, 70.885,
         128},
        {sample(RADAR.c_str()), "CONUS Storm total precipitation mosaic", "21:54:00Z  6 DEC 04", 1184, 750, 4,
         0, 221, -1, -1},
    };
    for (Case const& c : cases) {
        Image img;
        ASSERT_EQ(ImageFile().read(c.path.c_str(), img), 1) << c.path;
        EXPECT_STREQ(img.getInfo(), c.title) << c.path;
        EXPECT_STREQ(img.getDatim(), c.datim) << c.path;
        EXPECT_EQ(img.width, c.width) << c.path;
        EXPECT_EQ(img.height, c.height) << c.path;
        EXPECT_EQ(img.getDomainProj(), c.proj) << c.path;
        long long sum = 0;
        int lo = 255, hi = 0;
        for (int r = 0; r < img.height; ++r)
            for (int col = 0; col < img.width; ++col) {
                int v = img.getVal(col, r);
                sum += v;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        EXPECT_EQ(lo, c.min) << c.path;
        EXPECT_EQ(hi, c.max) << c.path;
        if (c.mean >= 0) {
            // The means are listed to three decimals, so the tolerance is half a unit of the last
            // one.
            EXPECT_NEAR(static_cast<double>(sum) / (img.width * img.height), c.mean, 5e-4) << c.path;
            // The centre pixel of the README is the one at half the size.
            EXPECT_EQ(img.getVal(img.width / 2, img.height / 2), c.centre) << c.path;
        }
    }
}

TEST(GiniFileTest, DamagedFilesFailOrReadAsFarAsTheyGo) {
    vyktest::TempDir dir;
    gini::Header h;
    gini::Header wide = h, empty = h;
    // One more than the largest accepted width, to test the limit itself.
    wide.nx = 20001;
    empty.ny = 0;
    // The 24 x 16 picture takes 384 bytes at the end, so dropping 50 leaves the 334 named in the
    // expected message.
    gini::Bytes r = gini::raw(h);
    // With one stream per row, a file cut in half still holds whole streams for the first rows.
    // That is why the cut zlib case expects 1 and a message, while cut raw and PNG files expect 0.
    gini::Bytes z = gini::zlib(h, 1);
    gini::Bytes p = gini::png(h);
    gini::Bytes badPng = p;
    // Past the heading and the 512-byte block comes the PNG signature; its second byte, the letter
    // P, is overwritten.
    badPng[gini::HEADING.size() + 512 + 1] = 'X';
    // Forty bytes are more than the 12 of a closing IEND chunk, so the cut goes deeper than the
    // end marker.
    gini::Bytes cutPng(p.begin(), p.end() - 40);
    struct Case {
        char const* what;
        gini::Bytes bytes;
        int variant, result;
        char const* said;
    } const cases[] = {
        {"empty", {}, GiniFile::RAW, 0, "no product definition block"},
        {"block cut", gini::Bytes(r.begin(), r.begin() + 300), GiniFile::RAW, 0,
         "no product definition block"},
        {"width above 20000", gini::raw(wide), GiniFile::RAW, 0, "Invalid image parameters"},
        {"height 0", gini::raw(empty), GiniFile::RAW, 0, "Invalid image parameters"},
        {"pixels cut", gini::Bytes(r.begin(), r.end() - 50), GiniFile::RAW, 0,
         "334 bytes cannot hold a picture of 24 x 16"},
        {"zlib heading only", gini::Bytes(z.begin(), z.begin() + 21), GiniFile::ZLIB, 0, "no product"},
        {"zlib cut", gini::Bytes(z.begin(), z.begin() + z.size() / 2), GiniFile::ZLIB, 1,
         "GiniFile::readData: only"},
        {"zlib garbage after the block",
         [&] {
             // Deflates the heading and block again just to learn how long the first stream in z
             // is. Keeping z up to that point leaves a good header, and the 300 letters after it
             // are no zlib stream, hence 0 of 384 bytes.
             gini::Bytes first;
             gini::append(first, gini::HEADING);
             gini::append(first, gini::block(h));
             size_t blockEnd = gini::HEADING.size() + gini::deflate(first).size();
             gini::Bytes g(z.begin(), z.begin() + blockEnd);
             gini::append(g, std::string(300, 'x'));
             return g;
         }(),
         GiniFile::ZLIB, 0, "GiniFile::readData: only 0 of 384"},
        {"not a png", badPng, GiniFile::PNG, 0, ""},
        {"png cut", cutPng, GiniFile::PNG, 0, ""},
    };
    for (Case const& c : cases) {
        std::string path = dir.file("bad.gini");
        gini::save(path, c.bytes);
        Image img;
        // Both streams are captured because the message may come on either. Googletest allows one
        // capture per stream at a time, so each round has to fetch both before the next begins.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(readFile(path, img, c.variant), c.result) << c.what;
        std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
    // Reading only: writing and any other mode fail.
    std::string path = dir.file("t.gini");
    gini::save(path, gini::raw(h));
    // One object goes through the whole sequence: a refused open for writing must leave it closed,
    // with read failing, and must not prevent the later open for reading.
    GiniFile f;
    EXPECT_EQ(f.open(path.c_str(), 1, GiniFile::RAW), 0);
    EXPECT_FALSE(f.isOpen());
    Image img;
    EXPECT_EQ(f.read(img), 0);
    ASSERT_EQ(f.open(path.c_str(), 0, GiniFile::RAW), 1);
    EXPECT_EQ(f.write(img), 0);
    EXPECT_EQ(ImageFile().write(dir.file("out.gini").c_str(), img), 0);
}

// SAT_FUDGE moves the centre of every GINI image by "dlat,dlon"; anything else leaves it.
TEST(GiniFileTest, EnvironmentShiftOfTheCentre) {
    vyktest::TempDir dir;
    std::string path = dir.file("t.gini");
    gini::save(path, gini::raw(gini::Header()));
    // Makes a new GiniFile on each call, so the centre reflects SAT_FUDGE as it stands at that
    // moment.
    auto centre = [&]() {
        Image img;
        readFile(path, img, GiniFile::RAW);
        return img.getDomainVal();
    };
    // Has to be taken before the first setenv, and relies on SAT_FUDGE being unset when the test
    // starts, as it is the unshifted reference for both comparisons.
    VYK::DomainVal plain = centre();
    setenv("SAT_FUDGE", "0.5,-1.25", 1);
    VYK::DomainVal moved = centre();
    setenv("SAT_FUDGE", "half", 1);
    VYK::DomainVal ignored = centre();
    // The environment belongs to the whole process, so a value left behind would shift the images
    // of tests run afterwards.
    unsetenv("SAT_FUDGE");
    EXPECT_FLOAT_EQ(moved.clat, plain.clat + 0.5f);
    EXPECT_FLOAT_EQ(moved.clon, plain.clon - 1.25f);
    EXPECT_FLOAT_EQ(ignored.clat, plain.clat);
}
