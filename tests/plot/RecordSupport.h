#ifndef VYK_TESTS_PLOT_RECORDSUPPORT_H
#define VYK_TESTS_PLOT_RECORDSUPPORT_H

#include "../core/TestSupport.h"
#include "geo/Domain.h"
#include "geo/Point.h"
#include "plot/Plot.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace record {

// One drawing primitive as the metafile device received it, in device coordinates, with the
// colour of its kind in force when it was drawn.
struct Prim {
    char kind = 0; // 'L' line, 'F' fill, 'T' device text
    std::vector<float> x, y;
    std::string text;
    int color = -1;
    int halign = 0, valign = 0; // text alignment in force ('T' only)
};

// A plot on the metafile device (device text, so every text is one record) with one panel on
// `domain` (the metafile takes a bare second item as its name, so "hfont" goes first);
// finish() closes it and reads back what was drawn.
class Recorder {
public:
    // With `deviceText` false texts are drawn in the stroke font, as lines.
    explicit Recorder(char const* domain = "ll,40,-100,21,11,1,1", bool deviceText = true) {
        path = dir.file("plot.meta");
        plot.reset(new VYK::Plot(((deviceText ? "de=m,hfont,file=" : "de=m,file=") + path).c_str()));
        VYK::Domain d(domain);
        plot->setPanel(d);
    }
    VYK::Plot& get() { return *plot; }
    // Device position of a window point of the panel.
    VYK::Point device(VYK::Point const& w) {
        return VYK::Point(plot->getGraph().plotX(w.x), plot->getGraph().plotY(w.y));
    }
    std::vector<Prim> finish() {
        plot->close();
        std::vector<Prim> out;
        std::istringstream in(vyktest::readAll(path));
        std::string line;
        int lineColor = -1, fillColor = -1, textColor = -1, h = 0, v = 0;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string key;
            f >> key;
            if (key == "LCLR")
                f >> lineColor;
            else if (key == "FCLR")
                f >> fillColor;
            else if (key == "TCLR")
                f >> textColor;
            else if (key == "TALIGN")
                f >> h >> v;
            else if (key == "L" || key == "F") {
                Prim p;
                p.kind = key[0];
                p.color = key == "L" ? lineColor : fillColor;
                int n = 0;
                f >> n;
                for (int i = 0; i < n; ++i) {
                    float x = 0, y = 0;
                    char comma = 0;
                    f >> x >> comma >> y;
                    p.x.push_back(x);
                    p.y.push_back(y);
                }
                out.push_back(p);
            } else if (key == "T") {
                Prim p;
                p.kind = 'T';
                float x = 0, y = 0;
                char comma = 0;
                f >> x >> comma >> y;
                p.x.push_back(x);
                p.y.push_back(y);
                f.get();
                std::getline(f, p.text);
                p.color = textColor;
                p.halign = h;
                p.valign = v;
                out.push_back(p);
            }
        }
        return out;
    }

    // "L13 F8 L2": the kinds and point counts of the lines and fills, texts as "T<text>".
    static std::string shapes(std::vector<Prim> const& prims) {
        std::string s;
        for (Prim const& p : prims) {
            if (!s.empty())
                s += ' ';
            s += p.kind;
            s += p.kind == 'T' ? p.text : std::to_string(p.x.size());
        }
        return s;
    }

private:
    vyktest::TempDir dir;
    std::string path;
    std::unique_ptr<VYK::Plot> plot;
};

} // namespace record

#endif
