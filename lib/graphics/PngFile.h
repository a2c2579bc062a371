#ifndef VYK_GRAPHICS_PNGFILE_H
#define VYK_GRAPHICS_PNGFILE_H

#include "core/File.h"

#include <vector>

// libpng's types, so that its header stays out of ours.
struct png_struct_def;
struct png_info_def;
struct png_color_struct;
struct png_color_16_struct;
struct png_text_struct;

namespace VYK {

class Image;

// PNG pictures through libpng. The metadata travels in uncompressed text chunks: "Title",
// "Software", "Creation Time", "Date/Time", "Information", "Plot Domain" and "Comment"; the
// reader takes the date, the info and the domain back. Palette files are read as indexed
// images, colour files as 24-bit direct colour, grey files as indexed images with a grey
// ramp; alpha channels, 16-bit samples and packed pixels are converted by libpng.
class PngFile {
public:
    static constexpr int TITLE_SIZE = 40;
    static constexpr int COMMENT_SIZE = 1000;

    PngFile();
    PngFile(const char* name, int mode);
    PngFile(PngFile const&) = delete;
    PngFile& operator=(PngFile const&) = delete;
    ~PngFile();

    int init();
    // Mode 0 reads, 1 creates; the name is always a plain file (libpng needs a real stream).
    int open(const char* name, int mode);
    bool isOpen() const;
    int close();
    int setInterlace(int on);
    int setTitle(const char* text);   // cut to 39 characters
    int setComment(const char* text); // cut to 999 characters
    int read(Image& img);
    int write(Image& img); // closes the file
    int read(const char* name, Image& img);
    int write(const char* name, Image& img);
    int print() const;

private:
    int readPng(Image& img);
    int readBody(png_struct_def* png, png_info_def* info, png_info_def* endInfo, Image& img);
    int writePng(Image& img);
    int encode(Image& img, bool palette, bool withTrans, png_color_struct* plte, unsigned char* alpha,
               png_color_16_struct* transRGB, png_text_struct* text, int numText);

    File file;
    bool opened;
    int mode;
    int interlace;
    char title[TITLE_SIZE];
    char comment[COMMENT_SIZE];
    // Kept in the object, not on the stack: libpng's error return jumps back into the call.
    std::vector<unsigned char*> rows;
    std::vector<unsigned char> rowBuf;
};

} // namespace VYK

#endif
