/*
 * Stores a product's values in one flat array and looks them up by index pair or by earth
 * position. type decides how a pair maps to the array, and the position lookup goes through domain
 * to the index lookup, so both must suit the data. Failed lookups give MISS.
 */
#include "radar/NidsData.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"

#include <cmath>

namespace VYK {

NidsData::NidsData()
    : src(0), lat(0), lon(0), mode(0), code(0), type(0), vcp(0), seq(0), nx(0), ny(0), size(0) {
    info[0] = misc[0] = '\0';
}

// Growing sets every value to 0, but an array already large enough keeps its old values and its
// size, so callers must overwrite what they use.
int NidsData::allocate(int n) {
    if (n < 0)
        return 0;
    if (size < n) {
        values.assign(static_cast<size_t>(n), 0.0f);
        size = n;
    }
    return 1;
}

int NidsData::offset(float v) {
    // Only values move: the codes for no data, range folded, no radial and missing keep their
    // meaning (no echo of a product reaches them).
    for (int k = 0; k < size; k++)
        if (values[k] > FLAG_CODES)
            values[k] += v;
    return 1;
}

float NidsData::getValue(int i, int j) const {
    if (type == 1) {
        if (i < 0 || i >= ny || j < 0 || j >= ny)
            return Const::MISS;
        // The index is computed in 64 bits so that a large product cannot overflow: ny 100, column
        // 3, row 2 give 203. The size test covers an array shorter than its dimensions.
        long long k = static_cast<long long>(ny) * j + i;
        return k < size ? values[k] : Const::MISS;
    }
    if (i < 0 || i >= nx || j < 0 || j >= ny)
        return Const::MISS;
    long long k = static_cast<long long>(ny) * i + j;
    return k < size ? values[k] : Const::MISS;
}

float NidsData::getValue(EarthPoint& p) {
    GridPoint g;
    domain.tran(p, g);
    // A position the domain cannot place (or one far outside) has no index.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || g.x == (float)Const::MISS ||
        g.y == (float)Const::MISS || std::fabs(g.x) > 1e9 || std::fabs(g.y) > 1e9)
        return Const::MISS;
    // The 1e9 limit keeps both conversions within the range of int.
    return getValue(static_cast<int>(g.x), static_cast<int>(g.y));
}

int NidsData::print() const {
    Vyk::outMessage("Info: %s\n", info);
    Vyk::outMessage("Misc: %s\n", misc);
    Vyk::outMessage("Src: %d\n", src);
    Vyk::outMessage("Lat: %f\n", lat);
    Vyk::outMessage("Lon: %f\n", lon);
    Vyk::outMessage("Mode: %d\n", mode);
    Vyk::outMessage("Code: %d\n", code);
    Vyk::outMessage("Type: %d\n", type);
    Vyk::outMessage("Vcp: %d\n", vcp);
    Vyk::outMessage("Seq: %d\n", seq);
    Vyk::outMessage("Date: ");
    date.print();
    Vyk::outMessage("Domain: ");
    domain.print();
    return 1;
}

} // namespace VYK
