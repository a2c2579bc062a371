#include "satellite/SatPlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/GridRead.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/GeomBox.h"
#include "geo/GridPoint.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "graphics/ImageFile.h"
#include "graphics/RGB.h"
#include "plot/Enhance.h"
#include "plot/ImageMath.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "satellite/SatFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace VYK {

namespace {

// A text setting kept as given; none is the empty text.
int keep(String& setting, char const* text) {
    setting = text ? text : "";
    return 1;
}

constexpr float MISSF = static_cast<float>(Const::MISS);
// Steps an 8-bit picture can show beside the background of its pixels without data.
constexpr int MAX_STEPS = 255;

bool blackOrOff(RGB const& c) {
    return (c.r == 0 && c.g == 0 && c.b == 0) || (c.r == -1 && c.g == -1 && c.b == -1);
}

bool hasPalette(Image const& img) { return img.colorType == 1 && img.colors && img.numColors > 0; }

// Every pixel replaced by the enhancement step of its value (physical or raw); a value below
// the table takes step 0. Pixel 0 holds no data (and is what lies outside a remapped image): it
// takes the step after the table's, drawn in the background. Eight-bit pixels go through a
// table of their 256 steps, as the enhancement search is the dear part of a large image.
void toSteps(Image& img, Enhance& enh, bool physical) {
    auto stepOf = [&](float v) {
        int s = enh.getIndex(v);
        return s < 0 ? 0 : s;
    };
    if (img.bitsPixel == 8) {
        int steps[256];
        for (int raw = 0; raw < 256; ++raw)
            steps[raw] = stepOf(physical ? img.getValue(raw) : static_cast<float>(raw));
        steps[0] = std::min(enh.getNum(), MAX_STEPS);
        for (int row = 0; row < img.height; ++row)
            for (int col = 0; col < img.width; ++col)
                img.setPixel(col, row, steps[img.getVal(col, row) & 0xff]);
        return;
    }
    for (int row = 0; row < img.height; ++row)
        for (int col = 0; col < img.width; ++col) {
            float v = physical ? img.getValue(col, row) : static_cast<float>(img.getVal(col, row));
            img.setPixel(col, row, stepOf(v));
        }
}

bool usable(float v) { return std::isfinite(v) && v != MISSF; }

// The values of the pixels an image holds (pixel 0, no data, left out), ascending and each once:
// the physical ones of its value table when it has one, else the pixel values.
std::vector<float> valuesPresent(Image& img, bool physical) {
    bool seen[256] = {};
    for (int row = 0; row < img.height; ++row)
        for (int col = 0; col < img.width; ++col)
            seen[img.getVal(col, row) & 0xff] = true;
    std::vector<float> out;
    for (int raw = 1; raw < 256; ++raw)
        if (seen[raw]) {
            float v = physical ? img.getValue(raw) : static_cast<float>(raw);
            if (usable(v))
                out.push_back(v);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The steps of an image given no enhancement, in the colours of `table`, over the values the
// image holds: imagery in the table's fill colours (a grey scale in sat.clr), bright high or
// cold bright as its scale says; products in the class colours "class01" ... of the table (its
// fill colours without them), one class a value as far as they go. Thresholds are data values
// (physical through the value table where there is one), so the colour bar shows them.
void defaultSteps(Image& img, SatScale const& scale, ColorMap& table, Enhance& enh, bool physical) {
    enh.init();
    std::vector<float> v = valuesPresent(img, physical);
    if (v.empty())
        v = {1, 255};
    std::vector<int> colours;
    if (!scale.isGrey())
        for (int k = 1; k < Enhance::SIZE; ++k) {
            char name[12];
            std::snprintf(name, sizeof name, "class%02d", k);
            int i = table.getInd(name);
            if (i < 0 || i == Const::MISS || i >= table.getNum())
                break;
            colours.push_back(i);
        }
    if (colours.empty())
        for (int k = 0; k < std::max(1, table.getNumFill()) && k < Enhance::SIZE; ++k)
            colours.push_back(k);
    if (!scale.isGrey() && static_cast<int>(colours.size()) > MAX_STEPS)
        colours.resize(MAX_STEPS);
    int n = static_cast<int>(colours.size());
    std::vector<float> thresholds;
    if (!scale.isGrey() && static_cast<int>(v.size()) <= n) {
        thresholds = v;
    } else if (!scale.isGrey()) {
        for (int k = 0; k < n; ++k)
            thresholds.push_back(v[v.size() * k / n]);
    } else {
        float low = v.front(), high = v.back();
        int steps = high > low ? std::min(n, MAX_STEPS) : 1;
        for (int k = 0; k < steps; ++k)
            thresholds.push_back(low + (high - low) * k / steps);
    }
    int m = static_cast<int>(thresholds.size());
    for (int k = 0; k < m; ++k) {
        // Grey scales span the whole table; classes take its colours in order.
        int c = scale.isGrey() ? (m > 1 ? k * (n - 1) / (m - 1) : n - 1) : k;
        enh.indexes[k] = colours[scale.isReversed() ? n - 1 - c : c];
        enh.values[k] = thresholds[k];
    }
    enh.count = m;
    enh.valuesGiven = true;
    StrLib::copy(enh.name, sizeof enh.name, scale.units[0] ? scale.units : physical ? "" : "pixel");
}

} // namespace

SatPlot::SatPlot() { init(); }

SatPlot::SatPlot(char const* param) {
    init();
    setParam(param);
}

int SatPlot::init() {
    label[0] = '\0';
    satType = SatFile::GINIZ;
    map = bar = mapRemove = 0;
    pixAve = 1;
    initLook();
    datimLabel = 0;
    colorTable.clear();
    colorFill.clear();
    modelMask.clear();
    calibration.clear();
    imageDomain.clear();
    output.clear();
    timezone.init();
    image.init();
    selection.init();
    setInput("giniz");
    setNameConv("sat_vis");
    // The defaults name no type: until a setting or parameter does, each file tells its own.
    typeGiven = false;
    scaleFromFile = false;
    setFile();
    if (FileTool::checkPath(Vyk::getDatabasePath(), "sat.clr"))
        colorTable = "sat.clr";
    if (char const* s = Vyk::resrc.getNonEmpty("color_table"))
        setColorTable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    if (char const* s = Vyk::resrc.getNonEmpty("model_mask"))
        setModelMask(s);
    if (char const* s = Vyk::resrc.getNonEmpty("calibration"))
        setCalibration(s);
    // The plot window reads the same setting for its picture file; that one is no pattern
    // for images of this plot (it would write an own image under the format word's name).
    if (char const* s = Vyk::resrc.getNonEmpty("output"); s && !Plot::isImageOutput(s))
        setOutput(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        setTimezone(s);
    readParameterSetting();
    return 1;
}

int SatPlot::setInput(char const* type) {
    if (!StrLib::valid(type))
        return 0;
    selection.file().setType(type);
    if (int t = SatFile::getType(type)) {
        satType = t;
        typeGiven = true;
    }
    return 1;
}

int SatPlot::setNameConv(char const* conv) {
    selection.setNameConv(conv);
    // A convention the table does not know names no file type.
    if (char const* t = selection.file().getType(); StrLib::valid(t))
        if (int code = SatFile::getType(t)) {
            satType = code;
            typeGiven = true;
        }
    return 1;
}

int SatPlot::setPath(char const* path) { return selection.file().setPath(path), 1; }

int SatPlot::setOutput(char const* pattern) { return keep(output, pattern); }

int SatPlot::setHour(char const* hour) { return selection.setHour(hour); }
int SatPlot::setTimezone(char const* zone) { return timezone.set(zone ? zone : ""); }

int SatPlot::setModelMask(char const* text) {
    modelMask = StrLib::valid(text) ? text : DEFAULT_MASK;
    return 1;
}

int SatPlot::setCalibration(char const* text) { return keep(calibration, text); }
int SatPlot::setColorTable(char const* name) { return keep(colorTable, name); }
int SatPlot::setColorFill(char const* text) { return keep(colorFill, text); }

ParamWord<SatPlot> const SatPlot::WORDS[] = {
    {"lab", 3, WordCase::ANY,
     [](SatPlot& s, char const* i) { StrLib::copy(s.label, sizeof s.label, ParamWords::value(i)); }},
    {"in=", 3, WordCase::ANY, [](SatPlot& s, char const* i) { s.setInput(ParamWords::from(i, 3)); }},
    {"if", 2, WordCase::ANY, [](SatPlot& s, char const* i) { s.setNameConv(ParamWords::value(i)); }},
    {"nc", 2, WordCase::ANY, [](SatPlot& s, char const* i) { s.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](SatPlot& s, char const* i) { s.setHour(ParamWords::value(i)); }},
    {"pa", 2, WordCase::ANY, [](SatPlot& s, char const* i) { s.setPath(ParamWords::value(i)); }},
    {"ct", 2, WordCase::ANY, [](SatPlot& s, char const* i) { s.setColorTable(ParamWords::value(i)); }},
    {"cof", 3, WordCase::ANY, [](SatPlot& s, char const* i) { s.setColorFill(ParamWords::value(i)); }},
    {"ou", 2, WordCase::ANY, [](SatPlot& s, char const* i) { s.setOutput(ParamWords::value(i)); }},
    {"nh", 2, WordCase::ANY,
     [](SatPlot& s, char const* i) { s.selection.setNumFrames(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](SatPlot& s, char const* i) { s.setTimezone(ParamWords::from(i, 3)); }},
    {"no_pixave", 0, WordCase::ANY, [](SatPlot& s, char const*) { s.pixAve = 0; }},
    {"map_rem", 7, WordCase::ANY, [](SatPlot& s, char const*) { s.mapRemove = 1; }},
    {"calib", 5, WordCase::ANY, [](SatPlot& s, char const* i) { s.setCalibration(ParamWords::from(i, 6)); }},
    {"datim", 0, WordCase::ANY, [](SatPlot& s, char const*) { s.datimLabel = 1; }},
    {"image_dom", 9, WordCase::ANY,
     [](SatPlot& s, char const* i) { s.imageDomain = ParamWords::from(i, 10); }},
    {"mod_mask", 8, WordCase::ANY, [](SatPlot& s, char const* i) { s.setModelMask(ParamWords::from(i, 9)); }},
    {"sync", 0, WordCase::ANY, [](SatPlot& s, char const*) { s.selection.setSync(1); }},
    {"map", 0, WordCase::ANY, [](SatPlot& s, char const*) { s.map = 1; }},
    {"bar", 3, WordCase::ANY, [](SatPlot& s, char const*) { s.bar = 1; }},
    {"nobar", 0, WordCase::ANY, [](SatPlot& s, char const*) { s.bar = 0; }},
};

int SatPlot::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    return readLook(words);
}

int SatPlot::typeOf(char const* name) const {
    if (typeGiven)
        return satType;
    int found = SatFile::checkType(name);
    return found > 0 ? found : satType;
}

int SatPlot::getDomain(Domain& d) {
    Filename& file = selection.file();
    if (!file.isSet())
        return 0;
    SatFile f(file.getName(), 0, typeOf(file.getName()));
    Image header;
    if (!f.isOpen() || !f.getHeader(header) || header.getDomainProj() == Const::MISS)
        return 0;
    header.getDomain(d);
    return 1;
}

int SatPlot::draw(Plot& p) {
    Filename& file = selection.latest();
    MapPlot under("under"), overMap("default,over");
    if (map)
        under.draw(p);
    int result = 1;
    if (file.isList()) {
        // A list of files is drawn one over the other; a missing one ends the drawing.
        for (int i = 0; i < file.getNumFiles() && result; ++i) {
            file.setFile(i);
            result = drawFile(p);
        }
    } else {
        if (Vyk::isDebug(2))
            file.print();
        result = drawFile(p);
    }
    if (!result)
        return 0;
    if (map)
        overMap.draw(p);
    return result;
}

int SatPlot::drawFile(Plot& p) {
    Filename& file = selection.file();
    char const* name = file.getName() ? file.getName() : "";
    SatFile f(name, 0, typeOf(name));
    if (!f.isOpen()) {
        Vyk::outWarning("SatPlot: Unable to open file: %s\n", name);
        return 0;
    }
    f.setMapRemove(mapRemove);
    f.setCalibration(calibration.get());
    if (imageDomain.length() > 0)
        f.setDomain(imageDomain.get());
    Vyk::outMessage(7, "Displaying file: %s\n", name);
    Image img;
    if (!f.read(img)) {
        Vyk::outWarning("SatPlot: Unable to open file: %s\n", name);
        return 0;
    }
    scale = f.getScale();
    scaleFromFile = true;
    return draw(p, img);
}

void SatPlot::mergeColors(Plot& p, Image& work, Enhance& enh, ColorMap& palette, Enhance& legend) {
    // Room for a 256-step grey scale and the named colours beside it.
    ColorMap table(2 * Enhance::SIZE);
    if (!(colorTable.length() > 0 && ColorFile::read(colorTable.get(), table)))
        table = p.getColorMap();
    ColorMap merged = p.getColorMap();
    if (colorFill.length() == 0) {
        // The image's own steps colour its pixels straight from the table; the colour bar
        // shows every eighth of them at most, in colours the plot's map takes on.
        defaultSteps(work, scale, table, enh, work.values && work.numValues > 0);
        palette = table;
        legend = enh;
        int shown = std::min(enh.getNum(), LEGEND_STEPS);
        for (int k = 0; k < shown; ++k) {
            int from = shown > 1 ? k * (enh.getNum() - 1) / (shown - 1) : 0;
            RGB c;
            table.get(enh.getIndex(from), c);
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x",
                          std::clamp(static_cast<int>(c.r * 255 + 0.5f), 0, 255),
                          std::clamp(static_cast<int>(c.g * 255 + 0.5f), 0, 255),
                          std::clamp(static_cast<int>(c.b * 255 + 0.5f), 0, 255));
            // The legend's numbers are read, not used: whole units over a wide range.
            float span = enh.values[enh.getNum() - 1] - enh.values[0];
            float unit = span >= 20 ? 1.0f : span >= 2 ? 0.1f : 0.01f;
            legend.values[k] = std::round(enh.values[from] / unit) * unit;
            legend.indexes[k] = merged.getInd(hex);
        }
        legend.count = shown;
    } else {
        enh.set(table, colorFill.get());
        // The enhancement names colours of its own table; the plot's map gets those it lacks,
        // so that map lines and labels keep their colours.
        for (int k = 0; k < enh.getNum(); ++k) {
            char const* colour = table.getName(enh.getIndex(k));
            int index = merged.getInd(colour);
            if (index != Const::MISS && index >= 0)
                enh.setIndex(k, index);
        }
        palette = merged;
        legend = enh;
    }
    p.setColorMap(merged);
    if (Vyk::isDebug(4))
        enh.print();
}

int SatPlot::draw(Plot& p, Image& img) {
    image = img;
    Date date = img.getDate();
    p.addCallback("AnyEvent", this, nullptr);
    if (Vyk::checkMessage(7)) {
        String when;
        DateTool::createLabel(date, when);
        Vyk::outMessage(7, "Displaying image: %-20s Datim: %s\n", img.getInfo(), when.get());
        Vyk::outMessage(7, "  domain: ");
        Domain d = img.getDomain();
        d.print();
    }
    if (modelMask.length() > 0)
        maskModel(img, date);
    if (cutoff[0])
        img.setCutoff(cutoff);
    if (!pixAve)
        img.setPixAve(false);

    Domain view;
    p.getViewDomain(view);
    if (Vyk::isDebug(2))
        img.print();
    Image work;
    Rect limits;
    if (view.proj != Const::MISS) {
        view.getLimits(limits);
        // An image with no place on the earth cannot be reprojected: it is shown as it is.
        if (!remapper.remapKept(img, view, work))
            work = img;
    } else {
        GeomBox box(0, 0, static_cast<float>(view.nx >= 1 && view.nx < img.width ? view.nx : img.width),
                    static_cast<float>(view.ny >= 1 && view.ny < img.height ? view.ny : img.height));
        ImageMath::clip(img, box, work);
        DomainVal clipped = work.getDomainVal();
        if (clipped.proj != Const::MISS)
            p.setDomain(clipped);
        limits = p.getGraph().getWindow();
    }
    saveImage(work);

    if (minLon != MISSF || maxLon != MISSF) {
        // The limits are a longitude band of the whole latitude range; one across the date
        // line (minimum east of maximum) keeps the two ends of its side. The pixels beyond
        // hold no data from here on.
        EarthPoint west(90, minLon != MISSF ? minLon : -180), east(-90, maxLon != MISSF ? maxLon : 180);
        ImageMath::blank(work, west, east);
    }

    if (!scaleFromFile)
        scale.set(img.values ? SatScale::TEMPERATURE : SatScale::COUNTS, "");
    scaleFromFile = false;
    Enhance enh, legend;
    ColorMap colours;
    mergeColors(p, work, enh, colours, legend);
    bool palette = hasPalette(work);
    if (work.values && work.numValues > 0 && enh.valuesGiven)
        toSteps(work, enh, true);
    else if (!palette)
        toSteps(work, enh, false);

    int transparent = -1;
    if (!palette) {
        // One colour a step, and after them the background of the pixels without data.
        int n = std::min(enh.getNum(), MAX_STEPS);
        work.setColorType(1);
        work.allocColors(n + 1);
        for (int k = 0; k < n; ++k) {
            RGB c;
            colours.get(enh.getIndex(k), c);
            work.setColor(k, c);
            work.setColorVal(k, colours.getValue(enh.getIndex(k)));
        }
        work.setColor(n, 0, 0, 0);
        transparent = n;
    } else {
        for (int k = 0; k < work.numColors && transparent < 0; ++k) {
            RGB c;
            work.getRGB(k, c);
            if (blackOrOff(c))
                transparent = k;
        }
    }
    p.getGraph().drawImage(work, transparent, limits.x1, limits.y2);

    p.addLabel("ul", work.getInfo());
    if (!p.labelDate.isSet())
        p.labelDate = date;
    if (datimLabel) {
        p.addLabel("ur", img.getDatim());
    } else {
        String when;
        DateTool::createLabel(date, timezone, when);
        p.addLabel("ur", when.get());
    }
    if (bar)
        p.setBar(legend);
    p.done();
    return 1;
}

int SatPlot::maskModel(Image& img, Date& date) {
    Strings items(modelMask.get(), ',');
    if (items.getNum() != 3)
        return 0;
    Vyk::outMessage(8, "Mask applied using: %s-%s\n", items.getString(0), items.getString(1));
    Grid field;
    GridRead reader;
    if (!reader.read(items.getString(0), date, items.getString(1), field))
        return 0;
    FieldCalc::offset(field, static_cast<float>(std::atof(items.getString(2))));
    Image masked;
    if (!ImageMath::maskGreater(masked, img, field))
        return 0;
    img = masked;
    return 1;
}

int SatPlot::saveImage(Image& img) {
    if (output.length() == 0)
        return 0;
    Filename name;
    Date date = img.getDate();
    name.set(output.get(), date);
    char const* path = name.getName();
    if (!StrLib::valid(path))
        return 0;
    // Written beside its final name and moved there whole, so that a reader never finds
    // half an image.
    std::string part = std::string(path) + ".part";
    ImageFile f;
    int ok = f.open(part.c_str(), 1, ImageFile::IMG) && f.write(img);
    ok = f.close() && ok;
    if (!ok || std::rename(part.c_str(), path) != 0) {
        std::remove(part.c_str());
        Vyk::outWarning("SatPlot: Unable to write image: %s\n", path);
        return 0;
    }
    return 1;
}

void SatPlot::callback(char const* type, char const* detail, void const*) {
    if (!StrLib::equal(type, "QueryLoc") || !detail)
        return;
    float lat = 0, lon = 0;
    if (std::sscanf(detail, "%f,%f", &lat, &lon) != 2)
        return;
    EarthPoint at(lat, lon);
    GridPoint g;
    image.tran(at, g);
    int pixel = image.getPixel(at);
    float value = image.getValue(at);
    Vyk::printf("SatPlot %s value[%.0f,%.0f]: %d %f\n", label, g.x, g.y, pixel, value);
}

int SatPlot::print() {
    Vyk::printf("SatPlot\n");
    return 1;
}

} // namespace VYK
