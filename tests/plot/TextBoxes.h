#ifndef VYK_TESTS_PLOT_TEXTBOXES_H
#define VYK_TESTS_PLOT_TEXTBOXES_H

#include "RecordSupport.h"
#include "geo/Rect.h"

#include <cmath>
#include <string>
#include <vector>

namespace record {

// The box a recorded text of height h (device units) covers, by its alignment, with the stroke
// font's widest characters (0.9 of the height); up is +1 where the device's y rises upwards.
inline VYK::Rect textBox(Prim const& p, float h, float up) {
    float w = static_cast<float>(p.text.size()) * 0.9f * h;
    float left = p.halign == 1 ? p.x[0] : p.halign == 3 ? p.x[0] - w : p.x[0] - w / 2;
    float rise = p.valign == 1 ? -0.5f : p.valign == 2 ? -0.4f : p.valign >= 4 ? 0.5f : 0.0f;
    float mid = p.y[0] + rise * h * up;
    return VYK::Rect(left, mid - h / 2, left + w, mid + h / 2);
}

inline bool overlap(VYK::Rect const& a, VYK::Rect const& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// The pairs of texts (by their words, "a over b") whose boxes overlap.
inline std::vector<std::string> overprinted(std::vector<Prim> const& texts, float h, float up) {
    std::vector<std::string> out;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(textBox(texts[i], h, up), textBox(texts[j], h, up)))
                out.push_back("\"" + texts[i].text + "\" over \"" + texts[j].text + "\"");
    return out;
}

// The texts a plot drew into the recorder and the pairs of them that overprint, measured with
// the height of a station model's texts (0.018 of the plot's vertical size).
struct DrawnTexts {
    std::vector<Prim> texts;
    std::vector<std::string> over;
};
inline DrawnTexts stationTexts(Recorder& rec) {
    float vert = rec.get().getVert();
    VYK::Point o = rec.device(VYK::Point(0, 0));
    float h = std::fabs(rec.device(VYK::Point(0, 0.018f * vert)).y - o.y);
    float up = rec.device(VYK::Point(0, 1)).y > o.y ? 1.0f : -1.0f;
    DrawnTexts drawn;
    for (Prim const& p : rec.finish())
        if (p.kind == 'T')
            drawn.texts.push_back(p);
    drawn.over = overprinted(drawn.texts, h, up);
    return drawn;
}

} // namespace record

#endif
