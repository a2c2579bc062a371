/*
 * Keeps a list of storm tracks and decides which track an advisory belongs to. The update for an
 * advisory looks up name and basin first; if that finds nothing, or a track that lacks its
 * beginning, searchNew looks for a track the advisory could continue under a new name. Summary
 * lines enter as tracks that hold only two markers. The vector always has capacity elements, of
 * which the first count are in use.
 */
#include "products/HurStorms.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "products/HurData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

// Tells update whether a track is whole from its start; a summary counts as whole. Only slot 0 is
// looked at, so the answer depends on the order of the positions.
bool startsAtFirst(HurStorm const& s) {
    char const* num = s.adv[0].num;
    return StrLib::equal(num, "01") || StrLib::equal(num, "1") || StrLib::equal(num, "BEG");
}

// The type code of a summary's type word. The tropical words (WV, TD, TS, HU) are 0; the
// letters of the other types keep their own codes, so that a summary rewritten from its own
// lines says S for a subtropical storm as before.
int typeOfWord(char const* word) {
    if (HurPos::getType(word) == 0)
        return 0;
    for (int t = HurPos::POST_TROPICAL; t <= HurPos::REMNANT; ++t)
        if (StrLib::equal(word, HurPos::getTypeAbbr(t)))
            return t;
    // A word that fits no type ends here, so the result is a valid code and not a missing value.
    return HurPos::POST_TROPICAL;
}

} // namespace

HurStorms::HurStorms() : HurStorms(GROW) {}

// A size of zero or less falls back to GROW. The slots exist from the start, so add assigns to
// them instead of appending.
HurStorms::HurStorms(int n) : count(0), capacity(n > 0 ? n : GROW) {
    storms.resize(static_cast<size_t>(capacity));
}

int HurStorms::init() {
    // Slots from count on are not read, and add overwrites them whole, so only those in use are
    // cleared. Capacity stays.
    for (int i = 0; i < count; ++i)
        storms[static_cast<size_t>(i)].init();
    count = 0;
    return 1;
}

// Never shrinks. Growing may move the vector's storage, so references to held storms do not
// outlive it.
int HurStorms::expand(int n) {
    if (n <= capacity)
        return 1;
    Vyk::outDebug(1, "Expanding storms to %d\n", n);
    storms.resize(static_cast<size_t>(n));
    capacity = n;
    return 1;
}

int HurStorms::add(HurStorm const& storm) {
    if (count >= capacity)
        expand(capacity + GROW);
    storms[static_cast<size_t>(count++)] = storm;
    Vyk::outDebug(1, "Total storms: %d max: %d\n", count, capacity);
    return 1;
}

// With count 3, -1 gives 2 and -3 gives 0, while -4 is still negative after the addition and gives
// -1.
int HurStorms::index(int i) const {
    if (i < 0)
        i += count;
    return i >= 0 && i < count ? i : -1;
}

// Unlike get, this takes no negative index, and it cannot append.
int HurStorms::set(int i, HurStorm const& storm) {
    if (i < 0 || i >= count)
        return 0;
    storms[static_cast<size_t>(i)] = storm;
    return 1;
}

// On a bad index out is left as it was; the overload by value then returns a freshly built storm.
int HurStorms::get(int i, HurStorm& out) const {
    int k = index(i);
    if (k < 0)
        return 0;
    out = storms[static_cast<size_t>(k)];
    return 1;
}

HurStorm HurStorms::get(int i) const {
    HurStorm s;
    get(i, s);
    return s;
}

// 0 marks a bad index, as the basin codes start at 1.
int HurStorms::getLocation(int i) const {
    int k = index(i);
    return k < 0 ? 0 : storms[static_cast<size_t>(k)].basin;
}

bool HurStorms::checkLocation(int basin) const {
    for (int i = 0; i < count; ++i)
        if (storms[static_cast<size_t>(i)].basin == basin)
            return true;
    return false;
}

// The name alone would not do, since different basins can hold storms of the same name.
int HurStorms::getInd(char const* name, int basin) const {
    for (int i = 0; i < count; ++i)
        if (storms[static_cast<size_t>(i)].basin == basin &&
            StrLib::equal(storms[static_cast<size_t>(i)].name, name))
            return i;
    return -1;
}

// Replaces the held track as a whole; nothing is merged.
int HurStorms::update(HurStorm const& storm) {
    int i = getInd(storm.name, storm.basin);
    if (i < 0)
        return add(storm);
    storms[static_cast<size_t>(i)] = storm;
    return 1;
}

// Returns the first track whose last position fits in basin, number, time and place, not the
// nearest one, or -1. The cheap tests come first.
int HurStorms::searchNew(HurData const& data) const {
    Vyk::outDebug(4, "SEARCHING %s...\n", data.name);
    int num = std::atoi(data.pos.num);
    // Advisory 1 opens a storm, so it cannot continue a track.
    if (num == 1 || count == 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        HurStorm const& s = storms[static_cast<size_t>(i)];
        // Only a storm of the same basin can have been renamed into this one.
        if (s.numAdv < 1 || s.basin != data.pos.basin)
            continue;
        HurPos const& last = s.adv[s.numAdv - 1];
        // atoi drops a letter suffix: after 4A, advisory 5 gives 1 and 4B gives 0, and both pass,
        // while 7 gives 3 and fails.
        int diff = num - std::atoi(last.num);
        Vyk::outDebug(5, "NUM: %d\n", diff);
        if (diff < 0 || diff > 2)
            continue;
        if (!data.pos.date.isSet() || !last.date.isSet())
            continue;
        int64_t secs = data.pos.date - last.date;
        Vyk::outDebug(5, "SECS: %d\n", static_cast<int>(secs));
        // 43200 seconds are 12 hours.
        if (secs > 43200)
            continue;
        // Must come before the subtraction: two missing coordinates would differ by 0 and pass as
        // the same place.
        if (data.pos.lat == FM || data.pos.lon == FM || last.lat == FM || last.lon == FM)
            continue;
        float dlat = std::fabs(data.pos.lat - last.lat), dlon = std::fabs(data.pos.lon - last.lon);
        Vyk::outDebug(5, "LOC: %.1f %.1f\n", dlat, dlon);
        // Each axis is tested on its own: a move from 14.0 to 17.5 north is 3.5 degrees and
        // passes.
        if (dlat > 5.0f || dlon > 5.0f)
            continue;
        Vyk::outDebug(4, "FOUND: %s\n", s.name);
        return i;
    }
    return -1;
}

int HurStorms::update(HurData& data) {
    int i = getInd(data.name, data.pos.basin);
    bool fromFirst = i >= 0 && startsAtFirst(storms[static_cast<size_t>(i)]);
    if (i >= 0 && !fromFirst)
        Vyk::outDebug(4, "Storm doesn't start at 01\n");
    // A track that starts midway may be the later part of a storm whose beginning is held under
    // another name, so it is searched for as well.
    if (i < 0 || !fromFirst) {
        int j = searchNew(data);
        // The search can also return track i itself, which then needs no renaming and is updated
        // below.
        if (j >= 0 && j != i) {
            // The renamed track must take the advisory before anything is renamed or cleared.
            HurStorm renamed = storms[static_cast<size_t>(j)];
            Vyk::outDebug(1, "Found matching storm: %d %s -> %s\n", j, renamed.name, data.name);
            // The copy gets the new name first, because HurStorm::update refuses an advisory whose
            // name differs from the track's.
            renamed.setName(data.name);
            if (!renamed.update(data))
                return 0;
            storms[static_cast<size_t>(j)] = renamed;
            if (i >= 0) {
                Vyk::outDebug(1, "Clearing old storm: %d\n", i);
                // The emptied track keeps its slot, so count and the indexes of the other storms
                // do not change.
                storms[static_cast<size_t>(i)].init();
            }
            return 1;
        }
        Vyk::outDebug(1, "No matching storm\n");
        if (i < 0) {
            add(HurStorm());
            Vyk::outDebug(1, "New storm: %s\n", data.name);
            // The new track is empty and takes name and basin from the advisory. It is reached by
            // index because add may have moved the storage.
            return storms[static_cast<size_t>(count - 1)].update(data);
        }
    }
    Vyk::outDebug(1, "Updating storm: %s\n", data.name);
    // i is valid here, as the branch above returns when the name was not found.
    return storms[static_cast<size_t>(i)].update(data);
}

int HurStorms::add(int basin, char const* line) {
    char name[HurStorm::NAME_SIZE] = "", start[20] = "", end[20] = "";
    char maxWind[10] = "", minPres[10] = "", maxType[10] = "", lastWind[10] = "", lastPres[10] = "",
         lastType[10] = "";
    // One word is enough: the arrays start empty, so absent fields become missing values. Each
    // width leaves room for the terminator.
    if (!line || std::sscanf(line, "%19s %19s %19s %9s %9s %9s %9s %9s %9s", name, start, end, maxWind,
                             minPres, maxType, lastWind, lastPres, lastType) < 1)
        return 0;
    // A storm already held stays untouched and counts as success, so a summary line never replaces
    // a track with positions.
    if (getInd(name, basin) >= 0) {
        Vyk::outDebug(4, "Storm found\n");
        return 1;
    }
    Vyk::outDebug(4, "Storm new\n");
    auto number = [](char const* word) {
        // A leading dash means missing, which also rules out negative numbers; a value too large
        // for a float becomes missing too.
        float v = word[0] && word[0] != '-' && StrLib::isNum(word) ? std::strtof(word, nullptr) : FM;
        return std::isfinite(v) ? v : FM;
    };
    HurStorm s;
    s.setName(name);
    s.basin = basin;
    float wind = number(maxWind);
    s.level = HurPos::getLevel(wind);
    s.type = typeOfWord(maxType);
    HurPos& beg = s.adv[0];
    StrLib::copy(beg.num, HurPos::NUM_SIZE, "BEG");
    StrLib::copy(beg.name, HurPos::NAME_SIZE, name);
    beg.basin = basin;
    beg.date.set(start);
    beg.wind = wind;
    beg.pres = number(minPres);
    beg.type = s.type;
    beg.level = s.level;
    HurPos& last = s.adv[1];
    StrLib::copy(last.num, HurPos::NUM_SIZE, "END");
    StrLib::copy(last.name, HurPos::NAME_SIZE, name);
    last.basin = basin;
    last.date.set(end);
    last.type = typeOfWord(lastType);
    last.wind = number(lastWind);
    last.level = HurPos::getLevel(last.wind);
    last.pres = number(lastPres);
    // Must stay 0 although two slots are filled: isSummary depends on it, and the first real
    // advisory then overwrites the markers.
    s.numAdv = 0;
    return add(s);
}

// Orders by the date in slot 0, a summary's start marker included. Whole tracks are swapped, so
// indexes obtained earlier no longer hold.
int HurStorms::sortDate() {
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (storms[static_cast<size_t>(i)].adv[0].date > storms[static_cast<size_t>(j)].adv[0].date)
                std::swap(storms[static_cast<size_t>(i)], storms[static_cast<size_t>(j)]);
    return 1;
}

int HurStorms::print() const {
    for (int i = 0; i < count; ++i)
        storms[static_cast<size_t>(i)].print();
    return 1;
}

int HurStorms::printAll() const {
    for (int i = 0; i < count; ++i)
        storms[static_cast<size_t>(i)].printAll();
    return 1;
}

} // namespace VYK
