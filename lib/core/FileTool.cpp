#include "core/FileTool.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/UrlTransfer.h"
#include "core/Vyk.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VYK {

namespace {

constexpr int MAX_USER_NAME = 19;

bool isUrl(char const* name) { return name && strncmp(name, "http://", 7) == 0; }

// Whether the ':' at q belongs to the path element that starts at p: the one of "http:", and
// the port separator in the host part of a URL ("http://host:8080/dir").
bool colonInElement(char const* p, char const* q) {
    if (q - p >= 4 && strncmp(q - 4, "http", 4) == 0)
        return true;
    if (!isUrl(p) || !isdigit(static_cast<unsigned char>(q[1])))
        return false;
    for (char const* c = p + 7; c < q; c++)
        if (*c == '/' || *c == ':')
            return false;
    return true;
}

// Start of element i of a search path and its length; false when the path has fewer elements.
bool pathElement(char const* path, int i, char const*& start, int& len) {
    if (!path || !*path || i < 0)
        return false;
    char const* p = path;
    for (int k = 0;; k++) {
        char const* q = p;
        while (*q && !(*q == ':' && !colonInElement(p, q)))
            q++;
        if (k == i) {
            start = p;
            len = static_cast<int>(q - p);
            return true;
        }
        if (!*q)
            return false;
        p = q + 1;
    }
}

bool statName(char const* name, struct stat& st) {
    if (!name || !*name)
        return false;
    String full;
    FileTool::addUserPath(name, full);
    return ::stat(full.get(), &st) == 0;
}

// Runs a GET of the URL with the body thrown away until it ends, fails or gives its length.
// A final status other than 200 or 301 marks failure.
bool probeUrl(char const* url, long long& length) {
    UrlTransfer t;
    length = -1;
    if (!t.start(url, nullptr))
        return false;
    auto marked = [&t] { return t.getStatus() != 0 && t.getStatus() != 200 && t.getStatus() != 301; };
    while (t.isRunning() && t.getLength() < 0 && !marked())
        t.step(10000);
    length = t.getLength();
    return !t.failed() && !marked() && t.getStatus() != 0;
}

} // namespace

namespace {

bool isCommandOrUrl(char const* name) { return name[0] == '|' || std::strstr(name, "://") != nullptr; }

} // namespace

bool FileTool::companionPath(char const* owner, char const* name, String& out) {
    out.clear();
    if (!StrLib::valid(name) || !StrLib::valid(owner) || name[0] == '/' || name[0] == '~' ||
        isCommandOrUrl(name) || isStdio(name) || isStdio(owner) || isCommandOrUrl(owner))
        return false;
    for (char const* p = name; *p;) {
        char const* end = std::strchr(p, '/');
        size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (len == 2 && p[0] == '.' && p[1] == '.')
            return false;
        p += len + (end ? 1 : 0);
    }
    std::string o(owner);
    size_t slash = o.rfind('/');
    std::string dir = slash == std::string::npos ? "." : o.substr(0, slash == 0 ? 1 : slash);
    out.copy((dir + "/" + name).c_str());
    return true;
}

bool FileTool::isStdio(char const* name) {
    return name && (strcmp(name, "-") == 0 || strcasecmp(name, "std") == 0 || strcasecmp(name, "stdn") == 0);
}

bool FileTool::isFullPath(char const* name) {
    return name && (isUrl(name) || name[0] == '.' || name[0] == '/' || name[0] == '~');
}

int FileTool::addUserPath(char const* name, String& out) {
    if (!name || name[0] != '~') {
        out.copy(name ? name : "");
        return 1;
    }
    char const* rest = strchr(name, '/');
    int userLen = static_cast<int>(rest ? rest - name - 1 : strlen(name) - 1);
    char const* home = nullptr;
    if (userLen == 0) {
        home = getenv("HOME");
        if (!home || !*home) {
            struct passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
    } else if (userLen <= MAX_USER_NAME) {
        char user[MAX_USER_NAME + 1];
        StrLib::copy(user, sizeof user, name + 1, userLen);
        struct passwd* pw = getpwnam(user);
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home) {
        out.copy(name);
        return 1;
    }
    std::string full = std::string(home) + (rest ? rest : "");
    out.copy(full.c_str());
    return 1;
}

int FileTool::addPathDelim(String& s) {
    if (s.length() > 0 && s.getChar(-1) != '/')
        s.append('/');
    return 1;
}

int FileTool::numPath(char const* path) {
    int n = 0;
    char const* start;
    int len;
    while (pathElement(path, n, start, len))
        n++;
    return n;
}

int FileTool::getPath(char const* path, int i, String& out) {
    char const* start;
    int len;
    if (!pathElement(path, i, start, len)) {
        out.clear();
        return 0;
    }
    out.copy(start, len);
    return 1;
}

bool FileTool::exist(char const* name) {
    if (!name || !*name)
        return false;
    if (isUrl(name)) {
        long long length;
        return probeUrl(name, length);
    }
    if (isStdio(name))
        return true;
    struct stat st;
    return statName(name, st);
}

bool FileTool::addPath(char const* path, char const* name, String& out) {
    if (!name) {
        out.clear();
        return false;
    }
    int n = numPath(path);
    if (isStdio(name) || isFullPath(name) || n == 0) {
        out.copy(name);
        return exist(name);
    }
    String elem;
    for (int i = 0; i < n; i++) {
        getPath(path, i, elem);
        addPathDelim(elem);
        elem.append(name);
        out.copy(elem);
        if (exist(out.get()))
            return true;
    }
    return false;
}

bool FileTool::checkPath(char const* path, char const* name) {
    String out;
    return addPath(path, name, out);
}

bool FileTool::addOutPath(char const* path, char const* name, String& out) {
    int n = numPath(path);
    if (!name || !*name || isStdio(name) || isFullPath(name) || n == 0) {
        out.copy(name ? name : "");
        return exist(out.get());
    }
    String elem;
    for (int i = 0; i < n; i++) {
        getPath(path, i, elem);
        if (i == n - 1 || isDir(elem.get()))
            break;
    }
    addPathDelim(elem);
    elem.append(name);
    out.copy(elem);
    return exist(out.get());
}

bool FileTool::isDir(char const* name) {
    struct stat st;
    return statName(name, st) && S_ISDIR(st.st_mode);
}

bool FileTool::isFile(char const* name) {
    struct stat st;
    return statName(name, st) && S_ISREG(st.st_mode);
}

bool FileTool::isFifo(char const* name) {
    struct stat st;
    return statName(name, st) && S_ISFIFO(st.st_mode);
}

bool FileTool::isDevice(char const* name) {
    struct stat st;
    return statName(name, st) && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
}

long long FileTool::getSize(char const* name) {
    if (isUrl(name)) {
        long long length;
        if (!probeUrl(name, length))
            return -1;
        return length >= 0 ? length : -2;
    }
    struct stat st;
    return statName(name, st) ? static_cast<long long>(st.st_size) : -1;
}

int64_t FileTool::getModTime(char const* name) {
    struct stat st;
    return statName(name, st) ? static_cast<int64_t>(st.st_mtime) : -1;
}

int FileTool::remove(char const* name) {
    if (!name || !*name)
        return -1;
    String full;
    addUserPath(name, full);
    return ::remove(full.get()) == 0 ? 0 : -1;
}

int FileTool::makeDir(char const* path, int) {
    if (!path)
        return 0;
    char buf[MAX_DIR_PATH + 1];
    if (strlen(path) > static_cast<size_t>(MAX_DIR_PATH)) {
        Vyk::outDebug("FileTool::makeDir: path longer than %d characters: %s\n", MAX_DIR_PATH, path);
        return 0;
    }
    StrLib::copy(buf, sizeof buf, path);
    StrLib::replace(buf, '\\', '/');
    for (char* p = buf + 1; *p; p++) {
        if (*p != '/')
            continue;
        *p = 0;
        struct stat st;
        if (mkdir(buf, 0755) != 0 && !(errno == EEXIST && ::stat(buf, &st) == 0 && S_ISDIR(st.st_mode))) {
            Vyk::outDebug("FileTool::makeDir: cannot create %s: %s\n", buf, strerror(errno));
            return 0;
        }
        *p = '/';
    }
    return 1;
}

} // namespace VYK
