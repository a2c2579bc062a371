#ifndef VYK_FIELDS_MODELNAME_H
#define VYK_FIELDS_MODELNAME_H

#include "core/File.h"

namespace VYK {

class String;

// The model name of a generating centre's model number, from the table "mod_name.lup" on the
// database path. The last answer is kept, also that the table has no such model, so asking
// for the same model again reads nothing.
class ModelName {
public:
    static constexpr int NAME_SIZE = 10;
    static constexpr int DEFAULT_CENTRE = 7; // rows without a centre belong to this centre

    ModelName();
    int init();
    // The name, or an empty text when the table has no such model.
    char const* get(int centre, int model);
    bool get(int centre, int model, String& name);

private:
    bool asked; // lastCentre and lastModel were looked up, found or not
    int lastCentre;
    int lastModel;
    char lastName[NAME_SIZE];
    File file;
};

} // namespace VYK

#endif
