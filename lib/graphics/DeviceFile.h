#ifndef VYK_GRAPHICS_DEVICEFILE_H
#define VYK_GRAPHICS_DEVICEFILE_H

#include "core/File.h"

namespace VYK {

// The output file of a file device (PostScript, HPGL, metafile): the name rule, the opening
// messages and the record of whether every byte reached its file.
//
// A name the user gave (the device's parameter text) may begin with '|' to pipe into a command
// or with '+' to append; a name that a program built from data is always a plain file of exactly
// that name, so a report or a title can never start a command.
class DeviceFile {
public:
    // Room for a full path: a name cut short would write some other file.
    static constexpr int NAME_SIZE = 1024;

    explicit DeviceFile(char const* defaultName);
    DeviceFile(DeviceFile const&) = delete;
    DeviceFile& operator=(DeviceFile const&) = delete;

    // The value of an option field of the form key, key=value (any one separator character
    // after the key) compared without regard to case: the text after the separator, "" for the
    // bare key, null when the field is not that option (so "filename" is no "file" option).
    static char const* option(char const* field, char const* key);
    // An option value that must be a positive number: 1 and stored in `v` when it is, 0 and `v`
    // left as it is otherwise.
    static int positive(char const* value, float& v);

    int init(); // the default name, given by the user
    // An empty name changes nothing; a name longer than NAME_SIZE - 1 is refused with a
    // message (0) and the name stays.
    int setName(char const* name, bool fromUser);
    char const* getName() const { return name; }

    // Opens by the name rule and says so on standard output ("Spooling to: ", "Appending to: ",
    // "Creating: "); without `spool` a pipe is announced as created. On failure writes
    // "<device>: unable to output to file" on standard error. 1 when open.
    int open(char const* device, bool spool);
    bool isOpen() const { return file.isOpen(); }
    bool isAppend() const { return append; }
    // Whether the open file is a plain file this open created (no pipe, nothing appended to).
    bool isCreated() const { return file.isOpen() && !append && file.getKind() != File::PIPE; }

    int printf(char const* format, ...) __attribute__((format(printf, 2, 3)));
    int write(char const* text, int n);
    // Text to the end of a record or comment line: a line break inside it is written as a
    // blank, so a text from data can never start a record (or PostScript code) of its own.
    int writeLine(char const* text);

    // 1 when the file was open and everything written reached it (a full disk or a closed
    // pipe gives 0); 0 also when it was not open.
    int close();

private:
    char defaultName[NAME_SIZE];
    char name[NAME_SIZE];
    bool userName;
    bool append;
    bool failed;
    File file;
};

} // namespace VYK

#endif
