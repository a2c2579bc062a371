#ifndef VYK_TESTS_FIELDS_GRIBTOOLS_H
#define VYK_TESTS_FIELDS_GRIBTOOLS_H

#include "fields/GribFile.h"
#include "fields/Grid.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gribtest {

// One decoded field: its product header, its grid geometry, and for editions 0 and 1 its
// values.
struct Field {
    VYK::GribPDB pdb;
    VYK::DomainVal domain;
    VYK::Grid grid;
    int edition = 0;
    int scanDir = 0;
    int gridNum = 0;
    std::string heading;
};

// Decodes every message of an open reader through its section decoders: edition 0/1 messages
// whole, edition 2 messages up to the product definition of each field. A refused message is
// passed over. rounds counts the messages looked at, so a caller can bound them.
inline std::vector<Field> decodeAll(VYK::GribFile& f, int* rounds = nullptr) {
    std::vector<Field> out;
    int n = 0;
    while (n < 100000 && f.readHeader()) {
        n++;
        if (f.getEdition() == 2) {
            VYK::GribPDB p;
            VYK::DomainVal d;
            int gridCode = 0;
            while (f.readSection()) {
                int s = f.getSectNum();
                int ok = s == 1   ? f.readIDS(p)
                         : s == 3 ? f.readGDS(d)
                         : s == 4 ? f.readPDS(p)
                                  : f.skipSection();
                if (!ok)
                    break;
                if (s == 3)
                    gridCode = f.getGridNum();
                if (s == 4) {
                    Field fld;
                    fld.pdb = p;
                    fld.pdb.grid = gridCode;
                    fld.domain = d;
                    fld.edition = 2;
                    fld.scanDir = f.getScanDir();
                    fld.gridNum = gridCode;
                    fld.heading = f.getWmoHeader();
                    f.setPDB(fld.pdb, fld.grid);
                    fld.grid.setDomain(d);
                    out.push_back(fld);
                }
            }
            f.next();
            continue;
        }
        Field fld;
        fld.edition = f.getEdition();
        fld.heading = f.getWmoHeader();
        if (!f.readPDB(fld.pdb)) {
            f.next();
            continue;
        }
        f.setPDB(fld.pdb, fld.grid);
        if (!f.readGDB(fld.domain)) {
            if (f.isBad()) {
                f.next();
                continue;
            }
            VYK::GribFile::setDomain(fld.pdb.grid, fld.domain);
        }
        fld.grid.setDomain(fld.domain);
        fld.scanDir = f.getScanDir();
        fld.gridNum = f.getGridNum();
        if (f.readBMB() && f.readBDB(fld.grid))
            out.push_back(fld);
        f.next();
    }
    if (rounds)
        *rounds = n;
    return out;
}

inline std::vector<Field> decodeFile(std::string const& name, int* rounds = nullptr) {
    VYK::GribFile f(name.c_str());
    return decodeAll(f, rounds);
}

// grib_get_data output (latitude, longitude, value; "MISS" for absent points) of a file, one
// vector per point in scan order; empty when ecCodes is not installed.
struct Point3 {
    double lat;
    double lon;
    double value;
    bool missing;
};
inline std::vector<Point3> ecData(std::string const& file) {
    std::vector<Point3> out;
    FILE* p = popen(("grib_get_data -m MISS -F %.9g '" + file + "' 2>/dev/null").c_str(), "r");
    if (!p)
        return out;
    char line[200];
    while (fgets(line, sizeof line, p)) {
        Point3 q{};
        char v[64];
        if (std::sscanf(line, "%lf %lf %63s", &q.lat, &q.lon, v) != 3)
            continue;
        q.missing = std::string(v) == "MISS";
        q.value = q.missing ? 0 : std::atof(v);
        out.push_back(q);
    }
    pclose(p);
    return out;
}

inline bool haveEcCodes() { return std::system("command -v grib_get_data >/dev/null 2>&1") == 0; }

// Big-endian octets.
inline std::string be(unsigned long long v, int n) {
    std::string s(static_cast<size_t>(n), '\0');
    for (int i = 0; i < n; i++)
        s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * (n - 1 - i)));
    return s;
}
inline unsigned long long getBe(std::string const& s, size_t at, int n) {
    unsigned long long v = 0;
    for (int i = 0; i < n && at + i < s.size(); i++)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// An edition 2 message as its sections (each whole, with its own header), so that tests and
// benchmarks can change, add or repeat sections and join them into a new message.
struct Message2 {
    std::string indicator; // the 16 octets of section 0
    std::vector<std::string> sections;

    explicit Message2(std::string const& m) : indicator(m.substr(0, 16)) {
        size_t at = 16;
        while (at + 5 <= m.size() && m.compare(at, 4, "7777") != 0) {
            size_t len = static_cast<size_t>(getBe(m, at, 4));
            if (len < 5 || at + len > m.size())
                break;
            sections.push_back(m.substr(at, len));
            at += len;
        }
    }
    // The first section of a number; an empty text when there is none.
    std::string get(int num) const {
        for (std::string const& s : sections)
            if (static_cast<unsigned char>(s[4]) == num)
                return s;
        return "";
    }
    std::string join(std::vector<std::string> const& list) const {
        std::string body;
        for (std::string const& s : list)
            body += s;
        std::string m = indicator + body + "7777";
        m.replace(8, 8, be(m.size(), 8));
        return m;
    }
    std::string join() const { return join(sections); }
};

// A section of a number from the octets after its 5-octet header.
inline std::string makeSection(int num, std::string const& body) {
    return be(body.size() + 5, 4) + static_cast<char>(num) + body;
}

// An edition 1 message of nx x ny points at 16 bits made from the product and grid sections of
// an edition 1 regular latitude/longitude message (first point 60 N 0 E, 0.03 degree steps);
// with missEvery above 0 a bitmap leaves out the last missRun points of every missEvery. The
// packed values run as (k % 4000) * 8 plus a small pseudo-random part from seed, k counting
// the packed values.
inline std::string makeEdition1(std::string const& sample, long long nx, long long ny, int missEvery,
                                unsigned seed = 12345, int missRun = 1, int nbits = 16) {
    size_t pdsLen = static_cast<size_t>(getBe(sample, 8, 3));
    std::string pds = sample.substr(8, pdsLen);
    std::string gds = sample.substr(8 + pdsLen, static_cast<size_t>(getBe(sample, 8 + pdsLen, 3)));
    std::string bdsHead = sample.substr(8 + pdsLen + gds.size(), 11);
    const long long n = nx * ny;
    gds.replace(6, 2, be(static_cast<unsigned long long>(nx), 2));
    gds.replace(8, 2, be(static_cast<unsigned long long>(ny), 2));
    gds.replace(17, 3, be(static_cast<unsigned long long>(60000 - (ny - 1) * 30), 3)); // last latitude
    gds.replace(20, 3, be(static_cast<unsigned long long>((nx - 1) * 30), 3));         // last longitude
    gds.replace(23, 2, be(30, 2));
    gds.replace(25, 2, be(30, 2));
    pds[7] = static_cast<char>(missEvery > 0 ? 0xC0 : 0x80);
    std::string bms;
    long long packed = n;
    if (missEvery > 0) {
        std::string bits(static_cast<size_t>((n + 7) / 8), '\0');
        packed = 0;
        for (long long i = 0; i < n; i++)
            if (i % missEvery < missEvery - missRun) {
                bits[static_cast<size_t>(i / 8)] |= static_cast<char>(0x80 >> (i % 8));
                packed++;
            }
        bool pad = (6 + bits.size()) % 2 != 0;
        if (pad)
            bits += '\0';
        long long unused = 8 * ((n + 7) / 8) - n + (pad ? 8 : 0);
        bms = be(6 + bits.size(), 3) + be(static_cast<unsigned long long>(unused), 1) + be(0, 2) + bits;
    }
    std::string data;
    data.reserve(static_cast<size_t>((packed * nbits + 7) / 8 + 1));
    unsigned x = seed;
    // Values of other widths are packed bit by bit, most significant bit first.
    unsigned long long acc = 0;
    int held = 0;
    for (long long i = 0; i < packed; i++) {
        x = x * 1103515245u + 12345u;
        if (nbits == 16) {
            data += be(static_cast<unsigned long long>((i % 4000) * 8 + (x >> 29)), 2);
            continue;
        }
        acc = (acc << nbits) | (x >> (32 - nbits));
        for (held += nbits; held >= 8; held -= 8)
            data += static_cast<char>((acc >> (held - 8)) & 0xFF);
    }
    long long unused = 0;
    if (held > 0) {
        data += static_cast<char>((acc << (8 - held)) & 0xFF);
        unused = 8 - held;
    }
    bool pad = (11 + data.size()) % 2 != 0;
    if (pad)
        data += '\0';
    bdsHead.replace(0, 3, be(11 + data.size(), 3));
    bdsHead[3] = static_cast<char>((bdsHead[3] & 0xF0) | (unused + (pad ? 8 : 0)));
    bdsHead[10] = static_cast<char>(nbits);
    std::string body = pds + gds + bms + bdsHead + data + "7777";
    return "GRIB" + be(8 + body.size(), 3) + std::string(1, '\1') + body;
}

} // namespace gribtest

#endif
