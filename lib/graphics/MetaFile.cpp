/*
 * Turns drawing calls into lines of text sent to `out`, between the header written by open() and
 * the trailer written by close(). Colours, widths and styles pass through changed(), which
 * compares them with the attribute fields and writes a record only on a difference, while shapes,
 * text, fonts and alignments are written on each call. setClip() also keeps its box in `clip`,
 * which drawImage() later uses for the image's position and size, so the clip has to be set before
 * an image is drawn.
 */
#include "graphics/MetaFile.h"

#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "geo/Points.h"
#include "graphics/Image.h"

#include <cmath>
#include <cstdio>

namespace VYK {

MetaFile::MetaFile() : FileDevice("meta.out") { init(); }

MetaFile::~MetaFile() { close(); }

int MetaFile::init() {
    initFile(1, 1);
    initAttributes(WHITE);
    return 1;
}

int MetaFile::setParam(const char* param) {
    Strings fields;
    fields.set(param, ',');
    // With "meta,plot.out,sz=800x600", field 0 matches no option and is skipped, field 1 becomes
    // the file name and field 2 sets the size. A size such as "sz=800" or "sz=0x600" fails the
    // test and leaves the old one.
    for (int i = 0; i < fields.getNum(); i++) {
        const char* field = fields.getString(i);
        const char* value = nullptr;
        if ((value = DeviceFile::option(field, "sz"))) {
            float w = 0, h = 0;
            if (std::sscanf(value, "%fx%f", &w, &h) == 2 && w > 0 && h > 0)
                setSize(w, h);
        } else if ((value = DeviceFile::option(field, "file"))) {
            out.setName(value, true); // an empty value keeps the name
        } else if (i == 1) {
            out.setName(field, true);
        }
    }
    return 1;
}

// An open recording is closed first, so it gets its trailer before a new header is written. The
// size goes out here only: a later setSize() changes getCoords() but not the SZ record.
int MetaFile::open() {
    if (opened)
        close();
    if (!out.open("MetaFile", false))
        return 0;
    String date;
    DateTool::getCurrent(date);
    out.printf("VYKMETA2\n#Title: VYK Graphics Display\n#Creator: VYK MetaFile 2.0\n");
    out.printf("#CreationDate: %s\n#Begin plot\nSZ %f %f\n#VYK Plot: ", date.get(), width, height);
    out.writeLine(title);
    opened = true;
    return 1;
}

int MetaFile::close() {
    if (!opened)
        return 0;
    out.printf("#End of plot\n");
    // Cleared so that a second call, such as the destructor's after an explicit close, returns 0
    // and writes no second trailer.
    opened = false;
    return out.close();
}

int MetaFile::setInverse(bool) { return 1; }
bool MetaFile::getInverse() { return false; }

int MetaFile::setSize(float w, float h) {
    width = w;
    height = h;
    return 1;
}

int MetaFile::setOffset(float x, float y) {
    offsetX = x;
    offsetY = y;
    return 1;
}

int MetaFile::getCoords(Rect& r) {
    r = getCoords();
    return 1;
}

Rect MetaFile::getCoords() {
    Rect r;
    r.setu(0, 0, width, height);
    return r;
}

namespace {

// One attribute record, written only when the value differs from the one last recorded.
template <typename T> void changed(DeviceFile& out, T& last, T value, const char* format) {
    if (value == last)
        return;
    last = value;
    out.printf(format, value);
}

} // namespace

int MetaFile::setColor(int what, int value) {
    switch (what) {
    case 1:
        changed(out, lineColor, value, "LCLR %d\n");
        break;
    case 2:
        changed(out, markColor, value, "MCLR %d\n");
        break;
    case 3:
        changed(out, fillColor, value, "FCLR %d\n");
        break;
    case 4:
        changed(out, textColor, value, "TCLR %d\n");
        break;
    default:
        break;
    }
    return 1;
}

int MetaFile::setLineWidth(int what, float w) {
    // Written as a negated test so that NaN, like zero and negative widths, becomes 1.
    if (!(w > 0))
        w = 1;
    switch (what) {
    case 1:
        changed(out, lineWidth, w, "LWID %.2f\n");
        break;
    case 2:
        changed(out, markWidth, w, "MWID %.2f\n");
        break;
    case 4:
        changed(out, textWidth, w, "TWID %.2f\n");
        break;
    default:
        break;
    }
    return 1;
}

int MetaFile::setLineStyle(int what, int style) {
    if (what == 1)
        changed(out, lineStyle, style, "LSTY %d\n");
    return 1;
}

int MetaFile::setFillStyle(int what, int style) {
    if (what == 3)
        changed(out, fillStyle, style, "FSTY %d\n");
    return 1;
}

int MetaFile::drawLine(int, float x1, float y1, float x2, float y2) {
    out.printf("L 2 %f,%f %f,%f\n", x1, y1, x2, y2);
    return 1;
}

int MetaFile::writePoints(const char* keyword, Points& p) {
    // A negative count is written as 0, which gives a record without coordinates.
    int n = p.num > 0 ? p.num : 0;
    out.printf("%s %d ", keyword, n);
    for (int i = 0; i < n; i++)
        out.printf("%f,%f ", p.x[i], p.y[i]);
    out.printf("\n");
    return 1;
}

int MetaFile::drawLine(int, Points& p) { return writePoints("L", p); }
int MetaFile::drawFill(int, Points& p) { return writePoints("F", p); }

int MetaFile::setImageAlign(int h, int v) {
    out.printf("IALIGN %d %d\n", h, v);
    return 1;
}

int MetaFile::drawImage(Image& img, float x, float y) {
    if (img.width < 1 || img.height < 1 || !img.validData())
        return 0;
    // Both counts round a fractional box up, as the rows are written, so the header and the
    // pixels always agree.
    int cols = static_cast<int>(std::ceil(clip.width));
    // A clip 99.2 high gives 100 rows. The header shows a negative size, from reversed clip
    // corners, as 0.
    int rows = static_cast<int>(std::ceil(clip.height));
    out.printf("I\n%d %d translate\n%d %d scale\n", static_cast<int>(clip.x), static_cast<int>(clip.y),
               cols > 0 ? cols : 0, rows > 0 ? rows : 0);
    writeImageRows(img, x, y, cols, rows, false);
    out.printf("grestore\n");
    return 1;
}

int MetaFile::drawImage(Image& img, int, float x, float y) { return drawImage(img, x, y); }

int MetaFile::setFont(const char* spec) {
    out.printf("FONT ");
    out.writeLine(spec);
    return 1;
}

int MetaFile::setTextAlign(int h, int v) {
    out.printf("TALIGN %d %d\n", h, v);
    return 1;
}

int MetaFile::drawText(Point& p, const char* text) {
    out.printf("T %f,%f ", p.x, p.y);
    out.writeLine(text);
    return 1;
}

int MetaFile::setClip(float x1, float y1, float x2, float y2) {
    // Corners become origin and size: (10, 20, 110, 70) is kept as 10, 20, 100, 50, while the
    // record holds the corners.
    clip.set(x1, y1, x2 - x1, y2 - y1);
    out.printf("CL %f %f %f %f\n", x1, y1, x2, y2);
    return 1;
}

int MetaFile::message(const char* text) {
    out.printf("#");
    out.writeLine(text);
    return 1;
}

} // namespace VYK
