#ifndef VYK_SATELLITE_SATPLOT_H
#define VYK_SATELLITE_SATPLOT_H

#include "core/Filename.h"
#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "graphics/Image.h"
#include "graphics/ImageRemap.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/ImageLook.h"
#include "satellite/SatScale.h"

namespace VYK {

class ColorMap;
class Enhance;
class Plot;

// Satellite images on a plot: one file or a list of files chosen by naming convention and
// date, read through the satellite front end (with calibration, map-line removal and a forced
// domain), optionally masked by a model field, reprojected onto the view (or shown pixel for
// pixel on a view without projection), coloured by an enhancement, optionally saved in the own
// image format, and drawn with map layers, labels and a colour bar. A cursor query prints the
// value under it. Without a type from "in=", the settings or the name convention, each file is
// opened by its bytes: GINI (raw, zlib or PNG bodies), own image files and netCDF-4.
//
// Parameter words (comma-separated): "lab=text", "in=type", "if=conv"/"nc=conv", "ho=hour",
// "pa=path", "ct=table", "cof=enhancement", "ou=pattern", "nh=hours", "tz=zone",
// "no_pixave", "minlon=", "maxlon=" (blank the pixels beyond), "cutoff=base:value:value",
// "map_rem", "calib=text", "datim", "image_dom=domain", "mod_mask=model,field,offset", "sync",
// "map", "bar", "nobar", and the stored but inert "zoom=", "fill=", "over", "pixoff=".
class SatPlot : public Drawing, public Listener, public ImageLook {
public:
    static constexpr int LABEL_SIZE = 21;
    static constexpr char const* DEFAULT_MASK = "ruc,init:2m_ag:temp:C,-10";
    // The most steps a colour bar of a default enhancement shows.
    static constexpr int LEGEND_STEPS = 32;

    SatPlot();
    explicit SatPlot(char const* param);

    int init() override;
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    // The satellite file type: the one given, else the one the convention names.
    int setInput(char const* type) override;
    int setNameConv(char const* conv) override;
    int readParam(ParamWords& words) override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const* type, char const* detail, void const* data) override;

    int setPath(char const* path);
    int setOutput(char const* pattern);
    int setHour(char const* hour);
    int setTimezone(char const* zone);
    int setModelMask(char const* text);
    int setCalibration(char const* text);
    int setColorTable(char const* name);
    int setColorFill(char const* text);
    // Zeroes the pixels at or above the mask field (plus its offset), or where it has no value;
    // 0 and the image untouched when the mask text or the field cannot be used.
    int maskModel(Image& img, Date& date);
    // Writes the image in the own format under the output pattern at the image's date; 0
    // without a pattern or when it cannot be written (no file is left behind).
    int saveImage(Image& img);
    int draw(Plot& p, Image& img);

    char const* getOutput() const { return output.get(); }
    char const* getModelMask() const { return modelMask.get(); }
    Filename& getFile() { return selection.file(); }
    Image const& getImage() const { return image; }

    char label[LABEL_SIZE];
    int satType;
    int map;
    int bar;
    int mapRemove;
    int pixAve;
    int datimLabel;

private:
    static ParamWord<SatPlot> const WORDS[];
    // The satellite file type to open a file with: the one a setting, a parameter or the name
    // convention gives, else the one its bytes show.
    int typeOf(char const* name) const;
    // One selected file drawn; 0 when it cannot be opened or read.
    int drawFile(Plot& p);
    // The enhancement of the work image, the colours its indexes refer to and the enhancement
    // its colour bar shows: those of the colour fill text, whose colours the plot's map takes
    // on, or without one the image's own default steps in the colours of the colour table.
    void mergeColors(Plot& p, Image& work, Enhance& enh, ColorMap& palette, Enhance& legend);

    bool typeGiven;
    // What the pixels of the image to draw stand for: its reader's word when it came from a
    // file, else guessed from its value table.
    SatScale scale;
    bool scaleFromFile;
    String colorTable;
    String colorFill;
    String modelMask;
    String calibration;
    String imageDomain;
    String output;
    Timezone timezone;
    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    Image image;
    // The frames of a loop on one sector and view share where each cell's pixel lies.
    ImageRemap remapper;
};

} // namespace VYK

#endif
