/*
 * Computes where the sun stands from series in the time since an epoch, with angles in degrees.
 * setTime() must come first: it turns a julian date into sidereal time, right ascension and
 * declination, which setElevAz() combines with the observer's position. getElevHour() needs both
 * and repeats setTime() while it closes in on a crossing. After a crossing is found the object
 * therefore holds that time, while elev and azimuth are still those of the last setElevAz().
 */
#include "geo/Planet.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/Vyk.h"

#include <cmath>

namespace VYK {

namespace {

constexpr double RAD = M_PI / 180.0;

// fmod() keeps the sign, so a negative angle stays negative: -370 gives -10.
double mod360(double v) { return std::fmod(v, 360.0); }
double sind(double v) { return std::sin(v * RAD); }
double cosd(double v) { return std::cos(v * RAD); }

} // namespace

Planet::Planet() { init(); }

int Planet::init() {
    julian = sidereal = ra = dec = elev = elevRefract = azimuth = Const::MISS;
    loc.init();
    return 1;
}

double Planet::getJulian(Date& date) {
    int y = date.year, m = date.month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last. Noon on 1 January 2000 gives y = 1999, m = 13 and 428 + 730134 + 1 + 1720994.5 + 0.5 =
    // 2451558; the century correction 2 - 19 + 4 = -13 makes it 2451545.
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    double jd = std::trunc(30.6001 * (m + 1)) + std::trunc(365.25 * y) + date.day + 1720994.5 +
                date.hour / 24.0 + date.minute / 1440.0 + date.second / 86400.0;
    if (date.year >= 1584) {
        double a = std::trunc(y / 100.0);
        jd += 2 - a + std::trunc(a / 4);
    }
    return jd;
}

int Planet::setTime(Date& date) { return setTime(getJulian(date)); }

int Planet::setTime(double jd) {
    julian = jd;
    double d = jd - 2451545.0;
    double t = d / 36525.0 + 1.0;
    double whole;
    // A julian day begins at noon; adding 0.5 makes the fraction the part of the day since
    // midnight.
    sidereal = mod360(std::modf(jd + 0.5, &whole) * 360.0 + 99.690983 + (36000.76892 + 0.0003870833 * t) * t);
    Vyk::outDebug("D2000: %f C1900: %f Sid: %f\n", d, t, sidereal);

    double lm = mod360(218.31624 + 13.176396 * d);
    double om = mod360(125.0434 - 0.0529538 * d);
    double l = mod360(280.4668 + 0.9856472 * d);
    double m = mod360(357.52536 + 0.985603 * d);
    double v = mod360(50.40828 + 1.602129 * d);
    double ma = mod360(19.38816 + 0.524021 * d);
    double j = mod360(20.35116 + 0.083091 * d);
    Vyk::outDebug("sun: %f %f venus: %f mars: %f jupiter: %f\n", l, m, v, ma, j);

    double lambda = l + 1.91946 * sind(m) + 0.020094 * sind(2 * m) - 0.004789 * t * sind(m) -
                    0.004722 * sind(om) - 0.001944 * cosd(m - j) + 0.001666 * sind(lm - l) +
                    0.001388 * sind(4 * m - 8 * ma + 3 * j) - 0.001388 * cosd(2 * (m - v)) -
                    0.001111 * sind(m - v) + 0.001111 * cosd(4 * m - 8 * ma + 3 * j) +
                    0.000833 * sind(2 * (m - v)) - 0.000833 * sind(j) - 0.000833 * sind(2 * (m - j));
    lambda = mod360(lambda);
    double eps = 23.4522 - 0.013055 * t + 0.0025 * cosd(om);
    dec = std::asin(sind(eps) * sind(lambda)) / RAD;
    double c = cosd(lambda) / cosd(dec);
    // Rounding can push c just past 1, where acos() gives NaN. acos() covers only 0 to 180, so a
    // negative declination selects the other half: lambda = 270 gives 90, then 360 - 90 = 270.
    ra = std::acos(c > 1 ? 1 : (c < -1 ? -1 : c)) / RAD;
    if (dec < 0)
        ra = 360.0 - ra;
    Vyk::outDebug("DEC: %f RAS: %f\n", dec, ra);
    return 1;
}

int Planet::setLocate(EarthPoint& where) { return setElevAz(where); }

int Planet::setElevAz(EarthPoint& where) {
    loc = where;
    double h = mod360(sidereal - ra + loc.lon);
    if (h < -90)
        h += 360;
    double phi = loc.lat;
    // Measured from north through east. atan2() returns -180 to 180, so western values are lifted
    // by 360: -90 becomes 270.
    azimuth = std::atan2(-sind(h), cosd(phi) * std::tan(dec * RAD) - sind(phi) * cosd(h)) / RAD;
    if (azimuth < 0)
        azimuth += 360;
    double s = cosd(phi) * cosd(dec) * cosd(h) + sind(phi) * sind(dec);
    elev = std::asin(s > 1 ? 1 : (s < -1 ? -1 : s)) / RAD;
    Vyk::outDebug("LHA: %f AZ: %f EL: %f\n", h, azimuth, elev);

    elevRefract = refract(elev);
    return 1;
}

// Two fits that meet at 4.48, where both add about 0.17; at 0 the lift is about 0.48.
double Planet::refract(double e) {
    if (e >= 4.48 && e <= 90) {
        double t = std::tan(e * RAD);
        return e + 0.0161388 / t - 1.94444e-5 / (t * t * t) + 2.38888e-8 / (t * t * t * t * t);
    }
    if (e > -0.577 && e < 4.48)
        return e + 0.481944 - 0.143944 * e + 0.0287222 * e * e - 0.00355277 * e * e * e +
               0.0001975 * e * e * e * e;
    return -90;
}

// Works by repetition, because the sun's position changes with the trial hour h0. The time and the
// observer must be set before. The result counts from midnight UTC of the day in julian, so it can
// fall below 0 or above 24.
double Planet::getElevHour(int dir, double elevation) {
    double whole;
    double h0 = std::modf(julian - 0.5, &whole) * 24.0;
    if (h0 < 0)
        h0 += 24.0;
    double start = julian - h0 / 24.0;
    double h = h0;
    double phi = loc.lat;
    for (int pass = 1;; ++pass) {
        // The cosine of the hour angle at which the sun has this elevation; beyond 1 or -1 there
        // is no such angle.
        double c = (sind(elevation) - sind(phi) * sind(dec)) / (cosd(phi) * cosd(dec));
        if (pass == 1 && (c > 1 || c < -1)) {
            if (c <= -1.1)
                return 1000;
            if (c >= 1.1)
                return -1000;
            // Just outside: the trial hour moves half a day and the next pass decides with the
            // same sun position.
            h0 += dir < 0 ? -12 : 12;
            continue;
        }
        if (c > 1)
            return -1000;
        if (c < -1)
            return 1000;
        double delta = sidereal - ra + loc.lon - dir * std::acos(c) / RAD;
        // Folded to within half a turn, so the hour moves by 12 at most. The sky turns 15 degrees
        // an hour: a delta of 30 moves it back by 2.
        delta = std::fmod(delta, 360.0);
        if (delta > 180)
            delta -= 360;
        else if (delta < -180)
            delta += 360;
        Vyk::outDebug("Ra: %f Sid: %f Lon: %f\n", ra, sidereal, loc.lon);
        h = h0 - delta / 15.0;
        Vyk::outDebug("Hour: %f Delta: %f Diff: %f = %f\n", h0, std::acos(c) / RAD, delta, h);
        setTime(start + h / 24.0);
        // 0.01 degrees is 2.4 seconds of time.
        if (pass >= 10 || std::fabs(delta) <= 0.01) {
            Vyk::outDebug("Hour: %f\n\n", h);
            return h;
        }
        h0 = h;
    }
}

// The hour comes from julian, not from date, so date must be the day given to setTime(). The casts
// cut towards zero: h = 5.515625 gives 5, 30 and 56, and the result is 19856.
double Planet::getElevDate(Date& date, int dir, double elevation, Date& out) {
    out.init();
    double h = getElevHour(dir, elevation);
    if (h <= -1000 || h >= 1000)
        return h;
    out = date;
    int hh = static_cast<int>(h);
    int mm = static_cast<int>((h - hh) * 60);
    int ss = static_cast<int>(((h - hh) * 60 - mm) * 60);
    out.adjustSecond(hh, mm, static_cast<float>(ss));
    out.print();
    return hh * 3600 + mm * 60 + ss;
}

int Planet::print() const {
    Vyk::outMessage("Julian: %f Sid: %f RA: %f Dec: %f El: %f Az: %f\n", julian, sidereal, ra, dec, elev,
                    azimuth);
    return 1;
}

} // namespace VYK
