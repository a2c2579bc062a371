/*
 * Resets a definition to empty texts, level 0 and an empty list, and prints it as one line.
 */
#include "fields/VarFileData.h"

#include "core/Vyk.h"

namespace VYK {

VarFileData::VarFileData() { init(); }

int VarFileData::init() {
    name[0] = 0;
    label[0] = 0;
    level = 0;
    list.clear();
    return 1;
}

int VarFileData::print() const {
    String line(list.length() + 80);
    line.printf("VarFileData: %s - %s - %d - %s\n", name, label, level, list.get());
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
