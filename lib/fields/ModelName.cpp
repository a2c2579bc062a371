/*
 * Scans a text table line by line for a centre and model number and hands back the name from a
 * buffer inside the object. The lookup fills that buffer, and the String overload builds on it.
 * The returned pointer lasts as long as the object, but looking up another pair overwrites its
 * text.
 */
#include "fields/ModelName.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/TableFile.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

ModelName::ModelName() { init(); }

int ModelName::init() {
    lastCentre = Const::MISS;
    lastModel = Const::MISS;
    lastName[0] = 0;
    asked = false;
    return 1;
}

char const* ModelName::get(int centre, int model) {
    // A model the table lacks is kept too: a file of such fields would read the table again
    // for every one of them.
    if (asked && centre == lastCentre && model == lastModel)
        return lastName;
    // Cleared before the table is opened, so a failed open gives an empty name and leaves asked
    // false: the next call tries again.
    init();
    String path;
    if (!TableFile::open(file, "mod_name.lup", path)) {
        Vyk::outWarning("ModelName: Unable to open file: %s\n", path.get());
        return lastName;
    }
    asked = true;
    lastCentre = centre;
    lastModel = model;
    char line[81];
    while (TableFile::getLine(file, line, sizeof line)) {
        if (line[0] == '#')
            continue;
        int c = DEFAULT_CENTRE;
        int m = Const::MISS;
        char name[20] = "";
        int n = StrLib::index(line, ':') >= 0 ? std::sscanf(line, "%d:%d %19[^\n]", &c, &m, name)
                                              : std::sscanf(line, "%d %19[^\n]", &m, name);
        // A line that does not begin with a number ends the search; rows below it are not read.
        if (n < 1)
            break;
        if (m != model || c != centre)
            continue;
        StrLib::trimWS(name);
        StrLib::copy(lastName, sizeof lastName, name);
        break;
    }
    file.close();
    return lastName;
}

bool ModelName::get(int centre, int model, String& name) {
    name.copy(get(centre, model));
    return name.valid();
}

} // namespace VYK
