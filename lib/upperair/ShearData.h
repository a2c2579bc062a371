#ifndef VYK_UPPERAIR_SHEARDATA_H
#define VYK_UPPERAIR_SHEARDATA_H

namespace VYK {

// Directional shear of a layer: status (1 computed, 0 with a substituted top, -1 failed), the
// veering and the backing shear (1/s).
class ShearData {
public:
    int status;
    float veer;
    float back;

    ShearData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
