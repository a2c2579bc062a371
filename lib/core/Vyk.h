#ifndef VYK_CORE_VYK_H
#define VYK_CORE_VYK_H

#include "core/Resrc.h"

#include <cstdarg>
#include <cstdint>

namespace VYK {

// Process state shared by every part of the library (program name, the setting store, the
// database path, the reference time, the message mask) and the message functions.
class Vyk {
public:
    using Error = int; // exit status of Vyk::exit

    // Message levels; bit L-1 of the mask enables level L.
    enum Level {
        NONE = 0,
        PRINT = 1,
        ERROR = 2,
        WARN = 3,
        MESS = 4,
        OUT1 = 5,
        OUT2 = 6,
        OUT3 = 7,
        OUT4 = 8,
        OUT5 = 9,
        OUT6 = 10,
        OUT7 = 11,
        OUT8 = 12,
        DEBUG1 = 13,
        DEBUG8 = 20
    };

    static char progname[20];
    static Resrc resrc;
    static char* datapath;
    static int64_t init_time; // reference "now" in epoch seconds, Const::MISS when unset
    static uint32_t message_mask;

    static int setProgramName(char const* name);
    static char const* getProgramName();
    static int setDatabasePath(char const* path);
    static char const* getDatabasePath();
    // The tables of the installation the library was loaded from: found beside the library
    // itself, so an installation moved to another prefix still finds its own; the configured
    // directory when the library does not sit in an installation (the build tree).
    static char const* getInstallDataPath();

    static int setMessageLevel(int n);
    static int setMessageLevel(char const* list);
    // Inline: the decoders ask at every group whether their traces are wanted.
    static bool checkMessage(int n) { return n >= 1 && n <= 32 && (message_mask & (1u << (n - 1))); }
    static bool isDebug();
    static bool isDebug(int n) { return n >= 1 && n <= 8 && checkMessage(OUT8 + n); }

    static int outMessage(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static int outMessage(int n, char const* format, ...) __attribute__((format(printf, 2, 3)));
    static int outWarning(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static int outError(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static int outDebug(char const* format, ...) __attribute__((format(printf, 1, 2)));
    static int outDebug(int n, char const* format, ...) __attribute__((format(printf, 2, 3)));
    static int print(char const* s);
    // printf-style print of one dump line; a line over 1023 characters is cut, never overruns.
    static int printf(char const* format, ...) __attribute__((format(printf, 1, 2)));

    // The va_list form of outMessage(n, ...), for library code that forwards its own
    // printf-style arguments.
    static int voutMessage(int n, char const* format, va_list args);

    static double getTime();
    static long long getVirtMem();
    static int pause();
    static int sleep(float seconds);
    [[noreturn]] static void exit(Error status);
    static char const* getVersion();
};

} // namespace VYK

#endif
