#ifndef VYK_TESTS_FIELDS_NETCDFTOOLS_H
#define VYK_TESTS_FIELDS_NETCDFTOOLS_H

// The netCDF command-line tools (ncdump, ncgen of netcdf-bin) that the netCDF tests check
// written files with and make fixtures from CDL.
#include "../core/TestSupport.h"

#include <cstdlib>
#include <string>

namespace vyktest {

inline bool haveTool(char const* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; its status, and its standard output and error in out.
inline int run(std::string const& command, std::string& out, TempDir const& dir) {
    std::string file = dir.file("command.out");
    int status = std::system((command + " >'" + file + "' 2>&1").c_str());
    out = readAll(file);
    return status;
}

// A netCDF file made by ncgen from a CDL file of the test data, in the given format ("nc4")
// or the classic one (an empty kind); the status of ncgen, its messages in out.
inline int ncgen(std::string const& cdl, char const* kind, std::string const& name, std::string& out,
                 TempDir const& dir) {
    std::string format = kind[0] ? std::string(" -k ") + kind : "";
    return run("ncgen" + format + " -o '" + name + "' '" VYK_TEST_DATA_DIR "/" + cdl + "'", out, dir);
}

} // namespace vyktest

#endif
