#include "core/Vyk.h"
#include "fields/Grid.h"
#include "plot/ContPlot.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include "ReferenceRun.h"
#include "XvfbServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// A filled and lined contour map of a 1000 x 1000 grid with 20 levels over the shipped map
// background (country and state outlines and latitude/longitude lines drawn over the fill, as
// a grid contour drawing layers them) written as a PNG of 1000 x 1000 pixels, beside
// matplotlib (python3-matplotlib) drawing the same grid with the same levels (contourf, then
// contour) and saving a PNG of the same size. The paired benchmark draws both in each round,
// back to back, and prints the ratio of their times; matplotlib runs in one Python process
// that draws when asked and times itself from the figure to the saved file, so interpreter
// start-up and building the grid are not counted. The window draws on a private Xvfb the
// benchmark starts. And the line pass alone on a 1440 x 721 grid with 40 levels on a plot
// without a device, in cells per second.

namespace {

using vykbench::tempName;

constexpr int N = 1000;
constexpr int LEVELS = 20;

// A weather-like field: two scales of waves over a slope, values about -2.5 .. 2.5.
float field(double x, double y) {
    return static_cast<float>(std::sin(x * 6.0) * std::cos(y * 5.0) + 0.6 * std::sin((x + y) * 17.0) +
                              0.8 * (x - y));
}

VYK::Grid& bigGrid(int nx, int ny) {
    static VYK::Grid g;
    if (g.getNx() == nx && g.getNy() == ny)
        return g;
    g.setSize(nx, ny);
    g.allocData();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            g.setValue(i, j, field(double(i) / (nx - 1), double(j) / (ny - 1)));
    return g;
}

// The 20 levels both sides draw: -2.5 to 2.25 by 0.25.
std::string levelList(char sep) {
    std::string s;
    for (int k = 0; k < LEVELS; ++k) {
        char b[32];
        std::snprintf(b, sizeof b, "%s%g", k ? std::string(1, sep).c_str() : "", -2.5 + 0.25 * k);
        s += b;
    }
    return s;
}

// The map both benchmarks draw, with its settings made once.
struct ContourMap {
    VYK::Grid& grid = bigGrid(N, N);
    std::string dir = "/tmp", name = "vykbench_" + std::to_string(getpid()) + ".png";
    std::string fill;
    ContourMap() {
        VYK::Domain america("ll,45,-95,1000,1000,0.07,0.04"); // 130W to 60W, 25N to 65N
        grid.setDomain(america);
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
        VYK::Vyk::resrc.set("image_path", dir.c_str());
        VYK::Vyk::resrc.set("output", ("png:" + name).c_str());
        VYK::Vyk::resrc.set("draw", "-bord,-text_ul,-text_ur,-text_ll,-text_lr");
        VYK::Vyk::resrc.set("message", "0");
        for (int k = 0; k < LEVELS; ++k) {
            char b[40];
            std::snprintf(b, sizeof b, "%s%g:fill%02d", k ? "," : "", -2.5 + 0.25 * k, k % 16 + 1);
            fill += b;
        }
    }
    ~ContourMap() { std::remove((dir + "/" + name).c_str()); }
    // False when the window would not open, which would leave nothing drawn to time.
    bool draw() {
        VYK::Plot p("ge=1000x1000");
        if (!p.getGraph().isOpen())
            return false;
        VYK::Grid copy = grid; // node positions are found afresh each time, as for a new field
        VYK::Domain d = copy.getDomain();
        p.setPanel(d);
        VYK::ContPlot cp("lcf,co=black,lab=0");
        cp.setColorFill(fill.c_str());
        VYK::MapPlot under("nodefault,under"), over("default,over");
        under.fillCont = over.fillCont = 1;
        under.draw(p);
        cp.draw(p, copy);
        over.draw(p);
        return p.end() == 1;
    }
};

bool startXvfb(benchmark::State& state) {
    static vykbench::XvfbServer server;
    if (server.pid <= 0 && !server.start()) {
        state.SkipWithError("Xvfb is not installed (Debian package xvfb)");
        return false;
    }
    return true;
}

void BM_ContourMapPng(benchmark::State& state) {
    if (!startXvfb(state))
        return;
    ContourMap map;
    for (auto _ : state)
        if (!map.draw()) {
            state.SkipWithError("the window did not open");
            return;
        }
}

// matplotlib in a Python process of its own: each line read from it asks for one draw, which
// it answers with the draw's time in seconds.
struct Matplotlib {
    vykbench::ReferenceProcess tool;
    std::string out = tempName(".mpl.png");
    bool start() {
        std::string script =
            "import sys, time\n"
            "import numpy as np\n"
            "import matplotlib\n"
            "matplotlib.use('Agg')\n"
            "import matplotlib.pyplot as plt\n"
            "n = " +
            std::to_string(N) +
            "\n"
            "x = np.linspace(0, 1, n)\n"
            "X, Y = np.meshgrid(x, x)\n"
            "Z = (np.sin(X * 6) * np.cos(Y * 5) + 0.6 * np.sin((X + Y) * 17) + 0.8 * (X - Y))"
            ".astype(np.float32)\n"
            "levels = [" +
            levelList(',') +
            "]\n"
            "def draw():\n"
            "    fig = plt.figure(figsize=(10, 10), dpi=100)\n"
            "    ax = fig.add_axes([0, 0, 1, 1])\n"
            "    ax.contourf(Z, levels=levels, extend='max')\n"
            "    ax.contour(Z, levels=levels, colors='k', linewidths=0.5)\n"
            "    fig.savefig('" +
            out +
            "')\n"
            "    plt.close(fig)\n"
            "draw()\n"
            "print('ready', flush=True)\n"
            "while sys.stdin.readline():\n"
            "    t = time.perf_counter()\n"
            "    draw()\n"
            "    print(time.perf_counter() - t, flush=True)\n";
        return tool.start(".", {"/usr/bin/python3", "-c", script}) && tool.expect("ready");
    }
    // The seconds of one draw; below 0 when the process has gone.
    double draw() { return tool.pass("d"); }
    ~Matplotlib() { std::remove(out.c_str()); }
};

// Both draws in each round, back to back, and the ratio of their times.
void BM_ContourMapPngVsMatplotlib(benchmark::State& state) {
    if (!startXvfb(state))
        return;
    Matplotlib mpl;
    if (!mpl.start()) {
        state.SkipWithError("matplotlib is not installed for /usr/bin/python3 (python3-matplotlib)");
        return;
    }
    ContourMap map;
    double vyk = 0, ref = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (!map.draw()) {
            state.SkipWithError("the window did not open");
            return;
        }
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        double theirs = mpl.draw();
        if (theirs < 0) {
            state.SkipWithError("matplotlib stopped drawing");
            return;
        }
        vyk += seconds;
        ref += theirs;
        state.SetIterationTime(seconds + theirs);
    }
    double rounds = static_cast<double>(state.iterations());
    state.counters["vyk_ms"] = vyk / rounds * 1e3;
    state.counters["matplotlib_ms"] = ref / rounds * 1e3;
    state.counters["x_matplotlib"] = ref / vyk;
}

void BM_LinePassNullDevice(benchmark::State& state) {
    int const nx = 1440, ny = 721;
    VYK::Grid& g = bigGrid(nx, ny);
    VYK::Plot none; // never opened: every drawing call falls through
    VYK::Domain d = g.getDomain();
    none.setPanel(d);
    VYK::ContPlot cp("ln,lab=0");
    float lo = 0, hi = 0;
    g.getRange(lo, hi);
    cp.setInterval((hi - lo) / 39); // 40 levels (41 where the ends fall so)
    for (auto _ : state) {
        cp.drawLine(none, g);
        benchmark::DoNotOptimize(cp.numLevels);
    }
    state.counters["levels"] = cp.numLevels;
    state.counters["cells"] =
        benchmark::Counter(double(nx - 1) * (ny - 1), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ContourMapPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourMapPngVsMatplotlib)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePassNullDevice)->Unit(benchmark::kMillisecond);
