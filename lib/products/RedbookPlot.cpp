/*
 * Draws a Redbook product by walking its packets in file order. Positions go from the product grid
 * through toPanel() to the plot's panel, so draw() and getDomain() must choose the product domain
 * by the same rule. Parameter packets change the plot's line and text attributes, and that state
 * holds for the text and vector packets after them, so packets cannot be reordered or drawn in
 * groups. The header has to be read before the date, the title and the first drawn packet are
 * used.
 */
#include "products/RedbookPlot.h"

#include "core/DateTool.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "geo/GridPoint.h"
#include "geo/Points.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/CloudPlot.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "products/RedbookFile.h"
#include "products/RedbookPacket.h"
#include "products/RedbookPlotParam.h"
#include "products/RedbookText.h"
#include "products/RedbookVector.h"

#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

char const* const LARGE_GRID = "ps:90:-105,83,-105,2400,1575,.10,.10";
char const* const SMALL_GRID = "ps:90:-105,49.7,-105.75,2400,1575,.051,.051";

// The symbols of the plot-data strings: a cloud cover kind, a weather symbol of the symbol
// table (its present-weather names: the chart's H haze, F fog, T. thunder, L. drizzle, R. rain,
// S. snow, F+ freezing fog, W. showers, T+. heavy thunderstorm) or a text.
struct RedbookSymbol {
    int code;
    char cloud;       // cloud cover kind, 0 for none
    char const* name; // weather symbol name, or the text when `text`
    bool text;
    char const* message;
};
// Each row draws in one of three ways: a cloud kind, a symbol name, or a text. Cloud rows have no
// name, so the cloud field must be tested before the name is used.
constexpr RedbookSymbol SYMBOLS[] = {
    {1, 'B', nullptr, false, "CB"},  {3, 'O', nullptr, false, "CO"},  {4, 'X', nullptr, false, "CX"},
    {5, '1', nullptr, false, "C1"},  {14, 'C', nullptr, false, "CC"}, {16, 'S', nullptr, false, "CS"},
    {19, '3', nullptr, false, "C3"}, {29, 0, "HZ", false, "H"},       {34, 0, "FG", false, "F"},
    {41, 0, "TS", false, "T."},      {44, 0, "DZ", false, "L."},      {45, 0, "RA", false, "R."},
    {46, 0, "SN", false, "S."},      {49, 0, "]", true, "]"},         {53, 0, "FZFG", false, "F+"},
    {54, 0, "SHRA", false, "W."},    {88, 0, "+TS", false, "T+."},    {90, 0, "H", true, "H"},
    {91, 0, "L", true, "L"},         {107, 0, "_", true, nullptr},
};

// Null for a code outside the table, which drawText() marks with "&".
RedbookSymbol const* findSymbol(int code) {
    for (RedbookSymbol const& s : SYMBOLS)
        if (s.code == code)
            return &s;
    return nullptr;
}

enum { TEXT_MODE = 17, SYMBOL_MODE = 18 };

using Words = ParamWords;
ParamWord<RedbookPlot> const WORDS[] = {
    {"ct", 2, WordCase::ANY, [](RedbookPlot& p, char const* w) { p.setColorTable(Words::value(w)); }},
    {"co", 2, WordCase::ANY, [](RedbookPlot& p, char const* w) { p.setColor(Words::value(w)); }},
    {"fill", 4, WordCase::ANY,
     [](RedbookPlot& p, char const* w) { p.fillStyle = PlotAttr::parseFillStyle(Words::from(w, 5)); }},
    {"proj", 4, WordCase::ANY, [](RedbookPlot& p, char const* w) { p.proj = std::atoi(Words::from(w, 5)); }},
    {"type", 4, WordCase::ANY,
     [](RedbookPlot& p, char const* w) {
         // The copy is bounded by the size of the fixed productType array.
         StrLib::copy(p.productType, RedbookPlot::TYPE_SIZE, Words::from(w, 5));
     }},
    {"map", 0, WordCase::ANY, [](RedbookPlot& p, char const*) { p.drawMap = 1; }},
    {"sync", 0, WordCase::ANY, [](RedbookPlot& p, char const*) { p.files()->setSync(1); }},
};

// A product grid position (x right, y counted from the bottom row) on the panel.
int toPanel(Domain& product, Domain& panel, float x, float y, Point& out) {
    // Turns the row count around: y = 0 becomes row ROWS - 1, and y = ROWS - 1 becomes row 0.
    GridPoint g(x, RedbookPlot::ROWS - 1 - y);
    Point p;
    // A position the product domain cannot convert gives 0, and callers leave it out.
    if (!product.tran(g, p))
        return 0;
    return Domain::translate(product, panel, p, out);
}

} // namespace

RedbookPlot::RedbookPlot() {
    init();
    setFile();
}

RedbookPlot::RedbookPlot(char const* params) {
    init();
    setFile();
    setParam(params);
}

int RedbookPlot::init() {
    drawMap = 0;
    fillStyle = -1;
    proj = -1;
    productType[0] = 0;
    domain.init();
    domainSet = false;
    colorTable.clear();
    colors.clear();
    timezone.init();
    files_.init();
    setNameConv("rb");
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("color_table"))
        setColorTable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_data"))
        setColor(s);
    // A domain set here takes precedence over the proj parameter, because setDomain() raises
    // domainSet.
    if (char const* s = Vyk::resrc.getNonEmpty("grid_domain"))
        setDomain(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        setTimezone(s);
    return readParameterSetting();
}

// Only 1 and 2 choose the large grid; the initial -1 and all other numbers give the small one.
char const* RedbookPlot::productDomain(int p) { return p == 1 || p == 2 ? LARGE_GRID : SMALL_GRID; }

// The file is opened only to make sure it is a readable product: the domain itself comes from the
// setting or from proj. On failure d is left initialised, without a grid.
int RedbookPlot::getDomain(Domain& d) {
    d.init();
    Date selected;
    files_.getInitDate(selected);
    RedbookFile file;
    if (!file.open(files_.file().getName()) || !file.readHeader())
        return 0;
    Vyk::outMessage(8, "PI: %d\n", file.getPi());
    if (domainSet)
        d = domain;
    else
        DomainTool::decode(d, productDomain(proj));
    return 1;
}

int RedbookPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int RedbookPlot::setDomain(char const* text) {
    // Decoded into a local first, so that a text that does not parse leaves the present domain
    // alone.
    Domain d;
    if (!DomainTool::decode(d, text))
        return 0;
    return setDomain(d);
}

int RedbookPlot::setDomain(Domain& d) {
    domain = d;
    domainSet = true;
    return 1;
}

int RedbookPlot::setPath(char const* path) { return files_.file().setPath(path) ? 1 : 0; }
int RedbookPlot::setHour(char const* text) { return files_.setHour(text); }

int RedbookPlot::setColorTable(char const* name) {
    colorTable.set(name ? name : "");
    return 1;
}

int RedbookPlot::setColor(char const* list) {
    colors.set(list ? list : "");
    return 1;
}

int RedbookPlot::setTimezone(char const* text) { return timezone.set(text); }

// The title of the product key in "redbook.lup" (lines "key title"); 0 when none matches.
int RedbookPlot::title(String& out) {
    out.clear();
    // The type parameter wins over the extension of the naming convention as the key.
    char const* key = productType[0] ? productType : files_.file().getNameConv().getExt();
    String path;
    if (!StrLib::valid(key) || !FileTool::addPath(Vyk::getDatabasePath(), "redbook.lup", path))
        return 0;
    File table;
    if (!table.openPlain(path.get(), "r"))
        return 0;
    char line[200];
    while (table.getLine(line, sizeof line) > 0) {
        char word[40], text[160];
        // The first word is the key and the rest of the line the title, so "abc Some title" yields
        // "abc" and "Some title". The widths 39 and 159 leave room for the terminating zero in
        // both arrays. A line with a key alone gives 1 and is skipped.
        if (line[0] == '#' || std::sscanf(line, "%39s %159[^\n]", word, text) != 2)
            continue;
        if (StrLib::iequal(word, key)) {
            StrLib::trimWS(text);
            out.set(text);
            return 1;
        }
    }
    return 0;
}

int RedbookPlot::draw(Plot& plot) {
    Date selected;
    files_.getInitDate(selected);
    char const* name = files_.file().getName();
    Vyk::outMessage(8, "Plotting: %s\n", name);
    RedbookFile file;
    // Nothing has been drawn or set on the plot when the file or its header fails.
    if (!file.open(name))
        return 0;
    if (!file.readHeader())
        return 0;
    if (colorTable.length() > 0) {
        ColorMap table;
        ColorFile::read(colorTable.get(), table);
        plot.setColorMap(table);
    }
    String label;
    DateTool::createLabel(file.getDate(), timezone, label);
    plot.addLabel("ur", label.get());
    if (!plot.labelDate.isSet())
        plot.labelDate = file.getDate();
    // A product the table doesn't know is named by its product indicator.
    if (!title(label))
        label.printf("Redbook product %d", file.getPi());
    plot.addLabel("ul", label.get());

    // The product's positions are read on the grid the plot's panel is given by getDomain.
    Domain product;
    // The same choice as in getDomain(); a different grid here would shift the drawing against the
    // panel.
    if (domainSet)
        product = domain;
    else
        DomainTool::decode(product, productDomain(proj));
    MapPlot under("default,under"), over("over");
    if (drawMap)
        under.draw(plot);
    if (Vyk::checkMessage(8))
        product.print();

    // Indexed by the colour number of the parameter packets, which is accepted from 0 to 9, so
    // NUM_ATTRS must be at least 10.
    PlotAttr attrs[NUM_ATTRS];
    Strings list(colors.get(), ',');
    char const* plain = plot.getGraph().getInverse() ? "black" : "white";
    for (int i = 0; i < NUM_ATTRS; ++i) {
        // The last entry always stays plain, as do those the list does not reach: two names colour
        // entries 0 and 1 only. An empty name is plain too.
        char const* given = i < NUM_ATTRS - 1 && i < list.getNum() ? list.getString(i) : nullptr;
        attrs[i].set(given && given[0] ? given : plain);
    }
    // Entry 0 applies until the first parameter packet names another colour.
    plot.setLine(attrs[0]);
    plot.setText(attrs[0]);
    plot.setTextAlign(1, 4);
    plot.setFillColor(attrs[0].color_name);
    plot.setMarkType(2);
    plot.setMarkSize(0.75f);
    plot.setTextCharWidth(1.0f);
    if (fillStyle >= 0)
        plot.setFillStyle(fillStyle);

    Domain panel = plot.getDomain();
    RedbookPacket packet;
    RedbookText text;
    RedbookVector vector;
    RedbookPlotParam param;
    // Each packet goes to the first decoder that accepts it; the others are only reported. The
    // loop ends at the end packet or at one that cannot be read.
    while (file.readPacket(packet)) {
        Vyk::outMessage(15, "Packet-len: %d maj: %d min: %d\n", packet.length, packet.mode, packet.submode);
        if (file.text(packet, text)) {
            drawText(plot, product, panel, text);
        } else if (file.vector(packet, vector)) {
            drawVector(plot, product, panel, vector);
        } else if (file.plotParam(packet, param)) {
            // A colour number outside the range leaves the attributes of the packet before in
            // force.
            if (param.color1 >= 0 && param.color1 <= 9) {
                plot.setLine(attrs[param.color1]);
                plot.setText(attrs[param.color1]);
                if (fillStyle >= 0)
                    plot.setFillColor(attrs[0].color_name);
            }
        } else {
            Vyk::outMessage(15, "Not plotted: %d %d\n", packet.mode, packet.submode);
        }
    }
    if (drawMap)
        over.draw(plot);
    plot.done();
    return 1;
}

int RedbookPlot::drawText(Plot& plot, Domain& product, Domain& panel, RedbookText& t) {
    // One character cell in panel units: a size of 2 on a grid step of 0.1 gives 0.2, and a text
    // height of 0.16.
    float w = t.size * product.dx;
    Point start;
    // Only the start is tested; if it cannot be placed, the whole text is dropped.
    if (!toPanel(product, panel, t.x, t.y, start))
        return 0;
    // The earth position serves the messages only.
    EarthPoint e;
    panel.tran(start, e);
    Vyk::outMessage(16, "TEXT: %.2f,%.2f - ", e.lat, e.lon);
    for (int i = 0; i < t.count; ++i)
        Vyk::outMessage(16, "%d ", t.chars[i]);
    Vyk::outMessage(16, "\n");
    plot.setTextHeight(0.8f * w);
    plot.setMarkColor("lred");
    // Each packet starts in text mode, whatever mode the one before ended in.
    bool symbols = false;
    // The pen moves from cell to cell, while start keeps the column a new line returns to.
    Point pen = start;
    for (int i = 0; i < t.count; ++i) {
        int c = t.chars[i];
        // Mode switches and pen movements use continue, which goes on with the character loop and
        // so skips the advance by one cell at its end.
        switch (c) {
        case TEXT_MODE:
            symbols = false;
            Vyk::outMessage(13, "Text\n");
            continue;
        case SYMBOL_MODE:
            symbols = true;
            Vyk::outMessage(13, "Symbol\n");
            continue;
        case 8:
            pen.x -= w;
            continue;
        case 9:
            pen.x += w;
            continue;
        case 10:
            pen.y -= w;
            continue;
        case 11:
            pen.y += w;
            continue;
        // Half a cell to the left and one and a half down: with w = 0.2 the pen moves by -0.1 and
        // -0.3.
        case 12:
            pen.x -= 0.5f * w;
            pen.y -= 1.5f * w;
            continue;
        // Return and line feed in one: back to the first column and one cell down.
        case 13:
            pen.x = start.x;
            pen.y -= w;
            continue;
        default:
            break;
        }
        if (!symbols) {
            char one[2] = {static_cast<char>(c), 0};
            plot.drawText(pen, one);
        } else if (RedbookSymbol const* s = findSymbol(c)) {
            if (s->message)
                Vyk::outMessage(13, "%s\n", s->message);
            // The cloud circle is given by its centre, so half a cell is added to the pen on both
            // axes; a radius of half a cell then just fills the cell.
            if (s->cloud)
                CloudPlot::draw(plot, Point(pen.x + 0.5f * w, pen.y + 0.5f * w), 0.5f * w, s->cloud);
            else if (s->text)
                plot.drawText(pen, s->name);
            else
                plot.getGraph().drawSymbol(pen, s->name, w);
        } else {
            Vyk::outMessage(8, "Unknown symbol: %.2f,%.2f - %d\n", e.lat, e.lon, c);
            plot.drawText(pen, "&");
        }
        pen.x += w;
    }
    return 1;
}

int RedbookPlot::drawVector(Plot& plot, Domain& product, Domain& panel, RedbookVector& v) {
    Points line(v.points.num + 1);
    // Draws the gathered points and empties the line for the next one. A single point makes no
    // line and is discarded. The fill comes first so that the outline stays on top of it.
    auto flush = [&]() {
        if (line.num > 1) {
            if (fillStyle >= 0)
                plot.drawFill(line);
            plot.drawLine(line);
        }
        line.init();
    };
    for (int i = 0; i < v.points.num; ++i) {
        Point p;
        // Flag 1 starts a new line: flags 1, 0, 0, 1, 0 give lines of three and two points. This
        // comes before the position is converted, so a start that cannot be placed still ends the
        // line before it.
        if (v.flags[i] == 1)
            flush();
        // A point that cannot be placed is left out, and its neighbours are joined directly.
        if (!toPanel(product, panel, v.points.x[i], v.points.y[i], p))
            continue;
        Vyk::outDebug(5, "add %d %d %f %f\n", static_cast<int>(v.points.x[i]),
                      static_cast<int>(v.points.y[i]), p.x, p.y);
        line.add(p);
    }
    // No start flag follows the last line, so it is drawn here.
    flush();
    return 1;
}

int RedbookPlot::print() {
    Vyk::printf("RedbookPlot\n");
    return 1;
}

} // namespace VYK
