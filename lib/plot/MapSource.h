#ifndef VYK_PLOT_MAPSOURCE_H
#define VYK_PLOT_MAPSOURCE_H

#include <string>

namespace VYK {

// A file named by a map list or an overlay (outline, image, metafile): a plain file, or an
// http URL fetched into a private temporary copy that lives as long as this object. Such names
// come from data files, so they never start a command ('|' is just part of a file name) and
// other schemes ("ftp:") are refused with a warning.
class MapSource {
public:
    MapSource() = default;
    explicit MapSource(char const* name) { set(name); }
    ~MapSource();
    MapSource(MapSource const&) = delete;
    MapSource& operator=(MapSource const&) = delete;

    // The local path to open; null when the name is empty, refused or could not be fetched.
    char const* set(char const* name);
    char const* path() const { return local.empty() ? nullptr : local.c_str(); }
    static bool isRemote(char const* name); // "http:" or "ftp:" (any case)

private:
    std::string local;
    bool temporary = false;
    int release();
};

} // namespace VYK

#endif
