#ifndef VYK_FIELDS_VARFILEDATA_H
#define VYK_FIELDS_VARFILEDATA_H

#include "core/String.h"

namespace VYK {

// One definition of a variable-list file: its name, a label (underscores shown as blanks) and
// the definition text, a variable list.
class VarFileData {
public:
    static constexpr int NAME_SIZE = 20;
    static constexpr int LABEL_SIZE = 20;

    char name[NAME_SIZE];
    char label[LABEL_SIZE];
    int level; // not filled by the file reader
    String list;

    VarFileData();
    int init();
    int print() const;
};

} // namespace VYK

#endif
