#include "graphics/PngFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "graphics/Image.h"
#include "graphics/ImageComment.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <string>

namespace VYK {

namespace {

char const* const SOFTWARE = "VYK - Atmos Workbench v1.0";

// libpng's failures end the call that met them; they are reasons for the 0 returned, shown
// at debug level.
void pngError(png_structp png, png_const_charp msg) {
    Vyk::outDebug(1, "PNG: %s\n", msg);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp msg) { Vyk::outDebug(1, "PNG: %s\n", msg); }

unsigned char toByte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255); }

void applyText(Image& img, png_textp text, int num) {
    for (int i = 0; i < num; ++i) {
        char const* key = text[i].key;
        char const* value = text[i].text ? text[i].text : "";
        if (StrLib::equal(key, "Comment")) {
            std::string all(value);
            size_t start = 0;
            while (start <= all.size()) {
                size_t end = all.find('\n', start);
                std::string line =
                    all.substr(start, end == std::string::npos ? std::string::npos : end - start);
                Vyk::outDebug(3, "Comment: %s\n", line.c_str());
                ImageComment::applyLine(img, line.c_str());
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
        } else if (StrLib::equal(key, "Plot Domain")) {
            ImageComment::setDomain(img, value);
        } else if (StrLib::equal(key, "Information")) {
            img.setInfo(value);
        } else if (StrLib::equal(key, "Date/Time")) {
            ImageComment::setDatim(img, value);
        }
    }
}

// Packs row r of a direct-colour image of 24 or 32 bits a pixel into RGB bytes at buf, which
// holds at least bytesLine bytes: the row is read whole and packed in place (each pixel is read
// before its three bytes are written, which never reach a pixel not read yet). The bytes are
// those getPixel() would give: red the third byte from the low end, then green and blue. 0 for
// other layouts, left to the caller pixel by pixel.
int rgbRow(VYK::Image& img, int r, unsigned char* buf) {
    int n = img.bitsPixel / 8;
    if (img.depth == 8 || img.depth == 16 || (n != 3 && n != 4) ||
        (img.byteOrder != 0 && img.byteOrder != 1) || img.bytesLine < n * img.width ||
        img.getRow(r, buf) == 0)
        return 0;
    int red = img.byteOrder == 1 ? n - 3 : 2, green = img.byteOrder == 1 ? n - 2 : 1,
        blue = img.byteOrder == 1 ? n - 1 : 0;
    for (int c = 0; c < img.width; ++c) {
        unsigned char const* in = buf + n * c;
        unsigned char rv = in[red], gv = in[green], bv = in[blue];
        buf[3 * c] = rv;
        buf[3 * c + 1] = gv;
        buf[3 * c + 2] = bv;
    }
    return 1;
}

} // namespace

PngFile::PngFile() : opened(false), mode(0) { init(); }

PngFile::PngFile(const char* name, int m) : opened(false), mode(0) {
    init();
    open(name, m);
}

PngFile::~PngFile() { close(); }

int PngFile::init() {
    interlace = 0;
    StrLib::copy(title, sizeof title, "VYK Graphic");
    comment[0] = 0;
    return 1;
}

int PngFile::open(const char* name, int m) {
    close();
    mode = m;
    // Read (0) or write (1), nothing else.
    if (!name || (m != 0 && m != 1) || !file.openPlain(name, m == 1 ? "w" : "r"))
        return 0;
    if (!file.getFP()) {
        file.close();
        return 0;
    }
    opened = true;
    return 1;
}

bool PngFile::isOpen() const { return opened; }

int PngFile::close() {
    int ok = 1;
    if (file.isOpen())
        ok = file.close();
    opened = false;
    return ok;
}

int PngFile::setInterlace(int on) {
    interlace = on;
    return 1;
}

int PngFile::setTitle(const char* text) {
    StrLib::copy(title, sizeof title, text ? text : "");
    return 1;
}

int PngFile::setComment(const char* text) {
    StrLib::copy(comment, sizeof comment, text ? text : "");
    return 1;
}

int PngFile::print() const {
    Vyk::printf("PngFile: mode %d open %d title %s\n", mode, opened ? 1 : 0, title);
    return 1;
}

int PngFile::read(const char* name, Image& img) { return open(name, 0) ? read(img) : 0; }

int PngFile::write(const char* name, Image& img) { return open(name, 1) ? write(img) : 0; }

int PngFile::read(Image& img) {
    img.init();
    if (!opened || mode != 0)
        return 0;
    unsigned char sig[8];
    if (file.read(sig, 8) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        Vyk::print("Not a PNG file\n");
        return 0;
    }
    return readPng(img);
}

int PngFile::readPng(Image& img) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (!info || !endInfo) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        close();
        return 0;
    }
    int ok = readBody(png, info, endInfo, img);
    png_destroy_read_struct(&png, &info, &endInfo);
    return ok;
}

// Everything after the error return is set: libpng's errors jump back past this call.
int PngFile::readBody(png_structp png, png_infop info, png_infop endInfo, Image& img) {
    long long here = file.tell();
    file.seek(0, SEEK_END);
    long long bytes = file.tell();
    file.seek(here, SEEK_SET);
    png_init_io(png, file.getFP());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int bitDepth = 0, colorType = 0, interlaceType = 0, compression = 0, filter = 0;
    png_get_IHDR(png, info, &w, &h, &bitDepth, &colorType, &interlaceType, &compression, &filter);
    // Deflate gives at most 1032 bytes for one, a byte holds up to 8 pixels: the file must be
    // able to hold the picture its header claims before any memory is taken for it.
    if (!Image::sizeFits("PNG", w, h, bytes, 1032.0 * 8))
        return 0;
    if (Vyk::isDebug(2)) {
        Vyk::outDebug(2, "Width: %u\n", static_cast<unsigned>(w));
        Vyk::outDebug(2, "Height: %u\n", static_cast<unsigned>(h));
        Vyk::outDebug(2, "Depth: %d\n", bitDepth);
        Vyk::outDebug(2, "Color Type: %d\n", colorType);
        Vyk::outDebug(2, "Interlace: %d\n", interlaceType);
        Vyk::outDebug(2, "Compression: %d\n", compression);
        Vyk::outDebug(2, "Filter: %d\n", filter);
    }
    png_bytep transAlpha = nullptr;
    int numTrans = 0;
    png_color_16p transValue = nullptr;
    png_get_tRNS(png, info, &transAlpha, &numTrans, &transValue);
    Vyk::outDebug(3, "TRANS: %d %p %d %p\n", numTrans, static_cast<void*>(transAlpha), numTrans,
                  static_cast<void*>(transValue));

    img.setInfo("PNG");
    png_textp text = nullptr;
    int numText = 0;
    if (png_get_text(png, info, &text, &numText) > 0)
        applyText(img, text, numText);

    // Every kind of PNG becomes 8-bit samples: palette indexes, grey levels or RGB.
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE && bitDepth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colorType & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    bool rgb = colorType & PNG_COLOR_MASK_COLOR;
    int depth = (colorType == PNG_COLOR_TYPE_PALETTE || !rgb) ? 8 : 24;
    int layoutW = static_cast<int>(w), layoutH = static_cast<int>(h);
    // The PNG's own size decides the layout; a "Plot Domain" of other cell counts stays the
    // image's domain.
    img.set(layoutW, layoutH, depth);
    img.setByteOrder(1);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(img.bytesLine)) {
        return 0;
    }

    // The sample value of a grey or RGB transparency colour, scaled to 8 bits.
    auto sample = [bitDepth](int v) {
        if (bitDepth == 16)
            return v >> 8;
        if (bitDepth < 8)
            return v * 255 / ((1 << bitDepth) - 1);
        return v;
    };
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int numPalette = 0;
        png_get_PLTE(png, info, &palette, &numPalette);
        img.setColorType(1);
        img.allocColors(numPalette);
        for (int i = 0; i < numPalette; ++i)
            img.setColor(i, palette[i].red / 255.0f, palette[i].green / 255.0f, palette[i].blue / 255.0f);
        // Entries keep their places; the first fully transparent one is the transparent colour.
        for (int i = 0; transAlpha && i < numTrans && i < numPalette; ++i)
            if (transAlpha[i] == 0) {
                img.setTransColor(i);
                break;
            }
    } else if (!rgb) {
        img.setColorType(1);
        img.allocColors(256);
        for (int i = 0; i < 256; ++i)
            img.setColor(i, i / 255.0f, i / 255.0f, i / 255.0f);
        if (transValue && !(colorType & PNG_COLOR_MASK_ALPHA) && numTrans > 0)
            img.setTransColor(sample(transValue->gray));
    } else {
        img.setColorType(0);
        img.setRedMask(0xFF0000);
        img.setGrnMask(0x00FF00);
        img.setBluMask(0x0000FF);
        if (transValue && !(colorType & PNG_COLOR_MASK_ALPHA) && numTrans > 0)
            img.setTransColor(sample(transValue->red) << 16 | sample(transValue->green) << 8 |
                              sample(transValue->blue));
    }

    img.allocData();
    if (!img.validData()) {
        return 0;
    }
    rows.resize(layoutH);
    for (int r = 0; r < layoutH; ++r)
        rows[r] = img.data.get() + static_cast<long long>(r) * img.bytesLine;
    png_read_image(png, rows.data());
    png_read_end(png, endInfo);
    if (png_get_text(png, endInfo, &text, &numText) > 0) {
        applyText(img, text, numText);
        img.set(layoutW, layoutH, depth);
    }
    return 1;
}

int PngFile::write(Image& img) {
    if (!opened || mode != 1)
        return 0;
    if (Vyk::isDebug(3)) {
        Vyk::outDebug(3, "width: %d\n", img.width);
        Vyk::outDebug(3, "height: %d\n", img.height);
        Vyk::outDebug(3, "depth: %d\n", img.depth);
        Vyk::outDebug(3, "bytes_per_line: %d\n", img.bytesLine);
        Vyk::outDebug(3, "trans_color: %d\n", img.transColor);
    }
    int ok = writePng(img);
    ok &= close();
    return ok;
}

int PngFile::writePng(Image& img) {
    // Indexed images and data values are written as 8-bit palette files, direct colour as RGB.
    bool palette = img.colorType == 1 || img.colorType == 2;
    if ((palette && (img.bitsPixel != 8 || img.depth != 8)) || (!palette && img.colorType != 0) ||
        img.width < 1 || img.height < 1)
        return 0;

    png_color plte[256];
    png_byte alpha[256];
    bool withTrans = img.transColor >= 0 && (!palette || img.transColor < 256);
    if (palette) {
        if (img.colorType == 1 && img.numColors > 0)
            Vyk::outDebug(4, "Adding image colors to palette\n");
        else
            Vyk::outDebug(4, "No colors, adding gray scale\n");
        for (int i = 0; i < 256; ++i) {
            if (img.colorType == 1 && img.numColors > 0) {
                // Entries beyond the image's colours are black.
                plte[i].red = toByte(img.getRed(i));
                plte[i].green = toByte(img.getGrn(i));
                plte[i].blue = toByte(img.getBlu(i));
            } else {
                plte[i].red = plte[i].green = plte[i].blue = static_cast<png_byte>(i);
            }
            alpha[i] = 255;
        }
        // Data values keep their pixels: the ramp has all 256 entries and the transparent
        // value is made transparent where it stands.
        if (withTrans)
            alpha[img.transColor] = 0;
    }
    png_color_16 transRGB;
    std::memset(&transRGB, 0, sizeof transRGB);
    if (!palette && withTrans) {
        transRGB.red = static_cast<png_uint_16>((img.transColor >> 16) & 255);
        transRGB.green = static_cast<png_uint_16>((img.transColor >> 8) & 255);
        transRGB.blue = static_cast<png_uint_16>(img.transColor & 255);
    }

    String created(64);
    DateTool::getCurrent("RFC1123", created);
    std::string createdText(created.get());
    if (createdText.size() > 49)
        createdText.resize(49);
    std::string domainText;
    if (img.getDomainProj() != Const::MISS) {
        String d(256);
        img.domain.toString(d);
        domainText = d.get();
        if (domainText.size() > 149)
            domainText.resize(149);
    }
    struct Key {
        char const* key;
        char const* text;
    } keys[7] = {{"Title", title},
                 {"Software", SOFTWARE},
                 {"Creation Time", createdText.c_str()},
                 {"Date/Time", img.getDatim()},
                 {"Information", img.getInfo()},
                 {"Plot Domain", domainText.c_str()},
                 {"Comment", comment}};
    png_text text[7];
    int numText = 0;
    for (auto const& k : keys) {
        if ((StrLib::equal(k.key, "Plot Domain") && domainText.empty()) ||
            (StrLib::equal(k.key, "Comment") && comment[0] == 0))
            continue;
        std::memset(&text[numText], 0, sizeof text[numText]);
        text[numText].compression = PNG_TEXT_COMPRESSION_NONE;
        text[numText].key = const_cast<char*>(k.key);
        text[numText].text = const_cast<char*>(k.text);
        text[numText].text_length = std::strlen(k.text);
        ++numText;
    }
    // Direct colour rows are read whole into the buffer and packed to RGB in place.
    rowBuf.assign(static_cast<size_t>(palette ? std::max(img.width, img.bytesLine)
                                              : std::max(3 * img.width, img.bytesLine)),
                  0);

    return encode(img, palette, withTrans, plte, alpha, &transRGB, text, numText);
}

int PngFile::encode(Image& img, bool palette, bool withTrans, png_color* plte, png_byte* alpha,
                    png_color_16* transRGB, png_text* text, int numText) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, file.getFP());
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_set_PLTE(png, info, plte, 256);
        if (withTrans)
            png_set_tRNS(png, info, alpha, 256, nullptr);
    } else if (withTrans) {
        png_set_tRNS(png, info, nullptr, 0, transRGB);
    }
    png_set_text(png, info, text, numText);
    // Plots are written as they are drawn, often one a frame: a fast compression, and for
    // direct colour the one filter that suits their runs of flat colour, rather than trying all
    // five on every row, make the file in a third of the time for a somewhat larger size.
    png_set_compression_level(png, 2);
    if (!palette)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);

    unsigned char* p = rowBuf.data();
    for (int r = 0; r < img.height; ++r) {
        if (palette) {
            if (img.getRow(r, p) == 0)
                std::memset(p, 0, rowBuf.size());
        } else if (!rgbRow(img, r, p)) {
            for (int c = 0; c < img.width; ++c) {
                unsigned v = static_cast<unsigned>(img.getPixel(c, r));
                p[3 * c] = static_cast<unsigned char>((v >> 16) & 255);
                p[3 * c + 1] = static_cast<unsigned char>((v >> 8) & 255);
                p[3 * c + 2] = static_cast<unsigned char>(v & 255);
            }
        }
        png_write_row(png, p);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return 1;
}

} // namespace VYK
