// Every drawing takes each of its parameter words and warns about a word none of its readers
// takes. One row a drawing: the text holds every word its table and its parts' tables list.
#include "guidance/MeteoPlot.h"
#include "guidance/MosPlot.h"
#include "plot/Drawing.h"
#include "plot/GridCont.h"
#include "plot/GridPlot.h"
#include "plot/GridVect.h"
#include "plot/ImagePlot.h"
#include "plot/MetaPlot.h"
#include "plot/MiscPlot.h"
#include "plot/RawPlot.h"
#include "products/FrontPlot.h"
#include "products/HurPlot.h"
#include "products/LightPlot.h"
#include "products/RedbookPlot.h"
#include "products/WarnPlot.h"
#include "products/WatchPlot.h"
#include "radar/Lev2Plot.h"
#include "radar/MdrPlot.h"
#include "radar/NidsPlot.h"
#include "radar/RadPlot.h"
#include "radar/RcmPlot.h"
#include "satellite/SatPlot.h"
#include "surface/SfcPlot.h"
#include "upperair/HodoPlot.h"
#include "upperair/ProfPlot.h"
#include "upperair/SoundPlot.h"
#include "upperair/ThermPlot.h"
#include "upperair/UpaPlot.h"
#include "upperair/UpaXSectPlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace VYK;

namespace {

// One row of the table: the drawing's name, used only to label a failure, a way to build that
// drawing from a text, and the comma-separated words it must take.
struct DrawingWords {
    char const* drawing;
    // Holding a function lets drawings that take their text in different ways sit in one table.
    // Nothing is built until the test calls it, so no warning can come out before stderr is
    // captured.
    std::function<std::unique_ptr<Drawing>(char const*)> make;
    char const* words;
};

// For the classes whose constructor takes the text. The result is held by its base class so that
// this helper and the next have the one signature a row expects.
template <class T> std::unique_ptr<Drawing> make(char const* text) { return std::make_unique<T>(text); }
// A drawing without a constructor that takes a text is given it by setParam.
template <class T> std::unique_ptr<Drawing> makeThenSet(char const* text) {
    // The words are set before the drawing is handed back, so a warning from setParam falls inside
    // the same stderr capture as one from a constructor.
    std::unique_ptr<Drawing> d = std::make_unique<T>();
    d->setParam(text);
    return d;
}

// Searches again one character after the last hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int occurrences(std::string const& text, std::string const& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The words every area plot takes.
#define AREAS "ct=warn.clr,CO=red,nolabel,SLABEL,shadow=2,vdate=2401011200,tz=EST,sc=1.5,fill=1,map"
// The words of the readers and layers that the grid and raw drawings hand theirs to.
#define GRID_READER "nohdr,usehdr,wrap,nowrap,miss_val=-9,nbits=12,max_bad=3"
// The list has no comma at either end: a row that pastes it next to other words must supply one,
// as GridPlot does between this list and VECTORS.
#define CONTOURS                                                                                             \
    "cf,lcf,ln,dln,ndln,gvalue,value,ty=1,pl=cf,int=2,ci=2,base=0,cb=0,wi=2,sc=2,fill=1,ct=temp.clr,"        \
    "coco=red,coln=red,cof=3,cola=red,co=blue,fm=%.0f,BAR,nobar,lab=1"
// Words such as ci, ct, cof, co and sc also stand in CONTOURS, so the GridPlot row names them
// twice; a repeated word must not raise a warning either.
#define VECTORS                                                                                              \
    "vect,barb,stream,strm,uvgrid,uvew,sk=2,ci=2,ct=temp.clr,cof=3,co=red,sc=2,bar,nobar,sa=1,ba=0,cb=0,"    \
    "sp=10,mag=10,de=2"

// Adjacent literals are joined by the compiler, so a comma must stand at each seam. Without the
// one after map_line in the first row, the drawing would be given the single word
// map_linemap_fill. Opposite switches such as wrap and nowrap can share a row because the test
// checks only that a word is taken, not what it does.
DrawingWords const ROWS[] = {
    // Surface, upper air and guidance.
    {"SfcPlot", make<SfcPlot>,
     "ct=temp.clr,co=red,va=temp,if=sfc_cvt,nc=sfc_cvt,ho=#26123112,tz=EST,pl=cf,SYNC,map,map_line,"
     "map_fill,nothin,thin,sc=2,ty=1,cof=3,co=blue,fm=%.0f,cf,lcf,ln,dln,ndln,gvalue,value,int=2,ci=2,"
     "base=0,cb=0,wi=2,fill=1,coco=red,coln=red,cola=red,BAR,nobar,lab=1,vect,barb,stream,strm,uvgrid,"
     "uvew,sk=2,sa=1,ba=0,sp=10,mag=10,de=2,vbar,nolabel,mo=gfs,gs=1,nohdr,usehdr,wrap,nowrap,"
     "miss_val=-9,nbits=12,max_bad=3,grid=2,filter=0.5,rad_inf=3,pass=2,conv=1,min_sta=2,miss=-9,"
     "oa=1:2:3:1:2"},
    {"UpaPlot", make<UpaPlot>,
     "ct=temp.clr,co=red,le=500,va=temp,if=upa_cvt,nc=upa_cvt,ho=#22071300,tz=EST,pl=cf,SYNC,"
     "map,map_line,map_fill,nothin,thin,sc=2,ty=1,cof=3,co=blue,fm=%.0f,cf,lcf,ln,dln,ndln,gvalue,value,"
     "int=2,ci=2,base=0,cb=0,wi=2,fill=1,coco=red,coln=red,cola=red,BAR,nobar,lab=1,vect,barb,stream,strm,"
     "uvgrid,uvew,sk=2,sa=1,ba=0,sp=10,mag=10,de=2,vbar,nolabel,"
     "grid=2,filter=0.5,rad_inf=3,pass=2,conv=1,min_sta=2,miss=-9,oa=1:2:3:1:2"},
    {"SoundPlot", make<SoundPlot>, "id=OAK,par=mu,parcel,noparcel,diag,co=red,cosd=blue"},
    {"HodoPlot", makeThenSet<HodoPlot>, "min_pr=500"},
    {"ThermPlot", make<ThermPlot>, "ty=skewt"},
    {"ProfPlot", makeThenSet<ProfPlot>, "SYNC"},
    {"UpaXSectPlot", makeThenSet<UpaXSectPlot>, "sync"},
    {"MosPlot", make<MosPlot>,
     "mo=mav,ct=temp.clr,co=red,va=temp,ho=#14010100,ft=24hr,tz=EST,"
     "map,map_line,map_fill,nothin,thin,sc=2,ty=1,cof=3,co=blue,fm=%.0f,cf,lcf,ln,dln,ndln,gvalue,value,"
     "int=2,ci=2,base=0,cb=0,wi=2,fill=1,coco=red,coln=red,cola=red,BAR,nobar,lab=1,vect,barb,stream,strm,"
     "uvgrid,uvew,sk=2,sa=1,ba=0,sp=10,mag=10,de=2,vbar,nolabel"},
    {"MeteoPlot", make<MeteoPlot>, "tz=EST,cog=red,col=white,co=green"},

    // Radar and satellite.
    {"Lev2Plot", make<Lev2Plot>,
     "fi=none.ar2v,in=lev2z,nc=lev2,ho=#26123112,id=KTLX,tz=EST,ct=rad.clr,cof=5:red,va=vel2,comp,site,"
     "dist=50:100,range=230,nodist,nograph,graph,map,clutter=10,noclutter"},
    {"MdrPlot", make<MdrPlot>,
     "fill=3,fi=none.cvt,in=mos,nc=rad_cvt,ho=#26123112,id=BMX,tz=EST,ct=rad.clr,cof=5:red,co=red,"
     "va=city,plot,data,sc=2,ramp=30:200,site,distm=50,dist=100,echo,sync,map,nolabel,map_line,map_fill,"
     "zoom=2,over,pixoff=1"},
    {"NidsPlot", make<NidsPlot>,
     "ct=rad.clr,co=5:red,va=poh,if=nids,nc=nids,ho=#26123112,tz=EST,pa=/nowhere,id=KBMX,ty=N0R,plot,"
     "data,site,distm=50,dist=100,map,nodist,notable,table,clutter=10,noclutter,shadow=2,ramp=20:80"},
    {"RcmPlot", make<RcmPlot>,
     "fi=none.cvt,path=/nowhere,in=mos,nc=rcm_cvt,ho=#26123112,id=BMX,tz=EST,ct=rad.clr,cof=my.cfl,"
     "co=red,va=cid,plot,data,sc=2,ramp=45:200:30:150,site,distm=50,dist=100,clutter=10,min_hgt=100,"
     "num_plt=5,noclar,fill=3,filter,map,sync,nolabel,zoom=2,over,pixoff=1"},
    {"RadPlot", make<RadPlot>,
     "fi=none.cvt,in=rcm,nc=rcm_cvt,ho=#26123112,if=rcm_cvt,cof=5:red,sync,va=cid,comp,graph,table,echo,"
     "noclar,shadow=2,zoom=2,over,pixoff=1"},
    {"SatPlot", make<SatPlot>,
     "lab=GOES,in=area,if=sat_vis,nc=sat_vis,ho=#26123112,pa=/nowhere,ct=sat.clr,cof=x.enh,ou=sat.img,"
     "nh=3,tz=EST,zoom=2,fill=1,over,no_pixave,pixoff=4,minlon=-100,maxlon=-80,cutoff=0:20:40,map_rem,"
     "calib=brit,datim,image_dom=us,mod_mask=ruc,sync,map,bar,nobar"},

    // Products, and the grid, image and raw drawings.
    {"WarnPlot", make<WarnPlot>, AREAS ",ty=all,min=30"},
    {"WatchPlot", make<WatchPlot>, AREAS},
    {"HurPlot", make<HurPlot>, AREAS ",hour=12"},
    {"FrontPlot", make<FrontPlot>,
     "if=frt_dat,IN=anal,noprlab,prlab,barb,nobarb,prrad=3,fore=12,hour=12,tz=EST,shadow=2,nospline,spline,"
     "filter,sc=1,co=red,map"},
    {"LightPlot", make<LightPlot>,
     "min=10,in=nldn,if=nldn,vdate=2401011200,sc=1,mark+-,mark=plus,ct=light.clr,cof=0:red,co=red,tz=EST,"
     "bar,nobar,map,SYNC"},
    {"RedbookPlot", make<RedbookPlot>, "ct=rb.clr,co=red,fill=1,proj=1,type=fax,map,sync"},
    {"GridPlot", make<GridPlot>,
     "mo=gfs,gs=1,va=temp,ho=#24010112,le=500,ft=0-12/6,tz=EST,map_line,map_fill,nolabel,vbar," GRID_READER
     "," CONTOURS "," VECTORS},
    {"GridCont", make<GridCont>, "nolabel,map_line,map_fill,mo=gfs,gs=1,va=temp," GRID_READER "," CONTOURS},
    {"GridVect", make<GridVect>, "vbar,nolabel," GRID_READER "," VECTORS},
    {"ImagePlot", make<ImagePlot>,
     "fi=none.gif,in=gif,mo=gfs,if=image,nc=image,tz=EST,ct=image.clr,cof=0:red,ty=vis,gn=1,gs=1,va=temp,"
     "ft=0-12/6,zoom=2,fill=1,map,over,bar,nobar,pixoff=1,minlon=-120,maxlon=-60,cutoff=0:1:2"},
    {"MetaPlot", make<MetaPlot>, "fi=none.meta"},
    {"MiscPlot", make<MiscPlot>, "fi=none.misc,co=red,circle 40 -105 50,mark:40:-105:plus,text:40:-105:Home"},
    {"RawPlot", make<RawPlot>,
     "nc=raw,if=raw,va=TMAX,tz=EST,pl=cf,sync,max=100,min=0,filter=0.5,rad_inf=3,pass=2,conv=1,min_sta=2,"
     "miss=-9,oa=1:2:3:1:2,fm=%.1f," CONTOURS},
};

} // namespace

// The checks are EXPECT, so one drawing's failure still lets the remaining rows run, and the
// captured text is printed with the drawing's name.
TEST(DrawingWords, EachDrawingTakesItsWordsAndWarnsOfOthers) {
    for (DrawingWords const& row : ROWS) {
        // The invented word must be one that no drawing knows. It proves that the drawing does
        // warn: without it, a drawing that ignored unknown words in silence would pass.
        std::string text = std::string(row.words) + ",zz_unknown";
        // The capture has to start before make, since the words are read while the drawing is
        // built. Google Test allows one stderr capture at a time, so each pass ends its own before
        // the next begins.
        testing::internal::CaptureStderr();
        std::unique_ptr<Drawing> drawing = row.make(text.c_str());
        std::string err = testing::internal::GetCapturedStderr();
        // Exactly one warning in total means that no listed word was refused. One refused word
        // would raise the count to 2, and the printed text would name it.
        EXPECT_EQ(occurrences(err, "Unknown parameter word:"), 1) << row.drawing << ":\n" << err;
        // The total alone could be met by a drawing that refuses one listed word and swallows
        // zz_unknown; this check ties the single warning to the invented word.
        EXPECT_EQ(occurrences(err, "Unknown parameter word: zz_unknown (ignored)"), 1) << row.drawing << ":\n"
                                                                                       << err;
    }
}
