/*
 * Writes a storm track as a text table and reads such a table back. The table has a date line, a
 * line with label and name, a heading, the positions and then the forecasts. Positions carry only
 * month, day and hour, so reading takes the year from the date line, or failing that from season.
 * The basin comes from the member, so basin and season must be set before read. The stream read
 * leaves redated and dropped for the read by file name to report.
 */
#include "products/HurVykFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "products/HurStorm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);
constexpr int LINE_SIZE = 160;

// 22 becomes 2022, 98 becomes 1998 and 122 becomes 2022; a four-digit year stays as it is.
int fullYear(int y) {
    if (y < 50)
        y += 2000;
    if (y < 200)
        y += 1900;
    return y;
}

// A wind or pressure word of a track line: a dash (or anything not a number) is missing.
float valueOf(char const* word) {
    char* end = nullptr;
    float v = std::strtof(word, &end);
    // end stays at word when no number was read. "nan" and "inf" do parse, so they need the finite
    // test.
    return end == word || !std::isfinite(v) ? FM : v;
}

} // namespace

HurVykFile::HurVykFile() : basin(1), season(M), mode(0), redated(false), dropped(0) {}

int HurVykFile::init() {
    basin = 1;
    season = M;
    return 1;
}

// 0 reads and 1 writes; another value is refused before mode changes.
int HurVykFile::open(char const* name, int m) {
    if (m != 0 && m != 1)
        return 0;
    mode = m;
    return openPlain(name, m == 0 ? "r" : "w") ? 1 : 0;
}

int HurVykFile::close() { return File::close(); }

int HurVykFile::write(HurStorm& storm) {
    // This also turns away summary tracks, whose numAdv is 0.
    if (storm.numAdv < 1)
        return 0;
    char line[LINE_SIZE];
    storm.formatSpan(line, sizeof line);
    printf("%s", line);
    char label[50];
    StrLib::copy(label, sizeof label, HurPos::getLabel(storm.basin, storm.type, storm.level));
    if (label[0] >= 'a' && label[0] <= 'z')
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    printf("%s %s\n", label, storm.name);
    // Must remain a single line, because read skips exactly one here.
    printf("ADV  LAT    LON      TIME     WIND  PR  STAT\n");
    for (int i = 0; i < storm.numAdv; ++i) {
        if (storm.adv[i].lat == FM)
            continue;
        storm.adv[i].formatLine(line, sizeof line);
        printf("%s", line);
    }
    // Forecasts go last, since read stops at the first number that begins with '+'.
    for (int i = 0; i < storm.numFore; ++i) {
        storm.fore[i].formatLine(line, sizeof line);
        printf("%s", line);
    }
    return 1;
}

int HurVykFile::write(char const* name, HurStorm& storm) {
    if (!StrLib::valid(name) || storm.numAdv < 1)
        return 0;
    // The table is written beside the target and renamed only after a good close, so a failed
    // write leaves an existing file as it was.
    std::string fresh = std::string(name) + ".new";
    if (!open(fresh.c_str(), 1))
        return 0;
    // The result can be ignored: its only refusal, a track without positions, was ruled out above.
    write(storm);
    bool ok = close() == 1;
    if (ok && std::rename(fresh.c_str(), name) == 0)
        return 1;
    FileTool::remove(fresh.c_str());
    return 0;
}

// Clears the storm first, so a 0 for want of a year leaves it without positions. An empty file
// still returns 1.
int HurVykFile::read(HurStorm& storm) {
    if (!isOpen())
        return 0;
    storm.init();
    storm.basin = basin;
    redated = false;
    dropped = 0;
    char line[LINE_SIZE];

    Date first;
    if (getLine(line, sizeof line) > 0) {
        int d1 = M, d2 = M, year = M;
        char m1[10] = "", m2[10] = "";
        // The form for one month fails on "Date: 30 SEP-02 OCT 2022", where a space and not '-'
        // follows the 30, and the second form then reads five fields.
        if (std::sscanf(line, "Date: %d-%d %9s %d", &d1, &d2, m1, &year) == 4) {
            first.set(fullYear(year), DateTool::decodeMonth(m1), d1, 0, 0, 0);
        } else if (std::sscanf(line, "Date: %d %9[^- ]-%d %9s %d", &d1, m1, &d2, m2, &year) == 5) {
            // For "30 DEC-02 JAN 2022" a is 12 and b is 1, so the track begins in 2021.
            int a = DateTool::decodeMonth(m1), b = DateTool::decodeMonth(m2);
            // The year written is the last position's: a track from December into January began
            // the year before.
            first.set(fullYear(year) - (a > b ? 1 : 0), a, d1, 0, 0, 0);
        }
    }

    if (getLine(line, sizeof line) > 0) {
        char w1[50] = "", w2[50] = "", w3[50] = "";
        int n = std::sscanf(line, "%49s %49s %49s", w1, w2, w3);
        // A storm without a label (no wind known yet) is written with its name alone.
        storm.setName(n >= 3 ? w3 : n == 2 ? w2 : w1);
    }
    getLine(line, sizeof line);

    int kept = 0;
    while (getLine(line, sizeof line) > 0) {
        HurPos p;
        int month = M, day = M, hour = M;
        char windWord[10] = "", presWord[10] = "", label[LINE_SIZE] = "";
        int n = std::sscanf(line, "%9s %f %f %d/%d/%dZ %9s %9s %159[^\n]", p.num, &p.lat, &p.lon, &month,
                            &day, &hour, windWord, presWord, label);
        // Six fields reach as far as the hour; wind, pressure and label may be absent.
        if (n < 6)
            continue;
        // Forecasts are not read back, so numFore stays 0.
        if (p.num[0] == '+')
            break;
        if (kept >= HurStorm::MAX_ADV) {
            // Reading goes on past the limit so that the warning can give the full number.
            ++dropped;
            continue;
        }
        if (!first.isSet()) {
            // A date line that does not parse: the first position's month and day in the
            // season the caller knows the track by; without one the positions have no year.
            if (season == M)
                return 0;
            if (month < 1 || month > 12 || day < 1 || day > 31)
                continue;
            first.set(season, month, day, 0, 0, 0);
            // A day that does not come back as given, such as 31 February, is not used, and the
            // next line gets its chance.
            if (!first.isSet() || first.month != month || first.day != day) {
                first.init();
                continue;
            }
            redated = true;
        }
        p.date = first;
        // The date starts from the track's first day and moves to this line's month, day and hour.
        // With a start on 30 December 2021, a position in January gives 12 - 1 = 11, above 5, so a
        // year is added.
        if (first.isSet() && p.date.adjustHour(month, day, hour)) {
            // Across a year end the month steps back or forward by the year.
            if (month - first.month > 5)
                p.date.addYears(-1);
            else if (first.month - month > 5)
                p.date.addYears(1);
        }
        // sscanf accepts "nan" and "inf" as coordinates.
        if (!std::isfinite(p.lat) || !std::isfinite(p.lon))
            continue;
        p.wind = valueOf(windWord);
        p.pres = valueOf(presWord);
        p.basin = basin;
        StrLib::copy(p.name, HurPos::NAME_SIZE, storm.name);
        p.level = HurPos::getLevel(p.wind);
        p.type = HurPos::TROPICAL;
        // The type is recovered from the label's wording alone; a label with neither word leaves
        // the position tropical.
        if (StrLib::contains(label, "EXTRA"))
            p.type = HurPos::EXTRATROPICAL;
        if (StrLib::contains(label, "SUB"))
            p.type = HurPos::SUBTROPICAL;
        // The smallest type of the positions: a track of subtropical positions only stays
        // subtropical.
        if (storm.type == M || p.type < storm.type)
            storm.type = p.type;
        if (storm.level == M || p.level > storm.level)
            storm.level = p.level;
        storm.adv[kept++] = p;
    }
    storm.numAdv = kept;
    return 1;
}

int HurVykFile::read(char const* name, HurStorm& storm) {
    if (!open(name, 0))
        return 0;
    int ok = read(storm);
    // Closed before the result is tested, so both outcomes release the file.
    close();
    if (!ok) {
        Vyk::outWarning("HurVykFile: the date line of %s does not parse and no season dates it: "
                        "track not read\n",
                        name);
        return 0;
    }
    if (redated)
        Vyk::outWarning("HurVykFile: the date line of %s does not parse: dated by its positions in %d\n",
                        name, season);
    // Still a success: the first 200 positions are kept, and with three more the warning says 3.
    if (dropped > 0)
        Vyk::outWarning("HurVykFile: %s holds %d positions beyond the %d of a storm: dropped\n", name,
                        dropped, HurStorm::MAX_ADV);
    return 1;
}

} // namespace VYK
