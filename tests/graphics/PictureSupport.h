#ifndef VYK_TESTS_GRAPHICS_PICTURESUPPORT_H
#define VYK_TESTS_GRAPHICS_PICTURESUPPORT_H

#include "../core/TestSupport.h"
#include "graphics/Image.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace pictest {

// Debian's interpreter, where python3-pil installs; the python3 first on PATH may be another.
char const* const PYTHON = "/usr/bin/python3";

// Standard output of a shell command (its exit status in status).
inline std::string run(std::string const& cmd, int* status = nullptr) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int rc = pclose(p);
    if (status)
        *status = rc;
    return out;
}

inline bool hasTool(char const* name) {
    return run(std::string("command -v ") + name + " 2>/dev/null") != "";
}

inline bool hasPil() {
    int status = -1;
    run(std::string(PYTHON) + " -c 'import PIL' 2>/dev/null", &status);
    return status == 0;
}

// Runs a Python program (given as text) with PIL; its standard output.
inline std::string python(vyktest::TempDir const& dir, std::string const& program, int* status = nullptr) {
    std::string path = dir.write("check.py", program);
    return run(std::string(PYTHON) + " " + path + " 2>&1", status);
}

// An 8-bit indexed image of w x h pixels with n grey-blue colours; pixel (c, r) is
// (c * 7 + r * 3) mod n, so every row differs.
inline void makeIndexed(VYK::Image& img, int w, int h, int n) {
    img.set(w, h, 8);
    img.allocData();
    img.allocColors(n);
    for (int i = 0; i < n; ++i)
        img.setColor(i, i / float(n), (n - 1 - i) / float(n), (i * 37 % n) / float(n));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            img.setPixel(c, r, (c * 7 + r * 3) % n);
}

// A 24-bit direct-colour image (masks 0xFF0000, 0xFF00, 0xFF).
inline void makeRGB(VYK::Image& img, int w, int h) {
    img.set(w, h, 24);
    img.setColorType(0);
    img.setRedMask(0xFF0000);
    img.setGrnMask(0x00FF00);
    img.setBluMask(0x0000FF);
    img.allocData();
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            img.setPixel(c, r, (c * 11 % 256) << 16 | (r * 13 % 256) << 8 | ((c + r) * 5 % 256));
}

// Every raw pixel value, row by row.
inline std::vector<int> pixels(VYK::Image& img) {
    std::vector<int> v;
    for (int r = 0; r < img.height; ++r)
        for (int c = 0; c < img.width; ++c)
            v.push_back(img.getVal(c, r));
    return v;
}

inline std::vector<unsigned char> bytes(std::string const& path) {
    std::string s = vyktest::readAll(path);
    return std::vector<unsigned char>(s.begin(), s.end());
}

inline void writeBytes(std::string const& path, std::vector<unsigned char> const& b) {
    FILE* fp = fopen(path.c_str(), "wb");
    if (fp) {
        if (!b.empty())
            fwrite(b.data(), 1, b.size(), fp);
        fclose(fp);
    }
}

enum { SHORT = 3, LONG = 4, DOUBLE = 12 };

struct Field {
    int tag;
    int type;
    std::vector<double> values;
};

// A TIFF file of one directory: the 8-byte header, the pixel bytes from offset 8, the
// directory, then the values that do not fit their entries.
inline std::vector<unsigned char> tiff(bool little, std::vector<Field> const& fields,
                                       std::vector<unsigned char> const& data) {
    std::vector<unsigned char> f;
    auto put = [&](std::vector<unsigned char>& to, unsigned long long v, int n) {
        for (int i = 0; i < n; ++i)
            to.push_back(static_cast<unsigned char>(little ? v >> (8 * i) : v >> (8 * (n - 1 - i))));
    };
    auto putValue = [&](std::vector<unsigned char>& to, int type, double v) {
        if (type == DOUBLE) {
            unsigned long long bits;
            std::memcpy(&bits, &v, 8);
            put(to, bits, 8);
        } else {
            put(to, static_cast<unsigned long long>(v), type == SHORT ? 2 : 4);
        }
    };
    f = little ? std::vector<unsigned char>{'I', 'I', 42, 0} : std::vector<unsigned char>{'M', 'M', 0, 42};
    size_t ifd = 8 + data.size();
    put(f, ifd, 4);
    f.insert(f.end(), data.begin(), data.end());
    std::vector<unsigned char> extra;
    size_t extraAt = ifd + 2 + 12 * fields.size() + 4;
    put(f, fields.size(), 2);
    for (auto const& fl : fields) {
        put(f, fl.tag, 2);
        put(f, fl.type, 2);
        put(f, fl.values.size(), 4);
        int size = fl.type == DOUBLE ? 8 : fl.type == SHORT ? 2 : 4;
        std::vector<unsigned char> v;
        for (double x : fl.values)
            putValue(v, fl.type, x);
        if (v.size() <= 4) {
            v.resize(4, 0);
            f.insert(f.end(), v.begin(), v.end());
        } else {
            put(f, extraAt + extra.size(), 4);
            extra.insert(extra.end(), v.begin(), v.end());
        }
        (void)size;
    }
    put(f, 0, 4);
    f.insert(f.end(), extra.begin(), extra.end());
    return f;
}

} // namespace pictest

#endif
