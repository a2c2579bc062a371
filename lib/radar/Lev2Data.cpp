#include "radar/Lev2Data.h"

#include "core/Const.h"

#include <cstdio>

namespace VYK {

Lev2Data::Lev2Data() { init(); }

int Lev2Data::init() {
    int const imiss = static_cast<int>(Const::MISS);
    float const fmiss = Const::MISS;
    identifier[0] = '\0';
    latitude = longitude = fmiss;
    height = messType = seq = messDate = messTime = numSeg = segNum = imiss;
    radTime = radDate = imiss;
    range = azimuth = fmiss;
    radNum = radStatus = radLength = imiss;
    azRes = fmiss;
    compression = imiss;
    elevation = fmiss;
    elevNum = spotBlank = azIndex = blockCount = imiss;
    refRange = dopRange = refSize = dopSize = fmiss;
    refGates = dopGates = sector = imiss;
    refPtr = velPtr = swPtr = volPtr = elevPtr = radPtr = imiss;
    dopRes = fmiss;
    vcp = imiss;
    nyquist = atten = thresh = fmiss;
    return 1;
}

int Lev2Data::print() const {
    std::printf("Identifier: %s\n", identifier);
    std::printf("Latitude: %.3f\n", latitude);
    std::printf("Longitude: %.3f\n", longitude);
    std::printf("Elevation: %d\n", height);
    std::printf("Mess type: %d\n", messType);
    std::printf("Seq: %d\n", seq);
    std::printf("Date: %d\n", messDate);
    std::printf("Time: %d\n", messTime);
    std::printf("Num seg: %d\n", numSeg);
    std::printf("Seg num: %d\n", segNum);
    std::printf("Range: %.1f\n", range);
    std::printf("Rad azimuth: %.2f\n", azimuth);
    std::printf("Rad num: %d\n", radNum);
    std::printf("Rad status: %d\n", radStatus);
    std::printf("Compression: %d\n", compression);
    std::printf("Elev ang: %.2f\n", elevation);
    std::printf("Elev num: %d\n", elevNum);
    std::printf("Block count: %d\n", blockCount);
    std::printf("Range to first refl: %.2f\n", refRange);
    std::printf("Range to first vel: %.2f\n", dopRange);
    std::printf("Refl data size: %.2f\n", refSize);
    std::printf("Doppler data size: %.2f\n", dopSize);
    std::printf("Num refl gates: %d\n", refGates);
    std::printf("Num vel gates: %d\n", dopGates);
    std::printf("Sector num within cut: %d\n", sector);
    std::printf("Refl data ptr: %d\n", refPtr);
    std::printf("Dop data ptr: %d\n", velPtr);
    std::printf("Spect data ptr: %d\n", swPtr);
    std::printf("Volume data ptr: %d\n", volPtr);
    std::printf("Elevation data ptr: %d\n", elevPtr);
    std::printf("Radial data ptr: %d\n", radPtr);
    std::printf("Doppler res: %.2f\n", dopRes);
    std::printf("Coverage patt: %d\n", vcp);
    return 1;
}

} // namespace VYK
