#ifndef VYK_UPPERAIR_UPAWMODATA_H
#define VYK_UPPERAIR_UPAWMODATA_H

#include "core/Date.h"

namespace VYK {

// One coded part of an upper-air bulletin (a TEMP part such as TTAA, a PILOT part such as
// PPBB, or their ship and mobile forms): its type, the station found in it, its groups as one
// blank-separated text and the heading and date of its bulletin.
class UpaWmoData {
public:
    // Part types; PPCC has a code but is never read from a bulletin.
    enum Type {
        NONE = 0,
        TTAA = 1,
        TTBB = 2,
        TTCC = 3,
        TTDD = 4,
        PPAA = 5,
        PPBB = 6,
        PPCC = 7,
        PPDD = 8,
        UUAA = 9,
        UUBB = 10,
        UUCC = 11,
        UUDD = 12,
        IIAA = 13,
        IIBB = 14,
        IICC = 15,
        IIDD = 16,
        EEBB = 17,
        EEDD = 18
    };
    static constexpr int ID_SIZE = 10;
    // Room for the longest parts of real bulletins: a TEMP part B of a fine-resolution sounding
    // carries 150 levels and more, over 2000 characters.
    static constexpr int TEXT_SIZE = 4001;
    static constexpr int HEADING_SIZE = 20;

    char id[ID_SIZE];
    char text[TEXT_SIZE]; // always ends with a blank once read
    Date date;
    int type;
    char heading[HEADING_SIZE];

    UpaWmoData();

    int init(); // the date stays
    // The four letters of a part type ("TTAA"), empty for codes without one.
    static char const* typeName(int type);
    int print() const;
};

} // namespace VYK

#endif
