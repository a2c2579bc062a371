#ifndef VYK_SATELLITE_SATIMAGEFORMAT_H
#define VYK_SATELLITE_SATIMAGEFORMAT_H

namespace VYK {

struct ImageFormat;

// The image file front end of graphics (ImageFile) reads and writes the own image format and
// reads GINI through the readers of this subsystem, which sits above it. The library registers
// both when it is loaded; install() registers them again (after a test replaced them).
class SatImageFormat {
public:
    static ImageFormat const* getOwnFormat();
    static ImageFormat const* getGiniFormat();
    static int install();
};

} // namespace VYK

#endif
