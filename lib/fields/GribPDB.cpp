#include "fields/GribPDB.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

GribPDB::GribPDB() { init(); }

int GribPDB::init() {
    version = Const::MISS;
    table = Const::MISS;
    source = Const::MISS;
    subcentre = Const::MISS;
    model = Const::MISS;
    grid = Const::MISS;
    refTime.init();
    foreTime.init();
    level.init();
    var.init();
    avgCount = 0;
    sectFlag = 0;
    ensemble = 0;
    ensType = 0;
    ensId = 0;
    ensProduct = 0;
    ensSmooth = 0;
    return 1;
}

int GribPDB::print() const {
    Vyk::outMessage("Version: %d\n", version);
    Vyk::outMessage("Source: %d\n", source);
    Vyk::outMessage("Model: %d\n", model);
    Vyk::outMessage("Init time: %d/%d/%d %2.2d:%2.2d\n", refTime.year, refTime.month, refTime.day,
                    refTime.hour, refTime.minute);
    Vyk::outMessage("Grid type: %d\n", grid);
    Vyk::outMessage("Forecast time: ");
    foreTime.print();
    Vyk::outMessage("Level: ");
    level.print();
    Vyk::outMessage("Variable: ");
    var.print();
    Vyk::outMessage("Sect Flag: %X\n", sectFlag);
    return 1;
}

} // namespace VYK
