#ifndef VYK_SURFACE_WMOPRODUCT_H
#define VYK_SURFACE_WMOPRODUCT_H

#include "core/Filename.h"

namespace VYK {

// Where one product stands inside a filed bulletin file: the file, the byte at which the
// product begins, and its WMO heading and identifier, as a header-index line gives them.
class WmoProduct {
public:
    static constexpr int TEXT_SIZE = 80;

    Filename file;
    int offset;
    char heading[TEXT_SIZE];
    char identifier[TEXT_SIZE];

    WmoProduct();

    int init();
    int setHeader(char const* text); // cut at 79 characters
    int setAwip(char const* text);   // cut at 79 characters
};

} // namespace VYK

#endif
