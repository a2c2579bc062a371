/*
 * Turns a flash file of a known format into a run of LightData. The format's table entry, found by
 * number, supplies the open and read functions, the stream carries the file between them, and the
 * check of positions is added here.
 */
#include "products/LightFile.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "products/LightData.h"

#include <cmath>

namespace VYK {

namespace {

bool onEarth(LightData const& flash) { return EarthPoint::onEarth(flash.lat, flash.lon); }

} // namespace

LightFile::LightFile() : type(4), opened(false), offEarth(0) {}

LightFile::LightFile(char const* file, int t) : LightFile() { open(file, t); }

int LightFile::getType(char const* word) {
    int n = 0;
    LightFormat const* formats = lightFormats(n);
    for (int i = 0; i < n; ++i)
        if (StrLib::equal(word, formats[i].word, formats[i].prefix))
            return formats[i].number;
    return 0;
}

int LightFile::open(char const* name, int t) {
    // Closing first lets the warning about the previous file go out while fileName still holds its
    // name.
    close();
    type = t;
    LightFormat const* format = findLightFormat(t);
    if (!format || !stream.file.open(name, "rb"))
        return 0;
    fileName = name;
    stream.reset();
    // A format may refuse the file after it was opened; it is closed here because close() acts
    // only when opened is set.
    opened = format->open(stream) == 1;
    if (!opened)
        stream.file.close();
    return opened ? 1 : 0;
}

int LightFile::close() {
    reportOffEarth();
    if (opened)
        stream.file.close();
    opened = false;
    return findLightFormat(type) ? 1 : 0;
}

int LightFile::read(LightData& flash) {
    LightFormat const* format = findLightFormat(type);
    if (!opened || !format)
        return 0;
    while (format->read(stream, flash)) {
        if (onEarth(flash))
            return 1;
        ++offEarth;
    }
    reportOffEarth();
    return 0;
}

void LightFile::reportOffEarth() {
    if (offEarth > 0)
        Vyk::outWarning("LightFile: %d flashes off the earth passed over in %s\n", offEarth,
                        fileName.c_str());
    // Cleared so that close() after the end of the data does not repeat the warning.
    offEarth = 0;
}

} // namespace VYK
