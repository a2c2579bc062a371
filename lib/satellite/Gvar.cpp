/*
 * Converts between image line and element, scan angles, and earth latitude and longitude for a
 * geostationary imager or sounder. initConstants sets the angle scales from the instrument;
 * initParams turns the orbit and attitude, fixed or at the image time, into the satellite
 * position, the instrument matrix and q3, which the tran methods only read. Both must therefore
 * run again after the fields they draw on change. Going to earth, a point becomes angles, then a
 * line of sight cut with the ellipsoid; the way back reverses these steps. Places that cannot be
 * seen come out as Const::MISS with a 0 return.
 */
#include "satellite/Gvar.h"

#include "core/Const.h"
#include "core/DateVal.h"
#include "geo/EarthPoint.h"

#include <cmath>

namespace VYK {

namespace {

constexpr double NOMINAL_RADIUS = 42164.365; // km, geostationary orbit
// Distances are divided by this radius, so the ellipsoid has an equator of radius 1 in the
// line-of-sight equations.
constexpr double ORBIT_EARTH = 6378.388;     // km, the earth radius of the orbit set
// Squared ratio of the equatorial to the polar radius (6378.137 and 6356.7533 km).
constexpr double AEBE2 = 1.0067391845079678;
// A discriminant this little below zero still counts as a line touching the limb, which absorbs
// rounding.
constexpr double LIMB = 1e-9;
// The earth's turn in radians per minute of the orbit series (0.00437469).
constexpr double EARTH_TURN = 0.729115e-4 * 60;

double missing() { return Const::MISS; }

int fail(EarthPoint& e) {
    e.lat = e.lon = static_cast<float>(missing());
    return 0;
}

int dayOfYear(DateVal const& d) {
    // Without a month the day is taken to be the day of the year already.
    if (d.month == Const::MISS)
        return d.day;
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    // Clamped so that the table index below stays within 0 to 11.
    int m = d.month < 1 ? 1 : d.month > 12 ? 12 : d.month;
    return (leap ? DateVal::num_day_leap : DateVal::num_day)[m - 1] + d.day;
}

double minutesSince1950(int year, int day, int hour, int minute, double seconds) {
    // Integer day count in which each division must truncate. Day 1 of 1950 gives 2465072 + 1 - 51
    // - 2465022 = 0, and day 1 of 1951 gives 365.
    long long n = static_cast<long long>(year + 4799) * 1461 / 4 + day -
                  (static_cast<long long>(year + 4899) / 100) * 3 / 4 - 2465022;
    return n * 1440.0 + hour * 60 + minute + seconds / 60;
}

} // namespace

Gvar::Gvar()
    : refLon(0), refRadius(0), refLat(0), refYaw(0), epoch(0),
      imcStart(0), lonDelta{}, radiusDelta{}, latDelta{}, yawDelta{}, attitudeRate(0), attitudeOffset(0),
      imageTime(0), instrument(0), timeDependent(false), incMax(0), elevMax(0), scanMax(0), elevInc(0),
      scanInc(0), elevLine(0), scanPixel(0), subLat(0), subLon(0), sat{}, q3(0), orbit{}, inst{}, misRoll(0),
      misPitch(0) {
    // Four zeros select the default maxima; instrument is 0 here, so the object starts as an
    // imager above longitude 0.
    initConstants(0, 0, 0, 0);
    initParams();
}

int Gvar::initConstants(int nsCycles, int nsIncrements, int ewCycles, int ewIncrements) {
    // Read at the time of the call, so instrument has to be set before this runs.
    bool sounder = instrument == 1;
    incMax = sounder ? 2805 : 6136;
    elevMax = sounder ? 0.22089375 : 0.220896;
    scanMax = sounder ? 0.2454375 : 0.24544;
    elevInc = sounder ? 1.75e-5 : 8.0e-6;
    scanInc = sounder ? 3.5e-5 : 1.6e-5;
    elevLine = sounder ? 2.8e-4 : 2.8e-5;
    scanPixel = sounder ? 2.8e-4 : 1.6e-5;
    // A single zero argument keeps the default maxima. For the imager, 4 cycles and 3068
    // increments north-south give (4 * 6136 + 3068) * 8e-6 = 0.220896, the default again; the
    // sounder counts its north-south cycles down from 9.
    if (nsCycles && nsIncrements && ewCycles && ewIncrements) {
        elevMax = sounder ? ((9 - nsCycles) * incMax - nsIncrements) * elevInc
                          : (nsCycles * incMax + nsIncrements) * elevInc;
        scanMax = (ewIncrements + ewCycles * incMax) * scanInc;
    }
    return 1;
}

double Gvar::epochTime(unsigned int first, unsigned int second) {
    // Decimal digit k of a word, one per four bits, the most significant first. The words
    // 0x19950321 and 0x23045678 read as year 1995, day 032, 12:30 and 45.678 seconds; the hour
    // straddles the two words.
    auto digit = [](unsigned int w, int k) { return static_cast<int>(w >> (28 - 4 * k) & 0xf); };
    int year = digit(first, 0) * 1000 + digit(first, 1) * 100 + digit(first, 2) * 10 + digit(first, 3);
    int day = digit(first, 4) * 100 + digit(first, 5) * 10 + digit(first, 6);
    int hour = digit(first, 7) * 10 + digit(second, 0);
    int minute = digit(second, 1) * 10 + digit(second, 2);
    double seconds = digit(second, 3) * 10 + digit(second, 4) + digit(second, 5) / 10.0 +
                     digit(second, 6) / 100.0 + digit(second, 7) / 1000.0;
    return minutesSince1950(year, day, hour, minute, seconds);
}

double Gvar::epochTime(DateVal const& d) {
    return minutesSince1950(d.year, dayOfYear(d), d.hour == Const::MISS ? 0 : d.hour,
                            d.minute == Const::MISS ? 0 : d.minute, d.second == Const::MISS ? 0 : d.second);
}

// Reads 5 + 2 * MAX_SINES + 5 * MAX_MONOMIALS words whatever the two counts say, because unused
// slots still take up their place. The caller's array must be that long.
int Gvar::setAttitudeAngle(int const* w, AttitudeAngle& a) {
    a = AttitudeAngle();
    a.expMagnitude = w[0] * 1e-7;
    a.expTime = w[1] * 1e-2;
    a.mean = w[2] * 1e-7;
    // Clamped because adjustAttitude loops up to this count over the fixed arrays; the monomial
    // count below is treated alike.
    a.sines = w[3] < 0 ? 0 : w[3] > MAX_SINES ? MAX_SINES : w[3];
    int at = 4;
    for (int k = 0; k < MAX_SINES; ++k, at += 2) {
        a.sineMagnitude[k] = w[at] * 1e-7;
        a.sinePhase[k] = w[at + 1] * 1e-7;
    }
    a.monomials = w[at] < 0 ? 0 : w[at] > MAX_MONOMIALS ? MAX_MONOMIALS : w[at];
    ++at;
    for (int k = 0; k < MAX_MONOMIALS; ++k, at += 5) {
        a.application[k] = w[at];
        a.order[k] = w[at + 1];
        a.monoMagnitude[k] = w[at + 2] * 1e-7;
        a.monoPhase[k] = w[at + 3] * 1e-7;
        a.monoZero[k] = w[at + 4] * 1e-7;
    }
    return 1;
}

// Sums the mean, a decaying exponential, the sinusoids and the monomial sinusoids. wa is an angle
// in radians, te the minutes since the exponential began.
double Gvar::adjustAttitude(AttitudeAngle const& a, double wa, double te) {
    double angle = a.mean;
    // Before its start the exponential would grow instead of decay, and a zero time constant would
    // divide by zero, so both cases drop the term.
    if (te >= 0 && a.expTime > 0)
        angle += a.expMagnitude * std::exp(-te / a.expTime);
    for (int k = 0; k < a.sines; ++k)
        angle += a.sineMagnitude[k] * std::cos(k * wa + a.sinePhase[k]);
    for (int k = 0; k < a.monomials; ++k)
        angle += a.monoMagnitude[k] * std::pow(wa - a.monoZero[k], a.order[k]) *
                 std::cos(a.application[k] * wa + a.monoPhase[k]);
    return angle;
}

// Instrument to body by the small-angle rotation of roll, pitch and yaw, then body to earth.
int Gvar::instMatrix(Attitude const& a, double const b[3][3], double out[3][3]) {
    double r = a.roll, p = a.pitch, y = a.yaw;
    // The half squares on the diagonal keep the columns at unit length up to second order, which
    // holds only for small angles.
    double rpy[3][3] = {{1 - 0.5 * (p * p + y * y), -y, p},
                        {y + p * r, 1 - 0.5 * (y * y + r * r), -r},
                        {-p + r * y, r + p * y, 1 - 0.5 * (p * p + r * r)}};
    // out must not be the same array as b, whose row is still being read while out is filled.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = b[i][0] * rpy[0][j] + b[i][1] * rpy[1][j] + b[i][2] * rpy[2][j];
    return 1;
}

// The orbit te minutes after epoch from the four series, in the angle w the earth has turned
// since: radial distance (km beyond the nominal), latitude and yaw come wholly from their
// series, the longitude is the reference plus its series.
void Gvar::orbitAt(double te, double& lon, double& radius, double& lat, double& yawAngle) const {
    double w = EARTH_TURN * te;
    auto s = [w](double k) { return std::sin(k * w); };
    auto c = [w](double k) { return std::cos(k * w); };
    // The terms numbered from 1, as the series are written.
    auto L = [this](int n) { return lonDelta[n - 1]; };
    auto R = [this](int n) { return radiusDelta[n - 1]; };
    auto G = [this](int n) { return latDelta[n - 1]; };
    auto Y = [this](int n) { return yawDelta[n - 1]; };
    lon = refLon + L(1) + (L(2) + L(3) * w) * w +
          2 * (L(10) * s(0.927) + L(11) * c(0.927) + L(4) * s(1) + L(5) * c(1) + L(6) * s(2) + L(7) * c(2) +
               L(8) * s(1.9268) + L(9) * c(1.9268) + w * (L(12) * s(1) + L(13) * c(1)));
    radius = R(1) + R(2) * c(1) + R(3) * s(1) + R(4) * c(2) + R(5) * s(2) + R(6) * c(1.9268) +
             R(7) * s(1.9268) + R(8) * c(0.927) + R(9) * s(0.927) + w * (R(10) * c(1) + R(11) * s(1));
    double d = G(1) + G(2) * c(1) + G(3) * s(1) + G(4) * c(2) + G(5) * s(2) +
               w * (G(6) * c(1) + G(7) * s(1)) + G(8) * c(0.927) + G(9) * s(0.927);
    // The series gives the sine of the latitude, and this is the start of the arcsine series: 0.1
    // becomes 0.1001667. The yaw below is treated the same way.
    lat = d * (1 + d * d / 6);
    double e = Y(1) + Y(2) * s(1) + Y(3) * c(1) + Y(4) * s(2) + Y(5) * c(2) +
               w * (Y(6) * s(1) + Y(7) * c(1)) + Y(8) * s(0.927) + Y(9) * c(0.927);
    yawAngle = e * (1 + e * e / 6);
}

int Gvar::initParams() {
    double lon = refLon, radius = refRadius, lat = refLat, yawAngle = refYaw;
    Attitude att = refAttitude;
    // Reset first, so that misalignments of an earlier time-dependent setup do not linger in a
    // fixed one.
    misRoll = misPitch = 0;
    if (timeDependent) {
        // Both times are in minutes and must count from the same origin.
        double te = imageTime - epoch;
        orbitAt(te, lon, radius, lat, yawAngle);
        double wa = attitudeRate * te;
        double ta = te - attitudeOffset;
        att.roll += adjustAttitude(roll, wa, ta) + imcCorrection.roll;
        att.pitch += adjustAttitude(pitch, wa, ta) + imcCorrection.pitch;
        att.yaw += adjustAttitude(yaw, wa, ta) + imcCorrection.yaw;
        // Kept apart from the attitude, since lineOfSight applies them to the viewing vector
        // itself.
        misRoll = adjustAttitude(rollMisalign, wa, ta);
        misPitch = adjustAttitude(pitchMisalign, wa, ta);
    }
    // Turns the geocentric latitude into the geodetic one; 0.1 degrees becomes about 0.10067.
    subLat = std::atan(AEBE2 * std::tan(lat)) * Const::RDC;
    subLon = lon * Const::RDC;
    // radius is only the excess over the nominal orbit, so 0 puts the satellite at about 6.6105
    // earth radii.
    double r = (radius + NOMINAL_RADIUS) / ORBIT_EARTH;
    double sla = std::sin(lat), cla = std::cos(lat), slo = std::sin(lon), clo = std::cos(lon);
    sat[0] = r * cla * clo;
    sat[1] = r * cla * slo;
    sat[2] = r * sla;
    // The ellipsoid equation at the satellite, positive outside the earth. It is the constant term
    // of the quadratic solved for each line of sight.
    q3 = sat[0] * sat[0] + sat[1] * sat[1] + AEBE2 * sat[2] * sat[2] - 1;
    // Columns: the instrument's east, south and nadir axes in earth coordinates, turned by yaw.
    double east[3] = {-slo, clo, 0}, north[3] = {-sla * clo, -sla * slo, cla};
    double sy = std::sin(yawAngle), cy = std::cos(yawAngle);
    for (int i = 0; i < 3; ++i) {
        orbit[i][0] = cy * east[i] + sy * north[i];
        orbit[i][1] = sy * east[i] - cy * north[i];
        orbit[i][2] = -sat[i] / r;
    }
    // Comes last because it multiplies the orbit matrix just filled.
    return instMatrix(att, orbit, inst);
}

int Gvar::tran(SatPoint const& in, SatAngle& out) const {
    double base = instrument == 1 ? 4.5 : 2.5;
    out.elev = static_cast<float>(elevMax - (in.line - base) * elevLine);
    out.scan = static_cast<float>((in.elem - 1) * scanPixel - scanMax);
    return 1;
}

int Gvar::tran(SatAngle const& in, SatPoint& out) const {
    double base = instrument == 1 ? 4.5 : 2.5;
    out.line = static_cast<float>((elevMax - in.elev) / elevLine + base);
    out.elem = static_cast<float>((scanMax + in.scan) / scanPixel + 1);
    return 1;
}

// The unit line of sight of the angles in earth coordinates, after the misalignments (small
// rotations about the instrument's east and south axes).
int Gvar::lineOfSight(SatAngle const& in, double g[3]) const {
    double se = std::sin(in.elev), ce = std::cos(in.elev), ss = std::sin(in.scan), cs = std::cos(in.scan);
    // East, south and nadir components; zero angles give (0, 0, 1), straight down.
    double u[3] = {ss, -cs * se, cs * ce};
    double m[3] = {u[0] + misPitch * u[2], u[1] - misRoll * u[2], u[2] - misPitch * u[0] + misRoll * u[1]};
    for (int i = 0; i < 3; ++i)
        g[i] = inst[i][0] * m[0] + inst[i][1] * m[1] + inst[i][2] * m[2];
    return 1;
}

int Gvar::tran(SatAngle const& in, EarthPoint& out) const {
    double g[3];
    lineOfSight(in, g);
    // Points at distance h along the line lie on the ellipsoid where q1 * h * h + 2 * q2 * h + q3
    // = 0.
    double q1 = g[0] * g[0] + g[1] * g[1] + AEBE2 * g[2] * g[2];
    double q2 = sat[0] * g[0] + sat[1] * g[1] + AEBE2 * sat[2] * g[2];
    double d = q2 * q2 - q1 * q3;
    // No real root means that the line passes the earth by.
    if (d < -LIMB || q1 <= 0)
        return fail(out);
    if (d < 0)
        d = 0;
    // q2 is negative when looking towards the earth, so this is the nearer crossing, the visible
    // side. Straight down from 6.6105 radii, q2 is -6.6105, d is 1 and h is 5.6105.
    double h = -(q2 + std::sqrt(d)) / q1;
    double p[3] = {sat[0] + h * g[0], sat[1] + h * g[1], sat[2] + h * g[2]};
    out.lat = static_cast<float>(std::atan(AEBE2 * p[2] / std::hypot(p[0], p[1])) * Const::RDC);
    out.lon = static_cast<float>(std::atan2(p[1], p[0]) * Const::RDC);
    return 1;
}

int Gvar::tran(EarthPoint const& in, SatAngle& out) const {
    double lat = in.lat * Const::DRC, lon = in.lon * Const::DRC;
    // The geocentric position on the ellipsoid, in equatorial radii.
    double psi = std::atan(std::tan(lat) / AEBE2);
    double sp = std::sin(psi), cp = std::cos(psi);
    double r = 1 / std::sqrt(cp * cp + AEBE2 * sp * sp);
    double f[3] = {r * cp * std::cos(lon), r * cp * std::sin(lon), r * sp};
    double ft[3] = {f[0] - sat[0], f[1] - sat[1], f[2] - sat[2]};
    // A point on the far side: its normal faces away from the satellite.
    if (f[0] * ft[0] + f[1] * ft[1] + AEBE2 * f[2] * ft[2] > 0) {
        out.elev = out.scan = static_cast<float>(missing());
        return 0;
    }
    double n = std::sqrt(ft[0] * ft[0] + ft[1] * ft[1] + ft[2] * ft[2]);
    double m[3];
    // Multiplies by the transpose of inst, which serves as its inverse because the matrix is a
    // rotation to within the small-angle terms.
    for (int j = 0; j < 3; ++j)
        m[j] = (inst[0][j] * ft[0] + inst[1][j] * ft[1] + inst[2][j] * ft[2]) / n;
    // Undo the misalignments (the transpose of the small rotation).
    double u[3] = {m[0] - misPitch * m[2], m[1] + misRoll * m[2], m[2] + misPitch * m[0] - misRoll * m[1]};
    out.elev = static_cast<float>(std::atan2(-u[1], u[2]));
    // Rounding can push the component just past 1, where asin would return NaN.
    out.scan = static_cast<float>(std::asin(u[0] > 1 ? 1 : u[0] < -1 ? -1 : u[0]));
    return 1;
}

int Gvar::tran(SatPoint const& in, EarthPoint& out) const {
    SatPoint p = in;
    if (instrument == 1) {
        // Sounder points are numbered ten times finer outside than in the angle formulas: 1 stays
        // 1 and 11 becomes 2. The opposite conversion maps 2 back to 11.
        p.line = (9 + in.line) / 10;
        p.elem = (9 + in.elem) / 10;
    }
    SatAngle a;
    tran(p, a);
    return tran(a, out);
}

int Gvar::tran(EarthPoint const& in, SatPoint& out) const {
    SatAngle a;
    // The range and missing-value tests come first, so the angle conversion sees only usable
    // coordinates; a hidden point ends here too.
    if (in.lat < -90 || in.lat > 90 || in.lat == Const::MISS || in.lon == Const::MISS || !tran(in, a)) {
        out.line = out.elem = static_cast<float>(missing());
        return 0;
    }
    tran(a, out);
    if (instrument == 1) {
        out.line = 10 * out.line - 9;
        out.elem = 10 * out.elem - 9;
    }
    return 1;
}

int Gvar::getSubPoint(EarthPoint& out) const {
    // In degrees as initParams last left them; the longitude is not wrapped to a range.
    out.lat = static_cast<float>(subLat);
    out.lon = static_cast<float>(subLon);
    return 1;
}

} // namespace VYK
