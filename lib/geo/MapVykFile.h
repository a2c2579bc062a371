#ifndef VYK_GEO_MAPVYKFILE_H
#define VYK_GEO_MAPVYKFILE_H

#include "core/File.h"
#include "core/Swap.h"

namespace VYK {

class EarthPoint;
class EarthPoints;
class MapFileHeader;

// The system's own outline format: binary (big-endian, with a name list in a companion
// ".mdb" file) or text. Outlines follow each other to the end of the file. A header whose
// count the rest of the file cannot hold, or a box or point off the earth, ends the reading.
class MapVykFile {
public:
    // The largest count the 2-byte count and its two continuation values can hold.
    static constexpr int MAX_POINTS = 3 * 65535;

    MapVykFile();
    MapVykFile(MapVykFile const&) = delete;
    MapVykFile& operator=(MapVykFile const&) = delete;

    int init();
    // 2 for the text form, 1 for the binary form, -1 when the file cannot be opened.
    static int checkType(char const* name);
    int open(char const* name, int mode, int form);
    int readHeader(MapFileHeader& h);
    int readData(EarthPoint& p);
    int readData(EarthPoints& p);
    int skipData();
    int writeHeader(MapFileHeader const& h);
    int writeData(EarthPoint const& p);
    int rewind();
    int seek(long long offset);
    int close();
    bool isOpen() const { return opened; }
    bool isBinary() const { return form == 1; }
    int print() const;

private:
    int refuse(char const* what);

    File data;
    File names;
    Swap swap;
    int count;  // points read or written in the current outline
    int points; // the current outline's point count
    int mode;
    int form;
    long long size; // bytes of the file read
    bool damaged;   // a refused header or point ended the reading
    bool opened = false;
};

} // namespace VYK

#endif
