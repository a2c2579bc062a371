#ifndef VYK_FIELDS_NETCDFHEADER_H
#define VYK_FIELDS_NETCDFHEADER_H

namespace VYK {

// A look at the header of a classic netCDF file (formats "CDF" 1, 2 and 5) before the netCDF
// library reads it. The library sizes its tables from the counts and lengths in the header
// before it reads what they announce, so a few garbled bytes in a small file can make it
// allocate gigabytes. check() walks the header and tells whether every count and length fits
// in the bytes that are really there.
class NetCdfHeader {
public:
    // 1 when the header's counts fit in the file or the file is not a classic one (the
    // library judges other formats itself), 0 when they do not, -1 when it cannot be read.
    static int check(char const* name);
};

} // namespace VYK

#endif
