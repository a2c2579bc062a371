#ifndef VYK_CORE_TABLEFILE_H
#define VYK_CORE_TABLEFILE_H

namespace VYK {

class File;
class String;

// Reading of the installation's lookup tables ("variable.lup", "units.lup", ...): the name is
// looked up along the database path and opened as a plain file (a table name never runs a
// command or fetches a URL), and lines are read whole with the limit each table sets.
class TableFile {
public:
    // path receives the name that was tried; 1 when the file is open.
    static int open(File& file, char const* name, String& path);
    // The next line without its line end, cut to size-1 characters; the rest of a longer line
    // is dropped so that it is never read as a row of its own. 0 at the end of the file.
    static int getLine(File& file, char* buf, int size);
};

} // namespace VYK

#endif
