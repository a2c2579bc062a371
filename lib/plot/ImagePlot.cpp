/*
 * Draws an image file, or a grid turned into an image, onto a plot with optional maps, labels and
 * colour bar. Settings fill the object at init, and parameter words may change them before
 * drawing. A draw settles the latest file, decides whether it is a picture or a grid, and then
 * takes the same steps for both: fit to the view, colour, blank missing cells, draw. A grid also
 * leaves a cover image marking its missing cells, which the following drawing uses up. The fitted
 * image stays in the object, and cursor queries are answered from it.
 */
#include "plot/ImagePlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FloatArray.h"
#include "core/ForeTime.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "fields/GridSpec.h"
#include "fields/GridTool.h"
#include "fields/GridVykFile.h"
#include "geo/DomainTool.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/GeomBox.h"
#include "geo/GridPoint.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "graphics/GridImage.h"
#include "graphics/ImageFile.h"
#include "plot/ColorFill.h"
#include "plot/ImageMath.h"
#include "plot/ImageTool.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

// The first setting wins when both are given.
char const* settingOr(char const* first, char const* second) {
    if (char const* s = Vyk::resrc.getNonEmpty(first))
        return s;
    return Vyk::resrc.getNonEmpty(second);
}

} // namespace

ImagePlot::ImagePlot() { init(); }

ImagePlot::ImagePlot(char const* param) {
    init();
    setParam(param);
}

// The order matters. The model is emptied before setFile, which looks at it to choose the name
// convention, and the fields are cleared before the settings fill them. "variable" is read after
// "grid_num" and so wins when both are set.
int ImagePlot::init() {
    drawMap = 0;
    type[0] = '\0';
    pixAve = 1;
    bar = 0;
    initLook();
    colorTable.clear();
    colorFill.clear();
    variable.clear();
    foreTimes.clear();
    timezone.init();
    image.init();
    model[0] = '\0';
    modelSpec.init();
    files_.init();
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        timezone.set(s);
    if (char const* s = Vyk::resrc.getNonEmpty("grid_num"))
        variable = s;
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        variable = s;
    if (char const* s = Vyk::resrc.getNonEmpty("model"))
        setModel(s);
    if (char const* s = Vyk::resrc.getNonEmpty("time"))
        setForeTime(s);
    if (char const* s = Vyk::resrc.getNonEmpty("type"))
        setType(s);
    readParameterSetting();
    return 1;
}

// A model brings its own name convention, so "in_file" is consulted only when no model is set.
// "image" stands in for both a lacking "input" and a lacking "in_file".
int ImagePlot::setFile() {
    file().setType("unk");
    if (char const* s = settingOr("input", "image"))
        setInput(s);
    if (model[0])
        file().setNameConv(modelConv());
    else if (char const* s = settingOr("in_file", "image"))
        setNameConv(s);
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        file().setNumFiles(s);
    return 1;
}

int ImagePlot::setInput(char const* text) { return file().setType(text ? text : ""), 1; }

// The type is held twice, here and under key 't' of the file's name convention, so a change has to
// reach both. Null counts as empty text.
int ImagePlot::setType(char const* text) {
    StrLib::copy(type, sizeof type, text ? text : "");
    file().getNameConv().setKey('t', type);
    return 1;
}

int ImagePlot::setColorTable(char const* name) { return colorTable.set(name ? name : ""), 1; }
int ImagePlot::setColorFill(char const* text) { return colorFill.set(text ? text : ""), 1; }

// "first-last/step" becomes the list of its times, each followed by a comma while below the
// last; a range that runs backwards leaves the list alone, and a step of 0 or less (which
// would never reach the last time) gives the first time alone.
int ImagePlot::setForeTime(char const* text) {
    if (!text)
        return 1;
    int first = 0, last = 0, step = 0;
    char tail = 0;
    // The trailing %c catches leftovers: "0-24/6" yields three items and is a range, while
    // "0-24/6x" yields four and "0,6,12" one, and both of those are kept as written.
    if (std::sscanf(text, "%d-%d/%d%c", &first, &last, &step, &tail) != 3) {
        foreTimes = text;
        return 1;
    }
    if (first > last)
        return 1;
    if (step <= 0) {
        char item[24];
        std::snprintf(item, sizeof item, "%d", first);
        foreTimes = item;
        return 1;
    }
    String list;
    int n = 0;
    // The 64-bit counter can step past the largest int without overflowing. "0-24/6" gives
    // "0,6,12,18,24"; "0-10/4" gives "0,4,8," with a comma at its end, because no step lands on
    // 10.
    for (long long t = first; t <= last; t += step) {
        char item[24];
        std::snprintf(item, sizeof item, t < last ? "%lld," : "%lld", t);
        list.append(item);
        if (++n == MAX_FORE_TIMES) {
            Vyk::outWarning("ImagePlot: forecast times cut after %d: %s\n", MAX_FORE_TIMES, text);
            break;
        }
    }
    foreTimes = list.get();
    return 1;
}

// The comma is the test for a list of forecast times, and it outranks the file choice. A single
// time such as "6" falls through to whether the file is fixed.
int ImagePlot::getLoopType() {
    if (StrLib::index(foreTimes.get(), ',') >= 0)
        return 2;
    return file().isFixed() ? 0 : 1;
}

// Some words are synonyms: "gn", "gs" and "va" all set the variable, and "if" and "nc" both set
// the name convention.
ParamWord<ImagePlot> const ImagePlot::WORDS[] = {
    {"fi=", 3, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setFilename(ParamWords::value(i)); }},
    {"in", 2, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setInput(ParamWords::value(i)); }},
    {"mo", 2, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setModel(ParamWords::value(i)); }},
    {"if", 2, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setNameConv(ParamWords::value(i)); }},
    {"nc", 2, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setNameConv(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](ImagePlot& p, char const* i) { p.timezone.set(ParamWords::from(i, 3)); }},
    {"ct", 2, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setColorTable(ParamWords::value(i)); }},
    {"cof", 3, WordCase::ANY, [](ImagePlot& p, char const* i) { p.setColorFill(ParamWords::value(i)); }},
    {"ty", 2, WordCase::EXACT, [](ImagePlot& p, char const* i) { p.setType(ParamWords::from(i, 3)); }},
    {"gn", 2, WordCase::EXACT, [](ImagePlot& p, char const* i) { p.variable = ParamWords::from(i, 3); }},
    {"gs", 2, WordCase::EXACT, [](ImagePlot& p, char const* i) { p.variable = ParamWords::from(i, 3); }},
    {"va", 2, WordCase::EXACT, [](ImagePlot& p, char const* i) { p.variable = ParamWords::from(i, 3); }},
    {"ft", 2, WordCase::EXACT, [](ImagePlot& p, char const* i) { p.setForeTime(ParamWords::value(i)); }},
    {"map", 0, WordCase::ANY, [](ImagePlot& p, char const*) { p.drawMap = 1; }},
    {"bar", 3, WordCase::ANY, [](ImagePlot& p, char const*) { p.bar = 1; }},
    {"nobar", 0, WordCase::ANY, [](ImagePlot& p, char const*) { p.bar = 0; }},
};

int ImagePlot::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    return readLook(words);
}

// Either the file's type or the "input" setting is enough, and grib is tested first: a file of
// type "grd" with "input" set to "grib" counts as GRIB. Anything else is opened as a picture.
ImagePlot::Kind ImagePlot::kind() {
    char const* input = Vyk::resrc.get("input");
    char const* t = file().getType();
    if (StrLib::equal(t, "grib") || StrLib::equal(input, "grib"))
        return GRIB;
    if (StrLib::equal(t, "grd") || StrLib::equal(input, "grd"))
        return OWN_GRID;
    return PICTURE;
}

int ImagePlot::getDomain(Domain& d) {
    files_.latest();
    char const* name = file().getName() ? file().getName() : "";
    // What happens without a readable file depends on the kind: GRIB falls back on the "us"
    // domain, an own grid leaves d as the caller passed it, and a picture returns 0.
    switch (kind()) {
    case GRIB: {
        GridFile gf(name);
        Grid g;
        if (gf.isOpen() && gf.read(g))
            d = g.getDomain();
        else
            DomainTool::decode(d, "us");
        return 1;
    }
    case OWN_GRID: {
        GridVykFile gf(name);
        Grid g;
        if (gf.isOpen() && gf.read(g))
            d = g.getDomain();
        return 1;
    }
    case PICTURE: {
        ImageFile f;
        Image img;
        if (!f.open(name, 0) || !f.read(img))
            return 0;
        img.getDomain(d);
        return 1;
    }
    }
    return 0;
}

void ImagePlot::makeFill(ColorMap& map, ColorFill& fill) {
    if (colorFill.length() > 0)
        fill.set(map, colorFill.get());
    else
        // Without a fill the map's own fill colours serve: an empty fill would draw every
        // pixel black.
        fill.setFill(map, nullptr);
}

// Lists where each class begins, so the field's maximum is not added. A fill with the values 10
// and 20 over a field starting at 0 gives 0, 10, 20.
void ImagePlot::breakpoints(Grid& grid, ColorFill& fill, int numColors, FloatArray& out) {
    float lo = 0, hi = 0;
    grid.getRange(lo, hi);
    out.init();
    if (fill.areValuesSet()) {
        out.add(lo);
        for (int k = 0; k < fill.getNum(); ++k)
            out.add(fill.getValue(k));
        return;
    }
    // From the field's minimum: classes counted from zero would put a field of 250 to 310 K
    // into the top colour alone.
    int n = numColors > 0 ? std::min(numColors, Image::NUM_VALUES) : 1;
    for (int k = 0; k < n; ++k)
        out.add(lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(n));
}

// Leaves two results: the class image in out and, in cover, 0 where the grid has no value and 1
// elsewhere. hasCover tells the next drawImage that the cover belongs to the image it is given.
int ImagePlot::readGrid(Plot& p, Kind k, Image& out) {
    char const* name = file().getName() ? file().getName() : "";
    Grid grid;
    if (k == OWN_GRID) {
        GridVykFile gf(name);
        if (!gf.isOpen()) {
            Vyk::outWarning("ImagePlot: Unable to open grid file: %s\n", name);
            return 0;
        }
        if (!gf.read(grid)) {
            Vyk::outWarning("ImagePlot: Unable to open grid file: %s\n", name);
            return 0;
        }
    } else {
        if (!file().isSet()) {
            // No latest file: the fixed hour and forecast time of the settings may name one.
            if (char const* s = Vyk::resrc.getNonEmpty("hour"))
                file().setFixDate(s);
            if (char const* s = Vyk::resrc.getNonEmpty("time"))
                file().getNameConv().setForeHour(std::atoi(s));
            file().setFile("la");
        }
        GridSpec spec;
        if (variable.length() > 0)
            spec.set(variable.get());
        // One image shows one time, so only the first entry of a list counts: "6,12,18" reads the
        // grid for 6.
        if (foreTimes.length() > 0) {
            ForeTime fore(Strings(foreTimes.get(), ',').getString(0));
            GridTool::updateSpec(spec, fore);
        }
        // The reader gets copies of the model and of the file name, so what it writes to these
        // arguments does not reach the members.
        ModelSpec modelCopy = modelSpec;
        if (char const* s = Vyk::resrc.getNonEmpty("grid_type"))
            spec.gridType = std::atoi(s);
        Filename copy = file();
        if (!reader.read(copy, modelCopy, spec, grid)) {
            Vyk::outWarning("ImagePlot: Unable to open file: %s\n", name);
            return 0;
        }
    }
    ColorMap map = p.getColorMap();
    ColorFill fill;
    makeFill(map, fill);
    FloatArray classes;
    breakpoints(grid, fill, map.getNumFill(), classes);
    Vyk::outMessage(7, "Converting grid to image\n");
    if (!GridImage::toImage(out, grid, classes))
        return 0;
    // A missing value would take the lowest class's pixel like a value below the first class.
    Image::copyInfo(cover, out);
    // For type 0, sampling between pixels takes the nearest one, so the zeros and ones do not
    // blend when the cover is fitted to the view.
    cover.setColorType(0);
    // The image itself is complete by now, so a failed allocation still counts as success and
    // merely leaves hasCover unset.
    if (!cover.allocData())
        return 1;
    for (int j = 0; j < out.height; ++j)
        for (int i = 0; i < out.width; ++i)
            cover.setPixel(i, j, grid.getValue(i, j) == MISSF ? 0 : 1);
    // Set last, once each cell of the cover is filled.
    hasCover = true;
    return 1;
}

int ImagePlot::draw(Plot& p) {
    // Has to come first, because the kind and the name below are read from the file it settles.
    files_.latest();
    Kind k = kind();
    Image img;
    if (k == PICTURE) {
        char const* name = file().getName() ? file().getName() : "";
        ImageFile f;
        if (!f.open(name, 0, file().getType()) || !f.read(img)) {
            Vyk::outWarning("ImagePlot: Unable to open file: %s\n", name);
            return 0;
        }
    } else if (!readGrid(p, k, img)) {
        return 0;
    }
    return draw(p, img);
}

// Reads the name as a picture whatever the settings say: neither the latest file nor the kind is
// asked.
int ImagePlot::draw(Plot& p, char const* name) {
    ImageFile f;
    Image img;
    if (!name || !f.open(name, 0) || !f.read(img)) {
        Vyk::outWarning("ImagePlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    return draw(p, img);
}

int ImagePlot::draw(Plot& p, Image& img) {
    // Cursor events then arrive in callback, which reads the image this draw leaves behind.
    p.addCallback("AnyEvent", this, nullptr);
    MapPlot under("under"), overMap("default,over");
    if (drawMap)
        under.draw(p);
    // Drawn between the two maps, so one lies beneath the image and the other on top of it.
    drawImage(p, img);
    if (drawMap)
        overMap.draw(p);
    p.addLabel("ul", img.getInfo());
    Date when = img.getDate();
    // A date already on the plot stays, so a later image does not replace it.
    if (!p.labelDate.isSet())
        p.labelDate = when;
    if (timezone.isSet()) {
        String label;
        DateTool::createLabel(when, timezone, label);
        p.addLabel("ur", label.get());
    } else {
        p.addLabel("ur", img.getDatim());
    }
    p.done();
    return 1;
}

// The cutoff and the averaging choice are written into img itself, so the caller's image is
// changed by the draw.
int ImagePlot::drawImage(Plot& p, Image& img) {
    if (cutoff[0])
        img.setCutoff(cutoff);
    if (!pixAve)
        img.setPixAve(false);
    Domain view;
    p.getViewDomain(view);
    Rect limits;
    // The flag is taken and cleared at once, so that a cover serves one draw and cannot blank an
    // unrelated picture drawn later.
    bool covered = hasCover;
    hasCover = false;
    Image shown;
    // The cover takes the same fit as the image, so that their cells line up.
    if (covered)
        fitView(p, view, cover, shown);
    fitView(p, view, img, image);
    // Asked after fitView, which may have given the plot the domain of the cut image when the view
    // had none.
    if (view.proj != Const::MISS)
        view.getLimits(limits);
    else
        limits = p.getGraph().getWindow();
    // The table has to be on the plot before the map is fetched below. One that cannot be read
    // leaves the plot's own colours in use.
    if (colorTable.length() > 0) {
        ColorMap table;
        if (ColorFile::read(colorTable.get(), table))
            p.setColorMap(table);
    }
    ColorMap map = p.getColorMap();
    ColorFill fill;
    makeFill(map, fill);
    p.setColorMap(map);
    // A field's classes are the values of a fill made of colours alone, so that its colour
    // bar reads in the field's units rather than in class numbers.
    if (!fill.areValuesSet() && image.colorType == 2 && image.values && image.numValues > 1 &&
        image.numValues == fill.getNum())
        fill.setValues(image.values.get(), image.numValues);
    ImageTool::addColor(image, map, fill);
    // Blanking comes after colouring, because it looks for a number that the final pixels do not
    // use. The size check keeps the cell-by-cell walk inside the fitted cover.
    if (covered && shown.width == image.width && shown.height == image.height)
        blankUncovered(shown);
    p.getGraph().drawImage(image, limits.x1, limits.y2);
    if (bar)
        p.setBar(fill);
    return 1;
}

void ImagePlot::fitView(Plot& p, Domain& view, Image& in, Image& out) {
    if (view.proj != Const::MISS) {
        // An image with no place on the earth cannot be reprojected: it is shown as it is. The
        // remapper keeps the cells of one source and view, so the cover of a field costs no
        // second index.
        if (!remapper.remapKept(in, view, out))
            out = in;
        return;
    }
    // Pixel for pixel from the upper left, as many as the view holds; a view without a size of
    // its own shows the whole image.
    GeomBox box;
    box.x = box.y = 0;
    // A view 300 wide shows 300 columns of a 500 wide image; a view of 0 or of 800 shows all 500.
    box.width = static_cast<float>(view.nx >= 1 && view.nx < in.width ? view.nx : in.width);
    box.height = static_cast<float>(view.ny >= 1 && view.ny < in.height ? view.ny : in.height);
    ImageMath::clip(in, box, out);
    // The plot takes over the domain of the part shown, so that maps and cursor positions match
    // it.
    DomainVal clipped = out.getDomainVal();
    if (clipped.proj != Const::MISS)
        p.setDomain(clipped);
}

void ImagePlot::blankUncovered(Image& covered) {
    // The table of used numbers has 256 slots and the transparent number has to fit a pixel, so
    // other depths are left alone.
    if (image.bitsPixel != 8)
        return;
    bool used[256] = {};
    for (int j = 0; j < image.height; ++j)
        for (int i = 0; i < image.width; ++i)
            used[image.getVal(i, j) & 255] = true;
    // Searches from the top: with 255 and 254 in use, 253 is taken. If all 256 numbers occur there
    // is none to spare, and the missing cells keep their colour.
    int unused = 255;
    while (unused >= 0 && used[unused])
        --unused;
    if (unused < 0)
        return;
    for (int j = 0; j < image.height; ++j)
        for (int i = 0; i < image.width; ++i)
            if (covered.getVal(i, j) == 0)
                image.setPixel(i, j, unused);
    // Marks the number as transparent, so the blanked cells let what lies beneath show through.
    image.transColor = unused;
}

// Answers from the fitted image, so the printed position counts pixels of what is shown, not of
// the source file. Events that give no location are ignored.
void ImagePlot::callback(char const* type, char const* detail, void const*) {
    EarthPoint at;
    if (!queryLoc(type, detail, at))
        return;
    int pixel = image.getPixel(at);
    GridPoint g;
    image.tran(at, g);
    float value = image.getValue(at);
    // Small values keep more decimals, so that a fraction does not print as zero.
    float size = std::fabs(value);
    // 0.25 prints as 0.250, 5.5 as 5.50 and -285.4 as -285.4; the sign plays no part in the
    // choice.
    int decimals = size < 1 ? 3 : size < 10 ? 2 : 1;
    Vyk::printf("ImagePlot value [%.2f,%.2f]: %d %.*f\n", g.x, g.y, pixel, decimals, value);
}

int ImagePlot::print() {
    Vyk::printf("ImagePlot\n");
    return 1;
}

} // namespace VYK
