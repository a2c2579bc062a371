/*
 * Splits a metadata text at its newlines and hands each line to the setter its prefix selects,
 * which writes into the image's header.
 */
#include "graphics/ImageComment.h"

#include "core/Date.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "graphics/Image.h"

#include <cstring>
#include <string>

namespace VYK {

int ImageComment::apply(Image& img, char const* text) {
    if (!text)
        return 0;
    int n = 0;
    char const* p = text;
    while (*p) {
        char const* end = std::strchr(p, '\n');
        size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        std::string line(p, len);
        n += applyLine(img, line.c_str());
        // p now stands on a newline or on the terminating zero; only a newline is stepped over, so
        // the loop cannot run past the end.
        p += len;
        if (*p == '\n')
            ++p;
    }
    return n;
}

int ImageComment::applyLine(Image& img, char const* line) {
    if (std::strncmp(line, "ti=", 3) == 0)
        return img.setInfo(line + 3);
    if (std::strncmp(line, "dt=", 3) == 0)
        return setDatim(img, line + 3);
    if (std::strncmp(line, "pd=", 3) == 0)
        return setDomain(img, line + 3);
    if (std::strncmp(line, "proj=", 5) == 0)
        return setDomain(img, line + 5);
    return 0;
}

int ImageComment::setDatim(Image& img, char const* text) {
    // The text is kept even when no date can be decoded from it, and the line still counts as
    // applied.
    img.setDatim(text);
    Date d;
    if (DateTool::decode(text, d))
        img.setDate(d);
    return 1;
}

int ImageComment::setDomain(Image& img, char const* text) {
    // Decoding into a local keeps a bad text from touching the image's domain.
    Domain d;
    if (!DomainTool::decode(d, text))
        return 0;
    return img.setDomain(d);
}

} // namespace VYK
