#ifndef VYK_RADAR_RCMIMAGE_H
#define VYK_RADAR_RCMIMAGE_H

#include "core/ParamWords.h"

namespace VYK {

class Filename;
class Grid;
class Image;
class RcmData;

// Paints the echoes of radar coded messages into one mosaic image on the national grid, keeping
// the larger code at every pixel, optionally removing weak echoes near each radar (a clutter
// radius and intensity ramps), and later moves the codes into the winter classes of a mask grid.
// Codes: 0 no echo, 1 to 6 the message levels, 7 to 12 and 13 to 18 the same in the two winter
// classes.
class RcmImage {
public:
    RcmImage();
    explicit RcmImage(char const* param);

    int init();
    int setParam(char const* param);
    int readParam(ParamWords& words);
    int reset();
    int useClearAirSites(int on);
    bool usesClearAirSites() const { return useClear != 0; }
    int print() const;

    int addSite(Image& img, RcmData& r);
    int readFile(Filename& name, Image& img);
    int applyMask(Image& img, Grid& mask);

    // The national-grid mosaic image header and the value table of the codes.
    static int setMosaic(Image& img, char const* info);
    static int setValueTable(Image& img);

    // The level a ramp leaves standing at distance d km from the radar (value A dBZ at the
    // radar falling to 20 dBZ at R km): codes not above it are removed.
    static int rampLevel(int value, int radius, float d);
    // The ramps of "cv:cr:pv:pr" (clear-air value and radius, precipitation value and radius);
    // what is not given is left as it was, and a radius below 1 becomes radius.
    static int readRamps(char const* text, int radius, int& clearValue, int& clearRadius, int& precipValue,
                         int& precipRadius);

    int clutter; // km, 0 off
    int precipRampValue;
    int precipRampRadius;
    int clearRampValue;
    int clearRampRadius;

private:
    static ParamWord<RcmImage> const WORDS[];
    int useClear;
    int numSites;
};

} // namespace VYK

#endif
