#ifndef VYK_CORE_FILETOOL_H
#define VYK_CORE_FILETOOL_H

#include <cstdint>

namespace VYK {

class String;

// Static operations on file names: colon-separated search paths (the settings ending in
// "_path"), standard-stream names, '~' expansion, tests of what a name denotes, sizes, times,
// removal and creation of directories. Existence and size also work on http URLs.
class FileTool {
public:
    static bool isStdio(char const* name);    // "-", "std" or "stdn" (any case)
    static bool isFullPath(char const* name); // "http://", '.', '/' or '~' first
    static int addUserPath(char const* name, String& out);
    static int addPathDelim(String& s);

    // Path elements are separated by ':', except the ':' right after "http", so an element
    // may itself be an http URL.
    static int numPath(char const* path);
    static int getPath(char const* path, int i, String& out);

    static bool exist(char const* name);
    // out = the first element/name along path that exists (or the combination with the last
    // element); names that are not looked up (standard streams, full paths, empty path) stay
    // as they are. The result tells whether out exists.
    static bool addPath(char const* path, char const* name, String& out);
    static bool checkPath(char const* path, char const* name);
    // Output names: element/name for the first element that is an existing directory (the
    // last element when none is). The result tells whether out itself exists.
    static bool addOutPath(char const* path, char const* name, String& out);

    // The companion file that a data file names inside itself (the pixels of an image file,
    // the values of a grid file), as a plain name below the data file's own directory: out is
    // that directory joined with name. A name from a file could otherwise reach any file of
    // the machine or run a command, so absolute names, '~', "..", pipes ('|'), URLs and the
    // standard streams are refused (false), and so is an owner that has no directory (a
    // stream, pipe or URL).
    static bool companionPath(char const* owner, char const* name, String& out);

    static bool isDir(char const* name);
    static bool isFile(char const* name);
    static bool isFifo(char const* name);
    static bool isDevice(char const* name);

    static long long getSize(char const* name);  // -1 when not found; -2 for a URL without length
    static int64_t getModTime(char const* name); // epoch seconds, -1 when not found
    static int remove(char const* name);         // 0 on success, -1 on failure

    // Creates every directory leading to the last component of path (which is not created):
    // makeDir("a/b/c.dat", 1) makes "a" and "a/b". 0 when a directory cannot be made or the
    // path is longer than MAX_DIR_PATH characters. The second argument has no effect.
    static constexpr int MAX_DIR_PATH = 199;
    static int makeDir(char const* path, int mode);
};

} // namespace VYK

#endif
