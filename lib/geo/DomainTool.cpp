/*
 * Reads a short text for a map or diagram domain into a DomainVal. The text is split at commas and
 * tried against TEMPLATES in order: setParams hands each item to setParam under its key, and the
 * first row that accepts its items runs its defaults for the fields left out. When no row fits,
 * the first item is read as a projection with parameters or as a region name, whose stored text
 * goes through decode again. The attempts share one record, so a row that fails midway leaves the
 * items it had already accepted.
 */
#include "geo/DomainTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "geo/CityTool.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/Region.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISS = Const::MISS;

// Projection numbers whose short texts get their own defaults.
constexpr int PROJ_PS = 1;
constexpr int PROJ_SKEWT = 40;
constexpr int PROJ_ZOOM = 50;
constexpr int PROJ_SIZE = 51;

// The usual map: 25 by 17 points 120 km apart; the skew-T diagram's own box.
constexpr int MAP_NX = 25;
constexpr int MAP_NY = 17;
constexpr float MAP_SPACING = 1.2f;
constexpr int SKEWT_NX = 12;
constexpr int SKEWT_NY = 11;
constexpr float SKEWT_DX = 4.5f;
constexpr float SKEWT_DY = 0.1175f;

char const* const DEFAULT_CITY_FILE = "sao.cty";
char const* const DEFAULT_REGION_FILE = "vyk.reg";
constexpr int MAX_CITY_FILE_NAME = 19;

// A whole text that is a number; the partial readings of strtod (hex, "1.2abc") are not.
bool floatOf(char const* text, float& v) {
    if (!Tools::isFloat(text) || std::strpbrk(text, "xX"))
        return false;
    char* end = nullptr;
    double d = std::strtod(text, &end);
    if (!end || *end)
        return false;
    v = static_cast<float>(d);
    return true;
}

bool intOf(char const* text, int& v) {
    if (!Tools::isInt(text))
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number. With a 64-bit long, 3000000000 passes strtol and is stopped by the int limits.
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (!end || *end || errno == ERANGE || n < INT_MIN || n > INT_MAX)
        return false;
    v = static_cast<int>(n);
    return true;
}

// A grid size carried in a centre field ("size,800,600"), kept within int.
int countOf(float v) {
    // The negated range also catches NaN, which fails both comparisons and has no defined cast to
    // int. 800.9 becomes 800.
    if (!(v > -1e9f && v < 1e9f))
        return Const::MISS;
    return static_cast<int>(v);
}

void mapGrid(DomainVal& d) {
    d.nx = MAP_NX;
    d.ny = MAP_NY;
}

void mapSpacing(DomainVal& d) { d.dx = d.dy = MAP_SPACING; }

void squareCells(DomainVal& d) { d.dy = d.dx; }

void polarMap(DomainVal& d) { d.proj = PROJ_PS; }

// The templates in the order they are tried, each with the defaults it applies on success.
struct Template {
    char const* keys;
    void (*defaults)(DomainVal&);
};

// The item count narrows the rows and the form of the items picks among them; the first fit wins,
// so order matters between rows of equal length. For "40,-100,25,17" the rows starting with proj
// fail on 40, which begins no projection name, and "clat,clon,nx,ny" takes it as a polar map with
// spacing 1.2.
Template const TEMPLATES[] = {
    {"proj,clat,clon,nx,ny,dx,dy", [](DomainVal&) {}},
    {"proj,id,nx,ny,dx,dy", [](DomainVal&) {}},
    {"proj,clat,clon,dx,dy", [](DomainVal& d) { mapGrid(d); }},
    {"proj,clat,clon,nx,ny,dx", [](DomainVal& d) { squareCells(d); }},
    {"clat,clon,nx,ny,dx,dy", [](DomainVal& d) { polarMap(d); }},
    {"clat,clon,nx,ny,dx",
     [](DomainVal& d) {
         polarMap(d);
         squareCells(d);
     }},
    {"proj,id,dx,dy", [](DomainVal& d) { mapGrid(d); }},
    {"proj,clat,clon,dx",
     [](DomainVal& d) {
         if (d.proj == PROJ_SKEWT) {
             // dy follows dx in the ratio of the default box, which keeps the diagram's shape: dx
             // 9 gives 9 * 0.1175 / 4.5 = 0.235.
             d.dy = d.dx * SKEWT_DY / SKEWT_DX;
             d.nx = SKEWT_NX;
             d.ny = SKEWT_NY;
         } else {
             mapGrid(d);
             squareCells(d);
         }
     }},
    {"clat,clon,nx,ny",
     [](DomainVal& d) {
         polarMap(d);
         mapSpacing(d);
     }},
    {"clat,clon,dx",
     [](DomainVal& d) {
         polarMap(d);
         mapGrid(d);
         squareCells(d);
     }},
    {"proj,clat,clon",
     [](DomainVal& d) {
         if (d.proj == PROJ_SIZE) {
             // Here the centre fields carry the size: "size,800,600" gives nx 800 and ny 600, and
             // the centre is then cleared so that it does not pass for a position.
             d.nx = countOf(d.clat);
             d.ny = countOf(d.clon);
             d.clat = d.clon = MISS;
         } else if (d.proj == PROJ_SKEWT) {
             d.dx = SKEWT_DX;
             d.dy = SKEWT_DY;
             d.nx = SKEWT_NX;
             d.ny = SKEWT_NY;
         } else if (d.proj == PROJ_ZOOM) {
             d.dx = d.dy = 1;
             mapGrid(d);
         } else {
             mapSpacing(d);
             mapGrid(d);
         }
     }},
    {"clat,clon",
     [](DomainVal& d) {
         polarMap(d);
         mapGrid(d);
         mapSpacing(d);
     }},
    {"id,dx",
     [](DomainVal& d) {
         polarMap(d);
         mapGrid(d);
         squareCells(d);
     }},
    {"id",
     [](DomainVal& d) {
         polarMap(d);
         mapGrid(d);
         mapSpacing(d);
     }},
};

// "name[:e][:p1[:p2...]]"; a single part after the name is the central longitude.
int setProj(DomainVal& d, char const* value) {
    Strings parts(value, ':');
    int p = DomainVal::getProj(parts.getString(0));
    if (p == -1)
        return 0;
    d.proj = p;
    int n = parts.getNum();
    if (n == 2) {
        float v;
        d.p2 = floatOf(parts.getString(1), v) ? v : MISS;
        return 1;
    }
    bool ellipsoid = n > 2 && parts.equal(1, "e");
    if (ellipsoid)
        d.e = true;
    // "lamb:e:30:-100" skips the e and gives p1 30 and p2 -100. An unreadable part becomes MISS,
    // parts after the fifth are ignored, and parameters without a part keep their value.
    float* params[] = {&d.p1, &d.p2, &d.p3, &d.p4, &d.p5};
    int k = 0;
    for (int i = ellipsoid ? 2 : 1; i < n && k < 5; i++, k++) {
        float v;
        *params[k] = floatOf(parts.getString(i), v) ? v : MISS;
    }
    return 1;
}

// The centre from the station database: "id:file:ID", "id:ID" or a four-capital identifier.
int setStation(DomainVal& d, char const* value) {
    EarthPoint loc;
    int found;
    if (StrLib::equal(value, "id:", 3)) {
        char const* rest = value + 3;
        char const* colon = std::strchr(rest, ':');
        if (colon) {
            char file[MAX_CITY_FILE_NAME + 1];
            StrLib::copy(file, sizeof file, rest, static_cast<int>(colon - rest));
            found = CityTool::locate(file, colon + 1, loc);
        } else {
            found = CityTool::locate(DEFAULT_CITY_FILE, rest, loc);
        }
    } else {
        // Refused without a warning, because decode may still find the text as a region name.
        if (!StrLib::check(value, "uuuu"))
            return 0;
        found = CityTool::locate(DEFAULT_CITY_FILE, value, loc);
        if (!found)
            Vyk::outWarning("DomainTool::setParam: Unable to find: %s\n", value);
    }
    d.clat = loc.lat;
    d.clon = loc.lon;
    return found;
}

struct NumberKey {
    char const* key;
    float DomainVal::*field;
};

NumberKey const FLOAT_KEYS[] = {
    {"plon", &DomainVal::p2}, {"clat", &DomainVal::clat}, {"clon", &DomainVal::clon},
    {"dx", &DomainVal::dx},   {"dy", &DomainVal::dy},
};

struct CountKey {
    char const* key;
    int DomainVal::*field;
};

CountKey const INT_KEYS[] = {{"nx", &DomainVal::nx}, {"ny", &DomainVal::ny}};

} // namespace

int DomainTool::proj(char const* name) { return Domain::getProj(name); }

// Returns 1 when the value was taken. A key that matches nothing here also gives 1 and its value
// is ignored, so template keys must be spelt exactly as in the tables.
int DomainTool::setParam(DomainVal& d, char const* value, char const* key) {
    if (!key)
        return 0;
    if (StrLib::equal(key, "proj"))
        return value ? setProj(d, value) : 0;
    if (StrLib::equal(key, "id"))
        return value ? setStation(d, value) : 0;
    for (NumberKey const& k : FLOAT_KEYS) {
        if (StrLib::equal(key, k.key)) {
            float v;
            if (!floatOf(value, v))
                return 0;
            d.*k.field = v;
            return 1;
        }
    }
    for (CountKey const& k : INT_KEYS) {
        if (StrLib::equal(key, k.key)) {
            int v;
            if (!intOf(value, v))
                return 0;
            d.*k.field = v;
            return 1;
        }
    }
    return 1;
}

int DomainTool::setParams(DomainVal& d, Strings const& items, char const* templ) {
    // A leading "miss" or "none" is accepted whatever the template, so decode stops at its first
    // row, whose empty defaults leave d as it was.
    if (items.iequal(0, "miss") || items.iequal(0, "none"))
        return 1;
    Strings keys(templ, ',');
    if (items.getNum() != keys.getNum())
        return 0;
    for (int i = 0; i < keys.getNum(); i++)
        if (!setParam(d, items.getString(i), keys.getString(i)))
            return 0;
    return 1;
}

int DomainTool::decode(DomainVal& d, char const* text) { return decode(d, text, 0); }

// depth is 0 for the caller's text and one more for each region text, so levels 0 to 8 are decoded
// and level 9 fails. The failure passes back up, each level adding its own warning.
int DomainTool::decode(DomainVal& d, char const* text, int depth) {
    if (StrLib::iequal(text, "miss"))
        return 1;
    if (StrLib::valid(text) && depth <= MAX_DEPTH) {
        Strings items(text, ',');
        for (Template const& t : TEMPLATES) {
            if (setParams(d, items, t.keys)) {
                t.defaults(d);
                return 1;
            }
        }
        char const* first = items.getString(0);
        String region;
        // Once "fi:" is ruled out the colons decide: exactly one means file:region, none means a
        // region of the default file, and with two or more a projection is tried before the
        // default file.
        int colons = StrLib::occurs(first, ':');
        if (first && StrLib::equal(first, "fi:", 3)) {
            if (Region::get(first + 3, nullptr, region) && decode(d, region.get(), depth + 1))
                return 1;
        } else if (colons > 1 && setProj(d, first)) {
            // "lamb:40:-100" has no separate centre, so p1 and p2 serve as both parameters and
            // centre: clat 40, clon -100.
            d.clat = d.p1;
            d.clon = d.p2;
            mapGrid(d);
            mapSpacing(d);
            return 1;
        } else if (first && colons != 1) {
            if (Region::get(DEFAULT_REGION_FILE, first, region) && decode(d, region.get(), depth + 1))
                return 1;
        } else if (first) {
            char const* colon = std::strchr(first, ':');
            String file;
            file.copy(first, static_cast<int>(colon - first));
            if (Region::get(file.get(), colon + 1, region) && decode(d, region.get(), depth + 1))
                return 1;
        }
    }
    Vyk::outWarning("DomainTool::decode: Invalid plot domain: %s\n", text ? text : "");
    return 0;
}

int DomainTool::decode(Domain& d, char const* text) {
    // Decoding into a fresh record first lets d keep its old domain when the text is refused.
    DomainVal val;
    if (!decode(val, text))
        return 0;
    d.set(val);
    return 1;
}

int DomainTool::set(Domain& d, char const* text) {
    // The argument is used only when there is no setting; a setting that fails to decode does not
    // fall back to it.
    char const* setting = Vyk::resrc.get("plot_domain");
    if (setting)
        return decode(d, setting);
    return text ? decode(d, text) : 0;
}

int DomainTool::set(Domain& d) {
    char const* setting = Vyk::resrc.get("plot_domain");
    return setting ? decode(d, setting) : 0;
}

} // namespace VYK
