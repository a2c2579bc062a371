// layerpng: one data layer of the library drawn on its map and written as a PNG file: a Level
// III radar product, a Level II sweep, a satellite image, the warnings or the watches in force,
// a front analysis or the storm tracks. It needs an X display (a virtual one such as Xvfb is
// enough).
//
//   layerpng DATA_DIR KIND INPUT OUTPUT.png [DOMAIN [VALID]]
//
// KIND and INPUT:
//   nids FILE    a Level III product (NidsPlot), on the product's own domain
//   lev2 FILE    the lowest reflectivity sweep of a Level II volume (Lev2Plot)
//   sat FILE     a satellite image (SatPlot): AREA (".area"), netCDF (".nc") or GINI
//   warn DIR     the warnings in force at VALID (WarnPlot), bulletin files named "sev_txt" in DIR
//   watch DIR    the watches in force at VALID (WatchPlot), files named "wat_dat"
//   front DIR    the front analysis of VALID (FrontPlot), files named "frt_dat"
//   track DIR    the storm tracks of the 18 hours up to VALID (HurPlot), files named "trp_dat"
// DOMAIN is a domain text ("us", "ps:90:-97,38.5,-97,49,33,1.2,1.2"; "-" for the layer's own);
// VALID a date ("20150605_0100").
#include "core/Date.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "plot/Drawing.h"
#include "plot/Plot.h"
#include "products/FrontPlot.h"
#include "products/HurPlot.h"
#include "products/WarnPlot.h"
#include "products/WatchPlot.h"
#include "radar/Lev2Plot.h"
#include "radar/NidsPlot.h"
#include "satellite/SatPlot.h"

#include <memory>
#include <string>

using namespace VYK;

namespace {

// The layer of a kind, given its input: a file drawn as it stands, or a directory whose files
// are found by their naming convention at the valid time.
struct Kind {
    char const* word;
    bool byDate;
    std::unique_ptr<Drawing> (*make)(std::string const& input);
};

Kind const KINDS[] = {
    {"nids", false,
     [](std::string const&) -> std::unique_ptr<Drawing> { return std::make_unique<NidsPlot>("map"); }},
    {"lev2", false,
     [](std::string const& input) -> std::unique_ptr<Drawing> {
         return std::make_unique<Lev2Plot>(("fi=" + input + ",map,range=230,va=ref1").c_str());
     }},
    {"sat", false,
     [](std::string const& input) -> std::unique_ptr<Drawing> {
         // The reader by the name's ending: an AREA file, a netCDF file, else a GINI image.
         auto endsWith = [&](std::string const& e) {
             return input.size() >= e.size() && input.compare(input.size() - e.size(), e.size(), e) == 0;
         };
         char const* type = endsWith(".area") ? "area" : endsWith(".nc") ? "netcdf" : "giniz";
         auto plot = std::make_unique<SatPlot>((std::string("map,in=") + type).c_str());
         // Grey by count, as a forecaster's infrared loop shows it: cold cloud tops white.
         plot->setColorFill("0:black,40:#282828,80:#505050,120:#787878,160:#a0a0a0,200:#c8c8c8,240:white");
         return plot;
     }},
    {"warn", true,
     [](std::string const&) -> std::unique_ptr<Drawing> {
         return std::make_unique<WarnPlot>("map,ty=all,shadow=2");
     }},
    {"watch", true,
     [](std::string const&) -> std::unique_ptr<Drawing> {
         return std::make_unique<WatchPlot>("map,shadow=2");
     }},
    {"front", true,
     [](std::string const&) -> std::unique_ptr<Drawing> {
         return std::make_unique<FrontPlot>("map,filter,in=anal");
     }},
    {"track", true,
     [](std::string const&) -> std::unique_ptr<Drawing> { return std::make_unique<HurPlot>("map"); }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 7) {
        Vyk::outError("usage: layerpng DATA_DIR nids|lev2|sat|warn|watch|front|track INPUT OUTPUT.png "
                      "[DOMAIN [VALID]]\n");
        return 2;
    }
    Kind const* kind = nullptr;
    for (Kind const& k : KINDS)
        if (StrLib::equal(argv[2], k.word))
            kind = &k;
    if (!kind || (kind->byDate && argc != 7)) {
        Vyk::outError("layerpng: %s needs %s\n", argv[2],
                      kind ? "a DOMAIN and a VALID date" : "a known kind");
        return 2;
    }
    Vyk::setProgramName("layerpng");
    Vyk::setDatabasePath(argv[1]);
    Vyk::resrc.set("output", (std::string("png:") + argv[4]).c_str());
    Vyk::resrc.set("geometry", "800x600");
    std::string input = argv[3];
    std::unique_ptr<Drawing> layer = kind->make(input);
    if (kind->byDate) {
        Vyk::resrc.set("data_path", argv[3]);
        Date valid;
        if (!valid.set(argv[6])) {
            Vyk::outError("layerpng: not a date: %s\n", argv[6]);
            return 2;
        }
        layer->setFilename(valid);
    } else {
        layer->setFilename(argv[3]);
    }

    Plot plot;
    if (!plot.open()) {
        Vyk::outError("layerpng: no display to draw on\n");
        return 1;
    }
    Domain domain;
    bool own = argc < 6 || StrLib::equal(argv[5], "-");
    if (own ? !layer->getDomain(domain) : !DomainTool::decode(domain, argv[5])) {
        Vyk::outError("layerpng: no domain for %s\n", own ? argv[3] : argv[5]);
        return 2;
    }
    plot.setPanel(domain);
    if (!layer->draw(plot)) {
        Vyk::outError("layerpng: cannot draw %s\n", argv[3]);
        return 1;
    }
    return plot.end() ? 0 : 1;
}
