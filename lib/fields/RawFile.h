#ifndef VYK_FIELDS_RAWFILE_H
#define VYK_FIELDS_RAWFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "fields/VarSpec.h"

#include <string>

namespace VYK {

class Data;
class Datum;
class String;

// One column description of a raw point-data file.
class RawField {
public:
    char id[20];
    char info[60];
    VarSpec spec;
    char format[40];
    int index;

    RawField();
    int init();
    int print() const;
};

// One decoded value token: its text, up to two numbers and the format it carries.
struct RawValue {
    char text[40];
    char format[80];
    float value[2];
};

// The own text file of point data ("VYKRAW"): magic line, date line, description line, an
// optional column list ended by "$", then one line per station.
class RawFile {
public:
    static constexpr int MAX_FIELDS = 75;

    RawFile();
    explicit RawFile(char const* name);
    RawFile(char const* name, int mode, int type);
    ~RawFile();
    RawFile(RawFile const&) = delete;
    RawFile& operator=(RawFile const&) = delete;

    static int checkType(char const* name);
    int open(char const* name, int mode = 0, int type = 0);
    // Reading a name taken from data (a map list): never a command, never a URL.
    int openPlain(char const* name);
    int close();
    int read();
    int read(Data& d);
    int read(char const* name, Data& d);
    // The header of an open file into a data set (date, description, one field per declared
    // value column), for a reader that takes the values one datum at a time.
    int describe(Data& d) const;
    // One value of the file as a datum: k -2 or -1 takes the value columns of each line in
    // turn; k 0 or more takes column k of each line. 0 at the end of the data.
    int read(Datum& d, int k);
    int read(Datum& d);
    // The value of the named column on the current line (after read()), as text and number.
    int getData(char const* name, Datum& d);
    int write(Data& d);
    int write(char const* name, Data& d);
    int setFormat(char const* text);
    int getField(char const* name) const;
    char const* getInfo(int k) const;
    int getNumField() const { return numField; }
    int getNumLoc() const { return numLoc; }
    char const* getFieldId(int k) const { return k >= 0 && k < numField ? field[k].id : ""; }
    int getIdent(String& out) const;
    // Decodes one value token with the column's format.
    static int decodeToken(char const* token, char const* colFormat, RawValue& out);
    int print() const;

private:
    int reset();
    int openAs(char const* name, int m, int t, bool plain);
    int readHeader();
    int addColumn(char const* token);
    int parseLine(); // identifier and location of the current line; linePos after them
    int nextToken(char* out, int size);
    int fillDatum(Datum& d, char const* token, int col, int index);

    int type;
    int mode;
    int column;
    int linePos;
    RawField field[MAX_FIELDS];
    int numField;
    int numLoc;
    std::string line; // the current data line, of any length
    int lineLen;
    char ident[20];
    float lat;
    float lon;
    File file;
    Date date;
    char datim[50];
    char info[50];
    char format[20];
    bool isOpen;
};

} // namespace VYK

#endif
