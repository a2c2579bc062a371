#ifndef VYK_TESTS_PRODUCTS_ADVISORIES_H
#define VYK_TESTS_PRODUCTS_ADVISORIES_H

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace advisories {

// One position of a made-up storm, for bulletins written in the layout of the forecast/
// advisories of the hurricane centre.
struct Fix {
    int day, hour;
    float lat, lon; // west negative
    float wind;     // knots
    float pres;
};

// A forecast/advisory framed as the ingest frames it: SOH, sequence number, heading.
inline std::string forecastAdvisory(char const* title, char const* name, int number, Fix const& f,
                                    char const* heading = "WTNT21 KNHC") {
    char text[1200];
    std::snprintf(
        text, sizeof text,
        "\001\r\r\n%03d \r\r\n%s %02d%02d00\r\r\nTCMAT1\r\r\n\r\r\n%s %s FORECAST/ADVISORY NUMBER %3d\r\r\n"
        "NWS NATIONAL HURRICANE CENTER MIAMI FL       AL052022\r\r\n\r\r\n"
        "%s CENTER LOCATED NEAR %.1f%c %.1f%c AT %02d/%02d00Z\r\r\n"
        "POSITION ACCURATE WITHIN  20 NM\r\r\n\r\r\n"
        "ESTIMATED MINIMUM CENTRAL PRESSURE %4.0f MB\r\r\n"
        "MAX SUSTAINED WINDS %3.0f KT WITH GUSTS TO %3.0f KT.\r\r\n\r\r\n"
        "NEXT ADVISORY AT %02d/%02d00Z\r\r\n\r\r\n$$\r\r\nFORECASTER TEST\r\r\n\003",
        number % 1000, heading, f.day, f.hour, title, name, number, title, std::fabs(f.lat),
        f.lat < 0 ? 'S' : 'N', std::fabs(f.lon), f.lon < 0 ? 'W' : 'E', f.day, f.hour, f.pres, f.wind,
        f.wind * 1.25f, f.day, f.hour);
    return text;
}

// The storm title of a wind, as the advisories word it.
inline char const* titleOf(float wind) {
    return wind >= 64 ? "HURRICANE" : wind >= 34 ? "TROPICAL STORM" : "TROPICAL DEPRESSION";
}

// The advisories of a track, numbered from `first`; the name changes from `number` to `name`
// at the first fix of tropical storm strength (a depression that becomes a named storm).
inline std::string series(std::vector<Fix> const& fixes, char const* number, char const* name, int first = 1,
                          char const* heading = "WTNT21 KNHC") {
    std::string out;
    bool named = false;
    for (size_t k = 0; k < fixes.size(); ++k) {
        named = named || fixes[k].wind >= 34;
        out += forecastAdvisory(titleOf(fixes[k].wind), named ? name : number, first + int(k), fixes[k],
                                heading);
    }
    return out;
}

} // namespace advisories

#endif
