#ifndef VYK_TESTS_GRAPHICS_FILEDEVICESUPPORT_H
#define VYK_TESTS_GRAPHICS_FILEDEVICESUPPORT_H

#include <string>
#include <vector>

namespace VYK {
class Device;
class Image;
} // namespace VYK

namespace filedev {

// A fresh directory for one test's output beside the build's test output.
std::string outDir(const std::string& test);
std::string readFile(const std::string& path);
// The output without its creation-date line, which changes with every run.
std::string withoutDate(const std::string& text);
// Compares with the golden file in tests/data/graphics; a missing or different golden writes
// the new output beside the build's test output under the same name.
void expectGolden(const std::string& text, const std::string& golden);

// An indexed image of w x h pixels whose colours run through a small table.
void makeImage(VYK::Image& img, int w, int h);

// The test page on an open device whose y grows upward: a background over the whole drawing
// area, lines of every style and three widths, marks and text strokes, filled polygons in
// several colours, an image in a clip box of fractional width, and a message.
void drawTestPage(VYK::Device& dev);

// Runs a shell command; its exit status, and its standard output and error in `output`.
int run(const std::string& command, std::string& output);
// The build's test output directories of the plot and graphics pictures, made where missing.
void makeOutputDirs();

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};
bool readPng(const std::string& path, Picture& p);
// Compares a rendered picture with the reviewed reference in tests/data/graphics: same size,
// at most `maxDiff` pixels differing by more than `tolerance` in a channel. A differing or
// missing reference leaves the new picture beside the build's test output.
void expectPicture(const std::string& rendered, const std::string& reference, int tolerance = 8,
                   int maxDiff = 200);

} // namespace filedev

#endif
