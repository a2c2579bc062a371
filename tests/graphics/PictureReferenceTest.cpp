// Our GIF, PNG and TIFF files checked against independent tools: Pillow (python3-pil),
// pngcheck, gifsicle, libtiff's tiffcp and GDAL. Each case is skipped with a message when its
// tool is not installed (scripts/install-deps --test installs them).

#include "PictureSupport.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "graphics/GifFile.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"

#include <gtest/gtest.h>

using pictest::makeIndexed;
using pictest::pixels;
using VYK::Image;
using VYK::ImageFile;

namespace {

// GTEST_SKIP() returns from the enclosing function, so this works just when it stands directly in
// a test body. The macro ends without a semicolon: the use supplies it, and may stream more text
// first.
#define NEED_PIL()                                                                                           \
    if (!pictest::hasPil())                                                                                  \
    GTEST_SKIP() << "Pillow is not installed for " << pictest::PYTHON << " (Debian package python3-pil)"
// tool is looked up on PATH through the shell's "command -v"; package serves the message alone.
#define NEED_TOOL(tool, package)                                                                             \
    if (!pictest::hasTool(tool))                                                                             \
    GTEST_SKIP() << tool << " (Debian package " << package << ") is not installed: cross-check skipped"

// Our pixels (one byte each, or three for RGB), palette bytes and transparency, written for
// Pillow to compare with what it decodes.
void dumpExpected(vyktest::TempDir const& dir, Image& img) {
    std::vector<unsigned char> raw, pal;
    for (int r = 0; r < img.height; ++r)
        for (int c = 0; c < img.width; ++c) {
            int v = img.getVal(c, r);
            // Bytes go out red, green, blue, the order of Pillow's RGB tobytes(). Storing into
            // unsigned char keeps the low 8 bits, so 0x0B0D05 >> 8 = 0x0B0D is stored as 0x0D.
            if (img.colorType == 0) {
                raw.push_back(v >> 16);
                raw.push_back(v >> 8);
            }
            raw.push_back(v & 255);
        }
    for (int i = 0; i < img.numColors; ++i) {
        // The cast cuts instead of rounding: a level of 0.015 gives 3.825 and is written as 3, not
        // 4. The palette check compares exact bytes, so this has to stay in step with how the
        // picture writers turn levels into bytes.
        pal.push_back(static_cast<unsigned char>(img.getRed(i) * 255));
        pal.push_back(static_cast<unsigned char>(img.getGrn(i) * 255));
        pal.push_back(static_cast<unsigned char>(img.getBlu(i) * 255));
    }
    // Both names are fixed and PIL_COMPARE opens the same two, so a second call in one directory
    // replaces the first picture's data.
    pictest::writeBytes(dir.file("want.raw"), raw);
    pictest::writeBytes(dir.file("want.pal"), pal);
}

// Arguments are the picture, the directory holding want.raw and want.pal, and the expected
// transparency in decimal, -1 for none. Pillow reports an RGB key as a tuple, which is packed back
// into one number: (11, 13, 5) becomes 724229, that is 0x0B0D05. The output starts with "ok " or
// with the names of the parts that differ; mode and size follow to help read a failure.
std::string const PIL_COMPARE = R"(
import sys
from PIL import Image
path, d, trans = sys.argv[1], sys.argv[2], sys.argv[3]
im = Image.open(path)
im.load()
raw = open(d + '/want.raw', 'rb').read()
pal = open(d + '/want.pal', 'rb').read()
bad = []
if im.tobytes() != raw: bad.append('pixels')
if im.mode == 'P' and bytes(im.getpalette()[:len(pal)]) != pal: bad.append('palette')
t = im.info.get('transparency')
if isinstance(t, tuple): t = (t[0] << 16) | (t[1] << 8) | t[2]
if str(-1 if t is None else t) != trans: bad.append('transparency %s' % (t,))
print(' '.join(bad) if bad else 'ok', im.mode, im.size)
)";

// Needs dumpExpected() to have run on the same directory for the same picture. Stderr is merged
// into the result, so a Python traceback comes back as text that does not begin with "ok " and
// shows up in the failure message.
std::string pilCompare(vyktest::TempDir const& dir, std::string const& path, int trans) {
    std::string script = dir.write("cmp.py", PIL_COMPARE);
    return pictest::run(std::string(pictest::PYTHON) + " " + script + " " + path + " " + dir.path() + " " +
                        std::to_string(trans) + " 2>&1");
}

} // namespace

TEST(PictureReferenceTest, PillowDecodesOurFiles) {
    NEED_PIL();
    vyktest::TempDir dir;
    // trans is a palette index, a data value or a packed RGB colour, depending on kind; -1 means
    // none. The RGB key 0x0B0D05 matches no pixel of makeRGB, where the one pixel with red 11 and
    // green 13, at (1, 1), has blue 10, so that case checks the stored key and not a drawn pixel.
    struct Case {
        char const* name;
        char const* file;
        int kind; // 0 indexed, 1 rgb, 2 data values
        int trans;
        int interlace;
    } const cases[] = {
        {"indexed GIF", "a.gif", 0, -1, 0},   {"transparent GIF", "b.gif", 0, 5, 0},
        {"interlaced GIF", "c.gif", 0, 2, 1}, {"indexed PNG", "a.png", 0, 3, 0},
        {"RGB PNG", "b.png", 1, 0x0B0D05, 0}, {"data PNG, transparent 255", "c.png", 2, 255, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        if (c.kind == 1) {
            pictest::makeRGB(img, 47, 29);
        } else {
            makeIndexed(img, 61, 37, 200);
            if (c.kind == 2) {
                img.setColorType(2);
                // makeIndexed with 200 colours stops at value 199, so the transparent value 255
                // would otherwise not occur in the picture.
                img.setPixel(3, 3, 255);
            }
        }
        img.setTransColor(c.trans);
        std::string path = dir.file(c.file);
        ImageFile f;
        // Interlacing is set on GifFile itself, before the write, so this case opens the file
        // directly for writing. The object goes out of scope with this block, before Pillow opens
        // the path.
        if (c.interlace) {
            VYK::GifFile gif(path.c_str(), 1);
            gif.setInterlace(1);
            ASSERT_EQ(gif.write(img), 1);
        } else {
            ASSERT_EQ(f.write(path.c_str(), img), 1);
        }
        Image expect;
        if (c.kind == 2) {
            // Pillow sees the grey ramp the values are written with.
            expect.copy(img);
            // dumpExpected() writes numColors palette entries, so the copy becomes an indexed
            // picture with 256 greys. img keeps its data-value type, and the copy's pixel values
            // are left as they are.
            expect.setColorType(1);
            expect.allocColors(256);
            for (int i = 0; i < 256; ++i)
                expect.setColor(i, i / 255.0f, i / 255.0f, i / 255.0f);
        } else {
            expect.copy(img);
        }
        // Must come before pilCompare(), which would otherwise compare with the previous case's
        // files.
        dumpExpected(dir, expect);
        // The streamed message is evaluated on failure alone, so the second Pillow run costs
        // nothing when the case passes.
        EXPECT_EQ(pilCompare(dir, path, c.trans).substr(0, 3), "ok ") << pilCompare(dir, path, c.trans);
    }
}

TEST(PictureReferenceTest, PngcheckPassesWithTextKeys) {
    NEED_TOOL("pngcheck", "pngcheck");
    vyktest::TempDir dir;
    Image img;
    makeIndexed(img, 30, 20, 16);
    img.setTransColor(1);
    // Info and domain have to be set before the write: a picture without a domain gets no "Plot
    // Domain" text, and the last key looked for below would be missing.
    img.setInfo("check");
    VYK::Domain d("latlon:0:0,45,-90,30,20,1,1");
    img.setDomain(d);
    std::string path = dir.file("c.png");
    ASSERT_EQ(ImageFile().write(path.c_str(), img), 1);
    // run() leaves status untouched when the command cannot be started, so it begins as a failure
    // value.
    int status = -1;
    std::string out = pictest::run("pngcheck -vt " + path + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("No errors detected"), std::string::npos) << out;
    // The -t option makes pngcheck print the text chunks, so their keywords can be searched for in
    // its output.
    for (char const* key : {"Title", "Software", "Creation Time", "Date/Time", "Information", "Plot Domain"})
        EXPECT_NE(out.find(key), std::string::npos) << key;
}

// Frames made by gifsicle become an animation that gifsicle and Pillow read back frame by frame.
TEST(PictureReferenceTest, GifsicleReadsTheAnimation) {
    NEED_TOOL("gifsicle", "gifsicle");
    vyktest::TempDir dir;
    Image a, b;
    makeIndexed(a, 24, 16, 16);
    makeIndexed(b, 24, 16, 16);
    // This makes the frames tell apart: at (3, 5) the first has (3 * 7 + 5 * 3) mod 16 = 4, the
    // second 15.
    for (int c = 0; c < 24; ++c)
        b.setPixel(c, 5, 15);
    ASSERT_EQ(ImageFile().write(dir.file("a.gif").c_str(), a), 1);
    ASSERT_EQ(ImageFile().write(dir.file("b.gif").c_str(), b), 1);
    std::string two = dir.file("two.gif"), anim = dir.file("anim.gif");
    // The output goes to the file, so run() returns nothing here; a failed merge shows up when
    // two.gif is written into the animation below.
    pictest::run("gifsicle " + dir.file("a.gif") + " " + dir.file("b.gif") + " > " + two);
    VYK::GifFile gif;
    ASSERT_EQ(gif.open(anim.c_str(), 1), 1);
    // This overload takes the path of a GIF and adds its frames to the open animation. gif is
    // still in scope while gifsicle and Pillow read anim.gif, so the checks rely on write()
    // leaving a complete file on disk.
    ASSERT_EQ(gif.write(two.c_str()), 1);
    int status = -1;
    std::string info = pictest::run("gifsicle --info " + anim + " 2>&1", &status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_NE(info.find("2 images"), std::string::npos) << info;
    EXPECT_NE(info.find("loop forever"), std::string::npos) << info;
    // Stderr is part of info, so a complaint about a file that gifsicle can still read fails the
    // test too.
    EXPECT_EQ(info.find("warning"), std::string::npos) << info;
    if (pictest::hasPil()) {
        std::string out =
            pictest::python(dir, "from PIL import Image\nim = Image.open('" + anim +
                                     "')\nim.seek(1)\nprint(im.n_frames, im.getpixel((3, 5)))\n");
        // Pillow gives frames after the first as RGB, hence a tuple. From makeIndexed with n = 16:
        // red 15/16 * 255 = 239.06, green 0/16, blue (15 * 37 mod 16)/16 = 11/16 * 255 = 175.3,
        // each cut to a whole number.
        EXPECT_EQ(out, "2 (239, 0, 175)\n"); // colour 15 of the second frame
    }
    // Reading an animation as a single picture yields its first frame, so row 5 must be that of a
    // and not the row of 15s.
    Image back;
    ASSERT_EQ(ImageFile().read(anim.c_str(), back), 1);
    EXPECT_EQ(pixels(back), pixels(a));
}

// Files made by Pillow and gifsicle: interlaced, a local colour table, transparency, and a
// picture of noise that fills the code table.
TEST(PictureReferenceTest, WeReadTheirGifs) {
    NEED_PIL();
    vyktest::TempDir dir;
    // save() leaves three files per picture: the GIF, its pixel bytes and the first 48 palette
    // bytes (16 colours). The fixed seed repeats the same noise on each run. For the local table,
    // n comes from the size bits in byte 10: a size field of 3 gives 3 << 4 = 48 bytes. They are
    // cut out after the 13-byte header and put back behind the 10-byte image descriptor, whose
    // flag byte gets 0x80 and the size bits while keeping its other flags.
    std::string made = pictest::python(dir, R"(
import random
from PIL import Image
random.seed(26)
d = ')" + dir.path() + R"('
def save(name, im, **kw):
    im.save(d + '/' + name + '.gif', **kw)
    open(d + '/' + name + '.raw', 'wb').write(im.tobytes())
    open(d + '/' + name + '.pal', 'wb').write(bytes(im.getpalette()[:48]))
im = Image.new('P', (37, 23))
im.putpalette([(i * 41) % 256 for i in range(768)])
im.putdata([(x * 3 + y) % 16 for y in range(23) for x in range(37)])
save('interlaced', im, interlace=True)
save('transparent', im, transparency=7, interlace=False)
noise = Image.new('P', (500, 400))
noise.putpalette([i % 256 for i in range(768)])
noise.putdata([random.randrange(256) for _ in range(200000)])
save('noise', noise)
# The same picture with its table moved into the image descriptor (a local table).
b = bytearray(open(d + '/transparent.gif', 'rb').read())
n = 3 << ((b[10] & 7) + 1)
table = b[13:13 + n]
flags = b[10]
b[10] = 0
del b[13:13 + n]
p = b.index(b',', 13)
b[p + 9] |= 0x80 | (flags & 7)
b[p + 10:p + 10] = table
open(d + '/local.gif', 'wb').write(bytes(b))
open(d + '/local.raw', 'wb').write(im.tobytes())
open(d + '/local.pal', 'wb').write(bytes(im.getpalette()[:48]))
print('made')
)");
    // python() merges stderr into its result, so an exact match also rules out warnings. The loop
    // below needs the files, so the test stops here if they were not made.
    ASSERT_EQ(made, "made\n");
    struct Case {
        char const* name;
        int trans;
    } const cases[] = {{"interlaced", -1}, {"transparent", 7}, {"noise", -1}, {"local", 7}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        ASSERT_EQ(ImageFile().read(dir.file(std::string(c.name) + ".gif").c_str(), img), 1);
        auto raw = pictest::bytes(dir.file(std::string(c.name) + ".raw"));
        std::vector<int> want(raw.begin(), raw.end());
        EXPECT_EQ(pixels(img), want);
        EXPECT_EQ(img.transColor, c.trans);
        auto pal = pictest::bytes(dir.file(std::string(c.name) + ".pal"));
        // The second condition guards against a palette shorter than 48 bytes: with 30 bytes the
        // loop ends after entry 9, whose last byte is 29. Adding 0.5 rounds, so that 122.99999
        // counts as 123.
        for (int i = 0; i < 16 && 3 * i + 2 < static_cast<int>(pal.size()); ++i)
            EXPECT_EQ(static_cast<int>(img.getRed(i) * 255 + 0.5f), pal[3 * i]) << i;
    }
    if (pictest::hasTool("gifsicle")) {
        // gifsicle's own encoder, interlaced and with a transparent colour.
        std::string out = dir.file("gs.gif");
        pictest::run("gifsicle -i -t 3 " + dir.file("interlaced.gif") + " > " + out);
        Image img;
        ASSERT_EQ(ImageFile().read(out.c_str(), img), 1);
        // Marking colour 3 transparent and interlacing the rows change neither the pixel values
        // nor their order once decoded, so the bytes saved for interlaced.gif still apply.
        auto raw = pictest::bytes(dir.file("interlaced.raw"));
        EXPECT_EQ(pixels(img), std::vector<int>(raw.begin(), raw.end()));
        EXPECT_EQ(img.transColor, 3);
    }
}

// PNGs of every colour type and depth that Pillow writes are read with Pillow's pixels.
TEST(PictureReferenceTest, WeReadTheirPngs) {
    NEED_PIL();
    vyktest::TempDir dir;
    // save() takes the picture to write and, apart from it, the one our reader should produce.
    // One-bit grey must widen to 0 and 255, and alpha must be dropped. The 16-bit samples are v *
    // 257, so the high byte is v again: 200 * 257 = 51400 = 0xC8C8. The odd width of 29 leaves the
    // last byte of a row partly filled at 1 and 4 bits a pixel.
    std::string made = pictest::python(dir, R"(
from PIL import Image
d = ')" + dir.path() + R"('
w, h = 29, 17
def save(name, im, want, **kw):
    im.save(d + '/' + name + '.png', **kw)
    open(d + '/' + name + '.raw', 'wb').write(want.tobytes())
pal = Image.new('P', (w, h))
pal.putpalette([(i * 53) % 256 for i in range(768)])
pal.putdata([(x + 2 * y) % 16 for y in range(h) for x in range(w)])
save('palette_trns', pal, pal, transparency=bytes([255, 255, 0] + [255] * 13))
save('palette4', pal, pal, bits=4)
grey = Image.new('L', (w, h))
grey.putdata([(x * 9 + y * 5) % 256 for y in range(h) for x in range(w)])
save('grey', grey, grey)
save('grey1', grey.point(lambda v: 255 if v > 127 else 0).convert('1'), grey.point(lambda v: 255 if v > 127 else 0))
rgba = Image.merge('RGBA', [grey, grey.point(lambda v: 255 - v), grey.point(lambda v: v // 2), grey])
save('rgba', rgba, rgba.convert('RGB'))
save('grey_alpha', Image.merge('LA', [grey, grey]), grey)
save('grey16', grey.convert('I').point(lambda v: v * 257).convert('I;16'), grey)
print('made')
)");
    ASSERT_EQ(made, "made\n");
    struct Case {
        char const* name;
        int colorType;
        int trans;
    } const cases[] = {{"palette_trns", 1, 2}, {"palette4", 1, -1},   {"grey", 1, -1},  {"grey1", 1, -1},
                       {"rgba", 0, -1},        {"grey_alpha", 1, -1}, {"grey16", 1, -1}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        ASSERT_EQ(ImageFile().read(dir.file(std::string(c.name) + ".png").c_str(), img), 1);
        EXPECT_EQ(img.colorType, c.colorType);
        EXPECT_EQ(img.transColor, c.trans);
        auto raw = pictest::bytes(dir.file(std::string(c.name) + ".raw"));
        std::vector<unsigned char> got;
        for (int r = 0; r < img.height; ++r)
            for (int col = 0; col < img.width; ++col) {
                int v = img.getVal(col, r);
                // Builds the layout of Pillow's tobytes(): three bytes a pixel for rgba, whose
                // reference was converted to RGB, and one for the others. The shift binds tighter
                // than &, so the green byte is (v >> 8) & 255.
                if (c.colorType == 0) {
                    got.push_back(v >> 16);
                    got.push_back(v >> 8 & 255);
                }
                got.push_back(v & 255);
            }
        EXPECT_EQ(got, raw);
    }
    // Palette entries keep their places with a transparency chunk: entry 2 is the colour of
    // pixel value 2, not of value 1.
    Image img;
    ASSERT_EQ(ImageFile().read(dir.file("palette_trns.png").c_str(), img), 1);
    // Entry 2 starts at palette byte 6, and 6 * 53 mod 256 = 62. A table shifted by one would give
    // entry 1's red, 3 * 53 = 159.
    EXPECT_NEAR(img.getRed(2), (2 * 3 * 53 % 256) / 255.0f, 1e-6);
}

TEST(PictureReferenceTest, TiffcpCompressions) {
    NEED_PIL();
    NEED_TOOL("tiffcp", "libtiff-tools");
    vyktest::TempDir dir;
    std::string made = pictest::python(dir, R"(
from PIL import Image
d = ')" + dir.path() + R"('
grey = Image.new('L', (45, 31))
grey.putdata([(x * 9 + y * 5) % 256 for y in range(31) for x in range(45)])
grey.save(d + '/grey.tif')
open(d + '/grey.raw', 'wb').write(grey.tobytes())
rgb = Image.merge('RGB', [grey, grey.point(lambda v: 255 - v), grey.point(lambda v: v // 3)])
rgb.save(d + '/rgb.tif')
open(d + '/rgb.raw', 'wb').write(rgb.tobytes())
print('made')
)");
    ASSERT_EQ(made, "made\n");
    // -r sets the rows in a strip. The picture has 31 rows, so -r 4 makes 8 strips with 3 rows in
    // the last, and -r 3 makes 11 with a single row in the last. read is false for LZW and zip,
    // which the reader is expected to refuse.
    struct Case {
        char const* options;
        bool read;
    } const cases[] = {{"-c none", true},          {"-c packbits", true}, {"-c none -r 4", true},
                       {"-c packbits -r 3", true}, {"-c lzw", false},     {"-c zip", false}};
    for (char const* src : {"grey", "rgb"})
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(src) + " " + c.options);
            std::string out = dir.file("out.tif");
            pictest::run("tiffcp " + std::string(c.options) + " " + dir.file(std::string(src) + ".tif") +
                         " " + out);
            Image img;
            // An unsupported compression must come back as 0, not as a picture with wrong pixels.
            ASSERT_EQ(ImageFile().read(out.c_str(), img), c.read ? 1 : 0);
            if (!c.read)
                continue;
            auto raw = pictest::bytes(dir.file(std::string(src) + ".raw"));
            // Compares the stored bytes themselves instead of going through getVal(), so it also
            // demands rows without padding and red first: 45 * 31 = 1395 bytes for grey, 4185 for
            // RGB.
            std::vector<unsigned char> got(img.data.get(), img.data.get() + img.getDataSize());
            EXPECT_EQ(got, raw);
        }
}

// GeoTIFFs made by gdal_translate give the corners gdalinfo reports: the domain's outer grid
// points are pixel centres, so the pixel corners lie half a cell further out.
TEST(PictureReferenceTest, GdalGeoTiffCorners) {
    NEED_PIL();
    NEED_TOOL("gdal_translate", "gdal-bin");
    vyktest::TempDir dir;
    // The content is a constant 9, since the test looks at the georeferencing alone; what matters
    // is the size of 80 x 40.
    pictest::python(dir, "from PIL import Image\nImage.new('L', (80, 40), 9).save('" + dir.file("src.tif") +
                             "')\n");
    // ullr gives the outer edges as left, top, right, bottom. Both cases have square cells on 80 x
    // 40 pixels: 40 / 80 = 20 / 40 = 0.5 degrees, and 1000000 / 80 = 500000 / 40 = 12500 metres.
    // The Mercator srs carries its own quotes because it contains spaces and goes through the
    // shell.
    struct Case {
        char const* name;
        std::string srs;
        std::string ullr;
        int proj;
    } const cases[] = {
        {"lat/lon", "EPSG:4326", "-110 55 -70 35", 2},
        {"Mercator", "'+proj=merc +lon_0=20 +datum=WGS84'", "-500000 3000000 500000 2500000", 3},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = dir.file("geo.tif");
        pictest::run("gdal_translate -q -a_srs " + c.srs + " -a_ullr " + c.ullr + " " + dir.file("src.tif") +
                     " " + out);
        // wgs84Extent is in degrees for either projection, so both cases compare alike. Its ring
        // runs round the picture from the upper left corner, which puts the lower right at c[2].
        std::string corners = pictest::python(
            dir, "import json, subprocess\nd = json.loads(subprocess.check_output(['gdalinfo', '-json', '" +
                     out +
                     "']))\nc = d['wgs84Extent']['coordinates'][0]\nprint('%.6f %.6f %.6f %.6f' % (c[0][0], "
                     "c[0][1], "
                     "c[2][0], c[2][1]))\n");
        double ulLon, ulLat, lrLon, lrLat;
        // The four values are uninitialised until sscanf fills them, so the test has to stop here
        // on a short count; the message then shows what Python printed.
        ASSERT_EQ(sscanf(corners.c_str(), "%lf %lf %lf %lf", &ulLon, &ulLat, &lrLon, &lrLat), 4) << corners;
        Image img;
        ASSERT_EQ(ImageFile().read(out.c_str(), img), 1);
        EXPECT_EQ(img.getDomainProj(), c.proj);
        VYK::EarthPoint ul, lr;
        // For lat/lon the first pixel centre is at -109.75, 54.75, and half a cell of 0.25 degrees
        // further out gives -110, 55. At the other end column 80 - 0.5 = 79.5 gives -70.
        img.domain.tran(VYK::GridPoint(-0.5f, -0.5f), ul);
        img.domain.tran(VYK::GridPoint(img.width - 0.5f, img.height - 0.5f), lr);
        // The tolerance of 0.001 degrees is far below half a cell, 0.25 degrees for lat/lon and
        // about 0.056 degrees of longitude for Mercator, so mixing up pixel centres and corners
        // fails here.
        EXPECT_NEAR(ul.lon, ulLon, 1e-3);
        EXPECT_NEAR(ul.lat, ulLat, 1e-3);
        EXPECT_NEAR(lr.lon, lrLon, 1e-3);
        EXPECT_NEAR(lr.lat, lrLat, 1e-3);
    }
}
