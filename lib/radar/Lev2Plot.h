#ifndef VYK_RADAR_LEV2PLOT_H
#define VYK_RADAR_LEV2PLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class Domain;
class EarthPoint;
class Plot;

// One elevation sweep of one base moment of a Level II volume, drawn as a filled polygon per
// range gate around the radar, with map overlays, a colour bar and labels.
//
// Parameter words (comma-separated): "fi=name", "in=type" ("lev2z" or "comp" for bzip2
// records), "nc=conv", "ho=hour", "id=site", "tz=zone", "ct=table", "cof=fill",
// "va=ref1|vel2|spect2..." (moment and elevation number), "comp", "site", "dist[=a:b:c:d]",
// "range=km", "nodist", "nograph", "graph", "map", "clutter[=n]", "noclutter".
class Lev2Plot : public Drawing, public Listener {
public:
    Lev2Plot();
    explicit Lev2Plot(char const* param);

    int init() override;
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    // The file type follows the convention, and the chosen radar stays in its names.
    int setInput(char const* type) override;
    int setNameConv(char const* nc) override;
    int readParam(ParamWords& words) override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setId(char const* id);
    int setVariable(char const* name);
    int setHour(char const* hour);
    int setColorTable(char const* table);
    int setColorFill(char const* fill);
    // The plane of a sweep: polar stereographic about the radar, about a kilometre a point.
    int getDomain(EarthPoint const& site, Domain& d);

    char id[5];
    char mode[41];
    int comp;
    int site;
    int graph;
    float dist[4];
    int range; // km
    int clutter;
    int tilt;     // elevation number drawn
    int variable; // 0 reflectivity, 1 velocity, 2 spectrum width
    unsigned char map;

private:
    static ParamWord<Lev2Plot> const WORDS[];
    // The volume selected, the latest one when none is.
    char const* volumeName();

    String colorTable;
    String colorFill;
    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    Timezone timezone;
};

} // namespace VYK

#endif
