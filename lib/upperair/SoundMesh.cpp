#include "upperair/SoundMesh.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"

namespace VYK {

namespace {
// Soundings are sparser than surface reports: a broader filter and radius than the general
// analysis defaults, one pass.
constexpr float FILTER = 8.0f;
constexpr float RAD_INF = 5.0f;
constexpr int NUM_PASS = 1;
constexpr float CONVERG = 0.2f;
} // namespace

SoundMesh::SoundMesh() { init(); }

SoundMesh::SoundMesh(char const* param) {
    init();
    setParam(param);
}

int SoundMesh::init() {
    gridFactor = 1;
    ObjectAnal::init();
    ObjectAnal::set(FILTER, RAD_INF, NUM_PASS, CONVERG);
    ObjectAnal::set(Vyk::resrc.get("object_param"));
    setNameConv("upa_cvt");
    setFile();
    reader.init();
    setParam(Vyk::resrc.get("parameter")); // reaches the reader too
    return 1;
}

int SoundMesh::setPath(char const* text) { return reader.setPath(text); }
int SoundMesh::setInput(char const*) { return 1; }
int SoundMesh::setNameConv(char const* text) { return reader.setNameConv(text); }
int SoundMesh::setHour(char const* text) { return reader.setHour(text); }
// The file settings are the reader's own, read the same way.
int SoundMesh::setFile() { return reader.setFile(); }
int SoundMesh::setFilename() { return reader.setFilename(); }
int SoundMesh::setFilename(char const* text) { return reader.setFilename(text); }
int SoundMesh::setFilename(Date& date) { return reader.setFilename(date); }
int SoundMesh::setFilename(Date& date, char const* text) { return reader.setFilename(date, text); }
int SoundMesh::getDate(Date& date) const { return reader.getDate(date); }
int SoundMesh::setDomain(Domain& d) { return reader.setDomain(d); }
int SoundMesh::setVariable(char const* list) { return reader.setVariable(list); }
int SoundMesh::setLevel(char const* text) { return reader.setLevel(text); }

int SoundMesh::setParam(char const* text) {
    if (!text)
        return 1;
    gridFactor = PointMesh::readGridFactor(text, gridFactor);
    ObjectAnal::setParam(text);
    reader.setParam(text);
    return 1;
}

int SoundMesh::compute(Grids& grids) {
    Raw raw;
    int read = reader.compute(raw);
    Domain d = reader.getDomain();
    if (gridFactor != 1)
        d.scaleGrid(static_cast<float>(gridFactor));
    if (d.proj != Const::MISS)
        grids.setDomain(d);
    ObjectAnal::compute(raw, grids);
    return read && raw.getNum() > 0 && PointMesh::gridded(grids) ? 1 : 0;
}

int SoundMesh::print() const {
    Vyk::printf("SoundMesh\n");
    return reader.print();
}

} // namespace VYK
