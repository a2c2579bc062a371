#ifndef VYK_PLOT_IMAGEMATH_H
#define VYK_PLOT_IMAGEMATH_H

namespace VYK {

class ColorMap;
class Domain;
class EarthPoint;
class EarthRange;
class GeomBox;
class Grid;
class Image;

// Operations on whole images for the satellite and radar code: conversion between pixel
// layouts, cutting, scaling, reprojection, overlaying and masking. Each works from its input
// into a separate result and returns 1, or 0 where noted. Sampling at a position between
// pixels is Image::getPixel(float, float): the nearest pixel of colour images, the blend of the
// four neighbours of value images; the outer rows and columns are sampled like the others.
class ImageMath {
public:
    // An indexed copy: indexed sources are copied whole, others get a table of their distinct
    // colours (at most 256, further colours taking the nearest of them).
    static int toIndex(Image& in, int depth, Image& out);
    static int toIndex(Image& in, Image& out); // depth 8
    // An 8-bit image whose colour table is the map, each pixel the nearest colour (the first of
    // equally near ones).
    static int toIndex(Image& in, ColorMap& map, Image& out);
    static int toGray(Image& in, Image& out); // 8-bit, a table of 256 greys
    // Direct colour 0xRRGGBB in `depth` bits per pixel (24 by default).
    static int toTrueColor(Image& in, int depth, Image& out);
    static int toTrueColor(Image& in, Image& out);
    // Merges duplicate colours of an indexed image in place; 0 for other images.
    static int compressColor(Image& img);

    // The pixels of a box (or of a latitude/longitude range, or of a box of a size about a
    // point) as an image of its own, with its domain and no colour table.
    static int clip(Image& in, GeomBox& box, Image& out);
    static int clip(Image& in, EarthRange& range, Image& out);
    static int clip(Image& in, EarthPoint& centre, int width, int height, Image& out);
    // The same area in factor times the pixels; 0 and `out` untouched below 0.1.
    static int scale(Image& in, float factor, Image& out);
    // `in` reprojected onto d, one pixel per grid cell, nearest source pixel; 0 and `out`
    // untouched when d has no projection.
    static int remap(Image& in, Domain& d, Image& out);
    // The non-zero pixels of `over` laid onto `base` where they fall on it.
    static int merge(Image& base, Image& over);
    // Zeroes the pixels outside a latitude/longitude box (which may cross the date line), or
    // farther than an arc in degrees from the point of the projection's first two parameters.
    static int blank(Image& img, EarthPoint& northWest, EarthPoint& southEast);
    static int blank(Image& img, float radius);
    // A copy of `in` with every pixel zeroed whose value is not above (maskLesser) or not below
    // (maskGreater) the grid's value there, or where the grid has none.
    static int maskLesser(Image& out, Image& in, Grid& grid);
    static int maskGreater(Image& out, Image& in, Grid& grid);
};

} // namespace VYK

#endif
