/*
 * Scans the argument list through one cursor that starts at index 1, past the program name.
 * getKeyed() consumes a switch together with its value but leaves a positional word in place, so
 * after a 0 the caller has to call getPosition() to move on, or its loop would not end. rewind()
 * resets the cursor and the positional count, which allows several passes over the same arguments.
 */
#include "core/ResrcCL.h"

#include "core/String.h"

#include <cctype>
#include <cstring>

namespace VYK {

ResrcCL::ResrcCL() : current(1), positions(0), lastKind(0) {}

ResrcCL::ResrcCL(Strings const& args) : Strings(args), current(1), positions(0), lastKind(0) {}

int ResrcCL::set(Strings const& args) {
    Strings::set(args);
    return rewind();
}

int ResrcCL::rewind() {
    current = 1;
    positions = 0;
    return 1;
}

bool ResrcCL::isSwitch(char const* arg) {
    if (!arg || arg[0] != '-')
        return false;
    if (isalpha(static_cast<unsigned char>(arg[1])))
        return true;
    // arg[2] is read only once arg[1] is known to be '-', so a lone "-" is not read past its
    // terminator.
    return arg[1] == '-' && isalpha(static_cast<unsigned char>(arg[2]));
}

int ResrcCL::getKeyed(String& key, String& value) {
    key.clear();
    value.clear();
    if (current >= getNum())
        return -1;
    char const* arg = getString(current);
    if (arg && strcmp(arg, "--") == 0) {
        current++;
        lastKind = 2;
        return 1;
    }
    if (!isSwitch(arg))
        return 0;
    current++;
    char const* text = arg + (arg[1] == '-' ? 2 : 1);
    char const* eq = strchr(text, '=');
    if (eq) {
        key.copy(text, static_cast<int>(eq - text));
        value.copy(eq + 1);
        lastKind = 1;
        return 1;
    }
    key.copy(text);
    char const* next = current < getNum() ? getString(current) : nullptr;
    // "--" ends a run of options; it is never the value of the switch before it.
    if (current < getNum() && !isSwitch(next) && !(next && strcmp(next, "--") == 0)) {
        value.copy(next ? next : "");
        current++;
    }
    lastKind = 1;
    return 1;
}

int ResrcCL::getPosition(String& value) {
    value.clear();
    if (current >= getNum())
        return -1;
    char const* arg = getString(current);
    value.copy(arg ? arg : "");
    current++;
    lastKind = 0;
    return positions++;
}

int ResrcCL::compare(char const* key, char const* name, char const* switchName) {
    if (!key || !*key)
        return 0;
    if (switchName && strcmp(key, switchName) == 0)
        return 2;
    // Only the length of key is compared: "fi" matches "file_path", "files" does not.
    if (name && strncmp(key, name, strlen(key)) == 0)
        return 1;
    return 0;
}

} // namespace VYK
