#include "core/Startup.h"

#include "core/Prog.h"
#include "core/ResrcDB.h"
#include "core/ResrcDBItem.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "core/VykResrc.h"

namespace VYK {

namespace {

// Library settings that programs declare one by one (ids of the setting table).
enum SettingId {
    CITY_FILE = 2,
    COLOR_FILL = 7,
    FILE_PATH = 25,
    FILENAME = 26,
    FORMAT = 28,
    IDENTIFIER = 37,
    LEVEL = 43,
    MODEL = 48,
    OUTPUT = 54,
    PARAMETER = 55,
    TIME = 66,
    TITLE = 68,
    VARIABLE = 70
};

// Settings some programs add themselves.
enum OwnId {
    GRID_COMMAND = Startup::OWN,
    RAW_COMMAND,
    LOCATE,
    DATE,
    RESOURCE,
    NIDS_FILE,
    THRESHOLD,
    PREC_MASK,
    OWN_END
};

struct OwnSetting {
    char const* name;
    char const* env;
    char const* switchName;
    char const* help;
};
constexpr OwnSetting ownSettings[OWN_END - Startup::OWN] = {
    {"command", "vykcom", nullptr, "command [com...] Commands to apply to grid data"},
    {"command", "vykcom", nullptr, "command [com...] Commands to apply to raw data"},
    {"locate", "vyklocate", nullptr, "locate       Specifies location"},
    {"date", "vykdate", nullptr, "date         Specifies the date"},
    {"resource", "optquery", nullptr, "resource     Resrouce to query"},
    {"nids_file", "vyknids", "nf", "-nf file     Name convention for nids data"},
    {"threshold", "vykthres", "th", "-th val,...  Thresholds for image values"},
    {"prec_mask", "vykprmsk", "pm", "-pm grid     Grid specifying precip mask"},
};

constexpr int END = -1;

// Option lists, in help order: groups by number (73-88), single settings by name.
constexpr int fieldcalcOpts[] = {73, 74, 75, 76, 78, MODEL, 79, PARAMETER, END};
constexpr int solartimesOpts[] = {73, FILE_PATH, CITY_FILE, OUTPUT, PARAMETER, END};
constexpr int mosaicOpts[] = {73,        74,        75,        OUTPUT,    76,    80, CITY_FILE,
                              NIDS_FILE, THRESHOLD, PREC_MASK, PARAMETER, TITLE, END};
constexpr int stormtrackOpts[] = {73, 74, 75, 78, 76, 80, VARIABLE, 81, 82, 83, 88, END};
constexpr int pointcalcOpts[] = {73, 74, 78, 75, 76, 80, FORMAT, PARAMETER, END};
constexpr int obslistOpts[] = {73, 74, 81, 78, 75, 76, 85, 80, VARIABLE, PARAMETER, END};
constexpr int soundlistOpts[] = {73, 74, 77, 75, 76, 85, MODEL, TIME, END};
constexpr int pointmeshOpts[] = {73, 74, 81, 78, 75, 76, 80, VARIABLE, 86, 82, 83, COLOR_FILL, 88, END};
constexpr int guidelistOpts[] = {73, 74, 81, 78, 75, 76, 80, IDENTIFIER, MODEL, END};
constexpr int soundmeshOpts[] = {73, 74, 81, 78, 75, 76, 80, VARIABLE, LEVEL, 82, 83, COLOR_FILL, 88, END};
constexpr int guidemeshOpts[] = {73, 74, 81, 78, 75, 76, 80, VARIABLE, 82, 83, COLOR_FILL, 88, END};
constexpr int crossviewOpts[] = {73, 74, 81, 75, 76, 80, 85, 82, 83, 88, VARIABLE, END};
// obsmesh reads its analysis and station words from `parameter` like the other gridders, so it
// declares the setting that they have through group 82.
constexpr int obsmeshOpts[] = {73, 74, 81, 78, 75, 76, 80, VARIABLE, 86, PARAMETER, END};
constexpr int optqueryOpts[] = {73, 74, 81, 78, 75, 76, 80, VARIABLE, 82, 83, COLOR_FILL, 88, END};
constexpr int radarFeedOpts[] = {73, 74, 77, 75, 78, 80, 76, 85, PARAMETER, END};
constexpr int soundfeedOpts[] = {73, 74, 77, 75, 80, 76, 85, PARAMETER, END};
constexpr int obsfeedOpts[] = {73, 74, 75, 78, 76, PARAMETER, END};

constexpr int filenamePos[] = {FILENAME, END};
constexpr int gridCommandPos[] = {GRID_COMMAND, END};
constexpr int rawCommandPos[] = {RAW_COMMAND, END};
constexpr int solartimesPos[] = {LOCATE, DATE, END};
constexpr int optqueryPos[] = {RESOURCE, END};

constexpr Startup::Program programs[] = {
    {"fieldcalc", fieldcalcOpts, gridCommandPos, "This program parses grid files and displays information",
     "FIELDCALC"},
    {"solartimes", solartimesOpts, solartimesPos, "This program calculates sunrise and sunset times",
     "SUNRISE/SET CALCULATION"},
    {"volmosaic", mosaicOpts, filenamePos, "This program mosaics level 2 radar volumes into a VYK image",
     "RADAR LEVEL 2 MOSAICING PROGRAM"},
    {"prodmosaic", mosaicOpts, filenamePos, "This program convert NIDS radar data to a VYK image",
     "NIDS MOSAICING PROGRAM"},
    {"stormtrack", stormtrackOpts, filenamePos, "This program parses tropical cyclone advisories",
     "HURRICANE PARSER"},
    {"pointcalc", pointcalcOpts, rawCommandPos, "This program performs math operations on raw data",
     "POINTCALC"},
    {"obslist", obslistOpts, filenamePos, "This program displays surface data",
     "SURFACE OBSERVATION DISPLAY"},
    {"soundlist", soundlistOpts, filenamePos, "This program displays sounding data", nullptr},
    {"pointmesh", pointmeshOpts, filenamePos, "This program grids raw point data",
     "RAW DATA GRIDDING PROGRAM"},
    {"guidelist", guidelistOpts, filenamePos, "This program extracts model output data",
     "MODEL OUTPUT DISPLAY PROGRAM"},
    {"soundmesh", soundmeshOpts, filenamePos, "This program grids upper air data",
     "UPPER AIR GRIDDING PROGRAM"},
    {"guidemesh", guidemeshOpts, filenamePos, "This program grids MOS data", "MOS DATA GRIDDING PROGRAM"},
    {"crossview", crossviewOpts, filenamePos, "This program plots upper air cross sections",
     "VERTICAL CROSS SECTION PLOTTING"},
    {"obsmesh", obsmeshOpts, filenamePos, "This program grids surface data", "SURFACE GRIDDING PROGRAM"},
    {"optquery", optqueryOpts, optqueryPos, "This program queries VYK resources",
     "VYK RESOURCE DETERMINATION"},
    {"codedfeed", radarFeedOpts, filenamePos, "This program decodes radar coded messages",
     "RCM RADAR DATA DECODER"},
    {"digitfeed", radarFeedOpts, filenamePos, "This program decodes manually digitized radar reports",
     "MDR RADAR DATA DECODER"},
    {"soundfeed", soundfeedOpts, filenamePos, "This program decodes upper air observations",
     "UPPER AIR DATA DECODER"},
    {"obsfeed", obsfeedOpts, filenamePos, "This program decodes raw surface observations",
     "SURFACE DATA DECODER"},
};

constexpr int NUM_PROGRAMS = sizeof programs / sizeof programs[0];

} // namespace

int Startup::getNumPrograms() { return NUM_PROGRAMS; }

Startup::Program const* Startup::getProgram(int i) {
    return i >= 0 && i < NUM_PROGRAMS ? &programs[i] : nullptr;
}

Startup::Program const* Startup::findProgram(char const* name) {
    for (auto const& p : programs)
        if (StrLib::equal(p.name, name))
            return &p;
    return nullptr;
}

int Startup::getOwn(int id, ResrcDBItem& item) {
    if (id < OWN || id >= OWN_END)
        return 0;
    OwnSetting const& s = ownSettings[id - OWN];
    item.set(s.name, s.env, s.switchName, s.help);
    return 1;
}

int Startup::addId(ResrcDBList& list, int id) {
    ResrcDBItem item;
    if (getOwn(id, item))
        return list.add(item);
    return VykResrc::add(list, id);
}

Startup::Startup() : program(nullptr) {}

int Startup::init() {
    program = nullptr;
    options.init();
    positional.init();
    return 1;
}

int Startup::set(char const* name) {
    init();
    program = findProgram(name);
    if (!program)
        return 0;
    for (int const* id = program->options; *id != END; id++)
        addId(options, *id);
    for (int const* id = program->positional; *id != END; id++)
        addId(positional, *id);
    return 1;
}

int Startup::create(int argc, char const* const* argv) {
    Strings args(argc, argv);
    return ResrcDB::create(args, options, positional);
}

int Startup::help() {
    if (!Prog::printHelp(options, positional, program ? program->help : ""))
        return 0;
    // The words of -pa differ from program to program and are too many for a help line.
    for (int i = 0; i < options.getNum(); i++) {
        ResrcDBItem const* item = options.get(i);
        if (item && StrLib::equal(item->name, "parameter")) {
            Vyk::outMessage(Vyk::PRINT,
                            "The -pa words of every program are listed in docs/parameters.md of the "
                            "libvyk source.\n");
            break;
        }
    }
    return 1;
}

int Startup::banner() {
    if (!program || !program->banner)
        return 0;
    return Prog::printProg(program->banner);
}

int Startup::begin(char const* name, int argc, char const* const* argv) {
    if (!set(name))
        return 0;
    create(argc, argv);
    if (help())
        Vyk::exit(0);
    banner();
    return 1;
}

Startup::Program const* Startup::getProgram() const { return program; }

ResrcDBList& Startup::getOptions() { return options; }

ResrcDBList& Startup::getPositional() { return positional; }

} // namespace VYK
