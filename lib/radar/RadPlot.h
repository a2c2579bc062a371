#ifndef VYK_RADAR_RADPLOT_H
#define VYK_RADAR_RADPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/ImagePlot.h"
#include "radar/Lev2Plot.h"
#include "radar/MdrPlot.h"
#include "radar/NidsPlot.h"
#include "radar/RcmPlot.h"

namespace VYK {

class Image;

// The one radar drawing: it hands every slot to the plot of the radar kind its input type names
// (digitized radar, coded messages, Level III products, level II volumes) and draws the image kinds itself
// through its image plot (own image files, GINI, the NOWrad and Kavouras composites, GRIB
// fields).
//
// Input types: "mdr" (the digitized-radar summary), "mdrsite" (one site's report), "rcm" (the
// coded-message summary as a mosaic), "rcmg" (as a contoured grid),
// "rcmsite", "img", "nids", "lev2" or "lev2z", a word beginning "now" or "kav", "grib" and
// "ginip". Parameter words: "fi=", "in=", "nc="/"if=", "ho=", "cof=", "sync"; the whole list
// also goes to every member plot.
class RadPlot : public Drawing, public Listener {
public:
    enum Type {
        NONE = 0,
        MDR = 1,
        MDR_SITE = 2,
        RCM = 3,
        RCM_SITE = 4,
        IMG = 5,
        NIDS = 6,
        LEV2 = 7,
        NOWRAD = 8,
        KAVRAD = 9,
        GRIB = 10,
        GINI = 11,
    };
    static constexpr int SUBTYPE_SIZE = 15;
    // The classes of reflectivity an image is coloured by when no fill is given.
    static constexpr char const* DEFAULT_FILL =
        "-100:off,5:blue,10:lblue,15:cyan,20:lcyan,25:green,30:lgreen,35:brown,40:yellow,45:red,50:lred,"
        "55:magenta,60:lmagenta,65:dgray,70:lgray,75:white";

    RadPlot();
    explicit RadPlot(char const* param);
    ~RadPlot() override;

    int init() override;
    // The files of the image kinds drawn here; a member plot selects its own.
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    // The input type is known before the hour goes to the member plot of that type.
    int setFile() override;
    int setInput(char const* text) override;
    int setNameConv(char const* conv) override;
    int setFilename() override { return member() ? member()->setFilename() : Drawing::setFilename(); }
    int setFilename(char const* spec) override {
        return member() ? member()->setFilename(spec) : Drawing::setFilename(spec);
    }
    int setFilename(Date& d) override {
        return member() ? member()->setFilename(d) : Drawing::setFilename(d);
    }
    int setFilename(Date& d, char const* spec) override {
        return member() ? member()->setFilename(d, spec) : Drawing::setFilename(d, spec);
    }
    int getDate(Date& d) override { return member() ? member()->getDate(d) : Drawing::getDate(d); }
    int getInitDate(Date& d) override {
        return member() ? member()->getInitDate(d) : Drawing::getInitDate(d);
    }
    int getDateOffset() override { return member() ? member()->getDateOffset() : Drawing::getDateOffset(); }
    int getNumFrames() override { return member() ? member()->getNumFrames() : Drawing::getNumFrames(); }
    int readParam(ParamWords& words) override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    // The code of an input type; 0 for a text that names none.
    static int getType(char const* text);
    int getInput() const { return type; }

    int setHour(char const* hour);
    int setPath(char const* path);
    int setSubType(char const* text);
    int setMap(bool on);
    int setColorTable(char const* name);
    int setColorFill(char const* text);
    int setColor(char const* name);
    int setVariable(char const* text);
    // The image with the stored fill, or the reflectivity classes without one.
    int draw(Plot& p, Image& img);

    // The members, open to the tests.
    ImagePlot image;
    NidsPlot nids;
    Lev2Plot lev2;
    MdrPlot mdr;
    RcmPlot rcm;

private:
    static ParamWord<RadPlot> const WORDS[];
    // The member plot that draws the current type; null for the types drawn here.
    Drawing* member();
    int readImage(Image& img);
    int readGrib(Image& img);
    // The fill an image is drawn with: the stored one, else the default classes.
    char const* fillText() const;

    int type;
    char subType[SUBTYPE_SIZE + 1];
    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    String colorTable;
    String colorFill;
};

} // namespace VYK

#endif
