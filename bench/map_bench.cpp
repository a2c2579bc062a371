#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A world map of every shipped outline point (countries and US states), projected and drawn
// on a 1280 x 1024 window and written as PNG, as a plot with output=png: does for each frame.
// The window is a private Xvfb started for the run.

namespace {

// Xvfb on a display number it picks itself (-displayfd), stopped when the run ends.
struct Xvfb {
    pid_t pid = -1;
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x1100x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {0};
        ssize_t n = pid > 0 ? read(fds[0], buf, sizeof buf - 1) : -1;
        close(fds[0]);
        if (n <= 0) {
            stop();
            return;
        }
        setenv("DISPLAY", (":" + std::string(buf, static_cast<size_t>(n) - (buf[n - 1] == '\n'))).c_str(), 1);
    }
    ~Xvfb() { stop(); }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    bool running() const { return pid > 0; }
};

Xvfb& server() {
    static Xvfb s;
    return s;
}

std::string outName() {
    static std::string name = "/tmp/vykbench-map-" + std::to_string(getpid()) + ".png";
    return name;
}

void worldMap(benchmark::State& state, bool write) {
    if (!server().running()) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    VYK::Vyk::setMessageLevel("error");
    VYK::Vyk::resrc.set("output", write ? ("png:" + outName()).c_str() : "");
    for (auto _ : state) {
        VYK::Plot p("ge=1280x1024");
        VYK::Domain d("ll,0,0,73,37,5,5");
        p.setPanel(d);
        VYK::MapPlot map("mf=countries.out:co=red,us_states.out:co=lgray");
        map.draw(p);
        if (write)
            p.manage();
        else
            p.update();
    }
    std::remove(outName().c_str());
}

void BM_WorldMapToPng(benchmark::State& state) { worldMap(state, true); }
void BM_WorldMapDrawOnly(benchmark::State& state) { worldMap(state, false); }

} // namespace

BENCHMARK(BM_WorldMapToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMapDrawOnly)->Unit(benchmark::kMillisecond);
