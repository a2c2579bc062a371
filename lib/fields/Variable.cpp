/*
 * Converts a qualified variable between its text, its struct form and a packed integer code.
 * decode() recognises the qualifier by its prefix and fills type, low and high; the three text
 * writers take their prefix from one table indexed by type and add numbers themselves. Which bound
 * holds a threshold depends on the type: "below" types from decode() use low, "above" types use
 * high, and the writers and toIndCode() rely on that. A new qualifier therefore has to be added in
 * decode(), the table, the writers and the packing together.
 */
#include "fields/Variable.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Tools.h"
#include "core/Vyk.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }

// Qualifiers written as a plain prefix before the abbreviation.
struct PlainPrefix {
    char const* text;
    int type;
};
// The first match wins and only one prefix is removed: "mean_max_temp" becomes MEAN with the
// abbreviation "max_temp". The ensemble entries match only with an empty bracket.
const PlainPrefix PLAIN_PREFIXES[] = {
    {"mean_", Variable::MEAN}, {"accum_", Variable::ACCUM},       {"max_", Variable::MAX},
    {"min_", Variable::MIN},   {"ensmean[]", Variable::ENS_MEAN}, {"ensdev[]", Variable::ENS_DEV},
};

// Prefixes of the three text forms, by type (index = type); null where a form has none. The
// values of the bracketed forms are written by the caller.
struct TypeTexts {
    char const* abbrCode;
    char const* fileName;
    char const* label;
};
// Rows must stay in the order of Variable::Type, since the type is the index. Rows 10 and 16,
// member and percentile, are null throughout because their number sits inside the prefix.
const TypeTexts TYPE_TEXTS[] = {
    {"", "", ""},
    {"accum_", "accum_", "Accum "},
    {"mean_", "mean_", "Mean "},
    {"max_", "max_", "Max "},
    {"min_", "min_", "Min "},
    {nullptr, "prob[%]_", "Prob [%] "},
    {nullptr, "prob[%]_", "Prob [%] "},
    {"", "", "Prob [%] "},
    {"", "", "Prob [%] "},
    {nullptr, "prob[%]_", "Prob [%] "},
    {nullptr, nullptr, nullptr},
    {"ensmean[]", "ens_mean_", "Ens mean "},
    {"ensdev[]", "ens_sdev_", "Ens std dev "},
    {nullptr, "ens prob[%]_", "Ens prob [%] "},
    {nullptr, "ens prob[%]_", "Ens prob [%] "},
    {nullptr, "ens prob[%]_", "Ens prob [%] "},
    {nullptr, nullptr, nullptr},
};
constexpr int NUM_TYPES = sizeof TYPE_TEXTS / sizeof TYPE_TEXTS[0];

// A type outside the table gives null, and the writers then put no prefix before the abbreviation.
TypeTexts const* typeTexts(int type) { return type >= 0 && type < NUM_TYPES ? &TYPE_TEXTS[type] : nullptr; }

std::string number(float v) {
    String s;
    Tools::toString(v, s);
    return s.get();
}

// printf-style appending that grows the text (String::printf and aprintf cut at the capacity).
__attribute__((format(printf, 2, 3))) void appendf(String& out, char const* format, ...) {
    // Each single piece is limited to 159 characters; only the total may grow beyond that.
    char buf[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    out.append(buf);
}

// An unset member number counts as member 0, the unsigned form in the texts and a separate range
// in toIndCode().
int member(float low) { return isMiss(low) ? 0 : static_cast<int>(low); }

// The lowest index code of the ensemble probabilities: negative thresholds are folded above 5000.
int64_t foldedCode(float v) {
    // A threshold of -20 becomes 5020 while 20 stays 20, so the two signs do not share a code as
    // long as the magnitudes stay below 5000.
    int t = Tools::toInt(v);
    return t < 0 ? 5000 - t : t;
}

} // namespace

Variable::Variable() { init(); }

// Stores the text as it is, without decode(): "mean_temp" stays PLAIN with that whole text as its
// abbreviation.
Variable::Variable(char const* a) {
    init();
    set(a);
}

Variable::Variable(char const* a, char const* u) {
    init();
    set(a, u);
}

int Variable::init() {
    type = PLAIN;
    ind = M;
    low = FMISS;
    high = FMISS;
    abbr[0] = 0;
    name[0] = 0;
    units[0] = 0;
    return 1;
}

int Variable::set(char const* a) { return setAbbr(a); }

int Variable::set(char const* a, char const* u) {
    setAbbr(a);
    return setUnits(u);
}

int Variable::setType(int t) {
    type = t;
    return 1;
}

int Variable::setInd(int i) {
    ind = i;
    return 1;
}

int Variable::setName(char const* n) {
    StrLib::copy(name, sizeof name, n);
    return 1;
}

int Variable::setAbbr(char const* a) {
    StrLib::copy(abbr, sizeof abbr, a);
    return 1;
}

int Variable::setUnits(char const* u) {
    StrLib::copy(units, sizeof units, u);
    return 1;
}

int Variable::decode(char const* text) {
    if (!text || !*text)
        return 0;
    // Empties abbr, name and units before the text is parsed, so text must not point into this
    // object. Index and units from an earlier use are gone afterwards.
    init();
    for (auto const& p : PLAIN_PREFIXES) {
        int n = StrLib::length(p.text);
        if (StrLib::equal(text, p.text, n)) {
            type = p.type;
            return setAbbr(text + n);
        }
    }
    char c = 0;
    float v = FMISS;
    float w = FMISS;
    char rest[ABBR_SIZE] = "";
    if (StrLib::equal(text, "ensprob[", 8)) {
        // %39s leaves room for the terminator in rest, whose size is ABBR_SIZE.
        // "ensprob[>0.5]apcp" fills '>', 0.5 and "apcp", a count of 3.
        int n = std::sscanf(text, "ensprob[%c%f]%39s", &c, &v, rest);
        Vyk::outDebug(4, "ensprob: %c - %f - %s\n", c, v, rest);
        // Two conversions are enough here, so a threshold without an abbreviation is still
        // recognised.
        if (n >= 2 && c == '<') {
            type = ENS_PROB_BELOW;
            low = v;
        } else if (n >= 2 && c == '>') {
            type = ENS_PROB_ABOVE;
            high = v;
        } else if (n < 3 || std::isdigit(static_cast<unsigned char>(c))) {
            // The range form, written by toAbbrCode for ensemble probabilities between two values.
            rest[0] = 0;
            v = FMISS;
            // In "ensprob[10-20]apcp" the first scan took '1' as the sign and 0 as the value and
            // stopped at '-', a count of 2. This scan reads 10 and 20 afresh.
            if (std::sscanf(text, "ensprob[%f-%f]%39s", &v, &w, rest) >= 2) {
                type = ENS_PROB_BETWEEN;
                low = v;
                high = w;
            }
        }
        return setAbbr(rest);
    }
    if (StrLib::equal(text, "prob[", 5)) {
        int n = std::sscanf(text, "prob[%c%f]%39s", &c, &v, rest);
        Vyk::outDebug(4, "prob: %c - %f - %s\n", c, v, rest);
        // The digit test is needed beside the count: "prob[5-9]apcp" passes the first scan
        // completely, with '5' as the sign and -9 as the value.
        if (n < 3 || std::isdigit(static_cast<unsigned char>(c))) {
            rest[0] = 0;
            // The scan below writes straight into the members, so they are reset first and a bound
            // it cannot read stays unset.
            low = FMISS;
            high = FMISS;
            std::sscanf(text, "prob[%f-%f]%39s", &low, &high, rest);
            type = PROB_BETWEEN;
        } else if (c == '<') {
            type = PROB_BELOW;
            low = v;
        } else if (c == '>') {
            type = PROB_ABOVE;
            high = v;
        } else if (c == '^') {
            // The '^' form carries one value: the type is "between", with low set and high left
            // unset.
            type = PROB_BETWEEN;
            low = v;
        }
        return setAbbr(rest);
    }
    if (StrLib::equal(text, "ens[", 4)) {
        int m = 0;
        int n = std::sscanf(text, "ens[%c%d]%39s", &c, &m, rest);
        Vyk::outDebug(4, "ens: %c - %d - %s\n", c, m, rest);
        // A member written without a sign ("ens[12]") must not lose its first digit to the sign.
        if (n < 3 || std::isdigit(static_cast<unsigned char>(c))) {
            // Clearing the sign matters because %d reads one itself: "ens[-2]" without an
            // abbreviation also comes here, gives m = -2, and must not be negated again below.
            c = 0;
            m = 0;
            rest[0] = 0;
            std::sscanf(text, "ens[%d]%39s", &m, rest);
        }
        type = ENS_MEMBER;
        // "ens[-2]hght" arrives as '-' and 2 and is stored as -2; "ens[+3]hght" as 3.
        low = static_cast<float>(c == '-' ? -m : m);
        return setAbbr(rest);
    }
    if (StrLib::equal(text, "perc", 4)) {
        int p = 0;
        std::sscanf(text, "perc[%d]%39s", &p, rest);
        Vyk::outDebug(4, "perc: %d - %s\n", p, rest);
        type = PERCENTILE;
        // The whole percentile is kept in low, the field that also holds member numbers and lower
        // thresholds.
        low = static_cast<float>(p);
        return setAbbr(rest);
    }
    // Without a known prefix the text is the abbreviation itself and the type stays PLAIN.
    return setAbbr(text);
}

int Variable::toAbbrCode(String& out) const {
    out.clear();
    TypeTexts const* t = typeTexts(type);
    // An empty table text counts as a form and ends the choice here; only null leads on to the
    // branches that write numbers.
    if (t && t->abbrCode) {
        out.append(t->abbrCode);
    } else if (type == PROB_BELOW || type == ENS_PROB_BELOW) {
        appendf(out, "%s[<%s]", type == PROB_BELOW ? "prob" : "ensprob", number(low).c_str());
    } else if (type == PROB_ABOVE || type == ENS_PROB_ABOVE) {
        appendf(out, "%s[>%s]", type == PROB_ABOVE ? "prob" : "ensprob", number(high).c_str());
    } else if (type == PROB_BETWEEN || type == ENS_PROB_BETWEEN) {
        appendf(out, "%s[%s-%s]", type == PROB_BETWEEN ? "prob" : "ensprob", number(low).c_str(),
                number(high).c_str());
    } else if (type == ENS_MEMBER) {
        // Positive members get an explicit '+': 3 gives "ens[+3]", -2 gives "ens[-2]" and 0 gives
        // "ens[0]".
        int m = member(low);
        appendf(out, m > 0 ? "ens[+%d]" : "ens[%d]", m);
    } else if (type == PERCENTILE) {
        appendf(out, "perc[%s]", number(low).c_str());
    }
    out.append(abbr);
    return 1;
}

int Variable::toString(String& out) const {
    out.clear();
    TypeTexts const* t = typeTexts(type);
    // The table texts contain '%', so they go through append() and must not be passed to appendf()
    // as a format.
    if (t && t->fileName)
        out.append(t->fileName);
    else if (type == ENS_MEMBER)
        appendf(out, member(low) > 0 ? "ens[+%d]_" : "ens[%d]_", member(low));
    else if (type == PERCENTILE)
        appendf(out, "perc[%d]_", member(low));
    out.append(abbr);
    // Thresholds follow the abbreviation here, unlike in toAbbrCode(): PROB_ABOVE of "apcp" starts
    // "prob[%]_apcp_above_", and the value and units come after it.
    if (type == PROB_BELOW || type == ENS_PROB_BELOW)
        appendf(out, "_below_%s", number(low).c_str());
    else if (type == PROB_ABOVE || type == ENS_PROB_ABOVE)
        appendf(out, "_above_%s", number(high).c_str());
    else if (type == PROB_BETWEEN || type == ENS_PROB_BETWEEN)
        appendf(out, "_between_%s_and_%s", number(low).c_str(), number(high).c_str());
    if (units[0])
        appendf(out, "[%s]", units);
    return 1;
}

int Variable::toLabel(String& out) const {
    out.clear();
    TypeTexts const* t = typeTexts(type);
    if (t && t->label)
        out.append(t->label);
    else if (type == ENS_MEMBER)
        appendf(out, member(low) > 0 ? "Ens[+%d] " : "Ens[%d] ", member(low));
    else if (type == PERCENTILE)
        appendf(out, "%d Perc ", member(low));
    // The long name is preferred; the abbreviation stands in for a variable that has none.
    out.append(name[0] ? name : abbr);
    if (out.length() > 0)
        out.append(' ');
    switch (type) {
    case PROB_BELOW:
    case ENS_PROB_BELOW:
        appendf(out, "below %s ", number(low).c_str());
        break;
    // PROB_BELOW_HIGH and PROB_ABOVE_LOW, here and below, read the opposite bound from their plain
    // counterparts, which is why they are separate cases.
    case PROB_BELOW_HIGH:
        appendf(out, "below %s ", number(high).c_str());
        break;
    case PROB_ABOVE:
    case ENS_PROB_ABOVE:
        appendf(out, "above %s ", number(high).c_str());
        break;
    case PROB_ABOVE_LOW:
        appendf(out, "above %s ", number(low).c_str());
        break;
    case PROB_BETWEEN:
    case ENS_PROB_BETWEEN:
        appendf(out, "between %s and %s", number(low).c_str(), number(high).c_str());
        break;
    default:
        break;
    }
    if (units[0])
        appendf(out, "[%s]", units);
    return 1;
}

int Variable::toIndCode() const {
    // 64-bit arithmetic: an index read from a table may be large enough to overflow the packing.
    int64_t i = ind;
    int64_t code;
    switch (type) {
    case ACCUM:
        // The simple statistics add a multiple of 1000 to the index: MEAN of index 11 packs to
        // 1011, ACCUM to 2011.
        code = i + 2000;
        break;
    case MEAN:
        code = i + 1000;
        break;
    case MAX:
        code = i + 3000;
        break;
    case MIN:
        code = i + 4000;
        break;
    case PROB_BELOW:
        // The index moves up four digits to make room for the threshold: PROB_ABOVE 25 of index 61
        // gives 610000 + 25 + 1940002000 = 1940612025.
        code = i * 10000 + Tools::toInt(low) + 1940001000LL;
        break;
    case PROB_ABOVE:
        code = i * 10000 + Tools::toInt(high) + 1940002000LL;
        break;
    case PROB_BETWEEN:
        // Only low enters the code, so ranges that differ just in high share one.
        code = i * 10000 + Tools::toInt(low) + 1940003000LL;
        break;
    case ENS_MEMBER: {
        int64_t m = member(low);
        // Zero, negative and positive members have separate bases: for index 7, member 0 gives
        // 19300007, member -2 gives 19322007 and member 2 gives 19342007.
        code = m == 0 ? i + 19300000 : m < 0 ? i + 19320000 + (-m) * 1000 : i + 19340000 + m * 1000;
        break;
    }
    case ENS_MEAN:
        code = i + 19000000;
        break;
    case ENS_DEV:
        code = i + 19001000;
        break;
    case ENS_PROB_BELOW:
        // Index 11 below -20 gives 110000 + 5020 + 1910001000 = 1910116020.
        code = i * 10000 + foldedCode(low) + 1910001000LL;
        break;
    case ENS_PROB_ABOVE:
        code = i * 10000 + foldedCode(high) + 1910002000LL;
        break;
    case ENS_PROB_BETWEEN:
        code = i * 10000 + foldedCode(low) + 1910003000LL;
        break;
    case PERCENTILE: {
        double p = std::trunc(static_cast<double>(low));
        // Written as a negated "less than" so that NaN is turned away too. The limit has to come
        // before the cast, which is undefined for values an int64_t cannot hold.
        if (!(std::fabs(p) < 1e9))
            return M;
        // Here the percentile takes the upper digits and the index the lower ones: 90 of index 11
        // gives 1950900011.
        code = static_cast<int64_t>(p) * 10000 + i + 1950000000LL;
        break;
    }
    default:
        code = i;
        break;
    }
    // The bases near 1.9 billion leave little room below INT32_MAX: PROB_BELOW with threshold 0
    // fits up to index 20748, and larger ones return the missing value.
    return code >= INT32_MIN && code <= INT32_MAX ? static_cast<int>(code) : M;
}

int Variable::print() const {
    String line(200);
    line.printf("type: %d - ind: %d (%s) - %s", type, ind, abbr, name);
    if (units[0])
        line.aprintf(" [%s]", units);
    // The packed code closes the line, so a variable that cannot be packed shows Const::MISS
    // there.
    line.aprintf(" -- %d \n", toIndCode());
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
