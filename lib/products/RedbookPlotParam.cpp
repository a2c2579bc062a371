/*
 * Sets the numeric plot parameters to Const::MISS and the line text to empty.
 */
#include "products/RedbookPlotParam.h"

#include "core/Const.h"

namespace VYK {

RedbookPlotParam::RedbookPlotParam() { init(); }

int RedbookPlotParam::init() {
    zoomFlag = zoom1 = zoom2 = color1 = color2 = line1 = line2 = fill1 = fill2 = Const::MISS;
    lineText[0] = 0;
    return 1;
}

} // namespace VYK
