#ifndef VYK_PRODUCTS_VTEC_H
#define VYK_PRODUCTS_VTEC_H

#include "core/Date.h"

namespace VYK {

// One valid time event code line of a National Weather Service product,
// /k.aaa.cccc.pp.s.####.yymmddThhnnZ-yymmddThhnnZ/, decoded into its codes, with the English
// words of the codes. A code that is not in its table leaves its field missing without making
// the line fail; only a wrong number of fields or an unknown product class does.
//
// The time 000000T0000Z stands for a time not given: the beginning of an event already under
// way, or the end of one in force until further notice. Such a time leaves its date unset, as
// does a time that cannot be read, so that an event without a known end is never taken for
// one that ended in 1970.
class Vtec {
public:
    static constexpr int OFFICE_SIZE = 5;
    static constexpr int PHENOM_SIZE = 3;

    enum Action { NEW = 0, CON, EXT, EXA, EXB, UPG, CAN, EXP, COR, ROU };

    int prodClass; // 0 operational, 1 test, 2 experimental product, 3 experimental VTEC
    int action;    // Action, Const::MISS when the code is unknown
    char officeId[OFFICE_SIZE];
    char phenom[PHENOM_SIZE];
    int sig; // 0 warning, 1 watch, 2 advisory, 3 statement, 4 forecast, 5 outlook, 6 synopsis
    int trackNum;
    Date beginDate;
    Date endDate;

    Vtec();
    explicit Vtec(char const* text);

    int init();
    // 1 when the text is a VTEC line (seven fields split at '.', a known product class).
    int decode(char const* text);
    int set(char const* text) { return decode(text); }

    // The action ends the event: cancelled, expired, or upgraded into another event.
    bool endsEvent() const { return action == CAN || action == EXP || action == UPG; }

    // Words of the codes; "" for a value or code outside the tables.
    static char const* getClassString(int prodClass);
    static char const* getActionString(int action);
    static char const* getSigString(int sig);
    static char const* getPhenomString(char const* code);

    int print() const;
};

} // namespace VYK

#endif
