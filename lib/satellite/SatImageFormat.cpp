#include "satellite/SatImageFormat.h"

#include "graphics/ImageFile.h"
#include "graphics/ImageFormat.h"
#include "satellite/GiniFile.h"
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

GiniFile* gini(void* obj) { return static_cast<GiniFile*>(obj); }

// The front end asks for the PNG variant; the file itself tells which of the three it is.
ImageFormat const GINI = {
    []() -> void* { return new GiniFile; },
    [](void* obj) { delete gini(obj); },
    [](void* obj, char const* name, int mode, int variant) {
        int found = mode == 0 ? GiniFile::checkVariant(name) : 0;
        return gini(obj)->open(name, mode, found ? found : variant);
    },
    [](void* obj) { return gini(obj)->isOpen(); },
    [](void* obj) { return gini(obj)->close(); },
    [](void* obj, Image& img) { return gini(obj)->read(img); },
    [](void* obj, Image& img) { return gini(obj)->write(img); },
    [](void*, int) { return 0; },
};

// Registers the formats as the library is loaded, before any program or plot reads a picture.
int const installed = SatImageFormat::install();

} // namespace

ImageFormat const* SatImageFormat::getOwnFormat() { return &OWN; }

ImageFormat const* SatImageFormat::getGiniFormat() { return &GINI; }

int SatImageFormat::install() {
    ImageFile::setOwnFormat(getOwnFormat());
    ImageFile::setGiniFormat(getGiniFormat());
    return 1;
}

} // namespace VYK
