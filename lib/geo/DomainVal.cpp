#include "geo/DomainVal.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace VYK {

namespace {

constexpr float MISS = Const::MISS;

// The name each projection is written with. Every name here reads back as its own number
// through READ_NAMES, so a domain stored as text keeps its projection.
struct WrittenName {
    int proj;
    char const* name;
};

WrittenName const WRITTEN_NAMES[] = {
    {1, "pstereo"},        {2, "latlon"}, {3, "merc"},   {4, "lamb"},   {5, "ortho"},
    {6, "gnom"},           {7, "moll"},   {8, "lambaz"}, {9, "albers"}, {10, "sat"},
    {11, "radial"},        {20, "pixel"}, {21, "xy"},    {22, "xz"},    {23, "xp"},
    {24, "xlogp"},         {25, "hodo"},  {26, "cat"},   {40, "skewt"}, {41, "stuve"},
    {42, "ema"},           {43, "teph"},  {44, "rteph"}, {50, "zoom"},  {51, "size"},
    {Const::MISS, "miss"},
};

// Names accepted when reading, tested in this order: longer words before the prefixes they
// begin with ("stuve" before "st", "lambaz" before "lamb" before "la"). A prefix row matches a
// name that begins with the word, a whole row only the word itself; case is ignored.
struct ReadName {
    char const* word;
    bool whole;
    int proj;
};

ReadName const READ_NAMES[] = {
    {"ll", false, 2},     {"lat", false, 2},    {"re", false, 2},     {"polar", false, 1},
    {"ps", false, 1},     {"stuve", false, 41}, {"st", false, 1},     {"sat", false, 10},
    {"lambaz", false, 8}, {"lamb", false, 4},   {"lc", false, 4},     {"la", false, 8},
    {"az", false, 8},     {"alb", false, 9},    {"gn", false, 6},     {"or", false, 5},
    {"mo", false, 7},     {"me", false, 3},     {"rad", false, 11},   {"pix", false, 20},
    {"xy", false, 21},    {"xz", false, 22},    {"xlogy", false, 24}, {"xlogp", false, 24},
    {"cat", false, 26},   {"skewt", false, 40}, {"ema", false, 42},   {"teph", false, 43},
    {"rteph", false, 44}, {"therm", false, 40}, {"hodo", false, 25},  {"vert", false, 24},
    {"xp", true, 23},     {"zoom", false, 50},  {"size", false, 51},  {"miss", true, Const::MISS},
};

} // namespace

DomainVal::DomainVal() { init(); }

int DomainVal::init() {
    proj = Const::MISS;
    p1 = p2 = p3 = p4 = p5 = p6 = p7 = MISS;
    clat = clon = dx = dy = MISS;
    nx = ny = Const::MISS;
    e = false;
    return 1;
}

float DomainVal::getAspect() const {
    if (ny == 1)
        return MISS;
    return (float)(nx - 1) / (float)(ny - 1);
}

bool DomainVal::compare(DomainVal const& a, DomainVal const& b) {
    return compareProj(a, b) && a.clat == b.clat && a.clon == b.clon && a.dx == b.dx && a.dy == b.dy &&
           a.nx == b.nx && a.ny == b.ny;
}

bool DomainVal::compareProj(DomainVal const& a, DomainVal const& b) {
    return a.proj == b.proj && a.p1 == b.p1 && a.p2 == b.p2 && a.p3 == b.p3 && a.p4 == b.p4 && a.p5 == b.p5 &&
           a.p6 == b.p6 && a.p7 == b.p7 && a.e == b.e;
}

int DomainVal::getProj(char const* name) {
    if (name == nullptr)
        return -1;
    for (ReadName const& row : READ_NAMES) {
        bool match = row.whole ? strcasecmp(name, row.word) == 0
                               : strncasecmp(name, row.word, std::strlen(row.word)) == 0;
        if (match)
            return row.proj;
    }
    return -1;
}

char const* DomainVal::getProjName(int proj) {
    for (WrittenName const& row : WRITTEN_NAMES)
        if (row.proj == proj)
            return row.name;
    return "";
}

int DomainVal::toString(String& out) const {
    char text[200];
    int n = std::snprintf(text, sizeof text, "%s%s", getProjName(proj), e ? ":e" : "");
    float const params[] = {p1, p2, p3, p4, p5};
    int last = 4;
    while (last >= 0 && params[last] == MISS)
        last--;
    for (int i = 0; i < 5 && n < (int)sizeof text; i++) {
        // Reading stops at the first empty parameter, so a missing one that has set ones after
        // it is written as the number -9999 (which reads back as missing); an empty field there
        // would lose every later parameter, as in a Lambert grid with p1 unset.
        if (params[i] == MISS && i > last)
            n += std::snprintf(text + n, sizeof text - n, ":");
        else
            n += std::snprintf(text + n, sizeof text - n, ":%f", params[i]);
    }
    if (n < (int)sizeof text)
        std::snprintf(text + n, sizeof text - n, ",%f,%f,%d,%d,%f,%f", clat, clon, nx, ny, dx, dy);
    out.copy(text);
    return 1;
}

int DomainVal::print() const {
    String text;
    toString(text);
    return Vyk::printf("%s\n", text.get());
}

} // namespace VYK
