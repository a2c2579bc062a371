/*
 * Splits parameter words for a drawing's readParam(), warning of leftovers only where that call
 * returns nonzero.
 */
#include "plot/Drawing.h"

#include "core/Vyk.h"

namespace VYK {

int Drawing::setParam(char const* text) {
    if (!text)
        return 1;
    ParamWords words(text);
    if (readParam(words))
        words.warnUnknown();
    return 1;
}

int Drawing::readParameterSetting() {
    ParamWords words(Vyk::resrc.get("parameter"));
    return readParam(words);
}

} // namespace VYK
