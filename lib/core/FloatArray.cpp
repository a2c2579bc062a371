#include "core/FloatArray.h"

#include "core/Const.h"
#include "core/Strings.h"
#include "core/Tools.h"
#include "core/Vyk.h"

#include <cmath>
#include <cstdlib>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

// A range item of a list cannot make an array larger than this: "0-1e9/1e-9" in a setting
// would otherwise try to allocate gigabytes.
constexpr int MAX_RANGE_VALUES = 100000;

// Reads "a-b/s" (each part a decimal number, a and b may be negative); false for any other text.
bool parseRange(char const* item, float& first, float& last, float& step) {
    if (!Tools::isFloat(item))
        return false;
    char* end = nullptr;
    first = strtof(item, &end);
    if (*end != '-')
        return false;
    char const* p = end + 1;
    last = strtof(p, &end);
    if (end == p || *end != '/')
        return false;
    p = end + 1;
    step = strtof(p, &end);
    return end != p && *end == 0;
}

} // namespace

FloatArray::FloatArray() : FloatArray(25) {}

FloatArray::FloatArray(int n) : values(MISSF) { values.init(n); }

FloatArray::FloatArray(char const* list) : FloatArray() { set(list); }

int FloatArray::init(int n) { return values.init(n); }

int FloatArray::init() { return values.init(); }

int FloatArray::getNum() const { return values.getNum(); }

int FloatArray::getMax() const { return values.getMax(); }

int FloatArray::add(float v) { return values.add(v); }

int FloatArray::expand(int n) { return values.expand(n); }

int FloatArray::set(int i, float v) { return values.set(i, v); }

float FloatArray::get(int i) const { return values.get(i); }

bool FloatArray::get(int i, float& v) const { return values.get(i, v); }

int FloatArray::offset(int i, float v) { return values.offset(i, v); }

int FloatArray::addRange(float first, float last, float step) {
    // A step that does not advance would never reach the end: take the first value alone.
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(last)) {
        values.add(first);
        return 1;
    }
    // Values are first + k*step rather than a running sum, and the end is allowed a rounding
    // slack, so that "0-1/0.1" ends at 1 instead of losing it to accumulated float error.
    float const slack = step * 1e-4f;
    for (int k = 0; k < MAX_RANGE_VALUES; k++) {
        float v = first + k * step;
        if (v > last + slack)
            break;
        values.add(v);
    }
    return 1;
}

int FloatArray::set(char const* list) {
    values.init();
    if (!list || !*list)
        return 0;
    Strings items(list, ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        float first, last, step;
        if (item && parseRange(item, first, last, step))
            addRange(first, last, step);
        else
            values.add(items.getFloat(i));
    }
    return 1;
}

int FloatArray::print() const {
    Vyk::outMessage("Num: %d\n", getNum());
    for (int i = 0; i < getNum(); i++)
        Vyk::outMessage("%f\n", get(i));
    return 1;
}

} // namespace VYK
