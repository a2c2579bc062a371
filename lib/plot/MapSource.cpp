/*
 * Turns a name into a path that can be opened locally, downloading an http source into a temporary
 * file first. Both set and the destructor go through release, so an object holds at most one
 * download at a time.
 */
#include "plot/MapSource.h"

#include "core/File.h"
#include "core/Vyk.h"

#include <cstdlib>
#include <strings.h>
#include <unistd.h>

namespace VYK {

MapSource::~MapSource() { release(); }

int MapSource::release() {
    // Only a downloaded copy is unlinked; a plain file named by the caller stays on disk.
    if (temporary && !local.empty())
        unlink(local.c_str());
    temporary = false;
    local.clear();
    return 1;
}

bool MapSource::isRemote(char const* name) {
    return name && (strncasecmp(name, "http:", 5) == 0 || strncasecmp(name, "ftp:", 4) == 0);
}

char const* MapSource::set(char const* name) {
    release();
    if (!name || !*name)
        return nullptr;
    if (!isRemote(name)) {
        local = name;
        return path();
    }
    if (strncasecmp(name, "http://", 7) != 0) {
        Vyk::outWarning("Map source not fetched (only http URLs are): %s\n", name);
        return nullptr;
    }
    File in;
    if (!in.open(name, "r")) {
        Vyk::outWarning("Map source could not be fetched: %s\n", name);
        return nullptr;
    }
    char tmpl[] = "/tmp/vykmapXXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0)
        return nullptr;
    close(fd);
    local = tmpl;
    // Marked before the copy starts, so that release also removes a half-written file.
    temporary = true;
    File out;
    bool ok = out.openPlain(tmpl, "w") != 0;
    unsigned char buf[8192];
    int n;
    while (ok && (n = in.read(buf, static_cast<int>(sizeof buf))) > 0)
        ok = out.write(buf, n) == n;
    // The close comes before the && so that it runs even after a failed write.
    ok = out.close() != 0 && ok;
    if (!ok) {
        Vyk::outWarning("Map source could not be fetched: %s\n", name);
        release();
        return nullptr;
    }
    return path();
}

} // namespace VYK
