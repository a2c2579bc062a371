#ifndef VYK_GRAPHICS_IMAGEFORMAT_H
#define VYK_GRAPHICS_IMAGEFORMAT_H

namespace VYK {

class Image;

// A picture format whose reader lives above graphics (the own image format and GINI of the
// satellite subsystem), handed to ImageFile as plain functions on an object the format creates.
// ImageFile is used by the plot window and the map background below the satellite subsystem,
// so it cannot include those readers; the subsystem registers them instead
// (ImageFile::setOwnFormat, ImageFile::setGiniFormat).
struct ImageFormat {
    void* (*create)();
    void (*destroy)(void* obj);
    int (*open)(void* obj, const char* name, int mode, int kind);
    bool (*isOpen)(void* obj);
    int (*close)(void* obj);
    int (*read)(void* obj, Image& img);
    int (*write)(void* obj, Image& img);
    int (*setVer)(void* obj, int version);
};

} // namespace VYK

#endif
