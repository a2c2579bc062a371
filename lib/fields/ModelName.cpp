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
    return 1;
}

char const* ModelName::get(int centre, int model) {
    if (lastName[0] && centre == lastCentre && model == lastModel)
        return lastName;
    init();
    String path;
    if (!TableFile::open(file, "mod_name.lup", path)) {
        Vyk::outWarning("ModelName: Unable to open file: %s\n", path.get());
        return lastName;
    }
    char line[81];
    while (TableFile::getLine(file, line, sizeof line)) {
        if (line[0] == '#')
            continue;
        int c = DEFAULT_CENTRE;
        int m = Const::MISS;
        char name[20] = "";
        int n = StrLib::index(line, ':') >= 0 ? std::sscanf(line, "%d:%d %19[^\n]", &c, &m, name)
                                              : std::sscanf(line, "%d %19[^\n]", &m, name);
        if (n < 1)
            break;
        if (m != model || c != centre)
            continue;
        StrLib::trimWS(name);
        StrLib::copy(lastName, sizeof lastName, name);
        lastCentre = centre;
        lastModel = model;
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
