#ifndef VYK_RADAR_MDRVYKFILE_H
#define VYK_RADAR_MDRVYKFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class Grid;
class Image;
class MdrData;

// The summary of one hour of digitized radar reports, a text file: "VYKRAD", the date label,
// "SDUS SUMMARY", the national grid of echo levels in six blocks of rows and columns (one
// character a box), "SDXX STATIONS" and one line per radar site with its status or first
// region: precipitation, trend, tops and movements.
class MdrVykFile {
public:
    static constexpr int LINE_SIZE = 200;

    MdrVykFile();
    explicit MdrVykFile(char const* name);
    MdrVykFile(char const* name, int mode);
    MdrVykFile(MdrVykFile const&) = delete;
    MdrVykFile& operator=(MdrVykFile const&) = delete;
    ~MdrVykFile();

    int open(char const* name, int mode); // 0 read, 1 write (the date set beforehand)
    int close();                          // 0 when writing failed
    bool isOpen() const { return opened; }

    int setDate(Date& d);
    int getDate(Date& d) const;

    int write(Image& img);
    int write(MdrData& r);

    int read(Image& img);
    int read(Grid& grid);
    int read(MdrData& r);

private:
    // Walks the grid lines up to "SDXX", calling put(x, y, digit) for every digit 1 to 9.
    template <class Put> int readGrid(Put put);
    int nextLine();

    int mode;
    File file;
    Date date;
    bool opened;
    char line[LINE_SIZE];
    int count;       // station lines written
    bool atStations; // the grid has been read past
};

} // namespace VYK

#endif
