#ifndef VYK_UPPERAIR_UPALEVEL_H
#define VYK_UPPERAIR_UPALEVEL_H

namespace VYK {

// One level of a sounding: its kind and the six observed quantities in mb, m, degrees C,
// degrees and knots (wind levels of a raw report are keyed by height in feet). Every absent
// number is Const::MISS.
class UpaLevel {
public:
    // Kinds as the upper-air file stores them; in a merged sounding 4, 16 and 32 are bits and
    // the two low bits give 1, 2 or 3.
    enum Kind {
        NONE = 0,
        MANDATORY = 1,
        SIGNIFICANT = 2,
        WIND = 3,
        SURFACE = 4,
        TROPOPAUSE = 16,
        MAX_WIND = 32
    };
    static constexpr int NUM_MANDATORY = 21;

    int kind;
    float pres;
    float hght;
    float temp;
    float dewp;
    float dir;
    float spd;

    UpaLevel();
    UpaLevel(float pres, float hght, float temp, float dewp, float dir, float spd);

    int init();
    int set(float pres, float hght, float temp, float dewp, float dir, float spd);
    // Fills what this level lacks from other; present values and a set kind stay.
    int update(UpaLevel const& other);
    int print() const;

    // Index of an exactly mandatory pressure (1000 mb is 0, 1 mb is 20), -1 otherwise.
    static int getMandatoryIndex(float pres);
    static bool isMandatory(float pres);
    // The pressure of a mandatory index, Const::MISS outside 0..20.
    static float getMandatoryPres(int index);
};

} // namespace VYK

#endif
