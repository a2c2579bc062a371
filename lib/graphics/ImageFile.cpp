/*
 * Chooses a reader or writer for a picture file and passes open, read, write and close on to it.
 * open() settles the kind and stores it with the mode; read() and write() switch on that kind and
 * refuse unless the last open succeeded in the matching mode. GIF, PNG and TIFF go to member
 * objects, while the own format and GINI go through function tables kept in two file-wide
 * pointers. The calls that take a name and an image wrap the open, the transfer and the close.
 */
#include "graphics/ImageFile.h"

#include "core/File.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "graphics/ImageFormat.h"

#include <cstring>

namespace VYK {

namespace {

// Looked up when an ImageFile first needs the object, so a format has to be registered before
// that.
ImageFormat const* ownFormat = nullptr;
ImageFormat const* giniFormat = nullptr;

struct Name {
    char const* text;
    int kind;
};

// In the order they are tried.
Name const ENDINGS[] = {{"img", ImageFile::IMG}, {"imgz", ImageFile::IMGZ}, {"gif", ImageFile::GIF},
                        {"png", ImageFile::PNG}, {"tiff", ImageFile::TIFF}, {"gini", ImageFile::GINI}};
// Matched against the whole type name, not its end; GINI is "ginip" here but "gini" among the
// endings.
Name const TYPES[] = {{"img", ImageFile::IMG}, {"imgz", ImageFile::IMGZ}, {"gif", ImageFile::GIF},
                      {"png", ImageFile::PNG}, {"tiff", ImageFile::TIFF}, {"ginip", ImageFile::GINI}};

struct Magic {
    int offset;
    char const* bytes;
    int length;
    int kind;
};

// The length is stored because the TIFF marks hold a zero byte, which would end a string
// comparison early. A new mark must end within the 10 bytes checkType() reads.
Magic const MAGIC[] = {{0, "GIF", 3, ImageFile::GIF},
                       {1, "PNG", 3, ImageFile::PNG},
                       {0, "VYKIMG", 6, ImageFile::IMG},
                       {0, "MM\0*", 4, ImageFile::TIFF},
                       {0, "II*\0", 4, ImageFile::TIFF}};

} // namespace

ImageFile::ImageFile() : kind(NONE), mode(0), own{nullptr, nullptr}, gini{nullptr, nullptr}, opened(false) {}

ImageFile::~ImageFile() {
    // Each object is destroyed through the table that created it, even if another has been
    // registered since.
    for (Held* h : {&own, &gini})
        if (h->obj)
            h->format->destroy(h->obj);
}

int ImageFile::setOwnFormat(ImageFormat const* format) {
    ownFormat = format;
    return 1;
}

int ImageFile::setGiniFormat(ImageFormat const* format) {
    giniFormat = format;
    return 1;
}

ImageFile::Held* ImageFile::held(int k) {
    bool isOwn = k == IMG || k == IMGZ;
    Held& h = isOwn ? own : gini;
    // Table and object are stored together so that later calls match the object. When create()
    // gives null, obj stays null and the next call tries again.
    if (!h.obj) {
        ImageFormat const* f = isOwn ? ownFormat : giniFormat;
        if (f)
            h = {f, f->create()};
    }
    if (!h.obj) {
        Vyk::outWarning(isOwn ? "ImageFile: the own image format (img, imgz) is not available\n"
                              : "ImageFile: GINI images are not available\n");
        return nullptr;
    }
    return &h;
}

int ImageFile::checkType(const char* name) {
    File f;
    if (!name || !f.openPlain(name, "r"))
        return NONE;
    unsigned char head[10];
    int n = f.read(head, sizeof head);
    f.close();
    // A mark reaching past the bytes read cannot match: "PNG" starts at byte 1, so it needs at
    // least 4 bytes.
    for (Magic const& m : MAGIC)
        if (n >= m.offset + m.length && std::memcmp(head + m.offset, m.bytes, m.length) == 0)
            return m.kind;
    return NONE;
}

int ImageFile::checkFilename(const char* name) {
    int len = StrLib::length(name);
    for (Name const& e : ENDINGS) {
        int n = StrLib::length(e.text);
        // No dot is asked for: "map.png" has 7 characters and is compared from position 4.
        // "map.imgz" does not match "img", since its last three are "mgz".
        if (len >= n && StrLib::iequal(name + len - n, e.text))
            return e.kind;
    }
    return NONE;
}

int ImageFile::getType(const char* typeName) {
    for (Name const& t : TYPES)
        if (StrLib::equal(typeName, t.text))
            return t.kind;
    return NONE;
}

int ImageFile::setVer(int version) {
    Held* h = held(IMG);
    return h ? h->format->setVer(h->obj, version) : 0;
}

int ImageFile::open(const char* name, int m, int k) {
    opened = false;
    // Has to run before kind is replaced, because close() uses the old kind to find what to close.
    close();
    mode = m;
    if (!name || (m != 0 && m != 1))
        return 0;
    // A file to read tells its kind by its first bytes, one to write only by its name.
    if (k == NONE && m == 0)
        k = checkType(name);
    if (k == NONE)
        k = checkFilename(name);
    kind = k;
    int ok = 0;
    switch (k) {
    case IMG:
    case IMGZ:
    case GINI: {
        Held* h = held(k);
        // The own format is given 0 for reading and the kind for writing, 1 for IMG or 2 for IMGZ;
        // GINI is given 3 in both modes.
        int type = k == GINI ? 3 : m == 1 ? k : 0;
        ok = h && h->format->open(h->obj, name, m, type) && h->format->isOpen(h->obj);
        break;
    }
    case TIFF:
        // TIFF is read only.
        if (m == 0)
            ok = tiff.open(name, 0);
        else
            kind = NONE;
        break;
    case GIF:
        ok = gif.open(name, m);
        break;
    case PNG:
        ok = png.open(name, m);
        break;
    default:
        kind = NONE;
        break;
    }
    // After a failed open the kind stays set, unless it was reset to NONE, so close() still
    // reaches the object that tried.
    opened = ok != 0;
    return opened ? 1 : 0;
}

int ImageFile::open(const char* name, int m, const char* typeName) {
    return open(name, m, getType(typeName));
}
int ImageFile::open(const char* name, int m) { return open(name, m, NONE); }
int ImageFile::open(const char* name) { return open(name, 0, NONE); }

int ImageFile::close() {
    switch (kind) {
    case IMG:
    case IMGZ:
        return own.obj ? own.format->close(own.obj) : 1;
    case GINI:
        return gini.obj ? gini.format->close(gini.obj) : 1;
    case TIFF:
        return tiff.close();
    case GIF:
        return gif.close();
    case PNG:
        return png.close();
    default:
        return 1;
    }
}

int ImageFile::read(Image& img) {
    if (!opened || mode != 0)
        return 0;
    switch (kind) {
    case IMG:
    case IMGZ:
        return own.obj ? own.format->read(own.obj, img) : 0;
    case GINI:
        return gini.obj ? gini.format->read(gini.obj, img) : 0;
    case TIFF:
        return tiff.read(img);
    case GIF:
        return gif.read(img);
    case PNG:
        return png.read(img);
    default:
        return 0;
    }
}

int ImageFile::read(const char* name, Image& img) {
    if (!open(name, 0))
        return 0;
    int ok = read(img);
    // Unlike in write(), a failing close does not change the result: the picture has already been
    // read.
    close();
    return ok;
}

// TIFF has no case here because open() refuses it for writing.
int ImageFile::write(Image& img) {
    if (!opened || mode != 1)
        return 0;
    switch (kind) {
    case IMG:
    case IMGZ:
        return own.obj ? own.format->write(own.obj, img) : 0;
    case GINI:
        return gini.obj ? gini.format->write(gini.obj, img) : 0;
    case GIF:
        return gif.write(img);
    case PNG:
        return png.write(img);
    default:
        return 0;
    }
}

// A file that could not be written whole is removed: a reader must not take a cut picture for
// a picture.
int ImageFile::write(const char* name, int k, Image& img) {
    // A failed open skips the write, but close() runs either way, and its failure makes the whole
    // write fail.
    bool ok = open(name, 1, k) && write(img);
    if (!close())
        ok = false;
    opened = false;
    if (!ok && name && !FileTool::isStdio(name) && FileTool::isFile(name))
        FileTool::remove(name);
    return ok ? 1 : 0;
}

int ImageFile::write(const char* name, Image& img) { return write(name, NONE, img); }

int ImageFile::print() const {
    Vyk::printf("ImageFile: kind %d mode %d open %d\n", kind, mode, opened ? 1 : 0);
    return 1;
}

} // namespace VYK
