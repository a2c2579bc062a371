#ifndef VYK_GEO_CITYFILE_H
#define VYK_GEO_CITYFILE_H

#include "core/File.h"

namespace VYK {

class CityData;

// A station file read (or written) one station line at a time. A line holds ten blank-separated
// fields: name, state, country, identifier, priority (a digit, or '*' and a digit), latitude,
// longitude, elevation (above 9000 means missing), WMO number ("99999" means none), number.
class CityFile {
public:
    static constexpr int MAX_LINE = 119;

    CityFile();
    explicit CityFile(char const* name);
    CityFile(char const* name, int mode);
    CityFile(CityFile const&) = delete;
    CityFile& operator=(CityFile const&) = delete;
    ~CityFile();

    // mode 0 reads, 1 writes. A name to read that does not exist as given is looked up under
    // the database path. On success the record estimate is the file size over 59.
    int open(char const* name);
    int open(char const* name, int mode);

    // The next station: 0 when not open or at the end. Fields a short line does not reach keep
    // the values the record had, except the number, which becomes 0. Lines without any field
    // are passed over, and a line longer than MAX_LINE is cut there.
    int read(CityData& c);
    int write(CityData const& c); // one line; a missing elevation or WMO number as 9999, 99999

    int getNum() const;
    bool isOpen() const;
    int rewind();
    int close();

private:
    File file;
    int num; // estimated number of records
    bool opened;
};

} // namespace VYK

#endif
