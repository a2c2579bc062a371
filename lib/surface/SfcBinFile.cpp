#include "surface/SfcBinFile.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Swap.h"
#include "core/Vyk.h"
#include "surface/SfcData.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

// A signed 16-bit field in the file's little-endian order, whatever the host's.
void putShort(unsigned char* at, int v) {
    static Swap const order(2);
    short s = static_cast<short>(v);
    std::memcpy(at, &s, sizeof s);
    order.swap2(at);
}

// A fixed-width text field, NUL-padded, not terminated when the text fills it.
void putText(unsigned char* at, int width, char const* text) {
    std::size_t n = strnlen(text, static_cast<std::size_t>(width));
    std::memcpy(at, text, n);
}

// A value in a 16-bit field, or 9999 when it is missing or does not fit (converting such a
// value to an integer would be undefined).
int field(double v) {
    if (std::isnan(v) || v < -32768 || v >= 32768)
        return SfcBinFile::MISSING;
    return static_cast<int>(v);
}

// Integer part of value times scale plus add, truncated toward zero.
int scaled(float v, double scale, double add) {
    if (v == MISSF)
        return SfcBinFile::MISSING;
    return field(std::trunc(v * scale + add));
}

// Value times scale to the nearest whole number, halves away from zero: temperatures,
// speeds and pressures, which truncation would file low.
int rounded(float v, double scale = 1) {
    if (v == MISSF)
        return SfcBinFile::MISSING;
    return field(std::round(static_cast<double>(v) * scale));
}

// Cover flags or'ed onto the height in hundreds of feet.
struct CoverFlag {
    char cover;
    int flag;
};
CoverFlag const COVER_FLAGS[] = {{'F', 0x1000}, {'B', 0x2000}, {'S', 0x4000}, {'O', 0x6000}, {'X', 0x7000}};

int cloudField(SfcData const& obs, int k) {
    if (k >= obs.numCloud)
        return SfcBinFile::MISSING;
    CloudLayer const& layer = obs.clouds[k];
    if (layer.height == MISSF)
        return SfcBinFile::MISSING;
    if (layer.cover == 'C')
        return 0;
    double hundreds = std::trunc(layer.height / 100.0);
    // The flags take the bits above the twelfth; a height that reaches them is no height.
    if (!(hundreds >= 0 && hundreds < 0x1000))
        return SfcBinFile::MISSING;
    int v = static_cast<int>(hundreds);
    for (auto const& row : COVER_FLAGS)
        if (row.cover == layer.cover)
            v |= row.flag;
    return v;
}

int dateField(int v) { return v == Const::MISS ? 0 : v; }

// The date of a header as this class writes it; a header that is not one leaves it unset.
void readHeader(char const* header, Date& date) {
    date.init();
    int month, day, year, hour, minute, second;
    char end;
    if (std::sscanf(header, "DATE:%2d/%2d/%2d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second,
                    &end) == 6)
        date.set(DateVal::fullYear(year), month, day, hour, minute, static_cast<float>(second));
}

} // namespace

SfcBinFile::SfcBinFile() : type(0), mode(0), opened(false) {}

SfcBinFile::SfcBinFile(char const* name) : SfcBinFile() { open(name, 0); }

SfcBinFile::SfcBinFile(char const* name, int m) : SfcBinFile() { open(name, m); }

SfcBinFile::~SfcBinFile() { close(); }

int SfcBinFile::checkType(char const*) { return 1; }

int SfcBinFile::open(char const* name, int m) {
    close();
    static char const* const MODES[] = {"r", "w", "a"};
    if (m < 0 || m > 2 || !file.openPlain(name, MODES[m]))
        return 0;
    type = 1;
    mode = m;
    opened = true;
    if (m == 1) {
        // Missing date fields are written as zeros so that the header keeps its width.
        char header[64];
        std::snprintf(header, sizeof header, "DATE:%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d",
                      dateField(date.month) % 100, dateField(date.day) % 100, dateField(date.year) % 100,
                      dateField(date.hour) % 100, dateField(date.minute) % 100,
                      date.second == MISSF ? 0 : static_cast<int>(date.second) % 100);
        if (file.write(reinterpret_cast<unsigned char*>(header), HEADER_SIZE) != HEADER_SIZE) {
            close();
            return 0;
        }
    } else if (m == 0) {
        unsigned char header[HEADER_SIZE + 1] = {0};
        file.read(header, HEADER_SIZE);
        readHeader(reinterpret_cast<char*>(header), date);
    }
    return 1;
}

bool SfcBinFile::isOpen() const { return opened; }

int SfcBinFile::rewind() {
    if (!opened || mode != 0)
        return 0;
    return file.seek(HEADER_SIZE, SEEK_SET) == 0 ? 1 : 0;
}

int SfcBinFile::close() {
    if (!opened)
        return 0;
    opened = false;
    return file.close();
}

int SfcBinFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int SfcBinFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int SfcBinFile::encode(SfcData const& obs, unsigned char rec[RECORD_SIZE]) {
    std::memset(rec, 0, RECORD_SIZE);
    putText(rec, 7, obs.id);
    char wmo[16];
    if (obs.wmoNumber == Const::MISS)
        StrLib::copy(wmo, sizeof wmo, "99999");
    else
        std::snprintf(wmo, sizeof wmo, "%5.5ld", obs.wmoNumber);
    putText(rec + 7, 7, wmo);
    // Weather in METAR form is marked with '!', which is not part of the weather.
    char const* wx = obs.weather[0] == '!' ? obs.weather + 1 : obs.weather;
    putText(rec + 14, 10, wx);
    int hhmm = obs.getTime();
    struct {
        int offset;
        int value;
    } const shorts[] = {
        {24, hhmm == Const::MISS ? MISSING : hhmm},
        {26, MISSING},
        {28, rounded(obs.temp)},
        {30, rounded(obs.dewp)},
        {32, scaled(obs.windDir, 1, 0)},
        {34, rounded(obs.windSpeed)},
        {36, rounded(obs.windGust)},
        {38, rounded(obs.alt, 100)},
        {40, rounded(obs.slp, 10)},
        {42, MISSING},
        {44, MISSING},
        {46, MISSING},
        {48, scaled(obs.lat, 100, 0)},
        {50, scaled(obs.lon, 100, 0)},
        {52, 0},
        {54, scaled(obs.vis, 100, 0.1)},
        {56, cloudField(obs, 0)},
        {58, cloudField(obs, 1)},
        {60, cloudField(obs, 2)},
        {62, scaled(obs.elev, 1, 0)},
    };
    for (auto const& s : shorts)
        putShort(rec + s.offset, s.value);
    return 1;
}

int SfcBinFile::write(SfcData const& obs) {
    if (!opened || mode == 0)
        return 0;
    unsigned char rec[RECORD_SIZE];
    encode(obs, rec);
    return file.write(rec, RECORD_SIZE) == RECORD_SIZE ? 1 : 0;
}

int SfcBinFile::read(SfcData& obs) {
    obs.init();
    Vyk::outWarning("SfcBinFile: binary surface records cannot be read\n");
    return 0;
}

} // namespace VYK
