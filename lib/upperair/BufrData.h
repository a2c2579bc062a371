#ifndef VYK_UPPERAIR_BUFRDATA_H
#define VYK_UPPERAIR_BUFRDATA_H

namespace VYK {

// One decoded item of a BUFR subset: the descriptor it came from and its value.
class BufrData {
public:
    static constexpr int NAME_SIZE = 41;
    static constexpr int UNITS_SIZE = 21;
    static constexpr int TEXT_SIZE = 201;

    int kind;
    int x;
    int y;
    int index; // of the code in the expanded list
    int level;
    char name[NAME_SIZE];
    char units[UNITS_SIZE];
    int dataType;
    char text[TEXT_SIZE]; // a character value, or the meaning of a code or flag value
    int ivalue;
    float value;
    int associated; // the associated field (operator 2-04) in front of the value; Const::MISS when none

    BufrData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
