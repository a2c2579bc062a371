#include "plot/MetaPlot.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Points.h"
#include "plot/MapSource.h"
#include "plot/Plot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr int WORD_SIZE = 100;
// Words in a row that are no record after which a file is taken for something else (an
// endless input such as /dev/zero among them).
constexpr int MAX_JUNK_RUN = 200;

// Records of the metafile device that the replay passes over with the rest of their line.
bool passedRecord(char const* word) {
    static char const* const words[] = {"LCLR", "MCLR", "FCLR", "TCLR",   "LWID",   "MWID", "TWID",    "LSTY",
                                        "FSTY", "F",    "T",    "IALIGN", "TALIGN", "FONT", "VYKMETA2"};
    if (word[0] == '#')
        return true;
    for (char const* w : words)
        if (std::strcmp(word, w) == 0)
            return true;
    return false;
}

int readWord(File& f, char* word) { return f.scanf("%99s", word) == 1; }

bool readFloat(File& f, float& v) {
    char w[WORD_SIZE];
    return readWord(f, w) && std::sscanf(w, "%f", &v) == 1;
}

// Counts and transformation numbers are read as integers: a float from the file could be too
// large for any integer type.
bool readInt(File& f, long& v) {
    char w[WORD_SIZE];
    return readWord(f, w) && std::sscanf(w, "%ld", &v) == 1;
}

bool readRect(File& f, Rect& r) {
    float v[4];
    for (float& x : v)
        if (!readFloat(f, x))
            return false;
    r.set(v[0], v[1], v[2], v[3]);
    return true;
}

// The plot's transformation 0 and the current transformation, put back after a replay so the
// labels and border drawn later land where the plot put them.
struct SavedTran {
    Graph& graph;
    int current;
    Rect window;
    Rect viewport;
    explicit SavedTran(Graph& g) : graph(g), current(g.getTran()) {
        graph.setTran(0);
        window = graph.getWindow();
        viewport = graph.getViewport();
        graph.setTran(current);
    }
    ~SavedTran() {
        graph.setWindow(0, window);
        graph.setViewport(0, viewport);
        graph.activateTran(current);
    }
};

// "fi=NAME" names the file; without its '=' the word names nothing.
ParamWord<MetaPlot> const WORDS[] = {
    {"fi", 2, WordCase::ANY,
     [](MetaPlot& p, char const* w) {
         if (StrLib::index(w, '=') >= 0)
             p.setFilename(ParamWords::value(w));
     }},
};

} // namespace

MetaPlot::MetaPlot() { init(); }

MetaPlot::MetaPlot(char const* params) : MetaPlot() { setParam(params); }

int MetaPlot::init() { return 1; }

int MetaPlot::getDomain(Domain& d) { return d.set(DomainVal()); }

int MetaPlot::setFile() {
    files_.file().set(Vyk::resrc.getNonEmpty("in_file", "metafile"));
    return 0;
}

int MetaPlot::setFilename(char const* name) {
    Vyk::outDebug(2, "FILE: %s\n", name ? name : "");
    return files_.select(name);
}

int MetaPlot::setFilename(Date& d, char const*) { return files_.select(d); }

int MetaPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int MetaPlot::setParam(char const* text) {
    if (Vyk::isDebug(2)) {
        ParamWords words(text);
        for (int i = 0; i < words.getNum(); ++i)
            Vyk::printf("%s\n", words.getItem(i));
    }
    return Drawing::setParam(text);
}

int MetaPlot::print() {
    Vyk::printf("MetaPlot\n");
    return 1;
}

int MetaPlot::draw(Plot& plot, char const* name) {
    files_.file().setFile(name);
    return draw(plot);
}

int MetaPlot::draw(Plot& plot) {
    if (Vyk::isDebug(2))
        files_.file().print();
    char const* name = files_.file().getName();
    MapSource source(name);
    File f;
    if (!source.path() || !f.openPlain(source.path(), "r")) {
        Vyk::outWarning("MetaPlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    char first[WORD_SIZE];
    if (!readWord(f, first))
        return 1;
    first[20] = '\0';
    if (std::strcmp(first, "VYKVECT") == 0)
        readVectors(plot, f);
    else
        readMetafile(plot, f);
    f.close();
    return 1;
}

int MetaPlot::readVectors(Plot& plot, File& f) {
    Domain domain = plot.getDomain();
    Points list;
    bool open = false;
    auto flush = [&](bool last) {
        if (!open || list.num < 1)
            return;
        if (last && Vyk::isDebug(4))
            list.print();
        Vyk::outDebug(4, "DRAW\n");
        plot.drawLine(list);
    };
    char word[WORD_SIZE];
    while (readWord(f, word)) {
        if (std::strcmp(word, "LINE") == 0) {
            flush(false);
            list.init();
            open = true;
        } else if (std::strcmp(word, "FILL") == 0 || std::strcmp(word, "MARK") == 0 ||
                   std::strcmp(word, "TEXT") == 0) {
            // Fills, marks and texts have no drawing of their own: what was gathered is
            // drawn and the points go on into the same list.
            flush(false);
        } else if (!open) {
            continue;
        } else if (std::strncmp(word, "CO=", 3) == 0) {
            Vyk::outDebug(4, "Color: %s\n", word + 3);
            plot.setLineColor(word + 3);
        } else if (std::strncmp(word, "WI=", 3) == 0) {
            Vyk::outDebug(4, "Width: %s\n", word + 3);
            int w = 1;
            if (std::sscanf(word + 3, "%d", &w) == 1)
                plot.setLineWidth(static_cast<float>(w));
        } else {
            float lat = 0, lon = 0;
            char tail = '\0';
            if (std::sscanf(word, "%f,%f%c", &lat, &lon, &tail) != 2)
                continue;
            EarthPoint e(lat, lon);
            Point p;
            domain.tran(e, p);
            if (Vyk::isDebug(4)) {
                Vyk::outDebug(4, "DATA %s\n", word);
                p.print();
            }
            list.add(p);
        }
    }
    flush(true);
    return 1;
}

// Metafile coordinates have their origin at the top left with y growing downward, over a
// drawing area of SZ width by height. They are turned y-up into the same normalized device
// area the recording had (its longer side 1), and every clip record becomes window and
// viewport of transformation 0, so each panel replays in its own place and proportions.
int MetaPlot::readMetafile(Plot& plot, File& f) {
    Graph& graph = plot.getGraph();
    SavedTran saved(graph);
    float width = 1, height = 1;
    bool sized = false;
    auto setArea = [&](Rect r) {
        if (!sized) {
            graph.setWindow(0, r);
            graph.activateTran(0);
            return;
        }
        float longer = std::max(width, height);
        if (!(longer > 0))
            return;
        Rect win(r.x1, height - r.y2, r.x2, height - r.y1);
        Rect vp(win.x1 / longer, win.y1 / longer, win.x2 / longer, win.y2 / longer);
        graph.setWindow(0, win);
        graph.setViewport(0, vp);
        graph.activateTran(0);
    };
    char word[WORD_SIZE];
    Points list;
    long junk = 0;
    int run = 0;
    while (readWord(f, word)) {
        bool record = true;
        if (passedRecord(word)) {
            f.skipLine();
        } else if (std::strcmp(word, "I") == 0) {
            // An image: its rows up to the word that closes it.
            while (readWord(f, word) && std::strcmp(word, "grestore") != 0)
                ;
        } else if (std::strcmp(word, "SZ") == 0) {
            float w = 0, h = 0;
            if (readFloat(f, w) && readFloat(f, h) && w > 0 && h > 0) {
                width = w;
                height = h;
                sized = true;
                setArea(Rect(0, 0, width, height));
            }
        } else if (std::strcmp(word, "WS_WIN") == 0) {
            for (int i = 0; i < 5 && readWord(f, word); ++i)
                ;
        } else if (std::strcmp(word, "VP") == 0 || std::strcmp(word, "WIN") == 0) {
            bool vp = word[0] == 'V';
            long n = 0;
            Rect r;
            if (readInt(f, n) && readRect(f, r)) {
                int k = n >= 0 && n < 1000 ? static_cast<int>(n) : -1;
                if (vp)
                    graph.setViewport(k, r);
                else
                    graph.setWindow(k, r);
            }
        } else if (std::strcmp(word, "CL") == 0) {
            Rect r;
            if (readRect(f, r))
                setArea(r);
        } else if (std::strcmp(word, "TR") == 0) {
            long n = 0;
            if (readInt(f, n) && n >= 0 && n < 1000)
                graph.activateTran(static_cast<int>(n));
        } else if (std::strcmp(word, "PL") == 0 || std::strcmp(word, "L") == 0) {
            long count = 0;
            if (!readInt(f, count) || count < 0)
                continue;
            list.init();
            // The count comes from the file: points are read only while words are there.
            for (long i = 0; i < count && readWord(f, word); ++i) {
                float x = 0, y = 0;
                if (std::sscanf(word, "%f,%f", &x, &y) == 2)
                    list.add(x, sized ? height - y : y);
            }
            if (list.num > 1)
                plot.drawLine(list);
        } else {
            record = false;
            ++junk;
            if (++run > MAX_JUNK_RUN) {
                Vyk::outWarning("MetaPlot: %s holds no metafile records here, replay stopped\n",
                                files_.file().getName());
                break;
            }
        }
        if (record)
            run = 0;
    }
    if (junk > 0)
        Vyk::outWarning("MetaPlot: %ld words that are not metafile records passed over in %s\n", junk,
                        files_.file().getName());
    return 1;
}

} // namespace VYK
