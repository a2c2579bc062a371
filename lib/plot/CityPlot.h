#ifndef VYK_PLOT_CITYPLOT_H
#define VYK_PLOT_CITYPLOT_H

#include "core/String.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class ParamWords;

// A static overlay that names or marks the stations of a station file: each station that
// passes the priority thinning for the map's size (and the filters of the "identifier"
// setting) is drawn as its identifier, WMO number, number, priority, country or state, or as
// a marker. Items of "identifier" of the form "name:lat:lon[:text]" add labelled points
// ('_' in the label reads as a blank).
//
// Parameters: "mark[=type]" a marker instead of a label, "wmo", "num", "pr", "cn", "st" the
// label, "nzero[=n]" only stations whose number is not 0.
class CityPlot : public Drawing, public Listener {
public:
    enum Label { ID, WMO, NUMBER, PRIORITY, COUNTRY, STATE };

    CityPlot();

    int init() override;
    int setParam(char const* text) override;
    // Takes the city words of a text the figure and its other drawings read too; the rest is
    // left to them.
    int readParam(ParamWords& words) override;
    int setFilename() override;
    int setFilename(char const* name) override;
    int setFilename(Date&) override { return setFilename(); }
    int setFilename(Date&, char const*) override { return setFilename(); }
    int getDate(Date& d) override;
    int getInitDate(Date& d) override;
    int getDateOffset() override { return 1; }
    int getDomain(Domain&) override { return 1; }
    int getSync() override { return sync; }
    // 0 when the station file cannot be opened, else 1.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int getMarker() const { return marker; }
    int getLabel() const { return label; }
    int getNonZero() const { return nonZero; }
    char const* getFilename() const { return cityFile.get(); }

private:
    int marker; // marker code for all stations; 0 labels them
    int useFill;
    int label; // a Label
    int nonZero;
    int sync;
    String cityFile;
};

} // namespace VYK

#endif
