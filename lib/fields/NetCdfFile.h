#ifndef VYK_FIELDS_NETCDFFILE_H
#define VYK_FIELDS_NETCDFFILE_H

#include <cstddef>

namespace VYK {

class FloatArray;
class IntArray;
class String;

// A thin object over the netCDF library: opens or creates a file, defines dimensions,
// variables and attributes, and reads and writes values at a position kept in the object.
//
// Positions: setPos() and setRange() set the start (and count) of the first n dimensions; the
// dimensions after them are at index 0 with count 1. A variable of more than MAX_DIMS
// dimensions cannot be read or written through this object.
//
// Failures are return values only. printErrors(1) additionally prints the library's reason
// for each failure as a warning; every successful open() turns that off again.
//
// Texts returned by pointer (names, attribute values, formatted values) live in one buffer
// of the object and stay valid until the next call that uses it.
//
// Type codes: 0 byte, 1 char, 2 short, 3 int, 4 float, 5 double, 6 unsigned byte, 7 unsigned
// short, 8 unsigned int, -1 any other type.
class NetCdfFile {
public:
    static constexpr int MAX_DIMS = 10;
    static constexpr int TEXT_SIZE = 1000;

    NetCdfFile();
    explicit NetCdfFile(char const* name);
    NetCdfFile(char const* name, int mode);
    NetCdfFile(NetCdfFile const&) = delete;
    NetCdfFile& operator=(NetCdfFile const&) = delete;
    ~NetCdfFile();

    int init();

    // mode 0 read-only, 1 create (replacing an existing file), 2 read-write. Only local files
    // are opened: a name with "://" or a leading '[' (a remote data set) is refused.
    int open(char const* name);
    int open(char const* name, int mode);
    int close();
    int setFD(int id);
    static int printErrors(int on);

    // Definitions, in define mode after create(). The ids returned are -1 on failure.
    int defDim(char const* name, int size);
    int defUnlimitDim(char const* name);
    int setShape(int n, ...);
    int defFloatVar(char const* name);
    int defIntVar(char const* name);
    int defShortVar(char const* name);
    int defByteVar(char const* name);
    int defCharVar(char const* name);
    int defVar(char const* name, int type, int n,
               ...); // type 1 char, 2 short, 3 int, 4 float, 5 double, else byte
    int defVar(char const* name, int type, IntArray& dims);
    int endDef(); // the library's status, 0 on success

    // Attributes. putBaseAttr gives 1 or 0, the others the library's status.
    int putGlobAttr(char const* name, char const* text);
    int putBaseAttr(int var, char const* longName, char const* units);
    int putRangeAttr(int var, float low, float high);
    int putRangeAttr(int var, int low, int high);
    int putFillAttr(int var); // the float Const::MISS
    int putFillAttr(int var, int value);

    // Inquiries.
    int getNumDim();
    int getNumVar();
    int getNumAttr();
    int getUnlimitDim();
    int getDim(char const* name);
    char const* getDimName(int id);
    int getDimSize(int id); // id -1: the record dimension
    int getVar(char const* name);
    char const* getVarName(int var);
    int getNumVarAttr(int var);
    int getNumVarDims(int var);
    int getVarDims(int var, IntArray& dims);
    int getVarType(int var);
    char const* getVarTypeStr(int var);

    bool hasGlobAttr(char const* name);
    bool hasAttr(int var, char const* name);
    // An attribute as text: a char attribute as its text, whole numbers as "%d", reals as "%f"
    // of their first value, anything else (or no attribute) as an empty text.
    char const* getGlobAttr(char const* name);
    char const* getAttr(int var, char const* name);
    int getGlobAttr(char const* name, String& out);
    int getAttr(int var, char const* name, String& out);
    // The first value as a number; Const::MISS for an absent attribute or a type not read.
    int getIntGlobAttr(char const* name);
    int getIntAttr(int var, char const* name);
    float getFloatGlobAttr(char const* name);
    float getFloatAttr(int var, char const* name);
    char const* getGlobAttrName(int n);
    char const* getAttrName(int var, int n);

    // Position of the following reads and writes.
    int setPos(int n, ...);
    int setPos(IntArray& pos);
    int setRange(int n, ...); // n pairs of start and count
    int setRange(IntArray& start, IntArray& count);

    // Writing: the library's status, or 0 without a file or with variable id -1.
    int put(int var, float value);
    int put(int var, int value);
    int put(int var, short value);
    int put(int var, char value);
    int put(int var, float* values);       // the block at the position
    int put(int var, char const* text);    // the block at the position, NUL-padded
    int putStr(int var, char const* text); // along the dimension after the position, with its NUL
    int put(int var, IntArray& pos, char const* value); // a value given as text, 1

    // Reading one value at the position: the missing value of the type for a bad id or a
    // failed read; getByte -1 and getChar a blank.
    float getFloat(int var);
    double getDouble(int var);
    int getInt(int var);
    short getShort(int var);
    signed char getByte(int var);
    char getChar(int var);

    // The block at the position: 1, or -1 (float, int, short) or 0 (double, byte) for a bad id,
    // 0 when the library fails.
    int getFloatArray(int var, float* out);
    int getIntArray(int var, int* out);
    int getShortArray(int var, short* out);
    int getDoubleArray(int var, double* out);
    int getByteArray(int var, char* out);
    int getFloatArray(int var, FloatArray& out);
    // `length` characters along the dimension after the position into out (room length + 1),
    // terminated; characters the variable does not have are NUL.
    int getStr(int var, int length, char* out);
    char const* get(int var, IntArray& pos);
    int getRow(int var, IntArray& pos, FloatArray& out);

    int print() const;

private:
    bool usable(int var) const;
    int rank(int var);
    int check(int status, char const* what, char const* name);
    int setPosition(int n, int const* first, int const* count);
    int setText(char const* s);
    int attrType(int var, char const* name, int& type, std::size_t& len);
    int attrText(int var, char const* name);
    double attrNumber(int var, char const* name, unsigned types, bool whole, bool& ok);
    int defineVar(char const* name, int type, int n, int const* dims);
    template <typename T>
    int putOne(int var, int (*put)(int, int, std::size_t const*, T const*), T value, char const* what);
    template <typename T>
    T getOne(int var, int (*get)(int, int, std::size_t const*, T*), T missing, char const* what);
    template <typename T>
    int getBlock(int var, int (*get)(int, int, std::size_t const*, std::size_t const*, T*), T* out, int bad,
                 char const* what);
    int positionAt(int var, IntArray& pos, std::size_t* at, int& n, std::size_t& len);

    int ncid;
    int shape[MAX_DIMS];
    std::size_t start[MAX_DIMS];
    std::size_t edge[MAX_DIMS];
    char text[TEXT_SIZE];
    int ndims;
    int isOpen;

    static bool verbose;
};

} // namespace VYK

#endif
