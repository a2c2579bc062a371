#ifndef VYK_RADAR_LEV2DATA_H
#define VYK_RADAR_LEV2DATA_H

namespace VYK {

// The header of one Level II message and, for radar data messages, of its radial. Numbers
// the message does not carry stay MISS.
class Lev2Data {
public:
    Lev2Data();

    int init();
    int print() const;
    // Coverage patterns 30 to 39 scan clear air; all others (121, 212, 215 among them) are
    // precipitation patterns.
    bool isClearAir() const { return vcp >= 30 && vcp <= 39; }

    char identifier[5];
    float latitude;
    float longitude;
    int height; // site height, m
    int messType;
    int seq;
    int messDate; // days, 1 = 1 January 1970
    int messTime; // milliseconds of the day
    int numSeg;
    int segNum;
    int radTime;
    int radDate;
    float range; // unambiguous range, km
    float azimuth;
    int radNum;
    int radStatus;
    int radLength;
    float azRes; // degrees, 0.5 or 1.0
    int compression;
    float elevation;
    int elevNum;
    int spotBlank;
    int azIndex;
    int blockCount;
    float refRange; // to the first gate, km
    float dopRange;
    float refSize; // gate interval, km
    float dopSize;
    int refGates;
    int dopGates;
    int sector;
    int refPtr;
    int velPtr;
    int swPtr;
    int volPtr;
    int elevPtr;
    int radPtr;
    float dopRes; // velocity resolution code: 2 is 0.5 m/s, 4 is 1 m/s
    int vcp;
    float nyquist; // m/s
    float atten;   // dB/km
    float thresh;  // dB
};

} // namespace VYK

#endif
