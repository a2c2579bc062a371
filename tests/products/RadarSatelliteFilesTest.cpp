// How the radar and satellite drawings select their files in a time loop: each answers for a
// frame by whether a file of the frame's hour exists, so that a loop skips an hour without data.

#include "../core/TestSupport.h"
#include "core/Date.h"
#include "core/Filename.h"
#include "plot/Drawing.h"
#include "radar/Lev2Plot.h"
#include "radar/MdrPlot.h"
#include "radar/NidsPlot.h"
#include "radar/RadPlot.h"
#include "radar/RcmPlot.h"
#include "satellite/SatPlot.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace VYK;

namespace {

// Holds a maker instead of a finished drawing, so that each drawing is built inside the loop,
// under the trace that names it.
struct DrawingCase {
    char const* name;
    std::function<std::unique_ptr<Drawing>()> make;
};

// The lambda keeps the pointer, not a copy of the text, so param must outlive the returned
// function; the string literals passed below do.
template <class T> std::function<std::unique_ptr<Drawing>()> factory(char const* param) {
    return [param] { return std::unique_ptr<Drawing>(new T(param)); };
}

class RadarSatelliteFiles : public vyktest::InstalledData {};

} // namespace

TEST_F(RadarSatelliteFiles, AFrameAnswersWhetherItsHourHasAFile) {
    vyktest::TempDir dir;
    std::string conv = dir.file("%y%m%d%h.dat");
    Date withData(2020, 5, 19, 19, 0, 0), without(2020, 5, 19, 20, 0, 0);
    Filename present(conv.c_str(), withData);
    // getName gives the whole path while dir.write wants the name inside the directory. The offset
    // skips the directory and its slash: for a directory path of 10 characters the name starts at
    // index 11.
    dir.write(present.getName() + dir.path().size() + 1, "data");

    DrawingCase const cases[] = {
        {"Lev2Plot", factory<Lev2Plot>("")},         {"MdrPlot", factory<MdrPlot>("")},
        {"NidsPlot", factory<NidsPlot>("")},         {"RcmPlot", factory<RcmPlot>("")},
        {"RadPlot rcm", factory<RadPlot>("in=rcm")}, {"RadPlot img", factory<RadPlot>("in=img")},
        {"SatPlot", factory<SatPlot>("")},
    };
    for (DrawingCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Drawing> d = c.make();
        EXPECT_NE(d->files(), nullptr);
        EXPECT_EQ(d->getLoopType(), 1);
        d->setNameConv(conv.c_str());
        // The date is set afresh before each call, so nothing a call might leave in it reaches the
        // next check.
        Date at = without;
        EXPECT_EQ(d->setFilename(at, ""), 0) << "an hour without a file";
        at = withData;
        EXPECT_EQ(d->setFilename(at, ""), 1);
        Date got;
        d->getDate(got);
        EXPECT_EQ(got.get().hour, 19);
        // The empty hour is asked again after a hit, now without the second argument: a file found
        // earlier must not answer for an hour that has none.
        at = without;
        EXPECT_EQ(d->setFilename(at), 0);
        at = withData;
        EXPECT_EQ(d->setFilename(at), 1);
    }
}
