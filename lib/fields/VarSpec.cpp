/*
 * Turns an item text into time, level, variable and format, merges such items and writes them out
 * again. decode() resets the object, cuts off the item's bracket, splits the rest at colons and
 * lets the table lookup complete the variable. setFormat() looks at var.abbr, so the variable has
 * to be in place before the format. The update() overloads fill or replace parts from other
 * values, and the masked one leaves the time arithmetic to mergeTime(). Unset numbers hold
 * Const::MISS, or its float form in times and levels.
 */
#include "fields/VarSpec.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Timezone.h"
#include "core/Vyk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FMISS = static_cast<float>(Const::MISS);

bool isSet(float v) { return v != FMISS; }
// Cuts towards zero, so 6.75 hours count as 6 and -1.5 as -1.
float whole(float v) { return std::trunc(v); }

// Words whose bracket belongs to the variable ("prob[>0.5]apcp"), not to the item.
char const* const QUALIFIER_WORDS[] = {"perc", "prob", "ensprob", "ensmean", "ensdev", "ens"};

// Format tokens that choose how an item is drawn; later tokens win.
struct PlotToken {
    char const* token;
    int plotKind;
};
const PlotToken PLOT_TOKENS[] = {
    {"cf", VarSpec::CONTOUR},  {"ln", VarSpec::CONTOUR},   {"lcf", VarSpec::CONTOUR},
    {"dln", VarSpec::CONTOUR}, {"ndln", VarSpec::CONTOUR}, {"gvalue", VarSpec::CONTOUR},
    {"vect", VarSpec::VECT},   {"strm", VarSpec::VECT},    {"plot", VarSpec::PLOT},
    {"cplot", VarSpec::PLOT},  {"data", VarSpec::DATA},    {"value", VarSpec::DATA},
};

// Letters of print() by item kind and by plot kind (index = kind).
char const KIND_LETTERS[] = "-PVGFWM";
char const PLOT_LETTERS[] = "-pdcvMP";

// Kind 0 and kinds outside the string, such as an unset type, give '-' instead of an index out of
// range.
char letter(char const* letters, int kind) {
    int n = static_cast<int>(std::strlen(letters));
    return kind > 0 && kind < n ? letters[kind] : '-';
}

// The unsigned char parameter keeps characters above 127 from reaching isspace() as negative
// values, which it does not accept.
std::string withoutBlanks(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    return s;
}

// Looks only at the word after the last colon, without blanks and a leading '+': "24:500: +prob"
// counts as "prob". The whole word has to match, so "myprob" does not.
bool isQualifierWord(std::string const& item) {
    size_t colon = item.rfind(':');
    std::string word = withoutBlanks(colon == std::string::npos ? item : item.substr(colon + 1));
    if (!word.empty() && word[0] == '+')
        word.erase(0, 1);
    for (char const* q : QUALIFIER_WORDS)
        if (word == q)
            return true;
    return false;
}

// The content of the bracket opened at text[open]; a missing ']' lets it run to the end.
std::string bracketAt(std::string const& text, size_t open, size_t& close) {
    // On a missing ']' close becomes text.size(), which is also how decode() knows that no second
    // bracket can follow.
    close = text.find(']', open + 1);
    if (close == std::string::npos) {
        Vyk::outWarning("VarSpec: missing ]\n");
        close = text.size();
    }
    return text.substr(open + 1, close - open - 1);
}

// Merges a time into a target time as variable-list definitions apply them (see update()).
void mergeTime(ForeTime& t, ForeTime const& s) {
    bool sStart = isSet(s.start);
    bool sEnd = isSet(s.end);
    // A source with its own start is a complete time and replaces the target outright.
    if (sStart) {
        t = s;
        return;
    }
    // With neither start nor end, the source only changes the kind of the target time or shifts
    // it; toOffset then carries a period length.
    if (!sEnd) {
        float length = isSet(s.toOffset) ? whole(s.toOffset) : FMISS;
        if (!isSet(s.offset)) {
            if (s.kind == 4) {
                // An accumulation of the source's length ending where the target ends (or starts).
                if (isSet(t.end) || isSet(t.start)) {
                    // For example, toOffset 6 and a target with only start 24 give the period 18
                    // to 24. Without a length the start becomes unset. The end is computed first
                    // because the start is derived from it.
                    float end = whole(isSet(t.end) ? t.end : t.start);
                    t.end = end;
                    t.start = isSet(length) ? end - length : FMISS;
                }
                t.kind = 4;
                if (isSet(length))
                    t.toOffset = length;
            } else if (s.kind != M) {
                t.kind = s.kind;
            }
            return;
        }
        float offset = whole(s.offset);
        if (s.kind == 4) {
            t.kind = 4;
            t.toOffset = s.toOffset;
            if (isSet(t.end) || isSet(t.start)) {
                // The offset moves the end back before the length is taken off: target end 48,
                // offset 12 and toOffset 6 give 30 to 36.
                t.end = whole(isSet(t.end) ? t.end : t.start) - offset;
                t.start = isSet(length) ? t.end - length : FMISS;
            } else {
                // The target has no time to shift yet, so the offset is stored in it instead.
                t.offset = offset;
            }
        } else {
            // Other kinds just record the offset; the target keeps its start and its kind but
            // loses its end.
            t.offset = offset;
            t.end = FMISS;
        }
        return;
    }
    // The source has an end but no start, so its end is read as a period length, counted back from
    // the target's time. This needs a target start and a kind from 1 to 8; otherwise the source is
    // copied as it is.
    if (isSet(t.start) && s.kind >= 1 && s.kind <= 8) {
        float base = whole(isSet(t.end) ? t.end : t.start);
        float length = whole(s.end);
        // The base must be read before this assignment, which overwrites the target's start and
        // end.
        t = s;
        if (!isSet(s.offset)) {
            t.start = std::max(0.0f, base - length);
            t.end = base;
            t.offset = FMISS;
        } else {
            float offset = whole(s.offset);
            // Target end 48, length 12 and offset 6 give 30 to 42. The start is held at 0, so a
            // period longer than the time available is shortened.
            t.start = std::max(0.0f, base - length - offset);
            t.end = base - offset;
        }
        return;
    }
    t = s;
}

} // namespace

VarSpec::VarSpec() { init(); }

// decode() begins with init(), so the members are set even when it refuses the text.
VarSpec::VarSpec(char const* text) { decode(text); }

int VarSpec::init() {
    type = M;
    dataIndex = M;
    plus = 0;
    plotKind = NONE;
    fore.init();
    level.init();
    var.init();
    format[0] = 0;
    return 1;
}

int VarSpec::set(char const* text) { return decode(text); }

int VarSpec::set(VarSpec const& other) {
    // One set value among kind, start, end and offset is enough to take the whole time over;
    // toOffset alone is not.
    ForeTime const& t = other.fore;
    if (t.kind != M || isSet(t.start) || isSet(t.end) || isSet(t.offset))
        fore = t;
    if (other.level.type1 != M)
        level = other.level;
    return 1;
}

int VarSpec::set(Variable const& v) {
    var = v;
    return 1;
}

// Example: "24:500:prob[>0.5]hght[m,cf]" is cut into the item "24:500:prob[>0.5]hght" and the
// bracket "m,cf"; the item gives time 24, level 500 and the qualified variable, the bracket gives
// units "m" and format "cf", which selects CONTOUR.
int VarSpec::decode(char const* text) {
    init();
    type = PARAM;
    if (!text)
        return 1;
    Vyk::outDebug(4, "VS-decode: %s\n", text);
    std::string all(text);
    std::string item = all;
    std::string bracket;
    size_t open = all.find('[');
    if (open != std::string::npos) {
        item = all.substr(0, open);
        size_t close;
        if (isQualifierWord(item)) {
            // The first bracket is the qualifier's; the item's own bracket comes after it.
            bracketAt(all, open, close);
            // After an unclosed qualifier bracket there is nothing left to search, and substr()
            // with npos then keeps the whole text as the item.
            size_t next = close < all.size() ? all.find('[', close) : std::string::npos;
            item = all.substr(0, next);
            if (next != std::string::npos)
                bracket = bracketAt(all, next, close);
        } else {
            bracket = bracketAt(all, open, close);
        }
    }
    item = withoutBlanks(item);
    bracket = withoutBlanks(bracket);

    // The split comes after the item's bracket is removed, so colons inside that bracket do not
    // count as separators.
    Strings parts(item.c_str(), ':');
    int n = parts.getNum();
    if (n > 4) {
        Vyk::outWarning("VarSpec: invalid, wrong number of colons\n");
        return 0;
    }
    // 4 parts: time:level:variable:units; 3: time:level:variable; 2: level:variable.
    int varPart = n >= 3 ? 2 : n - 1;
    // The level is the part just before the variable: part 1 of three or four, part 0 of two. An
    // empty list gives varPart -1, which the test below rejects.
    if (n >= 3 && parts.valid(0))
        fore.set(parts.getString(0));
    if (n >= 2 && parts.valid(varPart - 1))
        level.set(parts.getString(varPart - 1));
    if (varPart >= 0 && parts.valid(varPart)) {
        char const* word = parts.getString(varPart);
        // The '+' has to go before var.decode(), which compares qualifier prefixes from the first
        // character on.
        if (*word == '+') {
            plus = 1;
            word++;
        }
        var.decode(word);
        if (var.abbr[0]) {
            // The key is copied out because names.get() fills var, the very object that holds the
            // abbreviation being looked up.
            char abbr[Variable::ABBR_SIZE];
            StrLib::copy(abbr, sizeof abbr, var.abbr);
            names.get(abbr, var);
        }
    }
    // Set after the lookup, so units written in the text replace those the lookup may have left.
    if (n == 4)
        var.setUnits(parts.getString(3) ? parts.getString(3) : "");

    if (!bracket.empty()) {
        if (StrLib::equal(var.abbr, "map") || StrLib::equal(var.abbr, "panel")) {
            setFormat(bracket.c_str());
            type = MAP_PANEL;
        } else {
            // Bracket units come last and win over a fourth part. An empty first field, as in
            // "[,cf]", leaves the units alone; without a comma the whole bracket is units.
            size_t comma = bracket.find(',');
            std::string units = bracket.substr(0, comma);
            if (!units.empty())
                var.setUnits(units.c_str());
            if (comma != std::string::npos)
                setFormat(bracket.c_str() + comma + 1);
        }
    }
    return 1;
}

int VarSpec::fillVar(int found, VarNameItem const& row, char const* text, int ind, char const* units) {
    // Clears var before the arguments are read, so text and units must not point into var's own
    // buffers. It also drops an earlier qualifier.
    var.init();
    if (found) {
        var.setInd(row.ind[0]);
        var.setAbbr(row.abbr);
        var.setName(row.name);
    } else {
        var.setInd(ind);
        var.setAbbr(text);
        var.setName(text);
    }
    var.setUnits(units);
    return found ? 1 : 0;
}

int VarSpec::setVar(int ind, char const* units) {
    VarNameItem row;
    int found = names.get(ind, row);
    // An index without a row leaves the units empty, whatever the caller passed.
    return fillVar(found, row, "", ind, found ? units : "");
}

int VarSpec::setVar(char const* text, char const* units) {
    VarNameItem row;
    char const* t = text ? text : "";
    // Only the first character decides, and atoi() stops at the first non-digit: "2temp" is looked
    // up as index 2.
    int found =
        std::isdigit(static_cast<unsigned char>(*t)) ? names.get(std::atoi(t), row) : names.get(t, row);
    return fillVar(found, row, t, M, units);
}

int VarSpec::setVar(char const* text) { return setVar(text, ""); }

int VarSpec::setFormat(char const* f) {
    StrLib::copy(format, sizeof format, f);
    // Set ahead of the token loop, so a matching token still overrides MAP or PANEL. If nothing
    // matches, plotKind keeps its earlier value.
    if (StrLib::equal(var.abbr, "map"))
        plotKind = MAP;
    else if (StrLib::equal(var.abbr, "panel"))
        plotKind = PANEL;
    Strings tokens(format, ',');
    for (int i = 0; i < tokens.getNum(); i++)
        for (auto const& p : PLOT_TOKENS)
            if (tokens.equal(i, p.token))
                plotKind = p.plotKind;
    return 1;
}

int VarSpec::toString(String& out) const {
    String t, l, v;
    fore.toString(t);
    level.toString(l);
    var.toString(v);
    out.clear();
    out.append(t);
    out.append(':');
    out.append(l);
    out.append(':');
    out.append(v);
    return 1;
}

int VarSpec::toInfoLabel(String& out) const {
    String parts[3];
    fore.toVarLabel(parts[0]);
    level.toLabel(parts[1]);
    var.toLabel(parts[2]);
    out.clear();
    for (auto& p : parts) {
        if (!p.valid())
            continue;
        // The blank depends on what is already written, so skipped parts leave no leading or
        // double blanks.
        if (out.length() > 0)
            out.append(' ');
        out.append(p);
    }
    out.trunc(89);
    return 1;
}

int VarSpec::toDateLabel(Date& date, Timezone& zone, char const* prefix, String& out) const {
    // Stays unset for an item without a forecast kind, and createLabel() receives that marker as
    // the hours.
    float hours = FMISS;
    if (fore.kind != M) {
        float f = fore.getFore();
        hours = isSet(f) ? whole(f) : FMISS;
    }
    DateTool::createLabel(date, zone, prefix, hours, out);
    return 1;
}

int VarSpec::toDateLabel(Date& date, char const* prefix, String& out) const {
    Timezone zone;
    return toDateLabel(date, zone, prefix, out);
}

int VarSpec::update(ForeTime& t, Level& l) {
    // The item keeps its own time only if it has both a kind and a start; otherwise the given time
    // replaces it whole, provided that one has a start or an end.
    if ((isSet(t.start) || isSet(t.end)) && (fore.kind == M || !isSet(fore.start)))
        fore = t;
    if (isSet(l.value1) && level.type1 == M)
        level = l;
    return 1;
}

int VarSpec::update(ForeTime& t) {
    // Unlike the overload with a level, a kind alone is enough here to keep the item's time.
    if (fore.kind != M)
        return 1;
    if (!isSet(t.start) && isSet(t.end) && t.kind > 0 && t.kind != M && isSet(fore.start)) {
        // A period length applied to a forecast time: the period ending then.
        float end = whole(fore.start) - (isSet(t.offset) ? whole(t.offset) : 0.0f);
        float length = whole(t.end);
        // End and length are taken beforehand because this overwrites fore.start. With fore.start
        // 36, t.end 12 and t.offset 6 the period becomes 18 to 30.
        fore = t;
        fore.end = end;
        fore.start = end - length;
        // The offset is already contained in the end; keeping it would leave it to be counted
        // again.
        fore.offset = 0.0f;
        return 1;
    }
    fore = t;
    return 1;
}

int VarSpec::update(Level& l) {
    if (level.type1 == M && isSet(l.value1))
        level = l;
    return 1;
}

int VarSpec::update(VarSpec& target, VarSpec const& source, int mask) {
    if (&target == &source)
        return 1;
    if (source.type != M)
        target.type = source.type;
    // The mask does not govern type, dataIndex, plus and plotKind. A source plot kind of PLOT
    // leaves the target's choice standing, while NONE overwrites it.
    target.dataIndex = source.dataIndex;
    target.plus = source.plus;
    if (source.plotKind != PLOT)
        target.plotKind = source.plotKind;
    if ((mask & UPD_LEVEL) && isSet(source.level.value1))
        target.level = source.level;
    // Unlike the level, the variable is copied without a test, so an empty source variable empties
    // the target's. The table access in names is not merged.
    if (mask & UPD_VAR)
        target.var = source.var;
    if (mask & UPD_FORMAT)
        StrLib::copy(target.format, sizeof target.format, source.format);
    if (mask & UPD_TIME)
        mergeTime(target.fore, source.fore);
    return 1;
}

int VarSpec::update(VarSpec const& source, int mask) { return update(*this, source, mask); }

int VarSpec::update(VarSpec const& source) { return update(*this, source, UPD_ALL); }

int VarSpec::printDetails() const {
    Vyk::print("VarSpec:\n  Fore: ");
    fore.print();
    Vyk::print("  Level: ");
    level.print();
    Vyk::print("  Var: ");
    var.print();
    if (format[0]) {
        // The extra 20 characters hold the label, the newline and the terminator around a format
        // of full length.
        String line(FORMAT_SIZE + 20);
        line.printf("  Format: %s\n", format);
        Vyk::print(line.get());
    }
    return 1;
}

int VarSpec::print() const {
    String t, l, v;
    fore.toString(t);
    level.toString(l);
    var.toString(v);
    String line(400);
    // The three flag letters are item kind, plot kind and the '+' mark: a final PARAM item drawn
    // as contours shows "PcA".
    line.printf("VarSpec: %c%c%c  F: %s  L: %s  V: %s %d", letter(KIND_LETTERS, type),
                letter(PLOT_LETTERS, plotKind), plus ? 'A' : '-', t.get(), l.get(), v.get(), var.toIndCode());
    if (format[0])
        line.aprintf("  Format: %s", format);
    line.append('\n');
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
