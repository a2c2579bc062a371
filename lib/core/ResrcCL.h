#ifndef VYK_CORE_RESRCCL_H
#define VYK_CORE_RESRCCL_H

#include "core/Strings.h"

namespace VYK {

class String;

// Scans a copy of the program's arguments: switches with their values and positional words.
// A switch is an argument of at least two characters that begins with '-' and a letter, or
// with "--" and a letter; "-", "-5" and "-.5" are positional.
class ResrcCL : public Strings {
public:
    ResrcCL();
    explicit ResrcCL(Strings const& args);

    int set(Strings const& args);
    int rewind(); // back to the first argument after the program name

    // At the current argument: 1 with a switch (its key and value, which is the text after
    // '=' or the next argument when that is not a switch; "--" alone gives an empty key), 0
    // for a positional argument (not consumed), -1 when no argument is left.
    int getKeyed(String& key, String& value);
    // Consumes the current argument as a positional one; its position among positionals, or
    // -1 when none is left.
    int getPosition(String& value);

    // 2 when key equals switchName, 1 when key is a beginning of name (case-sensitive), else 0.
    static int compare(char const* key, char const* name, char const* switchName);

    static bool isSwitch(char const* arg);

private:
    int current;
    int positions;
    int lastKind;
};

} // namespace VYK

#endif
