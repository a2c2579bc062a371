#ifndef VYK_RADAR_RADECHO_H
#define VYK_RADAR_RADECHO_H

namespace VYK {

class Image;

// What a mosaic makes of one echo before it becomes a colour class: near the radar, where
// ground clutter and the radar's own noise live, a clear radius and a ramp that demands
// stronger echoes the closer they are remove weak returns; between gates four values are
// blended with range-folded ones counted as weak echo; and a pixel takes a class only when it
// is larger than the one already there, so that the order of the sites never matters.
class RadEcho {
public:
    static constexpr float CLEARED = -20;   // a cleared gate: covered, but no echo
    static constexpr float FOLDED = -90;    // the readers' value of range-folded gates
    static constexpr float FOLDED_AS = -10; // a folded neighbour's weight in a blend

    RadEcho();

    int setClearRadius(int km) { return clearRadius = km, 1; }
    int setRamp(int cut, int length);
    int getClearRadius() const { return clearRadius; }
    int getRampCut() const { return rampCut; }
    int getRampLength() const { return rampLength; }

    // The comma item "crad=N" or "ramp=C:L" (first four letters, any case): 1 when it was one.
    int setItem(char const* item);
    // Every such item of a comma list.
    int setItems(char const* list);

    // The value of an echo `rangeKm` from the radar; `wholeRamp` truncates the ramp's threshold.
    float filter(float v, float rangeKm, bool wholeRamp) const;
    // The four gates c00 (radial, gate), c01 (radial, next gate), c10 (next radial, gate) and
    // c11 at fractions fx across radials and fy along them.
    static float blend(float c00, float c01, float c10, float c11, float fx, float fy);
    // The class written at a pixel inside the image when larger than the one there.
    static void mark(Image& image, int col, int row, int index);

private:
    int clearRadius;
    int rampCut;
    int rampLength;
};

} // namespace VYK

#endif
