/*
 * Holds one pressure and temperature pair, which starts out as missing values.
 */
#include "core/LclData.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

LclData::LclData() { init(); }

LclData::LclData(float pres, float temp) { set(pres, temp); }

int LclData::init() {
    pres = temp = Const::MISS;
    return 1;
}

int LclData::set(float pres, float temp) {
    this->pres = pres;
    this->temp = temp;
    return 1;
}

int LclData::print() const {
    char text[128];
    // snprintf() cuts at the buffer, so even very large floats cannot write past the text.
    std::snprintf(text, sizeof text, "P: %f T: %f\n", pres, temp);
    return Vyk::print(text);
}

} // namespace VYK
