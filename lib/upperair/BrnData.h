#ifndef VYK_UPPERAIR_BRNDATA_H
#define VYK_UPPERAIR_BRNDATA_H

namespace VYK {

// Bulk Richardson number of a sounding with the bulk shear (m/s) it was made from.
class BrnData {
public:
    float shear;
    float number;

    BrnData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
