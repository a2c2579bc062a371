/*
 * Turns header text into dates and dates into label text, keeping nothing between calls. On the
 * way in, decode tries the line forms in table order on one shared record, stops at the first full
 * match and passes the fields to Date::set. On the way out, the createLabel overloads settle the
 * heading, the forecast words and the shift in time, then meet in the one that takes flags. That
 * one converts to the zone and prints the fields down to the first missing one, leaving the clock
 * part to timeText.
 */
#include "core/DateTool.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/ForeTime.h"
#include "core/String.h"
#include "core/Timezone.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
// Missing seconds and forecast hours are recognised by equality with this exact float, so test for
// it before doing arithmetic on them.
constexpr float FMISS = static_cast<float>(Const::MISS);

char const* const MONTHS_LONG[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// The fields a date line can give; every form reads into the same record, so a field read by
// a form that did not match stays filled.
struct LineFields {
    int hour = M, minute = M, day = M, monthNum = M, year = M;
    float second = FMISS;
    // Three letters and the terminator, which is the most that %3s in the line forms can write.
    char monthName[4] = "";
};

// Which fields a form reads, in the order of its conversions.
enum class Layout {
    HOUR_DAY_MON_YEAR,
    HOUR_MIN_DAY_MON_YEAR,
    HOUR_MIN_SEC_DAY_MON_YEAR,
    HOUR_DAY_MONNUM_YEAR,
    DAY_MON_YEAR,
};

struct LineForm {
    int fromEnd; // characters counted back from the end of the line; 0 for the whole line
    char const* format;
    Layout layout;
    // The count sscanf must return for a match. A weekday skipped by %*3s is not counted, so those
    // forms still need 4.
    int fields;
};

// Longer forms first, and a four-digit year before the two-digit one of the same shape, so
// that "2026" is never read as "20".
const LineForm LINE_FORMS[] = {
    {0, "%2dZ %2d %3s %4d", Layout::HOUR_DAY_MON_YEAR, 4},
    {0, "%2dZ %2d %3s %2d", Layout::HOUR_DAY_MON_YEAR, 4},
    {17, "%2d%2dZ %2d %3s %4d", Layout::HOUR_MIN_DAY_MON_YEAR, 5},
    {15, "%2d%2dZ %2d %3s %2d", Layout::HOUR_MIN_DAY_MON_YEAR, 5},
    {21, "%2d:%2d:%2fZ %2d %3s %4d", Layout::HOUR_MIN_SEC_DAY_MON_YEAR, 6},
    {19, "%2d:%2d:%2fZ %2d %3s %2d", Layout::HOUR_MIN_SEC_DAY_MON_YEAR, 6},
    {19, "%2dZ %*3s %2d %3s %4d", Layout::HOUR_DAY_MON_YEAR, 4},
    {17, "%2dZ %*3s %2d %3s %2d", Layout::HOUR_DAY_MON_YEAR, 4},
    {15, "%2dZ %2d %3s %4d", Layout::HOUR_DAY_MON_YEAR, 4},
    {13, "%2dZ %2d %3s %2d", Layout::HOUR_DAY_MON_YEAR, 4},
    {0, "%2d %2d %2d %2d", Layout::HOUR_DAY_MONNUM_YEAR, 4},
    {11, "%2d %3s %4d", Layout::DAY_MON_YEAR, 3},
    {0, "%2d %3s %2d", Layout::DAY_MON_YEAR, 3},
};

// The arguments of each case must agree in order and type with the conversions of every format
// using that layout. sscanf stores each field as it goes, so a form that fails halfway has already
// changed the record.
int scanForm(char const* p, LineForm const& form, LineFields& f) {
    switch (form.layout) {
    case Layout::HOUR_DAY_MON_YEAR:
        return std::sscanf(p, form.format, &f.hour, &f.day, f.monthName, &f.year);
    case Layout::HOUR_MIN_DAY_MON_YEAR:
        return std::sscanf(p, form.format, &f.hour, &f.minute, &f.day, f.monthName, &f.year);
    case Layout::HOUR_MIN_SEC_DAY_MON_YEAR:
        return std::sscanf(p, form.format, &f.hour, &f.minute, &f.second, &f.day, f.monthName, &f.year);
    case Layout::HOUR_DAY_MONNUM_YEAR:
        return std::sscanf(p, form.format, &f.hour, &f.day, &f.monthNum, &f.year);
    case Layout::DAY_MON_YEAR:
        return std::sscanf(p, form.format, &f.day, f.monthName, &f.year);
    }
    // Matches no form's field count, so a layout without a case would count as not matching.
    return 0;
}

// The time part of a date label (at most 24 characters): hour, hour and minute, or hour,
// minute and second, as 24-hour or 12-hour clock, with the UTC time in brackets on request.
void timeText(Date const& local, Date const& utc, Timezone const& zone, char* t, int size) {
    // 1 for the hour alone, 2 with the minute, 3 with the second; a missing minute hides the
    // second too.
    int known = local.minute == M ? 1 : local.second == FMISS ? 2 : 3;
    int h = local.hour, mi = local.minute, s = known == 3 ? static_cast<int>(local.second + 0.5f) : 0;
    char const* name = zone.getName();
    if (!zone.isSet()) {
        if (known == 1)
            std::snprintf(t, size, "%2.2dZ", h);
        else if (known == 2)
            std::snprintf(t, size, "%2.2d%2.2dZ", h, mi);
        else
            std::snprintf(t, size, "%2.2d:%2.2d:%2.2dZ", h, mi, s);
        return;
    }
    // Zero selects the 24-hour clock and any other value the 12-hour one; -1 also adds the UTC
    // bracket below. At offset -5 hours, 13:05 in a zone named EST then reads "1:05 PM EST
    // [1805Z]".
    if (zone.getPM() == 0) {
        if (known == 1)
            std::snprintf(t, size, "%2.2d%s", h, name);
        else if (known == 2)
            std::snprintf(t, size, "%2.2d%2.2d %s", h, mi, name);
        else
            std::snprintf(t, size, "%2.2d:%2.2d:%2.2d %s", h, mi, s, name);
    } else {
        // 12 AM is midnight and 12 PM noon.
        int shown = h % 12 == 0 ? 12 : h % 12;
        char const* half = h >= 12 ? "PM" : "AM";
        if (known == 1)
            std::snprintf(t, size, "%d %s %s", shown, half, name);
        else if (known == 2)
            std::snprintf(t, size, "%d:%2.2d %s %s", shown, mi, half, name);
        else
            std::snprintf(t, size, "%d:%2.2d:%2.2d %s %s", shown, mi, s, half, name);
    }
    if (zone.getPM() == -1) {
        // The bracket is written over the terminator of the local time, and snprintf cuts it off
        // at whatever room is left.
        int used = static_cast<int>(std::strlen(t));
        int us = known == 3 ? static_cast<int>(utc.second + 0.5f) : 0;
        if (known == 1)
            std::snprintf(t + used, size - used, " [%2.2dZ]", utc.hour);
        else if (known == 2)
            std::snprintf(t + used, size - used, " [%2.2d%2.2dZ]", utc.hour, utc.minute);
        else
            std::snprintf(t + used, size - used, " [%2.2d%2.2d%2.2dZ]", utc.hour, utc.minute, us);
    }
}

bool hasText(char const* s) { return s && *s; }

} // namespace

char const* const DateTool::months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
char const* const DateTool::months_lc[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                             "jul", "aug", "sep", "oct", "nov", "dec"};
char const* const DateTool::day_of_week[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

int64_t DateTool::getSeconds(char const* text) {
    if (!text)
        return M;
    // A digit must follow the '#'. The fields start out missing, so "#20261225" fills year, month
    // and day and leaves hour and minute missing.
    if (text[0] == '#' && text[1] >= '0' && text[1] <= '9') {
        DateVal val;
        std::sscanf(text + 1, "%4d%2d%2d%2d%2d", &val.year, &val.month, &val.day, &val.hour, &val.minute);
        return Date(val).getSeconds();
    }
    return std::strtoll(text, nullptr, 10);
}

int DateTool::getMinutes(char const* text) {
    if (!text)
        return 0;
    int hours = 0, minutes = 0;
    int n = std::sscanf(text, "%d:%d", &hours, &minutes);
    // Bounds the products; no offset or window is anywhere near a thousand days.
    if (n < 1 || hours < -24000 || hours > 24000 || minutes < -1000000 || minutes > 1000000)
        return 0;
    // Also taken for "5:", where no number follows the colon; the result is 300.
    if (n == 1)
        return hours * 60;
    // The sign is read with the hours only, so the minutes must be subtracted for a negative
    // value: "-5:30" gives -300 - 30 = -330.
    return hours < 0 ? hours * 60 - minutes : hours * 60 + minutes;
}

int DateTool::getCurrent(String& out) { return getCurrent(nullptr, out); }

// The style is compared exactly, case included; null or an unknown name keeps the default pattern.
int DateTool::getCurrent(char const* style, String& out) {
    char const* pattern = "%y %b %d  %H:%M:%SZ";
    if (style && std::strcmp(style, "RFC1123") == 0)
        pattern = "%d %b %Y %H:%M:%S GMT";
    else if (style && std::strcmp(style, "ISO8601") == 0)
        pattern = "%Y-%m-%dT%H:%M:%SZ";
    Date now;
    now.setCurrent();
    return now.toText(pattern, out);
}

int DateTool::decodeMonth(char const* name) {
    if (!name || !name[0])
        return 0;
    // First letters that name one month alone, in either case.
    static const struct {
        char letter;
        int month;
    } single[] = {{'D', 12}, {'F', 2}, {'N', 11}, {'O', 10}, {'S', 9}};
    // The cast is needed because toupper is undefined for negative char values. The table below
    // looks at this letter alone, so whatever follows an initial D, F, N, O or S is ignored.
    char first = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    for (auto const& row : single)
        if (first == row.letter)
            return row.month;
    // For J, M and A the case of the first letter is the case the telling letter must have, so
    // "Jan" is not a month name here while "JAN" and "jan" are.
    static const struct {
        char first;
        // Index of the letter that tells the months apart. "JUN" fails the 'A' at 1 and matches
        // 'N' at 2, giving 6.
        int pos;
        char letter;
        int month;
    } told[] = {{'J', 1, 'A', 1}, {'J', 2, 'N', 6}, {'J', 2, 'L', 7}, {'M', 2, 'R', 3},
                {'M', 2, 'Y', 5}, {'A', 2, 'R', 4}, {'A', 2, 'G', 8}};
    bool upper = name[0] == first;
    // Stops at the terminator, so no position past the end is read; "JU" has length 2, fails every
    // test at position 2 and gives 0.
    int len = name[1] ? (name[2] ? 3 : 2) : 1;
    for (auto const& row : told) {
        char wanted = upper ? row.letter : static_cast<char>(std::tolower(row.letter));
        if (first == row.first && row.pos < len && name[row.pos] == wanted)
            return row.month;
    }
    return 0;
}

// The result is 1 whether or not a form matched, so callers must look at the date itself to learn
// what was read.
int DateTool::decode(char const* text, Date& date) {
    date.init();
    if (!text)
        return 1;
    int len = static_cast<int>(std::strlen(text));
    LineFields f;
    for (auto const& form : LINE_FORMS) {
        // A shorter line would put the start pointer before the text.
        if (len < form.fromEnd)
            continue;
        // Counting back from the end lets other words stand before the date; forms with 0 need the
        // date at the start of the line.
        char const* p = form.fromEnd ? text + len - form.fromEnd : text;
        if (scanForm(p, form, f) != form.fields)
            continue;
        // A three-digit time ("930Z") leaves a blank where the form expects the hour's first digit.
        if (form.layout == Layout::HOUR_MIN_DAY_MON_YEAR && *p == ' ')
            std::sscanf(p + 1, "%1d%2d", &f.hour, &f.minute);
        // For "25 DEC 26" the earlier forms have already stored 25 as the hour before failing at
        // the missing Z, so it must be cleared here.
        if (form.layout == Layout::DAY_MON_YEAR)
            f.hour = M;
        break;
    }
    DateVal val;
    val.year = f.year == M ? M : DateVal::fullYear(f.year);
    // A month name takes precedence over a month number.
    val.month = f.monthName[0] ? decodeMonth(f.monthName) : f.monthNum;
    val.day = f.day;
    val.hour = f.hour;
    val.minute = f.minute;
    val.second = f.second;
    date.set(val);
    return 1;
}

// Out-of-range months, 0 from decodeMonth included, give an empty string and never null, so the
// result can go straight into a format.
char const* DateTool::getMonth(int month) { return month >= 1 && month <= 12 ? months[month - 1] : ""; }

char const* DateTool::getMonthLower(int month) {
    return month >= 1 && month <= 12 ? months_lc[month - 1] : "";
}

char const* DateTool::getMonthLong(int month) {
    return month >= 1 && month <= 12 ? MONTHS_LONG[month - 1] : "";
}

char const* DateTool::getDayWeek(int weekday) {
    return weekday >= 0 && weekday <= 6 ? day_of_week[weekday] : "";
}

int DateTool::createLabel(char const* prefix, Date const& date, Timezone const& zone, int flags,
                          String& label) {
    // Cleared before the date is tested, so a result of 0 leaves no old text behind.
    label.clear();
    if (!date.isSet())
        return 0;
    if (hasText(prefix)) {
        label.append(prefix);
        label.append(' ');
    }
    Date local = date;
    // With an unset zone the fields are printed as the date holds them.
    if (zone.isSet())
        local.changeTimezone(zone.getOffset(), zone.getName());
    // Taken from the original date, not from the converted copy; timeText needs it only for the
    // bracketed UTC time.
    Date utc = date;
    if (utc.zoneOffset != 0)
        utc.changeTimezone(0, "Z");

    int y2 = local.getYear00();
    char const* mon = getMonth(local.month);
    char const* wdy = getDayWeek(local.weekday);
    bool showWeekday = flags & 1;
    char buf[80];
    // Tested from the largest field down, and the first missing one ends the label: year alone,
    // month and year, then the day, then the clock. A full label with the weekday reads "12Z FRI
    // 25 DEC 26".
    if (local.month == M) {
        std::snprintf(buf, sizeof buf, "%2.2d", y2);
    } else if (local.day == M) {
        std::snprintf(buf, sizeof buf, "%3s %2.2d", mon, y2);
    } else if (local.hour == M) {
        if (showWeekday)
            std::snprintf(buf, sizeof buf, "%s %2d %3s %2.2d", wdy, local.day, mon, y2);
        else
            std::snprintf(buf, sizeof buf, "%2d %3s %2.2d", local.day, mon, y2);
    } else {
        // Room for 24 characters and the terminator; with weekday, day, month and year added, the
        // text stays well within buf.
        char t[25];
        timeText(local, utc, zone, t, sizeof t);
        if (showWeekday)
            std::snprintf(buf, sizeof buf, "%s %s %2d %3s %2.2d", t, wdy, local.day, mon, y2);
        else
            std::snprintf(buf, sizeof buf, "%s %2d %3s %2.2d", t, local.day, mon, y2);
    }
    label.append(buf);
    return 1;
}

int DateTool::createLabel(char const* prefix, Date const& date, Timezone const& zone, String& label) {
    return createLabel(prefix, date, zone, 0, label);
}

int DateTool::createLabel(Date const& date, Timezone const& zone, String& label) {
    return createLabel("", date, zone, 0, label);
}

int DateTool::createLabel(Date const& date, String& label) {
    return createLabel("", date, Timezone(), 0, label);
}

int DateTool::createLabel(Date const& date, Timezone const& zone, float hours, String& label) {
    Date moved = date;
    // A missing forecast time must not be used as a distance, so the date is labelled unmoved.
    if (hours != FMISS)
        moved.addSeconds(hours * 3600);
    return createLabel("", moved, zone, 0, label);
}

int DateTool::createLabel(Date const& date, Timezone const& zone, char const* text, ForeTime const& fore,
                          String& label) {
    label.clear();
    if (!date.isSet())
        return 0;
    String foreLabel;
    fore.toTimeLabel(foreLabel);
    float hours = fore.getFore();
    // Only whole forecast hours move the date: 6.5 adds 21600 seconds.
    Date moved = date;
    // A missing forecast time labels the date itself rather than one 9999 hours away.
    if (hours != FMISS)
        moved.addSeconds(std::trunc(hours) * 3600);
    String dateLabel;
    createLabel("", moved, zone, 0, dateLabel);
    label.append(hasText(text) ? text : "");
    label.append(' ');
    label.append(foreLabel);
    label.append(hours > 0 ? " valid " : " for ");
    label.append(dateLabel);
    return 1;
}

int DateTool::createLabel(Date const& date, Timezone const& zone, char const* text, float hours,
                          String& label) {
    label.clear();
    if (!date.isSet())
        return 0;
    // The word is lower case after a given text and capitalised when it opens the label.
    bool named = hasText(text);
    String word;
    if (hours == FMISS)
        word.copy(named ? "data" : "Data");
    else if (hours == 0)
        word.copy(named ? "analysis" : "Analysis");
    else {
        createHourLabel(hours, 0, word);
        word.trunc(19);
    }
    if (named)
        label.append(text);
    // Without a text the label is still empty here, and a separator would leave a leading blank.
    if (label.length() > 0)
        label.append(' ');
    label.append(word);
    Date moved = date;
    int flags = 0;
    // A forecast moves the date and shows the weekday. "Wind" with 12 hours from 12Z 25 DEC 26
    // gives "Wind 12 hour valid 00Z SAT 26 DEC 26"; with 0 hours it gives "Wind analysis for 12Z
    // 25 DEC 26".
    if (hours != 0 && hours != FMISS) {
        moved.addSeconds(hours * 3600);
        flags = 1;
    }
    String dateLabel;
    createLabel("", moved, zone, flags, dateLabel);
    label.append(hours > 0 ? " valid " : " for ");
    label.append(dateLabel);
    return 1;
}

int DateTool::createLabel(Date const& date, char const* text, float hours, String& label) {
    return createLabel(date, Timezone(), text, hours, label);
}

int DateTool::createHourLabel(float hours, int days, String& out) {
    out.clear();
    // No forecast distance to name, so the text stays empty and the result is still 1.
    if (hours == 0 || hours == FMISS)
        return 1;
    static const struct {
        float hours;
        char const* text;
    } halfDays[] = {{12, "0.5 day"}, {24, "1 day"}, {36, "1.5 day"}, {48, "2 day"}, {60, "2.5 day"}};
    if (days != 0) {
        for (auto const& h : halfDays) {
            // Exact comparison works because these whole numbers are represented exactly in a
            // float.
            if (hours == h.hours) {
                out.copy(h.text);
                return 1;
            }
        }
    }
    char buf[48];
    // The upper bound keeps the conversion to int in range. Up to 60 hours, day names come only
    // from the table above, so 48 reads "48 hour" when days is 0.
    if (hours > 60 && hours < 1e9f) {
        int h = static_cast<int>(hours);
        // Whole and half days only: 72 gives "3 day", 84 gives "3.5 day", and 66 falls through to
        // "66 hour".
        if (h % 24 == 0 || h % 24 == 12) {
            std::snprintf(buf, sizeof buf, h % 24 == 0 ? "%d day" : "%d.5 day", h / 24);
            out.copy(buf);
            return 1;
        }
    }
    // Even the largest float fits: a sign, 39 digits, " hour" and the terminator take 46
    // characters.
    std::snprintf(buf, sizeof buf, "%.0f hour", hours);
    out.copy(buf);
    return 1;
}

int DateTool::print(int64_t seconds) { return Date(seconds).print(); }

} // namespace VYK
