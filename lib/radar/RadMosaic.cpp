/*
 * Holds the classes, echo filter and switches that mosaics share, and fills them from defaults,
 * the threshold setting and parameter words. The constructor leaves the class table empty, so init
 * or setThres has to run before values are classed.
 */
#include "radar/RadMosaic.h"

#include "core/Const.h"
#include "core/FloatArray.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

namespace VYK {

// crad and ramp pass on the whole item, because setItem checks the name itself and reads the
// numbers from the sixth character.
ParamWord<RadMosaic> const RadMosaic::WORDS[] = {
    {"noclar", 0, WordCase::ANY, [](RadMosaic& m, char const*) { m.clearAir = 0; }},
    {"clar", 0, WordCase::ANY, [](RadMosaic& m, char const*) { m.clearAir = 1; }},
    {"crad", 4, WordCase::ANY, [](RadMosaic& m, char const* item) { m.echo.setItem(item); }},
    {"interp", 0, WordCase::ANY, [](RadMosaic& m, char const*) { m.interpolate = 1; }},
    {"ramp", 4, WordCase::ANY, [](RadMosaic& m, char const* item) { m.echo.setItem(item); }},
};

RadMosaic::RadMosaic(char const* owner, int maxClasses)
    : classes(owner, maxClasses), clearAir(1), interpolate(0), owner(owner), maxClasses(maxClasses) {}

int RadMosaic::init() {
    echo = RadEcho();
    // A new table also drops old winter links, which set leaves alone for bounds of 80 and above.
    classes = RadClasses(owner, maxClasses);
    clearAir = 1;
    interpolate = 0;
    // Without a setting: no echo, then 0 to 70 dBZ in steps of 5.
    return setThres(Vyk::resrc.getNonEmpty("threshold", "-100,0,5,10,15,20,25,30,35,40,45,50,55,60,65,70"));
}

int RadMosaic::readShared(ParamWords& words) { return words.read(WORDS, *this); }

int RadMosaic::setThres(char const* list) {
    FloatArray values;
    // Without a valid list the table is the sentinel alone, and values below 1000 class as no
    // echo.
    if (StrLib::valid(list))
        values.set(list);
    return setThres(values);
}

int RadMosaic::setThres(FloatArray& values) { return classes.set(values); }

int RadMosaic::print(char const* format) const {
    Vyk::outMessage("%s:\n", owner);
    Vyk::outMessage("  Use clear air: %d\n", clearAir);
    Vyk::outMessage("  Thresholds: ");
    classes.print(format);
    Vyk::outMessage("\n");
    Vyk::outMessage("  Ramp cut: %d len: %d\n", echo.getRampCut(), echo.getRampLength());
    return 1;
}

bool RadMosaic::isMissing(float v) { return !std::isfinite(v) || v == static_cast<float>(Const::MISS); }

} // namespace VYK
