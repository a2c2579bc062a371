#ifndef VYK_CORE_FILENAME_H
#define VYK_CORE_FILENAME_H

#include "core/Date.h"
#include "core/NameConv.h"
#include "core/String.h"
#include "core/Strings.h"

namespace VYK {

class NameConvFile;

// How decoders, listers, gridders and plots pick their data files: a naming convention combined
// with what the user asked for (a literal name, a date, a currency word such as "la", a list
// of names, or a number of files around a base date). It holds the current file name, its
// header file, its date and, for series, how to reach the further files.
class Filename {
public:
    static constexpr int TYPE_SIZE = 30;
    static constexpr int PATTERN_SIZE = 115;
    static constexpr int MAX_FILES = 1000000;

    Filename();
    explicit Filename(char const* name);
    Filename(char const* conv, char const* spec);
    Filename(char const* conv, Date const& date);

    int init();

    int set(char const* name); // a literal name
    int setName(char const* name);
    // The file that spec (a currency request) picks under the convention; whether it exists.
    bool set(char const* conv, char const* spec);
    int set(char const* conv, Date const& date);

    bool setNameConv(char const* label);
    bool setPath(char const* path);

    // spec: items separated by commas; "name,nh=H" a series of files, "a,b,c" a list.
    int setFile(char const* spec);
    // From the settings "filename" and "current" alone; whether the file exists.
    bool setFile();
    int checkFile(char const* item);
    bool setFile(Date const& date);
    // The latest file at or before the date, within one step of the convention.
    bool setFile(Date const& date, char const* unused);
    bool setFile(int i);

    int setNumFiles(int n);
    int setNumFiles(char const* text); // [-]H[:M][-H2[:M2]][,H3[:M3]]
    int getNumFiles() const;
    // Whether the files are a list of names (rather than a series of dates).
    bool isList() const { return mode == 2; }
    int getOffset() const;
    int getDate(Date& out) const;
    DateVal getDateval() const;
    int setDate(Date const& d);
    int setBaseDate(Date const& d);
    Date const& getBaseDate() const;
    int getDirection() const;

    char const* getName() const;
    char const* getName(int i) const;
    int setHeader(char const* name);
    char const* getHeader() const;
    bool validHeader() const;
    int setType(char const* t);
    char const* getType() const;
    bool isFixed() const;
    bool isSet() const;
    bool exist() const;

    int setFixDate(DateVal const& fix);
    bool setFixDate(char const* text);
    int setOutput(bool out);
    int setLateLimit(int n);
    int setLateDate(Date const& d);
    NameConv& getNameConv();

    int addOutPath(char const* dir);
    // Lists the files the convention's template matches; the pattern is expanded here, never
    // by a shell.
    int listFile();

    int print() const;
    int printConv() const;

private:
    int literal(char const* name);
    int take(NameConvFile const& result);
    int takeConvention();
    int splitSetting(char const* value);

    bool isSetFlag;
    bool fixed;
    char type[TYPE_SIZE];
    String name;
    String header;
    Date date;
    Date baseDate;
    NameConv conv;
    Strings names;
    int count;
    int shift;
    int mode;
    int direction;
    int step;
};

} // namespace VYK

#endif
