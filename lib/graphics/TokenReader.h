#ifndef VYK_GRAPHICS_TOKENREADER_H
#define VYK_GRAPHICS_TOKENREADER_H

#include "core/File.h"

namespace VYK {

// White-space separated tokens of a text table (stroke fonts, symbol files), read from a
// plain file: a table name never runs a command or fetches a URL. A token is read whole and
// stored cut to the caller's buffer, so a garbled file cannot write past it.
class TokenReader {
public:
    TokenReader();

    int open(const char* path); // 1 when open
    int close();

    // The next token into buf (at most size-1 characters, always terminated); its full length,
    // or 0 at the end of the file. A length of size or more means the token was cut.
    int next(char* buf, int size);
    // The next character that is not white space; false at the end of the file.
    bool nextChar(char& c);
    // The next token as a decimal integer; false at the end of the file or when the token is
    // not one (`bad` is then true).
    bool nextInt(int& v, bool& bad);

private:
    File file;
    long long nulRun = 0; // NUL bytes read in a row: an endless input such as /dev/zero ends
};

} // namespace VYK

#endif
