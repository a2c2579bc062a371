/*
 * Resets and prints one shapefile part; init() leaves range as it was, and ShapeFile::read sets it
 * for point and poly shapes.
 */
#include "geo/ShapeData.h"

#include "core/Vyk.h"

namespace VYK {

ShapeData::ShapeData() { init(); }

int ShapeData::init() {
    record = 0;
    name[0] = 0;
    points.init();
    return 1;
}

int ShapeData::print() const {
    Vyk::outMessage("Name: %s Num: %d\n", name, points.num);
    return range.print();
}

int ShapeData::printData() const { return points.print(); }

} // namespace VYK
