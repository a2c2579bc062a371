// Forward transforms compared with PROJ's command-line tool `proj` (Debian package proj-bin)
// as an independent reference, on a few hundred points per projection. The sphere is R =
// 6371.22 km and our plane unit is 100 km. Where our plane has another origin (Lambert
// conformal: the cone's apex) differences from the centre point are compared; Mollweide and
// the satellite view are brought to PROJ's form by their own scale.

#include "core/Calc.h"
#include "core/Const.h"
#include "geo/Domain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VYK;

namespace {

constexpr double METRES = 1e5; // metres per plane unit

bool haveProj() { return std::system("command -v proj >/dev/null 2>&1") == 0; }

struct XY {
    double x, y;
};

// Runs `proj <args>` over the points (longitude, latitude in degrees) and reads the plane
// positions back in plane units; NaN where proj cannot project a point.
std::vector<XY> runProj(std::string const& args, std::vector<EarthPoint> const& pts) {
    char path[] = "/tmp/vyk_proj_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return {};
    FILE* f = fdopen(fd, "w");
    for (EarthPoint const& e : pts)
        std::fprintf(f, "%.9f %.9f\n", e.lon, e.lat);
    std::fclose(f);
    std::string cmd = "proj " + args + " -f %.6f < " + path;
    std::vector<XY> out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, p)) {
            double x, y;
            if (std::sscanf(line, "%lf %lf", &x, &y) == 2)
                out.push_back({x / METRES, y / METRES});
            else
                out.push_back({NAN, NAN});
        }
        pclose(p);
    }
    unlink(path);
    return out;
}

enum Form {
    SAME,        // the same plane
    FROM_CENTRE, // same plane up to the origin: compare differences from the first point
    SCALED,      // ours = PROJ * scale
    SCAN_ANGLE,  // ours / distance = PROJ / height: both are the scan angles
    TANGENT,     // ours / distance = tan(PROJ / height)
};

struct Case {
    char const* name;
    char const* domain;
    char const* projArgs;
    Form form;
    double lat1, lat2, lon1, lon2;
    double maxArc; // from the domain's centre; 0 for none
    double scale;  // SCALED: the factor; satellite forms: the height above the surface (plane units)
    double tolScale = 1;
};

std::vector<EarthPoint> pointsFor(Case const& c, Domain const& d, int n) {
    std::mt19937 gen(77);
    std::uniform_real_distribution<double> lat(c.lat1, c.lat2), lon(c.lon1, c.lon2);
    std::vector<EarthPoint> pts{EarthPoint(d.clat, d.clon)};
    while ((int)pts.size() < n) {
        double a = lat(gen), o = lon(gen);
        if (o > 180)
            o -= 360;
        if (c.maxArc > 0 && Calc::earthAngle(a, o, d.clat, d.clon) > c.maxArc)
            continue;
        pts.push_back(EarthPoint(a, o));
    }
    return pts;
}

} // namespace

TEST(ProjReference, ForwardAgreesWithProj) {
    if (!haveProj())
        GTEST_SKIP() << "proj (Debian package proj-bin) is not installed: reference comparison skipped";
    double const sqrt2 = std::sqrt(2.0);
    Case const cases[] = {
        {"polar stereographic, north", "ps:90:-105:60,40,-100,25,17,1.2,1.2",
         "+proj=stere +lat_0=90 +lat_ts=60 +lon_0=-105 +R=6371220", SAME, -70, 90, -180, 180, 0, 0},
        {"polar stereographic, south", "ps:-90:30:-60,-70,30,25,17,1.2,1.2",
         "+proj=stere +lat_0=-90 +lat_ts=-60 +lon_0=30 +R=6371220", SAME, -90, 70, -180, 180, 0, 0},
        {"Lambert conformal, two parallels", "lamb:1:-100:30:60,40,-100,25,17,1,1",
         "+proj=lcc +lat_1=30 +lat_2=60 +lat_0=40 +lon_0=-100 +R=6371220", FROM_CENTRE, 0, 85, -170, -30, 0,
         0},
        {"Lambert conformal, one parallel", "lamb:25:-95:25,25,-95,25,17,1,1",
         "+proj=lcc +lat_1=25 +lat_0=25 +lon_0=-95 +R=6371220", FROM_CENTRE, 0, 85, -170, -20, 0, 0},
        {"Lambert conformal, first parameter unset", "lamb:-9999:-95:25:25,40,-95,25,17,1,1",
         "+proj=lcc +lat_1=25 +lat_0=40 +lon_0=-95 +R=6371220", FROM_CENTRE, 0, 85, -170, -20, 0, 0},
        {"Lambert conformal, southern", "lamb:-1:140:-30:-60,-45,140,25,17,1,1",
         "+proj=lcc +lat_1=-30 +lat_2=-60 +lat_0=-45 +lon_0=140 +R=6371220", FROM_CENTRE, -85, 0, 60, 220, 0,
         0},
        {"Mercator, sphere", "merc::-90,0,-90,361,181,1,1", "+proj=merc +lon_0=-90 +R=6371220", SAME, -85, 85,
         -180, 180, 0, 0},
        {"Mercator, ellipsoid", "merc:e:20:-90,20,-90,361,181,1,1",
         "+proj=merc +lat_ts=20 +lon_0=-90 +a=6378137 +b=6356752", SAME, -85, 85, -180, 180, 0, 0},
        {"orthographic", "ortho:45:10,45,10,25,17,1,1", "+proj=ortho +lat_0=45 +lon_0=10 +R=6371220", SAME,
         -90, 90, -180, 180, 85, 0},
        {"Lambert azimuthal", "lambaz:50:10,50,10,25,17,1,1", "+proj=laea +lat_0=50 +lon_0=10 +R=6371220",
         SAME, -90, 90, -180, 180, 170, 0},
        {"Albers", "albers:23:-96:29.5:45.5,38,-96,25,17,1,1",
         "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +R=6371220", SAME, -85, 85, -180, 180, 0, 0},
        // Up to where the map draws the poles as points (89.99): the last degree is where an
        // unconverged solution of its angle equation shows, by kilometres.
        {"Mollweide", "moll::0,0,0,25,17,1,1", "+proj=moll +lon_0=0 +R=6371220", SCALED, -89.99, 89.99, -180,
         180, 0, 1 / sqrt2},
        {"Mollweide, polar caps", "moll::0,0,0,25,17,1,1", "+proj=moll +lon_0=0 +R=6371220", SCALED, 80,
         89.99, -180, 180, 0, 1 / sqrt2},
        // Where the start of the solution changes its form.
        {"Mollweide, about 60 degrees", "moll::0,0,0,25,17,1,1", "+proj=moll +lon_0=0 +R=6371220", SCALED,
         59.999, 60.001, -180, 180, 0, 1 / sqrt2},
        {"satellite view, scan angles", "sat:0:-75:421.64:1,0,-75,25,17,1,1",
         "+proj=geos +h=35792780 +lon_0=-75 +R=6371220 +sweep=x", SCAN_ANGLE, -90, 90, -180, 180, 75,
         421.64 - 63.7122},
        {"satellite view, tangent plane", "sat:0:-75:421.64:0,0,-75,25,17,1,1",
         "+proj=geos +h=35792780 +lon_0=-75 +R=6371220 +sweep=x", TANGENT, -90, 90, -180, 180, 75,
         421.64 - 63.7122},
        {"satellite view, ellipsoid", "sat:e:0:-135:421.64:1,0,-135,25,17,1,1",
         "+proj=geos +h=35785863 +lon_0=-135 +a=6378137 +b=6356752 +sweep=x", SCAN_ANGLE, -90, 90, -180, 180,
         75, 421.64 - 63.78137},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Domain d(c.domain);
        std::vector<EarthPoint> pts = pointsFor(c, d, 300);
        std::vector<XY> ref = runProj(c.projArgs, pts);
        ASSERT_EQ(ref.size(), pts.size()) << "proj " << c.projArgs;
        std::vector<XY> ours;
        for (EarthPoint const& e : pts) {
            EarthPoint in = e;
            Point p;
            ASSERT_EQ(d.tran(in, p), 1) << e.lat << "," << e.lon;
            ours.push_back({p.x, p.y});
        }
        double dist = d.satDist;
        double worst = 0;
        for (size_t i = 0; i < pts.size(); i++) {
            XY o = ours[i], r = ref[i];
            ASSERT_FALSE(std::isnan(r.x)) << "proj failed on " << pts[i].lat << "," << pts[i].lon;
            switch (c.form) {
            case SAME:
                break;
            case FROM_CENTRE:
                o = {o.x - ours[0].x, o.y - ours[0].y};
                r = {r.x - ref[0].x, r.y - ref[0].y};
                break;
            case SCALED:
                r = {r.x * c.scale, r.y * c.scale};
                break;
            case SCAN_ANGLE:
                r = {r.x / c.scale * dist, r.y / c.scale * dist};
                break;
            case TANGENT:
                r = {std::tan(r.x / c.scale) * dist, std::tan(r.y / c.scale) * dist};
                break;
            }
            double err = std::hypot(o.x - r.x, o.y - r.y);
            // Single-precision plane coordinates: 1e-6 of the coordinate, and a metre or two.
            double tol = (3e-5 + 1e-6 * std::hypot(r.x, r.y)) * c.tolScale;
            worst = std::max(worst, err / tol);
            EXPECT_LT(err, tol) << pts[i].lat << "," << pts[i].lon << ": ours " << o.x << "," << o.y
                                << " proj " << r.x << "," << r.y;
        }
        RecordProperty(std::string(c.name), std::to_string(worst));
    }
}
