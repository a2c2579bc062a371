#ifndef VYK_TESTS_FIELDS_GRIBTOOLS_H
#define VYK_TESTS_FIELDS_GRIBTOOLS_H

#include "fields/GribFile.h"
#include "fields/Grid.h"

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

} // namespace gribtest

#endif
