#ifndef VYK_SATELLITE_IMAGEPIECE_H
#define VYK_SATELLITE_IMAGEPIECE_H

#include "geo/DomainVal.h"

namespace VYK {

class Image;

// Assembly of a large image from pieces: equal tiles laid on a regular layout of nx by ny
// (the top-left one giving the shape and the projection), or any georeferenced piece added by
// the earth position of every pixel, its values matched through the two value tables. Pixel
// values 0 (nothing) and 255 (no data) of a piece never overwrite the whole.
class ImagePiece {
public:
    int nx;           // pieces across, MISS until set
    int ny;           // pieces down, MISS until set
    DomainVal domain; // of the whole image
    int average;      // a new pixel is averaged with one already there

    ImagePiece();
    int init();
    int setAverage(bool on);

    int set(Image& whole, int nx, int ny, Image& piece);
    int add(Image& whole, int ix, int iy, Image& piece); // 0 when the tile does not fit
    int add(Image& whole, Image& piece);
    int print() const;
};

} // namespace VYK

#endif
