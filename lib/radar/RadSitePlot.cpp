/*
 * Gives the site and mosaic plots their common steps as static functions that hold no state: the
 * caller passes in its own file selection, image, contour plot or domain, and the settings are
 * made on that. A site image needs the domain's site set before placeImage, which sizes and
 * allocates the image; labelImage then adds the title, the date and a label in the given time
 * zone.
 */
#include "radar/RadSitePlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "geo/DomainVal.h"
#include "graphics/Image.h"
#include "plot/ContPlot.h"
#include "plot/FileSelection.h"
#include "plot/GridCont.h"
#include "plot/ImagePlot.h"
#include "plot/Plot.h"
#include "radar/RadSiteDomain.h"

#include <cstdio>

namespace VYK {

int RadSitePlot::inputOf(char const* word) {
    if (StrLib::equal(word, "site") || StrLib::equal(word, "wmo"))
        return SITE;
    if (StrLib::equal(word, "mosg"))
        return GRID;
    return MOSAIC;
}

int RadSitePlot::setNameConv(FileSelection& files, char const* conv, char const* id, int& input) {
    files.setNameConv(conv);
    Filename& file = files.file();
    // An empty identifier leaves the key alone, and a convention without a file type leaves input
    // as the caller had it.
    if (id[0])
        file.getNameConv().setKey('i', id);
    char const* type = file.getType();
    if (type && type[0])
        input = inputOf(type);
    return 1;
}

char const* RadSitePlot::frameFile(FileSelection& files) {
    Filename& file = files.latest();
    return file.getName() ? file.getName() : "";
}

int RadSitePlot::setMap(GridCont& cont, ImagePlot& image, bool on) {
    cont.map = on ? 1 : 0;
    image.drawMap = on ? 1 : 0;
    return 1;
}

// The fill is handed to the image plot even when drawing is off; a skipped draw counts as success.
int RadSitePlot::drawImage(Plot& p, ImagePlot& image, String const& fill, bool on, Image& img) {
    if (fill.length() > 0)
        image.setColorFill(fill.get());
    return on ? image.draw(p, img) : 1;
}

int RadSitePlot::drawBands(Plot& p, GridCont& cont, String const& fill, bool on, Grid& grid) {
    if (fill.length() > 0)
        cont.setColorFill(fill.get());
    cont.getContPlot().setType(3);
    cont.getContPlot().labelStep = 0;
    return on ? cont.draw(p, grid) : 1;
}

int RadSitePlot::placeImage(RadSiteDomain& dom, int boxes, Image& img) {
    EarthPoint centre;
    // Boxes are numbered from 0, so the middle of an even count lies between two of them: 104
    // boxes give 51.5.
    float middle = 0.5f * static_cast<float>(boxes - 1);
    dom.tranSite(middle, middle, centre);
    DomainVal v = dom.get();
    v.clat = centre.lat;
    v.clon = centre.lon;
    v.nx = v.ny = boxes;
    img.set(v, 8);
    img.allocData();
    return 1;
}

int RadSitePlot::labelImage(Image& img, char const* id, char const* kind, Date& date, Timezone const& zone) {
    char info[Image::INFO_SIZE];
    StrLib::printf(info, sizeof info, "Site: %s %s reflectvity [dBZ]", id, kind);
    img.setInfo(info);
    img.setDate(date);
    return stampDate(img, date, zone);
}

int RadSitePlot::stampDate(Image& img, Date const& date, Timezone const& zone) {
    String label;
    DateTool::createLabel(date, zone, label);
    img.setDatim(label);
    return 1;
}

int RadSitePlot::siteView(Domain& d, float lat, float lon, float spacing) {
    DomainVal v;
    v.proj = 1;
    v.nx = 90;
    v.ny = 60;
    v.dx = v.dy = spacing;
    v.p1 = v.clat = lat;
    v.p2 = v.clon = lon;
    d.set(v);
    return 1;
}

int RadSitePlot::readRings(char const* item, int wordLength, float factor, float* km) {
    // The word alone fills only km[0]; the other three entries keep what the caller put there.
    if (StrLib::length(item) <= wordLength) {
        km[0] = 100 * factor;
        return 1;
    }
    float v[4] = {0, 0, 0, 0};
    // The extra 1 skips the character after the word. With wordLength 3 and factor 2, "rng=50:100"
    // gives 100, 200, 0, 0; a radius that is not read stays 0, and MISS is passed on unscaled.
    std::sscanf(item + wordLength + 1, "%f:%f:%f:%f", &v[0], &v[1], &v[2], &v[3]);
    for (int k = 0; k < 4; ++k)
        km[k] = v[k] == static_cast<float>(Const::MISS) ? v[k] : v[k] * factor;
    return 1;
}

int RadSitePlot::markSite(Plot& p, EarthPoint& site, bool mark) {
    p.setMarkType(2);
    p.setMarkSize(0.03f * p.getVert());
    if (mark)
        p.drawMark(site);
    return 1;
}

} // namespace VYK
