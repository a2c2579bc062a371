// The sun ephemeris compared with PyEphem (Debian package python3-ephem) as an independent
// reference: position at local noon and the crossings of the rise/set and twilight elevations
// for places from the equator to 70 N at the solstices and equinoxes.

#include "geo/Planet.h"
#include "core/Date.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VYK;

namespace {

bool haveEphem() { return std::system("/usr/bin/python3 -c 'import ephem' >/dev/null 2>&1") == 0; }

struct Case {
    float lat, lon;
    int year, month, day;
};

constexpr double ELEVATIONS[] = {-0.833, -6, -12, -18};

// For each case: ra, dec at local noon, then per elevation the rising and setting hour (UTC,
// from the start of the UTC day), or +-1000 when the sun stays above or below.
char const* const SCRIPT = R"(
import ephem, math, sys
for line in sys.stdin:
    lat, lon, y, m, d = line.split()
    lat, lon = float(lat), float(lon)
    day0 = ephem.Date('%s/%s/%s' % (y, m, d))
    noon = ephem.Date(day0 + (12 - lon / 15) / 24)
    start = ephem.Date(math.floor(noon - 0.5) + 0.5)
    o = ephem.Observer()
    o.lat, o.lon, o.pressure = str(lat), str(lon), 0
    o.date = noon
    s = ephem.Sun(o)
    out = [math.degrees(s.g_ra), math.degrees(s.g_dec)]
    for h in (-0.833, -6, -12, -18):
        o.horizon = str(h)
        for f in (o.next_rising, o.next_setting):
            o.date = ephem.Date(noon - 0.5)
            try:
                out.append((f(s, use_center=True) - start) * 24)
            except ephem.AlwaysUpError:
                out.append(1000)
            except ephem.NeverUpError:
                out.append(-1000)
    print(' '.join('%.6f' % v for v in out))
)";

std::vector<std::vector<double>> runEphem(std::vector<Case> const& cases) {
    char script[] = "/tmp/vyk_ephem_XXXXXX";
    char input[] = "/tmp/vyk_ephin_XXXXXX";
    int fs = mkstemp(script), fi = mkstemp(input);
    std::vector<std::vector<double>> rows;
    if (fs < 0 || fi < 0)
        return rows;
    FILE* f = fdopen(fs, "w");
    std::fputs(SCRIPT, f);
    std::fclose(f);
    f = fdopen(fi, "w");
    for (Case const& c : cases)
        std::fprintf(f, "%g %g %d %d %d\n", c.lat, c.lon, c.year, c.month, c.day);
    std::fclose(f);
    std::string cmd = std::string("/usr/bin/python3 ") + script + " < " + input;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p)) {
            std::vector<double> row;
            char* s = line;
            char* end;
            for (double v = std::strtod(s, &end); end != s; v = std::strtod(s, &end)) {
                row.push_back(v);
                s = end;
            }
            rows.push_back(row);
        }
        pclose(p);
    }
    unlink(script);
    unlink(input);
    return rows;
}

} // namespace

TEST(Planet, JulianDateOfJ2000) {
    Date d(2000, 1, 1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(Planet::getJulian(d), 2451545.0);
    Date early(1500, 3, 1, 0, 0, 0); // before the Gregorian correction
    EXPECT_DOUBLE_EQ(Planet::getJulian(early), 2268992.5);
}

TEST(Planet, PositionAndCrossingsMatchPyEphem) {
    if (!haveEphem())
        GTEST_SKIP() << "python3-ephem is not installed";
    std::vector<Case> cases;
    float const lats[] = {0, 40, 65, 70};
    float const lons[] = {-105, 0, 25, 139};
    int const dates[][2] = {{3, 20}, {6, 21}, {9, 22}, {12, 21}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            cases.push_back({lats[i], lons[(i + k) % 4], 2024, dates[k][0], dates[k][1]});
    cases.push_back({-33.9f, 151.2f, 2023, 1, 15});
    cases.push_back({51.5f, -0.1f, 2025, 10, 26});
    cases.push_back({64.8f, -147.7f, 2024, 5, 1});
    cases.push_back({10.0f, -75.0f, 2024, 8, 10});

    auto ref = runEphem(cases);
    ASSERT_EQ(ref.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        Case const& c = cases[i];
        ASSERT_EQ(ref[i].size(), 10u);
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon << " " << c.month << "/" << c.day);
        Date day(c.year, c.month, c.day, 0, 0, 0);
        double noon = Planet::getJulian(day) + (12 - c.lon / 15.0) / 24.0;
        Planet sun;
        EarthPoint where(c.lat, c.lon, 0);
        sun.setTime(noon);
        sun.setLocate(where);
        EXPECT_NEAR(std::remainder(sun.getRightAscension() - ref[i][0], 360.0), 0, 0.02);
        EXPECT_NEAR(sun.getDeclination(), ref[i][1], 0.01);
        for (int e = 0; e < 4; ++e) {
            for (int dir = -1; dir <= 1; dir += 2) {
                double want = ref[i][2 + 2 * e + (dir + 1) / 2];
                sun.setTime(noon);
                sun.setLocate(where);
                double got = sun.getElevHour(dir, ELEVATIONS[e]);
                SCOPED_TRACE(testing::Message() << "elevation " << ELEVATIONS[e] << " dir " << dir);
                if (std::fabs(want) >= 1000)
                    EXPECT_EQ(got, want);
                else
                    EXPECT_NEAR(std::remainder(got - want, 24.0), 0, 2.0 / 60);
            }
        }
    }
}

TEST(Planet, PolarDayAndNight) {
    EarthPoint north(80, 15, 0);
    Planet sun;
    Date june(2024, 6, 21, 12, 0, 0), december(2024, 12, 21, 12, 0, 0);
    sun.setTime(june);
    sun.setLocate(north);
    EXPECT_EQ(sun.getElevHour(1, -0.833), 1000);
    sun.setTime(december);
    sun.setLocate(north);
    EXPECT_EQ(sun.getElevHour(1, -0.833), -1000);
    EXPECT_DOUBLE_EQ(sun.getZenith(), 90 - sun.getElevation());
}

// The crossing as a date: the day given with the time of the crossing, and its seconds; a sun
// that never crosses leaves the date unset and answers as getElevHour does.
TEST(Planet, CrossingAsADate) {
    EarthPoint boulder(40, -105, 0);
    Planet sun;
    Date noon(2024, 6, 21, 19, 0, 0);
    sun.setTime(noon);
    sun.setLocate(boulder);
    double hour = sun.getElevHour(-1, -0.833);
    sun.setTime(noon);
    sun.setLocate(boulder);
    Date day(2024, 6, 21, 0, 0, 0), out;
    testing::internal::CaptureStdout();
    double secs = sun.getElevDate(day, -1, -0.833, out);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(printed.empty()) << "the date found is printed";
    EXPECT_NEAR(secs, hour * 3600, 1.0);
    EXPECT_EQ(out.year, 2024);
    EXPECT_EQ(out.day, 21);
    EXPECT_EQ(out.hour * 3600 + out.minute * 60 + static_cast<int>(out.second), static_cast<int>(secs));
    EXPECT_EQ(out.hour, 11) << "sunrise at Boulder is about 11:32 UTC";

    EarthPoint north(80, 15, 0);
    Date june(2024, 6, 21, 12, 0, 0);
    sun.setTime(june);
    sun.setLocate(north);
    EXPECT_EQ(sun.getElevDate(june, 1, -0.833, out), 1000);
    EXPECT_FALSE(out.isSet());
}

// Refraction: the tangent formula from 4.48 degrees up to 90, the polynomial below it down to
// -0.577 (left out), nothing (-90) outside; the two meet where they hand over.
TEST(Planet, RefractionAndItsEdges) {
    auto tangent = [](double e) {
        double t = std::tan(e * M_PI / 180);
        return e + 0.0161388 / t - 1.94444e-5 / (t * t * t) + 2.38888e-8 / (t * t * t * t * t);
    };
    auto polynomial = [](double e) {
        return e + 0.481944 - 0.143944 * e + 0.0287222 * e * e - 0.00355277 * e * e * e +
               0.0001975 * e * e * e * e;
    };
    // The formulas differ by some 1e-6 degrees where they meet: a tolerance far below that tells
    // which one was taken, whatever the compiler's rounding.
    double const close = 1e-10;
    EXPECT_NEAR(Planet::refract(4.48), tangent(4.48), close);
    EXPECT_GT(std::fabs(Planet::refract(4.48) - polynomial(4.48)), 1e-6);
    EXPECT_NEAR(Planet::refract(4.47), polynomial(4.47), close);
    EXPECT_GT(std::fabs(Planet::refract(4.47) - tangent(4.47)), 1e-6);
    EXPECT_NEAR(Planet::refract(0), 0.481944, close) << "about half a degree at the horizon";
    EXPECT_NEAR(Planet::refract(-0.576), polynomial(-0.576), close);
    EXPECT_EQ(Planet::refract(-0.577), -90);
    EXPECT_EQ(Planet::refract(-10), -90);
    EXPECT_NEAR(Planet::refract(90), 90, 1e-6);
    EXPECT_EQ(Planet::refract(90.5), -90);
    // The sun object keeps its refracted elevation by the same rule.
    Planet sun;
    EarthPoint where(40, -105, 0);
    Date d(2024, 6, 21, 19, 0, 0);
    sun.setTime(d);
    sun.setLocate(where);
    EXPECT_NEAR(sun.getElevationRefract(), Planet::refract(sun.getElevation()), close);
}
