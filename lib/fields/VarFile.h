#ifndef VYK_FIELDS_VARFILE_H
#define VYK_FIELDS_VARFILE_H

#include "core/File.h"

namespace VYK {

class VarFileData;

// Reader of a variable-list file: one definition a line, "name label - definition", where the
// label shows blanks as underscores, the third word is not read and the definition (a variable
// list, blanks removed) runs to the end of the line; a line ending in a backslash goes on on
// the next line.
class VarFile {
public:
    static constexpr int LINE_SIZE = 151; // lines of up to 150 characters

    VarFile();
    int open(char const* name); // looked up along the database path; true when open
    int close();
    int rewind();
    int read(VarFileData& data); // 1 for a definition, 0 at the end or when not open

private:
    File file;
};

} // namespace VYK

#endif
