/*
 * Turns field texts such as "12hr:500mb:hght" into packed codes and compares two such
 * specifications. decode clears every field, then splits the text and hands its pieces to
 * ForeTime, Level and the variable table, so whatever the text leaves out stays Const::MISS. equal
 * relies on that: a missing number on either side does not count against a match. decode returns 1
 * whatever the text holds, so isSet and isVarSet are how a caller learns which fields were filled.
 */
#include "fields/GridSpec.h"

#include "core/Const.h"
#include "core/ForeTime.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Level.h"
#include "fields/VarName.h"
#include "fields/Variable.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;

// Qualifiers whose own bracket ("prob[>0.5]apcp") is part of the variable, not units.
char const* const QUALIFIERS[] = {"perc[", "prob[", "ensprob[", "ensmean[", "ensdev[", "ens["};

// The packed code of a variable text, completed from the variable table.
int variableCode(char const* text) {
    Variable var;
    var.decode(text);
    VarName names;
    if (var.abbr[0]) {
        char abbr[10];
        // The key is copied out first because get is handed var itself to fill.
        StrLib::copy(abbr, sizeof abbr, var.abbr);
        names.get(abbr, var);
    } else if (var.ind != M) {
        names.get(var.ind, var);
    }
    return var.toIndCode();
}

bool differ(int a, int b) { return a != M && b != M && a != b; }

} // namespace

GridSpec::GridSpec() { init(); }

GridSpec::GridSpec(char const* text) { decode(text); }

int GridSpec::init() {
    num = M;
    model = M;
    gridType = M;
    foreCode = M;
    levelType = M;
    levelCode = M;
    for (int& v : var)
        v = M;
    units[0] = 0;
    return 1;
}

// Leaves num, units and the further variable codes as they were, unlike decode, which clears them
// first.
int GridSpec::set(int m, int gt, int fc, int lt, int lc, int v) {
    model = m;
    gridType = gt;
    foreCode = fc;
    levelType = lt;
    levelCode = lc;
    var[0] = v;
    return 1;
}

int GridSpec::set(char const* text) { return decode(text); }

int GridSpec::setVar(int n, int code) {
    if (n < 0 || n >= NUM_VAR)
        return 0;
    var[n] = code;
    return 1;
}

int GridSpec::setUnits(char const* u) { return StrLib::copy(units, sizeof units, u); }

int GridSpec::decode(char const* text) {
    init();
    if (!text)
        return 1;
    // "#12:C" gives num 12 and units "C"; without digits sscanf stores nothing and num stays
    // missing.
    if (text[0] == '#') {
        std::sscanf(text + 1, "%d", &num);
        int colon = StrLib::index(text, ':');
        if (colon >= 0)
            setUnits(text + colon + 1);
        return 1;
    }
    if (text[0] == '+')
        text++;
    char field[150];
    StrLib::copy(field, sizeof field, text);

    // The search for a units bracket starts after the qualifier's own: in "prob[>0.5]apcp" from
    // points at "apcp".
    int from = 0;
    for (char const* q : QUALIFIERS) {
        if (std::strstr(field, q)) {
            int k = StrLib::index(field, ']');
            from = k >= 0 ? k + 1 : 0;
            break;
        }
    }
    char bracket[100] = "";
    // An empty rest is tested first, since from + 1 would lie beyond its terminator.
    char* open = field[from] ? std::strchr(field + from + 1, '[') : nullptr;
    if (open) {
        *open = 0;
        char* close = std::strchr(open + 1, ']');
        StrLib::copy(bracket, sizeof bracket, open + 1, close ? static_cast<int>(close - open - 1) : 99);
    }

    Strings parts(field, ':');
    // Two parts match neither branch and leave time, level and variable missing.
    if (parts.getNum() == 1) {
        var[0] = variableCode(parts.getString(0));
    } else if (parts.getNum() >= 3) {
        foreCode = ForeTime(parts.getString(0)).toCode();
        Level level(parts.getString(1));
        levelType = level.toTypeCode();
        levelCode = level.toLevelCode();
        var[0] = variableCode(parts.getString(2));
        if (parts.getNum() == 4)
            setUnits(parts.getString(3));
    }

    // Units first, then the format; a bracket that starts with its comma gives a format only.
    if (bracket[0]) {
        // "temp[C,plot]" has its comma at 1, so one character, "C", is copied; "[,plot]" keeps
        // units set by a fourth part.
        int comma = StrLib::index(bracket, ',');
        if (comma < 0)
            setUnits(bracket);
        else if (comma > 0)
            StrLib::copy(units, sizeof units, bracket, comma);
    }
    return 1;
}

// The order of a and b matters: a's further variable codes are tried too, but only b's first, and
// only a's start group is tested for 799.
bool GridSpec::equal(GridSpec a, GridSpec b) {
    if (differ(a.gridType, b.gridType) || differ(a.model, b.model))
        return false;
    // 3006012 and 3000012 share kind 3, so the whole codes count and they differ; 9000012 and 12
    // compare only their last three digits and pass.
    if (differ(a.foreCode, b.foreCode)) {
        int kindA = (a.foreCode / 1000000) % 10;
        int kindB = (b.foreCode / 1000000) % 10;
        int startA = (a.foreCode / 1000) % 1000;
        // "Any" kinds and kinds that differ compare the hour (or the end of the period) alone.
        bool whole = kindA == kindB && kindA != 9 && kindB != 9 && (startA != 799 || kindB == 0);
        if (whole || a.foreCode % 1000 != b.foreCode % 1000)
            return false;
    }
    if (differ(a.levelType, b.levelType))
        return false;
    if (a.levelType != M && b.levelType != M && differ(a.levelCode, b.levelCode))
        return false;
    if (a.var[0] != M && b.var[0] != M) {
        for (int v : a.var)
            if (v == b.var[0])
                return true;
        return false;
    }
    return true;
}

bool GridSpec::isSet() const {
    return num != M || model != M || gridType != M || foreCode != M || levelType != M || var[0] != M;
}

bool GridSpec::isVarSet() const { return var[0] != M; }

int GridSpec::print() const {
    String line(240);
    line.printf("GridSpec-n: %d m: %d gt: %d ft: %d lt: %d l: %d v: %d", num, model, gridType, foreCode,
                levelType, levelCode, var[0]);
    bool further = false;
    for (int i = 1; i < NUM_VAR; i++) {
        if (var[i] == M)
            continue;
        // Codes 61, 62 and 63 print as "v: 61[62,63]".
        line.aprintf("%c%d", further ? ',' : '[', var[i]);
        further = true;
    }
    if (further)
        line.append(']');
    line.aprintf(" %s\n", units);
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
