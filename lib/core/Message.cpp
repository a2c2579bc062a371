/*
 * Filters messages by a category mask and sends them to a log file, the screen or both. set() with
 * a text splits it at commas and applies the items from left to right: log files, paging, or
 * categories through setCategory(). print() then checks the mask, formats the text, logs it,
 * writes it and counts lines so that hold() can stop after a page. The mode chosen with the log
 * decides whether the log line is dated, the screen is used and the file stays open.
 */
#include "core/Message.h"

#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"

#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

// Category words and their bits, four bits (levels a to d) to a word.
struct Category {
    char const* word;
    uint64_t bits;
};
constexpr Category categories[] = {
    {"print", 0xF},    {"error", 0x30},    {"warn", 0xC0},      {"mess", 0xF00},       {"out1", 0xF000},
    {"out2", 0xF0000}, {"out3", 0xF00000}, {"out4", 0xF000000}, {"debug", 0xF0000000},
};

// The sub-levels a to d keep one bit of each group of four.
struct SubLevel {
    char letter;
    uint64_t keep;
};
constexpr SubLevel subLevels[] = {{'a', 0x11111111}, {'b', 0x22222222}, {'c', 0x44444444}, {'d', 0x88888888}};

// Fills every bit up to the highest one set: 0x30 gives 0x3F, and 0 stays 0. Bit 63 has its own
// case because shifting a 64-bit value by 64 is undefined.
uint64_t upToHighestBit(uint64_t v) {
    uint64_t m = 0;
    for (int b = 63; b >= 0; b--)
        if (v & (uint64_t(1) << b)) {
            m = b == 63 ? ~uint64_t(0) : (uint64_t(1) << (b + 1)) - 1;
            break;
        }
    return m;
}

// The log items: prefix, how the file is opened, the mode it gives.
struct LogItem {
    char const* prefix;
    char const* openMode; // null: only remembered
    int mode;
};
constexpr LogItem logItems[] = {
    {"@fi", "a", Message::DATED},      {"+fi", "a", Message::SCREEN},  {"-fi", "w", Message::SCREEN},
    {"dfi", nullptr, Message::REOPEN}, {"fi", "a", Message::LOG_ONLY},
};

} // namespace

Message::Message() { init(); }

Message::Message(char const* spec) : Message() { set(spec); }

int Message::init() {
    mask = INITIAL_MASK;
    numSet = 0;
    mode = SCREEN;
    // With 1, hold() pauses when called but print() counts no lines; 2 also counts lines, and 0
    // turns pausing off.
    paging = 1;
    lines = 0;
    pageLength = DEFAULT_PAGE_LENGTH;
    log.close();
    logName.clear();
    return 1;
}

int Message::set(unsigned long m) {
    mask = m;
    return 1;
}

unsigned long Message::get() const { return static_cast<unsigned long>(mask); }

int Message::getNum() const { return numSet; }

// One shared bit is enough.
bool Message::check(unsigned long cat) const { return (mask & cat) != 0; }

int Message::setPageLength(int n) {
    if (n < 0)
        return 0;
    paging = n;
    return 1;
}

int Message::getMode() const { return mode; }

int Message::getPaging() const { return paging; }

int Message::getPageLength() const { return pageLength; }

// The name is kept even when nothing is opened, since print() opens the log by that name in REOPEN
// mode.
int Message::openLog(char const* name, char const* openMode, int newMode) {
    logName.copy(name);
    log.close();
    mode = newMode;
    if (!openMode)
        return 1;
    // A log file is a file: never a command or a URL.
    return log.openPlain(name, openMode);
}

// A sign adds or removes just the word's bits, while a bare word replaces the whole mask with its
// level and everything below. "+errorb" adds 0x30 & 0x22222222 = 0x20; "warn" sets the mask to
// 0xFF. An unknown word has no bits: with a sign it changes nothing, without one it empties the
// mask.
int Message::setCategory(char const* item) {
    char op = (item[0] == '+' || item[0] == '-') ? item[0] : 0;
    char const* word = op ? item + 1 : item;
    uint64_t bits = 0;
    for (auto const& c : categories)
        if (StrLib::equal(word, c.word, StrLib::length(c.word))) {
            bits = c.bits;
            break;
        }
    char last = StrLib::getChar(word, -1);
    for (auto const& s : subLevels)
        if (last == s.letter && StrLib::length(word) > 1)
            bits &= s.keep;
    if (op == '+')
        mask |= bits;
    else if (op == '-')
        mask &= ~bits;
    else
        mask = upToHighestBit(bits);
    return 1;
}

int Message::set(char const* spec) {
    if (!spec)
        return 0;
    // Counts calls, not the items in them.
    numSet++;
    Strings items(spec, ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (!StrLib::valid(item))
            continue;
        bool done = false;
        for (auto const& l : logItems) {
            int n = StrLib::length(l.prefix);
            // For "+fi=run.log" the prefix has 3 characters, so the name starts at the fifth.
            if (StrLib::equal(item, l.prefix, n) && item[n] == '=') {
                openLog(item + n + 1, l.openMode, l.mode);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (StrLib::equal(item, "nopage")) {
            paging = 0;
        } else if (StrLib::equal(item, "page")) {
            paging = 2;
        } else if (StrLib::equal(item, "line=", 5)) {
            // atoi() gives 0 for text that is no number, which then means the default length.
            int n = std::atoi(item + 5);
            pageLength = n < 1 ? DEFAULT_PAGE_LENGTH : n;
        } else {
            setCategory(item);
        }
    }
    return 1;
}

int Message::write(unsigned long cat, char const* text) {
    // Error and warning categories together go where errors go.
    if ((cat & 0x30) && (cat & 0xC0))
        Vyk::outError("%s", text);
    else
        Vyk::print(text);
    return 1;
}

// Returns 1 only when the text went to the screen; a message written to the log alone gives 0.
int Message::print(unsigned long cat, char const* format, ...) {
    if (!check(cat) || !format)
        return 0;
    // One message is cut at the buffer; nothing longer is ever written as one line group.
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    if (mode == REOPEN)
        log.openPlain(logName.get(), "a");
    if (log.isOpen()) {
        if (mode == DATED) {
            String now;
            DateTool::getCurrent(now);
            log.printf("%s -- ", now.get());
        }
        log.printf("%s", text);
        if (mode == REOPEN)
            log.close();
    }
    if (mode == LOG_ONLY)
        return 0;
    write(cat, text);
    if (paging == 2) {
        // Counts the line ends in the format, not those brought in by its arguments.
        lines += StrLib::occurs(format, '\n');
        if (lines > pageLength)
            hold(cat, "Press return to continue\n");
    }
    return 1;
}

// Uses write() rather than print(), so the prompt is neither logged nor counted. Resetting the
// count starts the next page.
int Message::hold(unsigned long cat, char const* text) {
    if (!check(cat) || mode == LOG_ONLY || paging == 0)
        return 0;
    write(cat, text ? text : "");
    Vyk::pause();
    lines = 0;
    return 1;
}

int Message::printProgramInfo(char const* banner) {
    if (!check(0xF00))
        return 0;
    return print(0xF00, "      %s (Ver %s)\n\n", banner ? banner : "", Vyk::getVersion());
}

} // namespace VYK
