#ifndef VYK_GRAPHICS_METAFILE_H
#define VYK_GRAPHICS_METAFILE_H

#include "graphics/FileDevice.h"

namespace VYK {

// Records a drawing as the text metafile "VYKMETA2": one record a line, blank-separated fields,
// coordinates in metafile units with the origin top-left and y down. Attribute records are
// written only when the value changes; the values a reader assumes before the first one are
// white (16777215), line style 1, fill style 0 and widths 1.
//
// Parameters: "device,name,options": the second field names the file ("meta.out" by default,
// "+name" appends); the options "sz=WxH" (size) and "file=name" are never taken as the name.
class MetaFile : public FileDevice {
public:
    static constexpr int WHITE = 16777215;

    MetaFile();
    ~MetaFile() override;

    int init() override;
    int setParam(const char* param) override;
    int open() override;  // writes the header, also when appending
    int close() override; // "#End of plot"; 0 when not open or when output was lost

    int setInverse(bool on) override;
    bool getInverse() override;
    int setSize(float w, float h) override;
    int setOffset(float x, float y) override;
    int getCoords(Rect& r) override;
    Rect getCoords() override; // (0, 0, width, height)

    int setColor(int what, int value) override;
    int setLineWidth(int what, float width) override;
    int setLineStyle(int what, int style) override;
    int setFillStyle(int what, int style) override;
    int drawLine(int what, float x1, float y1, float x2, float y2) override;
    int drawLine(int what, Points& p) override;
    int drawFill(int what, Points& p) override;
    int setImageAlign(int h, int v) override;
    int drawImage(Image& img, float x, float y) override;
    int drawImage(Image& img, int transparent, float x, float y) override;
    int setFont(const char* spec) override;
    int setTextAlign(int h, int v) override;
    int drawText(Point& p, const char* text) override;
    using FileDevice::setClip;
    int setClip(float x1, float y1, float x2, float y2) override;
    int message(const char* text) override;

private:
    int writePoints(const char* keyword, Points& p);
};

} // namespace VYK

#endif
