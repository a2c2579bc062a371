// Truncated and byte-damaged own image files and GINI images are refused or read as far as
// they go: no crash, no read or write outside a buffer (the suite runs under AddressSanitizer
// in CI), no hang, no giant allocation.

#include "../core/TestSupport.h"
#include "GiniSupport.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "satellite/GiniFile.h"
#include "satellite/ImgVykFile.h"
#include "satellite/SatFile.h"

#include <gtest/gtest.h>
#include <random>

using VYK::GiniFile;
using VYK::Image;
using VYK::ImageFile;
using VYK::ImgVykFile;

namespace {

struct Seed {
    char const* name;
    gini::Bytes bytes;
    int variant; // GINI variant, 0 for the own format
};

std::vector<Seed> seeds(vyktest::TempDir const& dir) {
    std::vector<Seed> out;
    Image img;
    img.set(150, 80, 8);
    VYK::Domain d("lamb:90:-95:25:25,38,-98,150,80,0.1,0.1");
    img.setDomain(d);
    img.setColorType(2);
    img.allocData();
    for (int r = 0; r < 80; ++r)
        for (int c = 0; c < 150; ++c)
            img.setPixel(c, r, (c * r) % 256);
    img.allocValues();
    for (int i = 0; i < 256; ++i)
        img.setValue(i, i * 0.5f);
    img.setCutoff("0:100:200");
    img.setDatim("12 Sep 2005 22:40");
    img.setInfo("fuzz");
    for (auto [name, code, version] : {std::tuple{"own v4 zlib", 2, 4},
                                       {"own v4 raw", 1, 4},
                                       {"own v3 zlib", 2, 3},
                                       {"own v3 raw", 1, 3}}) {
        std::string path = dir.file("seed.img");
        ImgVykFile f;
        f.setVer(version);
        f.write(path.c_str(), code, img);
        std::string all = vyktest::readAll(path);
        out.push_back({name, gini::Bytes(all.begin(), all.end()), 0});
    }
    gini::Header h;
    h.nx = 60;
    h.ny = 40;
    out.push_back({"gini raw", gini::raw(h), GiniFile::RAW});
    out.push_back({"gini zlib", gini::zlib(h, 2), GiniFile::ZLIB});
    out.push_back({"gini png", gini::png(h), GiniFile::PNG});
    h.proj = 1;
    h.lov = 40;
    h.dx = -100;
    out.push_back({"gini mercator", gini::raw(h, ""), GiniFile::RAW});
    h.proj = 3;
    out.push_back({"gini lambert", gini::raw(h), GiniFile::RAW});
    return out;
}

void exercise(std::string const& path, int variant) {
    Image img;
    int ok = ImageFile().read(path.c_str(), img);
    ASSERT_TRUE(ok == 0 || ok == 1);
    if (ok) {
        ASSERT_TRUE(img.validData());
        EXPECT_GE(img.getDataSize(), static_cast<long long>(img.bytesLine) * img.height);
        img.getVal(img.width - 1, img.height - 1);
    }
    // Each reader straight, whatever the content looks like.
    Image direct;
    if (variant) {
        GiniFile g(path.c_str(), variant);
        ok = g.read(direct);
    } else {
        ok = ImgVykFile().read(path.c_str(), direct);
    }
    ASSERT_TRUE(ok == 0 || ok == 1);
}

} // namespace

TEST(SatFuzzTest, TruncatedAndDamagedImages) {
    vyktest::TempDir dir;
    uint32_t saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel(0); // the damaged files' warnings are expected
    std::mt19937 rng(4444);
    std::string path = dir.file("fuzz.gini");
    testing::internal::CaptureStdout();
    for (Seed const& s : seeds(dir)) {
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.bytes.size(), 64u);
        for (size_t len = 0; len < s.bytes.size(); len += len < 600 ? 7 : s.bytes.size() / 60 + 1) {
            gini::save(path, gini::Bytes(s.bytes.begin(), s.bytes.begin() + len));
            exercise(path, s.variant);
        }
        for (int k = 0; k < 300; ++k) {
            gini::Bytes b = s.bytes;
            int changes = 1 + rng() % 8;
            for (int i = 0; i < changes; ++i) {
                // Most damage goes to the headers, where sizes, tables and navigation live.
                size_t at = rng() % 4 ? rng() % std::min<size_t>(b.size(), 600) : rng() % b.size();
                b[at] = static_cast<unsigned char>(rng() % 3 ? rng() : (rng() % 2 ? 0xFF : 0));
            }
            gini::save(path, b);
            exercise(path, s.variant);
        }
    }
    testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
}

namespace {

std::string sample(std::string const& name) { return std::string(VYK_TEST_DATA_DIR) + "/satellite/" + name; }

std::string const HAWAII = "gini_tigh05_goes15_hi_regional_wv_20150716_1745_zlib.gini";
std::string const GOES8 = "area_goes8_gvar_band3_wv_19980917_0745.area";

// The Hawaii sample as a plain GINI file: the inflated heading, block and pixels.
gini::Bytes plainHawaii() {
    std::string z = vyktest::readAll(sample(HAWAII));
    size_t heading = z.find('\n') + 1;
    return gini::inflateAll(gini::Bytes(z.begin() + static_cast<long>(heading), z.end()));
}

void putU16(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v);
}

void putU32(std::string& s, size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

struct Damaged {
    char const* what;
    std::string bytes;
    int type;           // SatFile type the file is read as
    int result;         // of the read
    char const* said;   // in the warnings
    long long maxBytes; // pixel memory the read may take
};

} // namespace

// Headers that claim more than their files hold, and bodies that give almost none of what they
// claim, made from the shared samples: refused before any pixel memory is taken, or after a read
// that got under 1 % of the pixels. A body that gives more than that is kept, with its warning.
TEST(SatFuzzTest, ClaimsBeyondTheFile) {
    vyktest::TempDir dir;
    gini::Bytes plain = plainHawaii();
    ASSERT_GT(plain.size(), 633u);
    std::string raw(plain.begin(), plain.end());
    size_t heading = raw.find('\n') + 1;
    // 633 bytes: heading, block and 100 pixels, the block claiming 20000 x 20000.
    std::string huge = raw.substr(0, heading + 512 + 100);
    ASSERT_EQ(huge.size(), 633u);
    putU16(huge, heading + 16, 20000);
    putU16(huge, heading + 18, 20000);

    std::string fifteen = huge;
    putU16(fifteen, heading + 16, 15000);
    putU16(fifteen, heading + 18, 15000);

    // A zlib stream cut in its first stored (uncompressed) block of 2000 pixels: it passes the
    // inflate ceiling and gives 0.7 % of the Hawaii image.
    std::string sliver = "\x78\x01";
    sliver += std::string("\x00\xd0\x07\x2f\xf8", 5) + std::string(2000, '\x40');
    std::string zlib = vyktest::readAll(sample(HAWAII));
    size_t blockStream = 184; // the heading and the stream of the block
    Image whole;
    ASSERT_EQ(VYK::SatFile().read(sample(HAWAII).c_str(), "giniz", whole), 1);
    std::string own = dir.file("hawaii.imgz");
    ASSERT_EQ(ImgVykFile().write(own.c_str(), 2, whole), 1);
    std::string ownZ = vyktest::readAll(own);
    // The pixels follow four text lines and the value table.
    size_t ownData = 0;
    for (int line = 0; line < 4; ++line)
        ownData = ownZ.find('\n', ownData) + 1;
    ASSERT_EQ(ownZ.compare(0, 10, "VYKIMG4ZV\n"), 0);
    ownData += 4 * Image::NUM_VALUES;
    std::string ownRaw = dir.file("hawaii.img");
    ASSERT_EQ(ImgVykFile().write(ownRaw.c_str(), 1, whole), 1);
    std::string ownPlain = vyktest::readAll(ownRaw);

    std::string area = vyktest::readAll(sample(GOES8));
    std::string areaHuge = area.substr(0, 2816 + 1000);
    putU32(areaHuge, 8 * 4, 15000);                        // lines
    putU32(areaHuge, 9 * 4, 15000);                        // elements
    std::string areaCut = area.substr(0, 2816 + 3600 * 3); // three of its 400 lines

    std::string keyed = "idTEST x15000 y15000 end " + std::string(100, '\x40');

    Damaged const cases[] = {
        {"gini claiming 20000 x 20000", huge, VYK::SatFile::GINI, 0,
         "a picture of 20000 x 20000 is too large", 0},
        {"gini claiming 15000 x 15000", fifteen, VYK::SatFile::GINI, 0,
         "100 bytes cannot hold a picture of 15000 x 15000", 0},
        {"gini zlib, a sliver of pixels", zlib.substr(0, blockStream) + sliver, VYK::SatFile::GINIZ, 0,
         "only 2000 of 291200 pixels", 1 << 20},
        {"gini zlib, half", zlib.substr(0, zlib.size() / 2), VYK::SatFile::GINIZ, 1, "only", 1 << 20},
        {"own raw, cut", ownPlain.substr(0, ownPlain.size() / 2), VYK::SatFile::IMG, 0, "cannot hold", 0},
        {"own zlib, a sliver", ownZ.substr(0, ownData) + sliver, VYK::SatFile::IMG, 0, "only 2000 of 291200",
         1 << 20},
        {"own zlib, half", ownZ.substr(0, ownData + (ownZ.size() - ownData) / 2), VYK::SatFile::IMG, 1,
         "only", 1 << 20},
        {"keyed claiming 15000 x 15000", keyed, VYK::SatFile::KEYHDR, 0, "cannot hold", 0},
        {"area claiming 15000 x 15000", areaHuge, VYK::SatFile::AREA, 0, "cannot hold", 0},
        {"area, three lines", areaCut, VYK::SatFile::AREA, 0,
         "10800 bytes cannot hold a picture of 1800 x 400", 0},
    };
    for (Damaged const& c : cases) {
        std::string path = dir.write("damaged", c.bytes);
        Image img;
        VYK::SatFile f;
        ASSERT_EQ(f.open(path.c_str(), 0, c.type), 1) << c.what;
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.read(img), c.result) << c.what;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_LE(img.getDataSize(), c.maxBytes) << c.what;
    }
}

// Noise of a fixed seed, of several lengths, is no image to any reader.
TEST(SatFuzzTest, NoiseIsNoImage) {
    vyktest::TempDir dir;
    std::mt19937 rng(2718);
    std::string path = dir.file("noise");
    uint32_t saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel(0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int successes = 0, reads = 0;
    for (int k = 0; k < 40; ++k) {
        std::string noise(600 + rng() % 20000, '\0');
        for (char& b : noise)
            b = static_cast<char>(rng());
        dir.write("noise", noise);
        for (int type : {VYK::SatFile::IMG, VYK::SatFile::GINI, VYK::SatFile::GINIZ, VYK::SatFile::GINIP,
                         VYK::SatFile::KEYHDR, VYK::SatFile::AREA, VYK::SatFile::NONE}) {
            Image img;
            ++reads;
            successes += VYK::SatFile().read(path.c_str(), type, img) == 1;
        }
        Image direct;
        for (int variant : {GiniFile::RAW, GiniFile::ZLIB, GiniFile::PNG}) {
            ++reads;
            successes += GiniFile(path.c_str(), variant).read(direct) == 1;
        }
    }
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
    EXPECT_EQ(reads, 400);
    EXPECT_EQ(successes, 0);
}
