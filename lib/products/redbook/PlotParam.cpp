// Plot parameters (mode 1, submode 4): each field is there only when the packet is long
// enough for it.
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "products/RedbookPacket.h"
#include "products/RedbookPlotParam.h"
#include "products/redbook/RedbookPackets.h"

namespace VYK {
namespace redbook {

int decodePlotParam(RedbookPacket const& p, RedbookPlotParam& out) {
    out.init();
    // The length counts 2-byte words, two of them beyond the data, so n words leave 2 * n - 4 data
    // bytes: 3 give bytes 0 and 1, 7 give bytes 0 to 9.
    int n = p.length;
    if (n > 2) {
        out.zoomFlag = p.byteAt(0) >> 7;
        out.zoom1 = p.byteAt(0) & 0x7F;
        out.zoom2 = p.byteAt(1);
    }
    if (n > 3) {
        out.color1 = p.byteAt(2);
        out.color2 = p.byteAt(3);
    }
    // Fields beyond the packet's end keep what init() gave them.
    if (n > 4) {
        out.line1 = p.byteAt(4);
        out.line2 = p.byteAt(5);
    }
    if (n > 6) {
        // The four characters come without a terminator; the zeroed buffer supplies it, so
        // LINE_TEXT_SIZE must exceed 4.
        char text[RedbookPlotParam::LINE_TEXT_SIZE] = {};
        for (int i = 0; i < 4; ++i)
            text[i] = static_cast<char>(p.byteAt(6 + i));
        StrLib::copy(out.lineText, RedbookPlotParam::LINE_TEXT_SIZE, text);
    }
    if (n > 7) {
        out.fill1 = p.byteAt(10);
        out.fill2 = p.byteAt(11);
    }
    Vyk::outDebug(3, "Param: %d Zoom: %d %d %d color: %d %d line: %d %d %s fill: %d %d\n", n, out.zoomFlag,
                  out.zoom1, out.zoom2, out.color1, out.color2, out.line1, out.line2, out.lineText, out.fill1,
                  out.fill2);
    // A short packet is no failure here, unlike in decodeCharString.
    return 1;
}

} // namespace redbook
} // namespace VYK
