#ifndef VYK_GRAPHICS_IMAGECOMMENT_H
#define VYK_GRAPHICS_IMAGECOMMENT_H

namespace VYK {

class Image;

// The metadata keys that GIF comments and the PNG "Comment" text carry, one key a line:
// "ti=" the image info, "dt=" the date text (and the date decoded from it), "pd=" or "proj="
// the projection domain in its text form.
class ImageComment {
public:
    // Applies every line of the text; lines of other forms are ignored. Returns the number of
    // lines applied.
    static int apply(Image& img, char const* text);
    static int applyLine(Image& img, char const* line);
    static int setDatim(Image& img, char const* text);  // date text and decoded date
    static int setDomain(Image& img, char const* text); // 0 when the text is not a domain
};

} // namespace VYK

#endif
