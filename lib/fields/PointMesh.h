#ifndef VYK_FIELDS_POINTMESH_H
#define VYK_FIELDS_POINTMESH_H

#include "core/Filename.h"
#include "core/ParamWords.h"
#include "fields/ObjectAnal.h"
#include "geo/Domain.h"

#include <string>

namespace VYK {

class Data;
class Date;
class Grids;

// Grids a raw point-data file: selects it through the naming conventions, reads it and
// analyses every field onto the held domain, refined by the grid factor.
class PointMesh : public ObjectAnal {
public:
    PointMesh();
    explicit PointMesh(char const* text);

    int init();
    int setParam(char const* text);
    int readParam(ParamWords& words);
    int setFile();
    int setPath(char const* text);
    int setNameConv(char const* text);
    int setHour(char const* text);
    int setInput(char const* text);
    int setFilename();
    int setFilename(char const* text);
    int setFilename(Date& date);
    int setFilename(Date& date, char const* text);
    int getDate(Date& date) const;
    int setDomain(Domain& d);
    int getGridFactor() const { return gridFactor; }
    // Whether a parameter word is the refinement's ("grid=N") or the analysis's.
    bool isParamWord(char const* word) const { return isGridWord(word) || ObjectAnal::isParamWord(word); }
    static bool isGridWord(char const* word);
    // The stations of the last file read; a raw file has no station filter, so all are kept.
    int getNumRead() const { return numRead; }
    int getNumKept() const { return numRead; }
    Domain const& getDomain() const { return domain; }
    char const* getName() const { return filename.getName(); }
    // 0 when the file could not be read or no grid point received a value.
    int compute(Data& data, Grids& grids);
    int compute(Grids& grids);
    int print() const;
    // The name grid index of count is written under: the first "%d" in output takes the index,
    // and without one several grids get the index appended after a dot, never one shared name.
    // Whether any grid of the set holds a value: an analysis without one is not written.
    static bool gridded(Grids const& grids);
    static std::string outputName(char const* output, int index, int count);
    // Writes every grid of the set under the "output" setting into the "grid_path" folder, each
    // under its outputName(); whether all were written (one that fails does not stop the rest).
    static bool writeGrids(Grids const& grids);
    // The refinement of a "grid=N" item of a parameter text (the last one wins), else `factor`.
    static int readGridFactor(char const* text, int factor);
    // The same, marking the grid words of words as taken.
    static int readGridFactor(ParamWords& words, int factor);

protected:
    Filename filename;
    Domain domain;
    int gridFactor;
    int numRead = 0;

private:
    bool domainSet; // the projection of a domain may itself be missing, so it cannot tell
};

} // namespace VYK

#endif
