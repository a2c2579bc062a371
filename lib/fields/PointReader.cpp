#include "fields/PointReader.h"

#include "core/Vyk.h"

namespace VYK {

PointReader::PointReader() = default;

int PointReader::init(char const* conv) {
    variable.set("");
    Filename::setNameConv(conv);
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

} // namespace VYK
