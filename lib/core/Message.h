#ifndef VYK_CORE_MESSAGE_H
#define VYK_CORE_MESSAGE_H

#include "core/File.h"
#include "core/String.h"

#include <cstdarg>
#include <cstdint>

namespace VYK {

// A self-contained message object with its own category mask, log file and paging; an older
// alternative to the Vyk message functions.
class Message {
public:
    static constexpr uint64_t INITIAL_MASK = 0xfffff;
    static constexpr int DEFAULT_PAGE_LENGTH = 22;

    // Output modes: -1 log lines get a date, 0 log only, 1 screen and log, 2 the log is opened
    // and closed around every message.
    enum Mode { DATED = -1, LOG_ONLY = 0, SCREEN = 1, REOPEN = 2 };

    Message();
    explicit Message(char const* spec);
    Message(Message const&) = delete;
    Message& operator=(Message const&) = delete;

    int init();
    int set(unsigned long mask);
    // Comma-separated items: log files ("@fi=", "+fi=", "-fi=", "dfi=", "fi="), "page",
    // "nopage", "line=N" and category words with an optional '+' or '-'.
    int set(char const* spec);
    unsigned long get() const;
    int getNum() const;
    bool check(unsigned long cat) const;
    int setPageLength(int n);
    int getMode() const;
    int getPaging() const;
    int getPageLength() const;

    int print(unsigned long cat, char const* format, ...) __attribute__((format(printf, 3, 4)));
    int hold(unsigned long cat, char const* text);
    int printProgramInfo(char const* banner);

private:
    int openLog(char const* name, char const* mode, int newMode);
    int setCategory(char const* item);
    int write(unsigned long cat, char const* text);

    uint64_t mask;
    int numSet;
    int mode;
    int paging;
    int lines;
    int pageLength;
    File log;
    String logName;
};

} // namespace VYK

#endif
