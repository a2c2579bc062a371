#ifndef VYK_SATELLITE_SATSCALE_H
#define VYK_SATELLITE_SATSCALE_H

namespace VYK {

// What the pixels of a satellite image stand for, as its reader knows from the file: the
// satellite plot draws each kind in its own default way when it is given no enhancement.
//   COUNTS       counts or reflectances that grow with brightness (visible, and infrared counts
//                that grow colder upwards, as GINI stores them): bright high
//   COUNTS_WARM  infrared counts that grow with radiance (warm high): drawn reversed
//   TEMPERATURE  a value table of brightness temperatures (degrees C): cold bright
//   PRODUCT      a derived product or radar composite: colour classes of its values
// The units name the values of the value table (empty without one).
class SatScale {
public:
    enum Kind { COUNTS = 0, COUNTS_WARM = 1, TEMPERATURE = 2, PRODUCT = 3 };
    static constexpr int UNITS_SIZE = 20;

    int kind;
    char units[UNITS_SIZE];

    SatScale();
    SatScale(int kind, char const* units);
    int set(int kind, char const* units);
    bool isGrey() const { return kind != PRODUCT; }
    // Cold (low values) bright.
    bool isReversed() const { return kind == COUNTS_WARM || kind == TEMPERATURE; }
};

} // namespace VYK

#endif
