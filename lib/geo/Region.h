#ifndef VYK_GEO_REGION_H
#define VYK_GEO_REGION_H

namespace VYK {

class String;

// The region file ("vyk.reg" under the database path): one region a line, with its name, a
// one-word menu label (underscores for blanks), a menu number (0 keeps it out of the menu) and
// its domain text. Lines beginning with '#' are comments.
class Region {
public:
    static constexpr int MAX_LINE = 160;

    // out = the domain text of the region called name (ignoring case), or of the first region
    // when name is null. A line holding a single word ends the search with that word. 0 when
    // the file cannot be opened or holds no such region.
    static int get(char const* file, char const* name, String& out);
};

} // namespace VYK

#endif
