#ifndef VYK_FIELDS_VARIABLE_H
#define VYK_FIELDS_VARIABLE_H

namespace VYK {

class String;

// The quantity a field holds: an abbreviation of the variable table ("hght", "temp") with an
// optional statistical or ensemble qualifier, its long name, units and parameter index.
// Qualified abbreviations are texts such as "mean_temp", "prob[>0.5]apcp", "ens[-2]hght" or
// "perc[90]temp".
class Variable {
public:
    // Qualifier kinds kept in `type`.
    enum Type {
        PLAIN = 0,
        ACCUM = 1,
        MEAN = 2,
        MAX = 3,
        MIN = 4,
        PROB_BELOW = 5,      // below low
        PROB_ABOVE = 6,      // above high
        PROB_BELOW_HIGH = 7, // below high
        PROB_ABOVE_LOW = 8,  // above low
        PROB_BETWEEN = 9,
        ENS_MEMBER = 10, // member number in low (negative members are the perturbed-down runs)
        ENS_MEAN = 11,
        ENS_DEV = 12,
        ENS_PROB_BELOW = 13,
        ENS_PROB_ABOVE = 14,
        ENS_PROB_BETWEEN = 15,
        PERCENTILE = 16
    };
    static constexpr int ABBR_SIZE = 40;
    static constexpr int NAME_SIZE = 40;
    static constexpr int UNITS_SIZE = 20;

    int type;
    int ind; // parameter index of the variable table, Const::MISS when it has none
    float low;
    float high;
    char abbr[ABBR_SIZE];
    char name[NAME_SIZE];
    char units[UNITS_SIZE];

    Variable();
    explicit Variable(char const* abbr);
    Variable(char const* abbr, char const* units);

    int init();
    // Change only the abbreviation (and units); texts are cut to their buffers.
    int set(char const* abbr);
    int set(char const* abbr, char const* units);
    int setType(int type);
    int setInd(int ind);
    int setName(char const* name);
    int setAbbr(char const* abbr);
    int setUnits(char const* units);

    // Reads a qualified abbreviation; 0 (and no change) for a null or empty text.
    int decode(char const* text);

    int toAbbrCode(String& out) const; // the text decode() reads
    int toString(String& out) const;   // a text fit for file names
    int toLabel(String& out) const;    // a label for plots and listings
    // The packed parameter code of grid headers; Const::MISS when it does not fit an int.
    int toIndCode() const;
    int print() const;
};

} // namespace VYK

#endif
