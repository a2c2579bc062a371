#ifndef VYK_CORE_RESRCDB_H
#define VYK_CORE_RESRCDB_H

namespace VYK {

class ResrcDBList;
class String;
class Strings;

// Builds the process-wide setting store Vyk::resrc at program start from the command line,
// the environment and the setting files, and writes the help of the declared settings.
class ResrcDB {
public:
    // Search path of the setting files when the setting "default" is not given.
    static constexpr char const* DEFAULT_PATH =
        ".:/home/vyk/etc:/usr/local/etc/vyk:/usr/local/vyk/etc:/etc/vyk";

    // out = the part of path after its last '/'; 0 for a null path.
    static int decodeProgramName(char const* path, String& out);

    // A declared setting is taken from the command line, else from its environment
    // variables, else from the setting files (the last file on the path that sets it wins).
    // Settings that nothing declares still come from setting files and from unknown
    // switches. Then the message level and the database path are applied.
    static int create(Strings& args, ResrcDBList& keyed, ResrcDBList& positional);

    static int printHelp(char const* prog, ResrcDBList& keyed, ResrcDBList& positional);
};

} // namespace VYK

#endif
