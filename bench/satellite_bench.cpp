// Reading zlib-compressed GINI and own-format images of 5000 x 5000 pixels, each paired in the
// same run with zlib itself inflating the same bytes of the same file (read whole, then every
// stream inflated into one buffer): the readers should stay within 1.3 times of the inflate.
// Reading a full-disk 5424 x 5424 cloud and moisture band from netCDF-4, paired with netCDF-C's
// own read of the same variable as shorts: the reader should stay within 1.5 times of it.

#include "ReferenceRun.h"
#include "core/Zlib.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "satellite/GiniFile.h"
#include "satellite/ImgVykFile.h"
#include "satellite/SatCdfFile.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <netcdf.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

constexpr int SIZE = 5000;
std::string const HEADING = "TIGE01 KNES 122240\r\r\n";

using Bytes = std::vector<unsigned char>;

// A cloud field: smooth bands with texture, compressing about as well as a satellite image.
Bytes pixels() {
    Bytes p(static_cast<size_t>(SIZE) * SIZE);
    unsigned seed = 12345;
    for (int r = 0; r < SIZE; ++r)
        for (int c = 0; c < SIZE; ++c) {
            seed = seed * 1103515245u + 12345u;
            double v = 120 + 60 * std::sin(c / 180.0) * std::cos(r / 230.0) + 30 * std::sin((c + r) / 41.0);
            p[static_cast<size_t>(r) * SIZE + c] =
                static_cast<unsigned char>(std::lround(v) + ((seed >> 16) & 7));
        }
    return p;
}

void deflateInto(Bytes& out, unsigned char const* in, size_t n) {
    uLongf room = compressBound(n);
    size_t at = out.size();
    out.resize(at + room);
    compress(out.data() + at, &room, in, n);
    out.resize(at + room);
}

void save(std::string const& path, Bytes const& b) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), fp);
    std::fclose(fp);
}

Bytes load(std::string const& path) {
    Bytes b;
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp)
        return b;
    std::fseek(fp, 0, SEEK_END);
    b.resize(std::ftell(fp));
    std::fseek(fp, 0, SEEK_SET);
    size_t n = std::fread(b.data(), 1, b.size(), fp);
    b.resize(n);
    std::fclose(fp);
    return b;
}

// The files, made once: a NOAAPORT GINI (heading, then one stream for the heading and the
// block and one per image line, then the trailer) and an own-format file of 10000-pixel streams.
struct Files {
    std::string gini = vykbench::tempName(".gini");
    std::string own = vykbench::tempName(".imgz");
    size_t giniBody = 0, ownBody = 0; // where the compressed bytes begin

    Files() {
        Bytes px = pixels();
        Bytes block(512, 0);
        int const head[] = {1, 15, 1, 4};
        for (int i = 0; i < 4; ++i)
            block[i] = static_cast<unsigned char>(head[i]);
        block[8] = 105, block[9] = 9, block[10] = 12, block[11] = 22, block[12] = 40;
        block[15] = 5;
        block[16] = SIZE >> 8, block[17] = SIZE & 0xff, block[18] = SIZE >> 8, block[19] = SIZE & 0xff;
        Bytes f(HEADING.begin(), HEADING.end());
        giniBody = f.size();
        Bytes first(HEADING.begin(), HEADING.end());
        first.insert(first.end(), block.begin(), block.end());
        deflateInto(f, first.data(), first.size());
        for (int r = 0; r < SIZE; ++r)
            deflateInto(f, px.data() + static_cast<size_t>(r) * SIZE, SIZE);
        f.insert(f.end(), {'\r', '\r', '\n', 3});
        save(gini, f);

        VYK::Image img;
        img.set(SIZE, SIZE, 8);
        VYK::Domain d("lamb:90:-95:25:25,38,-98,5000,5000,0.01,0.01");
        img.setDomain(d);
        img.allocData();
        std::copy(px.begin(), px.end(), img.data.get());
        VYK::ImgVykFile().write(own.c_str(), 2, img);
        Bytes all = load(own);
        for (int lines = 0; ownBody < all.size() && lines < 4; ++ownBody)
            lines += all[ownBody] == '\n';
    }
    ~Files() {
        std::remove(gini.c_str());
        std::remove(own.c_str());
    }
};

Files& files() {
    static Files f;
    return f;
}

// zlib itself: the file read whole, every stream from `from` on inflated into one image.
void inflateFile(std::string const& path, size_t from, Bytes& image) {
    Bytes in = load(path);
    z_stream z{};
    inflateInit(&z);
    z.next_in = in.data() + from;
    z.avail_in = static_cast<uInt>(in.size() - from);
    z.next_out = image.data();
    z.avail_out = static_cast<uInt>(image.size());
    while (z.avail_in > 0 && z.avail_out > 0) {
        int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            inflateReset(&z);
        else if (status != Z_OK)
            break;
    }
    inflateEnd(&z);
}

void BM_GiniZlibRead(benchmark::State& state) {
    std::string path = files().gini;
    for (auto _ : state) {
        VYK::Image img;
        VYK::GiniFile f(path.c_str(), VYK::GiniFile::ZLIB);
        benchmark::DoNotOptimize(f.read(img));
    }
}
BENCHMARK(BM_GiniZlibRead)->Unit(benchmark::kMillisecond);

void BM_GiniZlibInflateReference(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        Bytes image(static_cast<size_t>(SIZE) * SIZE + 533);
        inflateFile(f.gini, f.giniBody, image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_GiniZlibInflateReference)->Unit(benchmark::kMillisecond);

void BM_OwnImageZlibRead(benchmark::State& state) {
    std::string path = files().own;
    for (auto _ : state) {
        VYK::Image img;
        benchmark::DoNotOptimize(VYK::ImgVykFile().read(path.c_str(), img));
    }
}
BENCHMARK(BM_OwnImageZlibRead)->Unit(benchmark::kMillisecond);

void BM_OwnImageZlibInflateReference(benchmark::State& state) {
    Files& f = files();
    for (auto _ : state) {
        Bytes image(static_cast<size_t>(SIZE) * SIZE);
        inflateFile(f.own, f.ownBody, image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_OwnImageZlibInflateReference)->Unit(benchmark::kMillisecond);

constexpr int DISK = 5424;

// A full-disk band as the tiles are stored: 12-bit counts in shorts, chunked and deflated.
struct Disk {
    std::string path = vykbench::tempName("_disk.nc");
    Disk() {
        int nc, dims[2], var, x, y;
        if (nc_create(path.c_str(), NC_NETCDF4 | NC_CLOBBER, &nc) != NC_NOERR)
            return;
        nc_def_dim(nc, "y", DISK, &dims[0]);
        nc_def_dim(nc, "x", DISK, &dims[1]);
        nc_def_var(nc, "Sectorized_CMI", NC_SHORT, 2, dims, &var);
        size_t chunks[2] = {226, 226};
        nc_def_var_chunking(nc, var, NC_CHUNKED, chunks);
        nc_def_var_deflate(nc, var, 1, 1, 1);
        int vmax = 4095;
        nc_put_att_int(nc, var, "valid_max", NC_INT, 1, &vmax);
        nc_put_att_text(nc, var, "units", 6, "kelvin");
        nc_def_var(nc, "x", NC_SHORT, 1, &dims[1], &x);
        nc_def_var(nc, "y", NC_SHORT, 1, &dims[0], &y);
        nc_enddef(nc);
        std::vector<short> row(DISK);
        for (size_t r = 0; r < DISK; ++r) {
            for (int c = 0; c < DISK; ++c)
                row[c] = static_cast<short>(2000 + 1500 * std::sin(c / 300.0) * std::cos(r / 410.0) +
                                            (c * 7 + r) % 64);
            size_t start[2] = {r, 0}, count[2] = {1, DISK};
            nc_put_vara_short(nc, var, start, count, row.data());
        }
        nc_close(nc);
    }
    ~Disk() { std::remove(path.c_str()); }
};

Disk& disk() {
    static Disk d;
    return d;
}

void BM_CdfFullDiskRead(benchmark::State& state) {
    std::string path = disk().path;
    for (auto _ : state) {
        VYK::Image img;
        VYK::SatCdfFile f(path.c_str());
        benchmark::DoNotOptimize(f.read(img));
    }
}
BENCHMARK(BM_CdfFullDiskRead)->Unit(benchmark::kMillisecond);

void BM_CdfFullDiskNetCdfReference(benchmark::State& state) {
    std::string path = disk().path;
    for (auto _ : state) {
        std::vector<short> all(static_cast<size_t>(DISK) * DISK);
        int nc, var;
        if (nc_open(path.c_str(), NC_NOWRITE, &nc) != NC_NOERR) {
            state.SkipWithError("no netCDF file");
            break;
        }
        nc_inq_varid(nc, "Sectorized_CMI", &var);
        benchmark::DoNotOptimize(nc_get_var_short(nc, var, all.data()));
        nc_close(nc);
    }
}
BENCHMARK(BM_CdfFullDiskNetCdfReference)->Unit(benchmark::kMillisecond);

} // namespace
