#ifndef VYK_PRODUCTS_REDBOOKPLOTPARAM_H
#define VYK_PRODUCTS_REDBOOKPLOTPARAM_H

namespace VYK {

// The plot parameters of a Redbook product (mode 1, submode 4): zoom, colours, line kinds and
// fills that apply to the packets after it. A field the packet is too short for is Const::MISS.
class RedbookPlotParam {
public:
    static constexpr int LINE_TEXT_SIZE = 5;

    int zoomFlag;
    int zoom1, zoom2;
    int color1, color2;
    int line1, line2;
    char lineText[LINE_TEXT_SIZE];
    int fill1, fill2;

    RedbookPlotParam();
    int init();
};

} // namespace VYK

#endif
