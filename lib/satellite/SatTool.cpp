/*
 * Converts between pixel indexes and Celsius temperatures with linear, Planck or piecewise
 * formulas, and fills image value tables from them. addCalibration looks for a named curve first,
 * then reads constants from the text. The piecewise curves give Celsius directly; the others go
 * through Kelvin.
 */
#include "satellite/SatTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "graphics/Image.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr double KELVIN = 273.15;

float count(int index) { return static_cast<float>((255 - index) * 4); }

// The missing value passes through unconverted, so that it can still be recognised as missing.
float toCelsius(double kelvin) { return kelvin == MISSF ? MISSF : static_cast<float>(kelvin - KELVIN); }

float meteosatE(int i) { return i <= 173 ? (173 - i) * 0.5f - 10 : static_cast<float>(163 - i); }

// Three slopes that step down through 10 and -10 degrees: index 130 gives 10, 131 gives 9.5, 170
// gives -10 and 171 gives -11.
float meteosatI(int i) {
    if (i <= 130)
        return (130 - i) / 3.0f + 10;
    if (i <= 170)
        return (170 - i) * 0.5f - 10;
    return static_cast<float>(160 - i);
}

struct Named {
    char const* name;
    float (*temp)(int index);
};

Named const CALIBRATIONS[] = {
    {"goesi", SatTool::toIRGITemp},
    {"goes7", SatTool::toIRG7Temp},
    {"mtsat", SatTool::toIRMTTemp},
    {"mete", meteosatE},
    {"meti", meteosatI},
};

} // namespace

float SatTool::toIRTemp(int index, float a, float b) { return toCelsius(a + b * count(index)); }

int SatTool::toIRInd(float celsius, float a, float b) {
    float kelvin = celsius == MISSF ? MISSF : static_cast<float>(celsius + KELVIN);
    // Both the cast and the division by 4 drop fractions: a count of 1017 becomes 254 and then
    // index 1.
    return 255 - static_cast<int>((kelvin - a) / b) / 4;
}

float SatTool::toIRTemp(int index, float c2, float c1, float b) {
    float kelvin = c2 / std::log(c1 / (count(index) + b) + 1);
    return toCelsius(kelvin);
}

int SatTool::toIRInd(float celsius, float c2, float c1, float b) {
    return 255 - static_cast<int>((c1 / (std::exp(c2 / (celsius + KELVIN)) - 1) - b) * 0.25);
}

float SatTool::toIRG7Temp(int index) { return index > 175 ? 145.0f - index : (114 - index) * 0.5f; }

// The branches split at -30 to match toIRG7Temp: -30 gives 174 in half-degree steps, -31 gives
// 176.
int SatTool::toIRG7Ind(float celsius) {
    return celsius < -30 ? static_cast<int>(145 - celsius) : static_cast<int>(-2 * celsius) + 114;
}

float SatTool::toIRGITemp(int index) {
    double kelvin = 1344.3 / std::log(50789.3 / (count(index) - 15.68) + 1);
    return toCelsius(kelvin);
}

// The forward form's 1344.3 is 1344.4 here; indexes computed this way have always used it.
int SatTool::toIRGIInd(float celsius) {
    return 255 - static_cast<int>((50789.3 / (std::exp(1344.4 / (celsius + KELVIN)) - 1) + 15.68) * 0.25);
}

float SatTool::toIRMTTemp(int index) {
    double kelvin = 1331.5 / std::log(56875.0 / (count(index) + 5.03) + 1);
    return toCelsius(kelvin);
}

int SatTool::toIRMTInd(float celsius) {
    return 255 - static_cast<int>((56875.0 / (std::exp(1331.5 / (celsius + KELVIN)) - 1) - 5.03) * 0.25);
}

int SatTool::addCalibration(Image& img, char const* name) {
    if (!StrLib::valid(name))
        return 1;
    img.allocValues();
    for (Named const& c : CALIBRATIONS) {
        if (StrLib::equal(name, c.name)) {
            for (int i = 0; i < Image::NUM_VALUES; ++i)
                img.setValue(i, c.temp(i));
            return 1;
        }
    }
    // Three numbers select the Planck form, two the linear one; with fewer, no value is set. With
    // "200:0.1", index 205 has count 200, giving 220 K or -53.15 degrees.
    float k[3];
    int n = std::sscanf(name, "%f:%f:%f", &k[0], &k[1], &k[2]);
    for (int i = 0; i < Image::NUM_VALUES && n >= 2; ++i)
        img.setValue(i, n == 3 ? toIRTemp(i, k[0], k[1], k[2]) : toIRTemp(i, k[0], k[1]));
    return 1;
}

} // namespace VYK
