#ifndef VYK_CORE_RESRCENV_H
#define VYK_CORE_RESRCENV_H

namespace VYK {

class Resrc;
class String;

// Looks a setting up in the environment.
class ResrcEnv {
public:
    // The first variable that is set, in this order: the program-specific "vyk_<prog>_<name>"
    // (or "vyk_<qualifier>_<name>", or "vyk_<prog>_<qualifier>_<name>" for a qualifier
    // "+qualifier"; prog and qualifier are the settings "prog" and "name" of r), then envName
    // when given, then "vyk<name>". 1 with its value in out, else 0.
    static int get(Resrc& r, char const* name, char const* envName, String& out);
};

} // namespace VYK

#endif
