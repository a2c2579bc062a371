/*
 * Turns decoded messages into one picture: readFile opens a file, dates the image and hands each
 * accepted message to addSite, which maps the local echo boxes to national pixels and marks them.
 * Settings come first from the resource string and then from a caller's parameter string, both
 * through the same word table. applyMask belongs after the last site, because it shifts codes that
 * addSite marks no higher than 6.
 */
#include "radar/RcmImage.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/Resrc.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/CityData.h"
#include "geo/CityHash.h"
#include "graphics/Image.h"
#include "radar/RadEcho.h"
#include "radar/RadLevel.h"
#include "radar/RcmData.h"
#include "radar/RcmDomain.h"
#include "radar/RcmFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
constexpr int DEFAULT_RADIUS = 200;
constexpr int WINDOW_BEFORE = 5 * 60;
constexpr int WINDOW_AFTER = 25 * 60;

// Lower bounds of the codes' dBZ classes; winter classes are coded as dBZ + 100 and + 200.
float const codeValues[] = {0,   20,  30,  40,  45,  50,  55,  120, 130, 140,
                            145, 150, 155, 220, 230, 240, 245, 250, 255};

} // namespace

RcmImage::RcmImage() { init(); }

RcmImage::RcmImage(char const* param) {
    init();
    setParam(param);
}

int RcmImage::init() {
    useClear = 1;
    clutter = 0;
    // A ramp value of M switches that ramp off; addSite tests the value, not the radius.
    precipRampValue = clearRampValue = M;
    precipRampRadius = clearRampRadius = DEFAULT_RADIUS;
    numSites = 0;
    // Read after the defaults so that its words override them; a constructor's parameter string is
    // read later still and overrides both.
    ParamWords words(Vyk::resrc.get("parameter"));
    readParam(words);
    return 1;
}

ParamWord<RcmImage> const RcmImage::WORDS[] = {
    {"noclar", 0, WordCase::ANY, [](RcmImage& r, char const*) { r.useClear = 0; }},
    {"clar", 0, WordCase::ANY, [](RcmImage& r, char const*) { r.useClear = 1; }},
    {"clutter", 7, WordCase::ANY,
     [](RcmImage& r, char const* i) {
         // The bare word means 25 km; a longer one, such as clutter:40, has its number read from
         // position 8.
         r.clutter = StrLib::length(i) <= 7 ? 25 : std::atoi(ParamWords::from(i, 8));
     }},
    {"ramp", 4, WordCase::ANY,
     [](RcmImage& r, char const* i) {
         if (StrLib::length(i) < 6) {
             r.precipRampValue = 30;
             r.precipRampRadius = 200;
             r.clearRampValue = 45;
             r.clearRampRadius = 250;
             return;
         }
         // Drops the radius of an earlier ramp word, which would otherwise survive when this text
         // gives only a value.
         r.clearRampRadius = M;
         readRamps(ParamWords::from(i, 5), DEFAULT_RADIUS, r.clearRampValue, r.clearRampRadius,
                   r.precipRampValue, r.precipRampRadius);
     }},
};

int RcmImage::readRamps(char const* text, int radius, int& clearValue, int& clearRadius, int& precipValue,
                        int& precipRadius) {
    // Scanning stops at the first number that cannot be read and leaves the rest untouched: 45:250
    // sets the clear-air pair and keeps the precipitation pair.
    std::sscanf(text, "%d:%d:%d:%d", &clearValue, &clearRadius, &precipValue, &precipRadius);
    // A radius of 0 would divide the ramp by zero.
    if (clearRadius < 1)
        clearRadius = radius;
    if (precipRadius < 1)
        precipRadius = radius;
    return 1;
}

int RcmImage::setParam(char const* param) {
    ParamWords words(param);
    return readParam(words);
}

int RcmImage::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int RcmImage::reset() {
    numSites = 0;
    return 1;
}

int RcmImage::useClearAirSites(int on) {
    useClear = on;
    return 1;
}

int RcmImage::print() const {
    Vyk::printf("RcmImage:\n");
    Vyk::printf("  Num sites: %d\n", numSites);
    Vyk::printf("  Clutter: %d\n", clutter);
    Vyk::printf("  Ramp radius (Clr Air): %d\n", clearRampRadius);
    Vyk::printf("  Ramp value (Clr Air): %d\n", clearRampValue);
    return 1;
}

int RcmImage::setValueTable(Image& img) {
    img.setColorType(2);
    img.allocValues();
    // The 19 entries fill codes 0 to 18, so the closing value lands at index 19.
    int n = static_cast<int>(sizeof codeValues / sizeof codeValues[0]);
    for (int k = 0; k < n; ++k)
        img.setValue(k, codeValues[k]);
    img.setValue(n, 1000.0f); // ends the table
    img.setCutoff("0:7:13");
    return 1;
}

int RcmImage::setMosaic(Image& img, char const* info) {
    RcmDomain dom;
    img.init();
    img.set(dom, 8);
    img.allocData();
    img.setInfo(info);
    setValueTable(img);
    return 1;
}

int RcmImage::rampLevel(int value, int radius, float d) {
    // With value 45 and radius 250 the limit at 125 km is 45 - 25 * 125 / 250 = 32.5 dBZ; beyond
    // the radius it keeps falling below 20.
    return RadLevel::ofDbz(value - (value - 20) * d / radius);
}

int RcmImage::addSite(Image& img, RcmData& r) {
    // The pixel offsets below hold for the national grid alone, so an image of another size is set
    // up anew; one of the right size only gets the value table if it lacks it.
    if (!img.validData() || img.width != RcmDomain::NX || img.height != RcmDomain::NY)
        setMosaic(img, "RCM radar mosaic [dBZ]");
    else if (img.getValue(1) == FMISS)
        setValueTable(img);

    RcmDomain dom;
    if (!dom.setSite(r.lat, r.lon))
        return 1; // a site without a place paints nothing
    GridPoint snapped = dom.getSite();
    EarthPoint e(r.lat, r.lon);
    GridPoint exact;
    dom.tran(e, exact);
    // The box grid hangs on the snapped site, but distances must start at the radar itself. With
    // exact x 201.5 and snapped x 200, box 0 lies at pixel 152 and the radar at box 49.5.
    float sx = exact.x - snapped.x + RcmDomain::LOCAL_OFFSET;
    float sy = exact.y - snapped.y + RcmDomain::LOCAL_OFFSET;
    float ox = snapped.x - RcmDomain::LOCAL_OFFSET;
    float oy = snapped.y - RcmDomain::LOCAL_OFFSET;
    Vyk::outDebug(2, "Grid: %s %.1f %.1f\n", r.id, snapped.x, snapped.y);

    int rampValue = M;
    int rampRadius = DEFAULT_RADIUS;
    // A message in neither mode, or whose mode has no ramp set, keeps M here and is not ramped.
    if (r.mode == RcmData::PRECIP && precipRampValue != M) {
        rampValue = precipRampValue;
        rampRadius = precipRampRadius;
    } else if (r.mode == RcmData::CLEAR_AIR && clearRampValue != M) {
        rampValue = clearRampValue;
        rampRadius = clearRampRadius;
    }

    // Every box of the local grid is painted, the last rows and columns (102, 103) too: a
    // message may hold echoes there alone.
    for (int x = 0; x < RcmData::NBOX; ++x) {
        for (int y = 0; y < RcmData::NBOX; ++y) {
            // The -1 keeps a box without echo apart from level 0, so the ramp test below passes it
            // by.
            int v = r.echo[x][y] == RcmData::NO_ECHO ? -1 : r.echo[x][y];
            if (v > 6)
                continue;
            // SPACING is in hundreds of km, so one box step counts as 11.906 km.
            float d = 100.0f * RcmDomain::SPACING *
                      Calc::dist(static_cast<float>(x), static_cast<float>(y), sx, sy);
            if (v >= 0 && rampValue != M && v <= rampLevel(rampValue, rampRadius, d))
                v = 0;
            // Unlike the ramp, this also turns -1 into 0, whatever the level.
            if (clutter > 0 && d < clutter)
                v = 0;
            RadEcho::mark(img, static_cast<int>(std::trunc(x + ox)), static_cast<int>(std::trunc(y + oy)), v);
        }
    }
    ++numSites;
    return 1;
}

int RcmImage::readFile(Filename& name, Image& img) {
    RcmFile file;
    if (!file.open(name))
        return 0;
    Date fileDate;
    name.getDate(fileDate);
    if (!img.validData())
        setMosaic(img, "RCM radar mosaic [dBZ]");
    img.setDate(fileDate);
    String label;
    DateTool::createLabel(fileDate, label);
    img.setDatim(label.get());

    CityHash sites("rad.cty");
    RcmData r;
    while (file.read(r)) {
        CityData c;
        if (!sites.get(r.id, c))
            continue;
        // Differences from -300 to 1500 inclusive are accepted; when either date is unset the
        // message is painted without a time check.
        if (fileDate.isSet() && r.date.isSet()) {
            int64_t dt = r.date - fileDate;
            if (dt < -WINDOW_BEFORE || dt > WINDOW_AFTER)
                continue;
        }
        if (Vyk::checkMessage(7)) {
            Vyk::outMessage(7, "Id: %s Date: ", r.id);
            r.date.print();
        }
        // The table's position replaces the one decoded from the message, and addSite places the
        // boxes by it.
        r.setLoc(c.lat, c.lon);
        if (r.mode == RcmData::CLEAR_AIR && !useClear)
            continue;
        addSite(img, r);
    }
    return 1;
}

int RcmImage::applyMask(Image& img, Grid& mask) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            int v = img.getVal(x, y);
            if (v == 0)
                continue;
            GridPoint g(static_cast<float>(x), static_cast<float>(y));
            EarthPoint e;
            img.tran(g, e);
            float m = mask.getValue(e);
            if (m == FMISS)
                continue;
            // Code 3 (40 dBZ) becomes 9 (140) or 15 (240) in the value table. The shift is added
            // to whatever code is there, so a second call would move it again.
            if (m > 1.5f)
                img.setPixel(x, y, v + 12);
            else if (m > 0.5f)
                img.setPixel(x, y, v + 6);
        }
    }
    return 1;
}

} // namespace VYK
