#ifndef VYK_SATELLITE_AREANAV_H
#define VYK_SATELLITE_AREANAV_H

namespace VYK {

// The navigation block of an AREA file for the navigations other than GVAR: the type word, the
// twenty parameters of words 2 to 21 and the 32-character memo of words 121 to 128.
class AreaNav {
public:
    static constexpr int PARAMS = 20;

    AreaNav();
    int init();

    // Navigation word n (2 to 21), 0 outside.
    int word(int n) const { return n >= 2 && n <= PARAMS + 1 ? param[n - 2] : 0; }
    // Latitudes and longitudes are stored packed as degrees, minutes and seconds (DDDMMSS).
    double angle(int n) const;
    static double unpackAngle(int packed);

    char type[5];
    int param[PARAMS];
    char memo[33];

    int print() const;
};

} // namespace VYK

#endif
