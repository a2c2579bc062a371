// fieldcalc: applies one command to grid files: prints what a grid holds, its values at
// places, or writes a grid computed by the grid calculator.
#include "../CommandItems.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "fields/GridPiece.h"
#include "fields/GridRead.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"
#include "fields/ModelSpec.h"
#include "fields/VarSpec.h"
#include "geo/CityTool.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"

#include <cstdio>
#include <string>

using VYK::FieldCalc;
using VYK::Grid;
using VYK::StrLib;
using VYK::Vyk;

namespace {

// Negative so that it stays apart from the exit statuses, which are 0 and up. main takes it as
// "try the next command" and does not return it to the shell.
constexpr int NOT_APPLIED = -1; // the items do not have the command's form
constexpr int NO_COMMAND = 2;
constexpr int UNREADABLE = 6;
constexpr int NOT_WRITTEN = 7;
constexpr int INVALID_FUNCTION = 11;
constexpr int FAILED_FUNCTION = 12;

// The command's items, one per command-line word.
struct Items : VYK::CommandItems {
    using CommandItems::CommandItems;
    // Judges by spelling only and does not look at the disk: an item that is not empty and does
    // not start with "=". A command word passes too, so the callers also test the words around it.
    bool isFile(int i) const { return *at(i) && at(i)[0] != '='; }
};

// One reader serves every input of the run, so the parameter main sets on it once holds for each
// later read. Being a local static, it is built at the first call, which main makes after Startup
// has begun.
VYK::GridRead& reader() {
    static VYK::GridRead r;
    return r;
}

bool readGrid(char const* item, Grid& grid) {
    VYK::Filename name;
    name.set(item);
    VYK::ModelSpec model;
    VYK::GridSpec spec;
    // A file that reads but leaves a grid without data counts as unreadable, so the commands can
    // use the grid without testing it again.
    if (reader().read(name, model, spec, grid) && grid.isData())
        return true;
    Vyk::outError("Unable to read: %s\n", item);
    return false;
}

int writeGrid(char const* item, Grid& grid) {
    VYK::String path;
    VYK::FileTool::addOutPath(Vyk::resrc.get("grid_path"), item, path);
    VYK::GridFile file;
    file.setParam(Vyk::resrc.get("parameter"));
    if (file.write(path.get(), grid))
        return 0;
    // Names the path as completed with grid_path rather than the word typed, so the message shows
    // where the write was tried.
    Vyk::outError("Unable to write: %s\n", path.get());
    return NOT_WRITTEN;
}

// The texts after the output name: a "vs=" variable specification or an info text, then a date.
void describe(Grid& grid, Items const& items, int infoAt) {
    char const* info = items.at(infoAt);
    if (StrLib::equal(info, "vs=", 3)) {
        // Decoding starts from the specification the grid already has and skips the three
        // characters of "vs=".
        VYK::VarSpec spec = grid.getVarSpec();
        spec.decode(info + 3);
        grid.setVarSpec(spec);
    } else if (*info) {
        grid.setInfo(info);
    }
    // Looked at even when the info item is empty. Reading infoAt and infoAt + 1 without a count
    // check relies on at() giving an empty text past the last item.
    if (*items.at(infoAt + 1))
        grid.setDatim(items.at(infoAt + 1));
}

// A listed value with its significant digits at any magnitude, then the text after it.
void printValue(float v, char const* after = "\n") {
    char text[40];
    Vyk::printf("%s%s", VYK::StrLib::number(text, sizeof text, v), after);
}

// One position item of loc and val; consumes the item after "id", "ll" and "grd".
struct Position {
    enum Kind { STATION, EARTH, GRID, PLANE } kind;
    std::string text;
};

// Two spellings are taken. With "id DEN" the bare word matches and ++i moves the caller's index
// onto the value; with "id=DEN" the value is cut from the same item, from character 3 on. The bare
// word has to be tested first, because the two-letter prefix test would match it as well and give
// an empty text.
Position position(Items const& items, int& i, bool gridForms) {
    char const* item = items.at(i);
    // An item too short to hold a value gives an empty text instead of a pointer beyond its end.
    auto tail = [&](int from) { return std::string(StrLib::length(item) > from ? item + from : ""); };
    if (items.is(i, "id"))
        return {Position::STATION, items.at(++i)};
    if (StrLib::equal(item, "id", 2))
        return {Position::STATION, tail(3)};
    if (items.is(i, "ll"))
        return {Position::EARTH, items.at(++i)};
    if (StrLib::equal(item, "ll", 2))
        return {Position::EARTH, tail(3)};
    if (gridForms && items.is(i, "grd"))
        return {Position::GRID, items.at(++i)};
    // The value starts at character 4 here, not 3: "grd=3.5,2" gives "3.5,2".
    if (gridForms && StrLib::equal(item, "gr", 2))
        return {Position::GRID, tail(4)};
    // Whatever matched no keyword ends here, its first three characters dropped unread.
    return {Position::PLANE, tail(3)};
}

// Both numbers are set to missing before the scan, so callers that ignore the result still hold
// defined values. "5" gives a = 5, b missing and false; "40,-105" gives both and true.
bool pair(std::string const& text, float& a, float& b) {
    float const miss = static_cast<float>(VYK::Const::MISS);
    a = b = miss;
    return std::sscanf(text.c_str(), "%f,%f", &a, &b) == 2;
}

VYK::EarthPoint earthPoint(Position const& p) {
    // Starts as missing, so a latitude and longitude text that does not scan leaves a missing
    // point rather than stray numbers.
    VYK::EarthPoint e(static_cast<float>(VYK::Const::MISS), static_cast<float>(VYK::Const::MISS));
    if (p.kind == Position::STATION)
        VYK::CityTool::locate("sao.cty", p.text.c_str(), e);
    else
        pair(p.text, e.lat, e.lon);
    return e;
}

// Serves both loc and val. With values false each position is turned into grid coordinates and
// printed as "x,y"; with values true the grid's value there is printed. Either way a position
// gives one line, so output lines follow the order of the items.
int positions(Items const& items, bool values) {
    if (!items.isFile(1))
        return NOT_APPLIED;
    if (values)
        Vyk::outDebug(2, "Reading: %s\n", items.at(1));
    Grid grid;
    if (!readGrid(items.at(1), grid))
        return UNREADABLE;
    // position() may advance i over a value given as its own word, so the loop's own step then
    // lands on the next position.
    for (int i = 2; i < items.num(); i++) {
        Position p = position(items, i, values);
        VYK::GridPoint g;
        float x, y;
        if (p.kind == Position::STATION || p.kind == Position::EARTH) {
            VYK::EarthPoint e = earthPoint(p);
            if (values) {
                printValue(grid.getValue(e));
                continue;
            }
            grid.tran(e, g);
        } else if (p.kind == Position::GRID) {
            // Only val gets here, since position() yields GRID only when gridForms is set.
            pair(p.text, x, y);
            printValue(grid.getValue(VYK::GridPoint(x, y)));
            continue;
        } else if (values) {
            bool ok = pair(p.text, x, y);
            // The coordinates are cut to whole indices: "12.7,3" reads the value at 12, 3. A text
            // without two numbers prints the missing value, which keeps the output in step with
            // the items.
            printValue(ok ? grid.getValue(static_cast<int>(x), static_cast<int>(y))
                          : static_cast<float>(VYK::Const::MISS));
            continue;
        } else {
            pair(p.text, x, y);
            grid.tran(VYK::Point(x, y), g);
        }
        Vyk::printf("%f,%f\n", g.x, g.y);
    }
    return 0;
}

// The one-grid reports: the command word, whether exactly two items are needed, and the report.
struct Report {
    char const* word;
    // Lets a word be both a report and a function. "max a" prints the maximum of a, while "max a b
    // = c" has five items, fits no report and goes on to doFunction as the function "max".
    bool exactlyTwo;
    void (*print)(Grid& g);
};

float maxOf(Grid& g) {
    float lo, hi;
    g.getRange(lo, hi);
    return hi;
}
float minOf(Grid& g) {
    float lo, hi;
    g.getRange(lo, hi);
    return lo;
}

// The lambdas capture nothing, so they convert to the plain function pointers this constant table
// holds. An entry that needs outside state cannot be written this way.
constexpr Report REPORTS[] = {
    {"info", false, [](Grid& g) { g.print(); }},
    {"domain", false, [](Grid& g) { g.getDomain().print(); }},
    {"stats", false, [](Grid& g) { g.printStats(); }},
    {"max", true, [](Grid& g) { printValue(maxOf(g)); }},
    {"min", true, [](Grid& g) { printValue(minOf(g)); }},
    {"maxmin", false,
     [](Grid& g) {
         // The comma replaces the line end, so both values share one line, the maximum first.
         printValue(maxOf(g), ",");
         printValue(minOf(g));
     }},
    {"avg", true, [](Grid& g) { printValue(g.getAverage()); }},
    {"valid", true, [](Grid& g) { Vyk::printf("%d\n", g.getValid()); }},
};

int report(Items const& items) {
    for (auto const& r : REPORTS) {
        // A mismatch moves on to the next entry instead of reporting an error, so that later
        // commands still get a chance at the same items.
        if (!items.is(0, r.word) || !items.isFile(1) || (r.exactlyTwo && items.num() != 2))
            continue;
        Grid grid;
        if (!readGrid(items.at(1), grid))
            return UNREADABLE;
        r.print(grid);
        return 0;
    }
    return NOT_APPLIED;
}

int doLoc(Items const& items) { return items.is(0, "loc") ? positions(items, false) : NOT_APPLIED; }
int doVal(Items const& items) { return items.is(0, "val") ? positions(items, true) : NOT_APPLIED; }

int doGet(Items const& items) {
    if (!items.is(0, "get") || !items.isFile(1) || !items.is(2, "=") || !*items.at(3))
        return NOT_APPLIED;
    Grid grid;
    if (!readGrid(items.at(1), grid))
        return UNREADABLE;
    return writeGrid(items.at(3), grid);
}

// Form: "piece 2x2 a b c d = out". The tiles run from item 2 up to the "=", filling the mosaic
// along each row before the next row begins.
int doPiece(Items const& items) {
    int across = 0, down = 0;
    int eq = items.find("=", 3);
    if (!items.is(0, "piece") || !items.isFile(2) || eq < 0 || !*items.at(eq + 1))
        return NOT_APPLIED;
    if (std::sscanf(items.at(1), "%dx%d", &across, &down) != 2 || across < 1 || down < 1)
        return NOT_APPLIED;
    Grid first, mosaic;
    if (!readGrid(items.at(2), first))
        return UNREADABLE;
    VYK::GridPiece piece;
    // The first tile is read ahead of the others because the mosaic is set up from it; set() has
    // to come before any add().
    piece.set(mosaic, across, down, first);
    piece.add(mosaic, 0, 0, first);
    for (int k = 1; 2 + k < eq; k++) {
        Grid tile;
        if (!readGrid(items.at(2 + k), tile))
            return UNREADABLE;
        // Tile k goes to column k % across and row k / across. With 2x2, k = 1 is column 1, row 0;
        // k = 2 is column 0, row 1; k = 3 is column 1, row 1.
        piece.add(mosaic, k % across, k / across, tile);
    }
    return writeGrid(items.at(eq + 1), mosaic);
}

int doRemap(Items const& items) {
    if (!items.is(0, "remap"))
        return NOT_APPLIED;
    if (!items.isFile(1) || !items.is(3, "=") || !*items.at(4)) {
        Vyk::outError("Improper parameters\n");
        Vyk::outError("remap {grid} {domain} = {file|-}\n");
        return 0;
    }
    Grid in, out;
    if (!readGrid(items.at(1), in))
        return UNREADABLE;
    VYK::Domain domain;
    VYK::DomainTool::decode(domain, items.at(2));
    if (!FieldCalc::remap(out, domain, in)) {
        Vyk::outError("Unable to compute: remap\n");
        return FAILED_FUNCTION;
    }
    describe(out, items, 5);
    return writeGrid(items.at(4), out);
}

int doInterp(Items const& items) {
    if (!items.is(0, "interp") || !items.isFile(1) || !items.isFile(3) || !items.is(4, "=") || !*items.at(5))
        return NOT_APPLIED;
    Grid a, b, out;
    if (!readGrid(items.at(1), a) || !readGrid(items.at(3), b))
        return UNREADABLE;
    // The fraction stays 0 when item 2 does not scan as a number.
    float fraction = 0;
    std::sscanf(items.at(2), "%f", &fraction);
    if (!FieldCalc::interp(out, a, fraction, b)) {
        Vyk::outError("Unable to compute: interp\n");
        return FAILED_FUNCTION;
    }
    describe(out, items, 6);
    return writeGrid(items.at(5), out);
}

struct Infix {
    char const* word;
    // Returns zero when the result could not be computed. The operand order is that of the command
    // line: "a sub b" calls diff(out, a, b).
    int (*op)(Grid& out, Grid& a, Grid& b);
};
constexpr Infix INFIX[] = {{"add", FieldCalc::add},
                           {"sub", FieldCalc::diff},
                           {"mul", FieldCalc::mult},
                           {"div", FieldCalc::div},
                           {"mod", FieldCalc::mod}};

// Takes the infix form, "a add b = out", with the word in second place. The prefix form "add a b =
// out" passes the first test as well, but its item 1 is "a", which matches no word, so it falls
// through to doFunction.
int doArithmetic(Items const& items) {
    if (!items.isFile(0) || !items.isFile(2) || !items.is(3, "=") || !*items.at(4))
        return NOT_APPLIED;
    for (auto const& f : INFIX) {
        if (!items.is(1, f.word))
            continue;
        Grid a, b, out;
        if (!readGrid(items.at(0), a) || !readGrid(items.at(2), b))
            return UNREADABLE;
        if (!f.op(out, a, b)) {
            Vyk::outError("Unable to compute: %s\n", f.word);
            return FAILED_FUNCTION;
        }
        describe(out, items, 5);
        return writeGrid(items.at(4), out);
    }
    return NOT_APPLIED;
}

// Accepts whatever is left, taking item 0 as a function name, and does not return NOT_APPLIED. It
// therefore has to stay last in COMMANDS: a command placed after it would not be tried.
int doFunction(Items const& items) {
    char const* function = items.at(0);
    int eq = items.find("=", 1);
    int end = eq < 0 ? items.num() : eq;
    // Room for the items between the function name and the "=", and for at least one when no grid
    // is named. "f a b = out" has its "=" at 3, so two grids.
    VYK::Grids grids(end > 1 ? end - 1 : 1);
    for (int i = 1; i < end; i++) {
        Grid g;
        if (!readGrid(items.at(i), g))
            return UNREADABLE;
        grids.add(g);
    }
    Grid out;
    // The name is checked only here, after the inputs are read: with both a bad name and an
    // unreadable file, the status is UNREADABLE.
    int result = FieldCalc::process(function, out, grids);
    if (result == FieldCalc::UNKNOWN) {
        Vyk::outError("Invalid function: %s\n", function);
        return INVALID_FUNCTION;
    }
    // A grid the function could not compute is not written: a stale or empty file would pass
    // for a result.
    if (result == 0 || !out.isData()) {
        Vyk::outError("Unable to compute: %s\n", function);
        return FAILED_FUNCTION;
    }
    // A result that goes nowhere is work thrown away: the user left out "= FILE".
    if (eq < 0 || !*items.at(eq + 1)) {
        Vyk::outError("No output file: %s computed but not written (end the command with = FILE)\n",
                      function);
        return NOT_WRITTEN;
    }
    // The output name is at eq + 1, so the info text and the date follow from eq + 2.
    describe(out, items, eq + 2);
    return writeGrid(items.at(eq + 1), out);
}

// The commands in the order they are tried; the first whose form fits is run.
int (*const COMMANDS[])(Items const&) = {report,  doLoc,    doVal,        doGet,     doPiece,
                                         doRemap, doInterp, doArithmetic, doFunction};

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("fieldcalc", argc, argv);
    // Must come before the command loop, since the commands read their grids through this shared
    // reader.
    reader().setParam(Vyk::resrc.get("parameter"));
    Items items(Vyk::resrc.get("command"));
    if (items.num() == 0) {
        Vyk::outError("No command given: fieldcalc COMMAND FILE... (info, domain, loc, val, stats, max, min, "
                      "maxmin, avg, valid, get, piece, remap, interp, add, sub, mul, div, mod or a function; "
                      "fieldcalc -help, README)\n");
        return NO_COMMAND;
    }
    for (auto command : COMMANDS) {
        int status = command(items);
        // Any other status ends the search, failures included, so a command that fitted but failed
        // is not retried as a later one.
        if (status != NOT_APPLIED)
            return status;
    }
    return 0;
}
