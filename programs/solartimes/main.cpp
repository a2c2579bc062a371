// solartimes: sunrise, sunset and the twilights for a place, as a year chart, a month table, a
// day list (text or JSON) or a minute-by-minute table of the sun's position.
#include "core/Const.h"
#include "core/Date.h"
#include "core/Prog.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/CityTool.h"
#include "geo/EarthPoint.h"
#include "geo/Planet.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using VYK::Vyk;

namespace {

// Elevations of the sun in degrees, highest first. minuteTable depends on this ranking: its banner
// table lists them from lowest to highest and stops at the first level not passed.
constexpr double SUN = -0.83;
constexpr double CIVIL = -6;
constexpr double NAUTICAL = -12;
constexpr double ASTRONOMICAL = -18;
constexpr int RISE = -1;
constexpr int SET = 1;

// Days of the year completed by the end of each month, plain years in row 0 and leap years in row
// 1. The leading 0 lets January be handled like the other months.
constexpr int DAYS[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                             {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Difference of two neighbouring running totals: February of a leap year is 60 - 31 = 29. The
// month must be 1 to 12, because month 0 would index before the table; callers check or loop
// within that range first.
int daysInMonth(int year, int month) {
    int leap = VYK::Date::isYearLeap(year) ? 1 : 0;
    return DAYS[leap][month] - DAYS[leap][month - 1];
}

// Prints an hour of the day in the numbered style that styleOf picks. Values beyond 100 either way
// are not hours but the markers that Sun::crossing passes through, printed as words padded to the
// width of a time.
int printHour(double hour, int style) {
    if (hour > 100) {
        Vyk::outMessage(Vyk::PRINT, "%s", style == 1 ? " UP " : style == 2 ? "  UP " : "   UP   ");
        return 1;
    }
    if (hour < -100) {
        Vyk::outMessage(Vyk::PRINT, "%s", style == 1 ? "DOWN" : style == 2 ? " DOWN" : "  DOWN  ");
        return 1;
    }
    // Adding a zone offset can push an hour into the day before or after, so one day is wrapped
    // here: -1.5 becomes 22.5 and 25.25 becomes 1.25. The second test is no else branch, since a
    // tiny negative value plus 24 can round to exactly 24.
    if (hour < 0)
        hour += 24;
    if (hour >= 24)
        hour -= 24;
    if (style == 0) {
        // Half a second in hours, so that the truncations below round to the nearest second.
        // Without it 6.4999999 would print as 06:29:59 instead of 06:30:00.
        hour += 0.000138888;
        int h = static_cast<int>(hour);
        int m = static_cast<int>((hour - h) * 60);
        int s = static_cast<int>(((hour - h) * 60 - m) * 60);
        Vyk::outMessage(Vyk::PRINT, "%2.2d:%2.2d:%2.2d", h, m, s);
        return 1;
    }
    // Half a minute in hours, for rounding to the nearest minute: 5.76 is 5 h 45.6 min, becomes
    // about 5.7683, and prints as 0546 in style 1.
    hour += 0.0083333;
    int h = static_cast<int>(hour);
    int m = static_cast<int>((hour - h) * 60);
    if (style == 1)
        Vyk::outMessage(Vyk::PRINT, "%2.2d%2.2d", h, m);
    else if (style == 2)
        Vyk::outMessage(Vyk::PRINT, "%2.2d:%2.2d", h, m);
    else if (style == 3)
        Vyk::outMessage(Vyk::PRINT, h <= 11 ? "%2d:%2.2d AM" : "%2d:%2.2d PM", h <= 11 ? h : h - 12, m);
    else
        Vyk::outMessage(Vyk::PRINT, "%2.2d:%2.2d:%2.2d", h, m, static_cast<int>(((hour - h) * 60 - m) * 60));
    return 1;
}

// A day length of a full day prints as 24:00:00 rather than wrapping to midnight.
int printLength(double hours, int style) {
    // The upper limit leaves the never-crossing markers to printHour, which turns them into words.
    if (hours >= 24 && hours < 100) {
        Vyk::outMessage(Vyk::PRINT, style == 1 ? "2400" : style == 2 ? "24:00" : "24:00:00");
        return 1;
    }
    return printHour(hours, style);
}

// A location with its zone in two forms: the text as shown to the user, and the offset in hours
// used for calculation. The rule stays a space when the zone text has no letter.
struct Place {
    VYK::EarthPoint where;
    char zone[20] = "";
    double hours = 0;
    char rule = ' ';
};

// Decodes the half-hour codes: the last digit is the hour and a half is added away from zero. 15
// gives 5.5, and -13 gives -3.5 because fmod keeps the sign; 14 and -11 are still plain hours.
double zoneHours(int z) {
    if (z >= 15 || z <= -12)
        return std::fmod(z, 10) + (z > 0 ? 0.5 : -0.5);
    return z;
}

// A zone is a whole number of hours (15 and above, -12 and below encode half hours) or
// hours with a fraction ("5.5", "-3.5"), then an optional daylight rule letter. Anything else
// is refused: a zone read as 0 would shift every time printed.
bool parseZone(char const* text, Place& p) {
    // strtod also accepts words such as "inf" and "nan", hence the test for a finite value. After
    // it, end points to where the rule letter may stand.
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value))
        return false;
    // A point inside the number switches the half-hour codes off, so "-12.0" means twelve hours
    // while "-12" is a code for -2.5. Only the characters strtod used are searched.
    bool fraction = std::memchr(text, '.', static_cast<size_t>(end - text)) != nullptr;
    if (fraction) {
        if (value < -12 || value > 14)
            return false;
        p.hours = value;
    } else {
        // The range check comes before the cast to int, which would be undefined for a value too
        // large for an int.
        if (value < -99 || value > 99)
            return false;
        p.hours = zoneHours(static_cast<int>(value));
    }
    // At most one letter may follow the number: "-6c" passes, "-6cd" and "-6 " do not. The hours
    // are already stored by now, so the place may be used only after a true result.
    if (end[0] && (!std::isalpha(static_cast<unsigned char>(end[0])) || end[1]))
        return false;
    p.rule = end[0] ? end[0] : ' ';
    VYK::StrLib::copy(p.zone, sizeof p.zone, text);
    return true;
}

// Derives a zone from the longitude at 15 degrees an hour, cut towards zero: -98 gives -6. The
// result goes straight into hours without zoneHours, so a longitude of -180 means a real -12 and
// not the half-hour code.
void wholeZone(Place& p) {
    int z = p.where.lon == static_cast<float>(VYK::Const::MISS) ? 0 : static_cast<int>(p.where.lon / 15);
    std::snprintf(p.zone, sizeof p.zone, "%d", z);
    p.hours = z;
    p.rule = ' ';
}

// The place of the locate text; false, with a message, for a text that gives none (an
// unknown station, a latitude beyond a pole, a zone that cannot be read).
bool readPlace(char const* text, Place& p) {
    float lat, lon;
    char zone[20];
    // The number of fields read selects the form: two or three mean coordinates, fewer mean a
    // station id. The width of 19 leaves room for the terminating null in zone.
    int n = std::sscanf(text, "%f,%f,%19s", &lat, &lon, zone);
    if (n >= 2) {
        // The ranges are tested in the negated form so that a NaN, which sscanf can read, fails
        // too.
        if (!(lat >= -90 && lat <= 90) || !(lon >= -360 && lon <= 360)) {
            Vyk::outError("solartimes: no place at latitude %g, longitude %g\n", lat, lon);
            return false;
        }
        p.where.set(lat, lon, 0);
    } else {
        char id[20];
        // The first scan may not have reached zone, so it is emptied before the station form is
        // tried.
        zone[0] = 0;
        n = std::sscanf(text, "%19[^,],%19s", id, zone);
        if (n < 1 || !VYK::CityTool::locate("sao.cty", id, p.where)) {
            Vyk::outError("solartimes: unable to find the location: %s\n", text);
            return false;
        }
        p.where.elev = 0;
        // Brings the count to that of the coordinate form, so that below 3 means "no zone given"
        // for both: "id,zone" read 2 fields and becomes 3, a bare id becomes 2.
        n = n == 2 ? 3 : 2;
    }
    if (n < 3) {
        wholeZone(p);
        return true;
    }
    if (!parseZone(zone, p)) {
        Vyk::outError("solartimes: unable to read the zone: %s\n", zone);
        return false;
    }
    return true;
}

// The date text as year, month and day; false for a text that names no date of the calendar.
bool readDate(char const* text, int& kind, int& y, int& m, int& d, int& step) {
    char extra = 0;
    // The count of fields read becomes kind, which main also uses to choose the report: 1 year, 2
    // month, 3 day, 4 day with a minute step. A character after the step makes the count 5, which
    // is refused, and an empty text gives a negative count.
    kind = std::sscanf(text, "%d/%d/%d+%d%c", &y, &m, &d, &step, &extra);
    if (kind < 1 || kind > 4 || y < 1 || y > 9999)
        return false;
    // The month has to be checked before the day, since daysInMonth uses it as a table index.
    if (kind >= 2 && (m < 1 || m > 12))
        return false;
    if (kind >= 3 && (d < 1 || d > daysInMonth(y, m)))
        return false;
    // Nothing may follow the last number read.
    int read = 0;
    // Scans again with the form that matched, storing nothing but the length used. "2024/6x" reads
    // as kind 2, but the scan stops at the x and not at the end of the text, so it is refused; so
    // is a trailing slash or plus sign.
    char const* formats[] = {"%*d%n", "%*d/%*d%n", "%*d/%*d/%*d%n", "%*d/%*d/%*d+%*d%n"};
    std::sscanf(text, formats[kind - 1], &read);
    return read > 0 && text[read] == 0;
}

// The sun's state for a local moment: the date in the zone by its numeric offset (so half-hour
// zones are kept), converted to UTC for the ephemeris.
struct Sun {
    // Held by reference, so the Place must outlive the Sun. The jd below is the moment last given
    // to at(), which has to be called before crossing().
    Place const& place;
    VYK::Planet planet;
    double jd = 0;

    explicit Sun(Place const& p) : place(p) {}

    // The offset is passed in whole seconds, so 5.5 hours becomes 19800 and -3.5 becomes -12600.
    // The daylight rule is set before the seconds are computed.
    VYK::Date local(int year, int month, int day, int hour, int minute) const {
        VYK::Date d;
        d.set(VYK::DateVal(year, month, day, hour, minute, 0),
              static_cast<int>(std::lround(place.hours * 3600)), "L");
        d.setDaylightType(place.rule);
        d.computeSecs();
        return d;
    }
    void at(VYK::Date const& localDate) {
        // Works on a copy, so the caller's date stays in local time.
        VYK::Date utc = localDate;
        utc.changeTimezone(0, "Z");
        jd = VYK::Planet::getJulian(utc);
        reset();
    }
    // Puts the planet back to the stored moment and place. crossing() does this before each
    // search, so a result does not depend on the searches made before it.
    void reset() {
        VYK::EarthPoint w = place.where;
        planet.setTime(jd);
        planet.setLocate(w);
    }
    // Local time of the crossing, or the ±1000 of a sun that never crosses.
    double crossing(int dir, double elevation, int daylight) {
        reset();
        double h = planet.getElevHour(dir, elevation);
        // The marker is returned without the offsets. A real hour gets both and may leave the
        // range 0 to 24, as 2 with zone -6 and daylight 1 gives -3; printHour wraps it to 21.
        if (h >= 1000 || h <= -1000)
            return h;
        return h + place.hours + daylight;
    }
};

// Local hours as crossing() returns them: not wrapped to one day, and possibly a never-crossing
// marker.
struct DayTimes {
    double dawn, sunrise, sunset, dusk;
};

DayTimes dayTimes(Sun& sun, int y, int m, int d, int& daylight) {
    // The state at local noon decides daylight time for the whole day, so all four times carry the
    // same offset even on a day when the clocks change.
    VYK::Date noon = sun.local(y, m, d, 12, 0);
    daylight = noon.isDaylight() ? 1 : 0;
    sun.at(noon);
    DayTimes t;
    t.dawn = sun.crossing(RISE, CIVIL, daylight);
    t.sunrise = sun.crossing(RISE, SUN, daylight);
    t.sunset = sun.crossing(SET, SUN, daylight);
    t.dusk = sun.crossing(SET, CIVIL, daylight);
    return t;
}

// The rise alone tells whether the sun stays down (0) or up (24). Otherwise the unwrapped hours
// are subtracted, so the zone offset cancels out and a set past midnight still gives a positive
// length: 26 - 5 is 21.
double dayLength(double rise, double set) {
    if (rise < -100)
        return 0;
    if (rise > 100)
        return 24;
    return set - rise;
}

void yearChart(Sun& sun, int year, int style) {
    Vyk::outMessage(Vyk::PRINT, "Year: %d\n", year);
    Vyk::outMessage(Vyk::PRINT,
                    "Day    Jan       Feb       Mar       Apr       May       Jun       Jul       Aug "
                    "      Sep       Oct       Nov       Dec\n");
    for (int day = 1; day <= 31; ++day) {
        Vyk::outMessage(Vyk::PRINT, "%2d  ", day);
        for (int month = 1; month <= 12; ++month) {
            // A day the month lacks still needs a blank cell, or the later months would slide
            // left. Ten spaces match a cell of the year chart's default style, two 4-character
            // times with a dash and a space.
            if (day > daysInMonth(year, month)) {
                Vyk::outMessage(Vyk::PRINT, "          ");
                continue;
            }
            int dl;
            DayTimes t = dayTimes(sun, year, month, day, dl);
            printHour(t.sunrise, style);
            Vyk::outMessage(Vyk::PRINT, "-");
            printHour(t.sunset, style);
            Vyk::outMessage(Vyk::PRINT, " ");
        }
        Vyk::outMessage(Vyk::PRINT, "\n");
    }
}

void monthTable(Sun& sun, int year, int month, int style) {
    Vyk::outMessage(Vyk::PRINT, "Year: %d Month: %d\n", year, month);
    Vyk::outMessage(Vyk::PRINT,
                    "Day    Dawn   | Sunrise   Sunset  |   Dusk   =   Noon    DayLen  Twilight\n");
    // daysInMonth below would index outside its table for such a month.
    if (month < 1 || month > 12)
        return;
    for (int day = 1; day <= daysInMonth(year, month); ++day) {
        int dl;
        DayTimes t = dayTimes(sun, year, month, day, dl);
        Vyk::outMessage(Vyk::PRINT, "%2d : ", day);
        printHour(t.dawn, style);
        Vyk::outMessage(Vyk::PRINT, " | ");
        printHour(t.sunrise, style);
        Vyk::outMessage(Vyk::PRINT, " ");
        printHour(t.sunset, style);
        Vyk::outMessage(Vyk::PRINT, " | ");
        printHour(t.dusk, style);
        Vyk::outMessage(Vyk::PRINT, " = ");
        // When both values are the same marker their mean is that marker again, so the column
        // shows the word and not a false time.
        printHour((t.sunrise + t.sunset) / 2, style);
        Vyk::outMessage(Vyk::PRINT, " ");
        printLength(dayLength(t.sunrise, t.sunset), style);
        Vyk::outMessage(Vyk::PRINT, " ");
        printHour(t.sunrise - t.dawn, style);
        Vyk::outMessage(Vyk::PRINT, "\n");
    }
}

// One output label in its text and JSON forms, each with the message level it is issued at.
struct Line {
    char const* text;
    int textLevel;
    char const* json;
    int jsonLevel;
};

// Only the label has a level of its own; the value and the line end go out at PRINT. The JSON
// label ends with an opening quote, which the quote printed last closes. Set length for a
// duration, so that 24 hours do not wrap to zero.
void dayLine(Line const& l, bool json, double value, int style, bool length = false) {
    if (json)
        Vyk::outMessage(l.jsonLevel, "%s", l.json);
    else
        Vyk::outMessage(l.textLevel, "%s", l.text);
    if (length)
        printLength(value, style);
    else
        printHour(value, style);
    // Each JSON value is followed by a comma, which is valid only because main closes the object
    // with one more member.
    Vyk::outMessage(Vyk::PRINT, "%s", json ? "\"," : "\n");
}

void dayList(Sun& sun, VYK::Date const& date, int daylight, int style, bool json, bool riseSet) {
    if (json)
        Vyk::outMessage(Vyk::OUT1, " \"year\": %d, \"month\": %d, \"day\": %d,", date.year, date.month,
                        date.day);
    else
        Vyk::outMessage(Vyk::OUT1, "Year: %d Month: %d Day: %d\n\n", date.year, date.month, date.day);
    // The crossings below are searched from local noon of the date, so this must come first.
    sun.at(sun.local(date.year, date.month, date.day, 12, 0));
    static Line const events[] = {{"Ast Dawn:  ", 1, " \"astronomical dawn\": \"", 1},
                                  {"Nau Dawn:  ", 1, " \"nautical dawn\": \"", 5},
                                  {"Dawn:      ", 1, " \"dawn\": \"", 5},
                                  {"Sunrise:   ", 5, " \"sunrise\": \"", 5},
                                  {"Sunset:    ", 5, " \"sunset\": \"", 5},
                                  {"Dusk:      ", 1, " \"dusk\": \"", 5},
                                  {"Nau Dusk:  ", 1, " \"nautical dusk\": \"", 5},
                                  {"Ast Dusk:  ", 1, " \"astronomical dusk\": \"", 5}};
    // Runs parallel to events: entries 0 to 3 are morning crossings in rising order, 4 to 7 the
    // evening ones mirrored. Later code relies on 2 being dawn, 3 sunrise and 4 sunset.
    static double const elevations[] = {ASTRONOMICAL, NAUTICAL, CIVIL,    SUN,
                                        SUN,          CIVIL,    NAUTICAL, ASTRONOMICAL};
    double times[8];
    for (int i = 0; i < 8; ++i) {
        times[i] = sun.crossing(i < 4 ? RISE : SET, elevations[i], daylight);
        if (!riseSet || i == 3 || i == 4)
            dayLine(events[i], json, times[i], style);
    }
    if (riseSet)
        return;
    if (!json)
        Vyk::outMessage(Vyk::PRINT, "-------------------\n");
    dayLine({"Sol Noon:  ", 1, " \"solar noon\": \"", 5}, json, (times[3] + times[4]) / 2, style);
    dayLine({"Daylength: ", 1, " \"day length\": \"", 5}, json, dayLength(times[3], times[4]), style, true);
    dayLine({"Twilight:  ", 1, " \"twilight\": \"", 5}, json, times[3] - times[2], style);
}

// The step must be positive, or the inner loop would not end; main checks this. Minutes restart at
// 0 in every hour, so a step of 25 gives rows at 0, 25 and 50 and then the next full hour.
void minuteTable(Sun& sun, VYK::Date const& date, int step, int style) {
    Vyk::outMessage(Vyk::PRINT, "Year: %d Month: %d Day: %d\n", date.year, date.month, date.day);
    Vyk::outMessage(Vyk::PRINT, " Time  UTC    Elev   Elev(R) Azimuth  Zenith  Declin RtAscen\n");
    // Ordered from the lowest level to the highest. The dawn loop walks it upwards and the dusk
    // loop downwards, and both stop early because of that order.
    static struct {
        double level;
        char const* rise;
        char const* set;
    } const banners[] = {{ASTRONOMICAL,
                          "---- AST DAWN ----------------------------------------------------\n",
                          "---- AST DUSK ----------------------------------------------------\n"},
                         {NAUTICAL, "---- NAU DAWN ----------------------------------------------------\n",
                          "---- NAU DUSK ----------------------------------------------------\n"},
                         {CIVIL, "------ DAWN ------------------------------------------------------\n",
                          "------ DUSK ------------------------------------------------------\n"},
                         {SUN, "----- SUNRISE ----------------------------------------------------\n",
                          "----- SUNSET -----------------------------------------------------\n"}};
    double prev = -90;
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; minute += step) {
            double t = minute / 60.0 + hour + 0.0001;
            // Daylight time is worked out anew for every row, so on a day when the clocks change
            // the UTC column follows the change.
            VYK::Date local = sun.local(date.year, date.month, date.day, hour, minute);
            int d = local.isDaylight() ? 1 : 0;
            // May fall outside the day, which printHour wraps: about 20:00 in zone -6 with
            // daylight time gives 20 + 6 - 1 = 25, shown as 01:00.
            double u = t - sun.place.hours - d;
            sun.at(local);
            double e = sun.planet.getElevation();
            // The first test skips the row at midnight, where t is exactly 0.0001. No earlier
            // elevation exists there, and the starting -90 would announce every dawn stage if the
            // sun were already up.
            if (t > 0.0001 && e > ASTRONOMICAL) {
                for (auto const& b : banners) {
                    if (e <= b.level)
                        break;
                    // One step can pass several levels, and each gets its banner: from -13 to -5
                    // prints NAU DAWN and DAWN, but not AST DAWN, which was passed earlier.
                    if (prev < b.level)
                        Vyk::outMessage(Vyk::PRINT, "%s", b.rise);
                }
            }
            if (e < SUN) {
                // Highest level first, so banners appear in the order the sun passes them: from
                // 0.5 to -7 prints SUNSET, then DUSK, and stops at the nautical level.
                for (int i = 3; i >= 0; --i) {
                    if (e >= banners[i].level)
                        break;
                    if (prev > banners[i].level)
                        Vyk::outMessage(Vyk::PRINT, "%s", banners[i].set);
                }
            }
            printHour(t, style);
            Vyk::outMessage(Vyk::PRINT, " ");
            printHour(u, style);
            Vyk::outMessage(Vyk::PRINT, " %7.2f ", e);
            double r = sun.planet.getElevationRefract();
            // An elevation of exactly -90 is treated as no value, and blanks of the same width
            // keep the later columns in place.
            if (r == -90)
                Vyk::outMessage(Vyk::PRINT, "         ");
            else
                Vyk::outMessage(Vyk::PRINT, " %7.2f ", r);
            Vyk::outMessage(Vyk::PRINT, "%7.2f %7.2f %7.2f %7.2f \n", sun.planet.getAzimuth(),
                            sun.planet.getZenith(), sun.planet.getDeclination(),
                            sun.planet.getRightAscension());
            prev = e;
        }
    }
}

// Picks the time style from a comma-separated list and reports whether "riseset" is in it. Unknown
// words are ignored, the last style named wins, and the fallback holds when none is named.
int styleOf(char const* parameter, int fallback, bool& riseSet) {
    riseSet = false;
    int style = fallback;
    if (!parameter)
        return style;
    // The position in this table is the style number printHour expects, so the order must not
    // change.
    static char const* const names[] = {"hms", "hm", "h:m", "h:m_ap"};
    char item[40];
    char const* p = parameter;
    while (*p) {
        int n = 0;
        while (p[n] && p[n] != ',')
            ++n;
        // The size includes the terminator, so the copy ends at the comma. A word too long for the
        // buffer is cut and then matches no name.
        VYK::StrLib::copy(item, n + 1 < int(sizeof item) ? n + 1 : int(sizeof item), p);
        if (std::strcmp(item, "riseset") == 0)
            riseSet = true;
        for (int s = 0; s < 4; ++s)
            if (std::strcmp(item, names[s]) == 0)
                style = s;
        p += n;
        if (*p == ',')
            ++p;
    }
    return style;
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.set("solartimes");
    start.create(argc, argv);
    bool json = false;
    if (char const* out = Vyk::resrc.get("output"))
        json = std::strcmp(out, "json") == 0;
    if (start.help()) {
        Vyk::outMessage(Vyk::OUT1, " locate = lat,lon,zone or id,zone\n date = year for full year chart\n"
                                   "        year/mon for full month chart\n"
                                   "        year/mon/day for daily stats\n"
                                   "        year/mon/day+min for minute by minute stats\n");
        Vyk::exit(0);
    }
    // The banner would put plain text in front of the JSON object.
    if (!json)
        start.banner();

    VYK::String locate;
    if (char const* l = Vyk::resrc.get("locate"))
        locate = l;
    else {
        locate = VYK::Prog::prompt("Enter the location (lat,lon,zone): ");
        Vyk::resrc.put("locate", locate.get());
    }
    VYK::String dateText;
    if (char const* d = Vyk::resrc.get("date"))
        dateText = d;
    else {
        dateText = VYK::Prog::prompt("Enter the time (yyyy/mm/dd+nn): ");
        Vyk::resrc.put("date", dateText.get());
    }

    Place place;
    if (!readPlace(locate.get(), place))
        Vyk::exit(1);
    Sun sun(place);

    int kind = 0, step = 0;
    VYK::Date date;
    char const* dt = dateText.get();
    if (std::strcmp(dt, "cyear") == 0 || std::strcmp(dt, "cmonth") == 0 || std::strncmp(dt, "cday", 4) == 0) {
        date.set();
        date.addHours(static_cast<int>(place.hours));
        date.setDaylightType(place.rule);
        if (date.isDaylight())
            date.addHours(1);
        // The second letter tells the three words apart: y, m, or the a of "cday". A step may
        // follow the last one, so "cday+10" becomes kind 4 with a step of 10.
        kind = dt[1] == 'y' ? 1 : dt[1] == 'm' ? 2 : 3;
        if (kind == 3 && std::sscanf(dt + 4, "+%d", &step) == 1)
            kind = 4;
    } else {
        // readDate leaves fields the text does not give untouched, so these stand in for them:
        // "2024" becomes 1 January 2024.
        int y = 2000, m = 1, d = 1;
        if (!readDate(dt, kind, y, m, d, step)) {
            Vyk::outError("solartimes: unable to read the date: %s\n", dt);
            Vyk::exit(1);
        }
        date = sun.local(y, m, d, 12, 0);
        // Keeps the year exactly as it was read for the reports below.
        date.year = y;
    }
    int daylight = sun.local(date.year, date.month, date.day, 12, 0).isDaylight() ? 1 : 0;

    if (json) {
        Vyk::outMessage(Vyk::PRINT, "{");
        Vyk::outMessage(Vyk::OUT1,
                        "\"latitude\": %.2f, \"longitude\": %.2f, \"zone\": \"%s\", \"is daylight\": %d,",
                        place.where.lat, place.where.lon, place.zone, daylight);
    } else {
        Vyk::outMessage(Vyk::OUT1, "Lat: %7.2f Lon: %7.2f Zone: %s IsDaylight: %d\n", place.where.lat,
                        place.where.lon, place.zone, daylight);
    }

    bool riseSet = false;
    // Default style by kind: the year chart uses the compact form without a colon, the minute
    // table hours and minutes, the month and day reports seconds too. Entry 0 only fills the
    // unused kind 0.
    static int const defaults[] = {0, 1, 0, 0, 2};
    int style = styleOf(Vyk::resrc.get("parameter"), kind >= 1 && kind <= 4 ? defaults[kind] : 0, riseSet);
    // Catches a zero or negative step from either way of giving the date, before minuteTable loops
    // on it.
    if (kind == 4 && step <= 0) {
        Vyk::outWarning("Minute step %d is not positive\n", step);
        Vyk::exit(1);
    }
    if (kind == 1)
        yearChart(sun, date.year, style);
    else if (kind == 2)
        monthTable(sun, date.year, date.month, style);
    else if (kind == 3)
        dayList(sun, date, daylight, style, json, riseSet);
    else if (kind == 4)
        minuteTable(sun, date, step, style);
    // This last member has no comma after it and so completes the list that the earlier members
    // left open.
    if (json)
        Vyk::outMessage(Vyk::OUT1, " \"locate\": \"%s\"}", locate.get());
    Vyk::exit(0);
}
