/*
 * Puts a point-data reader and an objective analysis behind one interface. Settings for the input
 * go to the object source() returns, and readParam() offers one set of words to the grid factor,
 * the analysis and the reader in turn. compute() then fills a local Raw from the reader, sets the
 * grids' domain and analyses the Raw onto them.
 */
#include "fields/ReaderMesh.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "fields/PointReader.h"

namespace VYK {

ReaderMesh::ReaderMesh() : gridFactor(1) {}

int ReaderMesh::setPath(char const* text) { return source().setPath(text); }
int ReaderMesh::setInput(char const*) { return 1; }
int ReaderMesh::setNameConv(char const* text) { return source().setNameConv(text); }
int ReaderMesh::setHour(char const* text) { return source().setHour(text); }
int ReaderMesh::setFile() { return source().setFile(); }
int ReaderMesh::setFilename() { return source().setFilename(); }
int ReaderMesh::setFilename(char const* text) { return source().setFilename(text); }
int ReaderMesh::setFilename(Date& date) { return source().setFilename(date); }
int ReaderMesh::setFilename(Date& date, char const* text) { return source().setFilename(date, text); }
int ReaderMesh::getDate(Date& date) const { return source().getDate(date); }
int ReaderMesh::setDomain(Domain& d) { return source().setDomain(d); }
int ReaderMesh::setVariable(char const* list) { return source().setVariable(list); }

// A null text changes no setting and still returns 1.
int ReaderMesh::setParam(char const* text) {
    if (!text)
        return 1;
    ParamWords words(text);
    return readParam(words);
}

int ReaderMesh::readParam(ParamWords& words) {
    gridFactor = PointMesh::readGridFactor(words, gridFactor);
    ObjectAnal::readParam(words);
    source().readParam(words);
    return 1;
}

bool ReaderMesh::isParamWord(char const* word) const {
    return PointMesh::isGridWord(word) || ObjectAnal::isParamWord(word) || source().isParamWord(word);
}

int ReaderMesh::getNumRead() const { return source().getNumRead(); }
int ReaderMesh::getNumKept() const { return source().getNumKept(); }

Domain ReaderMesh::getGridDomain() const {
    // The scaling below works on this local Domain, so repeated calls don't compound the factor.
    Domain d = source().getDomain();
    if (gridFactor != 1)
        d.scaleGrid(static_cast<float>(gridFactor));
    return d;
}

int ReaderMesh::compute(Grids& grids) {
    Raw raw;
    int read = source().compute(raw);
    Domain d = getGridDomain();
    // With a missing projection the grids keep the domain they came with.
    if (d.proj != Const::MISS)
        grids.setDomain(d);
    ObjectAnal::compute(raw, grids);
    // The grids are tested after the analysis has filled them. A successful read with raw.getNum()
    // at 0 still gives 0.
    return read && raw.getNum() > 0 && PointMesh::gridded(grids) ? 1 : 0;
}

} // namespace VYK
