/*
 * Turns drawing calls into HP-GL/2 text for the output file. The options set the PCL mode and the
 * rotation, which open reads when it writes the prolog, so they have to be set before it; close
 * ends the page. In between, the line calls write their pen attributes ahead of their coordinates
 * every time, so no call depends on the pen state left by the one before.
 */
#include "graphics/Hpgl.h"

#include "core/StrLib.h"
#include "geo/Points.h"
#include "graphics/Image.h"

#include <cstdio>

namespace VYK {

namespace {

const FileDevice::PageSize PAGE_SIZES[] = {
    {"letter", 10.5f, 8}, {"legal", 13.5f, 8},  {"11x17", 16.5f, 10.5f},
    {"a4", 11.2f, 7.8f},  {"a3", 15.4f, 11.2f}, {"ansid", 30, 21.5f},
};

constexpr float UNITS_PER_INCH = 1015;
constexpr float ROLL_LENGTH = 23; // inches of roll paper per page

// The line type of each line style; the styles not listed write none and keep the last one.
const char* const LINE_TYPES[] = {nullptr, "LT;", "LT2,5,1;", "LT5,8,1;", "LT6,10,1;", "LT2,1,1;"};

// ESC E resets the printer, ESC %1B enters HP-GL/2 with the current pen position, ESC &l1O
// turns the page to landscape; ESC %0A goes back to PCL.
const char PCL_PREAMBLE[] = "\033E\033%1B\033&l1O\n";
const char PCL_POSTAMBLE[] = "\033%0A\033E";

} // namespace

Hpgl::Hpgl() : FileDevice("vyk.hpgl") { init(); }

Hpgl::~Hpgl() { close(); }

int Hpgl::init() {
    initPage();
    pclMode = PLAIN;
    color = false;
    rotation = 0;
    return 1;
}

// 1 when the field is one of the options (applied), 0 otherwise. A page size goes to `inches`.
int Hpgl::applyOption(const char* field, float inches[2]) {
    struct Word {
        const char* word;
        int Hpgl::*field;
        int value;
    };
    // "port", "land" and "rot=N" share the rotation field, so the last one applied wins.
    static const Word words[] = {
        {"port", &Hpgl::rotation, 0},     {"land", &Hpgl::rotation, 90},    {"pcl", &Hpgl::pclMode, PCL},
        {"nopcl", &Hpgl::pclMode, PLAIN}, {"lj", &Hpgl::pclMode, LASERJET},
    };
    for (const Word& w : words)
        if (StrLib::iequal(field, w.word)) {
            this->*w.field = w.value;
            return 1;
        }
    if (StrLib::iequal(field, "color")) {
        color = true;
        inverse = true;
        return 1;
    }
    if (StrLib::iequal(field, "gray")) {
        color = false;
        return 1;
    }
    if (applyPageSize(field, PAGE_SIZES, inches))
        return 1;
    if (applyScaleOption(field, inches))
        return 1;
    const char* value = nullptr;
    if ((value = DeviceFile::option(field, "rot"))) {
        // An angle that is no quarter turn still counts as a recognised option: "rot=45" returns 1
        // and leaves the rotation as it was.
        int r = StrLib::getInt(value);
        // The plotter turns only by quarters.
        if (r == 0 || r == 90 || r == 180 || r == 270)
            rotation = r;
        return 1;
    }
    if ((value = DeviceFile::option(field, "roll"))) {
        // "roll=36" gives a page of 36 by 23 inches; a width that is not accepted leaves the page
        // size alone.
        float w = 0;
        if (DeviceFile::positive(value, w)) {
            inches[0] = w;
            inches[1] = ROLL_LENGTH;
        }
        return 1;
    }
    return 0;
}

int Hpgl::setParam(const char* param) { return setPageParam(param, UNITS_PER_INCH); }

int Hpgl::open() {
    // Opening again first ends the page and closes the output of the earlier drawing.
    if (opened)
        close();
    if (!out.open("Hpgl", true))
        return 0;
    // When appending, the prolog is left out: IN would reset the plotter to its defaults in the
    // middle of the existing program.
    if (!out.isAppend()) {
        // The PCL strings go through write because printf would take their percent signs for
        // formats; the size less one drops the closing NUL.
        if (pclMode != PLAIN)
            out.write(PCL_PREAMBLE, sizeof PCL_PREAMBLE - 1);
        out.printf("IN;SP1;PA;\n");
        if (pclMode == LASERJET)
            out.printf("RO90;\n");
        if (rotation != 0)
            out.printf("RO%d;\n", rotation);
    }
    out.printf("PW%.1f;SV;LT;\n", widthFactor);
    opened = true;
    return 1;
}

int Hpgl::close() {
    // Makes a second call harmless, so the destructor writes nothing after an explicit close.
    if (!opened)
        return 0;
    if (!out.isAppend()) {
        out.printf("SP;PG;\n");
        if (pclMode != PLAIN)
            out.write(PCL_POSTAMBLE, sizeof PCL_POSTAMBLE - 1);
    }
    opened = false;
    return out.close();
}

int Hpgl::getImage(Image&) { return 1; }

int Hpgl::outputAttributes(int what) {
    // 1 selects the line attributes, 2 the mark width and 4 the text width; other values write
    // nothing. Marks and text also reset the line type with a bare LT, so a dashed line before
    // them does not carry over.
    if (what == 1) {
        out.printf("SV;\nPW%.1f;\n", lineWidth * widthFactor);
        if (lineStyle >= 1 && lineStyle <= 5)
            out.printf("%s\n", LINE_TYPES[lineStyle]);
    } else if (what == 2 || what == 4) {
        out.printf("SV;\nLT;\nPW%.1f;\n", (what == 2 ? markWidth : textWidth) * widthFactor);
    }
    return 1;
}

int Hpgl::drawLine(int what, float x1, float y1, float x2, float y2) {
    outputAttributes(what);
    out.printf("PU%.0f,%.0f;PD%.0f,%.0f;", x1, y1, x2, y2);
    return 1;
}

int Hpgl::drawLine(int what, Points& p) {
    outputAttributes(what);
    // An empty list only moves the raised pen to -9999,-9999, and a single point moves it without
    // drawing.
    if (p.num < 1)
        out.printf("PU%.0f,%.0f;", -9999.0, -9999.0);
    else
        out.printf("PU%.0f,%.0f;", p.x[0], p.y[0]);
    for (int i = 1; i < p.num; i++)
        out.printf("PD%.0f,%.0f;", p.x[i], p.y[i]);
    return 1;
}

int Hpgl::drawFill(int what, Points& p) {
    if (what == 3)
        out.printf("SV;\n");
    if (p.num < 1)
        out.printf("PU%.0f,%.0f;", -9999.0, -9999.0);
    else
        out.printf("PU%.0f,%.0f;", p.x[0], p.y[0]);
    // PM0 starts the polygon at the current pen position, so the PU to the first point has to come
    // before it. PM1 closes the outline, PM2 leaves polygon mode and FP fills the result.
    out.printf("PM0;");
    for (int i = 1; i < p.num; i++)
        out.printf("PD%.0f,%.0f;", p.x[i], p.y[i]);
    out.printf("PM1;PM2;FP;\n");
    return 1;
}

int Hpgl::drawImage(Image& img, float, float) {
    if (img.width < 1 || img.height < 1 || !img.validData())
        return 0;
    if (img.colorType == 1 && img.colors)
        for (int i = 0; i < img.numColors; i++)
            img.setColorVal(i, allocColor(img.getRed(i), img.getGrn(i), img.getBlu(i)));
    return 1;
}

int Hpgl::drawImage(Image& img, int, float x, float y) { return drawImage(img, x, y); }

int Hpgl::setClip(float x1, float y1, float x2, float y2) {
    // The stored clip is an origin with a size, while IW takes two opposite corners, hence the
    // different arithmetic for the same margin.
    clip.set(x1 - 0.1f, y1 - 0.1f, (x2 - x1) + 0.2f, (y2 - y1) + 0.2f);
    out.printf("IW %.0f,%.0f,%.0f,%.0f;\n", x1 - 0.1, y1 - 0.1, x2 + 0.1, y2 + 0.1);
    return 1;
}

} // namespace VYK
