#ifndef VYK_UPPERAIR_SOUNDMESH_H
#define VYK_UPPERAIR_SOUNDMESH_H

#include "fields/ObjectAnal.h"
#include "upperair/UpaRaw.h"

namespace VYK {

class Date;
class Domain;
class Grids;

// Grids upper-air data at one level: one upper-air file through the point-data reader, every
// field analysed onto the caller's domain refined by the grid factor. The gridder reads no
// domain of its own.
class SoundMesh : public ObjectAnal {
public:
    SoundMesh();
    explicit SoundMesh(char const* param);

    int init();
    int setPath(char const* text);
    int setInput(char const* text);
    int setNameConv(char const* text);
    int setHour(char const* text);
    int setFile();
    int setFilename();
    int setFilename(char const* text);
    int setFilename(Date& date);
    int setFilename(Date& date, char const* text);
    int getDate(Date& date) const;
    int setDomain(Domain& d);
    int setVariable(char const* list);
    int setLevel(char const* text);
    int setParam(char const* text);
    int getGridFactor() const { return gridFactor; }
    UpaRaw& getReader() { return reader; }
    // 0 when the file could not be read, no report was accepted or no grid point received a
    // value; the analysis still runs, so the grid set holds the fields it was asked for.
    int compute(Grids& grids);
    int print() const;

private:
    UpaRaw reader;
    int gridFactor;
};

} // namespace VYK

#endif
