#include "core/TableFile.h"

#include "core/File.h"
#include "core/FileTool.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

int TableFile::open(File& file, char const* name, String& path) {
    FileTool::addPath(Vyk::getDatabasePath(), name, path);
    return file.openPlain(path, "r");
}

int TableFile::getLine(File& file, char* buf, int size) {
    if (!buf || size < 2)
        return 0;
    int n = file.getLine(buf, size);
    if (n <= 0)
        return 0;
    if (buf[n - 1] == '\n')
        buf[--n] = 0;
    else if (n == size - 1)
        file.skipLine();
    if (n > 0 && buf[n - 1] == '\r')
        buf[--n] = 0;
    return 1;
}

} // namespace VYK
