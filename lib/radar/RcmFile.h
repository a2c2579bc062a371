#ifndef VYK_RADAR_RCMFILE_H
#define VYK_RADAR_RCMFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "radar/RcmVykFile.h"

#include <string>

namespace VYK {

class Filename;
class Image;
class RcmData;
class RcmRawData;
class Scanp;

// Reads radar coded messages from bulletin files: each message is found by its "RCM" line, its
// text collected (up to the next "RCM" line, the end of the product or 5000 characters) and
// decoded into a record: part A (date, status, mode, echo intensities, maximum top, storm
// motion), part B (VAD winds) and part C (TVS, mesocyclones, storm tops and hail), in the plain
// text form or after the binary packets of the packet form. Opened with type 2 it fronts the
// summary file instead.
class RcmFile {
public:
    enum Type { BULLETIN = 1, SUMMARY = 2 };

    RcmFile();
    explicit RcmFile(char const* name);
    explicit RcmFile(Filename& name);
    RcmFile(RcmFile const&) = delete;
    RcmFile& operator=(RcmFile const&) = delete;
    ~RcmFile();

    int init();
    int open(char const* name, int mode, int type);
    int open(Filename& name, int mode, int type);
    int open(char const* name);
    int open(Filename& name);
    int close();
    bool isOpen() const { return opened; }

    int setDate(Date& d);

    int read(RcmRawData& raw);
    int decode(RcmRawData& raw, RcmData& r);
    int read(RcmData& r);

    int write(Image& img);
    int write(RcmData& r);

    // The summary file behind a type-2 open (to read its mosaic and records).
    RcmVykFile& summary() { return vyk; }

    // Box location letters to local box column and row; 0 (x, y left alone) for anything that is
    // not three capital letters.
    static int boxLocation(char const* loc, float& x, float& y);

private:
    int decodePackets(RcmRawData& raw, RcmData& r, int& textStart);
    int decodeText(char const* text, RcmData& r);
    int decodePartA(Scanp& s, RcmData& r);
    int decodeEchoes(Scanp& s, RcmData& r);
    int decodePartB(Scanp& s, RcmData& r);
    int decodePartC(Scanp& s, RcmData& r);

    int type;
    int mode;
    File file;
    Date date;
    RcmVykFile vyk;
    bool opened;
    std::string pending; // an "RCM" line read while collecting the message before it
    bool havePending;
};

} // namespace VYK

#endif
