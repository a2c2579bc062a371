#include "products/LightFile.h"

#include "core/StrLib.h"
#include "products/LightData.h"

namespace VYK {

LightFile::LightFile() : type(4), opened(false) {}

LightFile::LightFile(char const* name, int t) : type(4), opened(false) { open(name, t); }

int LightFile::getType(char const* word) {
    int n = 0;
    LightFormat const* formats = lightFormats(n);
    for (int i = 0; i < n; ++i)
        if (StrLib::equal(word, formats[i].word, formats[i].prefix))
            return formats[i].number;
    return 0;
}

int LightFile::open(char const* name, int t) {
    close();
    type = t;
    LightFormat const* format = findLightFormat(t);
    if (!format || !stream.file.open(name, "rb"))
        return 0;
    stream.reset();
    opened = format->open(stream) == 1;
    if (!opened)
        stream.file.close();
    return opened ? 1 : 0;
}

int LightFile::close() {
    if (opened)
        stream.file.close();
    opened = false;
    return findLightFormat(type) ? 1 : 0;
}

int LightFile::read(LightData& flash) {
    LightFormat const* format = findLightFormat(type);
    if (!opened || !format)
        return 0;
    return format->read(stream, flash);
}

} // namespace VYK
