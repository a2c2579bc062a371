#ifndef VYK_GRAPHICS_POSTSCRIPT_H
#define VYK_GRAPHICS_POSTSCRIPT_H

#include "graphics/FileDevice.h"

namespace VYK {

// Writes a drawing as a PostScript program, plain or Encapsulated, colour or grey, landscape
// (rotated on the page) or portrait. Plot coordinates are points with y up; every line and fill
// is written with all its attributes, images as hexadecimal data; no device text.
//
// Parameters: "name,option,...": the first field names the output ("vyk.ps"; "|command"
// pipes, "+name" appends) unless it is one of the options "port", "land", "eps", "noeps",
// "color", "gray", "scale=F", "lwidth=F", "sz=W:H" (inches), "letter", "legal", "11x17", "a4",
// "a3", "ansid".
class Postscript : public FileDevice {
public:
    Postscript();
    ~Postscript() override;

    int init() override;
    int setParam(const char* param) override;
    int open() override;  // writes the prolog
    int close() override; // the trailer unless appending; 0 when not open or output was lost

    int setLineWidth(int what, float width) override;
    int drawLine(int what, float x1, float y1, float x2, float y2) override;
    int drawLine(int what, Points& p) override;
    int drawFill(int what, Points& p) override;
    int drawImage(Image& img, float x, float y) override;
    int drawImage(Image& img, int transparent, float x, float y) override;
    using FileDevice::setClip;
    int setClip(float x1, float y1, float x2, float y2) override;
    int message(const char* text) override;

    // The page rectangle (llx, lly, urx, ury) in points that the drawing covers after the
    // orientation, size and scale; what an EPS file declares as its bounding box.
    int getBoundingBox(int box[4]) const;

private:
    int applyOption(const char* field, float inches[2]) override;
    int outputColor(int value, bool area = false);
    int outputAttributes(int what);
    int writePath(Points& p);

    bool eps;
    bool color;
    bool portrait;
};

} // namespace VYK

#endif
