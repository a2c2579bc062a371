#ifndef VYK_SURFACE_WMOPRODUCT_H
#define VYK_SURFACE_WMOPRODUCT_H

namespace VYK {

// Where one product stands inside a filed bulletin request: the file (its index within the
// request), the byte at which the product begins, and its WMO heading and identifier, as a
// header-index line gives them. WmoParse::setLoc(fileInd, offset) goes back to it.
class WmoProduct {
public:
    static constexpr int TEXT_SIZE = 80;

    int fileInd;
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
