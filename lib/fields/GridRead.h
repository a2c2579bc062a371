#ifndef VYK_FIELDS_GRIDREAD_H
#define VYK_FIELDS_GRIDREAD_H

#include "core/ParamWords.h"
#include "fields/GribFile.h"
#include "fields/GridFile.h"

namespace VYK {

class Date;
class Filename;
class Grid;
class GridSpec;
class Grids;
class ModelSpec;

// Reads the grids a user names: "file+spec" (a field of the file), "file#n" (its n-th field),
// "^model" (the model's files at a date by their naming conventions), or a set of wanted
// fields. A model of several pieces has its matching field read from every piece's file and
// joined into one mosaic (GridPiece).
class GridRead {
public:
    GridRead();
    GridRead(GridRead const&) = delete;
    GridRead& operator=(GridRead const&) = delete;

    int init();
    int setParam(char const* list);
    int readParam(ParamWords& words);
    int setMissValue(float v);

    // One grid by name; 1 when a grid was read.
    int read(Filename& name, ModelSpec& model, GridSpec& spec, Grid& out);
    // One grid from the model's piece files at the date; the number of pieces read.
    int read(ModelSpec& model, Date& date, GridSpec& spec, Grid& out);
    int read(char const* model, Date& date, char const* spec, Grid& out);
    // Every wanted field of the set from the model's piece files; the number of (piece,
    // entry) pairs filled or not wanted.
    int read(char const* model, Date& date, Grids& set);
    // Every wanted field of the set from one GRIB or own grid file; always 0, the set's flags
    // tell.
    int read(Filename& name, Grids& set);
    int read(char const* name, Grids& set);

private:
    static bool isOwnFile(char const* name);
    int readOwnSet(char const* name, Grids& set);
    int readSet(Grids& set);
    template <class Reader> int readSet(Grids& set, Reader& from);

    GribFile grib;
    GridFile file;
};

} // namespace VYK

#endif
