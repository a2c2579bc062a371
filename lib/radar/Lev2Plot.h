#ifndef VYK_RADAR_LEV2PLOT_H
#define VYK_RADAR_LEV2PLOT_H

#include "core/Filename.h"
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
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const* type) override;
    int setNameConv(char const* nc) override;
    int setFilename() override;
    int setFilename(char const* name) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int setForeTime(char const*) override { return 1; }
    int setParam(char const* text) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return sync; }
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
    int sync;

private:
    String colorTable;
    String colorFill;
    Filename files;
    Timezone timezone;
};

} // namespace VYK

#endif
