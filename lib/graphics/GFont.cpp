/*
 * Loads a stroke font into flat point tables and plays a glyph back one point at a time. read()
 * fills x and y, with start giving each character's first index and END_GLYPH closing each glyph.
 * A caller selects a character with setChar() and then calls get() until it returns 0. The cursor
 * lives in the font itself, so two characters cannot be played back at once from one object.
 */
#include "graphics/GFont.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Point.h"
#include "graphics/TokenReader.h"

#include <algorithm>
#include <cstdlib>

namespace VYK {

namespace {

constexpr int END_FILE = 254;
constexpr int MOVE = 128;
constexpr int SPACE_WIDTH = 40;

// Plain char may be signed; without the cast a character above 127 would index the tables with a
// negative number.
int code(char c) { return static_cast<unsigned char>(c); }

} // namespace

GFont::GFont() {
    init();
    read("modern.fnt");
}

GFont::GFont(const char* file) {
    init();
    if (file)
        read(file);
}

int GFont::init() {
    name[0] = 0;
    type = 1;
    std::fill(std::begin(width), std::end(width), 0);
    std::fill(std::begin(start), std::end(start), -1);
    x[0] = END_GLYPH;
    y[0] = 0;
    height = 12;
    cursor = -1;
    opened = false;
    return 1;
}

// The font is emptied before anything is read, so a failed read leaves no glyphs from an earlier
// font and opened stays false.
int GFont::read(const char* file) {
    init();
    if (!file)
        return 0;
    if (file[0] == '#') {
        StrLib::copy(name, sizeof name, file + 1);
        StrLib::replace(name, '_', ' ');
        // "#Sans_Bold:14" becomes the name "Sans Bold" with height 14; without a colon the height
        // stays at the 12 set by init().
        int colon = StrLib::index(name, ':');
        if (colon >= 0) {
            height = std::atoi(name + colon + 1);
            name[colon] = 0;
        }
        type = 2;
        opened = true;
        return 1;
    }
    type = 1;
    if (!readStrokes(file))
        return 0;
    for (int c = 0; c < 256; ++c) {
        if (start[c] < 0)
            continue;
        // The width is the largest x in the glyph, with the move offset removed first: a move
        // stored as 138 counts as 10, so with a draw to 90 the width is 90.
        int w = 0;
        for (int k = start[c]; k < MAX_POINTS && x[k] != END_GLYPH; ++k)
            w = std::max(w, x[k] >= MOVE ? x[k] - MOVE : x[k]);
        width[c] = w;
    }
    // The space advances the same in every font, whatever a file draws for it.
    width[code(' ')] = SPACE_WIDTH;
    opened = true;
    return 1;
}

int GFont::readStrokes(const char* file) {
    TokenReader in;
    if (!in.open(file))
        return 0;
    int first;
    bool bad;
    if (!in.nextInt(first, bad)) {
        Vyk::outWarning("GFont: %s is not a stroke font\n", file);
        return 0;
    }
    char c;
    if (first != END_GLYPH && in.nextChar(c))
        start[code(c)] = 0;
    int i = 0;
    const char* problem = nullptr;
    while (true) {
        // The last slot is kept for the end mark of the glyph in progress.
        if (i >= MAX_POINTS - 1) {
            problem = "holds more points than a font can, the rest is dropped";
            break;
        }
        int v;
        if (!in.nextInt(v, bad)) {
            problem = bad ? "holds a token that is not a point" : "ends before its end mark";
            break;
        }
        if (v == END_FILE)
            break;
        // The end mark takes a slot of its own: three points in 0-2 put the mark in 3, and the
        // next glyph starts at 4. A character that occurs twice keeps the later start.
        if (v == END_GLYPH) {
            x[i] = END_GLYPH;
            y[i] = END_GLYPH;
            ++i;
            if (in.nextChar(c))
                start[code(c)] = i;
            continue;
        }
        if (v < 0 || v > END_FILE) {
            problem = "holds a token that is not a point";
            break;
        }
        int vy;
        if (!in.nextInt(vy, bad)) {
            problem = bad ? "holds a token that is not a point" : "ends before its end mark";
            break;
        }
        x[i] = v;
        y[i] = vy;
        ++i;
    }
    // Every way out of the loop comes here, so a glyph cut off by an error is still terminated.
    // The index is at most MAX_POINTS - 1, thanks to the check at the top of the loop.
    x[i] = END_GLYPH;
    y[i] = END_GLYPH;
    if (problem)
        Vyk::outWarning("GFont: %s %s\n", file, problem);
    return 1;
}

// False for a device font or a character without a glyph; the cursor is then -1 and get() returns
// 0 at once.
bool GFont::setChar(char c) {
    cursor = type == 1 ? start[code(c)] : -1;
    return cursor >= 0;
}

// The cursor stays on the end mark, so further calls keep returning 0. A stored x of 168 is a move
// to 40, a stored 40 a draw to 40.
int GFont::get(Point& p) {
    if (cursor < 0 || cursor >= MAX_POINTS || x[cursor] == END_GLYPH)
        return 0;
    int vx = x[cursor];
    int vy = y[cursor];
    ++cursor;
    if (vx >= MOVE) {
        p.set(static_cast<float>(vx - MOVE), static_cast<float>(vy));
        return 2;
    }
    p.set(static_cast<float>(vx), static_cast<float>(vy));
    return 1;
}

int GFont::getWidth(char c) const { return width[code(c)]; }

int GFont::getInd(const char*) { return 1; }

int GFont::print() const {
    Vyk::printf("Name %s\n", name);
    Vyk::printf("Type %d\n", type);
    Vyk::printf("Height %d\n", height);
    Vyk::printf("Char %d\n", cursor);
    Vyk::printf("Opened %d\n", opened ? 1 : 0);
    return 1;
}

} // namespace VYK
