#ifndef VYK_SATELLITE_SATTOOL_H
#define VYK_SATELLITE_SATTOOL_H

namespace VYK {

class Image;

// Infrared calibration of 8-bit satellite pixels: index i (0 the warmest) stands for the
// 10-bit count C = (255 - i) * 4, and a calibration turns the count into a temperature in
// degrees Celsius, or back. The image readers fill an image's value table with it.
class SatTool {
public:
    // Linear: K = a + b * C.
    static float toIRTemp(int index, float a, float b);
    static int toIRInd(float celsius, float a, float b);
    // Planck form: K = c2 / ln(c1 / (C + b) + 1).
    static float toIRTemp(int index, float c2, float c1, float b);
    static int toIRInd(float celsius, float c2, float c1, float b);
    // GOES-7, the GOES-I series and MTSAT.
    static float toIRG7Temp(int index);
    static int toIRG7Ind(float celsius);
    static float toIRGITemp(int index);
    static int toIRGIInd(float celsius);
    static float toIRMTTemp(int index);
    static int toIRMTInd(float celsius);

    // Fills the image's value table from a calibration name ("goesi", "goes7", "mtsat",
    // "mete", "meti") or from constants "c2:c1:offset" (Planck) or "offset:slope" (linear); an
    // empty name changes nothing. Returns 1.
    static int addCalibration(Image& img, char const* name);
};

} // namespace VYK

#endif
