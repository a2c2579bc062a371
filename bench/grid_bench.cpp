#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridVykFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// Writing and reading a 0.25 degree global grid (1440 x 721) in the own grid file, with text and
// with binary data. Binary reading should run near the speed of a plain read of the same bytes
// (the peer below); the file stays in the page cache, so this is memory speed.

namespace {

constexpr int NX = 1440;
constexpr int NY = 721;

VYK::Grid globalGrid() {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR); // the variable table
    VYK::Grid g;
    VYK::DomainVal d;
    d.proj = 2;
    d.clat = 0;
    d.clon = 0;
    d.dx = d.dy = 0.25f;
    d.nx = NX;
    d.ny = NY;
    g.setDomain(d);
    g.allocData();
    float* v = g.getData();
    for (int k = 0; k < NX * NY; k++)
        v[k] = 200.0f + (k % 977) * 0.125f;
    g.setVar("temp");
    g.setUnits("K");
    return g;
}

// A scratch file name removed when the program ends.
struct Scratch {
    std::string dir;
    Scratch() {
        char templ[] = "/tmp/vykbench.XXXXXX";
        char* p = mkdtemp(templ);
        dir = p ? p : "/tmp";
    }
    ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string file(char const* name) const { return dir + "/" + name; }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

long long fileSize(std::string const& name) {
    FILE* fp = std::fopen(name.c_str(), "rb");
    if (!fp)
        return 0;
    std::fseek(fp, 0, SEEK_END);
    long long n = std::ftell(fp);
    std::fclose(fp);
    return n;
}

std::string writeOnce(int type) {
    std::string name = scratch().file(type == 2 ? "binary.grd" : "text.grd");
    VYK::Grid g = globalGrid();
    VYK::GridVykFile out;
    out.write(name.c_str(), type, g);
    return name;
}

void BM_GridWrite(benchmark::State& state) {
    int type = static_cast<int>(state.range(0));
    state.SetLabel(type == 2 ? "binary" : "text");
    VYK::Grid g = globalGrid();
    std::string name = scratch().file("write.grd");
    for (auto _ : state) {
        VYK::GridVykFile out;
        if (!out.write(name.c_str(), type, g))
            state.SkipWithError("write failed");
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * fileSize(name));
}

void BM_GridRead(benchmark::State& state) {
    int type = static_cast<int>(state.range(0));
    state.SetLabel(type == 2 ? "binary" : "text");
    std::string name = writeOnce(type);
    VYK::Grid g;
    for (auto _ : state) {
        VYK::GridVykFile in(name.c_str());
        if (!in.read(g))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(g.getData());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(name));
}

// The peer: the same binary file read into memory with one plain read, nothing decoded.
void BM_PlainRead(benchmark::State& state) {
    std::string name = writeOnce(2);
    long long size = fileSize(name);
    std::vector<char> buf(static_cast<size_t>(size));
    for (auto _ : state) {
        FILE* fp = std::fopen(name.c_str(), "rb");
        size_t n = fp ? std::fread(buf.data(), 1, buf.size(), fp) : 0;
        if (fp)
            std::fclose(fp);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK(BM_GridWrite)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRead)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
