/*
 * Gives one interface to several image formats by passing each call to the reader that matches the
 * type of the file opened last. open settles that type, from the caller or from the file's first
 * bytes, and the other methods switch on it, so nothing useful can be read or set before a
 * successful open. The type outlives close, which lets the scale of an image be asked for after
 * its file is closed.
 */
#include "satellite/SatFile.h"

#include "core/Filename.h"
#include "core/Vyk.h"
#include "graphics/Image.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

struct TypeName {
    char const* name;
    int code;
};

// Several names may share a code, as "netcdf" and "cdf" do. Matching is exact, including case.
TypeName const TYPES[] = {
    {"raw", SatFile::RAW},       {"img", SatFile::IMG},     {"imgz", SatFile::IMGZ},
    {"gini", SatFile::GINI},     {"giniz", SatFile::GINIZ}, {"ginip", SatFile::GINIP},
    {"netcdf", SatFile::NETCDF}, {"cdf", SatFile::NETCDF},  {"keyhdr", SatFile::KEYHDR},
    {"keysat", SatFile::KEYHDR}, {"area", SatFile::AREA},   {"tiff", SatFile::TIFF},
    {"gif", SatFile::GIF},       {"png", SatFile::PNG},
};

} // namespace

SatFile::SatFile() : type(NONE), count(0), opened(false) {}

SatFile::SatFile(char const* name, int mode, int t) : SatFile() { open(name, mode, t); }

SatFile::SatFile(char const* name, int mode, char const* t) : SatFile() { open(name, mode, t); }

SatFile::SatFile(Filename& name, int mode) : SatFile() { open(name, mode); }

SatFile::~SatFile() { close(); }

int SatFile::getType(char const* name) {
    if (name)
        for (TypeName const& t : TYPES)
            if (std::strcmp(name, t.name) == 0)
                return t.code;
    // NONE is not final: open takes it as a request to look at the file's own bytes.
    Vyk::outWarning("SatFile: unknown type: %s\n", name ? name : "");
    return NONE;
}

int SatFile::checkType(char const* name) {
    FILE* fp = name ? std::fopen(name, "rb") : nullptr;
    if (!fp)
        return -1;
    // Nine bytes are read into ten, leaving room for the terminator set below even when the file
    // is shorter.
    char word[10] = "";
    size_t n = std::fread(word, 1, 9, fp);
    std::fclose(fp);
    word[n] = '\0';
    if (n >= 6 && std::strncmp(word, "VYKSAT", 6) == 0)
        return IMG;
    // This must be tested before "VYKIMG", which is a prefix of it and would claim compressed
    // files as well.
    if (n >= 7 && std::strncmp(word, "VYKIMGZ", 7) == 0)
        return IMGZ;
    if (n >= 6 && std::strncmp(word, "VYKIMG", 6) == 0)
        return IMG;
    // The signature of HDF5, the container of netCDF-4 files; other HDF5 files match it too.
    if (n >= 4 && std::memcmp(word, "\x89HDF", 4) == 0)
        return NETCDF;
    switch (GiniFile::recognise(name)) {
    case GiniFile::RAW:
        return GINI;
    case GiniFile::ZLIB:
        return GINIZ;
    case GiniFile::PNG:
        return GINIP;
    default:
        return NONE;
    }
}

int SatFile::open(char const* name, int mode, int t) {
    if (!name)
        return 0;
    if (t == NONE)
        t = checkType(name);
    if (t == NONE)
        return 0;
    int ok = 0;
    // Writing is open to the raw and the system's own types; another type leaves ok at 0 and
    // fails.
    if (mode == 1) {
        if (t == RAW)
            ok = raw.open(name, "wb");
        else if (t == IMG || t == IMGZ)
            ok = own.open(name, 1, t == IMG ? 1 : 2);
    } else if (mode == 0) {
        switch (t) {
        case IMG:
        case IMGZ:
            ok = own.open(name, 0);
            break;
        case GINI:
        case GINIZ:
        case GINIP: {
            // The three GINI types name one format: the file's bytes tell its storage.
            int found = GiniFile::checkVariant(name);
            // When the bytes do not settle the variant, the requested type does, by its distance
            // from GINI. This relies on both enums listing raw, zlib and PNG storage in the same
            // order.
            ok = gini.open(name, found ? found : t - GINI + GiniFile::RAW);
            break;
        }
        case NETCDF:
            ok = cdf.open(name);
            break;
        case KEYHDR:
            ok = key.open(name, 1);
            break;
        case AREA:
            ok = area.open(name);
            break;
        case TIFF:
            ok = tiff.open(name, 0);
            break;
        case GIF:
            ok = gif.open(name, 0);
            break;
        case PNG:
            ok = png.open(name, 0);
            break;
        default:
            break;
        }
    }
    // A failed open returns before type and count change, so a file of another kind opened earlier
    // stays selected.
    if (!ok)
        return 0;
    // The file of another kind opened before is done with.
    if (opened && type != t)
        closeReader(type);
    type = t;
    count = 0;
    opened = true;
    return 1;
}

int SatFile::open(char const* name, int mode, char const* t) { return open(name, mode, getType(t)); }

int SatFile::open(Filename& name, int mode) { return open(name.getName(), mode, getType(name.getType())); }

// The result is 1 even when the type has no use for the setting. The type decides, so call this
// after open.
int SatFile::setMapRemove(int on) {
    if (type == KEYHDR)
        key.setMapRemove(on);
    return 1;
}

int SatFile::setDomain(char const* text) {
    if (type == KEYHDR)
        key.setDomain(text);
    return 1;
}

// Unlike the two setters above, this one returns 0 when the open type takes no calibration.
int SatFile::setCalibration(char const* text) {
    if (type == KEYHDR)
        return key.setCalibration(text);
    if (type == AREA)
        return area.setCalibration(text);
    return 0;
}

int SatFile::getHeader(Image& img) {
    img.init();
    switch (type) {
    case IMG:
    case IMGZ:
        return own.readHeader(img);
    case GINI:
    case GINIZ:
    case GINIP:
        return gini.readHeader(img);
    case NETCDF:
        return cdf.readHeader(img);
    case KEYHDR:
        return key.readHeader(img);
    case AREA:
        return area.readHeader(img);
    // TIFF, GIF and PNG have no separate header step here and give 0, with the image already
    // cleared.
    default:
        return 0;
    }
}

int SatFile::read(Image& img) {
    img.init();
    int result = 0;
    switch (type) {
    case IMG:
    case IMGZ:
        result = own.read(img);
        break;
    case GINI:
    case GINIZ:
    case GINIP:
        result = gini.read(img);
        break;
    case NETCDF:
        result = cdf.read(img);
        break;
    case KEYHDR:
        result = key.read(img);
        break;
    case AREA:
        result = area.read(img);
        break;
    case TIFF:
        result = tiff.read(img);
        break;
    case GIF:
        result = gif.read(img);
        break;
    case PNG:
        result = png.read(img);
        break;
    default:
        return 0;
    }
    // Only successful reads are counted.
    if (result > 0)
        ++count;
    return result;
}

int SatFile::read(char const* name, int t, Image& img) {
    if (!open(name, 0, t))
        return 0;
    if (read(img) <= 0)
        return 0;
    close();
    return 1;
}

int SatFile::read(char const* name, char const* t, Image& img) { return read(name, getType(t), img); }

int SatFile::read(Filename& name, Image& img) { return read(name.getName(), getType(name.getType()), img); }

int SatFile::write(Image& img) {
    // The raw form is the pixel rows alone, bytesLine * height bytes without a header, so the size
    // must be known by other means to read them back.
    if (type != RAW || !raw.isOpen() || !img.validData())
        return 0;
    long long n = static_cast<long long>(img.bytesLine) * img.height;
    unsigned char const* p = img.data.get();
    for (long long done = 0; done < n;) {
        // Pieces of at most 1 MiB keep each length within an int, while the total is held in long
        // long. An image of 2.5 MiB goes out in three writes.
        int part = static_cast<int>(std::min<long long>(n - done, 1 << 20));
        if (raw.write(p + done, part) != part)
            return 0;
        done += part;
    }
    return 1;
}

int SatFile::write(char const* name, int t, Image& img) {
    if (!open(name, 1, t))
        return 0;
    int ok = write(img);
    // The file is closed before a failed one is removed, since some platforms refuse to delete an
    // open file.
    close();
    if (!ok && t == RAW)
        std::remove(name); // never leave half a file behind
    return ok;
}

// Works after close as well, because the type is kept and the reader still holds its scale. The
// plain picture formats give a default scale.
SatScale SatFile::getScale() const {
    switch (type) {
    case IMG:
    case IMGZ:
        return own.getScale();
    case GINI:
    case GINIZ:
    case GINIP:
        return gini.getScale();
    case NETCDF:
        return cdf.getScale();
    case KEYHDR:
        return key.getScale();
    case AREA:
        return area.getScale();
    default:
        return SatScale();
    }
}

int SatFile::rewind() {
    // Only the counter goes back to 0; the position in the file is not touched.
    count = 0;
    return 1;
}

int SatFile::close() {
    // The type is left as it is, for getScale; only the opened flag changes here.
    closeReader(type);
    opened = false;
    return 1;
}

// Takes the type as an argument because open must close the previous reader while a new type is
// about to replace it.
void SatFile::closeReader(int t) {
    switch (t) {
    case RAW:
        raw.close();
        break;
    case IMG:
    case IMGZ:
        own.close();
        break;
    case GINI:
    case GINIZ:
    case GINIP:
        gini.close();
        break;
    case NETCDF:
        cdf.close();
        break;
    case KEYHDR:
        key.close();
        break;
    case AREA:
        area.close();
        break;
    case TIFF:
        tiff.close();
        break;
    case GIF:
        gif.close();
        break;
    case PNG:
        png.close();
        break;
    default:
        break;
    }
}

} // namespace VYK
