#include "upperair/SoundMesh.h"

#include "core/Vyk.h"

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

int SoundMesh::setLevel(char const* text) { return reader.setLevel(text); }

int SoundMesh::print() const {
    Vyk::printf("SoundMesh\n");
    return reader.print();
}

} // namespace VYK
