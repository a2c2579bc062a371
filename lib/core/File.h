#ifndef VYK_CORE_FILE_H
#define VYK_CORE_FILE_H

#include <cstdio>
#include <memory>
#include <string>

namespace VYK {

class Buffer;
class String;
class UrlTransfer;

// The one handle through which the library reads and writes files: plain files, the standard
// streams ("-", "std", "stdn"), pipes to and from shell commands and files fetched over http.
//
// open() decides the kind from the name and is meant for names the user gives (command line,
// environment, settings, setting files): a leading '|' or a mode "pr"/"pw" runs a command and
// "http://" fetches a URL. Names built from data (file headers, bulletin words, conventions
// filled with data words) are opened with openPlain(), which never starts a command and never
// fetches a URL: such a name is always a file name.
class File {
public:
    enum Kind { PLAIN = 0, PIPE = 1, URL = 7 };

    File();
    File(char const* name, char const* mode);
    File(String const& name, char const* mode);
    File(char const* name, int mode);
    File(File const&) = delete;
    File& operator=(File const&) = delete;
    ~File();

    // 1 when open. A handle that is open is closed first. mode 0 is "r", 1 "w", 2 "a".
    // For "w" and "a" the missing directories on the way to a file are created. An http URL
    // whose server answers with an error status (4xx, 5xx) does not open.
    int open(char const* name, char const* mode);
    int open(String const& name, char const* mode);
    int open(char const* name, int mode);
    int openPlain(char const* name, char const* mode);
    int openPlain(String const& name, char const* mode);

    bool isOpen() const;
    int getKind() const;
    FILE* getFP();
    int setShare(int share);
    // 0 when not open or when buffered output could not be written. The standard streams
    // stay open.
    int close();

    // One line of at most size-1 characters. Files and pipes keep the newline and return the
    // count stored with it; URLs drop it and return the length without it. A longer line
    // comes in pieces; 0 at the end.
    int getLine(char* buf, int size);
    int getLine(String& line); // up to the string's capacity
    int skipLine();

    int read(unsigned char* buf, int n);           // bytes read, -1 without a stream
    int read(unsigned char* buf, int size, int n); // whole items read, -1 without a stream
    int read(Buffer& b, int n);                    // appends up to n bytes; b's new count
    int read(Buffer& b); // fills b's free room; b's count, -1 when nothing was left to read

    int write(unsigned char const* buf, int n);
    int write(unsigned char const* buf, int size, int n);
    int printf(char const* format, ...) __attribute__((format(printf, 2, 3)));
    int scanf(char const* format, ...) __attribute__((format(scanf, 2, 3)));

    int seek(long long offset, int whence); // plain files; 0 and no effect for other kinds; -1 closed
    long long tell();                       // plain files; -1 otherwise
    // Where mark first stands within the next window bytes of a plain file, -1 when it does
    // not; the read position is kept.
    long long findAhead(char const* mark, int window);
    // Text holds no NUL bytes: a run of this many ends the lines of an input (/dev/zero, a
    // binary file read as text) with a warning rather than reading it forever.
    static constexpr long long MAX_NUL_RUN = 1 << 20;
    // Adds a line's bytes to a run of NUL bytes (any other byte ends it); true, with a warning
    // naming what, once the run is too long to be text.
    static bool endlessNul(char const* bytes, int n, long long& run, char const* what);
    int rewind();   // plain files other than the standard streams
    bool endFile(); // end of input reached (files, stdin, pipes)

private:
    int openAs(char const* name, char const* mode, bool userName);
    int openUrl(char const* name);
    bool isStream() const;
    bool fill(int want);

    int kind;
    int stdio;
    FILE* fp;
    std::unique_ptr<UrlTransfer> transfer;
    bool opened;
    int share;
    std::unique_ptr<Buffer> data; // received and not yet consumed bytes of a URL
    std::string name;
    long long nulRun = 0; // NUL bytes getLine read in a row
};

} // namespace VYK

#endif
