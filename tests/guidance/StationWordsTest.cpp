// The parameter words of the station readers (surface observations and MOS guidance) read from
// a text meant for several readers, as a gridder or a drawing hands it on: each reader takes
// its own words with their case and leaves the others, so that the owner of the text can name
// the words no reader knows.

#include "../core/ParamWordsSupport.h"
#include "../core/TestSupport.h"
#include "guidance/MosRaw.h"
#include "surface/SfcRaw.h"

#include <gtest/gtest.h>

using namespace VYK;

namespace {
class StationWordsTest : public vyktest::InstalledData {};
} // namespace

TEST_F(StationWordsTest, EachReaderTakesItsOwnWordsOfASharedText) {
    MosRaw mos;
    SfcRaw sfc;
    // Two letters decide, with their case: "print" is a priority, "MO=" nobody's.
    EXPECT_EQ(vyktest::takenBy("mo=gfs,ft=6-12/3,va=temp,pr=9,grid=2,MO=eta,print,ct=a.clr",
                               [&](ParamWords& w) { return mos.readParam(w); }),
              "++++..+.");
    EXPECT_STREQ(mos.getModel(), "gfs");
    EXPECT_STREQ(mos.getForeTime(), "6,9,12");
    // "syn_id" is the whole word; "loc_pr" is tried before "pr".
    EXPECT_EQ(vyktest::takenBy("syn_id,syn_idx,loc_pr=3,pr=7,cf=x.cty,va=temp,ft=6,ho=12",
                               [&](ParamWords& w) { return sfc.readParam(w); }),
              "+.++++..");
}
