#ifndef VYK_CORE_PROG_H
#define VYK_CORE_PROG_H

namespace VYK {

class ResrcDBList;
class String;

// What every program calls around its start (help, banner) and the interactive prompt, whose
// lines "set name value" and "exit" are commands rather than answers.
class Prog {
public:
    static constexpr int LINE_SIZE = 160;

    // 0 unless the setting "help" is set; then the program line and the option lists.
    static int printHelp(ResrcDBList& keyed, ResrcDBList& positional, char const* line);
    static int printProg(int level, char const* banner);
    static int printProg(char const* banner);

    // 1 when the line was a "set" command; "exit" ends the process with status 0.
    static int setCommand(char const* line);
    // Writes text, reads one line into buf (trailing white space removed), again while the
    // line is a command. 0 at the end of the input, buf left as it was.
    static int prompt(char const* text, char* buf, int size);
    static int prompt(char const* text, String& answer);
    static String prompt(char const* text);

    // Settings from setting files without descriptors, stored as set by the program.
    static int readResrcFile(char const* prog, char const* name, char const* tag, char const* path);
    static int readResrcFile(char const* name, char const* path);
    static int readResrcFile(char const* name);
    static int readResrcFile();

    // Writes a text meant as a format without arguments: "%%" gives '%', anything else stays.
    static int writeFormat(char const* text);
};

} // namespace VYK

#endif
