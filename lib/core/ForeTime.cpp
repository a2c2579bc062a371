/*
 * Turns short time texts and packed integer codes into a kind, a unit and start and end numbers,
 * and turns those back into codes, texts, plot labels, hours and seconds. The constructors and the
 * value setters first reset the object through init, so nothing of an earlier value stays behind,
 * and then fill in what the input names. A field that was not given holds the missing value, and
 * the writers test for it before they compute. Numbers are counted in the object's own unit; only
 * getHours and getSeconds convert them. For kinds 2 to 5 getFore takes the end of the period, and
 * the time labels build on it.
 */
#include "core/ForeTime.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FMISS = static_cast<float>(Const::MISS);

// Exact comparison is enough because unset fields are assigned this very constant. Test before
// doing arithmetic: a sum or difference with a missing value no longer compares equal to it.
bool isMiss(float v) { return v == FMISS; }
bool isPeriod(int kind) { return kind >= 2 && kind <= 5; }

// The words of the kinds in texts and labels.
const struct {
    int kind;
    char const* word;
} KIND_WORDS[] = {{2, "rng"}, {3, "avg"}, {4, "acc"}, {5, "dif"}, {6, "max"}, {7, "min"}, {9, "any"}};

// Kinds without a word (0, 1, 8 and unset) give an empty string, so the result can be appended
// without a null check.
char const* kindWord(int kind) {
    for (auto const& k : KIND_WORDS)
        if (k.kind == kind)
            return k.word;
    return "";
}

// The kind named by the word after a period; a range when the word names none. Offset windows
// and analysis periods know no maximum or minimum.
int kindOfWord(char const* word, bool extremes) {
    for (auto const& k : KIND_WORDS) {
        // "rng" needs no match because the fallback below is already kind 2, and "any" after a
        // period also ends up as a range. With extremes false, "max" and "min" do the same.
        if (k.kind == 2 || k.kind == 9 || (!extremes && k.kind >= 6))
            continue;
        if (StrLib::iequal(word, k.word))
            return k.kind;
    }
    return 2;
}

// Seconds per unit, and the factor from a unit to hours.
const double UNIT_SECONDS[4] = {60, 3600, 86400, 2592000};
// A month counts as 30 days in both tables: 720 hours, 2592000 seconds.
const double UNIT_HOURS[4] = {1.0 / 60, 1, 24, 720};

// The unit is a public field and may hold any number; one outside 0 to 3 counts as hours, which
// keeps the table lookups in bounds.
int unitIndex(int unit) { return unit >= 0 && unit <= 3 ? unit : 1; }

// The packed code keeps whole times; a value that cannot be packed makes the code missing.
int packed(double code) { return code >= INT_MIN && code <= INT_MAX ? static_cast<int>(code) : M; }

char const* unitHead(int unit) { return unit == 2 ? "day" : unit == 3 ? "mon" : "hr"; }

} // namespace

ForeTime::ForeTime() { init(); }

ForeTime::ForeTime(char const* text) {
    init();
    decode(text);
}

ForeTime::ForeTime(int k, float s, float e) {
    init();
    set(k, s, e);
}

ForeTime::ForeTime(int code) {
    init();
    set(code);
}

int ForeTime::init() {
    kind = M;
    unit = 1;
    start = end = toOffset = offset = FMISS;
    return 1;
}

// The result of decode is dropped; call decode itself to learn whether the text held a forecast
// time.
int ForeTime::set(char const* text) {
    decode(text);
    return 1;
}

int ForeTime::set(int k, float s, float e) {
    init();
    kind = k;
    start = s;
    end = e;
    return 1;
}

int ForeTime::set(int k, int u, float s, float e) {
    set(k, s, e);
    // Must follow the call above, whose init puts the unit back to hours.
    unit = u;
    return 1;
}

int ForeTime::set(int code) {
    init();
    if (code == M)
        return 1;
    // The offset part above the kind digit is not read back.
    kind = (code / 1000000) % 10;
    if (kind == 0 || kind == 9) {
        // Single times carry only the start number.
        start = static_cast<float>(code % 1000);
        end = 0.0f;
        return 1;
    }
    // Periods hold the start in the thousands and the end in the last three digits: 3006012 is
    // kind 3 from 6 to 12. A first number above the second stands for a start before the analysis,
    // so 4006000 is kind 4 from -6 to 0.
    int a = (code / 1000) % 1000;
    int b = code % 1000;
    start = static_cast<float>(a > b ? -a : a);
    end = static_cast<float>(b);
    // Day and month periods keep their 800 and 900 marks in the values.
    if (a >= 900)
        unit = 3;
    else if (a >= 800)
        unit = 2;
    return 1;
}

int ForeTime::setEnd(DateVal const& date) {
    endDate = date;
    return 1;
}

int ForeTime::decode(char const* text) {
    init();
    if (!text || !*text)
        return 0;
    char head[10] = "";
    char word[10] = "";
    float span = FMISS;
    // The count n steers all that follows: "12" gives 1, "12-6" gives 2, and "12-6avg" gives 3
    // with head "12", span 6 and word "avg". A text that starts with a dash gives 0 and leaves
    // head empty.
    int n = std::sscanf(text, "%9[^-]-%f%9s", head, &span, word);
    if (n < 0)
        n = 0;
    // The number conversion also accepts "inf" and "nan"; such a span is dropped as if only the
    // head had been there.
    if (n >= 2 && !std::isfinite(span))
        n = 1;

    // Offset windows fill offset and toOffset and leave start and end missing, which is how toCode
    // and toString recognise them. The longest form is tried first: "time-0-6acc" is a window from
    // 0 to 6 of kind 4.
    if (StrLib::iequal(head, "time")) {
        float to = FMISS;
        char toWord[10] = "";
        if (std::sscanf(text, "%*9[^-]-%*f-%f%9s", &to, toWord) == 2 && std::isfinite(to)) {
            offset = span;
            toOffset = to;
            kind = kindOfWord(toWord, false);
        } else if (n == 3 && StrLib::iequal(word, "-acc")) {
            // "time-6-acc" has a start but no end: offset 6, toOffset missing.
            offset = span;
            kind = 4;
        } else if (n == 3) {
            // With a single number and a word the number is the end, so "time-6acc" equals
            // "time-0-6acc".
            offset = 0.0f;
            toOffset = span;
            kind = kindOfWord(word, false);
        } else if (n == 2) {
            offset = span;
        } else if (n == 1) {
            char after[10] = "";
            // In "time-acc" the number conversion failed on the word, so the word is read again as
            // text.
            std::sscanf(text, "%*9[^-]-%9s", after);
            offset = 0.0f;
            if (StrLib::iequal(after, "acc"))
                kind = 4;
        }
        return 0;
    }
    if (StrLib::iequal(head, "miss"))
        return 0;
    if (StrLib::iequal(head, "anal") || StrLib::iequal(head, "obs")) {
        kind = 1;
        start = 0.0f;
        if (n == 3) {
            // The period ends at the analysis: "anal-6acc" runs from -6 to 0.
            start = -span;
            end = 0.0f;
            kind = kindOfWord(word, false);
        }
        return 1;
    }
    if (StrLib::iequal(head, "init") || StrLib::iequal(head, "in")) {
        kind = 1;
        start = 0.0f;
        return 1;
    }

    // Reading head[1] is fine even for an empty head, since the array starts out zeroed.
    bool digitNext = head[1] >= '0' && head[1] <= '9';
    bool period = false;
    if (head[0] == 'h' && digitNext) {
        kind = 0;
        start = static_cast<float>(std::strtol(head + 1, nullptr, 10));
        period = true;
    } else if ((head[0] == 'd' || head[0] == 'e') && digitNext) {
        // d2 is the second day, e1 the evening of the first.
        kind = 0;
        // d2 gives 48 hours and e1 gives 36.
        start = std::strtof(head + 1, nullptr) * 24 + (head[0] == 'e' ? 12 : 0);
    } else if (head[0] >= '0' && head[0] <= '9') {
        kind = 0;
        float v = 0.0f;
        char unitWord[10] = "";
        // A unit word makes k 2 and keeps kind 0, so "3day" is a forecast at 72 hours, while plain
        // "12" becomes kind 9.
        int k = std::sscanf(head, "%f%9s", &v, unitWord);
        start = v;
        if (StrLib::iequal(unitWord, "day") || StrLib::iequal(unitWord, "d"))
            start *= 24;
        if (k == 1) {
            // A bare number is a time of any kind; a trailing "e" (taken in by the number) is the
            // evening of that day.
            kind = 9;
            size_t len = std::strlen(text);
            if (text[len - 1] == 'e' || text[len - 1] == 'E')
                start = start * 24 + 12;
        }
        period = true;
    }
    if (period && n == 3) {
        // The text names the end and the length, so "h12-6avg" becomes 6 to 12. The end has to be
        // saved before start is overwritten.
        end = start;
        start = end - span;
        kind = kindOfWord(word, true);
    }
    return 1;
}

int ForeTime::toCode() const {
    // Working in double lets large products exceed the int range without overflow, so that packed
    // can turn them into the missing code.
    auto whole = [](float v) { return std::trunc(static_cast<double>(v)); };
    if (kind == M || (isMiss(start) && isMiss(end))) {
        if (isMiss(offset))
            return M;
        // An offset window read without a kind word packs as kind 0.
        int k = kind == M ? 0 : kind;
        double to = isMiss(toOffset) ? 799 : whole(toOffset);
        // Adding 100 keeps offsets down to -100 from going negative. A window from 0 to 6 of kind
        // 4 packs as 1004799006, where 799 fills the place of the missing start.
        return packed((whole(offset) + 100) * 1e7 + k * 1e6 + 799000 + to);
    }
    double offsetPart = isMiss(offset) ? 0 : (whole(offset) + 100) * 1e7;
    double endNum = isMiss(end) ? 799 : whole(end);
    // A negative start is stored as the length of the period: -6 to 0 gives 6, which exceeds the
    // end and so reads back as negative.
    double startNum = isMiss(start) ? 799 : start >= 0 ? whole(start) : endNum - whole(start);
    // Day and month times are marked by 800 and 900; the 799 of a missing time is no time.
    double mark = unit == 2 ? 800 : unit == 3 ? 900 : 0;
    // Zero stays unmarked. Days 3 to 5 of kind 4 become 4803805.
    if (!isMiss(end) && endNum > 0)
        endNum += mark;
    if (!isMiss(start) && startNum > 0)
        startNum += mark;
    if (kind >= 2 && kind <= 7)
        return packed(offsetPart + kind * 1e6 + startNum * 1000 + endNum);
    if (kind == 9)
        return packed(offsetPart + 9e6 + startNum);
    // Forecast and analysis carry no kind digit, so an analysis at 0 packs as 0 and reads back as
    // kind 0.
    return packed(offsetPart + startNum);
}

int ForeTime::toString(String& out) const {
    out.clear();
    // Large enough for two floats of 39 digits with their signs, the unit word and the dashes.
    char buf[96];
    char const* head = unitHead(unit);
    if (isMiss(start) && isMiss(end)) {
        if (!isMiss(offset)) {
            std::snprintf(buf, sizeof buf, "%s-%.0f", head, offset);
            out.append(buf);
        }
        if (!isMiss(toOffset)) {
            std::snprintf(buf, sizeof buf, "-%.0f", toOffset);
            out.append(buf);
            if (kind >= 2 && kind <= 7)
                out.append(kindWord(kind));
        }
        return 1;
    }
    if (isMiss(start)) {
        if (isMiss(offset))
            std::snprintf(buf, sizeof buf, "%s-%.0f", head, end);
        else
            std::snprintf(buf, sizeof buf, "%s-%.0f-%.0f", head, offset, end);
        out.append(buf);
        if ((kind >= 2 && kind <= 7) || kind == 9)
            out.append(kindWord(kind));
        return 1;
    }
    if (kind == 9) {
        // A bare number, because decode reads one as kind 9.
        std::snprintf(buf, sizeof buf, "%.0f", start);
    } else if (kind < 2) {
        if (start == 0)
            std::snprintf(buf, sizeof buf, "anal");
        else
            std::snprintf(buf, sizeof buf, unit == 2 ? "%.0fday" : unit == 3 ? "%.0fmonth" : "%.0fhr", start);
    } else {
        // Written as end and length, the order decode expects: 6 to 12 of kind 3 gives
        // "12hr-6avg", and -6 to 0 of kind 4 gives "anal-6acc".
        float spanLen = end - start;
        if (unit == 2)
            std::snprintf(buf, sizeof buf, "%.0fday-%.0f", end, spanLen);
        else if (unit == 3)
            std::snprintf(buf, sizeof buf, "%.0fmon-%.0f", end, spanLen);
        else if (end == 0)
            std::snprintf(buf, sizeof buf, "anal-%.0f", spanLen);
        else
            std::snprintf(buf, sizeof buf, "%.0fhr-%.0f", end, spanLen);
    }
    out.append(buf);
    if (kind >= 2 && kind <= 7)
        out.append(kindWord(kind));
    return 1;
}

float ForeTime::getFore() const {
    if (isPeriod(kind)) {
        // Without an end, a period that starts at 0 still counts as time 0.
        if (isMiss(end))
            return start == 0 ? 0.0f : FMISS;
        return end;
    }
    return start;
}

float ForeTime::getHours() const {
    // A period is valid at its end, like the forecast time and the seconds of the period.
    float t = getFore();
    if (isMiss(t))
        return FMISS;
    return static_cast<float>(t * UNIT_HOURS[unitIndex(unit)]);
}

int64_t ForeTime::getSeconds() const {
    float t = isPeriod(kind) ? end : start;
    // Cutting off after the multiplication keeps parts of a unit: 0.5 hours is 1800 seconds. The
    // limits below come before the cast because converting a double outside the int64_t range is
    // undefined; NaN fails them too.
    double secs = std::trunc(static_cast<double>(t) * UNIT_SECONDS[unitIndex(unit)]);
    if (isMiss(t) || !(secs > -9e18 && secs < 9e18))
        return M;
    return static_cast<int64_t>(secs);
}

int ForeTime::toTimeLabel(float hours, String& out) {
    out.clear();
    // Missing, huge and NaN values leave the label empty but still return 1; the limits keep the
    // cast to int defined.
    if (isMiss(hours) || !(hours > -1e9f && hours < 1e9f))
        return 1;
    int h = static_cast<int>(hours);
    char buf[32];
    // Days are used only above 60 hours: 48 stays "48 hour", 72 is "3 day", 84 is "3.5 day" and 66
    // is "66 hour".
    if (h >= 61 && h % 24 == 0)
        std::snprintf(buf, sizeof buf, "%d day", h / 24);
    else if (h >= 61 && h % 24 == 12)
        std::snprintf(buf, sizeof buf, "%d.5 day", h / 24);
    else if (h == 0)
        std::snprintf(buf, sizeof buf, "analysis");
    else
        std::snprintf(buf, sizeof buf, "%d hour", h);
    out.append(buf);
    return 1;
}

int ForeTime::toTimeLabel(String& out) const {
    out.clear();
    float f = getFore();
    if (isMiss(f) || !(f > -1e9f && f < 1e9f))
        return 1;
    // Fractions are cut off here. Minutes turn into hours from 60 on, so 90 reads "1.50 hour".
    int h = static_cast<int>(f);
    char buf[32];
    if (unit == 0 && h < 60)
        std::snprintf(buf, sizeof buf, "%d min", h);
    else if (unit == 0)
        std::snprintf(buf, sizeof buf, "%.2f hour", h / 60.0);
    else if (unit == 2)
        std::snprintf(buf, sizeof buf, "%d day", h);
    else if (unit == 3)
        std::snprintf(buf, sizeof buf, "%d month", h);
    else
        return toTimeLabel(static_cast<float>(h), out);
    out.append(buf);
    return 1;
}

int ForeTime::toTimeLabelDay(String& out) const {
    out.clear();
    float f = getFore();
    if (isMiss(f) || !(f > -1e9f && f < 1e9f))
        return 1;
    // Unlike toTimeLabel, whole and half days are used from the start: 24 gives "1 day", 36 "1.5
    // day" and 0 "0 day". Minutes stay minutes.
    int h = static_cast<int>(f);
    char buf[32] = "";
    if (unit == 0)
        std::snprintf(buf, sizeof buf, "%d min", h);
    else if (unit == 2)
        std::snprintf(buf, sizeof buf, "%d day", h);
    else if (unit == 3)
        std::snprintf(buf, sizeof buf, "%d month", h);
    else if (h % 24 == 0)
        std::snprintf(buf, sizeof buf, "%d day", h / 24);
    else if (h % 24 == 12)
        std::snprintf(buf, sizeof buf, "%d.5 day", h / 24);
    else
        std::snprintf(buf, sizeof buf, "%d hour", h);
    out.append(buf);
    return 1;
}

int ForeTime::toVarLabel(String& out) const {
    out.clear();
    if (kind < 2 || kind > 8 || isMiss(start) || isMiss(end))
        return 1;
    char buf[64];
    // Values read from a code may still carry the 800 or 900 marks; they cancel in the difference,
    // so 803 to 805 is 2 days.
    float length = end - start;
    if (unit == 2 || (end >= 800 && end < 900))
        std::snprintf(buf, sizeof buf, "%.0f day ", length);
    else if (unit == 3 || end >= 900)
        std::snprintf(buf, sizeof buf, "%.0f month ", length);
    else if (unit == 0)
        // Rapid-update models average over minutes; calling those hours misstates the period 60-fold.
        std::snprintf(buf, sizeof buf, "%.0f min ", length);
    else
        std::snprintf(buf, sizeof buf, "%.0f hour ", length);
    out.append(buf);
    // Kind 8 has no word and gets the length alone.
    if (kind <= 7)
        out.append(kindWord(kind));
    return 1;
}

int ForeTime::print() const {
    // These words are for printing only and differ from the text words, for example "diff" against
    // "dif". An analysis or an unset kind prints as dashes.
    static const struct {
        int kind;
        char const* word;
    } printWords[] = {{0, "fore "}, {2, "rng "}, {3, "avg "}, {4, "acc "},
                      {5, "diff "}, {6, "max "}, {7, "min "}, {9, "any "}};
    String line(160);
    char const* word = "--- ";
    for (auto const& p : printWords)
        if (p.kind == kind)
            word = p.word;
    line.append(word);
    line.aprintf("%d %.1f %.1f", unit, start, end);
    if (!isMiss(offset))
        line.aprintf(" O=%.1f", offset);
    if (!isMiss(toOffset))
        line.aprintf(" TO=%.1f", toOffset);
    line.append("\n");
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
