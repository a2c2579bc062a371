#ifndef VYK_SURFACE_OBSMESH_H
#define VYK_SURFACE_OBSMESH_H

#include "fields/ReaderMesh.h"
#include "surface/SfcRaw.h"

namespace VYK {

class Domain;

// Grids surface observations: one surface file through the point-data reader, every field
// analysed onto the reader's domain refined by the grid factor.
class ObsMesh : public ReaderMesh {
public:
    // The domain of the setting "plot_domain" when it is unset.
    static constexpr char const* DEFAULT_DOMAIN = "us";

    ObsMesh();
    explicit ObsMesh(char const* param);

    int init();
    using ReaderMesh::setDomain;
    int setDomain(char const* text);
    SfcRaw& getReader() { return reader; }
    int print() const;

protected:
    PointReader& source() override { return reader; }
    PointReader const& source() const override { return reader; }

private:
    SfcRaw reader;
};

} // namespace VYK

#endif
