#ifndef VYK_UPPERAIR_UPAVYKFILE_H
#define VYK_UPPERAIR_UPAVYKFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class String;
class UpaRawinData;

// The system's own upper-air text file ("VYKUPAx"): one file per observation time, a header
// with the file's date and then one report after another, each kept as it was coded with the
// five-figure groups of the TEMP code so that a report survives a write and a read with the
// precision of the coded message. The reader is token based; every report ends with "$".
class UpaVykFile {
public:
    static constexpr int FORMAT = 5;
    static constexpr int DATE_SIZE = 30; // 29 characters

    UpaVykFile();
    explicit UpaVykFile(char const* name);
    UpaVykFile(char const* name, int mode);
    UpaVykFile(UpaVykFile const&) = delete;
    UpaVykFile& operator=(UpaVykFile const&) = delete;
    ~UpaVykFile();

    // 1 for an upper-air text file, -1 for an empty file, 0 for another or a missing file.
    static int checkType(char const* name);

    // mode 0 read, 1 write, 2 append; 1 when the file is open.
    int open(char const* name, int mode);
    // 0 when buffered output could not be written.
    int close();
    int rewind();
    bool isOpen() const { return opened; }

    int setDate(Date const& d);
    int getDate(Date& d) const;
    Date getDate() const;
    char const* getDatestr() const;

    // The identifier of the next report in id; the report itself is passed over.
    int readId(String& id);
    int read(UpaRawinData& report);
    // 0 when the file is not open for writing or the text could not be written.
    int write(UpaRawinData& report);

    // The group codings; the encoders write 6 bytes (5 characters) and return 0 when they
    // produce "99999".
    static int decodePH(char const* group, float& pres, float& hght);
    static int decodeTD(char const* group, float& temp, float& dewp);
    static int decodeWD(char const* group, float& dir, float& spd);
    static int encodePH(float pres, float hght, char* group);
    static int encodeTD(float temp, float dewp, char* group);
    static int encodeWD(float dir, float spd, char* group);
    // The height (m) of a mandatory pressure from the three figures hhh of its group, as the
    // TEMP code folds it; hhh itself for any other pressure.
    static float unfoldHeight(float pres, int hhh);

private:
    int nextToken(char* token, int size);
    int skipReport();
    int writeHeader();
    int put(char const* text);

    int format;
    int mode;
    int count;
    File file;
    char datestr[DATE_SIZE];
    Date date;
    bool opened;
    bool failed; // a write did not reach the file
};

} // namespace VYK

#endif
