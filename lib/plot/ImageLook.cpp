/*
 * Turns the display words that image drawings share into the fields of a plain record. initLook
 * sets the defaults, and readLook then runs the words through one table whose entries each write a
 * field, so a reset after reading loses what was read.
 */
#include "plot/ImageLook.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "plot/PlotAttr.h"

#include <cstdlib>

namespace VYK {

void ImageLook::initLook() {
    cutoff[0] = '\0';
    minLon = maxLon = static_cast<float>(Const::MISS);
    over = fillStyle = pixoff = 0;
    zoom = 1.0f;
}

// The number passed to ParamWords::from is the length of the word with its equals sign: "minlon="
// has 7 characters, so "minlon=-30" gives -30. Text that is no number reads as 0.
ParamWord<ImageLook> const ImageLook::WORDS[] = {
    {"zoom", 4, WordCase::ANY,
     [](ImageLook& l, char const* i) { l.zoom = static_cast<float>(std::atof(ParamWords::from(i, 5))); }},
    {"fill", 4, WordCase::ANY,
     [](ImageLook& l, char const* i) { l.fillStyle = PlotAttr::parseFillStyle(ParamWords::from(i, 5)); }},
    {"over", 4, WordCase::ANY, [](ImageLook& l, char const*) { l.over = 1; }},
    {"pixoff", 6, WordCase::ANY,
     [](ImageLook& l, char const* i) { l.pixoff = std::atoi(ParamWords::from(i, 7)); }},
    {"minlon", 6, WordCase::ANY,
     [](ImageLook& l, char const* i) { l.minLon = static_cast<float>(std::atof(ParamWords::from(i, 7))); }},
    {"maxlon", 6, WordCase::ANY,
     [](ImageLook& l, char const* i) { l.maxLon = static_cast<float>(std::atof(ParamWords::from(i, 7))); }},
    {"cutoff", 6, WordCase::ANY,
     [](ImageLook& l, char const* i) { StrLib::copy(l.cutoff, sizeof l.cutoff, ParamWords::from(i, 7)); }},
};

int ImageLook::readLook(ParamWords& words) { return words.read(WORDS, *this); }

} // namespace VYK
