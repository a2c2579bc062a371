#ifndef VYK_RADAR_NIDSIMAGE_H
#define VYK_RADAR_NIDSIMAGE_H

#include "geo/Domain.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/RadMosaic.h"

namespace VYK {

class Filename;
class Grid;
class Image;

// Merges Level III reflectivity-type products of many radars into one 8-bit mosaic image on a
// common domain. Each product value becomes a colour index through the threshold table (index k:
// a value at or above threshold k - 1 and below threshold k; 0 no echo) and is written only where
// it is larger than the index already there, so the order of the sites never matters. Weak
// echoes near a radar can be cleared (a clear radius and a linear ramp), clear-air sites skipped,
// and echoes recoded into freezing (d + 100) and snow (d + 200) classes where a precipitation-
// type grid says so.
class NidsImage : public RadMosaic {
public:
    static constexpr int MAX_THRES = RadClasses::MAX_THRES;
    static constexpr float SENTINEL = RadClasses::SENTINEL;
    static constexpr float NO_ECHO = RadClasses::NO_ECHO;

    NidsImage();
    explicit NidsImage(char const* param);

    int init();
    int setParam(char const* text) {
        ParamWords words(text);
        return readParam(words);
    }
    // The words of a text meant for several readers: those of NidsImage are taken, the rest
    // left to the others.
    int readParam(ParamWords& words);
    int getBox() const { return box; }

    int getIndex(float value) const;
    int readSite(Filename& file);
    int getMode() const { return info.mode; }
    NidsInfo const& getInfo() const { return info; }
    NidsData const& getData() const { return data; }

    int setup(Image& image);
    int addSite(Image& image);
    int addSite(Filename& file, Image& image);
    int setImage(Filename& file, Image& image);
    int applyMask(Image& image, Grid& mask);

    int print() const;
    int printSite() const;

private:
    static ParamWord<NidsImage> const WORDS[];

    int kindOf() const;
    int describe(Image& image);
    int radialSample(Image& image);
    int radialBox(Image& image);
    int rasterSample(Image& image);
    int siteImage(Image& image);
    float sampleValue(float x, float y) const;
    int radiusPixels(Image& image, float rangePlane);

    NidsFile file;
    NidsInfo info;
    NidsData data;
    Domain product; // the plane domain of the product held
    bool held;

    int box;
    int mosaicKind; // the kind of the first product merged (kindOf), 0 before it
};

} // namespace VYK

#endif
