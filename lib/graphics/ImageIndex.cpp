/*
 * Builds an indexed image in one pass, growing the colour table while the pixels are written. A
 * hash map takes each raw value to its table index; a value not met before gets its colour from
 * getRGB(), then an equal entry, a new one, or the nearest once the table is full. The table is
 * copied into the target last, when its size is known.
 */
#include "graphics/ImageIndex.h"

#include "graphics/Image.h"
#include "graphics/RGB.h"

#include <unordered_map>
#include <vector>

namespace VYK {

namespace {

constexpr int MAX_COLORS = 256;

int nearestColor(std::vector<RGB> const& table, RGB const& c) {
    int best = 0;
    float bestDist = 1e30f;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        float dr = table[i].r - c.r, dg = table[i].g - c.g, db = table[i].b - c.b;
        // The squared distance orders colours as the distance itself would; on a tie the lower
        // index stays.
        float dist = dr * dr + dg * dg + db * db;
        if (dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return best;
}

} // namespace

int ImageIndex::toIndex(Image& from, int depth, Image& to) {
    if (&from == &to)
        return 1;
    if (from.colorType == 1)
        return Image::copy(to, from);

    // Comes before the layout fields are set, as it would overwrite them with the source's.
    Image::copyInfo(to, from);
    to.depth = depth;
    to.bitsPixel = depth;
    to.bytesLine = to.width * depth / 8;
    to.colorType = 1;
    to.redMask = to.grnMask = to.bluMask = 0;
    to.transColor = -1;
    to.allocData();

    // Raw values are looked up once each; a 24-bit picture has far fewer distinct values
    // than pixels.
    std::vector<RGB> table;
    std::unordered_map<long long, int> indexOf;
    RGB c;
    for (int row = 0; row < from.height; ++row) {
        for (int col = 0; col < from.width; ++col) {
            // Going through unsigned keeps a 32-bit pixel with its top bit set from becoming a
            // negative key.
            long long raw = static_cast<unsigned int>(from.getVal(col, row));
            int index;
            auto hit = indexOf.find(raw);
            if (hit != indexOf.end()) {
                index = hit->second;
            } else {
                from.getRGB(col, row, c);
                index = -1;
                for (int i = 0; i < static_cast<int>(table.size()) && index < 0; ++i)
                    if (table[i].r == c.r && table[i].g == c.g && table[i].b == c.b)
                        index = i;
                if (index < 0 && static_cast<int>(table.size()) < MAX_COLORS) {
                    index = static_cast<int>(table.size());
                    table.push_back(c);
                }
                if (index < 0)
                    index = nearestColor(table, c);
                indexOf.emplace(raw, index);
            }
            if (from.transColor != -1 && to.transColor == -1 && raw == from.transColor)
                to.transColor = index;
            to.setPixel(col, row, index);
        }
    }
    // The size must be set first, since setColor() ignores an index outside the table.
    to.allocColors(static_cast<int>(table.size()));
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        to.setColor(i, table[i]);
    return 1;
}

} // namespace VYK
