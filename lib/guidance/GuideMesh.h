#ifndef VYK_GUIDANCE_GUIDEMESH_H
#define VYK_GUIDANCE_GUIDEMESH_H

#include "fields/ReaderMesh.h"
#include "guidance/MosRaw.h"

namespace VYK {

// Grids MOS guidance: one bulletin file through the guidance point-data reader, every field
// analysed onto the reader's domain refined by the grid factor.
class GuideMesh : public ReaderMesh {
public:
    GuideMesh();
    explicit GuideMesh(char const* param);

    int init();
    MosRaw& getReader() { return reader; }
    int print() const;

protected:
    PointReader& source() override { return reader; }
    PointReader const& source() const override { return reader; }

private:
    MosRaw reader;
};

} // namespace VYK

#endif
