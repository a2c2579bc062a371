#ifndef VYK_UPPERAIR_BUFRPARAM_H
#define VYK_UPPERAIR_BUFRPARAM_H

namespace VYK {

// A bare BUFR descriptor F-XX-YYY.
class BufrParam {
public:
    int f;
    int x;
    int y;

    BufrParam();
    BufrParam(int f, int x, int y);

    int init();
    int set(int f, int x, int y);
    int print() const;
};

} // namespace VYK

#endif
