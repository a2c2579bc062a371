#ifndef VYK_RADAR_MDRFILE_H
#define VYK_RADAR_MDRFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "radar/MdrData.h"
#include "radar/MdrRawData.h"
#include "radar/MdrVykFile.h"

namespace VYK {

class Filename;
class Image;
class Scanp;

// Reader of manually digitized radar bulletins: splits the SDUS bulletins of a file into the
// reports of their radar sites and decodes each into an MdrData. Opened with type 2 it fronts
// the hour's summary file instead.
class MdrFile {
public:
    static constexpr int LINE_SIZE = 201; // lines of up to 200 characters

    int type; // 1 bulletin file, 2 summary file
    int mode; // 0 read, 1 write
    File file;
    Date fileDate;   // from the file's name
    Date reportDate; // of the bulletin being read
    MdrVykFile vyk;
    bool isOpen;

    MdrFile();
    explicit MdrFile(char const* name);
    explicit MdrFile(Filename& name);
    ~MdrFile();

    int open(char const* name, int mode, int type);
    int open(char const* name);
    int open(Filename& name);
    int setDate(Date& date);

    int read(MdrRawData& raw);
    int decode(MdrRawData& raw, MdrData& data);
    int read(MdrData& data);

    // Summary files only (type 2); 0 otherwise.
    int read(Image& img);
    int write(Image& img);
    int write(MdrData& data);
    // The summary file behind a type-2 open (its grid and station lines).
    MdrVykFile& summary() { return vyk; }

    int rewind();
    int close();

private:
    char line[LINE_SIZE];
    bool held = false; // `line` is a bulletin heading read past the end of a report

    int nextLine();
    int readHeading();
    static bool startsReport(char const* text, char* id, int idSize);
    static int decodeRegions(Scanp& scan, MdrData& data, char* word);
    static int decodeRegion(Scanp& scan, MdrRegion& region);
    static int decodeEchoes(Scanp& scan, MdrData& data);
};

} // namespace VYK

#endif
