#ifndef VYK_RADAR_RADSITEPLOT_H
#define VYK_RADAR_RADSITEPLOT_H

namespace VYK {

class Date;
class Domain;
class EarthPoint;
class FileSelection;
class Grid;
class GridCont;
class Image;
class ImagePlot;
class Plot;
class RadSiteDomain;
class String;
class Timezone;

// The steps the coded-message and the digitized-radar plots share: both draw one site's boxes
// as an image about its radar, or an hour's summary as the national mosaic image or as a banded
// grid, and mark the radar the same way. The rings about a radar are read alike by these and by
// the product plot. Each plot keeps its own settings; these take them as
// arguments.
class RadSitePlot {
public:
    enum Input { SITE = 0, MOSAIC = 1, GRID = 2 };
    // The classes of a mosaic in dBZ, the same for both kinds of summary.
    static constexpr char const* MOSAIC_FILL =
        "-150:off,20:blue,30:cyan,40:green,45:yellow,50:red,55:magenta";

    // "site" and "wmo" → SITE, "mosg" → GRID, any other word (or none) → MOSAIC.
    static int inputOf(char const* word);
    // Sets the convention, keeps the chosen site in its names and lets its file type pick the
    // input.
    static int setNameConv(FileSelection& files, char const* conv, char const* id, int& input);
    // The name of the file a frame draws, the latest one when none is chosen; "" without one.
    static char const* frameFile(FileSelection& files);
    static int setMap(GridCont& cont, ImagePlot& image, bool on);

    // The image in the plot's fill, when one is set; nothing unless the image is drawn.
    static int drawImage(Plot& p, ImagePlot& image, String const& fill, bool on, Image& img);
    // The grid as filled bands without line labels, in the plot's fill when one is set.
    static int drawBands(Plot& p, GridCont& cont, String const& fill, bool on, Grid& grid);

    // Sizes the image to the boxes by boxes about the site the domain is set to.
    static int placeImage(RadSiteDomain& dom, int boxes, Image& img);
    // The site image's title ("Site: id kind reflectvity [dBZ]"), date and date label.
    static int labelImage(Image& img, char const* id, char const* kind, Date& date, Timezone const& zone);
    static int stampDate(Image& img, Date const& date, Timezone const& zone);

    // The view of one site: polar stereographic about it, 90 by 60 points of the spacing (in
    // 100 km).
    static int siteView(Domain& d, float lat, float lon, float spacing);

    // The rings of an item "word=r1:r2:r3:r4" (the word of wordLength characters) in the unit
    // of the factor, as km: a radius not given is no ring, the word alone one ring of 100.
    static int readRings(char const* item, int wordLength, float factor, float* km);

    // The radar's mark style, set whether or not the mark itself is drawn.
    static int markSite(Plot& p, EarthPoint& site, bool mark);
};

} // namespace VYK

#endif
