// Each feeder and reader of parameter words (surface and upper air) marks the words its table
// takes, so that whoever warns about the words of a text warns only of those no reader took.
#include "core/ParamWords.h"
#include "core/Vyk.h"
#include "surface/ObsFeed.h"
#include "surface/WmoIngest.h"
#include "surface/WmoParse.h"
#include "upperair/GridSound.h"
#include "upperair/SoundFeed.h"
#include "upperair/UpaRaw.h"

#include <gtest/gtest.h>

#include <string>

using namespace VYK;

namespace {

struct ReaderWords {
    char const* reader;
    void (*read)(ParamWords& words);
    char const* text;
    char const* taken; // one digit an item: 1 taken
};

ReaderWords const ROWS[] = {
    {"ObsFeed", [](ParamWords& w) { ObsFeed().readParam(w); },
     "app,update,all,min=30,range=10:5,metar,sa,synop,ship,buoy,dribu,mobil,cman,metars,mi,zz",
     "1111111111111000"},
    {"WmoIngest", [](ParamWords& w) { WmoIngest().readParam(w); },
     "logfile=/tmp/x.log,PRODFILE=x.prd,pan_id=3,RAW,noseq,Quit,quits,zz", "11111100"},
    {"WmoParse", [](ParamWords& w) { WmoParse().readParam(w); }, "nohdr,dollar,blank,NOHDR,zz", "11100"},
    {"SoundFeed", [](ParamWords& w) { SoundFeed().readParam(w); }, "app,range=10:5,rang,apps,zz", "11000"},
    {"GridSound", [](ParamWords& w) { GridSound().readParam(w); }, "dp=25,DP=10,pname=sfcp,pnam,zz", "11100"},
    {"UpaRaw", [](ParamWords& w) { UpaRaw().readParam(w); }, "va=temp,le=500,v,zz", "1100"},
};

TEST(ReaderWords, EachReaderTakesItsWordsAndWarnsOfNone) {
    Vyk::resrc.clear();
    for (ReaderWords const& row : ROWS) {
        ParamWords words(row.text);
        testing::internal::CaptureStderr();
        row.read(words);
        std::string err = testing::internal::GetCapturedStderr();
        std::string taken;
        for (int i = 0; i < words.getNum(); ++i)
            taken += words.isTaken(i) ? '1' : '0';
        EXPECT_EQ(taken, row.taken) << row.reader;
        EXPECT_EQ(err.find("Unknown parameter word"), std::string::npos) << row.reader << ":\n" << err;
    }
}

// The values follow the words as they always did: what follows the '=' or the n-th character.
TEST(ReaderWords, GridSoundTakesTheStepInAnyCase) {
    Vyk::resrc.clear();
    GridSound g("DP=25,pname=sfcp");
    EXPECT_FLOAT_EQ(g.dp, 25.0f);
    EXPECT_STREQ(g.pname, "sfcp");
    g.setParam("dp");
    EXPECT_FLOAT_EQ(g.dp, 0.0f);
}

} // namespace
