#ifndef VYK_GRAPHICS_FILEDEVICE_H
#define VYK_GRAPHICS_FILEDEVICE_H

#include "core/StrLib.h"
#include "geo/GeomBox.h"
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

    // A named page size of a paged device; each device has its own table.
    struct PageSize {
        const char* word;
        float width; // inches
        float height;
    };

    int getDevice(String& out) override;
    int resize(float w, float h) override;
    int manage() override;
    // close(), then the file removed when this device created it (not a pipe, not appended to).
    int discard() override;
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
    // The paged devices (PostScript, HPGL) keep the inverse flag, take sizes and offsets in
    // hundredths of an inch as points, and store attributes for the next drawing; the
    // metafile has its own.
    int setInverse(bool on) override;
    bool getInverse() override;
    int setSize(float w, float h) override;
    int setOffset(float x, float y) override;
    int setColor(int what, int value) override;
    int setLineWidth(int what, float width) override;
    int setLineStyle(int what, int style) override;
    int setFillStyle(int what, int style) override;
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
    Rect getClip() override; // the clip box last set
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
    // Closed, not inverse, scale and width factor 1, clip box empty, every colour `colour`, line
    // style 1, fill style 0, widths 1: the state a device's first attribute records are
    // compared with.
    int initAttributes(int colour);
    // The options of a paged device (PostScript, HPGL): every field is offered to
    // applyOption(); the first field that is none names the output. A page size (inches) sets
    // the size at `unitsPerInch`.
    int setPageParam(const char* param, float unitsPerInch);
    virtual int applyOption(const char* field, float inches[2]);
    // "scale=F", "lwidth=F" and "sz=W:H" of the paged devices; 1 when the field is one of them.
    int applyScaleOption(const char* field, float inches[2]);
    // A page of 756 x 576 points titled "VYK Plot", scale and width factor 1, attributes reset.
    int initPage();

    template <int N>
    static int applyPageSize(const char* field, const PageSize (&sizes)[N], float inches[2]) {
        for (const PageSize& p : sizes)
            if (StrLib::iequal(field, p.word)) {
                inches[0] = p.width;
                inches[1] = p.height;
                return 1;
            }
        return 0;
    }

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
    bool opened;
    bool inverse;
    float scale;       // of the whole drawing on the page
    float widthFactor; // of every line width
    GeomBox clip;
    int lineColor;
    int lineStyle;
    float lineWidth;
    int textColor;
    float textWidth;
    int fillColor;
    int fillStyle;
    int markColor;
    float markWidth;
};

} // namespace VYK

#endif
