#ifndef VYK_UPPERAIR_GRIDSOUND_H
#define VYK_UPPERAIR_GRIDSOUND_H

#include "core/ParamWords.h"

namespace VYK {

class EarthPoint;
class Filename;
class UpaData;

// A model sounding at one earth point from the fields of a grid file: heights, temperatures,
// relative humidities and wind components on a column of pressure levels every dp hPa, with the
// surface pressure, 2 m temperature and humidity and 10 m wind at the bottom, converted to the
// units of observed soundings (degrees C, knots) so that listers and diagrams treat a model
// column like a radiosonde.
class GridSound {
public:
    static constexpr int NAME_SIZE = 10; // 9 characters of the surface-pressure field name

    float dp;
    char pname[NAME_SIZE];

    GridSound();
    explicit GridSound(char const* params);

    int init();
    // "dp=25" sets the step, "pname=sfcp" the surface-pressure variable.
    int setParam(char const* list);
    int readParam(ParamWords& words);
    // The sounding of forecast-time code fore at the point; 0 when the file cannot be read or
    // holds too few of the fields.
    int get(Filename& file, int fore, EarthPoint const& point, UpaData& snd);
    int print() const;

private:
    static ParamWord<GridSound> const WORDS[];
};

} // namespace VYK

#endif
