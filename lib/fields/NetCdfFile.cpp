/*
 * Wraps one netCDF data set behind calls that report failure by their return value, with warnings
 * only while a class-wide flag is on. Writing runs from open in mode 1 through the definitions and
 * endDef to the put calls; reading opens in mode 0 and looks ids up by name. The plain transfers
 * use the start and edge arrays set beforehand by the position calls, while put, get and getRow
 * with an index list build their own and leave the object's alone. Names and attribute texts come
 * back in one buffer per object, which the next such call overwrites.
 */
#include "fields/NetCdfFile.h"

#include "core/Const.h"
#include "core/FloatArray.h"
#include "core/IntArray.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/NetCdfHeader.h"

#include <netcdf.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

// Shared by all objects. A successful open sets it back to false, so printErrors must follow the
// open to show errors of later calls, and come before it to show why an open fails.
bool NetCdfFile::verbose = false;

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

// Type codes of the interface, indexed by the library's type number.
struct TypeRow {
    nc_type type;
    int code;
    char const* name;
};
// getVarType and getVarTypeStr search this table. A type without a row, such as NC_INT64 or
// NC_STRING, gives code -1 and the name "unk". The switches in put and get and the test in getRow
// depend on these codes.
TypeRow const TYPES[] = {
    {NC_BYTE, 0, "byte"},   {NC_CHAR, 1, "char"},     {NC_SHORT, 2, "short"},
    {NC_INT, 3, "int"},     {NC_FLOAT, 4, "float"},   {NC_DOUBLE, 5, "double"},
    {NC_UBYTE, 6, "ubyte"}, {NC_USHORT, 7, "ushort"}, {NC_UINT, 8, "uint"},
};

// Types that define calls create, by interface code; any other code gives byte.
nc_type const DEF_TYPES[] = {NC_BYTE, NC_CHAR, NC_SHORT, NC_INT, NC_FLOAT, NC_DOUBLE};

// A set of types is a bit mask: NC_SHORT is 3 and NC_INT is 4, so the two together are 8 + 16 =
// 24. The type number must stay below 32, which attrNumber tests before it shifts.
constexpr unsigned bit(nc_type t) { return 1u << t; }

// Attribute types each numeric attribute reader accepts.
constexpr unsigned INT_GLOB_TYPES =
    bit(NC_CHAR) | bit(NC_SHORT) | bit(NC_INT) | bit(NC_FLOAT) | bit(NC_DOUBLE);
// Unlike the global set this one has no NC_CHAR: a text attribute "5" is read as 5 from the file
// but gives Const::MISS on a variable. Byte and 64-bit integers are accepted only here.
constexpr unsigned INT_VAR_TYPES =
    bit(NC_BYTE) | bit(NC_SHORT) | bit(NC_INT) | bit(NC_INT64) | bit(NC_FLOAT) | bit(NC_DOUBLE);
constexpr unsigned FLOAT_GLOB_TYPES = bit(NC_SHORT) | bit(NC_INT) | bit(NC_FLOAT) | bit(NC_DOUBLE);
// For floats it is the other way round: text counts on a variable and not on the file.
constexpr unsigned FLOAT_VAR_TYPES =
    bit(NC_CHAR) | bit(NC_SHORT) | bit(NC_INT) | bit(NC_INT64) | bit(NC_FLOAT) | bit(NC_DOUBLE);

// A value converted to int only when it fits; a huge or undefined one would be undefined
// behaviour to convert.
int toIntOrMiss(double v) {
    if (!std::isfinite(v) || v < INT32_MIN || v > INT32_MAX)
        return Const::MISS;
    // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(v);
}

float toFloatOrMiss(double v) {
    // The limit lies just below the largest float, about 3.4028e38, so the cast stays in range.
    // Infinities fail the same comparison; NaN compares false with everything and needs its own
    // test.
    if (std::isnan(v) || std::fabs(v) > 3.4e38)
        return MISSF;
    return static_cast<float>(v);
}

// netCDF treats such names as remote data sets and would fetch them over the network.
bool isRemote(char const* name) { return name[0] == '[' || std::strstr(name, "://") != nullptr; }

// Takes n ints from the caller's argument list; the caller runs va_start before and va_end after.
// The arguments must really be ints: reading a wider type such as size_t this way is undefined.
std::vector<int> collect(int n, va_list args) {
    std::vector<int> v;
    for (int i = 0; i < n; i++)
        v.push_back(va_arg(args, int));
    return v;
}

std::vector<int> collect(IntArray& a) {
    std::vector<int> v;
    for (int i = 0; i < a.getNum(); i++)
        v.push_back(a.get(i));
    return v;
}

} // namespace

NetCdfFile::NetCdfFile() { init(); }

NetCdfFile::NetCdfFile(char const* name) {
    init();
    open(name, 0);
}

NetCdfFile::NetCdfFile(char const* name, int mode) {
    init();
    open(name, mode);
}

// A file still open is closed here, which is also when the library writes out what it has
// buffered. The result is dropped, so code that must know whether the data reached the file calls
// close itself.
NetCdfFile::~NetCdfFile() {
    if (isOpen)
        close();
}

// Forgets an open file without closing it, so close has to come first on an object in use.
int NetCdfFile::init() {
    ncid = -1;
    // Every entry, not only the first: the library reads as many as a variable has dimensions.
    for (int i = 0; i < MAX_DIMS; i++) {
        shape[i] = 0;
        start[i] = 0;
        // A count of 1 stands for a single index along a dimension, so an untouched position means
        // the first value of a variable.
        edge[i] = 1;
    }
    text[0] = 0;
    ndims = 0;
    isOpen = 0;
    return 1;
}

// Hands the status back unchanged, so a caller can make the library call, report it and test it in
// one expression.
int NetCdfFile::check(int status, char const* what, char const* name) {
    if (status != NC_NOERR && verbose)
        Vyk::outWarning("NetCdfFile: %s%s%s: %s\n", what, name ? " " : "", name ? name : "",
                        nc_strerror(status));
    return status;
}

// Variable ids start at 0, so the -1 that getVar returns for an unknown name is caught here.
// NC_GLOBAL is -1 as well and is refused too.
bool NetCdfFile::usable(int var) const { return isOpen && var >= 0; }

// The number of dimensions of a variable, or -1 when it is unknown or above MAX_DIMS. The
// transfers test this before they pass start and edge, because for a variable with more dimensions
// the library would read beyond the end of those arrays.
int NetCdfFile::rank(int var) {
    int n = 0;
    if (check(nc_inq_varndims(ncid, var, &n), "nc_inq_varndims", nullptr) != NC_NOERR)
        return -1;
    if (n > MAX_DIMS) {
        if (verbose)
            Vyk::outWarning("NetCdfFile: variable %d has %d dimensions, more than %d\n", var, n, MAX_DIMS);
        return -1;
    }
    return n;
}

int NetCdfFile::setText(char const* s) { return StrLib::copy(text, TEXT_SIZE, s); }

// ---- opening and closing ----

int NetCdfFile::open(char const* name) { return open(name, 0); }

// Mode 0 opens for reading, 1 creates a file and replaces an existing one, 2 opens an existing
// file for writing; another mode fails. A file already open is closed first, so it is closed even
// when the new one cannot be opened. Mode 1 skips the header test because the old contents do not
// matter.
int NetCdfFile::open(char const* name, int mode) {
    if (isOpen)
        close();
    if (!StrLib::valid(name))
        return 0;
    if (isRemote(name)) {
        if (verbose)
            Vyk::outWarning("NetCdfFile: not a local file: %s\n", name);
        return 0;
    }
    // The library would size its tables from a damaged header before finding it damaged.
    if ((mode == 0 || mode == 2) && NetCdfHeader::check(name) == 0) {
        if (verbose)
            Vyk::outWarning("NetCdfFile: %s: damaged header\n", name);
        return 0;
    }
    int status;
    switch (mode) {
    case 0:
        status = check(nc_open(name, NC_NOWRITE, &ncid), "nc_open", name);
        break;
    case 1:
        status = check(nc_create(name, NC_CLOBBER, &ncid), "nc_create", name);
        break;
    case 2:
        status = check(nc_open(name, NC_WRITE, &ncid), "nc_open", name);
        break;
    default:
        return 0;
    }
    if (status != NC_NOERR) {
        ncid = -1;
        return 0;
    }
    isOpen = 1;
    verbose = false;
    return 1;
}

int NetCdfFile::close() {
    if (!isOpen)
        return 0;
    int status = check(nc_close(ncid), "nc_close", nullptr);
    // Cleared even when nc_close fails, so that the destructor does not close the same id a second
    // time.
    isOpen = 0;
    ncid = -1;
    return status == NC_NOERR ? 1 : 0;
}

// Takes over an id opened elsewhere. close and the destructor then treat it like one opened here,
// so its former owner must not close it again. A negative id leaves the object closed.
int NetCdfFile::setFD(int id) {
    ncid = id;
    isOpen = id >= 0 ? 1 : 0;
    return isOpen;
}

int NetCdfFile::printErrors(int on) {
    verbose = on != 0;
    return 1;
}

// ---- definitions ----

int NetCdfFile::defDim(char const* name, int size) {
    // NC_UNLIMITED is 0 in the library, so a size of 0 makes an unlimited dimension just as
    // defUnlimitDim does.
    int id = -1;
    if (!isOpen || size < 0 || check(nc_def_dim(ncid, name, size, &id), "nc_def_dim", name) != NC_NOERR)
        return -1;
    return id;
}

int NetCdfFile::defUnlimitDim(char const* name) {
    int id = -1;
    if (!isOpen || check(nc_def_dim(ncid, name, NC_UNLIMITED, &id), "nc_def_dim", name) != NC_NOERR)
        return -1;
    return id;
}

int NetCdfFile::setShape(int n, ...) {
    // Keeps dimension ids, not lengths, for the def calls that take only a name; several variables
    // can be defined from one shape. Too many ids are refused before anything is stored, so the
    // former shape stays.
    if (n < 0 || n > MAX_DIMS)
        return 0;
    va_list args;
    va_start(args, n);
    for (int i = 0; i < n; i++)
        shape[i] = va_arg(args, int);
    va_end(args);
    ndims = n;
    return 1;
}

// The common end of the define calls. n may be 0, which defines a variable holding a single value.
// The result is the new id or -1.
int NetCdfFile::defineVar(char const* name, int type, int n, int const* dims) {
    if (!isOpen || n < 0)
        return -1;
    nc_type t = type >= 0 && type < static_cast<int>(sizeof DEF_TYPES / sizeof DEF_TYPES[0]) ? DEF_TYPES[type]
                                                                                             : NC_BYTE;
    int id = -1;
    if (check(nc_def_var(ncid, name, t, n, dims, &id), "nc_def_var", name) != NC_NOERR)
        return -1;
    return id;
}

// The numbers passed here are indices into DEF_TYPES. These five take their dimensions from shape
// and ndims, and setPos and setRange store their own count in ndims, so the shape has to be set
// after the last position call.
int NetCdfFile::defFloatVar(char const* name) { return defineVar(name, 4, ndims, shape); }
int NetCdfFile::defIntVar(char const* name) { return defineVar(name, 3, ndims, shape); }
int NetCdfFile::defShortVar(char const* name) { return defineVar(name, 2, ndims, shape); }
int NetCdfFile::defByteVar(char const* name) { return defineVar(name, 0, ndims, shape); }
int NetCdfFile::defCharVar(char const* name) { return defineVar(name, 1, ndims, shape); }

int NetCdfFile::defVar(char const* name, int type, int n, ...) {
    // The ids go into a vector, so the library's limit applies and not MAX_DIMS. A variable
    // defined here with more than MAX_DIMS dimensions is still refused by rank when it is read or
    // written.
    if (n < 0 || n > NC_MAX_VAR_DIMS)
        return -1;
    va_list args;
    va_start(args, n);
    std::vector<int> dims = collect(n, args);
    va_end(args);
    return defineVar(name, type, n, dims.data());
}

int NetCdfFile::defVar(char const* name, int type, IntArray& dims) {
    std::vector<int> d = collect(dims);
    return defineVar(name, type, static_cast<int>(d.size()), d.data());
}

// Ends the define mode in which nc_create leaves a new file; in the classic format values can be
// written only after this. The result is the library's status, where 0 means success, unlike the 1
// of open and close.
int NetCdfFile::endDef() {
    if (!isOpen)
        return NC_EBADID;
    return check(nc_enddef(ncid), "nc_enddef", nullptr);
}

// ---- attributes ----

int NetCdfFile::putGlobAttr(char const* name, char const* value) {
    if (!isOpen)
        return NC_EBADID;
    char const* v = value ? value : "";
    // The terminator is not counted and so not stored, which is why attrText adds its own when
    // reading. A null value is stored as an empty text.
    return check(nc_put_att_text(ncid, NC_GLOBAL, name, std::strlen(v), v), "nc_put_att_text", name);
}

int NetCdfFile::putBaseAttr(int var, char const* longName, char const* units) {
    if (!usable(var))
        return 0;
    struct {
        char const* name;
        char const* value;
    } const rows[] = {{"long_name", longName}, {"units", units}};
    // A null text skips its attribute. When the second one fails, the first has already been put
    // and stays.
    for (auto const& r : rows) {
        if (r.value && check(nc_put_att_text(ncid, var, r.name, std::strlen(r.value), r.value),
                             "nc_put_att_text", r.name) != NC_NOERR)
            return 0;
    }
    return 1;
}

int NetCdfFile::putRangeAttr(int var, float low, float high) {
    if (!usable(var))
        return NC_ENOTVAR;
    // valid_range holds exactly two values, lowest first. The argument type selects the overload
    // and with it the stored type, so plain int literals give an int attribute.
    float v[2] = {low, high};
    return check(nc_put_att_float(ncid, var, "valid_range", NC_FLOAT, 2, v), "nc_put_att_float",
                 "valid_range");
}

int NetCdfFile::putRangeAttr(int var, int low, int high) {
    if (!usable(var))
        return NC_ENOTVAR;
    int v[2] = {low, high};
    return check(nc_put_att_int(ncid, var, "valid_range", NC_INT, 2, v), "nc_put_att_int", "valid_range");
}

// netCDF wants _FillValue in the variable's own type: this overload suits float variables and the
// one with a value suits int variables.
int NetCdfFile::putFillAttr(int var) {
    if (!usable(var))
        return NC_ENOTVAR;
    float v = MISSF;
    return check(nc_put_att_float(ncid, var, "_FillValue", NC_FLOAT, 1, &v), "nc_put_att_float",
                 "_FillValue");
}

int NetCdfFile::putFillAttr(int var, int value) {
    if (!usable(var))
        return NC_ENOTVAR;
    return check(nc_put_att_int(ncid, var, "_FillValue", NC_INT, 1, &value), "nc_put_att_int", "_FillValue");
}

// ---- inquiries ----

int NetCdfFile::getNumDim() {
    // The count calls give 0 for a closed file or a failed inquiry, so a loop over the result
    // simply does not run.
    int n = 0;
    if (!isOpen || check(nc_inq_ndims(ncid, &n), "nc_inq_ndims", nullptr) != NC_NOERR)
        return 0;
    return n;
}

int NetCdfFile::getNumVar() {
    int n = 0;
    if (!isOpen || check(nc_inq_nvars(ncid, &n), "nc_inq_nvars", nullptr) != NC_NOERR)
        return 0;
    return n;
}

int NetCdfFile::getNumAttr() {
    int n = 0;
    if (!isOpen || check(nc_inq_natts(ncid, &n), "nc_inq_natts", nullptr) != NC_NOERR)
        return 0;
    return n;
}

// The library itself sets the id to -1 when the file has no unlimited dimension, so -1 covers both
// that and a failure.
int NetCdfFile::getUnlimitDim() {
    int id = -1;
    if (!isOpen || check(nc_inq_unlimdim(ncid, &id), "nc_inq_unlimdim", nullptr) != NC_NOERR)
        return -1;
    return id;
}

int NetCdfFile::getDim(char const* name) {
    int id = -1;
    if (!isOpen || check(nc_inq_dimid(ncid, name, &id), "nc_inq_dimid", name) != NC_NOERR)
        return -1;
    return id;
}

char const* NetCdfFile::getDimName(int id) {
    // The library may write NC_MAX_NAME characters and a terminator whatever the size of text, so
    // the name is fetched into a buffer of that size and then copied through setText.
    char name[NC_MAX_NAME + 1] = "";
    if (!isOpen || check(nc_inq_dimname(ncid, id, name), "nc_inq_dimname", nullptr) != NC_NOERR)
        name[0] = 0;
    setText(name);
    return text;
}

int NetCdfFile::getDimSize(int id) {
    if (!isOpen)
        return 0;
    // -1 asks for the unlimited dimension, whose length is the number of records so far. Without
    // such a dimension id stays -1 and the size is 0.
    if (id == -1)
        id = getUnlimitDim();
    std::size_t len = 0;
    if (id < 0 || check(nc_inq_dimlen(ncid, id, &len), "nc_inq_dimlen", nullptr) != NC_NOERR)
        return 0;
    // Lengths are size_t in the library; one too large for an int is reported as the largest int
    // instead of wrapping to a negative number.
    return len > INT32_MAX ? INT32_MAX : static_cast<int>(len);
}

int NetCdfFile::getVar(char const* name) {
    int id = -1;
    if (!isOpen || !name || check(nc_inq_varid(ncid, name, &id), "nc_inq_varid", name) != NC_NOERR)
        return -1;
    return id;
}

char const* NetCdfFile::getVarName(int var) {
    char name[NC_MAX_NAME + 1] = "";
    if (!usable(var) || check(nc_inq_varname(ncid, var, name), "nc_inq_varname", nullptr) != NC_NOERR)
        name[0] = 0;
    setText(name);
    return text;
}

int NetCdfFile::getNumVarAttr(int var) {
    int n = 0;
    if (!usable(var) || check(nc_inq_varnatts(ncid, var, &n), "nc_inq_varnatts", nullptr) != NC_NOERR)
        return 0;
    return n;
}

int NetCdfFile::getNumVarDims(int var) {
    int n = 0;
    if (!usable(var) || check(nc_inq_varndims(ncid, var, &n), "nc_inq_varndims", nullptr) != NC_NOERR)
        return 0;
    return n;
}

// Fills dims with the dimension ids, slowest varying first, as the library orders them. dims is
// emptied before anything can fail, and 0 is returned for a variable without dimensions as well as
// for a failure.
int NetCdfFile::getVarDims(int var, IntArray& dims) {
    dims.init();
    int n = getNumVarDims(var);
    if (n <= 0)
        return 0;
    // Sized from the variable itself, so more than MAX_DIMS dimensions are listed too.
    std::vector<int> ids(n);
    if (check(nc_inq_vardimid(ncid, var, ids.data()), "nc_inq_vardimid", nullptr) != NC_NOERR)
        return 0;
    for (int id : ids)
        dims.add(id);
    return n;
}

int NetCdfFile::getVarType(int var) {
    nc_type t = NC_NAT;
    if (!usable(var) || check(nc_inq_vartype(ncid, var, &t), "nc_inq_vartype", nullptr) != NC_NOERR)
        return -1;
    for (auto const& row : TYPES)
        if (row.type == t)
            return row.code;
    return -1;
}

char const* NetCdfFile::getVarTypeStr(int var) {
    int code = getVarType(var);
    for (auto const& row : TYPES)
        if (row.code == code)
            return row.name;
    return "unk";
}

// Gives the type and length of an attribute, and 0 when there is none. Here NC_GLOBAL is a proper
// value of var, hence the test of its own instead of usable. type is the library's number, not an
// interface code.
int NetCdfFile::attrType(int var, char const* name, int& type, std::size_t& len) {
    nc_type t = NC_NAT;
    len = 0;
    type = NC_NAT;
    if (!isOpen || !name || (var < 0 && var != NC_GLOBAL))
        return 0;
    if (check(nc_inq_att(ncid, var, name, &t, &len), "nc_inq_att", name) != NC_NOERR)
        return 0;
    type = t;
    return 1;
}

// Tells a missing attribute from an empty one, since getGlobAttr returns an empty text for both.
bool NetCdfFile::hasGlobAttr(char const* name) {
    int type;
    std::size_t len;
    return attrType(NC_GLOBAL, name, type, len) != 0;
}

bool NetCdfFile::hasAttr(int var, char const* name) {
    int type;
    std::size_t len;
    // Without the test on var, -1 would be taken as NC_GLOBAL and the answer would be about the
    // file. getAttr, getIntAttr and getFloatAttr guard against the same mix-up.
    return var >= 0 && attrType(var, name, type, len) != 0;
}

// Puts the attribute as text into `text`; 1 when it is a char attribute or a number read.
int NetCdfFile::attrText(int var, char const* name) {
    text[0] = 0;
    int type;
    std::size_t len;
    if (!attrType(var, name, type, len))
        return 0;
    if (type == NC_CHAR) {
        // The extra zero ends the text, as stored attributes need not contain a terminator, and
        // keeps the vector from being empty when len is 0.
        std::vector<char> v(len + 1, 0);
        if (check(nc_get_att_text(ncid, var, name, v.data()), "nc_get_att_text", name) != NC_NOERR)
            return 0;
        // A text that does not fit is cut to TEXT_SIZE - 1 characters, leaving the last place for
        // the terminator.
        std::size_t n = len < TEXT_SIZE ? len : TEXT_SIZE - 1;
        std::memcpy(text, v.data(), n);
        text[n] = 0;
        return 1;
    }
    bool whole = type == NC_SHORT || type == NC_INT;
    if (!whole && type != NC_FLOAT && type != NC_DOUBLE)
        return 0;
    if (len == 0)
        return 0;
    std::vector<double> v(len);
    if (check(nc_get_att_double(ncid, var, name, v.data()), "nc_get_att_double", name) != NC_NOERR)
        return 0;
    // Only the first value is shown, though the library fills all len of them. A short 12 gives
    // "12", a float 0.5 gives "0.500000".
    if (whole)
        std::snprintf(text, TEXT_SIZE, "%d", static_cast<int>(v[0]));
    else
        std::snprintf(text, TEXT_SIZE, "%f", v[0]);
    return 1;
}

// The first value of an attribute of one of the given types; a char attribute is read as a
// number from its text.
double NetCdfFile::attrNumber(int var, char const* name, unsigned types, bool whole, bool& ok) {
    // ok alone says whether there is a value: the 0 returned on failure is also a possible
    // attribute value. Types of 32 and up are the library's user-defined ones and would shift out
    // of the mask.
    ok = false;
    int type;
    std::size_t len;
    if (!attrType(var, name, type, len) || len == 0 || type >= 32 || !(types & (1u << type)))
        return 0;
    if (type == NC_CHAR) {
        std::vector<char> v(len + 1, 0);
        if (check(nc_get_att_text(ncid, var, name, v.data()), "nc_get_att_text", name) != NC_NOERR)
            return 0;
        // A text without a number is no value, not 0.
        char* end = nullptr;
        // strtod stops at the first character that does not belong to the number: "12 hours" gives
        // 12, while "none" leaves end at the beginning and ok false.
        double d = std::strtod(v.data(), &end);
        ok = end != v.data();
        return d;
    }
    // Read as long long because a double holds integers exactly only up to 2 to the power 53, and
    // the low 32 bits are needed. For a whole-number reader 4294967301 becomes 5.
    if (type == NC_INT64) {
        std::vector<long long> v(len);
        if (check(nc_get_att_longlong(ncid, var, name, v.data()), "nc_get_att_longlong", name) != NC_NOERR)
            return 0;
        ok = true;
        // The whole-number readers cut it to 32 bits, without the undefined narrowing.
        if (whole)
            return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v[0])));
        return static_cast<double>(v[0]);
    }
    std::vector<double> v(len);
    if (check(nc_get_att_double(ncid, var, name, v.data()), "nc_get_att_double", name) != NC_NOERR)
        return 0;
    ok = true;
    return v[0];
}

// The result of attrText is not needed: it empties text first, so a missing or unreadable
// attribute gives an empty text. Copy the text before asking for another name or attribute.
char const* NetCdfFile::getGlobAttr(char const* name) {
    attrText(NC_GLOBAL, name);
    return text;
}

char const* NetCdfFile::getAttr(int var, char const* name) {
    if (var < 0)
        text[0] = 0;
    else
        attrText(var, name);
    return text;
}

int NetCdfFile::getGlobAttr(char const* name, String& out) {
    out.copy(getGlobAttr(name));
    return 1;
}

int NetCdfFile::getAttr(int var, char const* name, String& out) {
    out.copy(getAttr(var, name));
    return 1;
}

int NetCdfFile::getIntGlobAttr(char const* name) {
    bool ok;
    double v = attrNumber(NC_GLOBAL, name, INT_GLOB_TYPES, true, ok);
    // A value outside the int range gives Const::MISS just like a missing attribute.
    return ok ? toIntOrMiss(v) : Const::MISS;
}

int NetCdfFile::getIntAttr(int var, char const* name) {
    if (var < 0)
        return Const::MISS;
    bool ok;
    double v = attrNumber(var, name, INT_VAR_TYPES, true, ok);
    return ok ? toIntOrMiss(v) : Const::MISS;
}

float NetCdfFile::getFloatGlobAttr(char const* name) {
    bool ok;
    double v = attrNumber(NC_GLOBAL, name, FLOAT_GLOB_TYPES, false, ok);
    return ok ? toFloatOrMiss(v) : MISSF;
}

float NetCdfFile::getFloatAttr(int var, char const* name) {
    if (var < 0)
        return MISSF;
    bool ok;
    double v = attrNumber(var, name, FLOAT_VAR_TYPES, false, ok);
    return ok ? toFloatOrMiss(v) : MISSF;
}

// n counts from 0 to getNumAttr() - 1; for another number the library reports an error and the
// name is empty.
char const* NetCdfFile::getGlobAttrName(int n) {
    char name[NC_MAX_NAME + 1] = "";
    if (!isOpen || check(nc_inq_attname(ncid, NC_GLOBAL, n, name), "nc_inq_attname", nullptr) != NC_NOERR)
        name[0] = 0;
    setText(name);
    return text;
}

// As for the global names, with n running up to getNumVarAttr(var) - 1. The test in usable keeps
// var -1 from listing the file's attributes.
char const* NetCdfFile::getAttrName(int var, int n) {
    char name[NC_MAX_NAME + 1] = "";
    if (!usable(var) || check(nc_inq_attname(ncid, var, n, name), "nc_inq_attname", nullptr) != NC_NOERR)
        name[0] = 0;
    setText(name);
    return text;
}

// ---- position ----

int NetCdfFile::setPosition(int n, int const* first, int const* count) {
    // Everything is tested before anything is stored, so a refused call leaves the old position
    // whole. Negative numbers must be stopped here, as they would turn into huge values as size_t.
    if (n < 0 || n > MAX_DIMS)
        return 0;
    for (int i = 0; i < n; i++)
        if (first[i] < 0 || (count && count[i] < 0))
            return 0;
    // Entries past n are reset as well, so nothing of an earlier, longer position remains. After
    // setPos(2, 3, 5) start is 3, 5, 0 and so on, and edge is 1 throughout.
    for (int i = 0; i < MAX_DIMS; i++) {
        start[i] = i < n ? static_cast<std::size_t>(first[i]) : 0;
        edge[i] = i < n && count ? static_cast<std::size_t>(count[i]) : 1;
    }
    // putStr and getStr read this count as the index of the dimension along which their text runs.
    ndims = n;
    return 1;
}

int NetCdfFile::setPos(int n, ...) {
    if (n < 0 || n > MAX_DIMS)
        return 0;
    va_list args;
    va_start(args, n);
    std::vector<int> pos = collect(n, args);
    va_end(args);
    // Without counts each edge is 1, so the position names a single value.
    return setPosition(n, pos.data(), nullptr);
}

int NetCdfFile::setPos(IntArray& pos) {
    std::vector<int> p = collect(pos);
    return setPosition(static_cast<int>(p.size()), p.data(), nullptr);
}

int NetCdfFile::setRange(int n, ...) {
    if (n < 0 || n > MAX_DIMS)
        return 0;
    va_list args;
    va_start(args, n);
    std::vector<int> first, count;
    // The arguments come in pairs of first index and count, and n is the number of pairs:
    // setRange(2, 0, 4, 10, 5) covers indices 0 to 3 and 10 to 14. The two reads must stay in this
    // order.
    for (int i = 0; i < n; i++) {
        first.push_back(va_arg(args, int));
        count.push_back(va_arg(args, int));
    }
    va_end(args);
    return setPosition(n, first.data(), count.data());
}

int NetCdfFile::setRange(IntArray& first, IntArray& count) {
    if (first.getNum() != count.getNum())
        return 0;
    std::vector<int> f = collect(first), c = collect(count);
    return setPosition(static_cast<int>(f.size()), f.data(), c.data());
}

// ---- writing ----

// One value at the position.
template <typename T>
int NetCdfFile::putOne(int var, int (*put)(int, int, std::size_t const*, T const*), T value,
                       char const* what) {
    if (!usable(var))
        return 0;
    // start needs an entry for each dimension of the variable; with a shorter position the rest
    // are 0. The result of the call is the library's status.
    if (rank(var) < 0)
        return NC_EINVAL;
    return check(put(ncid, var, start, &value), what, nullptr);
}

// The suffix of the library function names the type in memory; for numbers the library converts to
// the variable's own type and reports a value that does not fit.
int NetCdfFile::put(int var, float value) {
    return putOne(var, nc_put_var1_float, value, "nc_put_var1_float");
}
int NetCdfFile::put(int var, int value) { return putOne(var, nc_put_var1_int, value, "nc_put_var1_int"); }
int NetCdfFile::put(int var, short value) {
    return putOne(var, nc_put_var1_short, value, "nc_put_var1_short");
}
int NetCdfFile::put(int var, char value) { return putOne(var, nc_put_var1_text, value, "nc_put_var1_text"); }

// values must hold the product of the variable's edges: with edges 4 and 5 the library reads 20
// floats, the last dimension varying fastest.
int NetCdfFile::put(int var, float* values) {
    if (!usable(var) || !values)
        return 0;
    if (rank(var) < 0)
        return NC_EINVAL;
    return check(nc_put_vara_float(ncid, var, start, edge, values), "nc_put_vara_float", nullptr);
}

int NetCdfFile::put(int var, char const* value) {
    if (!usable(var) || !value)
        return 0;
    int r = rank(var);
    if (r < 0)
        return NC_EINVAL;
    // The library takes as many characters as the block holds; a shorter text is padded
    // with NULs rather than read past its end.
    std::size_t n = 1;
    for (int i = 0; i < r; i++)
        n *= edge[i];
    // With edges 1 and 10 the block is 10 characters, so "abc" is written with seven NULs after
    // it. A text longer than the block is cut and gets no terminator.
    std::vector<char> block(n, 0);
    std::size_t len = std::strlen(value);
    std::memcpy(block.data(), value, len < n ? len : n);
    return check(nc_put_vara_text(ncid, var, start, edge, block.data()), "nc_put_vara_text", nullptr);
}

int NetCdfFile::putStr(int var, char const* value) {
    if (!usable(var))
        return 0;
    int r = rank(var);
    // The text runs along the first dimension the position does not cover. For a variable of
    // records by characters, setPos(1, 7) gives k = 1 and the text goes into record 7. A position
    // covering every dimension leaves no room for a text and is refused.
    int k = ndims;
    if (r < 0 || k >= r)
        return NC_EINVAL;
    int dims[MAX_DIMS];
    std::size_t dimLen = 0;
    int unlimited = getUnlimitDim();
    if (check(nc_inq_vardimid(ncid, var, dims), "nc_inq_vardimid", nullptr) != NC_NOERR ||
        check(nc_inq_dimlen(ncid, dims[k], &dimLen), "nc_inq_dimlen", nullptr) != NC_NOERR)
        return NC_EINVAL;
    std::string s = value ? value : "";
    // A text longer than a fixed dimension is cut to fit with its terminator, so that it is
    // kept as far as it goes instead of the whole write failing.
    if (dims[k] != unlimited && s.size() + 1 > dimLen)
        s.resize(dimLen > 0 ? dimLen - 1 : 0);
    // Copies, so that the position can be used again for the next variable or text.
    std::size_t st[MAX_DIMS], ed[MAX_DIMS];
    for (int i = 0; i < MAX_DIMS; i++) {
        st[i] = start[i];
        ed[i] = edge[i];
    }
    st[k] = 0;
    // The count includes the terminator. A fixed dimension of length 0 takes nothing, not even
    // that.
    ed[k] = dims[k] != unlimited && dimLen == 0 ? 0 : s.size() + 1;
    return check(nc_put_vara_text(ncid, var, st, ed, s.c_str()), "nc_put_vara_text", nullptr);
}

// The start of a value at the indices of pos for the variable, the remaining dimensions at
// index 0; n is the variable's number of dimensions and len the length of its last one. The
// object's own position is left alone.
int NetCdfFile::positionAt(int var, IntArray& pos, std::size_t* at, int& n, std::size_t& len) {
    n = rank(var);
    len = 0;
    if (n < 0)
        return 0;
    for (int i = 0; i < MAX_DIMS; i++) {
        // Missing indices count as 0 and surplus ones are ignored. A negative index fails the
        // whole call before it can become a huge size_t.
        int p = i < n && i < pos.getNum() ? pos.get(i) : 0;
        if (p < 0)
            return 0;
        at[i] = static_cast<std::size_t>(p);
    }
    int dims[MAX_DIMS];
    // A variable without dimensions has no last one, so dims[n - 1] must not be touched; len then
    // stays 0.
    if (n > 0 && (check(nc_inq_vardimid(ncid, var, dims), "nc_inq_vardimid", nullptr) != NC_NOERR ||
                  check(nc_inq_dimlen(ncid, dims[n - 1], &len), "nc_inq_dimlen", nullptr) != NC_NOERR))
        return 0;
    return 1;
}

// Converts the text to the variable's type and writes it at pos. Returns 0 for an unusable id and
// 1 otherwise, also when the text holds no number or the library refuses the write.
int NetCdfFile::put(int var, IntArray& pos, char const* value) {
    if (!usable(var))
        return 0;
    std::size_t at[MAX_DIMS], count[MAX_DIMS];
    int n;
    std::size_t len;
    if (!value || !positionAt(var, pos, at, n, len))
        return 1;
    for (int i = 0; i < MAX_DIMS; i++)
        count[i] = 1;
    switch (getVarType(var)) {
    case 1: {
        if (n == 0)
            break;
        // Along the last dimension from the given index, cut to what remains of it.
        std::size_t room = at[n - 1] < len ? len - at[n - 1] : 0;
        std::size_t textLen = std::strlen(value);
        // At index 5 of a dimension of 8 there is room for 3, so "abcdef" is written as "abc". No
        // terminator is added, and what follows a shorter text stays as it was.
        count[n - 1] = textLen < room ? textLen : room;
        if (count[n - 1] > 0)
            check(nc_put_vara_text(ncid, var, at, count, value), "nc_put_vara_text", nullptr);
        break;
    }
    case 2: {
        short v;
        // The value is written only when the scan found a number; otherwise v is unset. The same
        // holds for the two cases below.
        if (std::sscanf(value, "%hd", &v) == 1)
            check(nc_put_var1_short(ncid, var, at, &v), "nc_put_var1_short", nullptr);
        break;
    }
    case 3: {
        int v;
        if (std::sscanf(value, "%d", &v) == 1)
            check(nc_put_var1_int(ncid, var, at, &v), "nc_put_var1_int", nullptr);
        break;
    }
    case 4: {
        float v;
        if (std::sscanf(value, "%g", &v) == 1)
            check(nc_put_var1_float(ncid, var, at, &v), "nc_put_var1_float", nullptr);
        break;
    }
    default:
        break;
    }
    return 1;
}

// ---- reading ----

// One value at the position, `missing` for a bad id or a failed read.
template <typename T>
T NetCdfFile::getOne(int var, int (*get)(int, int, std::size_t const*, T*), T missing, char const* what) {
    T v = missing;
    // On failure missing is returned and not v, because the library may already have stored
    // something in v, for example when a value does not fit the type asked for.
    if (!usable(var) || rank(var) < 0 || check(get(ncid, var, start, &v), what, nullptr) != NC_NOERR)
        return missing;
    return v;
}

float NetCdfFile::getFloat(int var) { return getOne(var, nc_get_var1_float, MISSF, "nc_get_var1_float"); }
double NetCdfFile::getDouble(int var) {
    return getOne<double>(var, nc_get_var1_double, Const::MISS, "nc_get_var1_double");
}
int NetCdfFile::getInt(int var) { return getOne<int>(var, nc_get_var1_int, Const::MISS, "nc_get_var1_int"); }
short NetCdfFile::getShort(int var) {
    return getOne<short>(var, nc_get_var1_short, Const::MISS, "nc_get_var1_short");
}
// Const::MISS is not used for bytes: -1 stands for a failed read, and a stored -1 looks the same.
signed char NetCdfFile::getByte(int var) {
    return getOne<signed char>(var, nc_get_var1_schar, -1, "nc_get_var1_schar");
}
char NetCdfFile::getChar(int var) { return getOne(var, nc_get_var1_text, ' ', "nc_get_var1_text"); }

// The block at the position: 1, `bad` for a bad id, 0 when the library fails.
template <typename T>
int NetCdfFile::getBlock(int var, int (*get)(int, int, std::size_t const*, std::size_t const*, T*), T* out,
                         int bad, char const* what) {
    // out must have room for the product of the variable's edges; the size is not known here and
    // cannot be tested.
    if (!usable(var) || !out)
        return bad;
    if (rank(var) < 0)
        return 0;
    return check(get(ncid, var, start, edge, out), what, nullptr) == NC_NOERR ? 1 : 0;
}

// For float, int and short a bad id or a null buffer gives -1 and a library failure 0, so callers
// that test for success should compare with 1.
int NetCdfFile::getFloatArray(int var, float* out) {
    return getBlock(var, nc_get_vara_float, out, -1, "nc_get_vara_float");
}
int NetCdfFile::getIntArray(int var, int* out) {
    return getBlock(var, nc_get_vara_int, out, -1, "nc_get_vara_int");
}
int NetCdfFile::getShortArray(int var, short* out) {
    return getBlock(var, nc_get_vara_short, out, -1, "nc_get_vara_short");
}
// Doubles and bytes give 0 for a bad id as well.
int NetCdfFile::getDoubleArray(int var, double* out) {
    return getBlock(var, nc_get_vara_double, out, 0, "nc_get_vara_double");
}
int NetCdfFile::getByteArray(int var, char* out) {
    // The cast only changes the pointer type: char and signed char have the same size, and signed
    // char may be accessed through either.
    return getBlock(var, nc_get_vara_schar, reinterpret_cast<signed char*>(out), 0, "nc_get_vara_schar");
}

int NetCdfFile::getFloatArray(int var, FloatArray& out) {
    if (!usable(var))
        return -1;
    if (rank(var) < 0)
        return 0;
    // setPosition leaves the edges from ndims on at 1, so this product is the size of the block.
    std::size_t n = 1;
    for (int i = 0; i < ndims; i++) {
        n *= edge[i];
        // Tested after each factor: the product so far and the next edge both fit in an int, so a
        // 64-bit size_t cannot overflow between two tests.
        if (n > INT32_MAX)
            return 0;
    }
    std::vector<float> v(n);
    // Emptied before the read, so a failed read leaves no old values. With a bad id or rank the
    // call has already returned and out is untouched.
    out.init();
    if (check(nc_get_vara_float(ncid, var, start, edge, v.data()), "nc_get_vara_float", nullptr) != NC_NOERR)
        return 0;
    out.init(static_cast<int>(n));
    for (float f : v)
        out.add(f);
    return 1;
}

int NetCdfFile::getStr(int var, int length, char* out) {
    if (!out)
        return 0;
    if (length < 0)
        length = 0;
    // out must have room for length + 1 characters. Clearing them all first means that a text
    // filling the whole length is terminated, and that an early return leaves an empty text.
    std::memset(out, 0, static_cast<std::size_t>(length) + 1);
    if (!usable(var))
        return 0;
    int r = rank(var);
    // As in putStr, the text runs along the first dimension the position does not cover.
    int k = ndims;
    if (r < 0 || k >= r)
        return 0;
    int dims[MAX_DIMS];
    std::size_t dimLen = 0;
    if (check(nc_inq_vardimid(ncid, var, dims), "nc_inq_vardimid", nullptr) != NC_NOERR ||
        check(nc_inq_dimlen(ncid, dims[k], &dimLen), "nc_inq_dimlen", nullptr) != NC_NOERR)
        return 0;
    std::size_t st[MAX_DIMS], ed[MAX_DIMS];
    for (int i = 0; i < MAX_DIMS; i++) {
        st[i] = start[i];
        ed[i] = edge[i];
    }
    // Never more than the variable holds: a longer request would fail as a whole.
    st[k] = 0;
    ed[k] = static_cast<std::size_t>(length) < dimLen ? static_cast<std::size_t>(length) : dimLen;
    // A length of 0 or an empty dimension is an empty text, not a failure.
    if (ed[k] == 0)
        return 1;
    if (check(nc_get_vara_text(ncid, var, st, ed, out), "nc_get_vara_text", nullptr) != NC_NOERR) {
        // A failed read may have filled part of the buffer.
        out[0] = 0;
        return 0;
    }
    return 1;
}

// The value at pos as text. Null means an unusable id; an empty text means a bad position, a
// failed read or a type not handled here.
char const* NetCdfFile::get(int var, IntArray& pos) {
    text[0] = 0;
    std::size_t at[MAX_DIMS], count[MAX_DIMS];
    int n;
    std::size_t len;
    if (!usable(var))
        return nullptr;
    if (!positionAt(var, pos, at, n, len))
        return text;
    for (int i = 0; i < MAX_DIMS; i++)
        count[i] = 1;
    switch (getVarType(var)) {
    // Bytes and shorts are read through the int call, which widens them without loss.
    case 0:
    case 2:
    case 3: {
        int v;
        if (check(nc_get_var1_int(ncid, var, at, &v), "nc_get_var1_int", nullptr) == NC_NOERR)
            std::snprintf(text, TEXT_SIZE, "%d", v);
        break;
    }
    // Floats are read as double; %g prints six significant digits, so 1234567 comes out as
    // 1.23457e+06.
    case 4:
    case 5: {
        double v;
        if (check(nc_get_var1_double(ncid, var, at, &v), "nc_get_var1_double", nullptr) == NC_NOERR)
            std::snprintf(text, TEXT_SIZE, "%g", v);
        break;
    }
    case 1:
        // With fewer indices than dimensions the whole last dimension is read as one text, cut to
        // TEXT_SIZE - 1. With an index for each dimension, count stays 1 and a single character is
        // returned.
        if (n > 0 && pos.getNum() < n) {
            at[n - 1] = 0;
            count[n - 1] = len < TEXT_SIZE ? len : TEXT_SIZE - 1;
        }
        // A variable without dimensions uses count[0], which is 1. The library adds no terminator,
        // so it is set right after the characters read.
        if (count[n > 0 ? n - 1 : 0] > 0 &&
            check(nc_get_vara_text(ncid, var, at, count, text), "nc_get_vara_text", nullptr) == NC_NOERR)
            text[count[n > 0 ? n - 1 : 0]] = 0;
        else
            text[0] = 0;
        break;
    default:
        break;
    }
    return text;
}

// Reads the whole last dimension as floats, with pos choosing the other indices. out is emptied
// first, so a result of 0 comes with an empty array.
int NetCdfFile::getRow(int var, IntArray& pos, FloatArray& out) {
    out.init();
    std::size_t at[MAX_DIMS], count[MAX_DIMS];
    int n;
    std::size_t len;
    if (!usable(var))
        return 0;
    if (!positionAt(var, pos, at, n, len) || len > INT32_MAX)
        return 0;
    int type = getVarType(var);
    // A variable without dimensions, a char variable and types beyond double have no row of
    // numbers: the result is 1 with out empty.
    if (n == 0 || type == 1 || type < 0 || type > 5)
        return 1;
    for (int i = 0; i < MAX_DIMS; i++)
        count[i] = 1;
    // An index given for the last dimension is dropped, as the row starts at 0 and runs for len
    // values.
    at[n - 1] = 0;
    count[n - 1] = len;
    std::vector<float> v(len);
    // An empty dimension, such as an unlimited one without records, needs no read and gives an
    // empty row with result 1.
    if (len > 0 &&
        check(nc_get_vara_float(ncid, var, at, count, v.data()), "nc_get_vara_float", nullptr) != NC_NOERR)
        return 0;
    out.init(static_cast<int>(len));
    for (float f : v)
        out.add(f);
    return 1;
}

int NetCdfFile::print() const {
    char line[160];
    std::snprintf(line, sizeof line, "NetCdfFile: ncid %d open %d ndims %d\n", ncid, isOpen, ndims);
    Vyk::print(line);
    // Only the first ndims entries are shown. shape was filled by setShape and start and edge by
    // the position calls, so the columns may belong to different variables.
    for (int i = 0; i < ndims; i++) {
        std::snprintf(line, sizeof line, "  dim %d: shape %d start %zu edge %zu\n", i, shape[i], start[i],
                      edge[i]);
        Vyk::print(line);
    }
    return 1;
}

} // namespace VYK
