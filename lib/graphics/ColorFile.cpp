/*
 * Fills a colour map from text tables. Both entry points open a file and pass it to one reader,
 * which trims each line, drops blanks and comments, and has the rest split into a name and
 * fractions before adding it to the map. Nothing clears the map in between, so the tables of a
 * list build on each other, and the first fill count that is not zero stays.
 */
#include "graphics/ColorFile.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/TableFile.h"
#include "core/Vyk.h"
#include "graphics/Color.h"
#include "graphics/ColorMap.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

// Lines are read up to this many characters; the rest of a longer line is dropped.
constexpr int LINE_SIZE = 100;

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* skipSpace(const char* s) {
    while (isSpace(*s))
        ++s;
    return s;
}

// One colour line into name and fractions; false when it holds no colour.
bool parseLine(const char* line, const char* path, char (&name)[Color::NAME_SIZE], float& r, float& g,
               float& b) {
    const char* p = line;
    bool indexed = std::isdigit(static_cast<unsigned char>(p[0])) ||
                   (p[0] == '-' && std::isdigit(static_cast<unsigned char>(p[1])));
    if (indexed) {
        // %n stores the characters consumed without adding to the result of sscanf, so the index
        // is measured but not kept: "12 red 1 0 0" gives 2 and parsing goes on at "red".
        int used = 0;
        if (std::sscanf(p, "%*d%n", &used) < 0 || used == 0)
            return false;
        p = skipSpace(p + used);
    }
    const char* nameEnd = p;
    while (*nameEnd && !isSpace(*nameEnd))
        ++nameEnd;
    int len = static_cast<int>(nameEnd - p);
    if (len == 0)
        return false;
    if (len >= Color::NAME_SIZE)
        Vyk::outWarning("ColorFile: colour name cut to %d characters in %s: %s\n", Color::NAME_SIZE - 1, path,
                        line);
    StrLib::copy(name, sizeof name, p, len);
    const char* rest = skipSpace(nameEnd);
    unsigned hex[3];
    // Tried first; a "#" cannot start a number, so hexadecimal text fails here and falls through.
    if (std::sscanf(rest, "%f %f %f", &r, &g, &b) == 3) {
        // A NaN or infinite component would reach the devices' integer colour values.
        return std::isfinite(r) && std::isfinite(g) && std::isfinite(b);
    }
    if (std::sscanf(rest, "#%2X%2X%2X", &hex[0], &hex[1], &hex[2]) == 3) {
        r = hex[0] / 255.0f;
        g = hex[1] / 255.0f;
        b = hex[2] / 255.0f;
        return true;
    }
    return false;
}

int readOpen(File& file, const char* path, ColorMap& map) {
    // A map without a table would refuse every colour; one that has a table keeps it and its
    // entries.
    if (map.size == 0)
        map.init(256);
    char line[LINE_SIZE];
    while (TableFile::getLine(file, line, sizeof line)) {
        StrLib::trimWS(line);
        const char* text = skipSpace(line);
        if (!text[0] || text[0] == '#')
            continue;
        if (StrLib::iequal(text, "END")) {
            // Only the first END with colours before it counts: three colours, END and two more
            // leave numFill at 3 and count at 5.
            if (map.numFill == 0)
                map.setNumFill(map.count);
            continue;
        }
        char name[Color::NAME_SIZE];
        float r, g, b;
        if (parseLine(text, path, name, r, g, b))
            map.add(name, r, g, b);
    }
    // Without an END every colour in the map is a fill colour.
    if (map.numFill == 0)
        map.setNumFill(map.count);
    return 1;
}

} // namespace

int ColorFile::read(const char* files, ColorMap& map) {
    if (!StrLib::valid(files))
        return 1;
    Strings names(files, ',');
    for (int i = 0; i < names.getNum(); ++i) {
        const char* name = names.getString(i);
        if (!StrLib::valid(name))
            continue;
        File file;
        String path;
        if (TableFile::open(file, name, path))
            readOpen(file, path.get(), map);
        else
            Vyk::outWarning("ColorFile: unable to open colour table %s\n", path.get());
        // Reached after a failed open too, so colours already in the map still get a fill count.
        if (map.numFill == 0)
            map.setNumFill(map.count);
    }
    return 1;
}

int ColorFile::readFile(const char* path, ColorMap& map) {
    File file;
    if (!path || !file.openPlain(path, "r"))
        return 0;
    return readOpen(file, path, map);
}

} // namespace VYK
