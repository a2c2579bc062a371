// The parameter words of the two mosaics read from a text meant for several readers: each takes
// its own words in any case, including the rules both share, and leaves the others for the
// reader that owns the text to name.

#include "../core/ParamWordsSupport.h"
#include "core/Vyk.h"
#include "radar/NidsImage.h"
#include "radar/VolMosaic.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VYK;

TEST(MosaicWords, EachMosaicTakesItsOwnWordsOfASharedText) {
    Vyk::resrc.set("threshold", "");
    Vyk::resrc.set("parameter", "");
    NidsImage nids;
    VolMosaic vol;
    EXPECT_EQ(vyktest::takenBy("RALA,noclar,Box,crad=10,late=5,scan=2,ramp=3:4,interp,boxes",
                               [&](ParamWords& w) { return nids.readParam(w); }),
              "++++..++.");
    // A bare "range" is the volume mosaic's word, and keeps the range.
    EXPECT_EQ(vyktest::takenBy("COMP,scan=2,range,late=5,CRAD=7,box,id4,Clar",
                               [&](ParamWords& w) { return vol.readParam(w); }),
              "+++.+..+");
    // box, clear-air use, clear radius, ramp cut and length, interpolation.
    EXPECT_EQ((std::vector<int>{nids.getBox(), nids.getClearAirUse(), nids.getClearRadius(),
                                nids.getRampCut(), nids.getRampLength(), nids.getInterpolate()}),
              (std::vector<int>{1, 0, 10, 3, 4, 1}));
    // archive input, sweep, range, clear radius, clear-air use.
    EXPECT_EQ((std::vector<int>{vol.getArchive(), vol.getSweep(), static_cast<int>(vol.getRange()),
                                vol.getClearRadius(), vol.getClearAirUse()}),
              (std::vector<int>{1, 2, 230, 7, 1}));
}
