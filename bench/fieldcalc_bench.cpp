/*
 * Input grids come from one builder that fills a global latitude/longitude grid from a formula.
 * Accessors keep them in function-local statics, so the calculator benchmark and its plain loop
 * read the very same arrays. The references return their results in local vectors of the same row
 * order, row * width + column, and take their spacing from one helper. The remap trio shares one
 * target domain, and the external tool gets that domain's points through a text file in a scratch
 * directory that lasts until the program exits.
 */
#include "core/Calc.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The grid calculator on a 0.25 degree global grid (1440 x 721): relative vorticity, the
// Laplacian and the equivalent potential temperature, and the remap onto the 614 x 428 Lambert
// grid of 12 km over North America. Each is paired with a plain loop of the same formula on
// the same arrays (what a hand-written program would do), and the remap also with cdo's
// bilinear remap of the same field onto the same points (a separate process reading and
// writing netCDF, so its time includes start-up and file input and output).

namespace {

constexpr int NX = 1440;
constexpr int NY = 721;
constexpr float FMISS = static_cast<float>(VYK::Const::MISS);
constexpr double DEG = 3.14159265358979323846 / 180;

// Builds one input grid, with value(i, j) giving the number at column i, row j. The centre
// longitude 179.875 is the midpoint of 0 and 359.75, the ends of 1440 columns 0.25 degrees apart.
// The domain is set before the storage is allocated, and the data pointer is taken only after
// that.
VYK::Grid global(char const* var, char const* units, float (*value)(int i, int j)) {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR); // the variable table
    VYK::DomainVal d;
    d.proj = 2;
    d.clat = 0;
    d.clon = d.p2 = 179.875f;
    d.dx = d.dy = 0.25f;
    d.nx = NX;
    d.ny = NY;
    VYK::Grid g;
    g.setDomain(d);
    g.allocData();
    float* v = g.getData();
    for (int j = 0; j < NY; j++)
        for (int i = 0; i < NX; i++)
            v[j * NX + i] = value(i, j);
    g.setVar(var);
    g.setUnits(units);
    g.setLevel("850mb");
    return g;
}

// Built on the first call and kept for the life of the program. The reference returned is writable
// and shared, so a benchmark that changed the grid would change the input of those run after it.
VYK::Grid& windU() {
    static VYK::Grid g = global("uwnd", "m/s", [](int i, int j) {
        return static_cast<float>(10 * std::sin(i * 0.01) * std::cos(j * 0.02));
    });
    return g;
}
VYK::Grid& windV() {
    static VYK::Grid g = global("vwnd", "m/s", [](int i, int j) {
        return static_cast<float>(8 * std::cos(i * 0.015) * std::sin(j * 0.01));
    });
    return g;
}
// Smooth values from about 254.5 to 286 K, used by the Laplacian, the equivalent potential
// temperature and the remap, so a change here shifts the input of all three.
VYK::Grid& temperature() {
    static VYK::Grid g = global("temp", "K", [](int i, int j) {
        return static_cast<float>(270 + 15 * std::cos(j * 0.004) + std::sin(i * 0.05));
    });
    return g;
}
// Whole percentages from 20 to 99, never zero: column 1, row 1 gives 20 + 10 % 80 = 30.
VYK::Grid& humidity() {
    static VYK::Grid g =
        global("rhum", "%", [](int i, int j) { return static_cast<float>(20 + (i * 7 + j * 3) % 80); });
    return g;
}

// The remap benchmarks and the file writer repeat 614 and 428 as literals, so a new size here must
// be carried to each of them. The spacing 0.12191 in units of 100 km is 12.191 km.
VYK::Domain lambert() {
    VYK::DomainVal d;
    d.proj = 4;
    d.p1 = 90;
    d.p2 = -95;
    d.p3 = d.p4 = 25;
    d.p5 = 63.71229f;
    d.clat = 38;
    d.clon = -97;
    d.nx = 614;
    d.ny = 428;
    d.dx = d.dy = 0.12191f;
    return VYK::Domain(d);
}

// Row spacings in plane units of 100 km, as the calculator takes them.
std::vector<double> rowSpacing() {
    std::vector<double> hx(NY);
    for (int j = 0; j < NY; j++) {
        double lat = 90 - 0.25 * j;
        // Pole rows 0 and 720 get an exact 0 as a mark for the loops, since the computed cosine of
        // 90 degrees is tiny but not zero. Row 120, at 60 degrees, gets about 0.139, half the
        // equator's 0.278.
        hx[j] = std::fabs(lat) >= 90 ? 0 : 0.25 * 1.11195 * std::cos(lat * DEG);
    }
    return hx;
}

void BM_Rvort(benchmark::State& state) {
    VYK::Grid out;
    for (auto _ : state) {
        VYK::FieldCalc::vorticity(out, windU(), windV());
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetItemsProcessed(state.iterations() * NX * NY);
}
BENCHMARK(BM_Rvort)->Unit(benchmark::kMillisecond);

// dv/dx - du/dy centred inside, one-sided at the edges, on arrays without holes.
void BM_RvortReference(benchmark::State& state) {
    float const* u = windU().getData();
    float const* v = windV().getData();
    std::vector<float> out(NX * NY);
    std::vector<double> hx = rowSpacing();
    double hy = 0.25 * 1.11195;
    for (auto _ : state) {
        for (int j = 0; j < NY; j++) {
            // A pole row has no east-west distance to divide by; its cells keep the 0 the vector
            // started with.
            if (hx[j] == 0)
                continue;
            int jn = j > 0 ? j - 1 : j, js = j < NY - 1 ? j + 1 : j;
            for (int i = 0; i < NX; i++) {
                // Clamping the neighbours makes the divisor follow the step: column 0 uses columns
                // 0 and 1, one spacing apart, while column 1 uses 0 and 2, two apart. Columns 0
                // and 1439 are not joined around the globe.
                int iw = i > 0 ? i - 1 : i, ie = i < NX - 1 ? i + 1 : i;
                double dvdx = (v[j * NX + ie] - v[j * NX + iw]) / ((ie - iw) * hx[j]);
                // Rows run from north to south, so the row above minus the row below is the change
                // towards north.
                double dudy = (u[jn * NX + i] - u[js * NX + i]) / ((js - jn) * hy);
                out[j * NX + i] = static_cast<float>(dvdx - dudy);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * NX * NY);
}
BENCHMARK(BM_RvortReference)->Unit(benchmark::kMillisecond);

void BM_Lapl(benchmark::State& state) {
    VYK::Grid out;
    for (auto _ : state) {
        VYK::FieldCalc::laplacian(out, temperature());
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetItemsProcessed(state.iterations() * NX * NY);
}
BENCHMARK(BM_Lapl)->Unit(benchmark::kMillisecond);

void BM_LaplReference(benchmark::State& state) {
    float const* f = temperature().getData();
    // The loop below visits interior cells only, so the outer ring keeps this missing value.
    std::vector<float> out(NX * NY, FMISS);
    std::vector<double> hx = rowSpacing();
    double hy2 = 0.25 * 1.11195 * 0.25 * 1.11195;
    for (auto _ : state) {
        for (int j = 1; j < NY - 1; j++) {
            if (hx[j] == 0)
                continue;
            double hx2 = hx[j] * hx[j];
            for (int i = 1; i < NX - 1; i++) {
                int k = j * NX + i;
                // The literal 2.0 carries the differences in double; in float, the small second
                // difference of nearly equal temperatures would lose digits before the division.
                out[k] = static_cast<float>((f[k - 1] + f[k + 1] - 2.0 * f[k]) / hx2 +
                                            (f[k - NX] + f[k + NX] - 2.0 * f[k]) / hy2);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * NX * NY);
}
BENCHMARK(BM_LaplReference)->Unit(benchmark::kMillisecond);

void BM_Thetae(benchmark::State& state) {
    VYK::Grid out;
    for (auto _ : state) {
        VYK::FieldCalc::equivPotTemp(out, temperature(), humidity());
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetItemsProcessed(state.iterations() * NX * NY);
}
BENCHMARK(BM_Thetae)->Unit(benchmark::kMillisecond);

void BM_ThetaeReference(benchmark::State& state) {
    float const* t = temperature().getData();
    float const* rh = humidity().getData();
    std::vector<float> out(NX * NY);
    for (auto _ : state) {
        // The pressure 850 matches the level "850mb" the input grids carry, so both sides work at
        // the same pressure.
        for (int k = 0; k < NX * NY; k++)
            out[k] = VYK::Calc::equivPotTemp(t[k], VYK::Calc::dewTemp(t[k], rh[k]), 850);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * NX * NY);
}
BENCHMARK(BM_ThetaeReference)->Unit(benchmark::kMillisecond);

void BM_Remap(benchmark::State& state) {
    VYK::Domain target = lambert();
    VYK::Grid out;
    for (auto _ : state) {
        VYK::FieldCalc::remap(out, target, temperature());
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetItemsProcessed(state.iterations() * 614 * 428);
}
BENCHMARK(BM_Remap)->Unit(benchmark::kMillisecond);

// Through the projections point by point: the earth point of each Lambert point, then the
// bilinear value of the global grid there.
void BM_RemapReference(benchmark::State& state) {
    VYK::Domain target = lambert();
    VYK::Grid& in = temperature();
    std::vector<float> out(614 * 428);
    for (auto _ : state) {
        for (int j = 0; j < 428; j++)
            for (int i = 0; i < 614; i++) {
                VYK::EarthPoint e;
                target.tran(VYK::GridPoint(static_cast<float>(i), static_cast<float>(j)), e);
                out[j * 614 + i] = in.getValue(e);
            }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 614 * 428);
}
BENCHMARK(BM_RemapReference)->Unit(benchmark::kMillisecond);

// cdo's bilinear remap onto the Lambert points given as a curvilinear grid of their
// latitudes and longitudes; the input is a global 0.25 degree field cdo makes itself.
struct CdoFiles {
    // ready turns true only when the directory, the point list and the input field have all been
    // made; an early return leaves it false.
    std::string dir, grid, in, out;
    bool ready = false;
    CdoFiles() {
        char name[] = "/tmp/vykbench.XXXXXX";
        if (!mkdtemp(name))
            return;
        // Set only once the directory exists, because the destructor deletes whatever dir names
        // and does nothing while it is empty.
        dir = name;
        grid = dir + "/lambert.txt";
        in = dir + "/in.nc";
        out = dir + "/out.nc";
        FILE* f = std::fopen(grid.c_str(), "w");
        if (!f)
            return;
        VYK::Domain target = lambert();
        std::fprintf(f, "gridtype = curvilinear\ngridsize = %d\nxsize = 614\nysize = 428\n", 614 * 428);
        // The whole list of longitudes goes first, then the whole list of latitudes, both with the
        // column running fastest, so the nth entries of the two lists belong to the same point.
        for (int pass = 0; pass < 2; pass++) {
            std::fprintf(f, pass == 0 ? "xvals =" : "yvals =");
            for (int j = 0; j < 428; j++)
                for (int i = 0; i < 614; i++) {
                    VYK::EarthPoint e;
                    target.tran(VYK::GridPoint(static_cast<float>(i), static_cast<float>(j)), e);
                    std::fprintf(f, " %.5f", pass == 0 ? e.lon : e.lat);
                }
            std::fprintf(f, "\n");
        }
        // Closing flushes the buffered text, so the complete point list is on disk before a remap
        // command reads it.
        std::fclose(f);
        std::string make = "cdo -s -f nc -random,r1440x721 " + in + " >/dev/null 2>&1";
        ready = std::system(make.c_str()) == 0;
    }
    ~CdoFiles() {
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }
};

void BM_RemapCdo(benchmark::State& state) {
    // Static because the benchmark library may call this function several times while it settles
    // the iteration count; the files are then made once and removed at program exit.
    static CdoFiles files;
    if (!files.ready) {
        state.SkipWithError("cdo is not installed");
        return;
    }
    // Each iteration writes the same output file, which -O lets cdo overwrite.
    std::string command =
        "cdo -s -O remapbil," + files.grid + " " + files.in + " " + files.out + " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cdo remapbil failed");
            break;
        }
    state.SetItemsProcessed(state.iterations() * 614 * 428);
}
BENCHMARK(BM_RemapCdo)->Unit(benchmark::kMillisecond);

} // namespace
