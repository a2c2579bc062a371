/*
 * Turns a raw point file into grids and writes them out. Settings come first: the naming
 * convention, date and parameter words choose the file and the refinement, and setDomain()
 * supplies the target area. compute(Grids&) then reads the chosen file through RawFile into a Data
 * set and passes it to compute(Data&, Grids&), which lets ObjectAnal do the analysis and checks
 * that something was gridded. writeGrids() and outputName() are static and use no state of the
 * object, so they serve a set of grids from elsewhere too.
 */
#include "fields/PointMesh.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "fields/Grids.h"
#include "fields/PointReader.h"
#include "fields/RawFile.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
} // namespace

PointMesh::PointMesh() : domainSet(false) { init(); }

PointMesh::PointMesh(char const* text) : domainSet(false) {
    // init() reads the "parameter" setting before text is read, so a word in text wins: "grid=2"
    // in the setting and "grid=3" in text leave a factor of 3.
    init();
    setNameConv("raw");
    setParam(text);
}

int PointMesh::init() {
    gridFactor = 1;
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int PointMesh::setParam(char const* text) {
    if (!text)
        return 1;
    ParamWords words(text);
    return readParam(words);
}

int PointMesh::readParam(ParamWords& words) {
    // The current factor goes in as the fallback, so a text without a grid word keeps it. The grid
    // words are marked as taken before ObjectAnal reads its own.
    gridFactor = readGridFactor(words, gridFactor);
    return ObjectAnal::readParam(words);
}

bool PointMesh::isGridWord(char const* word) { return word && std::strncmp(word, "grid", 4) == 0; }

// "grid=N": the analysis grid N times finer than the domain's.
int PointMesh::readGridFactor(char const* text, int factor) {
    ParamWords words(text);
    return readGridFactor(words, factor);
}

int PointMesh::readGridFactor(ParamWords& words, int factor) {
    for (int i = 0; i < words.getNum(); ++i) {
        char const* w = words.getItem(i);
        int f = 0;
        if (isGridWord(w)) {
            words.take(i);
            // "grid=" is five characters, so w + 5 is the start of the number: "grid=4" has length
            // 6 and gives 4. The length test also keeps a bare "grid" from being read past its
            // terminator; such a word is taken but changes nothing.
            if (StrLib::length(w) > 5 && sscanf(w + 5, "%d", &f) == 1)
                factor = f;
        }
    }
    return factor;
}

int PointMesh::setFile() { return PointReader::readSettings(filename); }

int PointMesh::setPath(char const* text) {
    filename.setPath(text);
    return 1;
}

int PointMesh::setNameConv(char const* text) {
    filename.setNameConv(text);
    return 1;
}

int PointMesh::setHour(char const* text) {
    filename.setFixDate(text);
    return 1;
}

int PointMesh::setInput(char const*) { return 1; }

int PointMesh::setFilename() {
    filename.setFile();
    return 1;
}

int PointMesh::setFilename(char const* text) {
    filename.setFile(text);
    return 1;
}

int PointMesh::setFilename(Date& date) {
    filename.setFile(date);
    return 1;
}

int PointMesh::setFilename(Date& date, char const* text) {
    filename.setFile(date, text);
    return 1;
}

int PointMesh::getDate(Date& date) const {
    filename.getDate(date);
    return 1;
}

int PointMesh::setDomain(Domain& d) {
    domain = d;
    domainSet = true;
    return 1;
}

int PointMesh::compute(Data& data, Grids& grids) {
    // Stored before the analysis, so getNumRead() can still explain a result of 0.
    numRead = data.getNum();
    if (gridFactor != 1)
        domain.scaleGrid(static_cast<float>(gridFactor));
    if (domainSet)
        grids.setDomain(domain);
    ObjectAnal::compute(data, grids);
    // A set of grids without a single value is no analysis: the caller must not write it.
    return data.getNum() > 0 && gridded(grids) ? 1 : 0;
}

bool PointMesh::gridded(Grids const& grids) {
    for (int k = 0; k < grids.getNum(); k++) {
        Grid g;
        grids.getGrid(k, g);
        float const* v = g.getData();
        // A grid without data counts as zero points. The cast comes before the product, so a large
        // grid is not multiplied in int.
        size_t n = v ? static_cast<size_t>(g.getNx()) * g.getNy() : 0;
        for (size_t p = 0; p < n; p++)
            if (v[p] != FMISS)
                return true;
    }
    return false;
}

int PointMesh::compute(Grids& grids) {
    Data data;
    RawFile file;
    char const* name = filename.getName();
    numRead = 0;
    // Without a readable file an empty set is still analysed, so the grids pass through ObjectAnal
    // instead of being left as the caller had them.
    if (!name || !name[0] || !file.read(name, data)) {
        Data none;
        ObjectAnal::compute(none, grids);
        return 0;
    }
    return compute(data, grids);
}

std::string PointMesh::outputName(char const* output, int index, int count) {
    std::string name(output ? output : "");
    std::string n = std::to_string(index);
    // The pattern is searched as plain text, not used as a printf format. For index 2 of 3,
    // "output-%d.grd" gives "output-2.grd" and "out" gives "out.2"; a lone grid under "out" stays
    // "out".
    size_t at = name.find("%d");
    if (at != std::string::npos)
        return name.replace(at, 2, n);
    return count > 1 ? name + "." + n : name;
}

bool PointMesh::writeGrids(Grids const& grids) {
    char const* output = Vyk::resrc.get("output", "output-%d.grd");
    int n = grids.getNum();
    bool all = true;
    for (int i = 0; i < n; i++) {
        Grid grid;
        grids.getGrid(i, grid);
        std::string name = outputName(output, i, n);
        String path;
        FileTool::addOutPath(Vyk::resrc.get("grid_path"), name.c_str(), path);
        Vyk::outMessage(6, "Writing grid data to %s\n", path.get());
        GridFile file;
        if (!file.write(path.get(), grid)) {
            Vyk::outError("Unable to write: %s\n", path.get());
            all = false;
        }
    }
    return all;
}

int PointMesh::print() const {
    Vyk::printf("PointMesh\n");
    return 1;
}

} // namespace VYK
