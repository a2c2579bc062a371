#include "satellite/SatImageFormat.h"

#include "graphics/ImageFile.h"
#include "graphics/ImageFormat.h"
#include "satellite/ImgVykFile.h"

namespace VYK {

namespace {

ImgVykFile* own(void* obj) { return static_cast<ImgVykFile*>(obj); }

ImageFormat const OWN = {
    []() -> void* { return new ImgVykFile; },
    [](void* obj) { delete own(obj); },
    [](void* obj, char const* name, int mode, int code) { return own(obj)->open(name, mode, code); },
    [](void* obj) { return own(obj)->isOpen(); },
    [](void* obj) { return own(obj)->close(); },
    [](void* obj, Image& img) { return own(obj)->read(img); },
    [](void* obj, Image& img) { return own(obj)->write(img); },
    [](void* obj, int version) { return own(obj)->setVer(version); },
};

// Registers the formats as the library is loaded, before any program or plot reads a picture.
int const installed = SatImageFormat::install();

} // namespace

ImageFormat const* SatImageFormat::getOwnFormat() { return &OWN; }

ImageFormat const* SatImageFormat::getGiniFormat() { return nullptr; }

int SatImageFormat::install() {
    ImageFile::setOwnFormat(getOwnFormat());
    ImageFile::setGiniFormat(getGiniFormat());
    return 1;
}

} // namespace VYK
