#ifndef VYK_SATELLITE_SATKEYFILE_H
#define VYK_SATELLITE_SATKEYFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "core/String.h"
#include "satellite/SatScale.h"

namespace VYK {

class DomainVal;
class Image;

// Reader of keyed-header images: a raw 8-bit image of width by height bytes whose first bytes
// are overwritten by a text header of words, each a key followed at once by its value ("x640",
// "lat40.5", ...), ending with "end" and one more byte. The header's pixels carry no data and
// are read as 0. Burned-in map lines (values above 250) can be removed.
//
// Results are 1 on success, 0 when the header cannot be read or the file is too short to be
// its image, -1 without an open stream.
class SatKeyFile {
public:
    static constexpr int MAX_WORDS = 30;
    static constexpr int MAX_WORD = 500;
    static constexpr int MAX_SIDE = 20000;

    SatKeyFile();
    SatKeyFile(char const* name, int storage);
    SatKeyFile(SatKeyFile const&) = delete;
    SatKeyFile& operator=(SatKeyFile const&) = delete;
    ~SatKeyFile();

    int open(char const* name, int storage);
    bool isOpen() const { return opened; }
    int rewind();
    int close();

    int setCalibration(char const* text);
    int setDomain(char const* text);
    int setMapRemove(int on);

    int readHeader(Image& img);
    int readData(Image& img);
    int read(Image& img);

    // What the pixels of the image read last stand for.
    SatScale const& getScale() const { return scale; }

private:
    int readWord(char* word);
    int apply(char const* word, Image& img, DomainVal& v, bool& end);

    int storage;
    File file;
    bool opened;
    Date date;
    String domain;
    String calibration;
    bool mapRemove;
    bool headerOk;
    SatScale scale;
};

} // namespace VYK

#endif
