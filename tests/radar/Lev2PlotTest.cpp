#include "radar/Lev2Plot.h"

#include "../core/TestSupport.h"
#include "../plot/RecordSupport.h"
#include "Lev2Builder.h"
#include "core/String.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using lev2::Bytes;
using record::Prim;
using record::Recorder;
using VYK::Lev2Plot;

namespace {

class Lev2PlotRun : public vyktest::InstalledData {
protected:
    struct Result {
        int status = 0;
        int fills = 0;
        std::string title, mode;
    };
    std::string volume(std::string const& name, Bytes const& b) {
        return dir.write(name, std::string(b.begin(), b.end()));
    }
    Result draw(std::string const& path, std::string const& params,
                char const* domain = "ll,35.333,-97.278,21,11,0.005,0.005") {
        Recorder rec(domain);
        Lev2Plot plot(("fi=" + path + "," + params).c_str());
        Result r;
        r.status = plot.draw(rec.get());
        for (int i = 0; i < rec.get().getNumLabels(); ++i) {
            std::string pos = rec.get().getLabel(i).pos;
            if (pos == "lr")
                r.mode = rec.get().getLabel(i).text;
            if (pos == "ul")
                r.title = rec.get().getLabel(i).text;
        }
        for (Prim const& p : rec.finish())
            if (p.kind == 'F' && p.x.size() == 5)
                r.fills++;
        return r;
    }
    static lev2::Moment31 gates(char const* name, float scale, float offset, Bytes values) {
        int n = static_cast<int>(values.size());
        return {name, n, 2125, 250, 8, scale, offset, values};
    }
    // Two sweeps of two radials; the second sweep's velocity has a folded and a missing gate.
    std::string twoSweeps(int vcp) {
        Bytes ref1 = {0, 66 + 60, 66 + 80, 66 + 100}; // -100, 30, 40, 50 dBZ
        Bytes vel2 = {1, 0, 139, 109};                // folded, missing, 5, -10 m/s
        std::vector<Bytes> m;
        for (int az = 0; az < 2; az++)
            m.push_back(lev2::message31(10.0f + az, 0.5f, 1, {gates("REF", 2, 66, ref1)}, true, 35.333f,
                                        -97.278f, vcp));
        for (int az = 0; az < 2; az++)
            m.push_back(lev2::message31(10.0f + az, 0.9f, 2,
                                        {gates("REF", 2, 66, ref1), gates("VEL", 2, 129, vel2)}, true,
                                        35.333f, -97.278f, vcp));
        return volume("v" + std::to_string(vcp) + ".ar2v", lev2::volume({m}));
    }
    vyktest::TempDir dir;
};

TEST_F(Lev2PlotRun, DrawsTheSelectedSweepAndMoment) {
    std::string clear = twoSweeps(31), precip = twoSweeps(21), dual = twoSweeps(121);
    struct Case {
        std::string path;
        char const* params;
        int fills;
        char const* mode;
        char const* title;
    } cases[] = {
        // No digits select sweep 0: nothing is drawn, the labels still are.
        {clear, "va=ref", 0, "Md=pr Sc=0 El=-9999.0 Mx=-500", "TLX Reflectivity [dBZ]"},
        // Gates below threshold are not drawn with the default fills.
        {clear, "va=ref1", 6, "Md=cl Sc=1 El=0.5 Mx=50", "TLX Reflectivity [dBZ]"},
        {precip, "va=ref2", 6, "Md=pr Sc=2 El=0.9 Mx=50", "TLX Reflectivity [dBZ]"},
        {dual, "va=ref2", 6, "Md=pr Sc=2 El=0.9 Mx=50", "TLX Reflectivity [dBZ]"},
        // Range folded and missing gates are not drawn and stay out of the minimum.
        {clear, "va=vel2", 4, "Md=cl Sc=2 El=0.9 Rng=-10,5", "TLX Velocity [m/s]"},
        // The first sweep has no velocity.
        {clear, "va=vel1", 0, "Md=pr Sc=1 El=-9999.0 Rng=500,-500", "TLX Velocity [m/s]"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.params);
        Result r = draw(c.path, c.params);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.fills, c.fills);
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.title, c.title);
    }
    // A plot in the sweep's own plane draws the same gates as one in another projection.
    Lev2Plot plot(("fi=" + clear + ",va=ref1").c_str());
    VYK::Domain own;
    ASSERT_EQ(plot.getDomain(own), 1);
    VYK::String text;
    own.get().toString(text);
    EXPECT_EQ(draw(clear, "va=ref1", text.get()).fills, 6);
}

// Velocities are decoded in m/s and coloured in m/s: 24 m/s (47 kt) is in the red class of
// 36 to 50 knots, 6 m/s (12 kt) in the yellow one of 10 to 20 knots, -20 m/s in the cyan one.
TEST_F(Lev2PlotRun, VelocityColouredInMetresPerSecond) {
    Bytes ref = {66 + 60, 66 + 60, 66 + 60};
    Bytes vel = {177, 141, 89}; // 24, 6, -20 m/s
    std::vector<Bytes> m;
    for (int az = 0; az < 2; az++)
        m.push_back(lev2::message31(10.0f + az, 0.9f, 2,
                                    {gates("REF", 2, 66, ref), gates("VEL", 2, 129, vel)}, true, 35.333f,
                                    -97.278f, 21));
    std::string path = volume("vel.ar2v", lev2::volume({m}));
    Recorder rec("ll,35.333,-97.278,21,11,0.005,0.005");
    Lev2Plot plot(("fi=" + path + ",va=vel2").c_str());
    ASSERT_EQ(plot.draw(rec.get()), 1);
    std::vector<int> colours;
    for (Prim const& p : rec.finish())
        if (p.kind == 'F' && p.x.size() == 5 && colours.size() < 3)
            colours.push_back(p.color);
    EXPECT_EQ(colours, (std::vector<int>{0xFF0000, 0xFFFF00, 0x00FFFF}));
}

TEST_F(Lev2PlotRun, RefusesFilesItCannotPlace) {
    EXPECT_EQ(draw(dir.file("missing.ar2v"), "va=ref1").status, 0);
    Bytes bare = lev2::message31(10, 0.5f, 1, {gates("REF", 1, 66, {106})}, false);
    std::string unknown =
        volume("u.ar2v", lev2::volume({{bare}}, true, lev2::volumeHeader("AR2V0006.", "KZZZ")));
    Result r = draw(unknown, "va=ref1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.fills, 0);
}

TEST_F(Lev2PlotRun, ReadsItsParameters) {
    Lev2Plot p("va=vel3,range=230,id=KTLX,clutter,dist,COMP,map");
    EXPECT_EQ(p.variable, 1);
    EXPECT_EQ(p.tilt, 3);
    EXPECT_EQ(p.range, 230);
    EXPECT_STREQ(p.id, "KTLX");
    EXPECT_EQ(p.clutter, 25);
    EXPECT_FLOAT_EQ(p.dist[0], 100.0f);
    EXPECT_EQ(p.comp, 1);
    EXPECT_EQ(p.map, 1);
    p.setParam("VA=ref1,spect,va=spect4,dist=1:2:3:4,noclutter");
    EXPECT_EQ(p.variable, 2); // VA is case-sensitive and passed over
    EXPECT_EQ(p.tilt, 4);
    EXPECT_FLOAT_EQ(p.dist[3], 4.0f);
    EXPECT_EQ(p.clutter, 0);
}

} // namespace
