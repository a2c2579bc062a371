/*
 * Keeps one station's forecast lines in fixed arrays, guards access to them by the current line
 * count, finds the line for an hour and prints a listing. init empties the lines and leaves the
 * count at 0, so setNum has to come before the line setters, which otherwise refuse with 0.
 * Const::MISS marks what is not known: the search passes over lines without an hour, and the
 * listing leaves missing weather values blank.
 */
#include "guidance/MosUData.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
// The layer the listing shows of the humidity and temperature slots: the lowest one the
// bulletins give (slot 0 is never filled).
constexpr int LISTED_SLOT = 1;
} // namespace

MosUData::MosUData() { init(); }

int MosUData::init() {
    clearStation();
    // Covers all MAX_LINES, not just num, so that a later setNum uncovers missing values and not
    // those of an earlier station.
    for (int i = 0; i < MAX_LINES; i++) {
        hour[i] = Const::MISS;
        for (int k = 0; k < SLOTS; k++)
            t[i][k] = rhum[i][k] = FMISS;
        vert[i] = lift[i] = thick[i] = dir[i] = spd[i] = slPres[i] = prec[i] = FMISS;
    }
    return 1;
}

// Clamps, so 20 gives 13 and -3 gives 0, which keeps every index that inLine accepts inside the
// arrays. The lines themselves are not touched.
int MosUData::setNum(int n) {
    num = n < 0 ? 0 : n > MAX_LINES ? MAX_LINES : n;
    return 1;
}

int MosUData::setHour(int i, int h) {
    if (!inLine(i))
        return 0;
    hour[i] = h;
    return 1;
}

int MosUData::getHour(int i) const { return inLine(i) ? hour[i] : Const::MISS; }

int MosUData::setLine(float* a, int i, float v) {
    if (!inLine(i))
        return 0;
    a[i] = v;
    return 1;
}

float MosUData::getLine(float const* a, int i) const { return inLine(i) ? a[i] : FMISS; }

int MosUData::setSlot(float (*a)[SLOTS], int i, int k, float v) {
    if (!inLine(i) || k < 0 || k >= SLOTS)
        return 0;
    a[i][k] = v;
    return 1;
}

float MosUData::getSlot(float const (*a)[SLOTS], int i, int k) const {
    return inLine(i) && k >= 0 && k < SLOTS ? a[i][k] : FMISS;
}

int MosUData::getInd(float h) const {
    if (std::isnan(h) || num < 1)
        return -1;
    for (int i = 0; i + 1 < num; i++)
        if (hour[i] != Const::MISS && hour[i + 1] != Const::MISS && hour[i] <= h && hour[i + 1] > h)
            return i;
    int last = num - 1;
    return hour[last] != Const::MISS && h == static_cast<float>(hour[last]) ? last : -1;
}

int MosUData::print() const {
    Vyk::printf("Station: %s\n", id);
    String label;
    DateTool::createLabel(date, label);
    Vyk::printf("Initial date: %s\n", label.get());
    static char const* const names[] = {"NGM", "ETA", "NAM"};
    if (model >= NGM && model <= NAM)
        Vyk::printf("Model: %s\n", names[model - 1]);
    if (lon != FMISS)
        Vyk::printf("Longitude: %6.2f\n", static_cast<double>(lon));
    if (elev != FMISS)
        Vyk::printf("Elevation: %6.2f\n", static_cast<double>(elev));

    // An initial date at 12Z with hour 18 gives 06Z on the next day; a line without an hour falls
    // back to the initial date itself.
    auto valid = [this](int i) {
        Date d = date;
        if (hour[i] != Const::MISS)
            d.addHours(hour[i]);
        return d;
    };
    // Cells are padded to four characters in every row, so that the columns line up under their
    // hours.
    char cell[32];
    std::string line = " HOUR ";
    for (int i = 0; i < num; i++) {
        std::snprintf(cell, sizeof cell, " %3d", hour[i]);
        line += cell;
    }
    line += "\n VDAY ";
    for (int i = 0; i < num; i++) {
        std::snprintf(cell, sizeof cell, "  %2d", valid(i).day);
        line += cell;
    }
    line += "\n VHOUR";
    for (int i = 0; i < num; i++) {
        std::snprintf(cell, sizeof cell, " %2.2dZ", valid(i).hour);
        line += cell;
    }
    line += "\n";
    Vyk::print(line.c_str());

    // Thickness in decametres; pressure as the last three figures of the hectopascals.
    struct Row {
        char const* label;
        float (*value)(MosUData const&, int);
    };
    static const Row rows[] = {
        {" TEMP ", [](MosUData const& m, int i) { return m.t[i][LISTED_SLOT]; }},
        {" RHUM ", [](MosUData const& m, int i) { return m.rhum[i][LISTED_SLOT]; }},
        {" VERT ", [](MosUData const& m, int i) { return m.vert[i]; }},
        {" LIFT ", [](MosUData const& m, int i) { return m.lift[i]; }},
        {" THCK ", [](MosUData const& m, int i) { return m.thick[i] == FMISS ? FMISS : m.thick[i] / 10; }},
        {" WDIR ", [](MosUData const& m, int i) { return m.dir[i]; }},
        {" WSPD ", [](MosUData const& m, int i) { return m.spd[i]; }},
        {" PSL  ",
         [](MosUData const& m, int i) {
             // 1013 is shown as 13 and 987 stays 987. The missing value is tested first and passed
             // on unchanged, so that the loop below still knows it and leaves a blank.
             float p = m.slPres[i];
             return p != FMISS && p >= 1000 ? p - 1000 : p;
         }},
        {" PREC ", [](MosUData const& m, int i) { return m.prec[i]; }},
    };
    for (Row const& row : rows) {
        line = row.label;
        for (int i = 0; i < num; i++) {
            float v = row.value(*this, i);
            if (v == FMISS) {
                line += "    ";
            } else {
                std::snprintf(cell, sizeof cell, " %3.0f", static_cast<double>(v));
                line += cell;
            }
        }
        line += "\n";
        Vyk::print(line.c_str());
    }
    return 1;
}

} // namespace VYK
