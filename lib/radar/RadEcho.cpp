/*
 * Clears weak echoes near a radar, blends four neighbouring gates and writes class indices into an
 * image. The radius and ramp come as numbers or comma items and are read by filter on each call,
 * while blend and mark use no stored state.
 */
#include "radar/RadEcho.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "graphics/Image.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

RadEcho::RadEcho() : clearRadius(0), rampCut(Const::MISS), rampLength(Const::MISS) {}

int RadEcho::setRamp(int cut, int length) {
    rampCut = cut;
    rampLength = length;
    return 1;
}

int RadEcho::setItem(char const* item) {
    if (StrLib::iequal(item, "crad", 4)) {
        if (StrLib::length(item) > 5)
            clearRadius = std::atoi(item + 5);
        return 1;
    }
    if (StrLib::iequal(item, "ramp", 4)) {
        // "%d:%d" after the first five characters; a length below 1 means 200 km.
        int c = Const::MISS, l = 0;
        // The cut alone is enough: "ramp=20" gives cut 20 and length 200, and text without a
        // number keeps the old ramp.
        if (StrLib::length(item) > 5 && std::sscanf(item + 5, "%d:%d", &c, &l) >= 1) {
            rampCut = c;
            rampLength = l < 1 ? 200 : l;
        }
        return 1;
    }
    return 0;
}

int RadEcho::setItems(char const* list) {
    if (!StrLib::valid(list))
        return 1;
    Strings items(list, ',');
    for (int i = 0; i < items.getNum(); i++)
        setItem(items.getString(i));
    return 1;
}

float RadEcho::filter(float v, float rangeKm, bool wholeRamp) const {
    // No radius clears nothing, not even the gates at the radar itself.
    if (clearRadius > 0 && rangeKm <= clearRadius)
        return CLEARED;
    if (rampCut != Const::MISS && rampLength != Const::MISS && rampLength != 0) {
        // Cut 20 and length 200 give a limit of 20 at the radar, 10 at 100 km, 0 at 200 km and
        // negative limits beyond.
        float limit = rampCut - rangeKm * rampCut / rampLength;
        if (wholeRamp)
            limit = std::trunc(limit);
        // The negated test clears NaN as well.
        if (!(v > limit))
            return CLEARED;
    }
    return v;
}

float RadEcho::blend(float c00, float c01, float c10, float c11, float fx, float fy) {
    float c[4] = {c00, c01, c10, c11};
    int folded = 0;
    for (float& v : c)
        if (v == FOLDED) {
            v = FOLDED_AS;
            folded++;
        }
    // Only four folded gates stay folded; 30 and one folded gate blended half and half give 10.
    if (folded == 4)
        return FOLDED;
    return (c[0] * (1 - fy) + c[1] * fy) * (1 - fx) + (c[2] * (1 - fy) + c[3] * fy) * fx;
}

void RadEcho::mark(Image& image, int col, int row, int index) {
    if (col < 0 || row < 0 || col >= image.width || row >= image.height)
        return;
    if (index > image.getVal(col, row))
        image.setPixel(col, row, index);
}

} // namespace VYK
