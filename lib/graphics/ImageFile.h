#ifndef VYK_GRAPHICS_IMAGEFILE_H
#define VYK_GRAPHICS_IMAGEFILE_H

#include "graphics/GifFile.h"
#include "graphics/PngFile.h"
#include "graphics/TiffFile.h"

namespace VYK {

class Image;
struct ImageFormat;

// The one entry point for reading and writing picture files: it recognises a file's kind (by
// its first bytes, then by its name's ending) and forwards to the reader/writer of that kind.
// GIF, PNG and TIFF are held here; the own image format and GINI belong to the satellite
// subsystem, which registers them (ImageFormat). A kind whose format is not registered is
// refused with a warning that says so.
class ImageFile {
public:
    enum Kind { NONE = 0, IMG = 1, IMGZ = 2, TIFF = 3, GIF = 4, PNG = 5, GINI = 6 };

    ImageFile();
    ImageFile(ImageFile const&) = delete;
    ImageFile& operator=(ImageFile const&) = delete;
    ~ImageFile();

    // The formats of the satellite subsystem; null removes one. Front ends made before keep
    // the format they already use.
    static int setOwnFormat(ImageFormat const* format);
    static int setGiniFormat(ImageFormat const* format);

    static int checkType(const char* name);     // by the first bytes; 0 unknown or unreadable
    static int checkFilename(const char* name); // by the name's ending, ignoring case
    static int getType(const char* typeName);   // "img", "imgz", "gif", "png", "tiff", "ginip"

    int setVer(int version);
    int open(const char* name, int mode, int kind);
    int open(const char* name, int mode, const char* typeName);
    int open(const char* name, int mode);
    int open(const char* name);
    int close();
    int read(Image& img);
    int read(const char* name, Image& img);
    int write(Image& img);
    int write(const char* name, int kind, Image& img);
    int write(const char* name, Image& img);
    int getKind() const { return kind; }
    int print() const;

private:
    // A registered format and the object this front end made of it.
    struct Held {
        ImageFormat const* format;
        void* obj;
    };

    Held* held(int kind); // the own format or GINI object, made on first use; null unavailable

    int kind;
    int mode;
    GifFile gif;
    PngFile png;
    TiffFile tiff;
    Held own;
    Held gini;
    bool opened;
};

} // namespace VYK

#endif
