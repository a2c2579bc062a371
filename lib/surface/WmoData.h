#ifndef VYK_SURFACE_WMODATA_H
#define VYK_SURFACE_WMODATA_H

namespace VYK {

// One record of a raw WMO stream: the bytes of one line up to and including its CR CR LF (or a
// piece of a longer line, or a lone ETX), with its place in the product.
class WmoData {
public:
    static constexpr int DATA_SIZE = 10000;

    enum Kind {
        UNKNOWN = 0,
        START = 1,
        SEQUENCE = 2,
        HEADING = 3,
        IDENT = 4,
        DATA = 5,
        END = 6,
        END_FILE = 7
    };
    enum Terminator { NONE = 0, NEWLINE = 1, ETX = 2 };

    unsigned char data[DATA_SIZE];
    int length;
    int kind;
    int terminator;
    int line; // record number within the product: 0 the start line; -1 before the first one

    WmoData();

    int init();
    int print() const;
    int printData(int max) const;
};

} // namespace VYK

#endif
