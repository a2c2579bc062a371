#include "geo/CityTool.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/EarthPoint.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

// WMO block ranges (inclusive) and the identifier prefix of the country or region that holds
// them. Identifiers of stations that only have a WMO number are the prefix and the last digits.
struct Block {
    int first;
    int last;
    char const* prefix;
};

Block const BLOCKS[] = {
    {1000, 1499, "EN"},   {2000, 2699, "ES"},   {2700, 2999, "EF"},   {3000, 3949, "EG"},
    {3950, 3999, "EI"},   {4000, 4099, "BI"},   {4100, 4399, "BG"},   {6000, 6199, "EK"},
    {6200, 6399, "EH"},   {6400, 6499, "EB"},   {6500, 6599, "EL"},   {6600, 6799, "LS"},
    {7000, 7999, "LF"},   {8000, 8499, "LE"},   {8500, 8579, "LP"},   {10000, 10999, "ED"},
    {11000, 11399, "LO"}, {11400, 11799, "LK"}, {11800, 11999, "LZ"}, {12100, 12699, "EP"},
    {12700, 12999, "LH"}, {13000, 13599, "LY"}, {13600, 13699, "LA"}, {14000, 14299, "LJ"},
    {15000, 15499, "LR"}, {15500, 15999, "LB"}, {16000, 16599, "LI"}, {16600, 16999, "LG"},
    {17000, 17499, "LT"}, {17500, 17699, "LC"}, {20000, 29999, "U"},  {30000, 39999, "X"},
    {40000, 40099, "OS"}, {40100, 40149, "OL"}, {40150, 40199, "LL"}, {40250, 40349, "OJ"},
    {40350, 40499, "OE"}, {40500, 40599, "OK"}, {40600, 40699, "OR"}, {40700, 40899, "OI"},
    {40900, 40999, "OA"}, {41000, 41149, "OE"}, {41150, 41159, "OB"}, {41160, 41179, "OE"},
    {41180, 41239, "OT"}, {41240, 41319, "OM"}, {41320, 41409, "OY"}, {41410, 41499, "OD"},
    {41500, 41799, "OP"}, {41800, 41999, "VG"}, {42000, 42999, "VI"}, {43000, 43999, "VO"},
    {44000, 44399, "ZM"}, {44400, 44499, "VN"}, {45000, 45099, "VH"}, {46000, 46999, "RC"},
    {47000, 47079, "ZK"}, {47080, 47199, "RK"}, {47400, 47999, "RJ"}, {48000, 48199, "VB"},
    {48300, 48599, "VT"}, {48600, 48689, "WM"}, {48690, 48699, "WS"}, {48800, 48929, "VV"},
    {48930, 48959, "VL"}, {48960, 48999, "VD"}, {50000, 59999, "Z"},  {60000, 60049, "GC"},
    {60050, 60319, "GM"}, {60320, 60339, "GE"}, {60350, 60699, "DA"}, {60700, 60799, "DT"},
    {61000, 61099, "DR"}, {61100, 61299, "GA"}, {61400, 61499, "GQ"}, {61600, 61699, "GO"},
    {61700, 61749, "GB"}, {61750, 61799, "GG"}, {61800, 61849, "GU"}, {61850, 61899, "GF"},
    {62000, 62299, "HL"}, {62300, 62499, "HE"}, {62600, 62999, "HS"}, {63000, 63099, "HA"},
    {63100, 63149, "HF"}, {63150, 63299, "HC"}, {63300, 63499, "HA"}, {63600, 63979, "HK"},
    {63980, 63999, "FS"}, {64000, 64360, "FZ"}, {64380, 64389, "HR"}, {64390, 64399, "HB"},
    {64400, 64499, "FC"}, {64500, 64599, "FO"}, {64600, 64699, "FE"}, {64700, 64799, "FT"},
    {64800, 64849, "FG"}, {64850, 64999, "FK"}, {65000, 65299, "DN"}, {65300, 65349, "DB"},
    {65350, 65399, "DX"}, {65400, 65499, "DG"}, {65500, 65524, "DF"}, {65525, 65599, "DI"},
    {65600, 65699, "GL"}, {66000, 66999, "FN"}, {67000, 67199, "FM"}, {67200, 67399, "FQ"},
    {67400, 67753, "FL"}, {67755, 67789, "FV"}, {67790, 67799, "FW"}, {67800, 67999, "FV"},
    {68000, 68999, "FA"}, {69000, 69999, "KQ"}, {70000, 70999, "PA"}, {71000, 71999, "CY"},
    {72000, 72999, "K2"}, {74000, 74999, "K4"}, {76000, 76999, "MM"}, {78000, 78199, "MY"},
    {78200, 78379, "MU"}, {78380, 78384, "MW"}, {78385, 78399, "MK"}, {78400, 78449, "MT"},
    {78450, 78499, "MD"}, {78500, 78519, "MH"}, {78520, 78534, "TJ"}, {78535, 78550, "TI"},
    {78580, 78599, "MZ"}, {78600, 78649, "MG"}, {78650, 78699, "MS"}, {78700, 78729, "MH"},
    {78730, 78759, "MN"}, {78760, 78789, "MR"}, {78790, 78819, "MP"}, {78840, 78864, "TK"},
    {78865, 78889, "TN"}, {78890, 78899, "TF"}, {78900, 78919, "TD"}, {78920, 78939, "TF"},
    {78940, 78959, "TL"}, {78960, 78979, "TT"}, {78980, 78999, "TN"}, {80000, 80399, "SK"},
    {80400, 80999, "SV"}, {81000, 81199, "SY"}, {81200, 81399, "SM"}, {81400, 81599, "SO"},
    {82000, 82999, "SB"}, {83000, 83999, "SZ"}, {84000, 84299, "SE"}, {84300, 84999, "SP"},
    {85000, 85399, "SL"}, {85400, 85999, "SC"}, {86000, 86299, "SG"}, {86300, 86599, "SU"},
    {87000, 87999, "SA"}, {88000, 88999, "SF"}, {91000, 91199, "PH"}, {91250, 91259, "PK"},
    {91260, 91299, "PH"}, {91300, 91359, "PT"}, {91360, 91379, "PK"}, {91380, 91399, "PL"},
    {91400, 91449, "PT"}, {91450, 91499, "PL"}, {91500, 91549, "AG"}, {91550, 91569, "NV"},
    {91570, 91599, "NW"}, {91600, 91649, "NG"}, {91650, 91699, "NF"}, {91700, 91749, "N1"},
    {91750, 91759, "NL"}, {91760, 91769, "NS"}, {91770, 91799, "NF"}, {91800, 91849, "NC"},
    {91900, 91959, "NT"}, {92000, 92999, "AY"}, {93000, 93999, "NZ"}, {94100, 95999, "Y"},
    {96000, 96999, "WI"}, {97000, 97999, "WA"}, {98000, 98999, "RP"},
};

// One-letter prefixes cover ten thousand numbers; the identifier keeps four digits.
struct WideBlock {
    char letter;
    int base;
};

WideBlock const WIDE_BLOCKS[] = {{'U', 20000}, {'X', 30000}, {'Y', 90000}, {'Z', 50000}};

// "OE" is the one prefix with ranges in two thousands: the last digits tell which.
constexpr int OE_LOW_BASE = 40000;
constexpr int OE_HIGH_BASE = 41000;
constexpr int OE_LOW_FIRST_DIGITS = 301;

Block const* blockOf(long n) {
    for (Block const& b : BLOCKS)
        if (n >= b.first && n <= b.last)
            return &b;
    return nullptr;
}

// Base of a two-character prefix: the thousand its first range starts in.
int baseOf(char const* id) {
    for (Block const& b : BLOCKS)
        if (std::strlen(b.prefix) == 2 && b.prefix[0] == id[0] && b.prefix[1] == id[1])
            return b.first - b.first % 1000;
    return -1;
}

bool isMissing(float v) { return v == static_cast<float>(Const::MISS); }

// Conditions of a station filter, compared by prefix ignoring case.
enum class Field { NAME, ST, CN, PRIOR, LAT, LON, ELEV, RADIUS };
enum class Test { CONTAINS, SAME, EQ, LE, GE };

struct Condition {
    char const* prefix;
    Field field;
    Test test;
};

Condition const CONDITIONS[] = {
    {"Name=", Field::NAME, Test::CONTAINS}, {"ST=", Field::ST, Test::SAME},
    {"CN=", Field::CN, Test::SAME},         {"RE=", Field::CN, Test::SAME},
    {"P=", Field::PRIOR, Test::EQ},         {"P<", Field::PRIOR, Test::LE},
    {"P>", Field::PRIOR, Test::GE},         {"Lat>", Field::LAT, Test::GE},
    {"Lat<", Field::LAT, Test::LE},         {"Lon>", Field::LON, Test::GE},
    {"Lon<", Field::LON, Test::LE},         {"Elev>", Field::ELEV, Test::GE},
    {"Elev<", Field::ELEV, Test::LE},       {"Ra<", Field::RADIUS, Test::LE},
};

constexpr int MAX_NAME_TEXT = 39;

bool compare(float v, float limit, Test test) {
    if (isMissing(v))
        return false;
    return test == Test::LE ? v <= limit : v >= limit;
}

bool readFloat(char const* text, float& v) { return text && std::sscanf(text, "%f", &v) == 1; }

// Whether the condition in part k holds; `used` becomes the number of parts it took.
bool holds(Strings const& parts, int k, CityData const& c, int& used) {
    used = 1;
    char const* part = parts.getString(k);
    if (!part)
        return false;
    for (Condition const& cond : CONDITIONS) {
        int len = static_cast<int>(std::strlen(cond.prefix));
        if (!StrLib::iequal(part, cond.prefix, len))
            continue;
        char const* value = part + len;
        switch (cond.field) {
        case Field::NAME: {
            char text[MAX_NAME_TEXT + 1];
            StrLib::copy(text, sizeof text, value);
            return StrLib::contains(c.name, text);
        }
        case Field::ST:
            return StrLib::iequal(c.st, value);
        case Field::CN:
            return StrLib::iequal(c.cn, value);
        case Field::PRIOR: {
            int n;
            if (std::sscanf(value, "%d", &n) != 1)
                return false;
            return cond.test == Test::EQ ? c.prior == n
                                         : (cond.test == Test::LE ? c.prior <= n : c.prior >= n);
        }
        case Field::LAT:
        case Field::LON:
        case Field::ELEV: {
            float limit;
            float v = cond.field == Field::LAT ? c.lat : (cond.field == Field::LON ? c.lon : c.elev);
            return readFloat(value, limit) && compare(v, limit, cond.test);
        }
        case Field::RADIUS: {
            used = 3;
            float radius, lat, lon;
            if (!readFloat(value, radius) || !readFloat(parts.getString(k + 1), lat) ||
                !readFloat(parts.getString(k + 2), lon) || isMissing(c.lat) || isMissing(c.lon))
                return false;
            return compare(Calc::earthDist(lat, lon, c.lat, c.lon), radius, Test::LE);
        }
        }
    }
    return false;
}

bool passesConditions(char const* filter, CityData const& c) {
    Strings parts(filter, ':');
    int n = parts.getNum();
    int count = 0;
    for (int k = 0; k < n;) {
        int used;
        if (holds(parts, k, c, used))
            count += used;
        k += used;
    }
    return n > 0 && count == n;
}

bool selectsStation(char const* filter, CityData const& c) {
    int len = StrLib::length(filter);
    return (len == 5 && StrLib::iequal(filter, c.wmo)) || StrLib::iequal(filter, c.id) ||
           (len > 4 && StrLib::iequal(c.name, filter, len));
}

} // namespace

int CityTool::getFilename(char const* name, String& path) {
    char const* file = name ? name : Vyk::resrc.get("city_file", "sao.cty");
    if (!StrLib::valid(file) || StrLib::iequal(file, "none"))
        return 0;
    FileTool::addPath(Vyk::getDatabasePath(), file, path);
    return 1;
}

namespace {

// The station file `file` (as getFilename names it) opened for reading.
bool openCities(char const* file, CityFile& cities) {
    String path;
    return CityTool::getFilename(file, path) && cities.open(path.get(), 0);
}

} // namespace

int CityTool::search(char const* file, char const* key, CityData& out) {
    if (!StrLib::valid(key))
        return 0;
    CityFile cities;
    if (!openCities(file, cities))
        return 0;
    Vyk::outMessage(8, "Searching the city database file for: %s ...\n", key);
    CityData c;
    while (cities.read(c)) {
        if (StrLib::iequal(c.id, key) || StrLib::iequal(c.name, key) || StrLib::iequal(c.wmo, key)) {
            out = c;
            return 1;
        }
    }
    return 0;
}

int CityTool::nearest(char const* file, float lat, float lon, float maxKm, CityData& out) {
    if (lat == Const::MISS || lon == Const::MISS)
        return 0;
    CityFile cities;
    if (!openCities(file, cities))
        return 0;
    float best = maxKm;
    int found = 0;
    CityData c;
    while (cities.read(c)) {
        if (c.lat == Const::MISS || c.lon == Const::MISS)
            continue;
        float km = Calc::earthDist(lat, lon, c.lat, c.lon);
        if (km <= best) {
            best = km;
            out = c;
            found = 1;
        }
    }
    return found;
}

int CityTool::locate(char const* file, char const* key, EarthPoint& loc) {
    loc.init();
    CityData c;
    if (!search(file, key, c))
        return 0;
    loc.set(c.lat, c.lon, c.elev);
    return 1;
}

int CityTool::compareData(Strings const& filters, CityData const& c) {
    for (int i = 0; i < filters.getNum(); i++) {
        char const* filter = filters.getString(i);
        if (StrLib::valid(filter) && (passesConditions(filter, c) || selectsStation(filter, c)))
            return i;
    }
    return -1;
}

int CityTool::toId(char const* wmo, char* id) {
    if (!id)
        return 0;
    long n = wmo ? std::strtol(wmo, nullptr, 10) : 0;
    Block const* b = blockOf(n);
    if (!b)
        std::snprintf(id, CityData::ID_SIZE, "%5.5ld", n);
    else if (std::strlen(b->prefix) == 1)
        std::snprintf(id, CityData::ID_SIZE, "%s%4.4ld", b->prefix, n % 10000);
    else
        std::snprintf(id, CityData::ID_SIZE, "%s%3.3ld", b->prefix, n % 1000);
    return 1;
}

int CityTool::toWmo(char const* id, char* wmo) {
    if (!id || !wmo || std::strlen(id) != 5 || !std::isalpha(static_cast<unsigned char>(id[0])) ||
        !StrLib::isNum(id + 2, 3))
        return 0;
    int last = std::atoi(id + 2);
    long n = -1;
    // The four digits after a one-letter prefix; a letter there belongs to a two-character one.
    if (std::isdigit(static_cast<unsigned char>(id[1])))
        for (WideBlock const& w : WIDE_BLOCKS)
            if (id[0] == w.letter)
                n = w.base + std::atoi(id + 1);
    if (n < 0 && id[0] == 'O' && id[1] == 'E')
        n = (last >= OE_LOW_FIRST_DIGITS ? OE_LOW_BASE : OE_HIGH_BASE) + last;
    if (n < 0 && baseOf(id) >= 0)
        n = baseOf(id) + last;
    if (n < 0 && std::isupper(static_cast<unsigned char>(id[0])))
        n = last;
    if (n < 0)
        return 0;
    std::snprintf(wmo, CityData::WMO_SIZE, "%5.5d", static_cast<int>(n % 100000)); // n < 100000 already
    return 1;
}

} // namespace VYK
