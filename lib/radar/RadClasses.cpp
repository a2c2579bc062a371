/*
 * Turns a list of bounds into a class table ended by a sentinel, looks values up in it, and
 * recodes echoes in an image to their freezing or snow class. set has to run first, since it fills
 * the bounds and winter links that the lookup, the value table and the mask read. Pixel indices
 * are one above table positions, because index 0 is kept for no echo.
 */
#include "radar/RadClasses.h"

#include "core/Const.h"
#include "core/FloatArray.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VYK {

// The limit stays below MAX_THRES so that the sentinel has a slot after the last bound.
RadClasses::RadClasses(char const* who, int most)
    : owner(who), maxValues(std::min(std::max(most, 0), MAX_THRES - 1)), num(0) {
    std::fill(std::begin(thres), std::end(thres), -1.0f);
    std::fill(std::begin(freezing), std::end(freezing), 0);
    std::fill(std::begin(snow), std::end(snow), 0);
}

int RadClasses::set(FloatArray& values) {
    int n = std::min(std::max(values.getNum(), 0), maxValues);
    for (int k = 0; k < n; k++)
        thres[k] = values.get(k);
    thres[n] = SENTINEL;
    num = n + 1;
    for (int k = 0; k < num; k++)
        if (thres[k] < 80)
            freezing[k] = snow[k] = -1;
    if (n > 0 && thres[n - 1] >= 80) {
        for (int j = 0; j < n; j++) {
            float t = thres[j];
            if (t >= 80 || t <= -20)
                continue;
            // The sentinel makes thres[i + 1] valid for the last bound. With bounds 0, 20, 100,
            // 120 the class at 20 looks for 120 and gets freezing class 3; no bound reaches 180,
            // so its snow link stays -1 and a warning follows.
            for (int i = 0; i < n; i++) {
                if (thres[i] < 80)
                    continue;
                if (thres[i] <= t + 100 && t + 100 < thres[i + 1])
                    freezing[j] = i;
                if (thres[i] >= 180 && thres[i] <= t + 200 && t + 200 < thres[i + 1])
                    snow[j] = i;
            }
            if (freezing[j] < 0)
                Vyk::outWarning("%s: no freezing match for %.2f\n", owner, t);
            if (snow[j] < 0)
                Vyk::outWarning("%s: no snow match for %.2f\n", owner, t);
        }
        // A leading bound of -100 was skipped above, so its link is still -1; 0 makes the class
        // its own winter class.
        if (freezing[0] < 0)
            freezing[0] = 0;
        if (snow[0] < 0)
            snow[0] = 0;
    }
    if (Vyk::isDebug(3)) {
        Vyk::outMessage("Threshold data\n");
        for (int k = 0; k < num; k++)
            Vyk::outMessage("%2d %6.2f %3d %3d\n", k, thres[k], freezing[k], snow[k]);
    }
    return 1;
}

int RadClasses::getIndex(float v) const {
    // Written as a negation so that NaN gives 0 too.
    if (num == 0 || !(v >= thres[0]))
        return 0;
    // Counts the bounds at or below v: with 0, 5, 10 and the sentinel, 7 gives 2.
    return static_cast<int>(std::upper_bound(thres, thres + num, v) - thres);
}

int RadClasses::writeValues(Image& image) const {
    image.setColorType(2);
    if (!image.values)
        image.allocValues();
    image.setValue(0, NO_ECHO);
    for (int k = 0; k < num; k++)
        image.setValue(k + 1, thres[k]);
    return 1;
}

int RadClasses::applyMask(Image& image, Grid& mask) const {
    int lead = getLead();
    char cut[64];
    // Links are table positions, so + 1 makes them pixel indices; a link of -1 becomes 0.
    std::snprintf(cut, sizeof cut, "%d:%d:%d", lead, freezing[lead] + 1, snow[lead] + 1);
    image.setCutoff(cut);
    for (int row = 0; row < image.height; row++) {
        for (int col = 0; col < image.width; col++) {
            int k = image.getVal(col, row);
            if (k <= 0 || k > num)
                continue;
            EarthPoint e;
            if (!image.tran(GridPoint(col, row), e))
                continue;
            float m = mask.getValue(e);
            if (!std::isfinite(m) || m == static_cast<float>(Const::MISS) || !(m > 0.5f))
                continue;
            int entry = m <= 1.5f ? freezing[k - 1] : snow[k - 1];
            // A class without a matching winter class keeps its echo rather than losing it.
            if (entry >= 0)
                image.setPixel(col, row, entry + 1);
        }
    }
    return 1;
}

int RadClasses::print(char const* format) const {
    for (int k = 0; k < num; k++)
        Vyk::outMessage(format, thres[k]);
    return 1;
}

} // namespace VYK
