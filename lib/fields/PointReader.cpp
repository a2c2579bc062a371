/*
 * Holds the steps that readers of point files share, over the file choice inherited from Filename.
 * A reader's init() sets its default convention and applies the settings; its compute() can then
 * fall back on selectLatest(), lay out the output with startFields() and describe(), and turn
 * winds with gridComponent(), which relies on the domain given to setDomain().
 */
#include "fields/PointReader.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"

#include <cmath>
#include <string>

namespace VYK {

int PointReader::setParam(char const* text) {
    ParamWords words(text);
    return readParam(words);
}

void PointReader::selectLatest() {
    // A file already chosen is left alone, so this can be called before each read.
    if (!isSet())
        Filename::setFile("la");
}

int PointReader::cannotOpen(char const* who) {
    char const* name = getName();
    Vyk::outMessage(3, "%s: Unable to open file: %s\n", who, name ? name : "");
    return 0;
}

PointReader::PointReader() = default;

int PointReader::init(char const* conv) {
    variable.set("");
    Filename::setNameConv(conv);
    // Must follow setNameConv(): an "in_file" setting then replaces the default convention conv.
    // The call is virtual, so a reader's own file settings are applied here as well.
    setFile();
    return 1;
}

int PointReader::setPath(char const* text) { return Filename::setPath(text) ? 1 : 0; }

// Readers take their input from the naming convention alone.
int PointReader::setInput(char const*) { return 1; }

int PointReader::setNameConv(char const* text) {
    Filename::setNameConv(text);
    return 1;
}

int PointReader::setHour(char const* text) {
    Filename::setFixDate(text);
    return 1;
}

int PointReader::setFile() { return readSettings(*this); }

// Static and working on a plain Filename, so that PointMesh, which is no PointReader, follows the
// same settings. An empty setting counts as not given.
int PointReader::readSettings(Filename& file) {
    char const* s = Vyk::resrc.get("hour");
    if (s && s[0])
        file.setFixDate(s);
    s = Vyk::resrc.get("in_file");
    if (s && s[0])
        file.setNameConv(s);
    return 1;
}

int PointReader::setFilename() {
    Filename::setFile();
    return 1;
}

int PointReader::setFilename(char const* text) {
    Filename::setFile(text);
    return 1;
}

int PointReader::setFilename(Date& date) {
    Filename::setFile(date);
    return 1;
}

int PointReader::setFilename(Date& date, char const* text) {
    Filename::setFile(date, text);
    return 1;
}

int PointReader::getDate(Date& date) const {
    Filename::getDate(date);
    return 1;
}

int PointReader::setDomain(Domain& d) {
    domain = d;
    return 1;
}

int PointReader::setVarFile(char const* name) {
    varFile.set(name ? name : "");
    return 1;
}

int PointReader::setVariable(char const* list) {
    variable.set(list ? list : "");
    return 1;
}

int PointReader::startFields(Raw& raw, VarList& list, char const* defVarFile, char const* vars) {
    char const* vf = varFile.get();
    list.setFile(vf && vf[0] ? vf : Vyk::resrc.get("var_file", defVarFile));
    VarList::process(vars, list);
    int n = list.count;
    // Leaves before raw.clear(), so a caller that gets 0 still has its old contents.
    if (n < 1)
        return 0;
    if (Vyk::isDebug(2))
        list.print();
    raw.clear();
    raw.setFields(n);
    for (int i = 0; i < n; i++)
        if (list.isData(i))
            raw.setType(i, 2);
    return n;
}

int PointReader::describe(Raw& raw, VarList const& list, int i, VarSpec& spec, char const* toolUnits) {
    // Copied first because setVar() is called on the same spec that owns this text.
    std::string var = spec.var.abbr;
    char const* lu = list.getUnits(i);
    std::string units = lu && lu[0] ? lu : toolUnits ? toolUnits : "";
    spec.setVar(var.c_str(), units.c_str());
    raw.setVarSpec(i, spec);
    String label;
    spec.toInfoLabel(label);
    raw.setInfo(i, label.get());
    return 1;
}

float PointReader::gridComponent(float dir, float speed, EarthPoint const& at, bool u, float toMs) {
    float const miss = static_cast<float>(Const::MISS);
    // Tested before the speed is scaled: a missing value times toMs would no longer equal the
    // missing value and would pass as a wind.
    if (dir == miss || speed == miss)
        return miss;
    float ms = speed * toMs;
    double r = domain.adjustDir(dir, at) * Const::DRC;
    // The direction is where the wind comes from, hence the minus signs. A speed of 10 m/s from
    // 270 degrees, if adjustDir() leaves the angle as it is, has a sine of -1 and gives u = 10 and
    // v near 0.
    return static_cast<float>(u ? -ms * std::sin(r) : -ms * std::cos(r));
}

} // namespace VYK
