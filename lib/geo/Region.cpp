#include "geo/Region.h"

#include "core/File.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

int Region::get(char const* file, char const* name, String& out) {
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), file ? file : "vyk.reg", path);
    File regions;
    // A region file named in a domain text is a file: never a command or a transfer.
    if (!regions.openPlain(path, "r")) {
        Vyk::outWarning("Unable to open region file: %s\n", path.get());
        return 0;
    }
    out.clear();
    char line[MAX_LINE + 1];
    bool cut = false; // the line before did not end within the buffer
    int n;
    while ((n = regions.getLine(line, sizeof line)) > 0) {
        bool continuation = cut;
        cut = line[n - 1] != '\n';
        if (continuation || line[0] == '#')
            continue;
        char region[80] = "";
        char text[80] = "";
        int fields = std::sscanf(line, "%79s %*s %*d %79s", region, text);
        if (fields == 1) {
            out.copy(region);
            return 1;
        }
        if (fields == 2 && (!name || StrLib::iequal(region, name))) {
            out.copy(text);
            return 1;
        }
    }
    return 0;
}

} // namespace VYK
