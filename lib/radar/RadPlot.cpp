/*
 * Draws a radar picture of the selected input type, either by handing over to a member plot or by
 * reading one file into an image and colouring it. setInput and setNameConv choose the type, and
 * draw asks member whether a plot of its own handles it. Map, colour table and fill settings go to
 * all members at once, so a later change of type finds them in place. The hour goes only to the
 * member of the current type, so the type has to be set before it.
 */
#include "radar/RadPlot.h"

#include "core/FileTool.h"
#include "core/FloatArray.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "geo/DomainTool.h"
#include "graphics/ColorMap.h"
#include "graphics/GridImage.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/ColorFill.h"
#include "plot/Plot.h"
#include "radar/KavradFile.h"
#include "radar/NowradFile.h"

namespace VYK {

namespace {

// The input types: the text (whole, or its first three letters for the composites), its code,
// the word its member plot is set up with, and the name it is printed by.
struct InputType {
    char const* text;
    int code;
    // When true, only the first three letters are compared, so "nowrad" fits "now".
    bool prefix;
    // Null for the types that no member plot draws.
    char const* memberWord;
    char const* printed;
};

// Rows may share a code: rcm and rcmg differ only in the word given to the member plot. print
// takes the first row with the code, so both print as rcm.
InputType const INPUT_TYPES[] = {
    {"mdr", RadPlot::MDR, false, "mos", "mdr"},
    {"mdrsite", RadPlot::MDR_SITE, false, "site", "mdrsite"},
    {"rcm", RadPlot::RCM, false, "mos", "rcm"},
    {"rcmg", RadPlot::RCM, false, "mosg", "rcm"},
    {"rcmsite", RadPlot::RCM_SITE, false, "site", "rcmsite"},
    {"img", RadPlot::IMG, false, nullptr, "img"},
    {"nids", RadPlot::NIDS, false, "nids", "nids"},
    {"lev2", RadPlot::LEV2, false, "lev2", "lev2"},
    {"lev2z", RadPlot::LEV2, false, "lev2", "lev2"},
    {"now", RadPlot::NOWRAD, true, nullptr, "now"},
    {"kav", RadPlot::KAVRAD, true, nullptr, "kav"},
    {"grib", RadPlot::GRIB, false, nullptr, "grib"},
    {"ginip", RadPlot::GINI, false, nullptr, "ginip"},
};

// Gives a pointer into the static table, or null when the text is null or unknown.
InputType const* inputType(char const* text) {
    if (!text)
        return nullptr;
    for (InputType const& t : INPUT_TYPES)
        if (t.prefix ? StrLib::equal(text, t.text, 3) : StrLib::equal(text, t.text))
            return &t;
    return nullptr;
}

} // namespace

RadPlot::RadPlot() { init(); }

RadPlot::RadPlot(char const* param) {
    init();
    setParam(param);
}

RadPlot::~RadPlot() = default;

int RadPlot::init() {
    type = RCM;
    subType[0] = 0;
    colorTable.clear();
    colorFill.clear();
    selection.init();
    // This default comes before the settings, so that in_file and input can replace both the name
    // convention and the type it implies.
    setNameConv("rcm_cvt");
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    setFile();
    // The table found in the database directory is only a default; a color_table setting comes
    // later and replaces it.
    if (FileTool::checkPath(Vyk::getDatabasePath(), "rad.clr"))
        setColorTable("rad.clr");
    if (char const* s = Vyk::resrc.getNonEmpty("color_table"))
        setColorTable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("type"))
        setSubType(s);
    readParameterSetting();
    return 1;
}

// setNameConv uses the result as a condition, so NONE has to be 0 for an unknown text to leave the
// type alone.
int RadPlot::getType(char const* text) {
    InputType const* t = inputType(text);
    return t ? t->code : NONE;
}

// Null means that draw has to read an image itself, or that there is nothing to draw. The plot
// returned belongs to this object.
Drawing* RadPlot::member() {
    switch (type) {
    case MDR:
    case MDR_SITE:
        return &mdr;
    case RCM:
    case RCM_SITE:
        return &rcm;
    case NIDS:
        return &nids;
    case LEV2:
        return &lev2;
    default:
        return nullptr;
    }
}

int RadPlot::setInput(char const* text) {
    InputType const* t = inputType(text);
    // An unknown text keeps the current type and still returns 1.
    if (!t)
        return 1;
    type = t->code;
    // The member word carries what the type code alone does not tell the member, such as "mos" or
    // "mosg" for the same RCM code.
    if (type == MDR || type == MDR_SITE)
        mdr.setInput(t->memberWord);
    else if (type == RCM || type == RCM_SITE)
        rcm.setInput(t->memberWord);
    else if (type == NIDS)
        nids.setNameConv(t->memberWord);
    else if (type == LEV2)
        lev2.setNameConv(t->memberWord);
    return 1;
}

int RadPlot::getDomain(Domain& d) {
    switch (type) {
    case NIDS:
        nids.getDomain(d);
        break;
    case LEV2:
        lev2.getDomain(d);
        break;
    case RCM_SITE:
        rcm.getDomain(d);
        break;
    case MDR_SITE:
        mdr.getDomain(d);
        break;
    // Composites and image files have no site to centre on, so they get the "us" domain.
    default:
        DomainTool::set(d, "us");
        break;
    }
    return 1;
}

int RadPlot::setFile() {
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        setNameConv(s);
    // Input follows in_file because setNameConv may change the type, and an explicit input has to
    // win. The hour follows both, since setHour picks its target by type.
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    if (char const* s = Vyk::resrc.getNonEmpty("hour"))
        setHour(s);
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        selection.setNumFrames(s);
    return 1;
}

int RadPlot::setNameConv(char const* conv) {
    // The selection takes the convention first, because the type is then read from its file.
    // member is asked last, so the convention reaches the plot of the new type, not the old one.
    selection.setNameConv(conv);
    if (int code = getType(selection.file().getType()))
        type = code;
    if (Drawing* m = member())
        m->setNameConv(conv);
    return 1;
}

// The cof word sets only this plot's own fill and does not go through setColorFill, so the members
// get nothing from it here.
ParamWord<RadPlot> const RadPlot::WORDS[] = {
    {"fi=", 3, WordCase::ANY, [](RadPlot& r, char const* i) { r.setFilename(ParamWords::value(i)); }},
    {"in", 2, WordCase::ANY, [](RadPlot& r, char const* i) { r.setInput(ParamWords::value(i)); }},
    {"nc", 2, WordCase::ANY, [](RadPlot& r, char const* i) { r.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](RadPlot& r, char const* i) { r.setHour(ParamWords::value(i)); }},
    {"if", 2, WordCase::ANY, [](RadPlot& r, char const* i) { r.setNameConv(ParamWords::value(i)); }},
    {"cof", 3, WordCase::ANY, [](RadPlot& r, char const* i) { r.colorFill.copy(ParamWords::value(i)); }},
    {"sync", 0, WordCase::ANY, [](RadPlot& r, char const*) { r.selection.setSync(1); }},
};

// Every member reads the whole text too, whichever type is drawn.
int RadPlot::readParam(ParamWords& words) {
    if (!StrLib::valid(words.getText()))
        return 1;
    // The own words go first: they may change the type and hand a member its input or name
    // convention, and the member's own reading of the text then comes after that.
    words.read(WORDS, *this);
    mdr.readParam(words);
    rcm.readParam(words);
    image.readParam(words);
    nids.readParam(words);
    lev2.readParam(words);
    return 1;
}

int RadPlot::setHour(char const* hour) {
    if (type == MDR || type == MDR_SITE)
        return mdr.setHour(hour);
    if (type == RCM || type == RCM_SITE)
        return rcm.setHour(hour);
    if (type == NIDS)
        return nids.setHour(hour);
    if (type == LEV2)
        return lev2.setHour(hour);
    // Types without a member plot keep the hour in the selection, which draw uses to find the
    // file.
    selection.setHour(hour);
    return 1;
}

int RadPlot::setPath(char const* path) {
    selection.file().setPath(path);
    return 1;
}

int RadPlot::setSubType(char const* text) {
    StrLib::copy(subType, sizeof subType, text ? text : "");
    // The key gets the copy, which is cut to the size of subType, not the caller's text.
    selection.file().getNameConv().setKey('t', subType);
    return 1;
}

int RadPlot::setMap(bool on) {
    mdr.setMap(on);
    rcm.setMap(on);
    nids.map = on ? 1 : 0;
    lev2.map = on ? 1 : 0;
    image.drawMap = on ? 1 : 0;
    return 1;
}

int RadPlot::setColorTable(char const* name) {
    // Null counts as empty for the copy kept here, while the members get the pointer as it was
    // given.
    colorTable.copy(name ? name : "");
    mdr.setColorTable(name);
    rcm.setColorTable(name);
    nids.setColorTable(name);
    lev2.setColorTable(name);
    image.setColorTable(name);
    return 1;
}

int RadPlot::setColorFill(char const* text) {
    colorFill.copy(text ? text : "");
    mdr.setColorFill(text);
    rcm.setColorFill(text);
    nids.setColorFill(text);
    lev2.setColorFill(text);
    image.setColorFill(text);
    return 1;
}

int RadPlot::setColor(char const* name) {
    mdr.setColor(name);
    rcm.setColor(name);
    nids.setColor(name);
    return 1;
}

int RadPlot::setVariable(char const* text) {
    mdr.setVariable(text);
    rcm.setVariable(text);
    nids.setVariable(text);
    return 1;
}

// The fill set on this plot comes first, then the setting for a GRIB field, then DEFAULT_FILL. The
// pointer is borrowed from one of these, so it should be used before the fill changes.
char const* RadPlot::fillText() const {
    if (colorFill.length() > 0)
        return colorFill.get();
    // A GRIB field is classed by the setting's fill, so it is coloured by it too.
    if (type == GRIB)
        if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
            return s;
    return DEFAULT_FILL;
}

int RadPlot::draw(Plot& p, Image& img) {
    // Set at drawing time because the choice depends on the type, which may have changed since the
    // fill was given.
    image.setColorFill(fillText());
    image.draw(p, img);
    return 1;
}

int RadPlot::readImage(Image& img) {
    char const* name = selection.file().getName() ? selection.file().getName() : "";
    switch (type) {
    case IMG:
    case GINI: {
        ImageFile f;
        int opened = type == GINI ? f.open(name, 0, ImageFile::GINI) : f.open(name, 0);
        if (!opened || !f.read(img)) {
            Vyk::outWarning("RadPlot: Unable to open Image file: %s\n", name);
            return 0;
        }
        return 1;
    }
    case NOWRAD: {
        NowradFile f;
        if (!f.open(name)) {
            Vyk::outWarning("RadPlot: Unable to open Nowrad file: %s\n", name);
            return 0;
        }
        return f.read(img);
    }
    case KAVRAD: {
        KavradFile f;
        if (!f.open(name)) {
            Vyk::outWarning("RadPlot: Unable to open Kavrad file: %s\n", name);
            return 0;
        }
        return f.read(img);
    }
    // GRIB ends here; draw deals with the member types and NONE before it calls this.
    default:
        return readGrib(img);
    }
}

int RadPlot::readGrib(Image& img) {
    char const* name = selection.file().getName() ? selection.file().getName() : "";
    GribFile f;
    Grid grid;
    if (!f.open(name) || !f.read(grid)) {
        Vyk::outWarning("RadPlot: Unable to open GRIB file: %s\n", name);
        return 0;
    }
    ColorMap map;
    ColorFill fill;
    // Compares pointers, not text, which works because fillText hands back DEFAULT_FILL itself. In
    // that case the fill stays unset and the classes stay empty.
    if (fillText() != DEFAULT_FILL)
        fill.set(map, fillText());
    // A fill's thresholds are the classes of the image, from the field's minimum up; without
    // them the field's range is spread over every pixel value. Thresholds at or below the
    // minimum (a fill's "-100:off") would make the classes fall back and misplace every value.
    FloatArray classes;
    if (fill.areValuesSet()) {
        float lo = 0, hi = 0;
        grid.getRange(lo, hi);
        // For a field with minimum 3 and fill values -100, 0, 5 and 10, the classes are 3, 5 and
        // 10.
        classes.add(lo);
        for (int k = 0; k < fill.getNum(); ++k)
            if (fill.getValue(k) > lo)
                classes.add(fill.getValue(k));
    }
    Vyk::outMessage(7, "Converting grid to image\n");
    return GridImage::toImage(img, grid, classes);
}

int RadPlot::draw(Plot& p) {
    if (Drawing* m = member()) {
        m->draw(p);
        return 1;
    }
    // Having nothing to draw is not a failure, unlike a file that cannot be read, which gives 0.
    if (type == NONE)
        return 1;
    // Has to come before readImage, which takes the file name from the selection.
    selection.latest();
    Image img;
    if (!readImage(img))
        return 0;
    return draw(p, img);
}

int RadPlot::print() {
    Vyk::outMessage("RadPlot\n");
    for (InputType const& t : INPUT_TYPES)
        if (t.code == type) {
            Vyk::outMessage("  Type: %s\n", t.printed);
            break;
        }
    selection.file().print();
    return 1;
}

} // namespace VYK
