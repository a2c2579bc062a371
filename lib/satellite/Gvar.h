#ifndef VYK_SATELLITE_GVAR_H
#define VYK_SATELLITE_GVAR_H

#include "satellite/Attitude.h"
#include "satellite/SatAngle.h"
#include "satellite/SatPoint.h"

namespace VYK {

class DateVal;
class EarthPoint;

// Navigation of GOES I-M imager and sounder images: image line and element, instrument
// elevation and scan angles and earth latitude and longitude, from the orbit and attitude set
// that comes with the image. Angles are radians, distances kilometres, earth positions
// geodetic degrees, longitudes east.
//
// Set up with initConstants() and initParams() once the set is stored; the tran() pairs then
// convert one point at a time, 1 on success, 0 with missing coordinates off the earth.
class Gvar {
public:
    static constexpr int MAX_SINES = 15;
    static constexpr int MAX_MONOMIALS = 4;

    // An attitude angle as a function of the orbit angle and the time since epoch.
    struct AttitudeAngle {
        double expMagnitude = 0, expTime = 0, mean = 0;
        int sines = 0;
        double sineMagnitude[MAX_SINES] = {}, sinePhase[MAX_SINES] = {};
        int monomials = 0;
        int application[MAX_MONOMIALS] = {}, order[MAX_MONOMIALS] = {};
        double monoMagnitude[MAX_MONOMIALS] = {}, monoPhase[MAX_MONOMIALS] = {}, monoZero[MAX_MONOMIALS] = {};
    };
    // Words of the navigation block one attitude angle takes at most.
    static constexpr int ATTITUDE_WORDS = 5 + 2 * MAX_SINES + 5 * MAX_MONOMIALS;

    Gvar();

    int initConstants(int nsCycles, int nsIncrements, int ewCycles, int ewIncrements);
    int initParams();

    static double epochTime(unsigned int first, unsigned int second);
    // Year (four digits), day of year, hour, minute, seconds of the value.
    static double epochTime(DateVal const& d);
    static int setAttitudeAngle(int const* words, AttitudeAngle& out);
    static double adjustAttitude(AttitudeAngle const& a, double wa, double te);
    static int instMatrix(Attitude const& a, double const b[3][3], double out[3][3]);

    int tran(SatPoint const& in, SatAngle& out) const;
    int tran(SatAngle const& in, SatPoint& out) const;
    int tran(SatAngle const& in, EarthPoint& out) const;
    int tran(EarthPoint const& in, SatAngle& out) const;
    int tran(SatPoint const& in, EarthPoint& out) const;
    int tran(EarthPoint const& in, SatPoint& out) const;

    int getSubPoint(EarthPoint& out) const;
    double getScanDelta() const { return scanPixel; }
    double getElevDelta() const { return elevLine; }
    int getInstrument() const { return instrument; }

    // The orbit and attitude set, as the navigation block stores it.
    double refLon, refRadius, refLat, refYaw;
    Attitude refAttitude;
    double epoch;    // minutes since 1950
    double imcStart; // minutes
    Attitude imcCorrection;
    double lonDelta[13], radiusDelta[11], latDelta[9], yawDelta[9];
    double attitudeRate;   // radians per minute
    double attitudeOffset; // minutes
    AttitudeAngle roll, pitch, yaw, rollMisalign, pitchMisalign;
    double imageTime; // minutes since 1950
    int instrument;   // 0 imager, 1 sounder
    bool timeDependent;

private:
    int lineOfSight(SatAngle const& in, double g[3]) const;
    void orbitAt(double te, double& lon, double& radius, double& lat, double& yawAngle) const;

    double incMax, elevMax, scanMax, elevInc, scanInc, elevLine, scanPixel;
    double subLat, subLon; // degrees
    double sat[3];         // satellite position, earth radii
    double q3;
    double orbit[3][3];
    double inst[3][3];
    double misRoll, misPitch;
};

} // namespace VYK

#endif
