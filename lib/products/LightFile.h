#ifndef VYK_PRODUCTS_LIGHTFILE_H
#define VYK_PRODUCTS_LIGHTFILE_H

#include "products/lightning/LightFormat.h"

#include <string>

namespace VYK {

class LightData;

// Reader of lightning flash files in eleven formats of detection networks and suppliers, one
// LightData per flash. The format is named by number or type word:
//   1 "albany"   NLDN binary blocks with the magic "NLDN", big-endian
//   2 "vykbin"   the own binary records, little-endian
//   3 "kav"      Kavouras binary records, big-endian
//   4 "noaa"     NOAA port blocks with a marker byte, little-endian
//   5 "gais"     GAI byte-stuffed stream, little-endian
//   6 "gai_asc"  GAI text
//   7 "uspln"    USPLN comma-separated text
//   8 "uspln-t"  USPLN station report text
//   9 "uspln-b"  USPLN binary 24-byte records
//  10 "vais_asc" Vaisala text
//  11 "nldn_asc" NLDN text
// Text lines and binary records that do not hold a flash are passed over; a short read at a
// record's start ends the data. Flashes off the earth (latitude beyond 90 degrees, longitude
// beyond 360) are passed over too, and counted in one warning per file.
class LightFile {
public:
    LightFile(); // format 4, closed
    LightFile(char const* name, int type);
    LightFile(LightFile const&) = delete;
    LightFile& operator=(LightFile const&) = delete;

    // The format number of a type word; 0 when none matches.
    static int getType(char const* word);

    int open(char const* name, int type); // 1 when open
    bool isOpen() const { return opened; }
    int close(); // 0 when the format number is not one of the eleven
    int getFormat() const { return type; }
    // 1 per flash; 0 at the end of the data or when the file is not open.
    int read(LightData& flash);

private:
    // The warning of the flashes passed over off the earth, once.
    void reportOffEarth();

    int type;
    LightStream stream;
    bool opened;
    std::string fileName;
    int offEarth; // flashes passed over since the last warning
};

} // namespace VYK

#endif
