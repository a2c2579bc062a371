#ifndef VYK_RADAR_VOLMOSAIC_H
#define VYK_RADAR_VOLMOSAIC_H

#include "core/Date.h"
#include "geo/Domain.h"
#include "radar/Lev2Info.h"
#include "radar/RadMosaic.h"

#include <cstddef>
#include <vector>

namespace VYK {

class Filename;
class Grid;
class Image;
class Lev2Data;
class Lev2File;

// The reflectivity mosaic of many radars built from their Level II volumes: one sweep of each
// volume is gathered into 360 one-degree radials and sampled for every image pixel around the
// radar, under the same colour classes, near-radar filters, merging rule (the larger class
// wins) and winter recoding as the mosaic of Level III products.
class VolMosaic : public RadMosaic {
public:
    static constexpr int MAX_THRES = 200;
    static constexpr int RADIALS = 360;
    static constexpr float NO_DATA = -100.0f; // a gate no radial filled
    // Real sweeps hold under 2000 gates; a garbled count beyond this would size the polar
    // array from damage.
    static constexpr int MAX_GATES = 4000;

    VolMosaic();
    explicit VolMosaic(char const* param);

    int init();
    // The words of a text meant for several readers: those of VolMosaic are taken, the rest
    // left to the others.
    int readParam(ParamWords& words);
    int setParam(char const* text) {
        ParamWords words(text);
        return readParam(words);
    }
    // Type 1 reads the files as compressed archives; nothing turns that off again.
    int setFileType(int type);

    int getIndex(float value) const;
    // 2 (clear air) for coverage patterns 30 to 39, else 1 (precipitation).
    int getMode() const { return mode; }

    int readSite(Filename& file);
    int readSite(Filename& file, char const* unused);
    int setup(Image& image);
    int addSite(Image& image);
    int addSite(Filename& file, Image& image);
    int applyMask(Image& image, Grid& mask);

    int print() const;
    int printSite() const;

    int getArchive() const { return archive; }
    int getSweep() const { return sweep; }
    float getRange() const { return range; }
    // Whether the last readSite() found the sweep, and what it holds.
    bool isRead() const { return dataRead; }
    int getNumGates() const { return numGates; }
    float getValue(int radial, int gate) const;
    Lev2Info const& getInfo() const { return site; }
    Date const& getDate() const { return date; }

private:
    static ParamWord<VolMosaic> const WORDS[];

    int readSweep(Lev2File& file);
    int takeRadial(Lev2File& file, Lev2Data const& d, int& previous);
    float* row(int radial) { return polar.data() + static_cast<std::size_t>(radial) * numGates; }
    float const* row(int radial) const { return polar.data() + static_cast<std::size_t>(radial) * numGates; }
    int startSweep(float interval, float first);
    float sample(float g, float azimuth) const;

    int mode;
    int archive;
    int sweep;
    float range;
    Lev2Info site;
    Domain siteDomain;
    Date date;
    int numGates;
    float spacing;  // one gate in the site domain's plane
    float interval; // one gate along the beam, km
    float firstKm;  // range of the first gate
    bool dataRead;
    std::vector<float> polar; // RADIALS rows of numGates, kept and grown from site to site
};

} // namespace VYK

#endif
