// The parameter words of the two mosaics read from a text meant for several readers: each takes
// its own words in any case, including the rules both share, and leaves the others for the
// reader that owns the text to name.

#include "core/ParamWords.h"
#include "core/Vyk.h"
#include "radar/NidsImage.h"
#include "radar/VolMosaic.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;

namespace {

// '+' for an item a reader took, '.' for one left to the others.
std::string takenOf(ParamWords const& words) {
    std::string marks;
    for (int i = 0; i < words.getNum(); ++i)
        marks += words.isTaken(i) ? '+' : '.';
    return marks;
}

} // namespace

TEST(MosaicWords, EachMosaicTakesItsOwnWordsOfASharedText) {
    Vyk::resrc.set("threshold", "");
    Vyk::resrc.set("parameter", "");
    NidsImage nids;
    VolMosaic vol;
    struct {
        char const* text;
        std::function<int(ParamWords&)> read;
        char const* taken;
    } const cases[] = {
        {"RALA,noclar,Box,crad=10,late=5,scan=2,ramp=3:4,interp,boxes",
         [&](ParamWords& w) { return nids.readParam(w); }, "++++..++."},
        // A bare "range" is the volume mosaic's word, and keeps the range.
        {"COMP,scan=2,range,late=5,CRAD=7,box,id4,Clar", [&](ParamWords& w) { return vol.readParam(w); },
         "+++.+..+"},
    };
    for (auto const& c : cases) {
        ParamWords words(c.text);
        EXPECT_EQ(c.read(words), 1) << c.text;
        EXPECT_EQ(takenOf(words), c.taken) << c.text;
    }
    // box, clear-air use, clear radius, ramp cut and length, interpolation.
    EXPECT_EQ((std::vector<int>{nids.getBox(), nids.getClearAirUse(), nids.getClearRadius(),
                                nids.getRampCut(), nids.getRampLength(), nids.getInterpolate()}),
              (std::vector<int>{1, 0, 10, 3, 4, 1}));
    // archive input, sweep, range, clear radius, clear-air use.
    EXPECT_EQ((std::vector<int>{vol.getArchive(), vol.getSweep(), static_cast<int>(vol.getRange()),
                                vol.getClearRadius(), vol.getClearAirUse()}),
              (std::vector<int>{1, 2, 230, 7, 1}));
}
