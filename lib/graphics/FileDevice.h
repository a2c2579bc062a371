#ifndef VYK_GRAPHICS_FILEDEVICE_H
#define VYK_GRAPHICS_FILEDEVICE_H

#include "graphics/Device.h"
#include "graphics/DeviceFile.h"
#include "graphics/Listener.h"

namespace VYK {

// What the devices without a window (PostScript, HPGL, metafile) share: the fixed answers of
// the window-only operations, the size, offset and title fields, the packed colour value and
// the output file. Each device keeps its own drawing, attributes and file format.
class FileDevice : public Device, public Listener {
public:
    static constexpr int TITLE_SIZE = 60;

    int getDevice(String& out) override;
    int resize(float w, float h) override;
    int manage() override;
    int unmanage() override;
    int addCallback(const char* name, Listener* l, const void* data) override;
    int doCallback(const char* type, const char* detail) override;
    void callback(const char* type, const char* detail, const void* data) override;
    int update() override;
    int clear() override;
    int clearRect(Rect& r) override;
    int setTitle(const char* title) override; // cut to 59 characters
    int setIcon(bool on) override;
    int setFixed(bool on) override;
    int setBackground(const char* colour) override;
    int getSize(float& w, float& h) override;
    float getWidth() override;
    float getHeight() override;
    int getOffset(float& x, float& y) override;
    int getCoords(Rect& r) override;
    Rect getCoords() override; // (0, height, width, 0): y grows upward
    // trunc(255r) * 65536 + trunc(255g) * 256 + trunc(255b).
    int allocColor(float r, float g, float b) override;
    int setImageAlign(int h, int v) override;
    int getImage(Image& img) override; // empties the image: nothing can be read back
    int setFont(const char* spec) override;
    int setTextAlign(int h, int v) override;
    int drawText(Point& p, const char* text) override;
    using Device::setClip;
    int setClip(Rect r) override;
    int setCursor(int n) override;
    int copyFrame(int to, int from) override;
    int displayFrame(int n) override;
    int clearFrame(int n) override;
    int newFrame(int n) override;
    int newFrame() override;
    bool isLooping() override;
    int getFrame() override;
    int setFrame(int n) override;
    int incFrame(int step) override;
    int deleteFrame(int n) override;
    int getNumFrames() override;
    int message(const char* text) override;
    int bell(int percent) override;

    int setFocus() { return 1; }
    int unsetFocus() { return 1; }

    // A name that a program built from data (a title, a station, a date) is opened as a plain
    // file of exactly that name: it never pipes and never appends.
    int setFileName(const char* name) { return out.setName(name, false); }
    const char* getFileName() const { return out.getName(); }

protected:
    explicit FileDevice(const char* defaultName);
    int initFile(float w, float h); // size, offset 0, empty title, default name

    // The pixels of an image record covering a clip box of cols x rows pixels: (x, y) is the
    // image column and row on the box's top-left corner, white fills what the image does not
    // cover. Each pixel is six hexadecimal digits of red, green, blue, or with `grey` two of
    // the grey level; a line ends after every 80 pixels and at the end of each row. Never more
    // rows or columns than the box holds, so a header written with the same counts matches.
    int writeImageRows(Image& img, float x, float y, int cols, int rows, bool grey);
    static int greyLevel(float r, float g, float b); // 0-255

    float width;
    float height;
    float offsetX;
    float offsetY;
    char title[TITLE_SIZE];
    DeviceFile out;
};

} // namespace VYK

#endif
