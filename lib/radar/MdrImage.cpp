/*
 * Builds the national radar mosaic by stamping the 26 by 26 echo boxes of single reports into one
 * shared image. readFile opens a bulletin file, prepares and dates the image, and passes the
 * reports that survive its filter to addSite, which finds the site's corner on the national grid
 * and marks its boxes there. addSite can also be called on its own, since it sets up an image of
 * the wrong size itself. The image carries all state from one report to the next.
 */
#include "radar/MdrImage.h"

#include "core/Const.h"
#include "core/DateRange.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/String.h"
#include "core/Strings.h"
#include "geo/CityData.h"
#include "geo/CityHash.h"
#include "graphics/Image.h"
#include "radar/MdrData.h"
#include "radar/MdrDomain.h"
#include "radar/MdrFile.h"
#include "radar/RadEcho.h"
#include "radar/RadLevel.h"

#include <cmath>

namespace VYK {

namespace {
char const* const MOSAIC_INFO = "MDR radar mosaic";
constexpr int WINDOW_MINUTES = 15;
constexpr int FIRST_SKIPPED_LEVEL = 8; // 8 and 9 are no intensity
} // namespace

MdrImage::MdrImage() { init(); }

int MdrImage::init() { return 1; }

int MdrImage::setParam(char const* param) {
    Strings items(param ? param : "", ',');
    return 1;
}

int MdrImage::setValueTable(Image& img) {
    img.setColorType(2);
    img.allocValues();
    for (int k = 0; k < RadLevel::NUM_LEVELS; ++k)
        img.setValue(k, RadLevel::lowerBound(k));
    img.setValue(RadLevel::NUM_LEVELS, 1000.0f); // ends the table
    return 1;
}

int MdrImage::setMosaic(Image& img, char const* info) {
    MdrDomain dom;
    img.init();
    img.set(dom, 8);
    img.allocData();
    img.setInfo(info);
    setValueTable(img);
    return 1;
}

int MdrImage::addSite(Image& img, MdrData& r) {
    // An image of another size is started afresh here, so what it held is lost.
    if (!img.validData() || img.width != MdrDomain::NX || img.height != MdrDomain::NY)
        setMosaic(img, MOSAIC_INFO);
    img.setInfo(MOSAIC_INFO);
    if (img.getValue(1) == static_cast<float>(Const::MISS))
        setValueTable(img);

    MdrDomain dom;
    GridPoint origin;
    if (!dom.setSite(r.loc.lat, r.loc.lon) || !dom.tranSite(0, 0, origin))
        return 1; // a report without a place paints nothing
    // Truncating the corner keeps boxes whole: a corner at column 40.7 puts site column 3 into
    // column 43.
    int ox = static_cast<int>(std::trunc(origin.x));
    int oy = static_cast<int>(std::trunc(origin.y));
    for (int c = 0; c < MdrData::GRID; ++c) {
        for (int row = 0; row < MdrData::GRID; ++row) {
            int level = r.echo(row, c);
            if (level >= FIRST_SKIPPED_LEVEL)
                continue;
            RadEcho::mark(img, ox + c, oy + row, level);
        }
    }
    return 1;
}

int MdrImage::readFile(Filename& name, Image& img) {
    MdrFile file;
    if (!file.open(name))
        return 0;
    // A valid image is kept, so the reports of several files can add up in one mosaic.
    if (!img.validData())
        setMosaic(img, MOSAIC_INFO);
    Date when;
    name.getDate(when);
    when.setMinute(30);
    img.setDate(when);
    String label;
    DateTool::createLabel(when, label);
    img.setDatim(label.get());
    DateRange window(when, WINDOW_MINUTES, WINDOW_MINUTES);

    CityHash sites("rad.cty");
    MdrData r;
    while (file.read(r)) {
        CityData c;
        if (!window.valid(r.date) || !sites.get(r.id, c) || r.status != MdrData::PREC)
            continue;
        // The position comes from the site list, and addSite needs it to place the boxes.
        r.setLoc(c.lat, c.lon);
        addSite(img, r);
    }
    return 1;
}

} // namespace VYK
