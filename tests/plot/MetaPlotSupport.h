#ifndef VYK_TESTS_PLOT_METAPLOTSUPPORT_H
#define VYK_TESTS_PLOT_METAPLOTSUPPORT_H

#include "../core/TestSupport.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/Plot.h"

#include <sstream>
#include <string>
#include <vector>

namespace metaplot {

// Settings a plot test may have changed, back to unset; the tree's data/ as database path.
inline void resetSettings() {
    for (char const* k : {"device", "geometry", "output", "title", "name", "parameter", "logo", "draw",
                          "time", "current", "map_file", "color_map", "color_latlon", "color_data",
                          "file_path", "image_path", "in_file", "filename"})
        VYK::Vyk::resrc.set(k, "");
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
}

// The "device" setting that sends a plot into a metafile in dir.
inline std::string metaDevice(vyktest::TempDir const& dir) { return "m,x,file=" + dir.file("plot.meta"); }

// A plot on the metafile device with one panel of the domain; text() closes it and gives the
// records, whose "#" lines carry the plot's messages ("#Map: countries.out").
struct MetaPlot {
    vyktest::TempDir dir;
    VYK::Plot plot;
    explicit MetaPlot(char const* domain) {
        resetSettings();
        VYK::Vyk::resrc.set("device", metaDevice(dir).c_str());
        plot.open("");
        VYK::Domain d(domain);
        plot.setPanel(d);
    }
    std::string text() {
        plot.close();
        return vyktest::readAll(dir.file("plot.meta"));
    }
};

inline std::vector<std::string> lines(std::string const& text, char const* prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    std::string p = prefix;
    while (std::getline(in, l))
        if (l.compare(0, p.size(), p) == 0)
            out.push_back(l);
    return out;
}

} // namespace metaplot

#endif
