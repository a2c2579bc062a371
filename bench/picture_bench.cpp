#include "graphics/GifFile.h"
#include "graphics/Image.h"
#include "graphics/PngFile.h"

#include "ReferenceRun.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// GIF and PNG output of a 1280 x 1024 indexed picture, as the plot window writes each frame
// of a loop, beside Pillow (python3-pil) writing the same picture in the same run. Pillow is
// timed inside Python around its save() alone, so interpreter start-up is not counted.

namespace {

using vykbench::tempName;

constexpr int W = 1280;
constexpr int H = 1024;
constexpr int COLORS = 64;

// A plot-like picture: smooth filled contour bands, a grid of map lines and a few labels'
// worth of noise.
VYK::Image& picture() {
    static VYK::Image img;
    if (img.validData())
        return img;
    img.set(W, H, 8);
    img.allocData();
    img.allocColors(COLORS);
    for (int i = 0; i < COLORS; ++i)
        img.setColor(i, i / float(COLORS), 1 - i / float(COLORS), (i * 7 % COLORS) / float(COLORS));
    unsigned seed = 26;
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            double v = 20 + 10 * std::sin(c / 90.0) * std::cos(r / 70.0) + 8 * std::sin((c + r) / 200.0);
            int p = static_cast<int>(v) % 32;
            if (c % 128 == 0 || r % 128 == 0)
                p = 40;
            seed = seed * 1103515245u + 12345u;
            if (r > 980 && (seed >> 16) % 3 == 0)
                p = 48 + (seed >> 20) % 8;
            img.setPixel(c, r, p);
        }
    return img;
}

void BM_GifWrite(benchmark::State& state) {
    VYK::Image& img = picture();
    std::string name = tempName(".gif");
    for (auto _ : state) {
        VYK::GifFile gif;
        gif.open(name.c_str(), 1);
        benchmark::DoNotOptimize(gif.write(img));
    }
    std::remove(name.c_str());
}

void BM_PngWrite(benchmark::State& state) {
    VYK::Image& img = picture();
    std::string name = tempName(".png");
    for (auto _ : state) {
        VYK::PngFile png;
        benchmark::DoNotOptimize(png.write(name.c_str(), img));
    }
    std::remove(name.c_str());
}

// Pillow saving the same pixels and palette, REPS times; the mean save time is the result.
void pillow(benchmark::State& state, char const* format) {
    VYK::Image& img = picture();
    std::string raw = tempName(".raw"), out = tempName(format[0] == 'G' ? ".p.gif" : ".p.png");
    FILE* fp = fopen(raw.c_str(), "wb");
    fwrite(img.data.get(), 1, W * H, fp);
    for (int i = 0; i < COLORS; ++i) {
        unsigned char rgb[3] = {static_cast<unsigned char>(img.getRed(i) * 255),
                                static_cast<unsigned char>(img.getGrn(i) * 255),
                                static_cast<unsigned char>(img.getBlu(i) * 255)};
        fwrite(rgb, 1, 3, fp);
    }
    fclose(fp);
    std::string cmd = "/usr/bin/python3 -c \"\n"
                      "import time\n"
                      "from PIL import Image\n"
                      "b = open('" +
                      raw +
                      "', 'rb').read()\n"
                      "im = Image.frombytes('P', (" +
                      std::to_string(W) + ", " + std::to_string(H) + "), b[:" + std::to_string(W * H) +
                      "])\n"
                      "im.putpalette(b[" +
                      std::to_string(W * H) +
                      ":])\n"
                      "im.save('" +
                      out + "', '" + format +
                      "')\n"
                      "t = time.perf_counter()\n"
                      "for i in range(10): im.save('" +
                      out + "', '" + format +
                      "')\n"
                      "print((time.perf_counter() - t) / 10)\n\" 2>/dev/null";
    vykbench::timeReference(state, cmd,
                            "Pillow is not installed for /usr/bin/python3 (Debian package python3-pil)");
    std::remove(raw.c_str());
    std::remove(out.c_str());
}

void BM_PillowGifWrite(benchmark::State& state) { pillow(state, "GIF"); }
void BM_PillowPngWrite(benchmark::State& state) { pillow(state, "PNG"); }

} // namespace

BENCHMARK(BM_GifWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PillowGifWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PillowPngWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
