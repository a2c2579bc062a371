#ifndef VYK_FIELDS_READERMESH_H
#define VYK_FIELDS_READERMESH_H

#include "core/ParamWords.h"
#include "fields/ObjectAnal.h"

namespace VYK {

class Date;
class Domain;
class Grids;
class PointReader;

// What every gridder built on a point-data reader shares: the file choice, domain and
// variables go straight to the reader, a parameter text reaches both the analysis and the
// reader, and compute() analyses what the reader made onto the reader's domain refined by the
// grid factor. A gridder holds its own reader and hands it out through source().
class ReaderMesh : public ObjectAnal {
public:
    ReaderMesh();
    virtual ~ReaderMesh() = default;

    int setPath(char const* text);
    int setInput(char const* text);
    int setNameConv(char const* text);
    int setHour(char const* text);
    // The file settings are the reader's own, read the same way.
    int setFile();
    int setFilename();
    int setFilename(char const* text);
    int setFilename(Date& date);
    int setFilename(Date& date, char const* text);
    int getDate(Date& date) const;
    int setDomain(Domain& d);
    int setVariable(char const* list);
    // "grid=N" sets the refinement; the whole text also goes to the analysis and the reader.
    int setParam(char const* text);
    int readParam(ParamWords& words);
    int getGridFactor() const { return gridFactor; }
    // Whether a parameter word is the refinement's, the analysis's or the reader's.
    bool isParamWord(char const* word) const;
    // The stations the last compute() read and those the reader's station filters kept.
    int getNumRead() const;
    int getNumKept() const;
    // The domain compute() puts its grids on: the reader's, refined by the grid factor.
    Domain getGridDomain() const;
    // 0 when the file could not be read, no report was accepted or no grid point received a
    // value; the analysis still runs, so the grid set holds the fields it was asked for.
    int compute(Grids& grids);

protected:
    virtual PointReader& source() = 0;
    virtual PointReader const& source() const = 0;

    int gridFactor;
};

} // namespace VYK

#endif
