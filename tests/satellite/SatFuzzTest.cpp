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
