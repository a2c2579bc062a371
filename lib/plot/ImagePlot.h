#ifndef VYK_PLOT_IMAGEPLOT_H
#define VYK_PLOT_IMAGEPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "graphics/Image.h"
#include "graphics/ImageRemap.h"
#include "graphics/Listener.h"
#include "plot/GridDrawing.h"
#include "plot/ImageLook.h"

namespace VYK {

class ColorFill;
class ColorMap;
class FloatArray;
class Grid;

// Any raster image, a field of the own grid format or a GRIB field drawn as a coloured image,
// reprojected onto the plot's view (or, on a view without projection, shown pixel for pixel),
// with optional map layers, labels and colour bar. A cursor query prints the value under it.
// The radar plots hold one and hand it the mosaic images they build (draw(Plot&, Image&)).
//
// The kind of data follows the file type or the setting "input": "grib", "grd", or any picture
// file (the type by its content).
//
// Parameter words (comma-separated): "fi=name", "in=type", "mo=model", "if=conv"/"nc=conv",
// "tz=zone", "ct=table", "cof=fill", "ty=type", "gn=", "gs=", "va=" (the field), "ft=times"
// ("0-12/6" or a list), "map", "bar", "nobar", and the stored but inert "zoom=", "fill=",
// "over", "pixoff=", "minlon=", "maxlon=", "cutoff=base:value:value".
class ImagePlot : public GridDrawing, public Listener, public ImageLook {
public:
    static constexpr int TYPE_SIZE = 16;
    // A time range longer than this is cut, so that a mistyped step cannot fill the memory.
    static constexpr int MAX_FORE_TIMES = 1000;

    ImagePlot();
    explicit ImagePlot(char const* param);

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const* type) override;
    int setForeTime(char const* text) override;
    int readParam(ParamWords& words) override;
    int getLoopType() override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const* type, char const* detail, void const* data) override;

    int setType(char const* text);
    int setColorTable(char const* name);
    int setColorFill(char const* text);
    // Draws a given image: map layers, the image, labels.
    int draw(Plot& p, Image& img);
    // Reads a picture file and draws it; 0 with a warning when it cannot be read.
    int draw(Plot& p, char const* file);
    // Only the image: cut-offs, remap or clip onto the view, colours, the bar.
    int drawImage(Plot& p, Image& img);

    char const* getForeTime() const { return foreTimes.get(); }
    Image const& getImage() const { return image; }

    int drawMap; // the radar plots set it directly
    char type[TYPE_SIZE];
    int pixAve;
    int bar;

private:
    static ParamWord<ImagePlot> const WORDS[];

    enum Kind { PICTURE, OWN_GRID, GRIB };
    Kind kind();
    // The field of the chosen file as an 8-bit value image; 0 (with a warning) when unread.
    int readGrid(Plot& p, Kind k, Image& out);
    // The fill of the text, or of the setting "color_fill", or the map's fill colours.
    void makeFill(ColorMap& map, ColorFill& fill);
    // Value classes of a field: its minimum and the fill's thresholds, or n equal classes
    // from the minimum when the fill has none.
    static void breakpoints(Grid& grid, ColorFill& fill, int numColors, FloatArray& out);
    // The view's cut of an image: remapped onto a view with a projection, else its upper left.
    void fitView(Plot& p, Domain& view, Image& in, Image& out);
    // Makes the pixels where the cover has no value transparent, through a pixel value the
    // image does not use; nothing when it uses all of them.
    void blankUncovered(Image& covered);

    String colorTable;
    String colorFill;
    String variable;
    String foreTimes;
    Timezone timezone;
    Image image;
    // Of a field read by readGrid, 1 where the grid has a value and 0 where not; used up by the
    // next drawImage, which leaves the view blank outside the field and where it has no value.
    Image cover;
    bool hasCover = false;
    // The frames of a loop on one sector and view share where each cell's pixel lies.
    ImageRemap remapper;
};

} // namespace VYK

#endif
