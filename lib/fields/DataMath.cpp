/*
 * Combines, filters and rescales point sets, matching stations through a hash from identifier to
 * index. Sums, extremes and differences call header to shape and label the output, then append for
 * one station at a time; header must come first because append reads the field count to decide
 * whether to store a count. Two-set forms build a fresh result, while accumulating forms fold a
 * set into what the output already holds. Where the output is also an input, the work is done on a
 * copy, since the output changes while the input is still being read.
 */
#include "fields/DataMath.h"

#include "core/Const.h"
#include "core/Hash.h"
#include "core/StrLib.h"
#include "core/Unit.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/VarSpec.h"

#include <algorithm>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
// The hash spreads identifiers over at most this many buckets; more would stay empty.
constexpr int MAX_BUCKETS = 35177;
constexpr int MIN_BUCKETS = 64;

enum class Fold { MAX, MIN, ADD };

bool present(float v) { return v != FMISS; }

// Callers pass only present values; a missing marker would enter the result as if it were data.
float fold(Fold op, float r, float v) {
    switch (op) {
    case Fold::MAX:
        return std::max(r, v);
    case Fold::MIN:
        return std::min(r, v);
    case Fold::ADD:
        break;
    }
    return r + v;
}

bool numberField(Data const& d, int k) { return k >= 0 && k < d.getNumFields() && d.getType(k) == 1; }

// The stations of a set by identifier, so that matching two sets costs one lookup a station
// rather than a scan of the other set. The first station with an identifier wins; a station
// without one is never entered and matches nothing.
class StationIndex {
public:
    // The bucket count follows the set size within limits: 10 stations get 64 buckets, 100000 get
    // 35177.
    explicit StationIndex(Data const& d)
        : hash(Hash::INT, std::clamp(d.getNum(), MIN_BUCKETS, MAX_BUCKETS), 0, 1) {
        for (int i = 0; i < d.getNum(); i++)
            enter(d.getId(i), i);
    }
    void enter(char const* id, int i) {
        if (id && id[0] && !hash.search(id))
            hash.enter(id, i);
    }
    int find(char const* id) const {
        if (!id || !id[0])
            return -1;
        int const* i = static_cast<int const*>(hash.search(id));
        return i ? *i : -1;
    }

private:
    Hash hash;
};

// Reshapes out to n fields labelled from field k of src; field 1 (n = 2) counts values.
void header(Data& out, Data const& src, int k, int n, char const* countLabel) {
    out.setFields(n);
    out.setDate(src.getDate());
    out.setInfo(0, src.getInfo(k));
    VarSpec spec;
    src.getVarSpec(k, spec);
    out.setVarSpec(0, spec);
    if (n == 2)
        out.setInfo(1, countLabel);
}

// Appends station i of src (identifier and location) with a result and, for a counted set, its count.
int append(Data& out, Data const& src, int i, float v, float count) {
    // The new station goes at the end, so its index is the count taken before add. If add refuses,
    // no value is written.
    int j = out.getNum();
    if (!out.add(src, i, 0))
        return 0;
    out.setValue(j, 0, v);
    if (out.getNumFields() >= 2)
        out.setValue(j, 1, count);
    return 1;
}

float presentCount(float a, float b) { return static_cast<float>(present(a) + present(b)); }

// Walks a, looking up each station in b, then appends what only b has. If a has A=3, B=5 without
// counts and b has B=2, C=4, ADD gives A=3 (count 1), B=7 (count 2), C=4 (count 1). A field that
// does not hold numbers returns 0 with out untouched.
int combine(Fold op, Data& out, Data const& a, int ka, Data const& b, int kb, char const* countLabel) {
    if (!numberField(a, ka) || !numberField(b, kb))
        return 0;
    if (&out == &a || &out == &b) {
        Data result;
        int ok = combine(op, result, a, ka, b, kb, countLabel);
        Data::copy(out, result);
        return ok;
    }
    header(out, a, ka, 2, countLabel);
    // A previous sum brings its counts: its value already stands for that many values.
    int counted = op == Fold::ADD ? a.searchInfo("valid") : -1;
    StationIndex inA(a), inB(b);
    for (int i = 0; i < a.getNum(); i++) {
        float va = a.getValue(i, ka);
        int j = inB.find(a.getId(i));
        float vb = j >= 0 ? b.getValue(j, kb) : FMISS;
        // With one side missing the other side's value stands; with both missing, vb is itself the
        // marker and the station is kept without a value.
        float result = present(va) && present(vb) ? fold(op, va, vb) : present(va) ? va : vb;
        float count = presentCount(va, vb);
        if (counted >= 0) {
            float before = a.getValue(i, counted);
            // The stored count replaces the 0 or 1 that a's value would contribute: 3 before and a
            // present vb give 4, not 2.
            count = (present(before) ? before : 0.0f) + (present(vb) ? 1.0f : 0.0f);
        }
        append(out, a, i, result, count);
    }
    for (int j = 0; j < b.getNum(); j++) {
        // Stations of b whose identifier a has are skipped, so a repeat of one within b
        // contributes nothing; those without identifier are never found and so are all appended.
        if (inA.find(b.getId(j)) >= 0)
            continue;
        float vb = b.getValue(j, kb);
        append(out, b, j, vb, presentCount(vb, FMISS));
    }
    return 1;
}

// Folds field k of in into field 0 of out. If out holds A=5 with count 2, a present A=7 gives 12
// under ADD or 7 under MAX, with count 3 either way.
int accumulate(Fold op, Data& out, Data const& in, int k) {
    if (!numberField(in, k))
        return 0;
    if (&out == &in) {
        Data again(in);
        return accumulate(op, out, again, k);
    }
    // Only an out without stations takes its date, label and variable from in; otherwise its shape
    // stays as it is.
    if (out.getNum() == 0)
        header(out, in, k, 2, "Valid");
    bool counted = out.getNumFields() >= 2;
    StationIndex index(out);
    for (int i = 0; i < in.getNum(); i++) {
        float v = in.getValue(i, k);
        int j = index.find(in.getId(i));
        if (j < 0) {
            j = out.getNum();
            // Entering the new station at once lets a repeat later in the same set fold into it
            // instead of adding a second one.
            if (append(out, in, i, v, presentCount(v, FMISS)))
                index.enter(out.getId(j), j);
            continue;
        }
        if (!present(v))
            continue;
        if (counted) {
            float c = out.getValue(j, 1);
            out.setValue(j, 1, (present(c) ? c : 0.0f) + 1.0f);
        }
        float r = out.getValue(j, 0);
        // A station that has had only missing values so far takes v unchanged, since folding with
        // the marker would spoil the result.
        out.setValue(j, 0, present(r) ? fold(op, r, v) : v);
    }
    return 1;
}

// Applies f to every value of field k.
template <class F> int eachValue(Data& d, int k, F f) {
    if (!numberField(d, k))
        return 0;
    // Missing values reach f too, so each operation decides for itself whether to keep them.
    for (int i = 0; i < d.getNum(); i++)
        d.setValue(i, k, f(d.getValue(i, k)));
    return 1;
}

// Whether a set carries counts in field 1: exactly two fields, or a field 1 described "Valid".
bool countedSet(Data const& in) {
    return in.getNumFields() == 2 || (in.getNumFields() > 1 && StrLib::equal(in.getInfo(1), "Valid"));
}

Unit& converter() {
    static Unit unit;
    return unit;
}

} // namespace

int DataMath::max(Data& out, Data const& a, int ka, Data const& b, int kb) {
    return combine(Fold::MAX, out, a, ka, b, kb, "Valid");
}
int DataMath::max(Data& out, Data const& a, Data const& b) { return max(out, a, 0, b, 0); }
int DataMath::min(Data& out, Data const& a, int ka, Data const& b, int kb) {
    return combine(Fold::MIN, out, a, ka, b, kb, "valid");
}
int DataMath::min(Data& out, Data const& a, Data const& b) { return min(out, a, 0, b, 0); }
int DataMath::add(Data& out, Data const& a, int ka, Data const& b, int kb) {
    return combine(Fold::ADD, out, a, ka, b, kb, "valid");
}
int DataMath::add(Data& out, Data const& a, Data const& b) { return add(out, a, 0, b, 0); }

// If a has A=5, B=3 and b has A=2 with B missing, only A=3 results. The output has a single field,
// so append ignores the count of 0 passed to it.
int DataMath::diff(Data& out, Data const& a, int ka, Data const& b, int kb) {
    if (!numberField(a, ka) || !numberField(b, kb))
        return 0;
    if (&out == &a || &out == &b) {
        Data result;
        int ok = diff(result, a, ka, b, kb);
        Data::copy(out, result);
        return ok;
    }
    header(out, a, ka, 1, nullptr);
    StationIndex inB(b);
    for (int i = 0; i < a.getNum(); i++) {
        int j = inB.find(a.getId(i));
        if (j < 0)
            continue;
        float va = a.getValue(i, ka), vb = b.getValue(j, kb);
        if (present(va) && present(vb))
            append(out, a, i, va - vb, 0);
    }
    return 1;
}
int DataMath::diff(Data& out, Data const& a, Data const& b) { return diff(out, a, 0, b, 0); }

// Starting from an empty out, calling add once per set leaves the sums in field 0 and the number
// of present values in field 1, ready for average.
int DataMath::max(Data& out, Data const& in, int k) { return accumulate(Fold::MAX, out, in, k); }
int DataMath::max(Data& out, Data const& in) { return max(out, in, 0); }
int DataMath::min(Data& out, Data const& in, int k) { return accumulate(Fold::MIN, out, in, k); }
int DataMath::min(Data& out, Data const& in) { return min(out, in, 0); }
int DataMath::add(Data& out, Data const& in, int k) { return accumulate(Fold::ADD, out, in, k); }
int DataMath::add(Data& out, Data const& in) { return add(out, in, 0); }

// The comparison is exact and covers missing values, so from may be the missing marker itself, to
// fill gaps. offset and scale leave that marker alone.
int DataMath::replace(Data& d, int k, float from, float to) {
    return eachValue(d, k, [=](float v) { return v == from ? to : v; });
}
int DataMath::replace(Data& d, float from, float to) { return replace(d, 0, from, to); }
int DataMath::offset(Data& d, int k, float c) {
    return eachValue(d, k, [=](float v) { return present(v) ? v + c : v; });
}
int DataMath::offset(Data& d, float c) { return offset(d, 0, c); }
int DataMath::scale(Data& d, int k, float c) {
    return eachValue(d, k, [=](float v) { return present(v) ? v * c : v; });
}
int DataMath::scale(Data& d, float c) { return scale(d, 0, c); }

int DataMath::units(Data& d, int k, char const* to) {
    if (!numberField(d, k) || !to)
        return 0;
    std::string from = d.getUnits(k);
    if (Unit::equal(from.c_str(), to))
        return 0;
    // Without a rule every value would convert to missing: the data are kept as they are.
    if (!converter().valid(from.c_str(), to)) {
        Vyk::outWarning("No conversion from %s to %s\n", from.c_str(), to);
        return 0;
    }
    // The units text changes only after the values are converted, so they are not labelled with
    // units they do not have yet.
    eachValue(d, k, [&](float v) { return converter().convert(v, from.c_str(), to); });
    d.setUnits(k, to);
    return 1;
}
int DataMath::units(Data& d, char const* to) { return units(d, 0, to); }

// Returns how many stations were dropped, so 0 means no repeats rather than failure. Identifiers
// A, B, A and two empty ones leave four stations and return 1.
int DataMath::uniqueId(Data& out, Data const& in) {
    if (&out == &in) {
        Data again(in);
        return uniqueId(out, again);
    }
    Data::copyInfo(out, in);
    Hash seen(Hash::INT, std::clamp(in.getNum(), MIN_BUCKETS, MAX_BUCKETS), 0, 1);
    int dropped = 0;
    for (int i = 0; i < in.getNum(); i++) {
        char const* id = in.getId(i);
        // Points without identifier are distinct points, not repeats of one another.
        if (id[0] && seen.search(id)) {
            if (Vyk::isDebug(3))
                Vyk::printf("Dup: %s\n", id);
            dropped++;
            continue;
        }
        if (id[0])
            seen.enter(id, i);
        out.add(in, i);
    }
    return dropped;
}

// Only field 0 decides; a station with a value there stays even if its other fields are missing.
int DataMath::removeMiss(Data& out, Data const& in) {
    if (&out == &in) {
        Data again(in);
        return removeMiss(out, again);
    }
    Data::copyInfo(out, in);
    int dropped = 0;
    for (int i = 0; i < in.getNum(); i++) {
        if (present(in.getValue(i, 0)))
            out.add(in, i);
        else
            dropped++;
    }
    return dropped;
}

// With n = 3, counts 3 and 5 stay, while 2 and a missing count go. Fields beyond the result and
// its count are not carried over.
int DataMath::removeValid(Data& out, Data const& in, int n) {
    if (!countedSet(in))
        return 0;
    if (&out == &in) {
        Data again(in);
        return removeValid(out, again, n);
    }
    header(out, in, 0, 2, in.getInfo(1));
    for (int i = 0; i < in.getNum(); i++) {
        float count = in.getValue(i, 1);
        if (present(count) && count >= static_cast<float>(n))
            append(out, in, i, in.getValue(i, 0), count);
    }
    return 1;
}

// Turns sums into means: 12 with count 3 becomes 4. The count is kept, so the output still passes
// as a counted set and a second call would divide again.
int DataMath::average(Data& out, Data const& in) {
    if (!countedSet(in))
        return 0;
    if (&out == &in) {
        Data again(in);
        return average(out, again);
    }
    header(out, in, 0, 2, in.getInfo(1));
    for (int i = 0; i < in.getNum(); i++) {
        float v = in.getValue(i, 0), count = in.getValue(i, 1);
        // A count of 0 must not reach the division; such a station stays in the set with a missing
        // result.
        bool ok = present(v) && present(count) && count > 0;
        append(out, in, i, ok ? v / count : FMISS, count);
    }
    return 1;
}

// The comparison is strict: with "lower" and threshold 0, -2 becomes value and 0 stays. Missing
// values are not compared and remain missing.
int DataMath::cutoff(Data& out, char const* mode, float threshold, float value, Data const& in, int k) {
    if (!numberField(in, k))
        return 0;
    if (&out == &in) {
        Data again(in);
        return cutoff(out, mode, threshold, value, again, k);
    }
    header(out, in, k, 1, nullptr);
    bool lower = StrLib::equal(mode, "lower"), higher = StrLib::equal(mode, "higher");
    if (!lower && !higher)
        return 1;
    for (int i = 0; i < in.getNum(); i++) {
        float v = in.getValue(i, k);
        if (present(v) && (lower ? v < threshold : v > threshold))
            v = value;
        append(out, in, i, v, 0);
    }
    return 1;
}

} // namespace VYK
