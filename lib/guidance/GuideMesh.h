#ifndef VYK_GUIDANCE_GUIDEMESH_H
#define VYK_GUIDANCE_GUIDEMESH_H

#include "fields/ObjectAnal.h"
#include "guidance/MosRaw.h"

namespace VYK {

class Date;
class Domain;
class Grids;

// Grids MOS guidance: one bulletin file through the guidance point-data reader, every field
// analysed onto the reader's domain refined by the grid factor.
class GuideMesh : public ObjectAnal {
public:
    GuideMesh();
    explicit GuideMesh(char const* param);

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
    int setParam(char const* text);
    int getGridFactor() const { return gridFactor; }
    MosRaw& getReader() { return reader; }
    // 0 when the file could not be read or no grid point received a value.
    int compute(Grids& grids);
    int print() const;

private:
    MosRaw reader;
    int gridFactor;
};

} // namespace VYK

#endif
