/*
 * Supplies what file-writing devices have in common: stored page and attribute state, option
 * parsing, fixed replies for window operations and the hexadecimal image writer. Setters just
 * record values in the fields, so a drawing method has to read them when it writes. Construction
 * runs initFile() and then initAttributes(), and initPage() repeats both with the page defaults.
 * Page parameters are applied after such a reset, since it puts back the output name, the size and
 * the scales. setPageParam() passes each field through the virtual applyOption(), which lets a
 * device add its own words.
 */
#include "graphics/FileDevice.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"

#include <cstdio>
#include <string>

namespace VYK {

FileDevice::FileDevice(const char* defaultName) : out(defaultName) {
    initFile(1, 1);
    initAttributes(0);
}

// Resetting the output name here means that a name chosen earlier is lost, so setPageParam() or
// setFileName() has to come after this call.
int FileDevice::initFile(float w, float h) {
    width = w;
    height = h;
    offsetX = 0;
    offsetY = 0;
    title[0] = 0;
    out.init();
    return 1;
}

int FileDevice::initAttributes(int colour) {
    opened = false;
    inverse = false;
    scale = 1;
    widthFactor = 1;
    clip.init();
    lineColor = textColor = fillColor = markColor = colour;
    lineStyle = 1;
    lineWidth = 1;
    textWidth = 1;
    fillStyle = 0;
    markWidth = 1;
    return 1;
}

int FileDevice::setInverse(bool on) {
    inverse = on;
    return 1;
}

bool FileDevice::getInverse() { return inverse; }

// Hundredths of an inch become points at 72 to the inch, hence 0.72: a size of 1050 x 800 is
// stored as 756 x 576.
int FileDevice::setSize(float w, float h) {
    width = 0.72f * w;
    height = 0.72f * h;
    return 1;
}

int FileDevice::setOffset(float x, float y) {
    offsetX = 0.72f * x;
    offsetY = 0.72f * y;
    return 1;
}

int FileDevice::setColor(int what, int value) {
    // The selector indexes this table directly: 1 line, 2 mark, 3 fill, 4 text. Slot 0 is a
    // placeholder, and a selector outside 1-4 changes nothing yet still returns 1.
    int* slots[] = {nullptr, &lineColor, &markColor, &fillColor, &textColor};
    if (what >= 1 && what <= 4)
        *slots[what] = value;
    return 1;
}

// Selectors are those of setColor(); a fill (3) has no width, so it is ignored like an unknown
// selector.
int FileDevice::setLineWidth(int what, float w) {
    if (what == 1)
        lineWidth = w;
    else if (what == 2)
        markWidth = w;
    else if (what == 4)
        textWidth = w;
    return 1;
}

int FileDevice::setLineStyle(int what, int style) {
    if (what == 1)
        lineStyle = style;
    return 1;
}

int FileDevice::setFillStyle(int what, int style) {
    if (what == 3)
        fillStyle = style;
    return 1;
}

int FileDevice::applyOption(const char*, float[2]) { return 0; }

int FileDevice::setPageParam(const char* param, float unitsPerInch) {
    Strings fields;
    fields.set(param, ',');
    float inches[2] = {0, 0};
    for (int i = 0; i < fields.getNum(); i++) {
        const char* field = fields.getString(i);
        // applyOption() stands first in the condition so that it runs for every field, not just
        // the first. With "a.ps,scale=2" field 0 is no option and becomes the name, then field 1
        // sets the scale. An unknown later field is dropped, and an empty first field keeps the
        // current name.
        if (!applyOption(field, inches) && i == 0 && *field)
            out.setName(field, true);
    }
    // Testing the width is enough for the options parsed here, because applyScaleOption() stores
    // both numbers or neither. "sz=10:8" at 72 units per inch gives 720 x 576.
    if (inches[0] > 0) {
        width = unitsPerInch * inches[0];
        height = unitsPerInch * inches[1];
    }
    return 1;
}

int FileDevice::initPage() {
    // initFile() empties the title, so the default title must be copied after it.
    initFile(756, 576);
    StrLib::copy(title, sizeof title, "VYK Plot");
    return initAttributes(0);
}

int FileDevice::applyScaleOption(const char* field, float inches[2]) {
    const char* value = nullptr;
    if ((value = DeviceFile::option(field, "scale"))) {
        // A value that is not positive leaves the scale alone, but the field still counts as
        // recognised; returning 0 would let setPageParam() take it for a file name.
        DeviceFile::positive(value, scale);
        return 1;
    }
    if ((value = DeviceFile::option(field, "lwidth"))) {
        DeviceFile::positive(value, widthFactor);
        return 1;
    }
    if ((value = DeviceFile::option(field, "sz"))) {
        float w = 0, h = 0;
        // Both numbers must parse and be positive before either is stored, so "sz=10" or "sz=10:0"
        // leaves the page size unchanged.
        if (std::sscanf(value, "%f:%f", &w, &h) == 2 && w > 0 && h > 0) {
            inches[0] = w;
            inches[1] = h;
        }
        return 1;
    }
    return 0;
}

// The weights 0.9, 1 and 0.8 add up to the divisor 2.7, which keeps components of 0-1 within
// 0-255. Pure green gives 255 / 2.7, truncated to 94.
int FileDevice::greyLevel(float r, float g, float b) {
    return static_cast<int>(255 * (0.9f * r + g + 0.8f * b) / 2.7f);
}

int FileDevice::writeImageRows(Image& img, float x, float y, int cols, int rows, bool grey) {
    if (cols < 1 || rows < 1)
        return 1;
    const char* white = grey ? "FF" : "FFFFFF";
    std::string line;
    line.reserve(static_cast<size_t>(cols) * 7 + cols / 80 + 2);
    int count = 0; // pixels in the row so far
    // Breaks the line after each 80th pixel of the row; count restarts per row, so breaks fall at
    // the same columns in every row.
    auto add = [&](const char* hex) {
        line += hex;
        if (++count % 80 == 0)
            line += '\n';
    };
    // Pads a short row with white up to cols, then writes it. The final line break is added only
    // when add() has not just made one, so a row of 160 pixels ends without a blank line.
    auto endRow = [&]() {
        while (count < cols)
            add(white);
        if (count % 80 != 0)
            line += '\n';
        out.write(line.data(), static_cast<int>(line.size()));
        line.clear();
        count = 0;
    };
    int x0 = static_cast<int>(x);
    int y0 = static_cast<int>(y);
    int done = 0;
    // A negative y puts the image's top below the box's top: with y = -3 and 10 rows, three white
    // rows come first and image rows 0-6 follow.
    for (; done < rows && done < -y0; done++)
        endRow();
    char hex[8];
    RGB c;
    for (int r = y0 > 0 ? y0 : 0; r < img.height && done < rows; r++, done++) {
        // A negative x works the same way across: x = -2 gives two white pixels before image
        // column 0. The test on count stops a box narrower than the gap from overflowing its row.
        for (int k = x0; k < 0 && count < cols; k++)
            add(white);
        for (int col = x0 > 0 ? x0 : 0; col < img.width && count < cols; col++) {
            img.getRGB(col, r, c);
            // The mask holds every component to two digits. A wider number would shift all pixels
            // after it, since the record has no separators between them.
            if (grey)
                std::snprintf(hex, sizeof hex, "%02X", greyLevel(c.r, c.g, c.b) & 255);
            else
                std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<int>(255 * c.r) & 255,
                              static_cast<int>(255 * c.g) & 255, static_cast<int>(255 * c.b) & 255);
            add(hex);
        }
        endRow();
    }
    // Rows below the image's last one are white, which brings the total to exactly the promised
    // number of rows.
    for (; done < rows; done++)
        endRow();
    return 1;
}

int FileDevice::getDevice(String& s) { return s.clear(), 1; }
int FileDevice::resize(float, float) { return 1; }
int FileDevice::manage() { return 1; }

int FileDevice::discard() {
    // Both facts are taken before close(), because isCreated() answers false once the file is no
    // longer open.
    bool created = out.isCreated();
    std::string name = out.getName();
    close();
    if (created)
        std::remove(name.c_str());
    return 1;
}
int FileDevice::unmanage() { return 1; }
int FileDevice::addCallback(const char*, Listener*, const void*) { return 1; }
int FileDevice::doCallback(const char*, const char*) { return 1; }
void FileDevice::callback(const char*, const char*, const void*) {}
int FileDevice::update() { return 1; }
int FileDevice::clear() { return 1; }
int FileDevice::clearRect(Rect&) { return 1; }

int FileDevice::setTitle(const char* t) {
    StrLib::copy(title, sizeof title, t ? t : "");
    return 1;
}

int FileDevice::setIcon(bool) { return 1; }
int FileDevice::setFixed(bool) { return 1; }
int FileDevice::setBackground(const char*) { return 1; }

int FileDevice::getSize(float& w, float& h) {
    w = width;
    h = height;
    return 1;
}

float FileDevice::getWidth() { return width; }
float FileDevice::getHeight() { return height; }

int FileDevice::getOffset(float& x, float& y) {
    x = offsetX;
    y = offsetY;
    return 1;
}

int FileDevice::getCoords(Rect& r) {
    r = getCoords();
    return 1;
}

Rect FileDevice::getCoords() {
    Rect r;
    r.setu(0, height, width, 0);
    return r;
}

Rect FileDevice::getClip() {
    Rect r;
    r.setu(clip.x, clip.y, clip.x + clip.width, clip.y + clip.height);
    return r;
}

// Components are expected in 0-1, as nothing is clamped: (1, 0.5, 0) packs to 255 * 65536 + 127 *
// 256 = 16744192, while a component above 1 would carry into its neighbour.
int FileDevice::allocColor(float r, float g, float b) {
    return static_cast<int>(255 * r) * 65536 + static_cast<int>(255 * g) * 256 + static_cast<int>(255 * b);
}

int FileDevice::setImageAlign(int, int) { return 1; }
int FileDevice::getImage(Image& img) { return img.init(), 1; }
int FileDevice::setFont(const char*) { return 1; }
int FileDevice::setTextAlign(int, int) { return 1; }
int FileDevice::drawText(Point&, const char*) { return 1; }
int FileDevice::setClip(Rect r) { return setClip(r.x1, r.y1, r.x2, r.y2); }
int FileDevice::setCursor(int) { return 1; }
int FileDevice::copyFrame(int, int) { return 1; }
int FileDevice::displayFrame(int) { return 1; }
int FileDevice::clearFrame(int) { return 1; }
int FileDevice::newFrame(int) { return 1; }
int FileDevice::newFrame() { return 1; }
bool FileDevice::isLooping() { return false; }
int FileDevice::getFrame() { return 0; }
int FileDevice::setFrame(int) { return 1; }
int FileDevice::incFrame(int) { return 1; }
int FileDevice::deleteFrame(int) { return 1; }
int FileDevice::getNumFrames() { return 0; }
int FileDevice::message(const char*) { return 1; }
int FileDevice::bell(int) { return 1; }

} // namespace VYK
