#include "guidance/MosUFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "guidance/MosUData.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr int MIN_LINE = 30;
constexpr int SHORT_LINE = 9;

// The fields of a station half, by position within the half. The first line of a station has
// the identifier where later lines have the forecast hour and the precipitation.
enum class Field { RH1, RH2, RH3, VERT, LIFT, PS, DIR, SPD, THICK, T1, T3, T5, PREC };
struct Column {
    Field field;
    int start;
    int width;
};
constexpr Column COMMON[] = {
    {Field::RH1, 5, 2},    {Field::RH2, 7, 2}, {Field::RH3, 9, 2},  {Field::VERT, 12, 3},
    {Field::LIFT, 15, 2},  {Field::PS, 18, 2}, {Field::DIR, 20, 2}, {Field::SPD, 22, 2},
    {Field::THICK, 25, 2}, {Field::T1, 27, 2}, {Field::T3, 29, 2},  {Field::T5, 31, 2},
};
constexpr Column PREC_COLUMN = {Field::PREC, 2, 3};
constexpr int ID_WIDTH = 3;
constexpr int HOUR_WIDTH = 2;

// A coded number; slashes, blanks or no digits at all read as missing.
float codedValue(char const* line, int len, int start, int width) {
    if (start >= len)
        return FMISS;
    bool digit = false;
    for (int i = start; i < start + width && i < len; i++) {
        if (line[i] == '/')
            return FMISS;
        digit = digit || (line[i] >= '0' && line[i] <= '9');
    }
    return digit ? StrLib::toFloat(line, start, width) : FMISS;
}

struct ModelRow {
    char const* name;
    char const* title;
    char const* heading;
    int numLines;
};
const ModelRow MODELS[] = {
    {"NGM", "NGM MOS", "FO[UC][ENMW][678]", 9},
    {"ETA", "ETA MOS", "FOUS[67]._KWNO", 11},
    {"NAM", "NAM MOS", "FOUS[67]._KWNO", 11},
};

ModelRow const* modelRow(int n) { return n >= 1 && n <= 3 ? &MODELS[n - 1] : nullptr; }

void store(MosUData& d, int i, Field f, float v) {
    switch (f) {
    case Field::RH1:
    case Field::RH2:
    case Field::RH3:
        d.setRHum(i, 1 + static_cast<int>(f) - static_cast<int>(Field::RH1), v);
        break;
    case Field::T1:
    case Field::T3:
    case Field::T5:
        d.setT(i, 1 + static_cast<int>(f) - static_cast<int>(Field::T1), v);
        break;
    case Field::VERT:
        d.setVert(i, v);
        break;
    case Field::LIFT:
        // Negative indices are coded by adding 100.
        d.setLift(i, v != FMISS && v > 50 ? v - 100 : v);
        break;
    case Field::PS:
        // The last two figures of the pressure: high figures belong to the 900s.
        d.setSLPres(i, v == FMISS ? v : v > 50 ? v + 900 : v + 1000);
        break;
    case Field::DIR:
        d.setDir(i, v == FMISS ? v : v * 10);
        break;
    case Field::SPD:
        d.setSpd(i, v);
        break;
    case Field::THICK:
        d.setThick(i, v);
        break;
    case Field::PREC:
        d.setPrec(i, v);
        break;
    }
}

// The thickness is coded by its tens and hundreds of metres: a cold column (T1 below -10 C)
// with high figures lies in the 4000s, every other one in the 5000s.
void thickness(MosUData& d, int i) {
    float hh = d.getThick(i);
    if (hh == FMISS)
        return;
    float h = hh * 10;
    float t1 = d.getT(i, 1);
    d.setThick(i, t1 != FMISS && t1 < -10 && h > 500 ? h + 4000 : h + 5000);
}

} // namespace

MosUFile::MosUFile() : model(NAM), savedPos(0), savedFile(0), stationCount(0), lineIndex(0) { init(); }

MosUFile::MosUFile(char const* name, int m) : MosUFile() { open(name, m); }
MosUFile::MosUFile(char const* name) : MosUFile() { open(name, 1); }
MosUFile::MosUFile(Filename& name, int m) : MosUFile() { open(name, m); }
MosUFile::MosUFile(Filename& name) : MosUFile() { open(name, 1); }

MosUFile::~MosUFile() { close(); }

int MosUFile::init() {
    opened = false;
    mode = 1;
    setModel(NAM);
    savedPos = savedFile = stationCount = lineIndex = 0;
    return 1;
}

int MosUFile::open(char const* name, int m) {
    if (!MosBulletin::open(name, m))
        return 0;
    stationCount = 0;
    return 1;
}

int MosUFile::open(Filename& name, int m) {
    if (!MosBulletin::open(name, m))
        return 0;
    stationCount = 0;
    return 1;
}

int MosUFile::setModel(int n) {
    model = n;
    if (ModelRow const* m = modelRow(n))
        parser.setHeader(m->heading);
    return 1;
}

int MosUFile::setModel(char const* name) {
    if (!name)
        return 1;
    for (int i = 0; i < 3; i++)
        if (StrLib::iequal(name, MODELS[i].name))
            return setModel(i + 1);
    return 1;
}

char const* MosUFile::getModel(int n) {
    ModelRow const* m = modelRow(n);
    return m ? m->title : "";
}

int MosUFile::rewind() {
    if (!MosBulletin::rewind())
        return 0;
    stationCount = 0;
    return 1;
}

int MosUFile::prepare(MosUData& data) const {
    ModelRow const* m = modelRow(model);
    data.init();
    data.setModel(model);
    data.setNum(m ? m->numLines : 0);
    for (int i = 0; i < data.getNum(); i++)
        data.setHour(i, 6 * i);
    return 1;
}

int MosUFile::decode(char const* line, MosUData& data) {
    return model == NGM ? decodeNGM(line, data) : decodeETA(line, data);
}

int MosUFile::decodeNGM(char const*, MosUData&) { return 0; }

int MosUFile::decodeETA(char const* line, MosUData& data) {
    if (!line || StrLib::length(line) < MIN_LINE)
        return 0;
    Vyk::outDebug(3, "Line: %d %d - %s\n", lineIndex, stationCount, line);
    int len = StrLib::length(line);
    int half = HALF_WIDTH * (stationCount % 2);
    int i = lineIndex;
    if (i == 0) {
        char id[ID_WIDTH + 1] = "";
        if (half < len)
            StrLib::copy(id, sizeof id, line + half, ID_WIDTH);
        StrLib::trimWS(id);
        data.setId(id);
        data.setHour(0, 0);
    } else {
        float h = codedValue(line, len, half, HOUR_WIDTH);
        data.setHour(i, h == FMISS ? Const::MISS : static_cast<int>(h));
        store(data, i, PREC_COLUMN.field, codedValue(line, len, half + PREC_COLUMN.start, PREC_COLUMN.width));
    }
    for (Column const& c : COMMON)
        store(data, i, c.field, codedValue(line, len, half + c.start, c.width));
    thickness(data, i);
    lineIndex++;
    return 1;
}

int MosUFile::read(MosUData& data) {
    data.init();
    ModelRow const* m = modelRow(model);
    if (!opened || mode != 1 || !m)
        return 0;
    char buf[LINE_SIZE + 1];
    for (;;) {
        if (!nextLine(buf))
            return 0;
        if (StrLib::length(buf) <= SHORT_LINE || parser.isNewProd())
            stationCount = 0;
        if (stationCount != 0) {
            // The first line of the next station (or of the right-hand one of this pair).
            prepare(data);
            data.setDate(runDate);
            lineIndex = 0;
            savedPos = parser.getLoc();
            savedFile = parser.getFileInd();
            decode(buf, data);
            break;
        }
        if (!StrLib::contains(buf, m->name))
            continue;
        // The run line: "... ... ... 12Z NOV 01 04".
        prepare(data);
        int hour = Const::MISS, day = Const::MISS, year = Const::MISS;
        char month[16] = "";
        std::sscanf(buf, "%*s %*s %*s %dZ %15s %d %d", &hour, month, &day, &year);
        DateVal v;
        v.hour = hour;
        int mon = DateTool::decodeMonth(month);
        v.month = mon > 0 ? mon : Const::MISS;
        v.day = day;
        if (year != Const::MISS)
            v.year = year < 51 ? 2000 + year : 1900 + year;
        runDate.set(v);
        data.setDate(runDate);
        nextLine(buf); // the column titles
        lineIndex = 0;
        savedPos = parser.tell();
        savedFile = parser.getFileInd();
        break;
    }
    Vyk::outDebug(3, "Pos: %d\n", savedPos);
    while (lineIndex < data.getNum()) {
        if (!nextLine(buf) || parser.isNewProd())
            break;
        if (!decode(buf, data) || std::strncmp(buf, "60", 2) == 0)
            break;
    }
    // The right-hand station stands on the same lines: read them again. Never into another
    // file of the selection, which would give the left station's lines of a different file.
    if (stationCount % 2 == 0 && parser.getFileInd() == savedFile)
        parser.seek(savedPos);
    stationCount++;
    return 1;
}

} // namespace VYK
