// Edition 2 of GribFile: data representation (section 5), bitmap (section 6) and data
// (section 7). The packed values are unpacked by the unpacker of their template (one file
// each under packings/) into a list in packing order; placing them on the grid, by the bitmap,
// the scanning direction, boustrophedon rows and the wrap column, is the same for all.
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VYK {

namespace {

// Data representation templates: the octets the decoder reads, and its debug text.
struct DrsTemplate {
    int templ;
    int minLen;
    char const* text;
};
constexpr DrsTemplate DRS_TEMPLATES[] = {
    {0, 21, "5.0 Grid point - simple packing\n"},
    {2, 47, "5.2 Grid point - complex packing\n"},
    {3, 49, "5.3 Grid point - complex packing and spatial differencing\n"},
    {40, 21, "5.40 JPEG2000 data compression\n"},
    {40000, 21, "5.40 JPEG2000 data compression\n"},
    {41, 21, "5.41 PNG data compression\n"},
    {40010, 21, "5.41 PNG data compression\n"},
    {200, 17, "5.200 mapped values\n"},
};

} // namespace

int GribFile::readDRS() {
    packing.init();
    packing.missValue = missValue;
    if (!bufferSection(sectLen, 11, "data representation"))
        return 0;
    packing.npts = u4(6);
    packing.templ = u2(10);
    Vyk::outDebug(3, "Data representation section %d\n", packing.templ);
    DrsTemplate const* t = nullptr;
    for (DrsTemplate const& d : DRS_TEMPLATES)
        if (d.templ == packing.templ)
            t = &d;
    if (!t) {
        Vyk::outWarning("************ Unknown DRS Temp: %d ************\n", packing.templ);
        dropSection();
        return 1;
    }
    if (curLen < t->minLen) {
        dropSection();
        return refuseSection("GribFile: data representation of %lld bytes too short for template %lld\n",
                             sectLen, packing.templ);
    }
    Vyk::outDebug(3, "%s", t->text);
    if (packing.templ == 200) {
        packing.nbits = oct(12);
        packing.maxLevel = u2(13);
        int count = u2(15);
        int d = oct(17);
        packing.decScale = std::pow(10.0, -d);
        Vyk::outDebug(3, "Bits: %d\n", packing.nbits);
        Vyk::outDebug(3, "Scale: %d %f\n", d, packing.decScale);
        if (17 + 2 * count > curLen) {
            dropSection();
            return refuseSection("GribFile: %lld level values run past the section (%lld)\n", count, curLen);
        }
        for (int i = 0; i < count; i++) {
            packing.levelValues.push_back(static_cast<float>(u2(18 + 2 * i) * packing.decScale));
            Vyk::outDebug(3, "  Level: %f\n", packing.levelValues.back());
        }
        dropSection();
        return 1;
    }
    packing.refValue = convIEEEFloat(buffer.data() + 11);
    packing.binScale = convScale(buffer.data() + 15);
    packing.decScale = std::pow(10.0, -sm2(18));
    packing.nbits = oct(20);
    packing.origType = oct(21);
    if (packing.templ == 2 || packing.templ == 3) {
        packing.groupSplit = oct(22);
        packing.missMgmt = oct(23);
        packing.ngroups = u4(32);
        packing.widthRef = oct(36);
        packing.widthBits = oct(37);
        packing.lengthRef = u4(38);
        packing.lengthIncr = oct(42);
        packing.lastLength = u4(43);
        packing.lengthBits = oct(47);
        if (packing.templ == 3) {
            packing.diffOrder = oct(48);
            packing.diffOctets = oct(49);
        }
        Vyk::outDebug(5, "split: %d ngrp: %lld - mtype: %d\n", packing.groupSplit, packing.ngroups,
                      packing.missMgmt);
        Vyk::outDebug(5, "nwdth: %d nlen: %d - ord: %d spat: %d\n", packing.widthBits, packing.lengthBits,
                      packing.diffOrder, packing.diffOctets);
    }
    Vyk::outDebug(3, "DRS-pts: %lld ref: %g bscl: %g dscl: %g nbits: %d dtype: %d\n", packing.npts,
                  packing.refValue, packing.binScale, packing.decScale, packing.nbits, packing.origType);
    dropSection();
    return 1;
}

int GribFile::readBMS() {
    if (!bufferSection(sectLen, 6, "bitmap", 6))
        return 0;
    int indicator = oct(6);
    if (indicator == 254) {
        Vyk::outDebug(3, "Bit Map Section0-reuse: %d %d %lld\n", indicator, bitmapLen, sectLen);
        dropSection();
        return 1;
    }
    bitmap.clear();
    bitmapLen = 0;
    bitmapUnused = 0;
    if (indicator == 255 || sectLen == 6) {
        dropSection();
        return 1;
    }
    if (indicator != 0) {
        dropSection();
        return refuseSection("GribFile: predefined bitmap %lld is not known (%lld bytes)\n", indicator,
                             sectLen);
    }
    Vyk::outDebug(3, "Bit Map Section: %d %d %lld\n", indicator, 0, sectLen);
    long long n = sectLen - 6;
    dataFile.seek(tellData() + 6, SEEK_SET);
    dataSize = 0;
    bitmap.resize(static_cast<size_t>(n));
    long long got = dataFile.read(bitmap.data(), static_cast<int>(n));
    if (got != n) {
        bitmap.clear();
        return refuseSection("GribFile: bitmap of %lld bytes cut short at %lld\n", n, got);
    }
    bitmapLen = static_cast<int>(n);
    return 1;
}

int GribFile::readDS(Grid& g) {
    if (!bufferSection(sectLen, 5, "data", 5))
        return 0;
    Vyk::outDebug(3, "Data section %d\n", packing.templ);
    int nx = g.getNx();
    int ny = g.getNy();
    int width = nx - (wrap ? 1 : 0);
    if (width < 1 || ny < 1 || nx > MAX_POINTS + 1 || ny > MAX_POINTS) {
        dropSection();
        return refuseSection("GribFile: no grid of %lld x %lld to unpack into\n", nx, ny);
    }
    GribUnpack unpack = findUnpacker(packing.templ);
    if (!unpack) {
        dropSection();
        return refuseSection("GribFile: data of template %lld are not decoded (%lld bytes)\n", packing.templ,
                             sectLen);
    }
    long long points = static_cast<long long>(width) * ny;
    long long present;
    if (!bitmapPoints(points, present)) {
        dropSection();
        return 0;
    }
    if (packing.npts != present) {
        dropSection();
        return refuseSection("GribFile: %lld values announced for %lld points\n", packing.npts, present);
    }
    long long len = sectLen - 5;
    dataFile.seek(tellData() + 5, SEEK_SET);
    dataSize = 0;
    dataBytes.resize(static_cast<size_t>(len));
    long long got = len > 0 ? dataFile.read(dataBytes.data(), static_cast<int>(len)) : 0;
    if (got != len)
        return refuseSection("GribFile: data section of %lld bytes cut short at %lld\n", len, got);
    // Every point is written below, by the unpacker (which gives all its values or fails, and a
    // failure refuses the field) or by the placing of the values with the missing points, so
    // the values need not be set missing first.
    if (!g.allocDataUnfilled())
        return refuseSection("GribFile: no memory for %lld x %lld values\n", nx, ny);
    // Values in the grid's own order (rows at most reversed) are unpacked straight into it;
    // others into a list that the scan then places.
    bool direct = bitmapLen == 0 && !boust && !wrap;
    float* out = g.getData();
    if (!direct) {
        unpacked.resize(static_cast<size_t>(packing.npts));
        out = unpacked.data();
    }
    int ok = 1;
    // A constant field (no octets, or no bits per value) is the reference at every point, in
    // any order of the rows.
    bool constant = packings::isConstant(packing, len);
    if (constant)
        packings::fillConstant(packing, out);
    else
        ok = unpack(packing, dataBytes.data(), len, out);
    if (!ok)
        return refuseSection("GribFile: data of template %lld not unpacked (%lld bytes)\n", packing.templ,
                             len);
    if (maxBad >= 1)
        spikeFilter2(out, packing.npts, width);
    if (!direct)
        placeValues(g, width);
    else if (scanDir > 0 && !constant)
        packings::reverseRows(out, nx, ny);
    Vyk::outDebug(4, "Grid read: %lld\n", packing.npts);
    return 1;
}

// The spike filter of edition 1 over the packed values of templates that pack each value in
// nbits bits (simple, JPEG 2000, PNG), in packing order and reset at the start of each row:
// once it trips, the rest of the field is missing. The packed values come back exactly from
// the unpacked ones.
int GribFile::spikeFilter2(float* values, long long n, int width) {
    int t = packing.templ;
    bool plain = t == 0 || t == 40 || t == 41 || t == 40000;
    if (!plain || packing.nbits < 1 || packing.nbits > 31 || packing.binScale == 0 || packing.decScale == 0)
        return 0;
    spikeLimit = 1 << (packing.nbits - 1);
    badFlag = 0;
    prevValue = -1;
    resetSpike();
    for (long long k = 0; k < n; k++) {
        if (width > 0 && k % width == 0)
            resetSpike();
        double x = (values[k] / packing.decScale - packing.refValue) / packing.binScale;
        spikeCheck(std::llround(x));
        if (badFlag == 1) {
            std::fill(values + k, values + n, static_cast<float>(Const::MISS));
            Vyk::outWarning("GribFile: spikes from packed value %lld of %lld on: the rest is missing\n", k,
                            n);
            return 1;
        }
    }
    return 1;
}

// The unpacked values onto the grid: rows from the south when the scan runs south to north,
// every other row backwards in a boustrophedon scan, absent points of the bitmap missValue,
// and with wrap the first column repeated after the last.
int GribFile::placeValues(Grid& g, int width) {
    int nx = g.getNx();
    int ny = g.getNy();
    float* v = g.getData();
    float const* in = unpacked.data();
    long long n = static_cast<long long>(unpacked.size());
    long long k = 0;
    long long bit = 0;
    long long bits = 8LL * bitmapLen;
    for (int r = 0; r < ny; r++) {
        int row = scanDir > 0 ? ny - 1 - r : r;
        float* out = v + static_cast<long long>(row) * nx;
        bool west = boust && (r & 1);
        if (bitmapLen == 0 && k + width <= n) {
            if (west)
                std::reverse_copy(in + k, in + k + width, out);
            else
                std::memcpy(out, in + k, sizeof(float) * static_cast<size_t>(width));
            k += width;
        } else
            for (int c = 0; c < width; c++, bit++) {
                bool present = bitmapLen == 0 ||
                               (bit < bits && (bitmap[static_cast<size_t>(bit >> 3)] >> (7 - (bit & 7))) & 1);
                out[west ? width - 1 - c : c] = present && k < n ? in[k++] : missValue;
            }
        if (wrap)
            out[width] = out[0];
    }
    bitIndex = bit;
    return 1;
}

} // namespace VYK
