/*
 * Keeps labels apart by testing a new box against those taken so far, and builds such boxes from a
 * centre or a text position.
 */
#include "plot/LabelSpace.h"

namespace VYK {

bool LabelSpace::isFree(Rect const& r) const {
    // The comparisons are strict, so boxes that just touch, such as x 0 to 2 and 2 to 4, do not
    // overlap.
    for (Rect const& o : boxes)
        if (r.x1 < o.x2 && o.x1 < r.x2 && r.y1 < o.y2 && o.y1 < r.y2)
            return false;
    return true;
}

bool LabelSpace::take(Rect const& box) {
    if (!isFree(box))
        return false;
    boxes.push_back(box);
    return true;
}

Rect LabelSpace::around(float x, float y, float w, float h, float gap) {
    return Rect(x - w / 2 - gap, y - h / 2 - gap, x + w / 2 + gap, y + h / 2 + gap);
}

Rect LabelSpace::text(float x, float y, int chars, float h, int halign, float gap, float width) {
    float w = static_cast<float>(chars) * width * h;
    float centre = halign == 1 ? x + w / 2 : halign == 3 ? x - w / 2 : x;
    return around(centre, y, w, h, gap);
}

} // namespace VYK
