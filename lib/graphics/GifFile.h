#ifndef VYK_GRAPHICS_GIFFILE_H
#define VYK_GRAPHICS_GIFFILE_H

#include "core/File.h"

namespace VYK {

class Image;

// GIF87a and GIF89a pictures with an LZW coder of their own. The reader takes the first image
// of a file (its local colour table when it has one) and the metadata of comment extensions
// ("ti=", "dt=", "pd="); the writer stores any image as an indexed GIF89a with the same
// comments. write(name) turns an existing GIF into an animated one, copying its frames.
class GifFile {
public:
    GifFile();
    GifFile(const char* name, int mode);
    GifFile(GifFile const&) = delete;
    GifFile& operator=(GifFile const&) = delete;
    ~GifFile();

    int init();
    // Mode 0 reads, 1 creates; the name is always a plain file. Sets the loop count to 0.
    int open(const char* name, int mode);
    bool isOpen() const;
    int setInterlace(int on);
    int read(Image& img);
    int write(Image& img);       // the whole file; closes it
    int write(const char* name); // the named GIF's frames as an animation; closes the output
    int close();
    int print() const;

private:
    static constexpr int TABLE_SIZE = 4096;
    static constexpr int STACK_SIZE = 5000;
    static constexpr int BLOCK_SIZE = 768;

    int readData();
    int refuse(Image& img, const char* why);
    int pushPix(int v);
    int popPix();
    int outCode(unsigned code);
    int clearTable();
    int readByte();
    int skipSubBlocks();
    int readComment(Image& img);
    int decode(Image& img);
    int putPixel(Image& img, int v);
    int writeComment(const char* key, const char* text);
    int flushBlock();
    int copySubBlocks(File& src);

    File file;
    int mode;
    bool opened;
    unsigned char buffer[BLOCK_SIZE];
    int width;
    int height;
    int colorRes;
    int interlace;
    int globalFlag;
    int globalSize;
    int localFlag;
    int localSize;
    int blockLen;
    int blockPos;
    int initCodeSize;
    int clearCode;
    int endCode;
    int curCode;
    int prevCode;
    int codeMask;
    int codeSize;
    short prefix[TABLE_SIZE];
    unsigned char suffix[TABLE_SIZE];
    int nextFree;
    unsigned char pixStack[STACK_SIZE];
    int pixCount;
    int bitCount;
    unsigned long bitBuffer;
    // The encoder's string table: open addressing at half load, keys (pixel << 12) + prefix,
    // -1 for an empty slot.
    static constexpr int HASH_SIZE = 2 * TABLE_SIZE;
    int hashKey[HASH_SIZE];
    short hashCode[HASH_SIZE];
    int nextCode;
    int curPrefix;
    int prevPrefix;
    int outPos;
    long pixelCount;
    int loopCount;
    int delay1;
    int delay2;
    // Where decoded pixels go: column, row and interlace pass of the frame.
    int col;
    int row;
    int pass;
    bool frameInterlaced;
    bool frameDone;
};

} // namespace VYK

#endif
