#ifndef VYK_CORE_STARTUP_H
#define VYK_CORE_STARTUP_H

#include "core/ResrcDBList.h"

namespace VYK {

// The start-up every program shares: it declares the program's settings and positional items
// from one table of the nineteen programs, builds the setting store from the command line, the
// environment and the setting files, prints the help (and ends) when it is asked for and
// prints the banner. The program's main then only runs its worker.
class Startup {
public:
    // Ids of a program's own settings in a declaration list; the library's settings and
    // groups keep their ids 0-88.
    static constexpr int OWN = 100;

    // One program's declarations: lists of setting ids ending with -1 (an empty positional
    // list means `filename`), its help line and its banner (null: none).
    struct Program {
        char const* name;
        int const* options;
        int const* positional;
        char const* help;
        char const* banner;
    };

    static int getNumPrograms();
    static Program const* getProgram(int i);
    static Program const* findProgram(char const* name);
    // The declaration of an own setting id (OWN and up); 0 for any other id.
    static int getOwn(int id, ResrcDBItem& item);

    Startup();
    Startup(Startup const&) = delete;
    Startup& operator=(Startup const&) = delete;

    int init();
    // Steps 1-2: the program's two lists; 0 for a program the table does not know.
    int set(char const* program);
    // Steps 3-4: the setting store from the arguments.
    int create(int argc, char const* const* argv);
    // Step 5 without ending: 1 when the help was asked for and written.
    int help();
    // Step 6: the banner at the message level of banners; nothing for a program without one.
    int banner();
    // Steps 1-6; a help request ends the process with status 0. 0 for an unknown program.
    int begin(char const* program, int argc, char const* const* argv);

    Program const* getProgram() const;
    ResrcDBList& getOptions();
    ResrcDBList& getPositional();

private:
    static int addId(ResrcDBList& list, int id);

    Program const* program;
    ResrcDBList options;
    ResrcDBList positional;
};

} // namespace VYK

#endif
