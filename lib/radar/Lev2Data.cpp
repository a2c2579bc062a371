/*
 * Resets and prints the header of one Level II message. Lev2File::getBlock() calls init() before
 * it decodes a message, so an object reused in a loop carries nothing over from the last one. The
 * reader then fills in what the message type holds, and print() shows a numeric field left alone
 * as the MISS number.
 */
#include "radar/Lev2Data.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

Lev2Data::Lev2Data() { init(); }

int Lev2Data::init() {
    int const imiss = static_cast<int>(Const::MISS);
    float const fmiss = Const::MISS;
    // Ending the string at its first byte is enough: it prints as empty, and locateFromVolume()
    // tests that byte.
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
    // Type 31 sets these to 0 before it looks for blocks, so there an absent block reads 0, not
    // MISS.
    refPtr = velPtr = swPtr = volPtr = elevPtr = radPtr = imiss;
    dopRes = fmiss;
    vcp = imiss;
    nyquist = atten = thresh = fmiss;
    return 1;
}

int Lev2Data::print() const {
    Vyk::printf("Identifier: %s\n", identifier);
    Vyk::printf("Latitude: %.3f\n", latitude);
    Vyk::printf("Longitude: %.3f\n", longitude);
    // The site height in metres; the antenna angle is "Elev ang" below.
    Vyk::printf("Elevation: %d\n", height);
    Vyk::printf("Mess type: %d\n", messType);
    Vyk::printf("Seq: %d\n", seq);
    Vyk::printf("Date: %d\n", messDate);
    Vyk::printf("Time: %d\n", messTime);
    Vyk::printf("Num seg: %d\n", numSeg);
    Vyk::printf("Seg num: %d\n", segNum);
    Vyk::printf("Range: %.1f\n", range);
    Vyk::printf("Rad azimuth: %.2f\n", azimuth);
    Vyk::printf("Rad num: %d\n", radNum);
    Vyk::printf("Rad status: %d\n", radStatus);
    Vyk::printf("Compression: %d\n", compression);
    Vyk::printf("Elev ang: %.2f\n", elevation);
    Vyk::printf("Elev num: %d\n", elevNum);
    Vyk::printf("Block count: %d\n", blockCount);
    Vyk::printf("Range to first refl: %.2f\n", refRange);
    Vyk::printf("Range to first vel: %.2f\n", dopRange);
    Vyk::printf("Refl data size: %.2f\n", refSize);
    Vyk::printf("Doppler data size: %.2f\n", dopSize);
    Vyk::printf("Num refl gates: %d\n", refGates);
    Vyk::printf("Num vel gates: %d\n", dopGates);
    Vyk::printf("Sector num within cut: %d\n", sector);
    // Pointers count from the end of the 28-byte headers: 100 means byte 128 of the message.
    Vyk::printf("Refl data ptr: %d\n", refPtr);
    Vyk::printf("Dop data ptr: %d\n", velPtr);
    Vyk::printf("Spect data ptr: %d\n", swPtr);
    Vyk::printf("Volume data ptr: %d\n", volPtr);
    Vyk::printf("Elevation data ptr: %d\n", elevPtr);
    Vyk::printf("Radial data ptr: %d\n", radPtr);
    Vyk::printf("Doppler res: %.2f\n", dopRes);
    Vyk::printf("Coverage patt: %d\n", vcp);
    return 1;
}

} // namespace VYK
