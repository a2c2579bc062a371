#include "surface/SfcCdfFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/IntArray.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "surface/SfcData.h"
#include "surface/WxTool.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr int TIME_LEN = 20;
constexpr int ID_LEN = 12;
constexpr int LAYERS = 4;
constexpr int REMARKS_LEN = 100;
// The library's own fill for float values never written, as a file of other software may
// hold them.
constexpr float LIBRARY_FILL = 9.9692099683868690e+36f;

enum class Shape { REC, REC_ID, REC_TIME, REC_LAYERS, REC_REMARKS };

// Hours of the file date for which a variable is in the file.
enum class Hours { ALWAYS, EVERY3, EVERY6, EVERY12, EXTREMES, H08 };

// One variable of the file. A row with a field is a plain float: the record's value times
// toFile is written, the file's value times fromFile read; the others are written and read
// by their own rules below.
struct VarRow {
    char const* name;
    int type; // interface type code: 0 byte, 1 char, 4 float
    Shape shape;
    char const* longName;
    char const* units;
    bool fill;
    Hours hours;
    float SfcData::*field;
    double toFile;
    double fromFile;
};

// In the order of SfcCdfFile::Var, which is the order of definition.
VarRow const VARS[] = {
    {"id", 1, Shape::REC_ID, "station id", nullptr, false, Hours::ALWAYS, nullptr, 1, 1},
    {"region", 1, Shape::REC_ID, "region id", nullptr, false, Hours::ALWAYS, nullptr, 1, 1},
    {"time", 1, Shape::REC_TIME, "time", "text_time", false, Hours::ALWAYS, nullptr, 1, 1},
    {"lat", 4, Shape::REC, "latitude", "degrees_N", true, Hours::ALWAYS, &SfcData::lat, 1, 1},
    {"lon", 4, Shape::REC, "longitude", "degrees_E", true, Hours::ALWAYS, &SfcData::lon, 1, 1},
    {"elev", 4, Shape::REC, "elevation", "meters", true, Hours::ALWAYS, &SfcData::elev, 1, 1},
    {"T", 4, Shape::REC, "temperature", "celsius", true, Hours::ALWAYS, &SfcData::temp, 1, 1},
    {"TD", 4, Shape::REC, "dew point", "celsius", true, Hours::ALWAYS, &SfcData::dewp, 1, 1},
    {"PSL", 4, Shape::REC, "sealevel pressure", "hectopascals", true, Hours::ALWAYS, &SfcData::slp, 1, 1},
    // inches of mercury in the record, hPa in the file
    {"ALTIM", 4, Shape::REC, "altimeter setting", "hectopascals", true, Hours::ALWAYS, &SfcData::alt,
     SfcData::HPA_PER_INHG, 1 / SfcData::HPA_PER_INHG},
    // knots in the record, m/s in the file
    {"SPD", 4, Shape::REC, "wind speed", "meters/second", true, Hours::ALWAYS, &SfcData::windSpeed, 0.5144,
     1.944},
    {"DIR", 4, Shape::REC, "wind direction", "degrees", true, Hours::ALWAYS, &SfcData::windDir, 1, 1},
    {"GUST", 4, Shape::REC, "wind gusts", "meters/second", true, Hours::ALWAYS, &SfcData::windGust, 0.5144,
     1.944},
    {"WX", 0, Shape::REC_LAYERS, "weather", "WMO table 4677", false, Hours::ALWAYS, nullptr, 1, 1},
    {"ZCL", 4, Shape::REC_LAYERS, "cloudbase", "meters", true, Hours::ALWAYS, nullptr, 1, 1},
    {"CC", 1, Shape::REC_LAYERS, "cloudcover", "WMO table 2700", false, Hours::ALWAYS, nullptr, 1, 1},
    {"cloudtype", 1, Shape::REC_LAYERS, "cloudtypes", "WMO tables 0509, 0513, 0515", false, Hours::ALWAYS,
     nullptr, 1, 1},
    // statute miles in the record, km in the file
    {"VIS", 4, Shape::REC, "visibility", "kilometers", true, Hours::ALWAYS, &SfcData::vis, 1.60934, 0.62137},
    {"Ptend", 1, Shape::REC, "Pressure tendency", "WMO table 0200", false, Hours::EVERY3, nullptr, 1, 1},
    {"delP", 4, Shape::REC, "Pressure change", "hectopascals", true, Hours::EVERY3, &SfcData::ptend, 1, 1},
    {"PRECIP", 4, Shape::REC, "precipitation amount", "millimeters", true, Hours::EVERY3, nullptr, 1, 1},
    {"reftime_PRECIP", 4, Shape::REC, "precipitation reference time", "hours", false, Hours::EVERY3, nullptr,
     1, 1},
    // cm in the record, mm in the file
    {"SNOW", 4, Shape::REC, "snowcover", "millimeters", true, Hours::EVERY12, &SfcData::snowCover, 10, 0.1},
    {"SST", 4, Shape::REC, "sea surface temperature", "celsius", true, Hours::EVERY6, &SfcData::sst, 1, 1},
    {"wave_per", 4, Shape::REC, "wave period", "seconds", true, Hours::EVERY6, &SfcData::wavePeriod, 1, 1},
    {"wave_hgt", 4, Shape::REC, "wave height", "meters", true, Hours::EVERY6, &SfcData::waveHeight, 1, 1},
    {"Tmax", 4, Shape::REC, "maximum temperature", "celsius", true, Hours::EXTREMES, &SfcData::maxTemp, 1, 1},
    {"Tmin", 4, Shape::REC, "minimum temperature", "celsius", true, Hours::EXTREMES, &SfcData::minTemp, 1, 1},
    {"Tmax6", 4, Shape::REC, "6 hour maximum temperature", "celsius", true, Hours::EVERY6, &SfcData::maxTemp6,
     1, 1},
    {"Tmin6", 4, Shape::REC, "6 hour minimum temperature", "celsius", true, Hours::EVERY6, &SfcData::minTemp6,
     1, 1},
    {"sunshine", 4, Shape::REC, "equivalent solar radiation", "minutes", true, Hours::H08, &SfcData::solar, 1,
     1},
    {"remarks", 1, Shape::REC_REMARKS, nullptr, nullptr, false, Hours::ALWAYS, nullptr, 1, 1},
};
static_assert(sizeof VARS / sizeof VARS[0] == SfcCdfFile::NUM_VARS, "one row per variable");

// An unset hour defines every group, so that no value of the records is dropped.
bool inFile(Hours h, int hour) {
    if (hour == Const::MISS)
        return true;
    switch (h) {
    case Hours::ALWAYS:
        return true;
    case Hours::EVERY3:
        return hour % 3 == 0;
    case Hours::EVERY6:
        return hour % 6 == 0;
    case Hours::EVERY12:
        return hour % 12 == 0;
    case Hours::EXTREMES:
        return hour == 0 || (hour >= 5 && hour <= 8) || hour == 12;
    case Hours::H08:
        return hour == 8;
    }
    return false;
}

// Cover letters of the record as WMO 2700 code figures; digits and other codes pass through.
struct CoverCode {
    char cover;
    char code;
};
CoverCode const COVER_CODES[] = {{' ', '/'}, {0, '/'},   {'C', '0'}, {'F', '1'},
                                 {'S', '2'}, {'B', '6'}, {'O', '8'}, {'X', '9'}};

char coverCode(char c) {
    for (auto const& row : COVER_CODES)
        if (row.cover == c)
            return row.code;
    return c;
}

float scaled(float v, double factor) {
    if (v == MISSF || std::isnan(v))
        return MISSF;
    return static_cast<float>(v * factor);
}

float fromFile(float v, double factor) {
    if (v == LIBRARY_FILL || std::fabs(v) > 1e30f)
        return MISSF;
    return scaled(v, factor);
}

// Bytes of one value of an interface type code; the smallest for a type not known, so that
// a record is never taken for larger than it is.
int typeSize(int code) {
    switch (code) {
    case 2:
    case 7:
        return 2;
    case 3:
    case 4:
    case 8:
        return 4;
    case 5:
        return 8;
    default:
        return 1;
    }
}

} // namespace

// The most records a classic file of its size can hold. Its header announces the count, and a
// damaged count would otherwise have readers go through billions of records that are not
// there. Files of the later, compressed format have no such measure.
int SfcCdfFile::recordsHeld(char const* name, int report) {
    long long fileSize = FileTool::getSize(name);
    if (report < 0 || checkType(name) != 1 || fileSize < 0)
        return INT32_MAX;
    long long recordSize = 0, unpadded = 0;
    int recordVars = 0;
    IntArray dims;
    int numVars = cdf.getNumVar();
    for (int v = 0; v < numVars && recordSize <= fileSize; v++) {
        if (cdf.getVarDims(v, dims) < 1 || dims.get(0) != report)
            continue;
        long long bytes = typeSize(cdf.getVarType(v));
        for (int i = 1; i < dims.getNum() && bytes <= fileSize; i++) {
            long long len = cdf.getDimSize(dims.get(i));
            bytes = len > 0 && bytes > fileSize / len ? fileSize + 1 : bytes * len;
        }
        // Each variable's share of a record is padded to four bytes, unless it is the only one.
        recordSize += (bytes + 3) / 4 * 4;
        unpadded += bytes;
        recordVars++;
    }
    if (recordVars == 1)
        recordSize = unpadded;
    if (recordSize <= 0)
        return INT32_MAX;
    // One more for a last record written only in part.
    long long most = fileSize / recordSize + 1;
    return most > INT32_MAX ? INT32_MAX : static_cast<int>(most);
}

SfcCdfFile::SfcCdfFile()
    : type(0), mode(0), record(0), numRecords(0), opened(false), remarksLen(0), numLayers(0) {
    for (int& id : varIds)
        id = -1;
}

SfcCdfFile::SfcCdfFile(char const* name) : SfcCdfFile() { open(name, 0); }

SfcCdfFile::SfcCdfFile(char const* name, int m) : SfcCdfFile() { open(name, m); }

SfcCdfFile::~SfcCdfFile() {
    if (opened)
        close();
}

int SfcCdfFile::checkType(char const* name) {
    File f;
    if (!f.openPlain(name, "r"))
        return -1;
    unsigned char magic[3];
    int n = f.read(magic, 3);
    f.close();
    return n == 3 && std::memcmp(magic, "CDF", 3) == 0 ? 1 : 0;
}

int SfcCdfFile::open(char const* name, int m, int) { return open(name, m); }

int SfcCdfFile::open(char const* name, int m) {
    if (opened)
        close();
    opened = false;
    if (m < 0 || m > 2)
        return 0;
    // Appending to a file that is not there yet starts it, as appending to any file does.
    if (m == 2 && !FileTool::isFile(name))
        m = 1;
    if (!cdf.open(name, m))
        return 0;
    type = 2;
    mode = m;
    record = 0;
    numRecords = 0;
    for (int& id : varIds)
        id = -1;
    int ok = m == 1 ? define() : lookUp(name);
    if (!ok) {
        cdf.close();
        // A file whose layout could not be completed is no surface file for the next reader.
        if (m == 1)
            FileTool::remove(name);
        return 0;
    }
    if (m == 2)
        record = numRecords;
    opened = true;
    return 1;
}

int SfcCdfFile::define() {
    NetCdfFile::printErrors(1);
    int report = cdf.defUnlimitDim("report");
    int timeLen = cdf.defDim("time_len", TIME_LEN);
    int idLen = cdf.defDim("id_len", ID_LEN);
    int layers = cdf.defDim("layers", LAYERS);
    int remarks = cdf.defDim("remarks_len", REMARKS_LEN);
    if (report < 0 || timeLen < 0 || idLen < 0 || layers < 0 || remarks < 0)
        return 0;
    int hour = date.isSet() ? date.hour : Const::MISS;
    for (int i = 0; i < NUM_VARS; i++) {
        VarRow const& row = VARS[i];
        if (!inFile(row.hours, hour))
            continue;
        int second = row.shape == Shape::REC_ID        ? idLen
                     : row.shape == Shape::REC_TIME    ? timeLen
                     : row.shape == Shape::REC_LAYERS  ? layers
                     : row.shape == Shape::REC_REMARKS ? remarks
                                                       : -1;
        varIds[i] = second < 0 ? cdf.defVar(row.name, row.type, 1, report)
                               : cdf.defVar(row.name, row.type, 2, report, second);
        if (varIds[i] < 0)
            return 0;
        if ((row.longName || row.units) && !cdf.putBaseAttr(varIds[i], row.longName, row.units))
            return 0;
        if (row.fill && cdf.putFillAttr(varIds[i]) != 0)
            return 0;
    }
    String label;
    DateTool::createLabel(date, label);
    if (cdf.putGlobAttr("title", "Surface converted data") != 0 || cdf.putGlobAttr("version", "2.0") != 0 ||
        cdf.putGlobAttr("history", "") != 0 || cdf.putGlobAttr("filetime", label.get()) != 0)
        return 0;
    if (cdf.endDef() != 0)
        return 0;
    numLayers = LAYERS;
    remarksLen = REMARKS_LEN;
    return 1;
}

int SfcCdfFile::lookUp(char const* name) {
    NetCdfFile::printErrors(0);
    int report = cdf.getUnlimitDim();
    // Records follow one another along the record dimension; a file without one has no
    // place to append to.
    if (report < 0 && mode == 2)
        return 0;
    numRecords = report < 0 ? 0 : cdf.getDimSize(-1);
    int most = recordsHeld(name, report);
    if (numRecords > most) {
        Vyk::outWarning("SfcCdfFile: %s: %d records announced, room for %d\n", name, numRecords, most);
        numRecords = most;
    }
    int remarks = cdf.getDim("remarks_len");
    remarksLen = remarks < 0 ? 0 : cdf.getDimSize(remarks);
    int layers = cdf.getDim("layers");
    numLayers = layers < 0 ? 0 : cdf.getDimSize(layers);
    if (numLayers > LAYERS)
        numLayers = LAYERS;
    for (int i = 0; i < NUM_VARS; i++)
        varIds[i] = cdf.getVar(VARS[i].name);
    // Records without station identifiers are no observations: such a file (or a header the
    // library read only in part) is not a surface file.
    if (varIds[ID] < 0) {
        NetCdfFile::printErrors(1);
        Vyk::outWarning("SfcCdfFile: %s: no station identifiers (variable \"id\")\n", name);
        return 0;
    }
    char label[30];
    StrLib::copy(label, sizeof label, cdf.getGlobAttr("filetime"));
    NetCdfFile::printErrors(1);
    DateTool::decode(label, date);
    return 1;
}

bool SfcCdfFile::isOpen() const { return opened; }

int SfcCdfFile::rewind() {
    if (!opened || mode != 0)
        return 0;
    record = 0;
    return 1;
}

int SfcCdfFile::close() {
    if (!opened)
        return 0;
    opened = false;
    return cdf.close();
}

int SfcCdfFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int SfcCdfFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int SfcCdfFile::getNumRecords() const { return mode == 0 ? numRecords : record; }

bool SfcCdfFile::hasVar(Var v) const { return opened && v >= 0 && v < NUM_VARS && varIds[v] >= 0; }

int SfcCdfFile::write(SfcData const& obs) {
    if (!opened || mode == 0)
        return 0;
    int r = record;
    bool failed = false;
    auto done = [&failed](int status) {
        if (status != 0)
            failed = true;
    };
    String label;
    for (int i = 0; i < NUM_VARS; i++) {
        int var = varIds[i];
        if (var < 0)
            continue;
        VarRow const& row = VARS[i];
        cdf.setPos(1, r);
        if (row.field) {
            done(cdf.put(var, scaled(obs.*row.field, row.toFile)));
            continue;
        }
        switch (i) {
        case ID:
            done(cdf.putStr(var, obs.id));
            break;
        case REGION:
            done(cdf.putStr(var, obs.stationType));
            break;
        case TIME:
            DateTool::createLabel(obs.date, label);
            done(cdf.putStr(var, label.get()));
            break;
        case REMARKS:
            done(cdf.putStr(var, obs.comment));
            break;
        case WX: {
            int ww = WxTool::getWmoFromWeather(obs.weather);
            cdf.setPos(2, r, 0);
            done(cdf.put(var, ww >= 0 && ww <= 99 ? ww : 0));
            break;
        }
        case ZCL:
        case CC:
            for (int k = 0; k < numLayers; k++) {
                bool used = k < obs.numCloud && k < SfcData::MAX_CLOUD;
                cdf.setPos(2, r, k);
                if (i == ZCL)
                    done(cdf.put(var, used ? scaled(obs.clouds[k].height, 0.3048) : MISSF));
                else
                    done(cdf.put(var, used ? coverCode(obs.clouds[k].cover) : '/'));
            }
            break;
        case CLOUDTYPE:
            for (int k = 0; k < 3 && k < numLayers; k++) {
                char c = obs.cloudTypes[k];
                cdf.setPos(2, r, k);
                done(cdf.put(var, c == ' ' || c == 0 ? '/' : c));
            }
            break;
        case PTEND: {
            int t = obs.ptendType;
            done(cdf.put(var, t >= 0 && t <= 9 ? static_cast<char>(t) : '/'));
            break;
        }
        case PRECIP:
            done(cdf.put(var, obs.prec24 != MISSF ? obs.prec24 : obs.prec6));
            break;
        case REFTIME_PRECIP:
            done(cdf.put(var, obs.prec24 != MISSF ? 24.0f : 6.0f));
            break;
        default:
            break;
        }
    }
    record++;
    return failed ? 0 : 1;
}

int SfcCdfFile::read(SfcData& obs) {
    obs.init();
    if (!opened || mode != 0 || record >= numRecords)
        return 0;
    int r = record;
    char buf[NetCdfFile::TEXT_SIZE];

    cdf.setPos(1, r);
    cdf.getStr(varIds[ID], 10, buf);
    StrLib::copy(obs.id, 10, buf);
    if (varIds[REGION] < 0) {
        StrLib::copy(obs.stationType, sizeof obs.stationType, "UN");
    } else {
        cdf.getStr(varIds[REGION], 10, buf);
        StrLib::copy(obs.stationType, 10, buf);
    }
    cdf.getStr(varIds[TIME], TIME_LEN, buf);
    DateTool::decode(buf, obs.date);

    for (int i = 0; i < NUM_VARS; i++)
        if (VARS[i].field && varIds[i] >= 0)
            obs.*VARS[i].field = fromFile(cdf.getFloat(varIds[i]), VARS[i].fromFile);

    if (varIds[WX] >= 0) {
        cdf.setPos(2, r, 0);
        int ww = cdf.getByte(varIds[WX]);
        char const* metar = ww > 0 ? WxTool::getWmoWeather(ww) : " ";
        // Weather held in METAR form is marked with '!'; a code without text is no weather.
        if (metar[0] != ' ') {
            StrLib::copy(obs.weather, sizeof obs.weather, "!");
            StrLib::append(obs.weather, sizeof obs.weather, metar);
        }
    }

    // Layers until the first one written as "no layer"; NUL is what the library leaves in a
    // layer never written.
    int n = 0;
    for (int k = 0; varIds[CC] >= 0 && k < numLayers && k < SfcData::MAX_CLOUD; k++) {
        cdf.setPos(2, r, k);
        char cover = cdf.getChar(varIds[CC]);
        if (cover == '/' || cover == 0)
            break;
        float h = varIds[ZCL] >= 0 ? fromFile(cdf.getFloat(varIds[ZCL]), 3.2808) : MISSF;
        obs.clouds[k].set(cover, h);
        n = k + 1;
    }
    obs.numCloud = n;

    cdf.setPos(1, r);
    if (varIds[PTEND] >= 0) {
        char c = cdf.getChar(varIds[PTEND]);
        // The code is the character's own number; a file of other software may hold the digit.
        if (c >= 0 && c <= 9)
            obs.ptendType = c;
        else if (c >= '0' && c <= '9')
            obs.ptendType = c - '0';
    }
    if (varIds[PRECIP] >= 0) {
        float amount = fromFile(cdf.getFloat(varIds[PRECIP]), 1);
        float hours = varIds[REFTIME_PRECIP] >= 0 ? cdf.getFloat(varIds[REFTIME_PRECIP]) : MISSF;
        if (hours == 24)
            obs.prec24 = amount;
        else
            obs.prec6 = amount;
    }

    for (int k = 0; varIds[CLOUDTYPE] >= 0 && k < 3 && k < numLayers; k++) {
        cdf.setPos(2, r, k);
        char c = cdf.getChar(varIds[CLOUDTYPE]);
        obs.cloudTypes[k] = c == '/' || c == 0 ? ' ' : c;
    }

    if (varIds[REMARKS] >= 0 && remarksLen > 0) {
        cdf.setPos(1, r);
        cdf.getStr(varIds[REMARKS],
                   remarksLen < NetCdfFile::TEXT_SIZE ? remarksLen : NetCdfFile::TEXT_SIZE - 1, buf);
        StrLib::copy(obs.comment, sizeof obs.comment, buf);
    }
    record++;
    return 1;
}

} // namespace VYK
