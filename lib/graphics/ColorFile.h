#ifndef VYK_GRAPHICS_COLORFILE_H
#define VYK_GRAPHICS_COLORFILE_H

namespace VYK {

class ColorMap;

// Reading of colour table files ("vyk.clr") into a colour map. One colour a line: an optional
// leading index (skipped), a name and the components, either three fractions 0-1 or "#rrggbb"
// in hexadecimal. Blank lines and lines beginning with "#" are skipped; a line "END" closes the
// block of fill colours. A name met again replaces the earlier colour.
class ColorFile {
public:
    // A comma-separated list of table names, each looked up along the database path and
    // opened as a plain file. Returns 1.
    static int read(const char* files, ColorMap& map);
    // One table by its path; 0 when it cannot be opened.
    static int readFile(const char* path, ColorMap& map);
};

} // namespace VYK

#endif
