#include "radar/NidsImage.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/FloatArray.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr char const* DEFAULT_THRES = "-100,0,5,10,15,20,25,30,35,40,45,50,55,60,65,70";
constexpr float CLEARED = -20;   // what a cleared gate becomes: covered, but no echo
constexpr float FOLDED = -90;    // the reader's value for range-folded gates
constexpr float FOLDED_AS = -10; // a folded neighbour's weight in an interpolated value

bool isMissing(float v) { return !std::isfinite(v) || v == static_cast<float>(Const::MISS); }

// The "%d:%d" of a ramp item after its first five characters; a length below 1 means 200 km.
void rampItem(char const* item, int& cut, int& length) {
    int c = Const::MISS, l = 0;
    if (StrLib::length(item) > 5 && std::sscanf(item + 5, "%d:%d", &c, &l) >= 1) {
        cut = c;
        length = l < 1 ? 200 : l;
    }
}

} // namespace

NidsImage::NidsImage() { init(); }

NidsImage::NidsImage(char const* param) {
    init();
    setParam(param);
}

int NidsImage::init() {
    info.init();
    held = false;
    clearRadius = 0;
    rampCut = Const::MISS;
    rampLength = Const::MISS;
    clearAir = 1;
    interpolate = 0;
    box = 0;
    std::fill(std::begin(thres), std::end(thres), -1.0f);
    std::fill(std::begin(freezing), std::end(freezing), 0);
    std::fill(std::begin(snow), std::end(snow), 0);
    numThres = 0;
    setThres(Vyk::resrc.getNonEmpty("threshold", DEFAULT_THRES));
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int NidsImage::setParam(char const* text) {
    if (!StrLib::valid(text))
        return 1;
    Strings items(text, ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (StrLib::iequal(item, "rala"))
            continue;
        if (StrLib::iequal(item, "noclar"))
            clearAir = 0;
        else if (StrLib::iequal(item, "clar"))
            clearAir = 1;
        else if (StrLib::iequal(item, "crad", 4)) {
            if (StrLib::length(item) > 5)
                clearRadius = std::atoi(item + 5);
        } else if (StrLib::iequal(item, "interp"))
            interpolate = 1;
        else if (StrLib::iequal(item, "ramp", 4))
            rampItem(item, rampCut, rampLength);
        else if (StrLib::iequal(item, "box"))
            box = 1;
    }
    return 1;
}

int NidsImage::setThres(char const* list) {
    FloatArray values;
    if (StrLib::valid(list))
        values.set(list);
    return setThres(values);
}

int NidsImage::setThres(FloatArray& values) {
    int n = std::min(std::max(values.getNum(), 0), MAX_THRES - 1);
    for (int k = 0; k < n; k++)
        thres[k] = values.get(k);
    thres[n] = SENTINEL;
    numThres = n + 1;
    for (int k = 0; k < numThres; k++)
        if (thres[k] < 80)
            freezing[k] = snow[k] = -1;
    if (n > 0 && thres[n - 1] >= 80) {
        for (int j = 0; j < n; j++) {
            float t = thres[j];
            if (t >= 80 || t <= -20)
                continue;
            for (int i = 0; i < n; i++) {
                if (thres[i] < 80)
                    continue;
                if (thres[i] <= t + 100 && t + 100 < thres[i + 1])
                    freezing[j] = i;
                if (thres[i] >= 180 && thres[i] <= t + 200 && t + 200 < thres[i + 1])
                    snow[j] = i;
            }
            if (freezing[j] < 0)
                Vyk::outWarning("NidsImage: no freezing match for %.2f\n", t);
            if (snow[j] < 0)
                Vyk::outWarning("NidsImage: no snow match for %.2f\n", t);
        }
        if (freezing[0] < 0)
            freezing[0] = 0;
        if (snow[0] < 0)
            snow[0] = 0;
    }
    if (Vyk::isDebug(3)) {
        Vyk::outMessage("Threshold data\n");
        for (int k = 0; k < numThres; k++)
            Vyk::outMessage("%2d %6.2f %3d %3d\n", k, thres[k], freezing[k], snow[k]);
    }
    return 1;
}

int NidsImage::setRamp(int cut, int length) {
    rampCut = cut;
    rampLength = length;
    return 1;
}

int NidsImage::setClearAirUse(int use) {
    clearAir = use;
    return 1;
}

int NidsImage::setClearRadius(int km) {
    clearRadius = km;
    return 1;
}

int NidsImage::getIndex(float v) const {
    if (numThres == 0 || !(v >= thres[0]))
        return 0;
    return static_cast<int>(std::upper_bound(thres, thres + numThres, v) - thres);
}

int NidsImage::readSite(Filename& name) {
    held = false;
    char const* path = name.getName() ? name.getName() : "";
    file.close();
    if (!file.open(path) || !file.readHeader(info)) {
        Vyk::outWarning("NidsImage: Unable to open file: %s\n", path);
        file.close();
        return 0;
    }
    Vyk::outMessage(8, "%s %d %d %.1f %.1f %.1f\n", path, info.mode, info.code, info.res, info.elev,
                    info.max);
    if (clearAir == 0 && info.mode != 2) {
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
    file.readData(data);
    file.close();
    data.offset(offset);
    held = true;
    return 1;
}

int NidsImage::setup(Image& image) {
    image.setColorType(2);
    if (!image.values)
        image.allocValues();
    image.setValue(0, NO_ECHO);
    for (int k = 0; k < numThres; k++)
        image.setValue(k + 1, thres[k]);
    return 1;
}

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

float NidsImage::filter(float v, float rangeKm, bool wholeRamp) const {
    if (rangeKm <= clearRadius)
        return CLEARED;
    if (rampCut != Const::MISS && rampLength != Const::MISS && rampLength != 0) {
        float limit = rampCut - rangeKm * rampCut / rampLength;
        if (wholeRamp)
            limit = std::trunc(limit);
        if (!(v > limit))
            return CLEARED;
    }
    return v;
}

void NidsImage::mark(Image& image, int col, int row, int index) const {
    if (col < 0 || row < 0 || col >= image.width || row >= image.height)
        return;
    if (index > image.getVal(col, row))
        image.setPixel(col, row, index);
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
    float c[4] = {data.getValue(a0, iy), data.getValue(a0, b1), data.getValue(a1, iy), data.getValue(a1, b1)};
    int folded = 0;
    for (float& v : c)
        if (v == FOLDED) {
            v = FOLDED_AS;
            folded++;
        }
    if (folded == 4)
        return FOLDED;
    return (c[0] * (1 - fy) + c[1] * fy) * (1 - fx) + (c[2] * (1 - fy) + c[3] * fy) * fx;
}

int NidsImage::radialSample(Image& image) {
    int bins = data.ny;
    float gate = data.domain.dy;
    int radius = radiusPixels(image, bins * gate);
    EarthPoint site(info.lat, info.lon);
    GridPoint s;
    if (radius <= 0 || !image.tran(site, s) || isMissing(s.x) || isMissing(s.y))
        return 1;
    int sc = static_cast<int>(std::lround(s.x)), sr = static_cast<int>(std::lround(s.y));
    int c0 = std::max(sc - radius, 0), c1 = std::min(sc + radius, image.width - 1);
    int r0 = std::max(sr - radius, 0), r1 = std::min(sr + radius, image.height - 1);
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
    for (int row = r0; row <= r1; row++) {
        for (int col = c0; col <= c1; col++) {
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
                if (!image.tran(GridPoint(col, row), e) || !polar.tran(e, p) || isMissing(p.x) ||
                    isMissing(p.y))
                    continue;
            }
            float v = sampleValue(p.x, p.y);
            if (isMissing(v))
                continue;
            mark(image, col, row, getIndex(filter(v, p.y * info.res, true)));
        }
    }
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
            mark(image, static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y)),
                 getIndex(filter(v, range, false)));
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
    int sc = static_cast<int>(std::lround(s.x)), sr = static_cast<int>(std::lround(s.y));
    int c0 = std::max(sc - radius, 0), c1 = std::min(sc + radius, image.width - 1);
    int r0 = std::max(sr - radius, 0), r1 = std::min(sr + radius, image.height - 1);
    for (int row = r0; row <= r1; row++) {
        for (int col = c0; col <= c1; col++) {
            EarthPoint e;
            GridPoint p;
            Point q;
            if (!image.tran(GridPoint(col, row), e) || !product.tran(e, q) || !product.tran(q, p) ||
                isMissing(p.x) || isMissing(p.y))
                continue;
            long x = std::lround(p.x), y = std::lround(p.y);
            if (x < 0 || y < 0 || x >= n || y >= n)
                continue;
            float v = data.getValue(static_cast<int>(x), static_cast<int>(y));
            if (isMissing(v))
                continue;
            float range = std::hypot(q.x - centre.x, q.y - centre.y) * 100 / factor;
            mark(image, col, row, getIndex(filter(v, range, true)));
        }
    }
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
                mark(image, col, row, getIndex(v));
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

int NidsImage::applyMask(Image& image, Grid& mask) {
    int lead = thres[0] < -50 ? 1 : 0;
    char cut[64];
    std::snprintf(cut, sizeof cut, "%d:%d:%d", lead, freezing[lead] + 1, snow[lead] + 1);
    image.setCutoff(cut);
    for (int row = 0; row < image.height; row++) {
        for (int col = 0; col < image.width; col++) {
            int k = image.getVal(col, row);
            if (k <= 0 || k > numThres)
                continue;
            EarthPoint e;
            if (!image.tran(GridPoint(col, row), e))
                continue;
            float m = mask.getValue(e);
            if (isMissing(m) || !(m > 0.5f))
                continue;
            int entry = m <= 1.5f ? freezing[k - 1] : snow[k - 1];
            // A class without a matching winter class keeps its echo rather than losing it.
            if (entry >= 0)
                image.setPixel(col, row, entry + 1);
        }
    }
    return 1;
}

int NidsImage::print() const {
    Vyk::outMessage("NidsImage:\n");
    Vyk::outMessage("  Use clear air: %d\n", clearAir);
    Vyk::outMessage("  Thresholds: ");
    for (int k = 0; k < numThres; k++)
        Vyk::outMessage("%.0f ", thres[k]);
    Vyk::outMessage("\n");
    Vyk::outMessage("  Ramp cut: %d len: %d\n", rampCut, rampLength);
    return 1;
}

int NidsImage::printSite() const {
    Vyk::outMessage("Current site:\n");
    return info.print();
}

} // namespace VYK
