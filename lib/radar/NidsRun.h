#ifndef VYK_RADAR_NIDSRUN_H
#define VYK_RADAR_NIDSRUN_H

namespace VYK {

// One run of a radial or raster row: so many bins of one level, and the level's value.
class NidsRun {
public:
    int run;
    int level;
    float value;

    NidsRun() { init(); }
    int init() {
        run = level = 0;
        value = 0;
        return 1;
    }
};

} // namespace VYK

#endif
