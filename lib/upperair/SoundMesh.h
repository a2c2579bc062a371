#ifndef VYK_UPPERAIR_SOUNDMESH_H
#define VYK_UPPERAIR_SOUNDMESH_H

#include "fields/ReaderMesh.h"
#include "upperair/UpaRaw.h"

namespace VYK {

// Grids upper-air data at one level: one upper-air file through the point-data reader, every
// field analysed onto the caller's domain refined by the grid factor. The gridder reads no
// domain of its own.
class SoundMesh : public ReaderMesh {
public:
    SoundMesh();
    explicit SoundMesh(char const* param);

    int init();
    int setLevel(char const* text);
    UpaRaw& getReader() { return reader; }
    int print() const;

protected:
    PointReader& source() override { return reader; }
    PointReader const& source() const override { return reader; }

private:
    UpaRaw reader;
};

} // namespace VYK

#endif
