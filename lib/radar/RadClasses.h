#ifndef VYK_RADAR_RADCLASSES_H
#define VYK_RADAR_RADCLASSES_H

namespace VYK {

class FloatArray;
class Grid;
class Image;

// The colour classes of a reflectivity mosaic image: ascending lower bounds ended by a
// sentinel, so that index k means a value at or above bound k - 1 and below bound k and 0 means
// no echo. Bounds of 80 and above hold the winter classes (a freezing echo of d dBZ belongs at
// d + 100, snow at d + 200); every ordinary class knows its freezing and snow class, so a
// precipitation-type grid can recode a finished mosaic.
class RadClasses {
public:
    static constexpr int MAX_THRES = 256;
    static constexpr float SENTINEL = 1000.0f;
    static constexpr float NO_ECHO = -150.0f;

    // `owner` names the builder in the warnings; at most `maxValues` bounds are kept.
    RadClasses(char const* owner, int maxValues);

    int set(FloatArray& values);
    int getIndex(float value) const;
    int getNum() const { return num; }
    float get(int k) const { return k >= 0 && k < num ? thres[k] : SENTINEL; }
    int getFreezing(int k) const { return k >= 0 && k < MAX_THRES ? freezing[k] : -1; }
    int getSnow(int k) const { return k >= 0 && k < MAX_THRES ? snow[k] : -1; }
    // The class whose winter entries give the image's cut-offs: the first ordinary class when
    // a no-echo class leads the table.
    int getLead() const { return thres[0] < -50 ? 1 : 0; }

    // The image's value table: 0 no echo, k the lower bound of class k - 1.
    int writeValues(Image& image) const;
    // Recodes every echo where the grid says freezing (above 0.5, at most 1.5) or snow.
    int applyMask(Image& image, Grid& mask) const;
    int print(char const* format) const;

private:
    char const* owner;
    int maxValues;
    float thres[MAX_THRES];
    int freezing[MAX_THRES];
    int snow[MAX_THRES];
    int num;
};

} // namespace VYK

#endif
