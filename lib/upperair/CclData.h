#ifndef VYK_UPPERAIR_CCLDATA_H
#define VYK_UPPERAIR_CCLDATA_H

namespace VYK {

// The convective condensation level: its pressure (mb; -1 when the search ran off the top of the
// sounding, 0 for a one-level sounding), the mixing ratio used (g/kg) and the convective
// temperature (K).
class CclData {
public:
    float pres;
    float mixRat;
    float convTemp;

    CclData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
