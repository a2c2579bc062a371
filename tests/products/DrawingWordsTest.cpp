// Every drawing takes each of its parameter words and warns about a word none of its readers
// takes. One row a drawing: the text holds every word its table and its parts' tables list.
#include "plot/Drawing.h"
#include "surface/SfcPlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace VYK;

namespace {

struct DrawingWords {
    char const* drawing;
    std::function<std::unique_ptr<Drawing>(char const*)> make;
    char const* words;
};

template <class T> std::unique_ptr<Drawing> make(char const* text) { return std::make_unique<T>(text); }

int occurrences(std::string const& text, std::string const& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

DrawingWords const ROWS[] = {
    // Surface, upper air and guidance.
    {"SfcPlot", make<SfcPlot>,
     "ct=temp.clr,co=red,va=temp,if=sfc_cvt,nc=sfc_cvt,ho=#26123112,tz=EST,pl=cf,SYNC,map,map_line,"
     "map_fill,nothin,thin,sc=2,ty=1,cof=3,co=blue,fm=%.0f,cf,lcf,ln,dln,ndln,gvalue,value,int=2,ci=2,"
     "base=0,cb=0,wi=2,fill=1,coco=red,coln=red,cola=red,BAR,nobar,lab=1,vect,barb,stream,strm,uvgrid,"
     "uvew,sk=2,sa=1,ba=0,sp=10,mag=10,de=2,vbar,nolabel,mo=gfs,gs=1,nohdr,usehdr,wrap,nowrap,"
     "miss_val=-9,nbits=12,max_bad=3,grid=2,filter=0.5,rad_inf=3,pass=2,conv=1,min_sta=2,miss=-9,"
     "oa=1:2:3:1:2"},

    // Radar and satellite.

    // Products, and the grid, image and raw drawings.
};

} // namespace

TEST(DrawingWords, EachDrawingTakesItsWordsAndWarnsOfOthers) {
    for (DrawingWords const& row : ROWS) {
        std::string text = std::string(row.words) + ",zz_unknown";
        testing::internal::CaptureStderr();
        std::unique_ptr<Drawing> drawing = row.make(text.c_str());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(err, "Unknown parameter word:"), 1) << row.drawing << ":\n" << err;
        EXPECT_EQ(occurrences(err, "Unknown parameter word: zz_unknown (ignored)"), 1) << row.drawing << ":\n"
                                                                                       << err;
    }
}
