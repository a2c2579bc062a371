/*
 * Holds the process-wide settings of the library and the output, path and system helpers that use
 * them. Messages pass through message_mask, where level n owns bit n-1; voutMessage() and the
 * warning and debug calls test it before vwrite() formats the text, while errors and print() skip
 * the test. The database path is whatever the program sets, whereas the install path is worked out
 * once from where the library was loaded. The state is static and has no lock, so settings belong
 * before threads start.
 */
#include "core/Vyk.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <sys/time.h>
#include <unistd.h>

namespace VYK {

char Vyk::progname[20] = "";
Resrc Vyk::resrc;
// Owned array made by StrLib::acopy. A pointer from getDatabasePath() is good only until the next
// setDatabasePath().
char* Vyk::datapath = nullptr;
int64_t Vyk::init_time = Const::MISS;
// 63 is maskUpTo(6): print, error, warn, mess, out1 and out2 are on, and the debug levels are off.
uint32_t Vyk::message_mask = 63;

namespace {

// Highest level with a word; isDebug() ignores mask bits above it.
constexpr int MAX_LEVEL = 20;

// The words of the message setting, indexed by level.
struct LevelWord {
    char const* word;
    int level;
};
constexpr LevelWord levelWords[] = {
    {"none", 0},    {"print", 1},   {"error", 2},   {"warn", 3},    {"mess", 4},    {"out1", 5},
    {"out2", 6},    {"out3", 7},    {"out4", 8},    {"out5", 9},    {"out6", 10},   {"out7", 11},
    {"out8", 12},   {"debug1", 13}, {"debug2", 14}, {"debug3", 15}, {"debug4", 16}, {"debug5", 17},
    {"debug6", 18}, {"debug7", 19}, {"debug8", 20}, {"debug", 20},
};

// Returns -1 for an unknown word, because 0 is the valid level of "none".
int levelOf(char const* word) {
    for (auto const& w : levelWords)
        if (strcasecmp(word, w.word) == 0)
            return w.level;
    return -1;
}

uint32_t maskUpTo(int level) {
    if (level <= 0)
        return 0;
    // Shifting a 32-bit value by 32 or more is undefined, so the full mask is a case of its own.
    // Below that, level 3 gives binary 111, levels 1 to 3.
    if (level >= 32)
        return 0xffffffffu;
    return (1u << level) - 1;
}

// Warnings and errors go to standard error unless the user asked for one merged stream.
FILE* errorStream() { return getenv("vykerrtoout") ? stdout : stderr; }

int vwrite(FILE* fp, char const* format, va_list args) {
    if (!format)
        return 1;
    vfprintf(fp, format, args);
    if (fp == stderr)
        fflush(fp);
    return 1;
}

} // namespace

int Vyk::setProgramName(char const* name) { return StrLib::copy(progname, sizeof progname, name); }

char const* Vyk::getProgramName() { return progname[0] ? progname : "VYK"; }

int Vyk::setDatabasePath(char const* path) {
    delete[] datapath;
    datapath = StrLib::acopy(path);
    return 1;
}

char const* Vyk::getDatabasePath() { return datapath ? datapath : ""; }

namespace {

// The data directory relative to the directory of the loaded library, when it exists.
std::string dataBesideLibrary() {
    Dl_info info;
    // The address of a function of this library lets dladdr name the file it was loaded from.
    if (!dladdr(reinterpret_cast<void*>(&Vyk::getInstallDataPath), &info) || !info.dli_fname)
        return "";
    char real[PATH_MAX];
    // Links are resolved first, so the data is looked for beside the real file and not beside a
    // link to it.
    if (!realpath(info.dli_fname, real))
        return "";
    std::string dir(real);
    size_t slash = dir.rfind('/');
    if (slash == std::string::npos)
        return "";
    dir.resize(slash);
    // The library of the build tree uses the source tree's tables, which the build does not copy.
    char build[PATH_MAX];
    if (realpath(VYK_BUILD_LIBDIR, build) && dir == build && FileTool::isDir(VYK_BUILD_DATADIR))
        return VYK_BUILD_DATADIR;
    dir += "/";
    dir += VYK_LIB_TO_DATADIR;
    // The buffer is used again for the result; dir already holds its own copy of the library's
    // directory.
    if (!realpath(dir.c_str(), real) || !FileTool::isDir(real))
        return "";
    return real;
}

} // namespace

char const* Vyk::getInstallDataPath() {
    // Worked out on the first call and kept until the program ends, so the returned pointer stays
    // usable, but a directory created later is not noticed.
    static std::string const found = [] {
        std::string dir = dataBesideLibrary();
        return dir.empty() ? std::string(VYK_INSTALL_DATADIR) : dir;
    }();
    return found.c_str();
}

int Vyk::setMessageLevel(int n) {
    message_mask = maskUpTo(n);
    return 1;
}

// Items apply from left to right, and a bare word replaces the whole mask, so it belongs before
// the signed ones. "warn,+debug1" gives 7, then adds bit 12 for 4103. Unknown words are skipped,
// and a null list changes nothing.
int Vyk::setMessageLevel(char const* list) {
    if (!list)
        return 0;
    Strings items(list, ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (!item)
            continue;
        char op = (*item == '+' || *item == '-') ? *item : 0;
        int level = levelOf(op ? item + 1 : item);
        if (level < 0)
            continue;
        if (op == 0)
            message_mask = maskUpTo(level);
        else if (level > 0 && op == '+')
            message_mask |= 1u << (level - 1);
        else if (level > 0)
            message_mask ^= 1u << (level - 1);
    }
    return 1;
}

// Removing the levels below DEBUG1 from the mask of all levels leaves just the debug bits; one of
// them set is enough.
bool Vyk::isDebug() { return (message_mask & (maskUpTo(MAX_LEVEL) & ~maskUpTo(DEBUG1 - 1))) != 0; }

int Vyk::voutMessage(int n, char const* format, va_list args) {
    if (!checkMessage(n))
        return 1;
    return vwrite(stdout, format, args);
}

int Vyk::outMessage(char const* format, ...) {
    va_list args;
    va_start(args, format);
    voutMessage(PRINT, format, args);
    va_end(args);
    return 1;
}

int Vyk::outMessage(int n, char const* format, ...) {
    va_list args;
    va_start(args, format);
    voutMessage(n, format, args);
    va_end(args);
    return 1;
}

int Vyk::outWarning(char const* format, ...) {
    // Tested here and not through voutMessage(), which would write to standard output.
    if (!checkMessage(WARN))
        return 1;
    va_list args;
    va_start(args, format);
    vwrite(errorStream(), format, args);
    va_end(args);
    return 1;
}

int Vyk::outError(char const* format, ...) {
    // Errors are written whatever the mask says.
    va_list args;
    va_start(args, format);
    vwrite(errorStream(), format, args);
    va_end(args);
    return 1;
}

int Vyk::outDebug(char const* format, ...) {
    va_list args;
    va_start(args, format);
    voutMessage(DEBUG1, format, args);
    va_end(args);
    return 1;
}

int Vyk::outDebug(int n, char const* format, ...) {
    if (!isDebug(n))
        return 1;
    va_list args;
    va_start(args, format);
    vwrite(stdout, format, args);
    va_end(args);
    return 1;
}

int Vyk::print(char const* s) {
    if (s)
        fputs(s, stdout);
    return 1;
}

int Vyk::printf(char const* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return print(text);
}

// Wall clock time, which can jump when the system clock is set.
double Vyk::getTime() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec + tv.tv_usec / 1e6;
}

long long Vyk::getVirtMem() {
    char name[64];
    snprintf(name, sizeof name, "/proc/%d/stat", static_cast<int>(getpid()));
    FILE* fp = fopen(name, "r");
    if (!fp)
        return 0;
    char buf[4096];
    size_t n = fread(buf, 1, sizeof buf - 1, fp);
    fclose(fp);
    buf[n] = 0;
    // The command name (field 2) is in parentheses and may hold blanks, so count the fields
    // from the last ')': the virtual size is the 23rd field, the 21st after the name.
    char* p = strrchr(buf, ')');
    if (!p)
        return 0;
    p++;
    Strings fields(p);
    // Index 20 because the fields count from 0 here: the state, field 3, is index 0, so field 23
    // is index 20.
    long long size = fields.getLong(20);
    return size == Const::MISS ? 0 : size;
}

int Vyk::pause() {
    getchar();
    return 1;
}

int Vyk::sleep(float seconds) {
    // Written as a negation so that NaN returns at once too.
    if (!(seconds > 0))
        return 1;
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    // The fraction becomes nanoseconds: 1.5 gives 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>((seconds - ts.tv_sec) * 1e9);
    // When a signal interrupts the sleep, nanosleep stores the time left in ts, so the loop goes
    // on with the rest and does not start over.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
    return 1;
}

void Vyk::exit(Error status) {
    fflush(stdout);
    // Static objects are destroyed and atexit handlers run, but the destructors of the callers'
    // local objects do not.
    std::exit(status);
}

char const* Vyk::getVersion() { return "1.0.0-LINUX-X11"; }

} // namespace VYK
