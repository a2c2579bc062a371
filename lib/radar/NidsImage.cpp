#include "radar/NidsImage.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VYK {

// The words besides the shared ones of every mosaic (noclar, clar, crad=, interp, ramp=).
ParamWord<NidsImage> const NidsImage::WORDS[] = {
    // Known, and of no effect on the mosaic.
    {"rala", 0, WordCase::ANY, [](NidsImage&, char const*) {}},
    {"box", 0, WordCase::ANY, [](NidsImage& m, char const*) { m.box = 1; }},
};

NidsImage::NidsImage() : RadMosaic("NidsImage", MAX_THRES - 1) { init(); }

NidsImage::NidsImage(char const* param) : RadMosaic("NidsImage", MAX_THRES - 1) {
    init();
    setParam(param);
}

int NidsImage::init() {
    info.init();
    held = false;
    box = 0;
    mosaicKind = 0;
    RadMosaic::init();
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int NidsImage::readParam(ParamWords& words) { return RadMosaic::readParam(words, WORDS, *this); }

int NidsImage::getIndex(float v) const { return classes.getIndex(v); }

int NidsImage::readSite(Filename& name) {
    held = false;
    char const* path = name.getName() ? name.getName() : "";
    file.close();
    if (!file.open(path)) {
        Vyk::outWarning("NidsImage: Unable to open file: %s\n", path);
        return 0;
    }
    if (!file.readHeader(info)) {
        Vyk::outWarning("NidsImage: not a radar product: %s\n", path);
        file.close();
        return 0;
    }
    Vyk::outMessage(8, "%s %d %d %.1f %.1f %.1f\n", path, info.mode, info.code, info.res, info.elev,
                    info.max);
    // One mosaic holds one kind of value, the kind of the first product merged (reflectivity
    // until then): velocities or rain amounts would be drawn as dBZ classes, tops as dBZ.
    static char const* const kindNames[] = {"reflectivity", "reflectivity", "tops", "VIL"};
    int kind = kindOf();
    if (kind == 0 || (mosaicKind != 0 && kind != mosaicKind)) {
        Vyk::outWarning("NidsImage: not a %s product, left out: %s (%s)\n", kindNames[mosaicKind], path,
                        info.info);
        file.close();
        return 0;
    }
    if (clearAir == 0 && info.mode != 2) {
        Vyk::outWarning("NidsImage: %s is not in precipitation mode; left out by noclar\n", path);
        file.close();
        return 0;
    }
    product.set(file.getDomainVal());
    // Reflectivity classes of an interpolated mosaic sit at class centres rather than their
    // lower bounds, so that blending two neighbours does not drop a class.
    float offset = 0;
    if (interpolate && (file.isBRef() || file.isCRef() || file.isTops() || file.isLRef() || file.isVIL()))
        offset = 2.0f;
    data.size = 0;
    data.nx = data.ny = 0;
    if (!file.readData(data)) {
        Vyk::outWarning("NidsImage: the data of %s are refused; the site is left out\n", path);
        file.close();
        return 0;
    }
    file.close();
    data.offset(offset);
    held = true;
    mosaicKind = kind;
    return 1;
}

// The kind of value a product holds, as far as a mosaic of classes can take it: dBZ values,
// site or national, as its name states its unit (the dual-polarisation products in dB are no
// reflectivity), echo tops or VIL (the enhanced and digital ones too); 0 for any other (velocity, width, rain
// amounts).
int NidsImage::kindOf() const {
    if (file.isDual())
        return 0;
    if (StrLib::contains(info.info, "[dBZ]"))
        return 1;
    if (file.isTops() || file.isEnhTops())
        return 2;
    if (file.isVIL() || file.isDigVIL())
        return 3;
    return 0;
}

int NidsImage::setup(Image& image) { return classes.writeValues(image); }

int NidsImage::describe(Image& image) {
    image.setInfo(info.info);
    image.setDate(info.date);
    String label;
    DateTool::createLabel(info.date, label);
    image.setDatim(label);
    if (!image.values)
        setup(image);
    return 1;
}

int NidsImage::radiusPixels(Image& image, float rangePlane) {
    EarthPoint site(info.lat, info.lon);
    Point centre;
    GridPoint g0, g1;
    if (!product.tran(site, centre) || !image.tran(site, g0))
        return 0;
    Point edge(centre.x, centre.y + rangePlane);
    EarthPoint far;
    if (!product.tran(edge, far) || !image.tran(far, g1))
        return 0;
    double d = std::hypot(g1.x - g0.x, g1.y - g0.y);
    // The square must hold the whole circle of coverage; the pixels of its corners beyond the
    // last bin find nothing.
    return std::isfinite(d) ? static_cast<int>(std::min(d, 1.0e5)) + 1 : 0;
}

float NidsImage::sampleValue(float x, float y) const {
    int radials = data.nx, bins = data.ny;
    if (!interpolate) {
        int a = static_cast<int>(std::lround(x)) % radials;
        int b = static_cast<int>(std::lround(y));
        if (a < 0)
            a += radials;
        return b >= 0 && b < bins ? data.getValue(a, b) : static_cast<float>(Const::MISS);
    }
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (iy < 0 || iy >= bins || x < 0)
        return Const::MISS;
    float fx = x - ix, fy = y - iy;
    // Both neighbour radials wrap (north lies between the last radial and the first) and the
    // outer bin stands for the one beyond it, so no value from outside the product enters.
    int a0 = ix % radials, a1 = (ix + 1) % radials;
    int b1 = std::min(iy + 1, bins - 1);
    return RadEcho::blend(data.getValue(a0, iy), data.getValue(a0, b1), data.getValue(a1, iy),
                          data.getValue(a1, b1), fx, fy);
}

int NidsImage::radialSample(Image& image) {
    int bins = data.ny;
    float gate = data.domain.dy;
    int radius = radiusPixels(image, bins * gate);
    EarthPoint site(info.lat, info.lon);
    GridPoint s;
    if (radius <= 0 || !image.tran(site, s) || isMissing(s.x) || isMissing(s.y))
        return 1;
    Domain& img = image.domain;
    Domain& polar = data.domain;
    EarthPoint probe = site;
    GridPoint at;
    polar.tran(probe, at); // the planes' constants are made on their first use
    // Both planes polar stereographic about the same pole, true at the same latitude, on the
    // same sphere: the radar's plane is the image's turned by the difference of their central
    // longitudes, so azimuth and range follow from the pixel's plane position without going
    // through latitude and longitude (the cost of a national mosaic at 1 km).
    bool turned = img.proj == 1 && polar.proj == 11 && img.k4 == polar.k4 && img.std1 == polar.std1 &&
                  img.radius == polar.radius && img.k1 == polar.k1 && polar.dx > 0 && polar.dy > 0;
    double turn = turned ? (polar.p2 - img.p2) * Const::DRC : 0;
    double ct = std::cos(turn), st = std::sin(turn);
    eachPixel(image, s, radius, [&](int col, int row) {
        GridPoint p;
        if (turned) {
            double x = col * img.dx + img.limits.x1, y = img.limits.y2 - row * img.dy;
            double dx = x * ct + y * st - polar.origX, dy = y * ct - x * st - polar.origY;
            double az = std::atan2(dx, dy) * Const::RDC;
            if (az < 0)
                az += 360;
            p.x = static_cast<float>(az / polar.dx);
            p.y = static_cast<float>(std::sqrt(dx * dx + dy * dy) / polar.dy);
        } else {
            EarthPoint e;
            if (!image.tran(GridPoint(col, row), e) || !polar.tran(e, p) || isMissing(p.x) || isMissing(p.y))
                return;
        }
        float v = sampleValue(p.x, p.y);
        if (!isMissing(v))
            RadEcho::mark(image, col, row, getIndex(echo.filter(v, p.y * info.res, true)));
    });
    return 1;
}

int NidsImage::radialBox(Image& image) {
    EarthPoint site(info.lat, info.lon);
    float step = data.domain.dx > 0 ? data.domain.dx : 1;
    for (int a = 0; a < 360; a++) {
        int radial = static_cast<int>(std::lround(a / step)) % data.nx;
        for (int b = 0; b < data.ny; b++) {
            float v = data.getValue(radial, b);
            if (isMissing(v))
                continue;
            float range = b * info.res;
            EarthPoint at;
            GridPoint g;
            if (!Domain::offsetLatLon(site, static_cast<float>(a), range, at) || !image.tran(at, g) ||
                isMissing(g.x) || isMissing(g.y))
                continue;
            RadEcho::mark(image, static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y)),
                          getIndex(echo.filter(v, range, false)));
        }
    }
    return 1;
}

int NidsImage::rasterSample(Image& image) {
    int n = data.nx;
    EarthPoint site(info.lat, info.lon);
    Point centre;
    GridPoint s;
    if (!product.tran(site, centre) || !image.tran(site, s) || isMissing(s.x) || isMissing(s.y))
        return 1;
    float factor = product.getMapFactor(site);
    if (isMissing(factor) || factor <= 0)
        factor = 1;
    // The radius from the point half the grid's width west of the site.
    Point west(centre.x - n * product.dx * 0.5f, centre.y);
    EarthPoint far;
    GridPoint g1;
    if (!product.tran(west, far) || !image.tran(far, g1))
        return 1;
    double d = std::hypot(g1.x - s.x, g1.y - s.y);
    if (!std::isfinite(d))
        return 1;
    int radius = static_cast<int>(std::min(d * 1.5, 1.0e5)) + 1; // the square's corners too
    eachPixel(image, s, radius, [&](int col, int row) {
        EarthPoint e;
        GridPoint p;
        Point q;
        if (!image.tran(GridPoint(col, row), e) || !product.tran(e, q) || !product.tran(q, p) ||
            isMissing(p.x) || isMissing(p.y))
            return;
        long x = std::lround(p.x), y = std::lround(p.y);
        if (x < 0 || y < 0 || x >= n || y >= n)
            return;
        float v = data.getValue(static_cast<int>(x), static_cast<int>(y));
        if (isMissing(v))
            return;
        float range = std::hypot(q.x - centre.x, q.y - centre.y) * 100 / factor;
        RadEcho::mark(image, col, row, getIndex(echo.filter(v, range, true)));
    });
    return 1;
}

int NidsImage::addSite(Image& image) {
    if (!held)
        return 0;
    if (image.domain.proj == Const::MISS) {
        image.set(product, 8);
        image.allocData();
    }
    describe(image);
    if (clearAir == 0 && info.mode != 2)
        return 1;
    if (Vyk::isDebug(3))
        product.print();
    if (data.size <= 0 || data.nx <= 0 || data.ny <= 0)
        return 1;
    if (data.type == 0)
        return box ? radialBox(image) : radialSample(image);
    if (data.type == 1)
        return rasterSample(image);
    return 1;
}

int NidsImage::addSite(Filename& name, Image& image) {
    if (!readSite(name))
        return 0;
    addSite(image);
    return 1;
}

int NidsImage::siteImage(Image& image) {
    // A grid product on its own domain: every cell is one pixel.
    int n = std::min(data.nx, image.width);
    int rows = std::min(data.ny, image.height);
    for (int row = 0; row < rows; row++)
        for (int col = 0; col < n; col++) {
            float v = data.getValue(col, row);
            if (!isMissing(v))
                RadEcho::mark(image, col, row, getIndex(v));
        }
    return 1;
}

int NidsImage::setImage(Filename& name, Image& image) {
    int use = clearAir;
    // The image is made even for a clear-air product; only its drawing is skipped.
    clearAir = 1;
    int read = readSite(name);
    clearAir = use;
    if (!read)
        return 0;
    image.set(product, 8);
    image.allocData();
    describe(image);
    Vyk::outMessage(8, "%s %d %d %.1f %.1f %.1f\n", name.getName() ? name.getName() : "", info.mode,
                    info.code, info.res, info.elev, info.max);
    if (clearAir == 0 && info.mode != 2)
        return 1;
    if (data.size <= 0 || data.nx <= 0 || data.ny <= 0)
        return 1;
    if (data.type == 1)
        return siteImage(image);
    if (data.type == 0)
        return box ? radialBox(image) : radialSample(image);
    return 1;
}

int NidsImage::applyMask(Image& image, Grid& mask) { return classes.applyMask(image, mask); }

int NidsImage::print() const { return RadMosaic::print("%.0f "); }

int NidsImage::printSite() const {
    Vyk::outMessage("Current site:\n");
    return info.print();
}

} // namespace VYK
