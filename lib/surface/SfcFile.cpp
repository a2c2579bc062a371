/*
 * Opens a surface file in one of four formats and forwards reading, writing, rewinding and closing
 * to the object that handles it. The format table links a type number to its word, leading bytes
 * and handler, and open uses it to set the active object. The other operations check whether a
 * file is open or an object is active before they forward.
 */
#include "surface/SfcFile.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <cstring>

namespace VYK {

// The formats: their number, word and first bytes, and which of the front end's format
// objects handles them.
struct SfcFile::Format {
    // The values index the objects array, so their order must match the list in the constructor.
    enum Object { OWN_TEXT, NETCDF, XML_DOC };

    int type;
    char const* word;
    char const* magic;
    int magicLength;
    Object object;
    int compression; // the last argument of the object's open

    static Format const table[];
    static Format const* find(int type);
};

// Plain and compressed XML share one object and differ only in the compression argument.
SfcFile::Format const SfcFile::Format::table[] = {
    {VYK, "vyk", "VYKSFC", 6, OWN_TEXT, 0},
    {CDF, "cdf", "CDF", 3, NETCDF, 0},
    {XML, "xml", "<?xml", 5, XML_DOC, 1},
    {XMLC, "xmlc", "\x1f\x8b", 2, XML_DOC, 2},
};

SfcFile::Format const* SfcFile::Format::find(int t) {
    for (Format const& f : table)
        if (f.type == t)
            return &f;
    return nullptr;
}

SfcFile::SfcFile()
    : type(0), mode(0), objects{&vykFile, &cdfFile, &xmlFile}, active(nullptr), opened(false) {}

SfcFile::SfcFile(char const* name) : SfcFile() { open(name, 0, 0); }

SfcFile::SfcFile(char const* name, int m, int t) : SfcFile() { open(name, m, t); }

SfcFile::~SfcFile() { close(); }

int SfcFile::checkType(char const* name) {
    File f;
    if (!f.openPlain(name, "r"))
        return -1;
    unsigned char head[10];
    int n = f.read(head, sizeof head);
    for (Format const& fmt : Format::table)
        if (n >= fmt.magicLength && std::memcmp(head, fmt.magic, fmt.magicLength) == 0)
            return fmt.type;
    return 0;
}

int SfcFile::getType(char const* word) {
    if (!word)
        return 0;
    for (Format const& f : Format::table)
        if (StrLib::iequal(word, f.word))
            return f.type;
    return 0;
}

int SfcFile::open(char const* name) { return open(name, 0, 0); }

int SfcFile::open(char const* name, int m, char const* word) { return open(name, m, getType(word)); }

int SfcFile::open(char const* name, int m, int t) {
    // A file still open is closed first, while active still points to its object.
    close();
    mode = m;
    type = t;
    active = nullptr;
    if (type == 0) {
        // A file to be written has no content to detect, so it gets the own text format.
        if (mode == 1) {
            type = VYK;
        } else {
            type = checkType(name);
            if (type <= 0)
                return 0;
        }
    }
    Format const* f = Format::find(type);
    active = f ? objects[f->object] : nullptr;
    if (!active)
        return 0;
    active->open(name, mode, f->compression);
    opened = active->isOpen();
    return opened ? 1 : 0;
}

bool SfcFile::isOpen() const { return opened; }

int SfcFile::close() {
    if (!opened)
        return 1;
    opened = false;
    return active->close();
}

int SfcFile::rewind() { return opened ? active->rewind() : 1; }

int SfcFile::getType() const { return type; }

// Every object receives the date, because the format may not be chosen until a later open.
int SfcFile::setDate(Date const& d) {
    date = d;
    for (SfcFormat* object : objects)
        object->setDate(d);
    return 1;
}

int SfcFile::getDate(Date& d) const { return active ? active->getDate(d) : 1; }

char const* SfcFile::getDatim() const { return type == VYK ? vykFile.getDatim() : ""; }

int SfcFile::read(SfcData& obs) { return opened ? active->read(obs) : 0; }

int SfcFile::write(SfcData const& obs) { return opened ? active->write(obs) : 0; }

} // namespace VYK
