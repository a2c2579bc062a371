#include "graphics/Postscript.h"

#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "geo/Points.h"
#include "graphics/Image.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

const FileDevice::PageSize PAGE_SIZES[] = {
    {"letter", 10.5f, 8}, {"legal", 13.5f, 8},  {"11x17", 16.5f, 10.5f},
    {"a4", 11.2f, 7.8f},  {"a3", 15.4f, 11.2f}, {"ansid", 33.5f, 21.5f},
};

// The dash of each line style; the styles not listed write none and keep the last one.
const char* const DASHES[] = {nullptr, "[]", "[6]", "[3 6]", "[6 6 3 6]", "[2]"};

constexpr float POINTS_PER_INCH = 72;
constexpr float PAGE_WIDTH = 612; // the width of the letter page the landscape drawing is turned onto

} // namespace

Postscript::Postscript() : FileDevice("vyk.ps") { init(); }

Postscript::~Postscript() { close(); }

int Postscript::init() {
    initPage();
    eps = false;
    color = false;
    portrait = false;
    return 1;
}

// 1 when the field is one of the options (applied), 0 otherwise. A page size goes to `inches`.
int Postscript::applyOption(const char* field, float inches[2]) {
    struct Flag {
        const char* word;
        bool Postscript::*flag;
        bool value;
    };
    static const Flag flags[] = {
        {"port", &Postscript::portrait, true}, {"land", &Postscript::portrait, false},
        {"eps", &Postscript::eps, true},       {"noeps", &Postscript::eps, false},
        {"color", &Postscript::color, true},   {"gray", &Postscript::color, false},
    };
    for (const Flag& f : flags)
        if (StrLib::iequal(field, f.word)) {
            this->*f.flag = f.value;
            if (f.flag == &Postscript::color && f.value)
                inverse = true;
            return 1;
        }
    if (applyPageSize(field, PAGE_SIZES, inches))
        return 1;
    return applyScaleOption(field, inches);
}

int Postscript::setParam(const char* param) { return setPageParam(param, POINTS_PER_INCH); }

int Postscript::getBoundingBox(int box[4]) const {
    float w = scale * width;
    float h = scale * height;
    // Landscape turns the drawing a quarter to the left and moves it back onto the page: a
    // drawing point (x, y) lands at (right - y, bottom + x).
    float llx = 0, lly = 0, urx = w, ury = h;
    if (!portrait) {
        llx = PAGE_WIDTH - h;
        urx = PAGE_WIDTH;
        lly = 0;
        ury = w;
    }
    box[0] = static_cast<int>(std::floor(llx));
    box[1] = static_cast<int>(std::floor(lly));
    box[2] = static_cast<int>(std::ceil(urx));
    box[3] = static_cast<int>(std::ceil(ury));
    return 1;
}

int Postscript::open() {
    if (opened)
        close();
    if (!out.open("Postscript", true))
        return 0;
    if (eps) {
        int box[4];
        getBoundingBox(box);
        out.printf("%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: %d %d %d %d\n", box[0], box[1], box[2],
                   box[3]);
    } else {
        out.printf("%%!PS-Adobe-1.0\n");
    }
    String date;
    DateTool::getCurrent(date);
    out.printf("%%%%Title: VYK Graphics Display: ");
    out.writeLine(title);
    out.printf("%%%%Creator: VYK Postscript 5.5\n%%%%CreationDate: %s\n", date.get());
    out.printf("%%%%EndComments\n%%%%Postscript initialization\n");
    if (!eps)
        out.printf("30 dict begin\n/saveobj save def\n");
    out.printf("/inch {72 mul} def\n/dot {.33 mul} def\n/mv {moveto} def\n/ln {lineto} def\n"
               "/lw {setlinewidth} def\n/np {newpath} def\n/cp {closepath} def\n");
    if (!portrait)
        out.printf("90 rotate\n%s",
                   eps ? "0. inch -8.5 inch translate\n" : ".25 inch -8.25 inch translate\n");
    else if (!eps)
        out.printf(".25 inch .25 inch translate\n");
    out.printf("%s2 setlinejoin\n1 dot lw\n[] 0 setdash\n", color ? "0 0 0 setrgbcolor\n" : "0 setgray\n");
    if (scale != 1)
        out.printf("%.2f %.2f scale\n", scale, scale);
    out.printf("%%%%Begin plot\n%%%%VYK Plot: ");
    out.writeLine(title);
    opened = true;
    return 1;
}

int Postscript::close() {
    if (!opened)
        return 0;
    out.printf("%%%%End of plot\n");
    if (!out.isAppend())
        out.printf("%sshowpage\n%s%%%%EOF\n", eps ? "" : "saveobj restore\n", eps ? "" : "end\n");
    opened = false;
    return out.close();
}

int Postscript::setLineWidth(int what, float w) {
    // A width of 0 would be PostScript's thinnest line the device can show.
    return FileDevice::setLineWidth(what, w == 0 ? 1 : w);
}

int Postscript::outputColor(int value, bool area) {
    float r = ((value >> 16) & 255) / 255.0f;
    float g = ((value >> 8) & 255) / 255.0f;
    float b = (value & 255) / 255.0f;
    // The page is white: lines, marks and text that a window draws in white on its dark
    // background (station circles, barbs, labels) would vanish on paper, so they are drawn
    // black. A white area stays white: it is a background or a blank behind something.
    if (!area && value >= 0 && (value & 0xFFFFFF) == 0xFFFFFF)
        r = g = b = 0;
    if (color)
        return out.printf("%4.2f %4.2f %4.2f setrgbcolor\n", r, g, b);
    return out.printf("%4.2f setgray\n", (0.9f * r + g + 0.8f * b) / 2.7f);
}

int Postscript::outputAttributes(int what) {
    if (what == 1) {
        outputColor(lineColor);
        out.printf("%2.1f dot lw\n", lineWidth * widthFactor);
        if (lineStyle >= 1 && lineStyle <= 5)
            out.printf("%s 0 setdash\n", DASHES[lineStyle]);
    } else if (what == 2 || what == 4) {
        outputColor(what == 2 ? markColor : textColor);
        out.printf("[] 0 setdash\n%2.1f dot lw\n", (what == 2 ? markWidth : textWidth) * widthFactor);
    }
    return 1;
}

int Postscript::writePath(Points& p) {
    out.printf("np\n");
    if (p.num < 1)
        return out.printf("%3.2f %3.2f mv\n", -9999.0, -9999.0);
    out.printf("%3.2f %3.2f mv\n", p.x[0], p.y[0]);
    for (int i = 1; i < p.num; i++)
        out.printf("%3.2f %3.2f ln\n", p.x[i], p.y[i]);
    return 1;
}

int Postscript::drawLine(int what, float x1, float y1, float x2, float y2) {
    out.printf("%%%%PL:2\n");
    outputAttributes(what);
    out.printf("np\n%3.2f %3.2f mv\n%3.2f %3.2f ln\nstroke\n", x1, y1, x2, y2);
    return 1;
}

int Postscript::drawLine(int what, Points& p) {
    out.printf("%%%%PL:%d\n", p.num);
    outputAttributes(what);
    writePath(p);
    out.printf("stroke\n");
    return 1;
}

int Postscript::drawFill(int what, Points& p) {
    out.printf("%%%%FA:%d\n", p.num);
    if (what == 3)
        outputColor(fillColor, true);
    writePath(p);
    out.printf("cp\nfill\n");
    return 1;
}

int Postscript::drawImage(Image& img, float x, float y) {
    if (img.width < 1 || img.height < 1 || !img.validData())
        return 0;
    // The box may come with either corner first; the image's top row goes to the top of it.
    // Header and rows use the same whole counts (a fractional box rounds up), so the
    // interpreter reads exactly the pixels written.
    float left = clip.width < 0 ? clip.x + clip.width : clip.x;
    float bottom = clip.height < 0 ? clip.y + clip.height : clip.y;
    int cols = static_cast<int>(std::ceil(std::fabs(clip.width)));
    int rows = static_cast<int>(std::ceil(std::fabs(clip.height)));
    if (cols < 1 || rows < 1)
        return 0;
    out.printf("gsave\n%d %d translate\n%d %d scale\n/picstr %d string def\n", static_cast<int>(left),
               static_cast<int>(bottom), cols, rows, cols);
    out.printf("%d %d 8 [ %d 0 0 %d 0 %d ]\n{ currentfile picstr readhexstring pop }\n%s", cols, rows, cols,
               -rows, rows, color ? "false 3 colorimage\n" : "image\n");
    writeImageRows(img, x, y, cols, rows, !color);
    out.printf("grestore\n");
    return 1;
}

int Postscript::drawImage(Image& img, int, float x, float y) { return drawImage(img, x, y); }

int Postscript::setClip(float x1, float y1, float x2, float y2) {
    clip.set(x1 - 0.1f, y1 - 0.1f, (x2 - x1) + 0.2f, (y2 - y1) + 0.2f);
    out.printf("initclip\nnp\n%3.2f %3.2f mv\n%3.2f %3.2f ln\n%3.2f %3.2f ln\n%3.2f %3.2f ln\ncp\nclip\n",
               x1 - 0.1, y1 - 0.1, x1 - 0.1, y2 + 0.1, x2 + 0.1, y2 + 0.1, x2 + 0.1, y1 - 0.1);
    return 1;
}

int Postscript::message(const char* text) {
    out.printf("%%%% ");
    out.writeLine(text);
    return 1;
}

} // namespace VYK
