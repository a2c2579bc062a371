#ifndef VYK_PRODUCTS_WARNDATA_H
#define VYK_PRODUCTS_WARNDATA_H

#include "core/Date.h"
#include "geo/EarthPoints.h"

namespace VYK {

// One warning (or one segment of a follow-up statement about a warning) as the warning
// bulletin reader returns it: its kind, its identity and times from the VTEC line, and its
// polygon. The identity is office "." phenomenon "." track number (KABC.TO.12); a special
// weather statement has the identity "0", which names no event.
class WarnData {
public:
    static constexpr int ID_SIZE = 15;

    enum Type { NONE = 0, SEVERE = 1, TORNADO = 2, FLOOD = 3, MARINE = 4, SPECIAL = 5 };
    enum Status { PENDING = 0, VALID = 1, ENDED = 2, CANCELLED = 3, REPLACED = 4 };

    char id[ID_SIZE];
    int type;
    int trackNum;
    int status;
    Date startDate; // unset when not given: already under way
    Date endDate;   // unset when not given: in force until further notice
    EarthPoints boundary;
    // What the warning plot needs to merge the bulletins of one event: the VTEC action and
    // product class of the line the identity came from (Const::MISS without one), and the
    // time of the bulletin's heading (unset when the reader had no date to complete it).
    int action;
    int prodClass;
    Date issueDate;

    WarnData();
    int init();
    char const* getTypeStr() const;
    // The identity names an event: the bulletins with this identity are about one warning.
    bool hasIdentity() const;
    int print() const;
};

} // namespace VYK

#endif
