/*
 * Resets, names and prints one coded part, using a table of names that is indexed directly by the
 * type code.
 */
#include "upperair/UpaWmoData.h"

#include "core/Vyk.h"

namespace VYK {

namespace {

// Entry t has to name enum value t, so a new type needs its name at the same position.
char const* const typeNames[] = {"",     "TTAA", "TTBB", "TTCC", "TTDD", "PPAA", "PPBB",
                                 "PPCC", "PPDD", "UUAA", "UUBB", "UUCC", "UUDD", "IIAA",
                                 "IIBB", "IICC", "IIDD", "EEBB", "EEDD"};

} // namespace

UpaWmoData::UpaWmoData() { init(); }

int UpaWmoData::init() {
    id[0] = 0;
    text[0] = 0;
    type = NONE;
    heading[0] = 0;
    return 1;
}

// The bound follows the table's size; 0, negative and larger codes give an empty text.
char const* UpaWmoData::typeName(int t) {
    return t > 0 && t < static_cast<int>(sizeof typeNames / sizeof typeNames[0]) ? typeNames[t] : "";
}

int UpaWmoData::print() const {
    Vyk::printf("ID: %s\n", id);
    Vyk::printf("WMO: %s\n", heading);
    Vyk::printf("Date: ");
    date.print();
    if (type >= TTAA && type <= UUDD)
        Vyk::printf("Type: %s\n", typeNames[type]);
    else
        Vyk::printf("Type: %d\n", type);
    Vyk::printf("Data: %s\n", text);
    return 1;
}

} // namespace VYK
