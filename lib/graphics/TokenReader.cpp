/*
 * Reads a text table one token or one character at a time from the file that open() attaches.
 * String and integer reads both go through next(), which skips leading white space and also
 * consumes the one separator after a token, so a following nextChar() starts beyond it. Without an
 * open file the reads answer as at the end.
 */
#include "graphics/TokenReader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace VYK {

namespace {

bool isSpace(int c) { return std::isspace(c) != 0; }

} // namespace

TokenReader::TokenReader() {}

int TokenReader::open(const char* path) {
    if (!path || !*path)
        return 0;
    nulRun = 0;
    return file.openPlain(path, "r");
}

int TokenReader::close() { return file.close(); }

int TokenReader::next(char* buf, int size) {
    if (buf && size > 0)
        buf[0] = 0;
    FILE* fp = file.isOpen() ? file.getFP() : nullptr;
    if (!fp)
        return 0;
    int c = std::fgetc(fp);
    while (c != EOF && isSpace(c))
        c = std::fgetc(fp);
    int len = 0;
    while (c != EOF && !isSpace(c)) {
        if (buf && len < size - 1)
            buf[len] = static_cast<char>(c);
        if (len < INT_MAX)
            ++len;
        char b = static_cast<char>(c);
        if (File::endlessNul(&b, 1, nulRun, "TokenReader")) {
            if (buf && size > 0)
                buf[0] = 0;
            return 0;
        }
        c = std::fgetc(fp);
    }
    // A token of 30 characters in a 24-byte buffer is ended at index 23, while 30 is still
    // returned.
    if (buf && size > 0)
        buf[len < size - 1 ? len : size - 1] = 0;
    return len;
}

bool TokenReader::nextChar(char& out) {
    FILE* fp = file.isOpen() ? file.getFP() : nullptr;
    if (!fp)
        return false;
    int c = std::fgetc(fp);
    while (c != EOF && isSpace(c))
        c = std::fgetc(fp);
    if (c == EOF)
        return false;
    out = static_cast<char>(c);
    return true;
}

bool TokenReader::nextInt(int& v, bool& bad) {
    char buf[24];
    bad = false;
    int len = next(buf, sizeof buf);
    if (len == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(buf, &end, 10);
    // A cut token is refused even when its kept digits parse. "12x" leaves end at the x, and
    // 3000000000 fits a 64-bit long but fails the INT_MAX test.
    if (len >= static_cast<int>(sizeof buf) || *end || errno || n < INT_MIN || n > INT_MAX) {
        bad = true;
        return false;
    }
    v = static_cast<int>(n);
    return true;
}

} // namespace VYK
