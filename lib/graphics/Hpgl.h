#ifndef VYK_GRAPHICS_HPGL_H
#define VYK_GRAPHICS_HPGL_H

#include "graphics/FileDevice.h"

namespace VYK {

// Writes a drawing as an HP-GL/2 plotter program, optionally wrapped in PCL so that a PCL
// printer switches into HP-GL/2 and back. Everything is drawn with pen 1: colours are stored,
// never written; no device text, no images.
//
// Parameters: "name,option,...": the first field names the output ("vyk.hpgl"; "|command"
// pipes, "+name" appends) unless it is one of the options "port", "land", "pcl", "nopcl",
// "lj", "color", "gray", "scale=F", "rot=N", "lwidth=F", "sz=W:H" (inches), "letter", "legal",
// "11x17", "a4", "a3", "ansid", "roll=W" (W inches by 23).
class Hpgl : public FileDevice {
public:
    enum PclMode { PLAIN = 0, PCL = 1, LASERJET = 2 };

    Hpgl();
    ~Hpgl() override;

    int init() override;
    int setParam(const char* param) override;
    int open() override;  // the prolog, only the pen-width line when appending
    int close() override; // page end and PCL postamble unless appending; 0 when output was lost

    int getImage(Image& img) override; // leaves the image as it is

    int drawLine(int what, float x1, float y1, float x2, float y2) override;
    int drawLine(int what, Points& p) override;
    int drawFill(int what, Points& p) override;
    // Draws nothing; the colours of an indexed image get their device values.
    int drawImage(Image& img, float x, float y) override;
    int drawImage(Image& img, int transparent, float x, float y) override;
    using FileDevice::setClip;
    int setClip(float x1, float y1, float x2, float y2) override;

    int getPclMode() const { return pclMode; }
    int getRotation() const { return rotation; }

private:
    int applyOption(const char* field, float inches[2]) override;
    int outputAttributes(int what);

    int pclMode;
    bool color;
    int rotation;
};

} // namespace VYK

#endif
