/*
 * Reads wind-profiler observations from a BUFR file, one subset with each call of read(). open()
 * reads the leading sections and the number of subsets, after which read() is called until it
 * returns 0. Within a subset each decoded element is looked up in a small table of descriptors,
 * and its action fills either the station data or the level being built. The vertical wind comes
 * last in a level and stores it, so the order of the elements in the message matters.
 */
#include "upperair/ProfFile.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "upperair/BufrData.h"
#include "upperair/ProfData.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

// Components of 200 m/s or more are the coders' own fill values, not winds.
constexpr float MAX_WIND = 200;
constexpr float DEG_TO_RAD = 0.017453292519943295f;

enum Action {
    BLOCK,
    STATION,
    LATITUDE,
    LONGITUDE,
    ELEVATION,
    INCREMENT,
    HEIGHT,
    HEIGHT_ABOVE,
    U,
    V,
    W,
    DIRECTION,
    SPEED
};

// The class x and element y of a BUFR descriptor: 11 and 6 stand for 0-11-006.
struct Row {
    int x, y;
    Action action;
};
Row const rows[] = {
    {1, 1, BLOCK},     {1, 2, STATION},    {5, 2, LATITUDE},     {6, 2, LONGITUDE}, {7, 1, ELEVATION},
    {7, 5, INCREMENT}, {7, 7, HEIGHT},     {7, 6, HEIGHT_ABOVE}, {11, 3, U},        {11, 4, V},
    {11, 6, W},        {11, 1, DIRECTION}, {11, 2, SPEED},
};

// Null for an element the table does not list; read() passes over it.
Row const* findRow(int x, int y) {
    for (Row const& r : rows)
        if (r.x == x && r.y == y)
            return &r;
    return nullptr;
}

// Only the upper side is tested, since components may be negative.
bool isWind(float v) { return v < MAX_WIND; }

} // namespace

ProfFile::ProfFile() : kind(BUFR), opened(false), numSubsets(0), increment(0), subsetsRead(0), dropped(0) {}

// The result of open() is lost in a constructor, so ask isOpen() afterwards.
ProfFile::ProfFile(char const* name) : ProfFile() { open(name); }

ProfFile::ProfFile(Filename& files) : ProfFile() { open(files); }

ProfFile::~ProfFile() { opened = false; }

// Gives -1 when the file cannot be opened. A file without the letters "CDF" at its start counts as
// BUFR, even an empty one.
int ProfFile::checkType(char const* name) {
    File f;
    if (!name || !f.openPlain(name, "r"))
        return -1;
    char token[10] = "";
    if (f.scanf("%9s", token) == 1 && StrLib::equal(token, "CDF", 3))
        return NETCDF;
    return BUFR;
}

int ProfFile::open(char const* name) {
    close();
    if (kind != BUFR)
        return 1;
    // The sections follow one another in the message, so they are read in this order and the first
    // failure ends it. opened is then still false from close().
    if (!bufr.open(name) || !bufr.readHeader() || !bufr.readPDB() || !bufr.readDS())
        return 0;
    numSubsets = bufr.getNumSubsets();
    subsetsRead = 0;
    opened = true;
    return 1;
}

int ProfFile::open(Filename& files) {
    if (!open(files.getName()))
        return 0;
    // The date is taken only from a file that did open; otherwise the earlier one stays.
    files.getDate(date);
    return 1;
}

bool ProfFile::isOpen() const { return opened; }

int ProfFile::close() {
    if (kind == BUFR)
        bufr.close();
    opened = false;
    numSubsets = subsetsRead = dropped = 0;
    return 1;
}

int ProfFile::setDate(Date& d) {
    date = d;
    return 1;
}

// Clears out before anything else, so a call that returns 0 leaves an empty observation and not
// the previous one.
int ProfFile::read(ProfData& out) {
    out.init();
    if (kind != BUFR)
        return 1;
    if (!opened || subsetsRead >= numSubsets || bufr.hasFailed())
        return 0;
    float const M = Const::MISS;
    float h = 0;
    increment = 0;
    dropped = 0;
    int count = 0;
    // The level being read: its height and winds until 0-11-006 completes it.
    ProfData::Level level{M, M, M, M, M, M, Const::MISS};
    float dir = M, speed = M;
    bool heightSeen = false;
    BufrData item;
    // Every decoded item is listed as it comes, then the end of its subset: the trace a
    // forecaster checks a profiler message by.
    while (bufr.readData(item)) {
        item.print();
        if (item.kind != BufrCode::ELEMENT)
            continue;
        Row const* row = findRow(item.x, item.y);
        if (!row)
            continue;
        float v = item.value;
        switch (row->action) {
        case BLOCK:
            if (item.ivalue != Const::MISS) {
                char text[ProfData::ID_SIZE];
                // Padded to two digits: block 7 becomes "07".
                std::snprintf(text, sizeof text, "%2.2d", item.ivalue);
                StrLib::copy(out.id, sizeof out.id, text);
            }
            break;
        case STATION:
            if (item.ivalue != Const::MISS) {
                char text[ProfData::ID_SIZE];
                std::snprintf(text, sizeof text, "%2.2d", item.ivalue);
                // Cuts the text after the block, so that a repeated station number replaces the
                // earlier one. Block 72 and station 9 give "7209".
                out.id[2] = 0;
                StrLib::append(out.id, sizeof out.id, text);
            }
            break;
        case LATITUDE:
            out.location.lat = v;
            break;
        case LONGITUDE:
            out.location.lon = v;
            break;
        case ELEVATION:
            out.elevation = v;
            break;
        case INCREMENT:
            // From a height of 500 an increment of 250 puts this level at 750, and the end of the
            // level moves h on to 1000. A missing increment changes neither.
            if (v != M) {
                increment = v;
                h += v;
            }
            heightSeen = true;
            break;
        case HEIGHT:
            h = v;
            heightSeen = true;
            break;
        case HEIGHT_ABOVE:
            // Turns a height above the station into one above sea level: 500 over a station at 300
            // gives 800. The elevation must have come earlier in the message; without it the
            // height is taken as it is.
            h = v == M || out.elevation == M ? v : out.elevation + v;
            heightSeen = true;
            break;
        case U:
            level.height = h;
            if (isWind(v))
                level.u = v;
            break;
        case V:
            if (isWind(v))
                level.v = v;
            break;
        case DIRECTION:
            // A direction or speed ahead of the first height belongs to no level and is ignored.
            if (heightSeen)
                dir = v;
            break;
        case SPEED:
            if (heightSeen) {
                speed = v;
                level.height = h;
            }
            break;
        case W:
            if (!isWind(v))
                break;
            level.w = v;
            // Direction and speed serve only when neither component was given. The direction is
            // where the wind comes from, hence the minus signs: 270 degrees at 10 m/s gives u = 10
            // and v = 0.
            if (level.u == M && level.v == M && dir != M && speed != M && isWind(speed)) {
                level.u = -speed * std::sin(dir * DEG_TO_RAD);
                level.v = -speed * std::cos(dir * DEG_TO_RAD);
            }
            // Still missing when neither a u component nor a speed has set the height of this
            // level.
            if (level.height == M)
                level.height = h;
            // Levels beyond the array are counted but not stored: 105 levels give 100 kept and 5
            // dropped.
            if (count < ProfData::MAX_LEVELS)
                out.levels[count] = level;
            else
                dropped++;
            count++;
            h += increment;
            // A fresh level, so that an element missing from the next one does not take over the
            // value of this one.
            level = {M, M, M, M, M, M, Const::MISS};
            dir = speed = M;
            break;
        }
    }
    // Moves on to the next subset, where the following read() begins.
    bufr.nextDataset();
    subsetsRead++;
    Vyk::printf("bufr next dataset\n");
    if (dropped > 0)
        Vyk::outWarning("ProfFile: %s: %d levels beyond %d not kept\n", out.id, dropped,
                        ProfData::MAX_LEVELS);
    out.numLevels = count < ProfData::MAX_LEVELS ? count : ProfData::MAX_LEVELS;
    return 1;
}

int ProfFile::getNumSubsets() const { return numSubsets; }

// Refers to the last subset read; close() sets it back to 0.
int ProfFile::getDropped() const { return dropped; }

} // namespace VYK
